#include "engine/storage/layerdoc/QvCoreDataFormatter.h"

#include <gtest/gtest.h>

#include <QVariantList>

namespace qv {
namespace {

QVariantMap color(int id, int random, int r, int g, int b)
{
    return {{"id", id}, {"random", random}, {"Red", r}, {"Green", g}, {"Blue", b}};
}

QVariantMap sampleLayer(const QString &effect, int width)
{
    QVariantMap group{{"id", 2},           {"Angle", 90},       {"Speed", 5},
                      {"Pause", 1},        {"Split", 3},        {"Width", width},
                      {"Duration", 1500.5}, {"Trigger", "KEYPRESS"}, {"End", "ENDAFTER"},
                      {"Repeats", 4},      {"Pattern", "RAIN_DROP"},
                      {"Colors", QVariantList{color(0, 0, 255, 0, 0), color(1, 1, 0, 128, 255)}},
                      {"Stops", QVariantList{QVariantMap{{"marker", 10}, {"Red", 1}, {"Green", 2}, {"Blue", 3}}}}};
    return {{"uuid", "0C5A9E1E-1111-4222-8333-944455556666"},
            {"effect", effect},
            {"enabled", 1},
            {"Version", 1.5},
            {"template", "T1"},
            {"LayerKeys", QVariantList{QVariantMap{{"row", 1}, {"column", 2}, {"id", 2}}}},
            {"Groups", QVariantList{group}}};
}

// Compares by value, ignoring the integer type a number was read back as.
void expectSame(const QVariant &expected, const QVariant &actual, const QString &path)
{
    if (expected.metaType().id() == QMetaType::QVariantMap) {
        const QVariantMap e = expected.toMap();
        const QVariantMap a = actual.toMap();
        EXPECT_EQ(e.keys(), a.keys()) << path.toStdString();
        for (auto it = e.cbegin(); it != e.cend(); ++it)
            expectSame(it.value(), a.value(it.key()), path + "/" + it.key());
    } else if (expected.metaType().id() == QMetaType::QVariantList) {
        const QVariantList e = expected.toList();
        const QVariantList a = actual.toList();
        ASSERT_EQ(e.size(), a.size()) << path.toStdString();
        for (qsizetype i = 0; i < e.size(); ++i)
            expectSame(e[i], a[i], path + "/" + QString::number(i));
    } else if (expected.metaType().id() == QMetaType::QString) {
        EXPECT_EQ(expected.toString(), actual.toString()) << path.toStdString();
    } else {
        EXPECT_DOUBLE_EQ(expected.toDouble(), actual.toDouble()) << path.toStdString();
    }
}

TEST(QvCoreDataFormatterLayerTests, EachEffectRoundTrips)
{
    for (const char *effect : {"STATIC", "BLINK", "BREATHING", "SPECTRUM", "WAVE", "REACTIVE", "RIPPLE",
                               "STARLIGHT", "FIRE"}) {
        SCOPED_TRACE(effect);
        const QVariantMap layer = sampleLayer(QString::fromLatin1(effect), 5);
        const QByteArray xml = QvCoreDataFormatter::createXMLDataForRGBLayerDict(layer);
        const QString efx = QStringLiteral("Efx") + effect[0] + QString::fromLatin1(effect + 1).toLower();
        EXPECT_TRUE(xml.contains(("<" + efx + ">").toUtf8())) << xml.constData();
        expectSame(layer, QvCoreDataFormatter::convertRGBLayerXMLToDict(QString::fromUtf8(xml)), {});
    }
}

TEST(QvCoreDataFormatterLayerTests, DocumentDetails)
{
    QVariantMap layer = sampleLayer("RIPPLE", 5);
    QVariantMap group = layer["Groups"].toList().first().toMap();
    group["Mode"] = 1;
    group["Duration"] = 7000.0f;
    layer["Groups"] = QVariantList{group};
    layer["Version"] = 1.0;
    const QString xml = *QvCoreDataFormatter::createXMLForRGBLayerDict(layer);
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<Version>1</Version>"));
    EXPECT_TRUE(xml.contains("<Duration>7000</Duration>"));
    EXPECT_TRUE(xml.contains("<Width>500</Width>"));
    EXPECT_TRUE(xml.contains("<Color id=\"1\""));
    EXPECT_TRUE(xml.contains("<Mode>1</Mode>"));
    const QVariantMap back = QvCoreDataFormatter::convertRGBLayerXMLToDict(xml);
    EXPECT_FALSE(back["Groups"].toList().first().toMap().contains("Mode"));
}

TEST(QvCoreDataFormatterLayerTests, WidthScaling)
{
    struct Case {
        const char *effect;
        int width;
        const char *written;
        int read;
    };
    for (const Case &c : {Case{"RIPPLE", 5, "<Width>500</Width>", 5}, Case{"RIPPLE", 150, "<Width>150</Width>", 1},
                          Case{"WAVE", 50, "<Width>50</Width>", 50}}) {
        SCOPED_TRACE(c.effect);
        const QByteArray xml = QvCoreDataFormatter::createXMLDataForRGBLayerDict(sampleLayer(c.effect, c.width));
        EXPECT_TRUE(xml.contains(c.written));
        const QVariantMap back = QvCoreDataFormatter::convertRGBLayerXMLToDict(QString::fromUtf8(xml));
        EXPECT_EQ(back["Groups"].toList().first().toMap()["Width"].toInt(), c.read);
    }
}

TEST(QvCoreDataFormatterLayerTests, ReaderToleratesVariantsAndFilters)
{
    const QString xml = R"(<?xml version="1.0"?>
<RGBLayer template="X" effect="WAVE" enabled="1"><template>Y</template>
 <LayerKeys/><Groups>
  <Group id="3"><EfxWave><Speed> 7.9</Speed><Color id="0" random="0"><Red>1</Red></Color>
   <Color id="1"><Red>2</Red></Color><Pattern>ab_C d9<Stops><Stop/></Stops></Pattern>
   <End>END-AFTER 2<Repeats>3</Repeats></End></EfxWave></Group>
  <Group id="4"><EfxRipple><Speed>1</Speed></EfxRipple></Group>
 </Groups></RGBLayer>)";
    const QVariantMap layer = QvCoreDataFormatter::convertRGBLayerXMLToDict(xml);
    EXPECT_EQ(layer["template"].toString(), "X");
    EXPECT_TRUE(layer["LayerKeys"].toList().isEmpty());
    ASSERT_TRUE(layer.contains("LayerKeys"));
    const QVariantList groups = layer["Groups"].toList();
    ASSERT_EQ(groups.size(), 2);
    const QVariantMap g = groups[0].toMap();
    EXPECT_EQ(g["Speed"].toInt(), 7);
    EXPECT_EQ(g["Pattern"].toString(), "_C");
    EXPECT_EQ(g["End"].toString(), "ENDAFTER");
    EXPECT_EQ(g["Repeats"].toInt(), 3);
    EXPECT_EQ(g["Stops"].toList().size(), 1);
    const QVariantList colors = g["Colors"].toList();
    ASSERT_EQ(colors.size(), 2);
    EXPECT_EQ(colors[0].toMap()["id"].toInt(), -1);
    EXPECT_EQ(colors[1].toMap()["id"].toInt(), 0);
    EXPECT_EQ(groups[1].toMap(), (QVariantMap{{"id", 4}}));

    const QVariantMap noEffect =
        QvCoreDataFormatter::convertRGBLayerXMLToDict("<RGBLayer enabled=\"0\"><Groups/></RGBLayer>");
    EXPECT_EQ(noEffect.keys(), QStringList{"enabled"});
    EXPECT_TRUE(QvCoreDataFormatter::convertRGBLayerXMLToDict("<RGBLayer").isEmpty());
    EXPECT_EQ(*QvCoreDataFormatter::convertRGBLayerXMLToDict(QString("junk"), QString("U")),
              (QVariantMap{{"uuid", "U"}}));
    EXPECT_FALSE(QvCoreDataFormatter::convertRGBLayerXMLToDict(std::nullopt, QString("U")));
}

TEST(QvCoreDataFormatterLayerTests, EntitiesAndDtdAreNotResolved)
{
    const QString external = R"(<?xml version="1.0"?>
<!DOCTYPE RGBLayer [<!ENTITY x SYSTEM "file:///etc/passwd">]>
<RGBLayer effect="WAVE"><uuid>&x;</uuid></RGBLayer>)";
    const QVariantMap a = QvCoreDataFormatter::convertRGBLayerXMLToDict(external);
    EXPECT_FALSE(a.value("uuid").toString().contains("root"));
    const QString laughs = R"(<?xml version="1.0"?>
<!DOCTYPE RGBLayer [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">
<!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;"><!ENTITY d "&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;">]>
<RGBLayer effect="WAVE"><uuid>&d;</uuid></RGBLayer>)";
    const QVariantMap b = QvCoreDataFormatter::convertRGBLayerXMLToDict(laughs);
    EXPECT_LT(b.value("uuid").toString().size(), 100);
    const QString dtdOnly = R"(<?xml version="1.0"?>
<!DOCTYPE RGBLayer SYSTEM "http://example.invalid/layer.dtd">
<RGBLayer effect="WAVE"><uuid>U1</uuid></RGBLayer>)";
    EXPECT_EQ(QvCoreDataFormatter::convertRGBLayerXMLToDict(dtdOnly).value("uuid").toString(), "U1");
}

TEST(QvCoreDataFormatterTriggerTests, Table)
{
    EXPECT_EQ(QvCoreDataFormatter::getTriggerStringForXML("ONKEYPRESS"), "KEYPRESS");
    EXPECT_EQ(QvCoreDataFormatter::getTriggerStringForXML("AFTER"), "ENDAFTER");
    EXPECT_EQ(QvCoreDataFormatter::getTriggerStringForNative("KEYPRESS"), "ONKEYPRESS");
    EXPECT_FALSE(QvCoreDataFormatter::getTriggerStringForXML("onkeypress"));
    EXPECT_FALSE(QvCoreDataFormatter::getTriggerStringForNative("ONKEYPRESS"));
}

TEST(QvCoreDataFormatterTierTests, LevelsRenumberToListPositions)
{
    // Writers put the last layer at level 0.
    const QVariantMap tiers{{"Version", "2"},
                            {"DeviceType", "KEYBOARD"},
                            {"PID", "4660"},
                            {"uuid", QVariantMap{{"0", "L3"}, {"1", "L2"}, {"2", "L1"}}}};
    const QByteArray xml = QvCoreDataFormatter::createXMLDataForRGBTierLayersDict(tiers);
    EXPECT_TRUE(xml.contains("<Tier level=\"0\">")) << xml.constData();
    const QVariantMap back = QvCoreDataFormatter::parseXMLDataToRGBTierDict(QString::fromUtf8(xml), QString("T"));
    EXPECT_EQ(back["uuid"].toString(), "T");
    EXPECT_DOUBLE_EQ(back["Version"].toDouble(), 2.0);
    EXPECT_FALSE(back.contains("PID"));
    const QVariantList list = back["tiers"].toList();
    ASSERT_EQ(list.size(), 3);
    // Records keep the document's level order and carry the list positions.
    const QStringList expected{"L3", "L2", "L1"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list[i].toMap()["level"].toInt(), 2 - i);
        EXPECT_EQ(list[i].toMap()["UUID"].toString(), expected[i]);
    }
    const QString shuffled = "<Tiers><Tier level=\"1\"><UUID>L2</UUID></Tier><Tier level=\"0\"><UUID>L3</UUID>"
                             "</Tier><Tier level=\"2\"><UUID>L1</UUID></Tier></Tiers>";
    EXPECT_EQ(QvCoreDataFormatter::parseXMLDataToRGBTierDict(shuffled, QString("T"))["tiers"], back["tiers"]);
    EXPECT_TRUE(QvCoreDataFormatter::parseXMLDataToRGBTierDict(QString::fromUtf8(xml), std::nullopt).isEmpty());
    EXPECT_TRUE(QvCoreDataFormatter::parseXMLDataToRGBTierDict("<RGBLayer/>", QString("T")).isEmpty());
}

TEST(QvCoreDataFormatterNumberTests, LeadingNumbers)
{
    EXPECT_EQ(QvCoreDataFormatter::leadingInteger(" -12.7x"), -12);
    EXPECT_EQ(QvCoreDataFormatter::leadingInteger("x1"), 0);
    EXPECT_DOUBLE_EQ(QvCoreDataFormatter::leadingDouble(" 1.5e2z"), 150.0);
    EXPECT_DOUBLE_EQ(QvCoreDataFormatter::leadingDouble("abc"), 0.0);
    EXPECT_EQ(QvCoreDataFormatter::numberText(1.5), "1.5");
    EXPECT_EQ(QvCoreDataFormatter::numberText(0.1f), "0.1");
}

} // namespace
} // namespace qv
