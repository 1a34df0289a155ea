#include "AddOnFixture.h"

#include "apps/updater/Components/QvPackageDownload.h"
#include "apps/updater/QvUpdaterConstants.h"
#include "apps/updater/QvWoWAddOnSyncer.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

namespace addon_fixture {

AddOnFixture::AddOnFixture(bool withGame)
{
    qputenv("QV_UPDATER_RESOURCES_DIR", path(QStringLiteral("resources")).toLocal8Bit());
    qputenv("QV_APP_SUPPORT_DIR", path(QStringLiteral("support")).toLocal8Bit());
    qputenv("QV_TMP_DIR", path(QStringLiteral("tmp")).toLocal8Bit());
    qputenv("QV_PREFERENCES_DIR", path(QStringLiteral("preferences")).toLocal8Bit());
    const QVariantMap guide {
        {QStringLiteral("compname"), QStringLiteral("FelgrimGuideWOWAddOn")},
        {QStringLiteral("groupcompname"), QStringLiteral("Felgrim Guide")},
        {QStringLiteral("toc"), QStringLiteral("FelgrimGuide/FelgrimGuide.toc")},
        {QStringLiteral("luapath"), QStringLiteral("/SavedVariables/FelgrimGuide.lua")},
        {QStringLiteral("luafilename"), QStringLiteral("FelgrimGuide.lua")},
        {QStringLiteral("deviceloaderinterfacepath"), QStringLiteral("FelgrimGuide/DeviceLoader.lua")},
        {QStringLiteral("deviceloadersavepath"), QStringLiteral("/SavedVariables/FelgrimGuideLoader.lua")},
        {QStringLiteral("deviceloaderactivekey"), QStringLiteral("activeDevice")},
        {QStringLiteral("xmlaccount"), QStringLiteral("FelgrimGuideAccount.xml")},
        {QStringLiteral("xmltick"), QStringLiteral("FelgrimGuideTick.xml")},
        {QStringLiteral("xmllua"), QStringLiteral("FelgrimGuideSettings.xml")},
        {QStringLiteral("pelluxgenericpath"), QLatin1String(kGuideGenericPath)},
        {QStringLiteral("pelluxgenericpathpull"), QLatin1String(kGuideGenericPath)},
        {QStringLiteral("pelluxspecificpath"), QLatin1String(kGuideSpecificPath)},
    };
    const QVariantMap supported {{QStringLiteral("275"), QStringLiteral("guide")},
                                 {QStringLiteral("513"), QStringLiteral("guide")},
                                 {QStringLiteral("519"), QStringLiteral("guide")},
                                 {QStringLiteral("520"), QStringLiteral("guide")},
                                 {QStringLiteral("700"), QStringLiteral("gone")}};
    const QVariantMap list {
        {QStringLiteral("wow"), QVariantMap {{QStringLiteral("guide"), guide}}},
        {QStringLiteral("wowlut"), QVariantMap {{QStringLiteral("supported"), supported},
                                                {QStringLiteral("old"), QVariantMap {{QStringLiteral("300"), QStringLiteral("older")}}}}},
        {QStringLiteral("wowmigration"),
         QVariantMap {{QStringLiteral("older"),
                       QVariantMap {{QStringLiteral("compname"), QStringLiteral("FelgrimOldWOWAddOn")},
                                    {QStringLiteral("migratetargetaddon"), QStringLiteral("guide")},
                                    {QStringLiteral("toc"), QStringLiteral("FelgrimOld/FelgrimOld.toc")},
                                    {QStringLiteral("luapath"), QStringLiteral("/SavedVariables/FelgrimOld.lua")},
                                    {QStringLiteral("luafilename"), QStringLiteral("FelgrimOld.lua")},
                                    {QStringLiteral("xmlaccount"), QStringLiteral("FelgrimOldAccount.xml")},
                                    {QStringLiteral("xmltick"), QStringLiteral("FelgrimOldTick.xml")},
                                    {QStringLiteral("xmllua"), QStringLiteral("FelgrimOldSettings.xml")},
                                    {QStringLiteral("pelluxgenericpath"), QLatin1String(kOldGenericPath)},
                                    {QStringLiteral("pelluxgenericpathpull"), QLatin1String(kOldGenericPath)},
                                    {QStringLiteral("pelluxspecificpath"), QLatin1String(kOldSpecificPath)}}}}},
    };
    QDir().mkpath(path(QStringLiteral("resources")));
    (void)qv::PropertyList::writeFile(path(QStringLiteral("resources/addon.plist")), list, qv::PlistFormat::Xml);
    QDir().mkpath(addOns());
    QDir().mkpath(account(QStringLiteral("SavedVariables")));
    (void)qv::UserDefaults(QLatin1String(qv::updater::constants::kDefaultsDomain))
        .setValue(QLatin1String(qv::updater::QvWoWAddOnSyncer::kGameFolderSetting),
                  withGame ? game() : path(QStringLiteral("no-game")));
}

QString AddOnFixture::addOns(const QString &relative) const
{
    return game() + QStringLiteral("/Interface/AddOns/") + relative;
}

QString AddOnFixture::account(const QString &relative) const
{
    return game() + QStringLiteral("/WTF/Account/Hero/") + relative;
}

QString AddOnFixture::store(const QString &relative) const
{
    return path(QStringLiteral("support/Quorvik/.Extras/")) + relative;
}

QString AddOnFixture::downloads() const
{
    return qv::updater::QvPackageDownload::folder();
}

QVariantMap AddOnFixture::chosenRecord(bool checkBox, const QString &account)
{
    QVariantMap record = *qv::updater::QvWoWAddOnSyncer::addOnDictFromPID(QStringLiteral("275"));
    record.insert(QStringLiteral("AddOn-CheckBox"), checkBox ? 1 : 0);
    record.insert(QStringLiteral("AddOn-SyncAccountName"), account);
    return record;
}

QString AddOnFixture::package(const QString &version, const QString &suffix) const
{
    const QString file = downloads() + QStringLiteral("/FelgrimGuideWOWAddOn%1.zip").arg(suffix);
    const QByteArray toc = "## Interface: 100200\n## Title: Felgrim Guide\n## Version: " + version.toUtf8() + "\nCore.lua\n";
    writeZip(file, {{"FelgrimGuide/FelgrimGuide.toc", toc},
                    {"FelgrimGuide/Core.lua", "-- version " + version.toUtf8() + "\n"},
                    {"FelgrimGuide/DeviceLoader.lua", "FelgrimGuideLoader = { activeDevice = 0 }\n"}});
    return file;
}

bool AddOnFixture::writeZip(const QString &path, const std::vector<ZipEntry> &entries)
{
    QDir().mkpath(QFileInfo(path).path());
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    for (const ZipEntry &entry : entries) {
        void *copy = nullptr;
        if (!entry.data.isEmpty()) {
            copy = ::malloc(size_t(entry.data.size()));
            ::memcpy(copy, entry.data.constData(), size_t(entry.data.size()));
        }
        zip_source_t *source = zip_source_buffer(archive, copy, zip_uint64_t(entry.data.size()), copy ? 1 : 0);
        const zip_int64_t index = zip_file_add(archive, entry.name, source, ZIP_FL_ENC_RAW);
        if (index < 0) {
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
        zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, (entry.type | 0644u) << 16);
    }
    return zip_close(archive) == 0;
}

bool AddOnFixture::writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

QByteArray AddOnFixture::readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace addon_fixture
