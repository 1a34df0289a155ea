// Every key the converters write to the store is one the store's records
// take; a misspelt key would be dropped by the store without notice.
#include "engine/storage/QvAssignmentConverter.h"
#include "engine/storage/QvAudioConverter.h"
#include "engine/storage/QvCalibrationConverter.h"
#include "engine/storage/QvInterDeviceConverter.h"
#include "engine/storage/QvMacroConverter.h"

#include "engine/storage/tests/QvSampleProfiles.h"

#include "plugins/core-storage/Classes/Entities/QvEntityModel.h"

#include <QSet>

#include <gtest/gtest.h>

namespace qv {
namespace QvStoreKeyNamesTests {

// Keys of `details` that the entity's dictionary form does not know, with
// the path to them; nested records are checked against their own entity.
void collectUnknownKeys(const QVariantMap &details, const QString &entityName, const QString &path,
                        QStringList &unknown)
{
    const QvEntityInfo *entity = QvEntityModel::shared().entity(entityName);
    if (!entity) {
        unknown.append(path + " (no entity " + entityName + ")");
        return;
    }
    for (auto it = details.constBegin(); it != details.constEnd(); ++it) {
        const QString keyPath = path + "." + it.key();
        bool known = false;
        for (const QvAttributeInfo *attribute : entity->attributes)
            known = known || attribute->key == it.key();
        for (const QvRelationshipInfo *relationship : entity->relationships) {
            if (relationship->key != it.key())
                continue;
            known = true;
            if (relationship->isToMany()) {
                for (const QVariant &child : it.value().toList())
                    collectUnknownKeys(child.toMap(), relationship->target->name, keyPath, unknown);
            } else {
                collectUnknownKeys(it.value().toMap(), relationship->target->name, keyPath, unknown);
            }
        }
        if (!known)
            unknown.append(keyPath);
    }
}

QStringList unknownKeys(const QVariantMap &details, const QString &entityName)
{
    QStringList unknown;
    collectUnknownKeys(details, entityName, entityName, unknown);
    return unknown;
}

TEST(StoreKeyNames, AssignmentRecordsOfEveryCommand)
{
    const QVariantMap interDevice{{"device", 4}, {"command", 49}, {"param1", 1}, {"param2", 2}};
    QVariantList records;
    for (int command = 0; command < 64; ++command) {
        for (const QVariant &param1 : {QVariant(255), QVariant(3), QVariant("/usr/bin/x")}) {
            const QVariant first = command == 51 ? QVariant(interDevice) : param1;
            QvAssignmentConverter::populateCoreButtonKeyList(
                records, {{"command", command}, {"param1", first}, {"param2", 1}}, "05", QvAssignmentConverter::Button);
        }
    }
    QvAssignmentConverter::populateCoreButtonKeyList(
        records, {{"command", 51}, {"param1", QVariantMap{{"device", 4}, {"command", 50}, {"param1", 1}}}}, "05",
        QvAssignmentConverter::Button);
    for (const char *entity : {"Key", "Button", "DKM", "Dpad"}) {
        for (const QVariant &record : records)
            EXPECT_EQ(unknownKeys(record.toMap(), entity), QStringList{}) << entity;
    }
}

TEST(StoreKeyNames, MacrosAndInterDeviceFunctions)
{
    QvMacroConverter macros;
    const auto macro = macros.parsedMacroToCoreData(QVariantMap{
        {"macroID", "m"},
        {"MacroName", "n"},
        {"sequence", QVariantList{QVariantMap{{"page", 7}, {"argument", 4}, {"command", 1}},
                                  QVariantMap{{"page", 9}, {"argument", 1}, {"command", 0}},
                                  QVariantMap{{"page", 255}, {"argument", 10}, {"command", 0}}}},
    });
    EXPECT_EQ(unknownKeys(*macro, "Macro"), QStringList{});

    for (int command : {11, 17, 49, 50, 53}) {
        const auto function = QvInterDeviceConverter::parsedInterDeviceToCoreData(QVariantMap{
            {"Interdevice ID", "f"},
            {"Interdevice Name", "n"},
            {"Interdevice Properties", QVariantMap{{"device", 4}, {"command", command}, {"param1", 1}, {"param2", 2}}},
        });
        EXPECT_EQ(unknownKeys(*function, "InterDevice"), QStringList{}) << command;
    }
}

TEST(StoreKeyNames, AudioMicrophoneAndCalibration)
{
    const QStringList engineAudioKeys = {
        "VolumeLevel", "PresenceLevelValue", "VoiceClarityEnabled", "InputVolume", "AmbientNoiseReduction",
        "AmbientNoiseReductionEnabled", "AutoAdjustMicLevel", "NoiseGateVolume", "MicVolumeNormalization",
        "MicVolumeNormalizationEnabled", "MuteMic", "MicLoopbackEnabled", "OutputVolume",
        "SoundNormalizationValue", "SoundNormalizationEnabled", "BassBoostEnabled", "BassValue", "SurroundMode",
        "EQSelectedPresetName", "AudioOSD", "MicSideToneGain", "MicSideToneGainEnabled", "CalibrationTime",
        "MicSmartVoicePickUpEnabled",
    };
    QVariantMap profile{{"Calibration", QVariantList{1, 2, 3, 4, 5, 6, 7}},
                        {"EQValueList", QVariantMap{{"Custom", QVariantMap{{"31", QVariantMap{{"SoundIntensity", 1}}}}}}}};
    for (const QString &key : engineAudioKeys)
        profile.insert(key, "1");
    QVariantMap audio;
    QvAudioConverter::parseAudioToCoreData(audio, profile);
    EXPECT_EQ(audio.size(), engineAudioKeys.size() + 7 + 1);
    EXPECT_EQ(unknownKeys(audio, "AudioProfile"), QStringList{});

    QVariantMap mic;
    QvAudioConverter::parseMicToCoreData(mic, {{"SamplingRate", 48.0}, {"BitRate", 16}});
    EXPECT_EQ(unknownKeys(mic, "MicrophoneProfile"), QStringList{});

    QVariantMap sensor;
    for (const char *key : {"XOffset", "XSwing", "XTIAGain", "XHeightReferenceA", "XHeightReferenceB",
                            "XYTemperatureCorrectionCoefficientA", "XYTemperatureCorrectionCoefficientB", "YOffset",
                            "YSwing", "YTIAGain", "YHeightReferenceA", "YHeightReferenceB", "ZMean",
                            "ZStandardDeviation", "QMean", "11"})
        sensor.insert(key, 1);
    QVariantMap parameters;
    for (int i = 0; i < 9; ++i)
        parameters.insert(QString("Parm%1").arg(i), i);
    const auto list = QvCalibrationConverter::parsedCalibrationListToCoreData(
        QVariantMap{{"IsCalibrationActive", true}, {"ActiveCalibrationType", 1}, {"ActiveCalibrationMat", "m"},
                    {"ActiveSliderValue", 1}, {"ActiveSQUALValue", 1}, {"ActiveSQUALParams", parameters},
                    {"PresetCalibrationDataAndTolerance", sensor},
                    {"Mats", QVariantList{QVariantMap{{"MatName", "n"}, {"UUID", "m"}, {"SQUAL", 1},
                                                      {"SQUALParams", parameters},
                                                      {"ManualCalibrationDataAndTolerance", sensor}}}}},
        false);
    EXPECT_EQ(list->value("PresetCalibration").toMap().value("Philips").toMap().size(), 16);
    EXPECT_EQ(unknownKeys(*list, "CalibrationList"), QStringList{});
}

TEST(StoreKeyNames, ProfilesOfEveryFamily)
{
    // A profile's details carry the keys of every kind of device; the record
    // of the device's kind keeps its own. Each key must belong to some kind.
    const char *const kinds[] = {"KeyboardProfile", "MouseProfile", "AudioProfile", "MicrophoneProfile",
                                 "MousematProfile"};
    test::TierListController controller;
    for (const test::SampleProfile &sample : test::sampleProfiles()) {
        std::optional<QVariantMap> tierListFileUUIDs;
        const auto details = controller.parsedProfileToCoreData(test::toStoredForm(sample), sample.deviceName,
                                                                tierListFileUUIDs);
        ASSERT_TRUE(details);
        // Paths start with the entity's name; compare what follows.
        QSet<QString> unknownEverywhere;
        for (const QString &path : unknownKeys(*details, kinds[0]))
            unknownEverywhere.insert(path.section(u'.', 1));
        for (const char *kind : kinds) {
            QSet<QString> unknown;
            for (const QString &path : unknownKeys(*details, kind))
                unknown.insert(path.section(u'.', 1));
            unknownEverywhere.intersect(unknown);
        }
        EXPECT_EQ(QStringList(unknownEverywhere.cbegin(), unknownEverywhere.cend()).join(", ").toStdString(), "")
            << sample.family;
    }
}

} // namespace QvStoreKeyNamesTests
} // namespace qv
