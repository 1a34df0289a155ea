#pragma once
// Per-device usage statistics as a "DataTracking" document and as a cloud
// item, and the reading of such a document. Nothing in the updater makes
// one yet. Pure conversions; any thread.
#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <optional>

class QObject;

namespace qv::updater {

class QvDataTrackingService
{
public:
    // The delegate is kept, not owned; nothing is sent to it.
    explicit QvDataTrackingService(QObject *delegate = nullptr) : _delegate(delegate) {}

    [[nodiscard]] QObject *delegate() const { return _delegate; }

    // {"Name" "<device>.xml", "OriginalSize" 0, "Path", "Contents",
    // "ProductName", "Version" ""}; empty when no document was made.
    [[nodiscard]] QVariantMap dictForPostingWithData(const QVariantMap &statistics, const QString &deviceName) const;
    // The document's Base64 text; none for no document.
    [[nodiscard]] std::optional<QString> xmlStringForDataDict(const QVariantMap &statistics) const;
    [[nodiscard]] std::optional<QByteArray> xmlDataForDataDict(const QVariantMap &statistics) const;
    // Empty for text that is not well formed.
    [[nodiscard]] QVariantMap dictForDataXML(const QString &xml) const;

private:
    QObject *_delegate; // not owned
};

} // namespace qv::updater
