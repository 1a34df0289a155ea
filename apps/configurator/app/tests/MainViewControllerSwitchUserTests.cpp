// Switching the user while a device plug-in is shown: the device back to
// its defaults, the plug-in's view gone, nobody signed in here and the
// configurator's defaults emptied.

#include "apps/configurator/app/tests/PluginHostTestFixture.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvLoginPopUpButton.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvClickableLabelTextField.h"
#include "frameworks/skin-toolkit/Classes/Window/QvBigWindow.h"

using namespace std::chrono_literals;

namespace {

TEST_F(PluginHostTest, SwitchingTheUserWithAPlugInShownResetsTheDeviceAndSignsOutHere)
{
    start();
    engineReports({kVelox});
    controller->hasLoadedDevice(true, kVelox);
    controller->hasLoadedSettings(true, kVelox);
    pump();
    ASSERT_EQ(shownProduct(), "Velox");
    ASSERT_TRUE(controller->userDefaults().setValue(QStringLiteral("Is Prismel First Launch"), true));
    ASSERT_TRUE(controller->userDefaults().contains(QStringLiteral("55_Banner")));
    QvFixturePluginLog::clear();

    controller->switchUserOKBtnClicked();
    EXPECT_EQ(postedOperations().last(), 1);
    EXPECT_TRUE(QvFixturePluginLog::callsOf("Velox").contains("resetDeviceToDefaultSettings"));
    EXPECT_EQ(controller->currentProductController(), nullptr);
    EXPECT_TRUE(shownProduct().isEmpty());
    EXPECT_TRUE(controller->mainView()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty());
    EXPECT_FALSE(controller->hasUser());
    EXPECT_FALSE(nib.loginPopUpButton->getUserIsLogin());
    EXPECT_TRUE(nib.loginUsernameLabel->stringValue().isEmpty());
    EXPECT_EQ(controller->userDefaults().dictionaryRepresentation(),
              (QVariantMap {{"Is Prismel First Launch", false}}));
    EXPECT_TRUE(nib.window->isVisible());
    clock.advance(2s);
    pump();
    EXPECT_FALSE(nib.window->isVisible());
}

} // namespace
