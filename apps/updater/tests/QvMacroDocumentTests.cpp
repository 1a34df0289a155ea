// The macro and inter-device documents: their text forms and round trips.
#include "apps/updater/Documents/QvInterDeviceDocument.h"
#include "apps/updater/Documents/QvMacroDocument.h"
#include "apps/updater/MainClasses/QvCoreDataController.h"
#include "apps/updater/Sync/QvSettingListPellux.h"

#include <gtest/gtest.h>

namespace QvMacroDocumentTests {
namespace {

using qv::updater::QvCoreDataController;
using qv::updater::QvInterDeviceDocument;
using qv::updater::QvMacroDocument;
using qv::updater::QvSettingListPellux;

QString decoded(const std::optional<QString> &base64)
{
    return base64 ? QString::fromUtf8(QByteArray::fromBase64(base64->toLatin1())) : QString();
}

const QVariantMap kMacro {
    {"UUID", "M1"},
    {"MacroName", "Greeting"},
    {"event",
     QVariantList {
         QVariantMap {{"EventID", "KEYBOARD"}, {"HID", 30}, {"Mod", 2}, {"State", 1}},
         QVariantMap {{"EventID", "DELAY"}, {"Delay", 120}},
         QVariantMap {{"EventID", "MOUSE"}, {"Button", 1}, {"State", 0}},
     }},
};

TEST(QvMacroDocument, EventsTakeTheirFormsAndReadBackInOrder)
{
    const QString xml = decoded(QvCoreDataController::createXMLForMacro(kMacro));
    EXPECT_TRUE(xml.startsWith(R"(<?xml version="1.0" encoding="UTF-8"?>)")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<Event id=\"KEYBOARD\">\n      <HID>00001e</HID>\n      <Mod>2</Mod>\n      <State>1</State>"))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains("<Button>0x01</Button>"));
    EXPECT_TRUE(xml.contains("<Delay>120</Delay>"));

    QVariantMap expected = kMacro;
    QVariantList events = expected.value("event").toList();
    for (qsizetype i = 0; i < events.size(); ++i) {
        QVariantMap event = events.at(i).toMap();
        event.insert("Sequence", int(i));
        events[i] = event;
    }
    expected.insert("event", events);
    EXPECT_EQ(QvSettingListPellux::parseXMLDataToMacroDict(xml), expected);
    EXPECT_EQ(QvCoreDataController::parseXMLDataToMacroDict(xml), expected);
}

TEST(QvMacroDocument, EventListsAndTheTwoReaders)
{
    const QString empty = QString::fromUtf8(QvMacroDocument::createXMLDataForMacro({{"UUID", "M2"}}));
    EXPECT_FALSE(empty.contains("EventList"));
    EXPECT_TRUE(empty.contains("<MacroName/>"));
    EXPECT_EQ(QvSettingListPellux::parseXMLDataToMacroDict(empty), (QVariantMap {{"UUID", "M2"}, {"MacroName", ""}}));
    EXPECT_EQ(QvCoreDataController::parseXMLDataToMacroDict(empty).value("event"), QVariantList());
    EXPECT_TRUE(QvCoreDataController::parseXMLDataToMacroDict(empty).contains("event"));

    // Every child of a list is an event; a second list carries on the array.
    const QVariantMap two = QvSettingListPellux::parseXMLDataToMacroDict(
        "<Macro><EventList><Event id=\"DELAY\"><Delay>5</Delay></Event><Other id=\"MOUSE\"><Button>0x02</Button>"
        "</Other></EventList><EventList><Event id=\"KEYBOARD\"><HID>4</HID></Event></EventList></Macro>");
    const QVariantList events = two.value("event").toList();
    ASSERT_EQ(events.size(), 3);
    EXPECT_EQ(events[1].toMap(), (QVariantMap {{"EventID", "MOUSE"}, {"Button", 2}, {"Sequence", 1}}));
    EXPECT_EQ(events[2].toMap(), (QVariantMap {{"EventID", "KEYBOARD"}, {"HID", 4}, {"Sequence", 0}}));
}

TEST(QvMacroDocument, SmallEventConversions)
{
    const QVariantList events {QVariantMap {{"EventID", "KEYBOARD"}, {"HID", 30}, {"State", 1}}};
    const QString xml = QvCoreDataController::convertEventsArrayToXML(events);
    EXPECT_FALSE(xml.contains("EventList"));
    EXPECT_FALSE(xml.contains("<?xml"));
    EXPECT_TRUE(xml.contains("<Event id=\"KEYBOARD\">")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<HID>30</HID>"));
    const QVariantList joined = QvCoreDataController::convertEventsToXMLready(events);
    EXPECT_EQ(joined, (QVariantList {QVariantMap {{"EventID", "KEYBOARD 30"}, {"State", 1}}}));
    EXPECT_EQ(QvCoreDataController::convertXMLToCoreDataReady(events), joined);
}

TEST(QvInterDeviceDocument, ProductIdAndWideModifierSurviveARoundTrip)
{
    const QVariantMap function {
        {"UUID", "F1"},
        {"InterDeviceName", "Mute"},
        {"DevicePID", 2565},
        {"InterFunction",
         QVariantMap {{"id", "KEY"}, {"HID", 30}, {"Mod", qlonglong(0x1234567890LL)}, {"Exe", "app"}, {"Count", 3}}},
    };
    const QString xml = decoded(QvCoreDataController::createXMLForInterDevice(function));
    EXPECT_TRUE(xml.contains("<DevicePID>2565</DevicePID>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<InterFunction id=\"KEY\">"));
    EXPECT_TRUE(xml.contains("<HID>00001e</HID>"));
    EXPECT_TRUE(xml.contains("<Mod>1234567890</Mod>"));
    EXPECT_EQ(QvSettingListPellux::parseXMLDataToInterDeviceDict(xml), function);

    // A function without "id" is not written and so not read.
    QVariantMap bare = function;
    bare.insert("InterFunction", QVariantMap {{"HID", 4}});
    const QVariantMap read = QvSettingListPellux::parseXMLDataToInterDeviceDict(
        QString::fromUtf8(QvInterDeviceDocument::createXMLDataForInterDevice(bare)));
    EXPECT_FALSE(read.contains("InterFunction"));

    const QVariantMap other = QvSettingListPellux::parseXMLDataToInterDeviceDict(
        "<InterDevice><DevicePID>0xa05</DevicePID><Note>7</Note></InterDevice>");
    EXPECT_EQ(other, (QVariantMap {{"DevicePID", 2565}, {"Note", "7"}}));
}

} // namespace
} // namespace QvMacroDocumentTests
