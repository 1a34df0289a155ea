#include "engine/storage/layerdoc/QvCoreDataFormatter.h"

#include <gtest/gtest.h>

#include <QVariantList>

namespace qv {
namespace {

using Random = QvCoreDataFormatter::GroupRandomField;

QVariantMap engineLayer()
{
    const QVariantMap group{
        {"angle", 45},
        {"duration", 0.5},
        {"random", true},
        {"trigger", "ONKEYPRESS"},
        {"endOption", "SOMETIMES"},
        {"endAfterRepeats", 2},
        {"width", 3},
        {"colors", QVariantList{QVariantMap{{"id", 9}, {"random", true}, {"red", 0.5}, {"green", 1.0}, {"blue", 0.0}},
                                QVariantMap{{"id", 4}, {"red", 0.0}, {"green", 0.0}, {"blue", 1.2}}}},
        {"pattern", QVariantMap{{"name", "WAVE_A"},
                                {"stops", QVariantList{QVariantMap{{"marker", 7}, {"red", 1.0}, {"green", 0.0},
                                                                   {"blue", 0.0}}}}}}};
    return {{"uuid", "U1"},
            {"effect", "SPECTRUM CYCLING"},
            {"enabled", true},
            {"version", "1.5"},
            {"layerKeys", QVariantMap{{"a", QVariantMap{{"row", 1}, {"column", 2}, {"groupid", 3}}},
                                      {"b", QVariantMap{{"row", 1}, {"column", 2}, {"groupid", 4}}},
                                      {"c", QVariantMap{{"row", 5}}}}},
            {"groups", QVariantMap{{"3", group}, {"x", QVariantMap{{"speed", 1}}}}}};
}

TEST(QvLayerConversionTests, ToStore)
{
    const QVariantMap details = *QvCoreDataFormatter::convertRGBLayerDictionaryToCoreData(engineLayer());
    EXPECT_EQ(details["effect"].toString(), "SPECTRUM");
    EXPECT_EQ(details["enabled"].toInt(), 1);
    EXPECT_DOUBLE_EQ(details["Version"].toDouble(), 1.5);
    EXPECT_EQ(details["LayerKeys"].toList().size(), 2);
    const QVariantList groups = details["Groups"].toList();
    ASSERT_EQ(groups.size(), 2);
    const QVariantMap g = groups[0].toMap();
    EXPECT_EQ(g["id"].toInt(), 3);
    EXPECT_EQ(groups[1].toMap()["id"].toInt(), 0);
    EXPECT_FLOAT_EQ(g["Duration"].toFloat(), 500.0f);
    EXPECT_EQ(g["Trigger"].toString(), "KEYPRESS");
    EXPECT_FALSE(g.contains("End"));
    EXPECT_EQ(g["Mode"].toInt(), 1);
    EXPECT_FALSE(g.contains("Random"));
    EXPECT_EQ(g["Pattern"].toString(), "WAVE_A");
    const QVariantList colors = g["Colors"].toList();
    ASSERT_EQ(colors.size(), 2);
    EXPECT_EQ(colors[0].toMap()["id"].toInt(), 0);
    EXPECT_EQ(colors[0].toMap()["Red"].toInt(), 128);
    EXPECT_EQ(colors[1].toMap()["id"].toInt(), 1);
    EXPECT_EQ(colors[1].toMap()["Blue"].toInt(), 306);
    EXPECT_EQ(g["Stops"].toList()[0].toMap()["marker"].toInt(), 7);

    const QVariantMap stored =
        *QvCoreDataFormatter::convertRGBLayerDictionaryToCoreData(engineLayer(), Random::Random);
    const QVariantMap sg = stored["Groups"].toList()[0].toMap();
    EXPECT_TRUE(sg["Random"].toBool());
    EXPECT_FALSE(sg.contains("Mode"));
    EXPECT_FALSE(QvCoreDataFormatter::convertRGBLayerDictionaryToCoreData(std::nullopt));
}

TEST(QvLayerConversionTests, FromStoreAndBack)
{
    for (const Random random : {Random::Mode, Random::Random}) {
        const auto details = QvCoreDataFormatter::convertRGBLayerDictionaryToCoreData(engineLayer(), random);
        const QVariantMap layer = *QvCoreDataFormatter::convertCoreDataToRGBLayerDictionary(details, random);
        EXPECT_EQ(layer["effect"].toString(), "SPECTRUM CYCLING");
        EXPECT_EQ(layer["version"].toString(), "1.500000");
        EXPECT_TRUE(layer["enabled"].toBool());
        EXPECT_EQ(layer["layerKeys"].toMap().size(), 1);
        EXPECT_TRUE(layer["layerKeys"].toMap().contains("102"));
        const QVariantMap g = layer["groups"].toMap()["3"].toMap();
        EXPECT_FLOAT_EQ(g["duration"].toFloat(), 0.5f);
        EXPECT_EQ(g["trigger"].toString(), "ONKEYPRESS");
        EXPECT_EQ(g.contains("random"), random == Random::Random);
        EXPECT_FLOAT_EQ(g["colors"].toList()[0].toMap()["red"].toFloat(), 128.0f / 255.0f);
        EXPECT_EQ(g["pattern"].toMap()["name"].toString(), "WAVE_A");
        EXPECT_TRUE(layer["groups"].toMap()["0"].toMap().contains("pattern"));
        EXPECT_TRUE(layer["groups"].toMap()["0"].toMap()["pattern"].toMap().isEmpty());
    }
}

TEST(QvLayerConversionTests, ColorsReadBackSortedById)
{
    const QVariantMap details{
        {"Groups", QVariantList{QVariantMap{{"id", 1},
                                            {"Colors", QVariantList{QVariantMap{{"id", 2}, {"Red", 255}},
                                                                    QVariantMap{{"id", 0}, {"Red", 0}},
                                                                    QVariantMap{{"id", 1}, {"Red", 51}}}}}}}};
    const QVariantList colors = QvCoreDataFormatter::convertCoreDataToRGBLayerDictionary(details)
                                    ->value("groups").toMap()["1"].toMap()["colors"].toList();
    ASSERT_EQ(colors.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(colors[i].toMap()["id"].toInt(), i);
    EXPECT_FLOAT_EQ(colors[1].toMap()["red"].toFloat(), 0.2f);
}

TEST(QvLayerConversionTests, ThroughTheDocument)
{
    // Engine layer -> store form -> document -> store form -> engine layer.
    const auto details = QvCoreDataFormatter::convertRGBLayerDictionaryToCoreData(engineLayer());
    const QByteArray xml = QvCoreDataFormatter::createXMLDataForRGBLayerDict(*details);
    const auto read = QvCoreDataFormatter::convertRGBLayerXMLToDict(QString::fromUtf8(xml), QString("NEW"));
    const QVariantMap layer = *QvCoreDataFormatter::convertCoreDataToRGBLayerDictionary(read);
    EXPECT_EQ(layer["uuid"].toString(), "NEW");
    EXPECT_EQ(layer["effect"].toString(), "SPECTRUM CYCLING");
    const QVariantMap g = layer["groups"].toMap()["3"].toMap();
    EXPECT_EQ(g["width"].toInt(), 3);
    EXPECT_EQ(g["colors"].toList().size(), 2);
    EXPECT_EQ(g["pattern"].toMap()["stops"].toList().size(), 1);
}

} // namespace
} // namespace qv
