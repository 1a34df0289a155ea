#include "apps/updater/CloudSync/QvUploadLedger.h"

#include "apps/updater/UtilityClasses/QvSettingsXMLUtilities.h"

namespace qv::updater {
namespace {

using Paths = QvSettingsXMLUtilities;

QString keyOf(const QString &name, const QString &path)
{
    return name + u'\n' + path;
}

} // namespace

void QvUploadLedger::record(const QString &name, const QString &path, Upload upload)
{
    std::lock_guard guard(_lock);
    _uploads.insert(keyOf(name, path), std::move(upload));
}

std::optional<QvUploadLedger::Upload> QvUploadLedger::take(const QString &name, const QString &path)
{
    std::lock_guard guard(_lock);
    const auto found = _uploads.find(keyOf(name, path));
    if (found == _uploads.end())
        return std::nullopt;
    Upload upload = *found;
    _uploads.erase(found);
    return upload;
}

int QvUploadLedger::size() const
{
    std::lock_guard guard(_lock);
    return int(_uploads.size());
}

QVariantMap QvUploadLedger::offlineRecordFor(const QString &name, const QString &path, int postType)
{
    const bool deletion = postType == 3;
    QString uuid = name;
    if (uuid.endsWith(QLatin1String(Paths::kItemExtension)))
        uuid.chop(int(qstrlen(Paths::kItemExtension)));
    if (uuid.isEmpty())
        return {};
    const QString type = QStringLiteral("Offline post type");
    if (path == Paths::macroPath())
        return {{QStringLiteral("UUID"), uuid}, {type, deletion ? 4 : 3}};
    if (path == Paths::interDevicePath())
        return {{QStringLiteral("UUID"), uuid}, {type, deletion ? 15 : 14}};
    const QString device = Paths::deviceNameFromXMLPath(path);
    if (device.isEmpty())
        return {};
    if (path == Paths::calibrationPath(device))
        return {{QStringLiteral("DeviceName"), device}, {QStringLiteral("Name"), name}, {type, 17}};
    if (path == Paths::profilePath(device))
        return {{QStringLiteral("UUID"), uuid}, {QStringLiteral("DeviceName"), device}, {type, deletion ? 10 : 9}};
    const QString profile = Paths::profileUUIDFromRGBLayerPath(path);
    if (profile.isEmpty() || path != Paths::layerPath(device, profile))
        return {};
    // A tier list's and a layer's deletion send the same request.
    const int replay = deletion ? 24 : (postType == 22 ? 22 : 23);
    return {{QStringLiteral("uuid"), uuid}, {QStringLiteral("UUID"), profile}, {QStringLiteral("DeviceName"), device},
            {type, replay}};
}

} // namespace qv::updater
