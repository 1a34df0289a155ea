// The profile document: writer, fix-up and reader.
#include "apps/updater/Documents/QvProfileDocument.h"
#include "apps/updater/MainClasses/QvCoreDataController.h"
#include "apps/updater/Sync/QvSettingListPellux.h"

#include <gtest/gtest.h>

namespace QvProfileDocumentTests {
namespace {

using qv::updater::QvCoreDataController;
using qv::updater::QvProfileDocument;
using qv::updater::QvSettingListPellux;

QString written(const QVariantMap &profile)
{
    return QString::fromUtf8(QvCoreDataController::createXMLDataForProfileDict(profile));
}

QVariantMap readBack(const QVariantMap &profile)
{
    return QvSettingListPellux::convertProfileXMLToDict(written(profile));
}

// A profile in the forms the reader gives, so it must come back unchanged.
QVariantMap fullProfile()
{
    return {
        {"UUID", "P1"},
        {"ProfileName", "Work"},
        {"Brightness", 80},
        {"StageActive", 1},
        {"StageCount", 2},
        {"StageDPI", QVariantList {QVariantMap {{"DPI_X", 800}, {"DPI_Y", 800}}, QVariantMap {{"DPI_X", 1600}}}},
        {"PageActive", 0},
        {"PageCount", 1},
        {"Page",
         QVariantList {QVariantMap {
             {"PageIndex", 0},
             {"DKMList", QVariantList {QVariantMap {{"id", "D1"}, {"Assignment", "KEY"}, {"HID", 4}}}},
         }}},
        {"ButtonList",
         QVariantList {
             QVariantMap {{"id", 1}, {"Assignment", "KEY"}, {"HID", 30}, {"Mod", qlonglong(0x1000000002LL)}},
             QVariantMap {{"id", 0x1f}, {"Assignment", "APP"}, {"Path", "/usr/bin/x"}, {"Toggle", 1}},
         }},
        {"KeyList", QVariantList {QVariantMap {{"id", 4}, {"Assignment", "MACRO"}, {"UUID", "M1"}}}},
        {"LEDList", QVariantList {QVariantMap {{"id", "000005"}, {"Effect", "CUSTOM"}, {"Red", 255}}}},
        {"LEDRGBMode", "ADVANCED"},
        {"ledPrismelFollow", QVariantMap {{"Enabled", 1}}},
        {"linkZones", 1},
        {"LEDEffectList",
         QVariantList {QVariantMap {
             {"id", "Z1"},
             {"LEDEffectList",
              QVariantList {QVariantMap {
                  {"Effect", "CUSTOM"},
                  {"UUID", "E1"},
                  {"Speed", 3},
                  {"Colors", QVariantList {QVariantMap {{"id", "c1"}, {"row", 1}, {"column", 2}, {"Red", 9}}}},
              }}},
         }}},
        {"Keymap",
         QVariantMap {
             {"ActiveKeymap", 1},
             {"KeymapItem",
              QVariantList {QVariantMap {
                  {"KeymapIndex", 0},
                  {"DPadType", 2},
                  {"ButtonList", QVariantList {QVariantMap {{"id", 2}, {"Assignment", "KEY"}, {"HID", 5}}}},
                  {"DpadButtonsList", QVariantList {QVariantMap {{"id", "3"}}}},
              }}},
         }},
        {"SidePanel", QVariantMap {{"ActiveSidePanel", 0}, {"SidePanelItem", QVariantList {QVariantMap {{"SidePanelIndex", 4}}}}}},
        {"CustomEQ", QVariantMap {{"Band", QVariantList {QVariantMap {{"Gain", 3}}, QVariantMap {{"Gain", -2}}}}}},
        {"Power",
         QVariantMap {{"Sleep", 10},
                      {"dockedChargingEffect", QVariantMap {{"Enabled", 1}, {"Color", QVariantMap {{"Red", 1}}}}}}},
        {"Application", QVariantMap {{"Name", "Editor"}, {"Path", "/opt/e"}}},
        {"GameMode", QVariantMap {{"Enabled", 1}}},
        {"Device", QVariantMap {{"DeviceType", "MOUSE"}, {"DeviceName", "M"}, {"PID", 2565}}},
        {"Macros", QVariantList {QVariantMap {{"id", "x"}, {"Slot", 2}}}},
        {"Extras", QVariantMap {{"Volume", 4}, {"Balance", 5}}},
    };
}

TEST(QvProfileDocument, AFullProfileRoundTrips)
{
    const QVariantMap profile = fullProfile();
    const QVariantMap read = readBack(profile);
    for (auto it = profile.cbegin(); it != profile.cend(); ++it)
        EXPECT_EQ(read.value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(read.keys(), profile.keys());
}

TEST(QvProfileDocument, TextFormsOfItems)
{
    const QString xml = written(fullProfile());
    for (const char *text : {
             "<Button id=\"0x01\">", "<HID>00001e</HID>", "<Mod>1000000002</Mod>", "<Button id=\"0x1f\">",
             "<Key id=\"000004\">", "<Dpad id=\"3\"/>", "<LinkZones>1</LinkZones>",
             "<LEDRGBMode>ADVANCED</LEDRGBMode>\n    <LEDPrismelFollow>", "<Color column=\"2\" id=\"c1\" row=\"1\">",
             "<DockedChargingEffect>", "<Macros>\n    <Macros id=\"x\">",
         })
        EXPECT_TRUE(xml.contains(QLatin1String(text))) << text << "\n" << xml.toStdString();
    // The containers of stages and pages come last, in that order.
    EXPECT_TRUE(xml.contains("</DKMPages>\n  <DPIStages>")) << xml.toStdString();
    EXPECT_TRUE(xml.endsWith("</DPIStages>\n</Profile>\n")) << xml.toStdString();

    const QString numbers = written({{"ButtonList", QVariantList {QVariantMap {{"id", 1}, {"Mod", 0}, {"Count", 2}}}},
                                     {"KeyList", QVariantList {QVariantMap {{"id", 4}, {"Assignment", "K"}, {"Mod", 0}}}},
                                     {"LEDList", QVariantList {QVariantMap {{"id", 5}}}},
                                     {"Keymap", QVariantMap {{"KeymapItem", QVariantList {QVariantMap {
                                                                {"DpadButtonsList", QVariantList {QVariantMap {{"id", 3}}}}}}}}}});
    EXPECT_TRUE(numbers.contains("<Button id=\"0x01\">\n      <Count>2</Count>\n      <Mod>0</Mod>")) << numbers.toStdString();
    EXPECT_TRUE(numbers.contains("<Mod>0000000000</Mod>"));
    EXPECT_TRUE(numbers.contains("<LED id=\"000005\"/>"));
    EXPECT_TRUE(numbers.contains("<Dpad id=\"3\"/>"));
    const QVariantMap read = QvSettingListPellux::convertProfileXMLToDict(numbers);
    // A button without assignment reads back with its id only.
    EXPECT_EQ(read.value("ButtonList"), (QVariantList {QVariantMap {{"id", 1}}}));
    EXPECT_EQ(read.value("KeyList"), (QVariantList {QVariantMap {{"id", 4}, {"Assignment", "K"}, {"Mod", 0}}}));
    EXPECT_EQ(read.value("LEDList"), (QVariantList {QVariantMap {{"id", "000005"}}}));
    EXPECT_EQ(read.value("Keymap").toMap().value("KeymapItem"),
              (QVariantList {QVariantMap {{"DpadButtonsList", QVariantList {QVariantMap {{"id", "3"}}}}}}));
}

TEST(QvProfileDocument, LightingModeFixUp)
{
    const QVariantList customLed {QVariantMap {{"id", 1}, {"Effect", "CUSTOM"}}};
    const QVariantList plainLed {QVariantMap {{"id", 1}, {"Effect", "STATIC"}}};
    const QVariantList customEffect {
        QVariantMap {{"id", "Z"}, {"LEDEffectList", QVariantList {QVariantMap {{"Effect", "CUSTOM"}, {"UUID", "E"}}}}}};
    const QVariantList effectWithoutUuid {
        QVariantMap {{"id", "Z"}, {"LEDEffectList", QVariantList {QVariantMap {{"Effect", "CUSTOM"}}}}}};
    const struct
    {
        const char *name;
        QVariantMap profile;
        const char *mode;
    } cases[] = {
        {"custom LED and custom effect", {{"LEDList", customLed}, {"LEDEffectList", customEffect}}, "ADVANCED"},
        {"custom LED, effect without UUID", {{"LEDList", customLed}, {"LEDEffectList", effectWithoutUuid}}, "BASIC"},
        {"custom LED only", {{"LEDList", customLed}}, "BASIC"},
        {"plain LED and custom effect", {{"LEDList", plainLed}, {"LEDEffectList", customEffect}}, "BASIC"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QVariantMap fixed = QvCoreDataController::fixedProfileDictWithOriginal(c.profile);
        EXPECT_EQ(fixed.value("LEDRGBMode").toString(), QLatin1String(c.mode));
        const QString xml = QString::fromUtf8(QByteArray::fromBase64(
            QvCoreDataController::convertProfileDictToXML(c.profile).value_or(QString()).toLatin1()));
        EXPECT_TRUE(xml.contains(QStringLiteral("<LEDRGBMode>%1</LEDRGBMode>").arg(c.mode))) << xml.toStdString();
    }
    EXPECT_TRUE(QvCoreDataController::fixedProfileDictWithOriginal({}).isEmpty());
    // Without "LEDList" the mode is not written at all.
    EXPECT_FALSE(written({{"LEDRGBMode", "BASIC"}, {"UUID", "P"}}).contains("LEDRGBMode"));
}

TEST(QvProfileDocument, EmptyProfileAndNames)
{
    const QString empty = QString::fromUtf8(
        QByteArray::fromBase64(QvCoreDataController::convertProfileDictToXML({}).value_or(QString()).toLatin1()));
    EXPECT_EQ(empty, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Profile>\n  <DKMPages/>\n  <DPIStages/>\n</Profile>\n");
    EXPECT_EQ(QvCoreDataController::convertProfileXMLToDict(empty), (QVariantMap {{"Page", QVariantList()}}));

    const QString document = written({{"UUID", "DOC"}});
    const struct
    {
        const char *newName;
        const char *uuid;
    } names[] = {
        {"", "DOC"},
        {"CLOUD", "DOC"},
        {"CLOUD.xml", "CLOUD"},
        {"A.xml.xml", "A.xml"},
    };
    for (const auto &n : names) {
        SCOPED_TRACE(n.newName);
        EXPECT_EQ(QvSettingListPellux::convertProfileXMLToDict(document, QLatin1String(n.newName)).value("UUID"),
                  QLatin1String(n.uuid));
    }

    const QVariantMap scalars = QvProfileDocument::convertProfileXMLToDict(
        "<Profile><ProfileName>007</ProfileName><Unlisted>7a</Unlisted><ActiveEQ>Flat</ActiveEQ></Profile>");
    EXPECT_EQ(scalars, (QVariantMap {{"ProfileName", "007"}, {"Unlisted", 7}, {"ActiveEQ", "Flat"}}));
}

TEST(QvProfileDocument, KeysThatCannotBeElementNamesAreLeftOut)
{
    const QVariantMap profile {
        {"UUID", "P"},
        {"1st", 3},
        {"with space", "x"},
        {"Extras", QVariantMap {{"ok", 1}, {"<bad>", 2}}},
        {"ButtonList", QVariantList {QVariantMap {{"id", 1}, {"Assignment", "K"}, {"a b", 1}}}},
    };
    const QVariantMap read = readBack(profile);
    EXPECT_EQ(read.value("UUID"), "P");
    EXPECT_FALSE(read.contains("1st"));
    EXPECT_FALSE(read.contains("with space"));
    EXPECT_EQ(read.value("Extras"), (QVariantMap {{"ok", 1}}));
    EXPECT_EQ(read.value("ButtonList"), (QVariantList {QVariantMap {{"id", 1}, {"Assignment", "K"}}}));
}

} // namespace
} // namespace QvProfileDocumentTests
