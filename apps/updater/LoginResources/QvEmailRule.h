#pragma once
// The account views' e-mail rule: an address of dot-separated atoms or
// quoted strings, a local part of at most 64 characters, a domain of letter
// and digit labels or a bracketed IPv4 or IPv6 address, matched without
// regard to case. Text longer than 254 characters is refused before the
// pattern runs, whose nested repetitions would otherwise take very long on
// it. Any thread.
#include <QString>

namespace qv::updater {

class QvEmailRule
{
public:
    static constexpr qsizetype kMaximumLength = 254;
    [[nodiscard]] static bool validateEmail(const QString &address);
};

} // namespace qv::updater
