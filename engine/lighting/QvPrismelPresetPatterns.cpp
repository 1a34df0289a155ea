#include "engine/lighting/QvPrismelPresetPatterns.h"

#include "engine/lighting/QvPrismelKeys.h"

namespace qv {

QVariantMap QvPrismelPresetPatterns::heldForm(const QVariantMap &input)
{
    const std::pair<const QString *, const QString *> components[] = {
        {&prismelkey::presetRed, &prismelkey::red},
        {&prismelkey::presetGreen, &prismelkey::green},
        {&prismelkey::presetBlue, &prismelkey::blue},
    };
    QVariantMap result;
    for (auto pattern = input.cbegin(); pattern != input.cend(); ++pattern) {
        if (pattern.value().typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap markers = pattern.value().toMap();
        QVariantList stops;
        for (auto marker = markers.cbegin(); marker != markers.cend(); ++marker) {
            if (marker.value().typeId() != QMetaType::QVariantMap)
                continue;
            const QVariantMap colour = marker.value().toMap();
            QVariantMap stop{{prismelkey::marker, marker.key()}};
            for (const auto &[from, to] : components) {
                if (colour.contains(*from))
                    stop.insert(*to, colour.value(*from));
            }
            stops.append(stop);
        }
        result.insert(pattern.key(), stops);
    }
    return result;
}

} // namespace qv
