#include "frameworks/storage-sdk/Classes/QvUtility/QvCoreUtility.h"

#include "Common/QvCoreUtility.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/PropertyList.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSysInfo>

#include <array>

#ifndef QV_SUITE_VERSION
#error "QV_SUITE_VERSION comes from the build"
#endif

namespace qv::sdk {

namespace {
// The localisations the library ships; the first is its development language.
constexpr std::array kLocalisations {"en"};
} // namespace

QString QvCoreUtility::getVelmora20Version()
{
    const QFileInfo program(QDir(Paths::binaries()).filePath(QLatin1String(kConfiguratorProgram)));
    if (!program.isFile() || !program.isExecutable())
        return QStringLiteral("0.0");
    return QStringLiteral(QV_SUITE_VERSION);
}

QString QvCoreUtility::getSystemVersion()
{
    const ::QvCoreUtility::OSVersion version = ::QvCoreUtility::getOSVersion();
    QString text = QStringLiteral("%1.%2").arg(version.major).arg(version.minor);
    if (version.patch != 0)
        text += QStringLiteral(".%1").arg(version.patch);
    return text;
}

QString QvCoreUtility::getSystemName()
{
    return QSysInfo::prettyProductName();
}

QString QvCoreUtility::getSystemLanguage()
{
    for (const QString &language : QLocale::system().uiLanguages()) {
        const QString base = language.section(u'-', 0, 0).section(u'_', 0, 0);
        for (const char *localisation : kLocalisations) {
            if (language == QLatin1String(localisation) || base == QLatin1String(localisation))
                return QLatin1String(localisation);
        }
    }
    return QLatin1String(kLocalisations.front());
}

QVariant QvCoreUtility::convertDataToDictionary(const QByteArray &data)
{
    if (data.isEmpty())
        return {};
    return PropertyList::decode(data);
}

} // namespace qv::sdk
