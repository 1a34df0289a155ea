#pragma once
// The account views' web links, built on two settings of the updater's
// domain: "AccountWebSite" (the password-reset page is its "/requestreset")
// and "MakerWebSite" (the terms of service and the privacy policy). Opening
// a link goes to the desktop's browser; tests replace the opener. Main thread.
#include <QString>
#include <QUrl>

#include <functional>

namespace qv::updater {

class QvAccountLinks
{
public:
    static constexpr char kAccountWebSiteKey[] = "AccountWebSite";
    static constexpr char kMakerWebSiteKey[] = "MakerWebSite";
    static constexpr char kDefaultAccountWebSite[] = "https://account.quorvikhub.com";
    static constexpr char kDefaultMakerWebSite[] = "https://www.quorvikhub.com";

    [[nodiscard]] static QString passwordResetLink();
    [[nodiscard]] static QString termsOfServiceLink();
    [[nodiscard]] static QString privacyPolicyLink();

    // Opens an http or https address; anything else is refused.
    static bool open(const QString &link);
    // Replaces the opener (tests); an empty one restores the desktop's.
    static void setOpenerForTesting(std::function<bool(const QUrl &)> opener);
};

} // namespace qv::updater
