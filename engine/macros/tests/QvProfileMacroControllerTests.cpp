// The per-product profile and macro front over a cache without a store:
// creation, profile activation, missing arguments, press and release
// partners kept together by edits and deletions, and the legacy product
// list written in the mapped folder across a restart.
#include "engine/macros/QvProfileMacroController.h"
#include "engine/macros/QvProfileMacroStorage.h"
#include "engine/macros/tests/QvProfileMacroTestRoot.h"
#include "engine/storage/QvCoreDataCache.h"
#include "engine/storage/QvCoreDataDeviceProtocol.h"

#include <QStringList>

#include <functional>
#include <mutex>

namespace qv::test {
namespace {

using M = QVariantMap;
using L = QVariantList;

M item(qint64 page, qint64 argument, qint64 command)
{
    return {{"page", page}, {"argument", argument}, {"command", command}};
}
M press(qint64 usage) { return item(7, usage, 1); }
M release(qint64 usage) { return item(7, usage, 0); }
M wait(qint64 ms) { return item(255, ms, 0); }

M defaults(const QString &productString)
{
    return {{"DeviceSettings", M{{"ProductString", productString}, {"PID", 0x11234}, {"VID", 0x2f00},
                                 {"DeviceType", "Mouse"}}},
            {"Profiles", L{M{{"ProfileID", "default"}, {"LEDEffectList", L{"static"}}, {"Buttons", M{}}}}}};
}

class StatusRecorder : public QvCoreDataDeviceProtocol
{
public:
    void coreDataStatusReceived(int operationId, int status) override
    {
        std::lock_guard lock(_mutex);
        _calls.append(QStringLiteral("status %1 %2").arg(operationId).arg(status));
    }
    QStringList calls() const
    {
        std::lock_guard lock(_mutex);
        return _calls;
    }

private:
    mutable std::mutex _mutex;
    QStringList _calls;
};

class ProfileMacroController : public QvProfileMacroTestRoot
{
protected:
    void SetUp() override
    {
        QvProfileMacroTestRoot::SetUp();
        writeDefaultList({{"Profiles", L{M{{"ProfileID", "p0"}, {"Buttons", M{}}}, M{{"ProfileID", "p1"}}}},
                          {"DeviceSettings", M{{"OTFNameCtr", 0}}}});
        cache = QvCoreDataCache::create();
        ASSERT_TRUE(cache);
        ASSERT_FALSE(cache->hasStore());
        controller = QvProfileMacroController::initWithDefaultSettings(cache.get(), defaults("Velk Pro"));
        ASSERT_TRUE(controller);
    }
    void TearDown() override
    {
        controller.reset();
        cache.reset();
        QvProfileMacroTestRoot::TearDown();
    }

    // Stores a macro with the sequence and answers its stored sequence
    // after `edit`.
    L sequenceAfter(const L &sequence, const std::function<int()> &edit, int expected = 0)
    {
        (void)controller->deleteMacroWithId("m");
        EXPECT_EQ(controller->addNewMacroWithData({{"macroID", "m"}, {"MacroName", "M"}, {"sequence", sequence}}), 0);
        EXPECT_EQ(edit(), expected);
        return controller->getMacroWithId("m").value_or(M()).value("sequence").toList();
    }

    std::unique_ptr<QvCoreDataCache> cache;
    std::unique_ptr<QvProfileMacroController> controller;
};

TEST_F(ProfileMacroController, ProductsAreStoredUnderTheirDeviceName)
{
    struct Case
    {
        const char *productString;
        const char *deviceName;
    };
    const Case cases[] = {
        {"Skarn Torrin V2", "Skarn Torrin"},
        {"Skarn Torrin V2 RGB", "Skarn Torrin V2 RGB"},
        {"Skarn Torrin", "Skarn Torrin"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.productString);
        auto product = QvProfileMacroController::initWithDefaultSettings(cache.get(), defaults(c.productString));
        EXPECT_EQ(product->productName(), c.productString);
        EXPECT_EQ(product->addNewProfileWithData({M{{"ProfileID", c.productString}}}), 0);
        const auto stored = cache->getProfilesFromDevice(c.deviceName);
        ASSERT_TRUE(stored);
        EXPECT_TRUE(cache->getProfileWithUUID(c.productString, c.deviceName));
    }
    EXPECT_EQ(controller->getDefaultProfileSettings().value_or(M()).value("ProfileID"), "default");
    EXPECT_EQ(controller->getLEDEffectsOfDefaultProfile(), (M{{"LEDEffectList", L{"static"}}}));
}

TEST_F(ProfileMacroController, NewProfilesBecomeActiveUnlessTheyCannotEditKeys)
{
    struct Case
    {
        const char *name;
        M extra;
        bool activates;
    };
    const Case cases[] = {
        {"without the key", {}, true},
        {"editable", {{"CanEditKeys", true}}, true},
        {"not editable", {{"CanEditKeys", false}}, false},
    };
    ASSERT_EQ(controller->setAsActiveProfileWithData({"before"}), 0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = controller->getActiveProfileUUID().value_or(QString());
        M profile{{"ProfileID", c.name}, {"Lighting", L{1}}};
        profile.insert(c.extra);
        EXPECT_EQ(controller->addNewProfileWithData({profile}), 0);
        EXPECT_EQ(controller->getActiveProfileUUID(), c.activates ? QString(c.name) : before);
    }
    EXPECT_EQ(controller->getActiveProfileSettings().value_or(M()).value("ProfileID"), "editable");
    EXPECT_EQ(controller->getLightingOfProfileWith("editable"), L{1});
    EXPECT_FALSE(controller->getLightingOfProfileWith("nothing"));
}

TEST_F(ProfileMacroController, ProductInfoLeavesOutWhatIsMissing)
{
    EXPECT_TRUE(controller->getProductInfoSettings().isEmpty());
    ASSERT_EQ(controller->updateAllProfilesWithNewProfiles({M{{"ProfileID", "a"}}, M{{"ProfileID", "b"}}}), 0);
    ASSERT_EQ(controller->addNewMacroWithData({{"macroID", "m"}, {"MacroName", "M"}}), 0);
    // Adding does not touch the device settings; only activation does.
    EXPECT_EQ(controller->getProductInfoSettings().keys(), (QStringList{"Macros", "Profiles"}));

    ASSERT_EQ(controller->setAsActiveProfileWithData({"b"}), 0);
    const M info = controller->getProductInfoSettings();
    EXPECT_EQ(info.value("DeviceSettings").toMap().value("ActiveProfile"), "b");
    EXPECT_EQ(info.value("Profiles").toList().size(), 2);

    ASSERT_EQ(controller->updateAllProfilesWithData(L{QVariant(L{M{{"ProfileID", "c"}}})}), 0);
    const auto profiles = controller->getAllProfilesWithSettings();
    ASSERT_TRUE(profiles);
    EXPECT_EQ(profiles->size(), 1);
    EXPECT_EQ(controller->updateAllProfilesWithNewProfiles({}), 0);
}

TEST_F(ProfileMacroController, MissingArgumentsAndMacrosAreReported)
{
    const std::function<int()> calls[] = {
        [&] { return controller->addNewProfileWithData({}); },
        [&] { return controller->removeProfileWithData({}); },
        [&] { return controller->setAsActiveProfileWithData({}); },
        [&] { return controller->updateSettingsWithData({"p0"}); },
        [&] { return controller->updateAllProfilesWithData({}); },
        [&] { return controller->updateCommonSettingsWithData({}); },
        [&] { return controller->updateButtonsWithData({0}); },
        [&] { return controller->addNewMacroWithData({}); },
        [&] { return controller->modifyMacroDetails({{"macroID", "absent"}, {"MacroName", "x"}}); },
        [&] { return controller->modifyMacroDetails({{"MacroName", "x"}}); },
        [&] { return controller->appendMacroWithData({wait(1)}, "absent"); },
        [&] { return controller->injectSequenceData({wait(1)}, "absent"); },
        [&] { return controller->updateSequenceInfoWithMacroId("absent", 0, press(4)); },
        [&] { return controller->updateDelayWithMacroId("absent", 0, 5); },
        [&] { return controller->deleteMacroEvent("absent", 0); },
        [&] { return controller->deleteMacroWithId(""); },
        [&] { return controller->addInterdeviceWithData({}); },
        [&] { return controller->deleteInterdeviceWithId(""); },
        [&] { return controller->updateInterdeviceWithData({}); },
        [&] { return controller->updateLocalCalibrationSettingsWithData({}); },
        [&] { return controller->updateCalibrationSettingsWithData({}); },
    };
    for (std::size_t i = 0; i < std::size(calls); ++i)
        EXPECT_EQ(calls[i](), QvProfileMacroController::kMissing) << "call " << i;
    EXPECT_FALSE(controller->getAllMacros().value_or(L()).size());

    // The facade's own refusal comes back unchanged.
    EXPECT_EQ(controller->updateSettingsWithData({"absent", M{{"x", 1}}}), 255);
    EXPECT_EQ(controller->updateInterdeviceWithData({{"Interdevice ID", "absent"}, {"x", 1}}), 255);
}

TEST_F(ProfileMacroController, MacrosAreRenamedExtendedAndReplaced)
{
    ASSERT_EQ(controller->addNewMacroWithData({{"macroID", "m"}, {"MacroName", "Old"}, {"sequence", L{wait(0)}}}), 0);
    EXPECT_EQ(controller->addNewMacroWithData({{"macroID", "m"}, {"MacroName", "Again"}}), 252);
    EXPECT_EQ(controller->modifyMacroDetails({{"macroID", "m"}, {"MacroName", "New"}}), 0);
    EXPECT_EQ(controller->appendMacroWithData({press(4), release(4)}, "m"), 0);
    M macro = controller->getMacroWithId("m").value_or(M());
    EXPECT_EQ(macro.value("MacroName"), "New");
    EXPECT_EQ(macro.value("sequence").toList(), (L{wait(0), press(4), release(4)}));
    EXPECT_EQ(controller->getSequenceInfoWithMacroId("m", 1), press(4));
    EXPECT_FALSE(controller->getSequenceInfoWithMacroId("m", 3));
    EXPECT_EQ(controller->getMacro(0).value_or(M()).value("macroID"), "m");
    EXPECT_FALSE(controller->getMacro(1));

    EXPECT_EQ(controller->injectSequenceData({wait(7), press(5)}, "m"), 0);
    EXPECT_EQ(controller->updateDelayWithMacroId("m", 0, 40), 0);
    // Only a wait holds milliseconds.
    EXPECT_EQ(controller->updateDelayWithMacroId("m", 1, 40), QvProfileMacroController::kMissing);
    EXPECT_EQ(controller->getMacroWithId("m").value_or(M()).value("sequence").toList(), (L{wait(40), press(5)}));

    EXPECT_EQ(controller->resetMacros(), 0);
    EXPECT_FALSE(controller->getMacroWithId("m"));
}

TEST_F(ProfileMacroController, PartnersAreFoundForwardForAPressAndBackwardForARelease)
{
    const L sequence{wait(0), press(4), wait(10), press(5), wait(10), release(4), wait(10), release(5), press(6)};
    struct Case
    {
        qsizetype index;
        qsizetype partner;
    };
    const Case cases[] = {{1, 5}, {5, 1}, {3, 7}, {7, 3}, {8, -1}, {0, -1}, {9, -1}, {-1, -1}};
    for (const Case &c : cases)
        EXPECT_EQ(QvProfileMacroController::getPairOfSequence(c.index, sequence), c.partner) << c.index;

    // Every key and value counts, "delay" included; numbers compare by value.
    const L withDelay{press(4), M{{"page", 7}, {"argument", 4}, {"command", 0}, {"delay", 5}},
                      M{{"page", qint64(7)}, {"argument", qint64(4)}, {"command", qint64(0)}}};
    EXPECT_EQ(QvProfileMacroController::getPairOfSequence(0, withDelay), 2);
}

TEST_F(ProfileMacroController, EditingAnEventChangesItsPartnerToo)
{
    const L recorded{wait(0), press(4), wait(10), release(4), wait(10), press(6)};
    struct Case
    {
        const char *name;
        qint64 index;
        M item;
        L expected;
    };
    const Case cases[] = {
        {"a press and its later release", 1, press(9),
         {wait(0), press(9), wait(10), release(9), wait(10), press(6)}},
        {"a release and its earlier press", 3, release(9),
         {wait(0), press(9), wait(10), release(9), wait(10), press(6)}},
        {"a press without a release", 5, press(9), {wait(0), press(4), wait(10), release(4), wait(10), press(9)}},
        {"a wait", 2, wait(20), {wait(0), press(4), wait(20), release(4), wait(10), press(6)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto edit = [&] { return controller->updateSequenceInfoWithMacroId("m", c.index, c.item); };
        EXPECT_EQ(sequenceAfter(recorded, edit), c.expected);
    }
    EXPECT_EQ(sequenceAfter(recorded, [&] { return controller->updateSequenceInfoWithMacroId("m", 6, press(1)); },
                            QvProfileMacroController::kMissing),
              recorded);
}

TEST_F(ProfileMacroController, DeletingADisplayRowRemovesThatEventAndItsPartner)
{
    struct Case
    {
        const char *name;
        L sequence;
        qint64 row;
        L expected;
    };
    const Case cases[] = {
        {"a zero first wait is not shown", {wait(0), press(4), wait(10), release(4)}, 0, {wait(0), wait(10)}},
        {"a fixed first wait is shown", {wait(5), press(4), wait(10), release(4)}, 0,
         {press(4), wait(10), release(4)}},
        {"a fixed first wait shifts the rows", {wait(5), press(4), wait(10), release(4)}, 1, {wait(5), wait(10)}},
        {"a release takes its earlier press", {wait(0), press(4), wait(10), release(4)}, 2, {wait(0), wait(10)}},
        {"a press without a release goes alone", {wait(0), press(4), wait(10), press(5), wait(3), release(5)}, 0,
         {wait(0), wait(10), press(5), wait(3), release(5)}},
        {"items the editor does not show are skipped",
         {wait(0), item(8, 1, 1), press(4), item(9, 10, 1), wait(10), release(4)}, 1,
         {wait(0), item(8, 1, 1), press(4), item(9, 10, 1), release(4)}},
        {"the last row", {wait(0), press(4), wait(10), release(4), wait(2), press(6)}, 4,
         {wait(0), press(4), wait(10), release(4), wait(2)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sequenceAfter(c.sequence, [&] { return controller->deleteMacroEvent("m", c.row); }), c.expected);
    }
    const L recorded{wait(0), press(4), wait(10), release(4)};
    for (const qint64 row : {3, -1}) {
        EXPECT_EQ(sequenceAfter(recorded, [&] { return controller->deleteMacroEvent("m", row); },
                                QvProfileMacroController::kMissing),
                  recorded);
    }
}

TEST_F(ProfileMacroController, LegacyEditsLandInTheMappedFolderAndSurviveARestart)
{
    EXPECT_EQ(controller->setAsActiveProfileWithID(1), 0);
    EXPECT_EQ(controller->updateButtonsWithData({0, M{{"3", M{{"command", 4}}}}}), 0);
    EXPECT_EQ(controller->updateCommonSettingsWithData({M{{"PollingRate", 250}, {"ProfileName", "Work"}}}), 0);
    EXPECT_EQ(controller->setAsActiveProfileWithID(5), QvProfileMacroController::kMissing);
    EXPECT_EQ(controller->updateButtonsWithData({1, M{{"3", M{}}}}), QvProfileMacroController::kMissing);
    EXPECT_EQ(controller->getOTFNameCTR(), 0);

    const auto check = [] {
        const M file = productFile("Velk Pro");
        EXPECT_EQ(file.value("DeviceSettings").toMap(),
                  (M{{"OTFNameCtr", 0}, {"ActiveProfile", 1}, {"PollingRate", 250}}));
        EXPECT_EQ(file.value("Profiles").toList().value(0).toMap(),
                  (M{{"ProfileID", "p0"}, {"ProfileName", "Work"}, {"Buttons", M{{"3", M{{"command", 4}}}}}}));
    };
    check();
    controller.reset();
    controller = QvProfileMacroController::initWithDefaultSettings(cache.get(), defaults("Velk Pro"));
    EXPECT_EQ(QvProfileMacroStorage::getProductDictionary("Velk Pro").value("Profiles").toList().size(), 2);
    check();
    EXPECT_EQ(productFileCount(), 1);
}

TEST_F(ProfileMacroController, LegacyMacroOperationsFindNothing)
{
    ASSERT_EQ(controller->addNewMacroWithData({{"macroID", "m"}, {"MacroName", "M"}}), 0);
    EXPECT_EQ(controller->deleteAllEventsMacro(0), 0);
    EXPECT_EQ(controller->copyDelayToEvents(20, 0), 0);
    EXPECT_EQ(controller->deleteAllEventsMacro(1), 0);
    EXPECT_EQ(controller->deleteMacro(0), 0);
    EXPECT_EQ(controller->injectSequenceDataFromDevice({}, 0), 0);
    EXPECT_EQ(controller->injectSequenceDataFromDevice({press(4)}, 0x10000), 0);
    EXPECT_EQ(productFileCount(), 0);
    EXPECT_TRUE(controller->getMacroWithId("m"));
}

TEST_F(ProfileMacroController, TheDelegateIsKeptAndHearsWrites)
{
    auto delegate = std::make_shared<StatusRecorder>();
    const std::weak_ptr<StatusRecorder> watch = delegate;
    controller->setDelegate(delegate);
    controller->setDelegate(nullptr);
    delegate.reset();
    ASSERT_FALSE(watch.expired());

    ASSERT_EQ(controller->addNewMacroWithData({{"macroID", "m"}, {"MacroName", "M"}}), 0);
    ASSERT_EQ(controller->addNewProfileWithData({M{{"ProfileID", "q"}, {"CanEditKeys", false}}}), 0);
    cache->waitforOperation();
    EXPECT_EQ(watch.lock()->calls().size(), 2);
    controller.reset();
    EXPECT_TRUE(watch.expired());
}

TEST_F(ProfileMacroController, InterDeviceFunctionsCalibrationAndLayers)
{
    const M function{{"Interdevice ID", "f"}, {"device", "other"}};
    EXPECT_EQ(controller->addInterdeviceWithData(function), 0);
    EXPECT_EQ(controller->updateInterdeviceWithData({{"Interdevice ID", "f"}, {"device", "moved"}}), 0);
    const auto functions = controller->getInterdeviceFunctions();
    ASSERT_TRUE(functions);
    ASSERT_EQ(functions->size(), 1);
    EXPECT_EQ(functions->at(0).toMap().value("device"), "moved");
    EXPECT_EQ(controller->deleteInterdeviceWithId("f"), 0);
    EXPECT_EQ(controller->getInterdeviceFunctions().value_or(L()).size(), 0);

    ASSERT_EQ(controller->addNewProfileWithData({M{{"ProfileID", "p"}}}), 0);
    EXPECT_EQ(controller->updateRGBLayerList({M{{"uuid", "l1"}}, M{{"uuid", "l2"}}}, "p"), 0);
    EXPECT_EQ(controller->deleteRGBLayerWithId("l1", "p"), 0);
    EXPECT_FALSE(controller->getRGBLayerWithId("l1", "p"));
    EXPECT_TRUE(controller->getRGBLayerWithId("l2", "p"));
    EXPECT_EQ(controller->rgbLayersFromProfile("p").value_or(L()).size(), 1);
    EXPECT_EQ(controller->getLEDEffectsOfProfileWith("p"), std::nullopt);
}

} // namespace
} // namespace qv::test
