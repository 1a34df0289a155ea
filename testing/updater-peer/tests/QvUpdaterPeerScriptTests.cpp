// The scripted updater's answers to the warranty status query: one device
// item per queried device with the chosen code, or the script's answers.
#include "testing/updater-peer/QvUpdaterPeerScript.h"

#include "platform/foundation/PropertyList.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QVariantMap device(const QString &name, const QString &pid, const QString &serial)
{
    QVariantMap entry {{"Product name", name}, {"Product id", pid}, {"DeviceRegistrationStatus", "Not Registered"}};
    if (!serial.isNull())
        entry.insert("DeviceSerialNumber", serial);
    return entry;
}

QVariantMap query(const QVariantMap &devices)
{
    return {{"PELLUX_UI_OPERATION", 28}, {"userInfo", devices}};
}

QVariantMap contentsOf(const QVariantMap &reply)
{
    return reply.value("GetWarrantyRegistration-Data").toMap().value("DeviceContents").toMap();
}

TEST(QvUpdaterPeerScriptTest, TheStatusQueryIsAnsweredWithTheChosenCode)
{
    const QVariantMap twoDevices {{"VELOX MOUSE", device("VELOX MOUSE", "1234", "VX00000001")},
                                  {"VANTOR", device("VANTOR", "1235", "VN00000001")},
                                  {"NOSERIAL", device("NOSERIAL", "1236", QString())}};
    const struct
    {
        const char *name;
        QVariantMap devices;
        const char *code;
        QStringList serials;
    } cases[] = {
        {"each device with a serial number", twoDevices, "2", {"VN00000001", "VX00000001"}},
        {"registered", twoDevices, "0", {"VN00000001", "VX00000001"}},
        {"code 6 is left out", twoDevices, "6", {}},
        {"nothing asked", {}, "2", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QVariantMap reply =
            QvUpdaterPeerScript::warrantyStatusReply(query(c.devices), QString::fromLatin1(c.code));
        EXPECT_EQ(reply.value("PELLUX_UI_OPERATION"), 17);
        const QVariantMap contents = contentsOf(reply);
        EXPECT_EQ(contents.keys(), c.serials);
        for (const QString &serial : c.serials) {
            const QVariantMap item = contents.value(serial).toMap();
            EXPECT_EQ(item.value("ResultCode"), QString::fromLatin1(c.code));
            EXPECT_EQ(item.value("SN"), serial);
        }
    }
    const QVariantMap item =
        contentsOf(QvUpdaterPeerScript::warrantyStatusReply(query(twoDevices), "2")).value("VX00000001").toMap();
    EXPECT_EQ(item.value("PID"), "1234");
    EXPECT_EQ(item.value("ProdName"), "VELOX MOUSE");
}

TEST(QvUpdaterPeerScriptTest, TheStatusCodeComesFromTheScript)
{
    const QVariantMap asked = query({{"VX00000001", device("VX00000001", "1234", "VX00000001")}});
    QvUpdaterPeerScript script = QvUpdaterPeerScript::defaultScript("Player One");
    EXPECT_EQ(script.warrantyStatusCode(), "2");
    ASSERT_EQ(script.answersTo(asked).size(), 1);
    EXPECT_EQ(contentsOf(script.answersTo(asked).first().message).value("VX00000001").toMap().value("ResultCode"), "2");
    // Without a code the script's own answer: no devices.
    script.setWarrantyStatusCode({});
    ASSERT_EQ(script.answersTo(asked).size(), 1);
    EXPECT_TRUE(contentsOf(script.answersTo(asked).first().message).isEmpty());

    // A script file names its code, or answers operation 28 itself.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("script.plist");
    const QVariantMap answer {{"PELLUX_UI_OPERATION", 17}, {"GetWarrantyRegistration-Data", QVariantMap {}}};
    const struct
    {
        QVariantMap file;
        const char *code;
    } files[] = {
        {{{"WarrantyStatusCode", "-4"}, {"28", QVariantList {answer}}}, "-4"},
        {{{"28", QVariantList {answer}}}, ""},
    };
    for (const auto &f : files) {
        ASSERT_TRUE(qv::PropertyList::writeFile(path, f.file, qv::PlistFormat::Xml));
        QString error;
        const QvUpdaterPeerScript read = QvUpdaterPeerScript::fromFile(path, &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_EQ(read.warrantyStatusCode(), QString::fromLatin1(f.code));
        const QList<QvUpdaterPeerScript::Answer> answers = read.answersTo(asked);
        ASSERT_EQ(answers.size(), 1);
        EXPECT_EQ(contentsOf(answers.first().message).isEmpty(), QString::fromLatin1(f.code).isEmpty());
    }
}

} // namespace
