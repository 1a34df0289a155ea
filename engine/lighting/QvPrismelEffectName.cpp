#include "engine/lighting/QvPrismelEffectName.h"

#include <array>
#include <string_view>

namespace qv {

namespace {
struct NameEntry
{
    std::string_view name;
    QvPrismelEffectKind kind;
};

constexpr std::array<NameEntry, 9> effectNames{{
    {"STATIC", QvPrismelEffectKind::Static},
    {"BLINK", QvPrismelEffectKind::Blink},
    {"SPECTRUM CYCLING", QvPrismelEffectKind::SpectrumCycling},
    {"BREATHING", QvPrismelEffectKind::Breathing},
    {"REACTIVE", QvPrismelEffectKind::Reactive},
    {"WAVE", QvPrismelEffectKind::Wave},
    {"STARLIGHT", QvPrismelEffectKind::Starlight},
    {"RIPPLE", QvPrismelEffectKind::Ripple},
    {"FIRE", QvPrismelEffectKind::Fire},
}};
} // namespace

std::optional<QvPrismelEffectKind> QvPrismelEffectName::kindOf(const QString &name)
{
    for (const NameEntry &entry : effectNames) {
        if (name == QLatin1StringView(entry.name.data(), qsizetype(entry.name.size())))
            return entry.kind;
    }
    return std::nullopt;
}

QString QvPrismelEffectName::nameOf(QvPrismelEffectKind kind)
{
    for (const NameEntry &entry : effectNames) {
        if (entry.kind == kind)
            return QString::fromLatin1(entry.name.data(), qsizetype(entry.name.size()));
    }
    return {};
}

} // namespace qv
