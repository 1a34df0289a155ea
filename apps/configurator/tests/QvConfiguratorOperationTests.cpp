// The id table of the reply operations, the operations built directly, and
// how an operation finds its callback on a delegate.
#include "apps/configurator/QvConfiguratorOperationFactory.h"
#include "apps/configurator/QvPluginInterface.h"
#include "testing/configurator-fakes/QvRecordingOperationDelegate.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct IdCase
{
    QVariant command;
    const char *className; // nullptr: no operation
    const char *callback;
};

TEST(QvConfiguratorOperationFactoryTest, MessageIdsSelectTheirOperation)
{
    const IdCase cases[] = {
        {0, "QvFindDeviceOperation", "findDevice"},
        {4, "QvLoadSettingsOperation", "loadSettings"},
        {10, "QvSetActiveProfileOperation", "setActiveProfile"},
        {26, "QvGetAllMacroOperation", "updateAllMacro"},
        {55, "QvUpdateMacroDetailOperation", "setMacroDetail"},
        {56, "QvGetAllDevicesOperation", "connectedDevices"},
        {58, "QvUpdateProfileOperation", "updateProfile"},
        {73, "QvManualCalibrationInitiationOperation", "manualCalibrationInitiation"},
        {84, "QvManualCalibrationInitiationOperation", "manualCalibrationInitiation"},
        {85, "QvManualCalibrationInitiationOperation", "manualCalibrationInitiation"},
        {98, "QvPrismelRGBUpdateOperation", "updateRGBLayers"},
        {102, "QvGetSidePanelConnectionOperation", "updateDeviceSidePadConnectionStatus"},
        {qint64(68), "QvGetDeviceEditionOperation", "updateDeviceEdition"},
        // Pushes and ids without an operation, and commands that are no number.
        {95, nullptr, nullptr},
        {96, nullptr, nullptr},
        {1, nullptr, nullptr},
        {103, nullptr, nullptr},
        {-1, nullptr, nullptr},
        {QVariant(), nullptr, nullptr},
        {QStringLiteral("4"), nullptr, nullptr},
    };
    for (const IdCase &c : cases) {
        const auto operation = QvConfiguratorOperationFactory::allocOperationWithCommand(c.command, {{"k", 1}}, nullptr);
        const std::string name = c.command.toString().toStdString();
        if (!c.className) {
            EXPECT_EQ(operation, nullptr) << name;
            continue;
        }
        ASSERT_NE(operation, nullptr) << name;
        EXPECT_EQ(operation->className(), c.className) << name;
        EXPECT_EQ(operation->callback(), c.callback) << name;
        EXPECT_EQ(operation->data(), (QVariantMap {{"k", 1}})) << name;
    }
}

TEST(QvConfiguratorOperationFactoryTest, EveryCallbackOfTheTableIsADelegateCallback)
{
    const auto &callbacks = QvConfiguratorOperationDelegate::kCallbacks;
    for (int id = -1; id <= 310; ++id) {
        const auto kind = QvConfiguratorOperationFactory::kindForMessageId(id);
        if (!kind)
            continue;
        EXPECT_NE(std::find_if(callbacks.begin(), callbacks.end(),
                               [&](const char *name) { return qstrcmp(name, kind->callback) == 0; }),
                  callbacks.end())
            << id;
    }
}

TEST(QvConfiguratorOperationTest, RunsTheCallbackOnlyWhenTheDelegateHasIt)
{
    QvRecordingOperationDelegate delegate;
    const QVariantMap settings {{"ProductID", 1234}, {"AllDevSettings", QVariantMap {{"a", 1}}}};
    auto load = QvConfiguratorOperationFactory::allocOperationWithCommand(4, settings, &delegate);
    auto active = QvConfiguratorOperationFactory::allocOperationWithCommand(10, settings, &delegate);
    EXPECT_TRUE(load->main());
    EXPECT_FALSE(active->main()); // setActiveProfile is not implemented
    ASSERT_EQ(delegate.record.calls().size(), 1);
    EXPECT_EQ(delegate.record.calls()[0].method, "loadSettings");
    EXPECT_EQ(delegate.record.calls()[0].data, settings);

    // No delegate, or an operation without data: nothing happens.
    load->setDelegate(nullptr);
    EXPECT_FALSE(load->main());
    EXPECT_FALSE(QvConfiguratorOperation().main());
    EXPECT_EQ(delegate.record.calls().size(), 1);

    EXPECT_TRUE(delegate.implements("loadSettings(QVariantMap)"));
    EXPECT_FALSE(delegate.implements("setActiveProfile(QVariantMap)"));
    EXPECT_FALSE(delegate.implements("loadSettings(int)"));
}

TEST(QvConfiguratorOperationFactoryTest, DirectOperationsCallTheirCallbacks)
{
    using Direct = QvConfiguratorOperationFactory::Direct;
    const std::pair<Direct, const char *> cases[] = {
        {Direct::DeviceIsDisconnected, "deviceIsDisconnected"},
        {Direct::AddOnStatus, "setAddOnStatus"},
        {Direct::GetInterDeviceSupportListOfAllPlugins, "updateInterDeviceSupportListOfAllPlugins"},
        {Direct::GetQuorvikMatList, "updateQuorvikMatList"},
        {Direct::GetImportDeviceList, "updateImportDeviceList"},
        {Direct::ImportStatus, "importStatusResult"},
        {Direct::ShowImportNotification, "showImportNotificationWindow"},
        {Direct::GetDeviceEdition, "updateDeviceEdition"},
    };
    QvRecordingOperationDelegate delegate;
    for (const auto &[which, callback] : cases)
        EXPECT_TRUE(QvConfiguratorOperationFactory::directOperation(which, {{"n", callback}}, &delegate)->main())
            << callback;
    const auto calls = delegate.record.calls();
    ASSERT_EQ(calls.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(calls[i].method, cases[i].second);
        EXPECT_EQ(calls[i].data, (QVariantMap {{"n", cases[i].second}}));
    }
}

TEST(QvPluginInterfaceTest, HexTextGivesTheNumberAtItsStart)
{
    const std::pair<QString, quint32> cases[] = {
        {"0x04D2", 0x04D2}, {"04d2", 0x04D2}, {"0X2500", 0x2500}, {"  1aZ", 0x1A}, {"zz", 0},
        {"", 0},           {"0x", 0},       {"FFFFFFFFF", std::numeric_limits<quint32>::max()},
    };
    for (const auto &[text, value] : cases)
        EXPECT_EQ(QvPluginInterface::getIntOfHexStr(text), value) << text.toStdString();
}

} // namespace
