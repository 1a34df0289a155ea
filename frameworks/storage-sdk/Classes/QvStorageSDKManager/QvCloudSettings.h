#pragma once
// Where the cloud client sends its requests and whom it trusts besides the
// system's CAs: keys of the updater's user defaults, which a program may
// override for its own run (qv-cloud --host). Any thread.

#include <QString>

namespace qv::sdk {

class QvCloudSettings
{
public:
    static constexpr char kDomain[] = "com.quorvikhub.QvUpdater";
    // host[:port] of the cloud API and of the feedback service.
    static constexpr char kCloudAPIHost[] = "CloudAPIHost";
    static constexpr char kCloudFeedbackHost[] = "CloudFeedbackHost";
    // An extra CA certificate (PEM file) trusted for both.
    static constexpr char kCloudTrustedCAFile[] = "CloudTrustedCAFile";

    struct Values
    {
        QString apiHost;
        QString feedbackHost;
        QString trustedCAFile;
    };

    // The user defaults with this process's overrides applied.
    [[nodiscard]] static Values current();
    // Overrides one of the three keys for this process; an empty value
    // removes the override.
    static void setOverride(const QString &key, const QString &value);

    // A host name, an IPv4 address or a bracketed IPv6 address, with an
    // optional port: nothing that could change the rest of a URL.
    [[nodiscard]] static bool isValidHost(const QString &host);
};

} // namespace qv::sdk
