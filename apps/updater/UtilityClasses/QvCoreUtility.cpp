#include "apps/updater/UtilityClasses/QvCoreUtility.h"

#include "Common/QvCoreUtility.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/ZipArchive.h"

#include <QDir>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcUpdaterUtility, "qv.updater.utility")

namespace qv::updater {

namespace {

constexpr auto kMacrosFolder = "Macros";
constexpr auto kProfilesFolder = "Profiles";
constexpr auto kFolderMetadataPattern = "*.DS_Store";
constexpr auto kFileScheme = "file:";
constexpr auto kPIDKey = "PID";
constexpr auto kEditionIDKey = "EditionID";

constexpr quint32 kPIDMask = 0xFFFF;
constexpr quint32 kEditionMask = 0xFF;
constexpr int kEditionShift = 16;

// The leading integer of a text, as a number's text value reads: blanks,
// an optional sign, then digits; 0 when there are none.
qint64 leadingInteger(const QString &text)
{
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    if (end < trimmed.size() && (trimmed[end] == u'-' || trimmed[end] == u'+'))
        ++end;
    while (end < trimmed.size() && trimmed[end].isDigit() && trimmed[end].unicode() < 128)
        ++end;
    bool ok = false;
    const qint64 value = trimmed.left(end).toLongLong(&ok);
    return ok ? value : 0;
}

qint64 integerValue(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QString)
        return leadingInteger(value.toString());
    return value.toLongLong();
}

} // namespace

bool QvCoreUtility::isStringValid(const QString &string)
{
    return !string.isEmpty();
}

QString QvCoreUtility::systemVersionString()
{
    const ::QvCoreUtility::OSVersion version = ::QvCoreUtility::getOSVersion();
    return QStringLiteral("%1.%2.%3").arg(version.major).arg(version.minor).arg(version.patch);
}

QStringList QvCoreUtility::systemVersionArray()
{
    const QString version = systemVersionString();
    if (version.isEmpty())
        return {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    return version.split(u'.');
}

QString QvCoreUtility::shortSystemVersionString()
{
    const QStringList components = systemVersionArray();
    if (components.size() < 2)
        return QStringLiteral("0.0");
    return components.at(0) + u'.' + components.at(1);
}

bool QvCoreUtility::isSystemVersionEqualToString(const QString &version)
{
    if (version.isEmpty())
        return true;
    const QStringList wanted = version.split(u'.');
    const QStringList system = systemVersionArray();
    if (wanted.size() > system.size())
        return false;
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        if (wanted.at(i) != system.at(i))
            return false;
    }
    return true;
}

QString QvCoreUtility::userApplicationSupportPath()
{
    return qv::Paths::userApplicationSupport();
}

QString QvCoreUtility::formattedEditionIDForPID(const QVariant &pid, const QVariant &editionID)
{
    return QString::number((integerValue(editionID) << kEditionShift) + integerValue(pid));
}

QVariantMap QvCoreUtility::dictionaryForFormattedPID(const QString &formattedPID)
{
    if (formattedPID.isNull())
        return {};
    const auto value = quint32(leadingInteger(formattedPID));
    return {
        {QLatin1String(kPIDKey), QString::number(value & kPIDMask)},
        {QLatin1String(kEditionIDKey), QString::number((value >> kEditionShift) & kEditionMask)},
    };
}

bool QvCoreUtility::unzipSourcePath(const QString &zipPath, const QString &folder)
{
    const qv::ZipArchive::Result result = qv::ZipArchive::extract(zipPath, folder);
    if (!result.ok())
        qCWarning(lcUpdaterUtility) << "archive not extracted:" << int(result.status) << result.detail;
    return result.ok();
}

bool QvCoreUtility::zipSettingsFromSourcePath(const QString &folder, const QString &zipPath)
{
    QString archive = zipPath;
    archive.remove(QLatin1String(kFileScheme));
    // A relative zip path is taken from inside the folder, as the folder is
    // where the packing runs.
    if (!archive.isEmpty())
        archive = QDir(folder).absoluteFilePath(archive);
    const qv::ZipArchive::Result result = qv::ZipArchive::create(
        archive, folder, {QLatin1String(kMacrosFolder), QLatin1String(kProfilesFolder)},
        {QLatin1String(kFolderMetadataPattern)});
    if (!result.ok())
        qCWarning(lcUpdaterUtility) << "settings not archived:" << int(result.status) << result.detail;
    return result.ok();
}

} // namespace qv::updater
