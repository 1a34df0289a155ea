// The tier-list and layer documents of the updater, beside the engine's.
#include "apps/updater/Documents/QvRGBLayerDocument.h"
#include "apps/updater/Documents/QvTierListDocument.h"
#include "apps/updater/MainClasses/QvCoreDataController.h"
#include "engine/storage/layerdoc/QvCoreDataFormatter.h"

#include <gtest/gtest.h>

namespace QvLayerDocumentTests {
namespace {

using qv::QvCoreDataFormatter;
using qv::updater::QvCoreDataController;
using qv::updater::QvRGBLayerDocument;
using qv::updater::QvTierListDocument;

QVariantMap tier(int level, const QString &uuid)
{
    return {{"level", level}, {"UUID", uuid}};
}

// "UUID:level" per tier, sorted.
QStringList levels(const QVariantMap &read)
{
    QStringList result;
    for (const QVariant &entry : read.value("tiers").toList())
        result.append(entry.toMap().value("UUID").toString() + u':' + entry.toMap().value("level").toString());
    result.sort();
    return result;
}

TEST(QvTierListDocument, LevelsAreReversedOnWritingAndAgainOnReading)
{
    const QVariantMap list {
        {"Version", 1.5},
        {"DeviceType", "MOUSE"},
        {"PID", 2565},
        {"tiers", QVariantList {tier(2, "L2"), tier(0, "L0"), tier(1, "L1")}},
    };
    const QByteArray data = QvCoreDataController::createXMLDataForTierList(list);
    const QString xml = QString::fromUtf8(data);
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Tiers>\n  <DeviceType>MOUSE</DeviceType>\n"
                               "  <PID>2565</PID>\n  <Version>1.5</Version>\n"))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains("<Tier level=\"2\">\n    <UUID>L0</UUID>\n  </Tier>\n  <Tier level=\"1\">\n    "
                             "<UUID>L1</UUID>\n  </Tier>\n  <Tier level=\"0\">\n    <UUID>L2</UUID>"))
        << xml.toStdString();
    EXPECT_EQ(QByteArray::fromBase64(QvCoreDataController::createXMLForTierList(list).value_or(QString()).toLatin1()),
              data);

    const QVariantMap read = QvTierListDocument::parseXMLDataToRGBTierDict(xml, QString("T1"));
    EXPECT_EQ(levels(read), (QStringList {"L0:0", "L1:1", "L2:2"}));
    EXPECT_EQ(read.value("uuid"), "T1");
    EXPECT_DOUBLE_EQ(read.value("Version").toDouble(), 1.5);

    const QString sparse = QString::fromUtf8(
        QvTierListDocument::createXMLDataForTierList({{"tiers", QVariantList {tier(9, "B"), tier(5, "A")}}}));
    EXPECT_TRUE(sparse.contains("<Tier level=\"1\">\n    <UUID>A</UUID>")) << sparse.toStdString();
    EXPECT_EQ(levels(QvTierListDocument::parseXMLDataToRGBTierDict(sparse, QString("T"))),
              (QStringList {"A:0", "B:1"}));
}

TEST(QvTierListDocument, ExcludedLayersDropBeforeRenumbering)
{
    const QString xml = QString::fromUtf8(QvTierListDocument::createXMLDataForTierList(
        {{"tiers", QVariantList {tier(0, "L0"), tier(1, "L1"), tier(2, "L2"), QVariantMap {{"level", 3}}}}}));
    EXPECT_EQ(levels(QvTierListDocument::parseXMLDataToRGBTierDict(xml, QString("T"), {"L1", ""})),
              (QStringList {":2", "L0:0", "L2:1"}));
    EXPECT_EQ(levels(QvTierListDocument::parseXMLDataToRGBTierDict(xml, QString("T"), {})).size(), 4);
    EXPECT_TRUE(QvTierListDocument::parseXMLDataToRGBTierDict(xml, std::nullopt).isEmpty());
    const QVariantMap wrongRoot = QvTierListDocument::parseXMLDataToRGBTierDict("<Tier level=\"1\"/>", QString("T"));
    EXPECT_TRUE(wrongRoot.isEmpty());
}

QVariantMap layer(const QString &effect)
{
    return {
        {"effect", effect},
        {"enabled", 1},
        {"template", "Breath"},
        {"Version", 2.0},
        {"LayerKeys", QVariantList {QVariantMap {{"row", 1}, {"column", 2}, {"id", 0}}}},
        {"Groups",
         QVariantList {QVariantMap {
             {"id", 0},
             {"Colors", QVariantList {QVariantMap {{"id", 2}, {"random", 0}, {"Red", 255}, {"Green", 1}, {"Blue", 0}}}},
             {"Pattern", "WAVE_A"},
             {"Stops", QVariantList {QVariantMap {{"marker", 10}, {"Red", 1}, {"Green", 2}, {"Blue", 3}}}},
             {"End", "NEVER"},
             {"Repeats", 2},
             {"Width", 5},
             {"Speed", 4},
             {"Trigger", "AUTO"},
         }}},
    };
}

TEST(QvRGBLayerDocument, EachWriterIsReadBackByItsOwnReader)
{
    for (const char *effect : {"RIPPLE", "WAVE"}) {
        SCOPED_TRACE(effect);
        const QVariantMap stored = layer(QLatin1String(effect));
        QVariantMap expected = stored;
        expected.insert("uuid", "LAYER");

        const QString cloud = QString::fromUtf8(QvCoreDataFormatter::createXMLDataForRGBLayerDict(stored));
        EXPECT_EQ(QvCoreDataFormatter::convertRGBLayerXMLToDict(cloud, QString("LAYER")), expected);

        const QString exported = QString::fromUtf8(QvCoreDataController::createXMLDataForRGBLayer(stored));
        EXPECT_TRUE(exported.contains("<Color id=\"2\" random=\"0\">")) << exported.toStdString();
        EXPECT_TRUE(exported.contains("<template>Breath</template>")) << exported.toStdString();
        EXPECT_TRUE(exported.contains("<Width>5</Width>"));
        EXPECT_FALSE(exported.contains("template=\""));
        EXPECT_EQ(QvRGBLayerDocument::parseXMLDataToRGBLayerDict(exported, QString("LAYER")), expected);
        EXPECT_EQ(QByteArray::fromBase64(QvCoreDataController::createXMLForRGBLayer(stored).value_or("").toLatin1()),
                  exported.toUtf8());
    }
}

TEST(QvRGBLayerDocument, TheUpdaterReadersOwnRules)
{
    EXPECT_TRUE(QvRGBLayerDocument::parseXMLDataToRGBLayerDict("<RGBLayer", QString("U")).isEmpty());
    EXPECT_TRUE(QvRGBLayerDocument::parseXMLDataToRGBLayerDict("<RGBLayer effect=\"WAVE\"/>", std::nullopt).isEmpty());
    // Another root or no effect: the root's attributes and the given UUID.
    EXPECT_EQ(QvRGBLayerDocument::parseXMLDataToRGBLayerDict("<Layer enabled=\"1\" template=\"T\"/>", QString("U")),
              (QVariantMap {{"enabled", 1}, {"uuid", "U"}}));
    // The document's own "uuid" and a "template" attribute are not read.
    EXPECT_EQ(QvRGBLayerDocument::parseXMLDataToRGBLayerDict(
                  "<RGBLayer effect=\"WAVE\" template=\"T\"><uuid>DOC</uuid></RGBLayer>", QString("U")),
              (QVariantMap {{"effect", "WAVE"}, {"uuid", "U"}}));
    // "End" keeps its letters of either case.
    const QVariantMap read = QvRGBLayerDocument::parseXMLDataToRGBLayerDict(
        "<RGBLayer effect=\"WAVE\"><Groups><Group id=\"1\"><EfxWave><End>End_after 3</End></EfxWave></Group></Groups>"
        "</RGBLayer>",
        QString("U"));
    EXPECT_EQ(read.value("Groups").toList().value(0).toMap().value("End"), "Endafter");
}

} // namespace
} // namespace QvLayerDocumentTests
