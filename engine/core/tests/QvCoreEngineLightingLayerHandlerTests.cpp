// Lighting-layer requests over the engine's port: save, delete and read a
// profile's layers, and the zip archive written by an export and read by an
// import, with the checks an import makes.
#include "engine/core/tests/LightingTestSupport.h"

#include "Common/QvCoreUtility.h"
#include "engine/storage/layerdoc/QvCoreDataFormatter.h"
#include "engine/storage/layerdoc/QvXmlElement.h"

#include <QDirIterator>
#include <QProcess>
#include <QUrl>

namespace {

using namespace lightingtest;
using qv::QvCoreDataFormatter;

constexpr char kL1[] = "AAAA0001-0000-4000-8000-000000000001";
constexpr char kL2[] = "BBBB0002-0000-4000-8000-000000000002";
constexpr char kL3[] = "CCCC0003-0000-4000-8000-000000000003";

QVariantMap layerKey(int row, int column)
{
    return {{"row", row}, {"column", column}, {"groupid", 1}};
}

QVariantMap layer(const QString &uuid, const QString &effect, bool enabled)
{
    return {{"uuid", uuid},
            {"effect", effect},
            {"enabled", enabled},
            {"version", "1"},
            {"layerKeys", QVariantMap {{"0", layerKey(0, 0)}, {"200", layerKey(2, 0)}, {"101", layerKey(1, 1)}}}};
}

// The text of an archive entry.
QString entryText(const QString &archive, const QString &name)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, name});
    unzip.waitForFinished();
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

QByteArray layerDocument(const QString &uuid, const QString &effect)
{
    return QvCoreDataFormatter::createXMLDataForRGBLayerDict(
        *QvCoreDataFormatter::convertRGBLayerDictionaryToCoreData(layer(uuid, effect, true)));
}

QByteArray tierDocument(const QString &version, const QString &pid, const QStringList &byLevel)
{
    QVariantMap levels;
    for (qsizetype i = 0; i < byLevel.size(); ++i)
        levels.insert(QString::number(i), byLevel.at(i));
    return QvCoreDataFormatter::createXMLDataForRGBTierLayersDict(
        {{"Version", version}, {"DeviceType", "KEYBOARD"}, {"PID", pid}, {"uuid", levels}});
}

class QvCoreEngineLightingLayerHandlerTest : public LightingHandlerTest
{
protected:
    void SetUp() override
    {
        LightingHandlerTest::SetUp();
        extendPropertyList(kKeyboard, layerSettings("2.0", {"Wave", "Static", "Ripple"}));
        extendPropertyList(kKeyboard,
                           {{"Default Settings", QVariantMap {{"DeviceSettings", QVariantMap {{"SupportsUnderglowLED", true}}}}}});
        extendPropertyList(kMouse, layerSettings("3.0", {"Wave", "Static"}));
        ASSERT_TRUE(QDir().mkpath(m_root.path("out")));
    }

    QVariantMap exportLayers(int productId, const QString &archive, const QVariantList &layers)
    {
        send(97, {{"ProductID", productId}, {"ResponseMsgPortName", "plugin"}, {"ExportSettingsPath", archive},
                  {"ExportRGBLayerList", layers}});
        const QList<Received> received = answers();
        EXPECT_EQ(ids(received), QList<qint32> {97});
        return received.isEmpty() ? QVariantMap() : received.first().payload;
    }

    QVariantMap importLayers(int productId, const QString &path)
    {
        send(98, {{"ProductID", productId}, {"ResponseMsgPortName", "plugin"}, {"ImportSettingsPath", path}});
        const QList<Received> received = answers();
        EXPECT_EQ(ids(received), QList<qint32> {98});
        return received.isEmpty() ? QVariantMap() : received.first().payload;
    }

    // No working folder is left behind.
    void expectNoWorkingFolder() const
    {
        const QStringList left = QDir(qv::Paths::temporary()).entryList({"RGBLayer*"}, QDir::AllEntries | QDir::Hidden);
        EXPECT_TRUE(left.isEmpty()) << left.join(", ").toStdString();
    }
};

TEST_F(QvCoreEngineLightingLayerHandlerTest, SaveDeleteAndReadGoToTheManager)
{
    const QVariantMap layers {{kL1, layer(kL1, "WAVE", true)}};
    manager(kKeyboard)->_profileLayers.insert("7", layers);
    send(93, {{"ProductID", kKeyboard}, {"ProfileID", 7}, {"DeviceSettingsDictionary", QVariantMap {{"RGBLayers", layers}}}});
    send(99, {{"ProductID", QString::number(kKeyboard)}, {"ProfileID", 7},
              {"DeviceSettingsDictionary", QVariantMap {{"RGBLayers", QVariantList {kL1}}}}});
    send(94, {{"ProductID", kKeyboard}, {"ProfileID", 7}, {"ResponseMsgPortName", "plugin"}});
    // A profile without layers and a product without a manager: no answer.
    send(94, {{"ProductID", kKeyboard}, {"ProfileID", 8}, {"ResponseMsgPortName", "plugin"}});
    send(94, {{"ProductID", kUnknown}, {"ProfileID", 7}, {"ResponseMsgPortName", "plugin"}});
    const QList<Received> received = answers();

    const QList<Call> made = calls(kKeyboard);
    ASSERT_EQ(names(made), (QStringList {"setRGBLayers", "deleteRGBLayers", "getAllRGBLayersForProfile",
                                         "getAllRGBLayersForProfile"}));
    EXPECT_EQ(made[0].arguments, (QVariantList {layers, 7}));
    EXPECT_EQ(made[1].arguments, (QVariantList {QVariantList {kL1}, 7}));
    ASSERT_EQ(ids(received), QList<qint32> {94});
    EXPECT_EQ(received[0].payload, (QVariantMap {{"ProductID", kKeyboard}, {"ProfileID", 7}, {"RGBLayers", layers}}));
}

TEST_F(QvCoreEngineLightingLayerHandlerTest, AnExportedArchiveImportsTheEnabledLayersInReverseWithNewUuids)
{
    const QString archive = m_root.path("out/My Layers.zip");
    const QVariantMap exported = exportLayers(
        kKeyboard, archive, {layer(kL1, "WAVE", true), layer(kL2, "WAVE", false), layer(kL3, "STATIC", true)});
    EXPECT_EQ(exported, (QVariantMap {{"ProductID", kKeyboard}, {"ExportStatus", true}}));
    expectNoWorkingFolder();

    const QStringList entries = QvCoreUtility::orderedFilesWithExtension("xml", archive);
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries.mid(0, 2), (QStringList {QString(kL1) + ".xml", QString(kL3) + ".xml"}));
    const auto tiers = qv::QvXmlElement::fromDocument(entryText(archive, entries[2]));
    ASSERT_TRUE(tiers);
    QStringList texts;
    for (const auto &child : tiers->children()) {
        if (child->name() == "Tier")
            texts.append(*child->attribute("level") + "=" + child->firstChild("UUID")->text());
        else
            texts.append(child->name() + "=" + child->text());
    }
    EXPECT_EQ(texts, (QStringList {"Version=2.0", "DeviceType=KEYBOARD", "PID=3121", QString("0=") + kL3,
                                   QString("1=") + kL1}));

    // Given as a percent-escaped file URL.
    const QString url = "file://" + QString::fromUtf8(QUrl::toPercentEncoding(archive, "/"));
    const QVariantMap imported = importLayers(kKeyboard, url);
    EXPECT_EQ(imported.value("ProductID"), kKeyboard);
    EXPECT_EQ(imported.value("ReturnStatus"), 0);
    const QVariantList layers = imported.value("kImportRGBLayerList").toList();
    ASSERT_EQ(layers.size(), 2);
    EXPECT_EQ(layers[0].toMap().value("effect"), "STATIC");
    EXPECT_EQ(layers[1].toMap().value("effect"), "WAVE");
    QSet<QString> uuids;
    for (const QVariant &value : layers) {
        const QVariantMap l = value.toMap();
        uuids.insert(l.value("uuid").toString());
        EXPECT_EQ(l.value("enabled"), true);
        // Same product: the underglow keys stay.
        EXPECT_EQ(l.value("layerKeys").toMap().keys(), (QStringList {"0", "101", "200"}));
    }
    EXPECT_EQ(uuids.size(), 2);
    EXPECT_FALSE(uuids.contains(kL1) || uuids.contains(kL3));
    expectNoWorkingFolder();

    // Without an enabled layer nothing is written and the status is NO.
    const QString none = m_root.path("out/none.zip");
    EXPECT_EQ(exportLayers(kKeyboard, none, {layer(kL2, "WAVE", false)}),
              (QVariantMap {{"ProductID", kKeyboard}, {"ExportStatus", false}}));
    EXPECT_FALSE(QFile::exists(none));
    // No manager: answered with product id 0.
    EXPECT_EQ(exportLayers(kUnknown, none, {layer(kL1, "WAVE", true)}),
              (QVariantMap {{"ProductID", 0}, {"ExportStatus", false}}));
}

TEST_F(QvCoreEngineLightingLayerHandlerTest, TwelveLayersComeBackInReverseOrder)
{
    QVariantList exported;
    QStringList effects;
    const QStringList kinds {"WAVE", "STATIC", "RIPPLE"};
    for (int i = 0; i < 12; ++i) {
        // Told apart by effect and by their keys' row.
        QVariantMap l = layer(QStringLiteral("E%1-0000-4000-8000-000000000000").arg(i, 7, 10, QLatin1Char('0')),
                              kinds.at(i % 3), true);
        l.insert("layerKeys", QVariantMap {{"101", QVariantMap {{"row", i}, {"column", 1}, {"groupid", 1}}}});
        exported.append(l);
    }
    const QString archive = m_root.path("out/twelve.zip");
    EXPECT_EQ(exportLayers(kKeyboard, archive, exported).value("ExportStatus"), true);
    const QVariantList imported = importLayers(kKeyboard, archive).value("kImportRGBLayerList").toList();
    ASSERT_EQ(imported.size(), 12);
    for (int i = 0; i < 12; ++i) {
        const QVariantMap l = imported[11 - i].toMap();
        EXPECT_EQ(l.value("effect"), kinds.at(i % 3)) << i;
        const QVariantMap keys = l.value("layerKeys").toMap();
        ASSERT_EQ(keys.size(), 1);
        EXPECT_EQ(keys.first().toMap().value("row"), i);
    }
}

TEST_F(QvCoreEngineLightingLayerHandlerTest, ImportChecksTheArchivesVersionAndProduct)
{
    // From the mouse (newer layers, exempt and accepted): the keyboard has
    // underglow lighting and the mouse has not, so its keys are dropped.
    const QString fromMouse = m_root.path("out/mouse.zip");
    EXPECT_EQ(exportLayers(kMouse, fromMouse, {layer(kL1, "WAVE", true)}).value("ExportStatus"), true);
    QVariantMap imported = importLayers(kKeyboard, fromMouse);
    EXPECT_EQ(imported.value("ReturnStatus"), 0);
    ASSERT_EQ(imported.value("kImportRGBLayerList").toList().size(), 1);
    EXPECT_EQ(imported.value("kImportRGBLayerList").toList()[0].toMap().value("layerKeys").toMap().keys(),
              QStringList {"101"});

    struct Row
    {
        const char *name;
        QList<ZipEntry> entries;
        int status;
        QStringList effects;
    };
    const QByteArray wave = layerDocument(kL1, "WAVE");
    const QByteArray fire = layerDocument(kL2, "FIRE");
    const auto tierEntry = [](const QByteArray &document) { return ZipEntry {"DDDD0004-0000-4000-8000-000000000004.xml", document}; };
    const Row rows[] = {
        {"newer version", {{QByteArray(kL1) + ".xml", wave}, tierEntry(tierDocument("9", "3121", {kL1}))}, -1, {}},
        {"product not accepted", {{QByteArray(kL1) + ".xml", wave}, tierEntry(tierDocument("1", "9999", {kL1}))}, -1, {}},
        {"no product id", {{QByteArray(kL1) + ".xml", wave}, tierEntry(tierDocument("1", "", {kL1}).replace("<PID/>", ""))}, -1, {}},
        {"unsupported effect only", {{QByteArray(kL2) + ".xml", fire}, tierEntry(tierDocument("1", "3121", {kL2}))}, -1, {}},
        {"a tier uuid that is no file name",
         {{QByteArray(kL1) + ".xml", wave}, tierEntry(tierDocument("1", "3121", {kL1, "../" + QString(kL1)}))}, 0, {"WAVE"}},
        // Without a tier document: reverse archive order, effects unchecked.
        {"no tier document", {{QByteArray(kL1) + ".xml", wave}, {QByteArray(kL2) + ".xml", fire}}, 0, {"FIRE", "WAVE"}},
        {"not an archive", {}, 0, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = m_root.path("out/") + row.name + ".zip";
        if (row.entries.isEmpty()) {
            QFile text(path);
            ASSERT_TRUE(text.open(QIODevice::WriteOnly));
            text.write("plain text");
        } else {
            ASSERT_TRUE(writeZip(path, row.entries));
        }
        imported = importLayers(kKeyboard, path);
        EXPECT_EQ(imported.value("ReturnStatus"), row.status);
        QStringList effects;
        for (const QVariant &value : imported.value("kImportRGBLayerList").toList())
            effects.append(value.toMap().value("effect").toString());
        EXPECT_EQ(effects, row.effects);
    }
    // No file at the path.
    imported = importLayers(kKeyboard, m_root.path("out/missing.zip"));
    EXPECT_EQ(imported.value("ReturnStatus"), 0);
    EXPECT_TRUE(imported.value("kImportRGBLayerList").toList().isEmpty());
    expectNoWorkingFolder();
}

TEST_F(QvCoreEngineLightingLayerHandlerTest, AnArchiveWithAParentEntryOrALinkIsRefusedAndWritesNothingOutside)
{
    const QString outside = m_root.path("outside.xml");
    const QByteArray wave = layerDocument(kL1, "WAVE");
    const QList<ZipEntry> archives[] = {
        {{QByteArray(kL1) + ".xml", wave}, {"../../../../outside.xml", "written"}},
        {{QByteArray(kL1) + ".xml", outside.toUtf8(), 0120777}, {QByteArray(kL3) + ".xml", wave}},
    };
    int n = 0;
    for (const QList<ZipEntry> &entries : archives) {
        SCOPED_TRACE(n);
        const QString path = m_root.path("out/bad%1.zip").arg(++n);
        ASSERT_TRUE(writeZip(path, entries));
        const QVariantMap imported = importLayers(kKeyboard, path);
        EXPECT_EQ(imported.value("ReturnStatus"), -1);
        EXPECT_TRUE(imported.value("kImportRGBLayerList").toList().isEmpty());
    }
    EXPECT_FALSE(QFile::exists(outside));
    QDirIterator all(m_root.path(), {"outside.xml"}, QDir::AllEntries | QDir::System | QDir::Hidden,
                     QDirIterator::Subdirectories);
    EXPECT_FALSE(all.hasNext()) << all.next().toStdString();
    expectNoWorkingFolder();
}

} // namespace
