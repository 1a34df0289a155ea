#pragma once
// Per-model button layouts of mice in the store: the "Tolvane 2013", which
// keeps its buttons "08" and "09" as the paged keys "32" and "33", and the
// mirrored orientation (2) of ambidextrous mice, which exchanges primary
// and secondary buttons and, except in the simple form, moves the side
// buttons "04"/"05" and the paged keys "34"/"35" into each other's places.
// The exchange is its own inverse, so the same calls turn a stored layout
// back. Pure; runs on its caller's thread.

#include <QString>
#include <QVariantMap>

#include <optional>

namespace qv {

class QvButtonLayoutConverter
{
public:
    // A copy of the profile in its stored form; an empty dictionary for none.
    [[nodiscard]] static QVariantMap tolvane2013ToCoreData(const std::optional<QVariantMap> &profile);
    // A copy of the stored profile in the engine's form; empty for none.
    [[nodiscard]] static QVariantMap tolvane2013FromCoreData(const std::optional<QVariantMap> &profile);

    // True when the device's profile is kept in the mirrored form: the
    // device is one of the ambidextrous models, the profile has both
    // "MouseOrientationPrev" and "MouseOrientationCurr", and the current
    // orientation is 2.
    [[nodiscard]] static bool isMirrored(const QVariantMap &profile, const QString &deviceName);
    // The ambidextrous model whose mirrored form exchanges only the primary
    // and secondary buttons.
    [[nodiscard]] static bool isSimpleMirroredModel(const QString &deviceName);

    // With orientation 2, fills `mappings` with the exchanged "Buttons";
    // any other orientation leaves it alone.
    static void updateButtonMappings(QVariantMap &mappings, const QVariantMap &buttons, const QVariantMap &qvKeys,
                                     qint32 orientation, bool isSimple);
    // With orientation 2, fills `mappings` with the exchanged "QvKeys".
    static void updateQvKeyMappings(QVariantMap &mappings, const QVariantMap &buttons, const QVariantMap &qvKeys,
                                    qint32 orientation);
};

} // namespace qv
