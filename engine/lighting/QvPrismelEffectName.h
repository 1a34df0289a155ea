#pragma once
// The effect names of lighting layers ("effect"), compared as exact,
// case-sensitive text.

#include <QString>

#include <optional>

namespace qv {

enum class QvPrismelEffectKind {
    Static,
    Blink,
    SpectrumCycling,
    Breathing,
    Reactive,
    Wave,
    Starlight,
    Ripple,
    Fire,
};

class QvPrismelEffectName
{
public:
    // The effect of a name; nullopt for any other text ("SPECTRUM", "static").
    static std::optional<QvPrismelEffectKind> kindOf(const QString &name);
    static QString nameOf(QvPrismelEffectKind kind);
};

} // namespace qv
