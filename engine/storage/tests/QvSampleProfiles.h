#pragma once
// Sample engine profiles of every family of device, as the device plug-ins
// send them, each with what reading it back from the store changes on
// purpose. Colour fractions are multiples of 1/255 in single precision, the
// form they come back in.

#include "engine/storage/QvButtonLayoutConverter.h"
#include "engine/storage/QvCoreDataController.h"
#include "engine/storage/QvStoreClientResultCode.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <map>
#include <vector>

namespace qv::test {

using M = QVariantMap;
using L = QVariantList;

inline float fraction(int component)
{
    return float(component) / 255.0f;
}

inline M colour(int red, int green, int blue)
{
    return {{"Red", fraction(red)}, {"Green", fraction(green)}, {"Blue", fraction(blue)}};
}

inline M assignment(int command, const QVariant &param1 = 0, const QVariant &param2 = 0)
{
    return {{"command", command}, {"param1", param1}, {"param2", param2}};
}

struct SampleProfile
{
    const char *family;
    QString deviceName;
    QString deviceType; // the store's device type, which picks the record kind
    M profile;
    // Keys that the way back adds or replaces on purpose; an invalid value
    // names a key that does not come back.
    M readBack;
};

inline M merged(M base, const M &more)
{
    for (auto it = more.cbegin(); it != more.cend(); ++it) {
        if (it.value().isValid())
            base.insert(it.key(), it.value());
        else
            base.remove(it.key());
    }
    return base;
}

inline M expectedReadBack(const SampleProfile &sample)
{
    return merged(sample.profile, sample.readBack);
}

// Keys every sample has, and what they read back as.
inline M commonKeys(const QString &uuid)
{
    return {
        {"ProfileID", uuid},
        {"ProfileName", "Profile " + uuid},
        {"Active", true},
        {"ProfileOSDOn", false},
        {"AutoSwitchOn", true},
        {"ProfileShortcut", 3},
        {"AppInfo", M{{"application", "Game"}, {"identifier", "org.example.game"}}},
        {"GameMode", true},
        {"GameModeLEDIndicator", true},
        {"GameLightingOn", false},
        {"CanEditKeys", true},
        {"TurnOffLEDWithDisplay", true},
        {"EnableSleepOnIdleTime", true},
        {"SleepOnIdleTime", 300},
        {"LEDPrismelFollow", M{{"Enabled", true}, {"PID", 0x1b2c}}},
    };
}

inline M commonReadBack()
{
    return {
        // The application's name is also its executable.
        {"AppInfo", M{{"application", "Game"}, {"executable", "Game"}, {"identifier", "org.example.game"}}},
        // Every profile comes back with the seven speaker angles.
        {"Calibration", L{0, 0, 0, 0, 0, 0, 0}},
    };
}

// The single-colour keys rebuilt from the last static lighting record.
inline M singleColourKeys(const M &lastColour, int brightness, int effect)
{
    return {{"LEDColors", L{lastColour}}, {"BrightnessNormal", brightness}, {"LEDEffects", effect}};
}

inline std::vector<SampleProfile> sampleProfiles()
{
    std::vector<SampleProfile> samples;

    samples.push_back({
        "mouse with stages, power and lighting",
        "Brakka",
        "Mouse",
        merged(commonKeys("mouse-1"),
               {
                   {"Stages", L{M{{"dpix", 400}, {"dpiy", 400}, {"independentxy", false}},
                                M{{"dpix", 800}, {"dpiy", 800}, {"independentxy", false}},
                                M{{"dpix", 1600}, {"dpiy", 3200}, {"independentxy", true}}}},
                   {"StageValue", 1},
                   {"DPIX", 800},
                   {"DPIY", 800},
                   {"IndependentXYOn", false},
                   {"SensitivityOSDOn", true},
                   {"Acceleration", 1.5},
                   {"AccelerationOn", true},
                   {"PollingRate", 1000},
                   {"MouseOrientationPrev", 2},
                   {"MouseOrientationCurr", 1},
                   {"BrightnessBattery", 60},
                   {"BatteryCriticalLevel", 10},
                   {"PowerSaver", 5},
                   {"FollowWiredBrightness", true},
                   {"DockedChargingEffect", M{{"Enabled", true}, {"Colors", colour(255, 0, 51)}}},
                   {"Buttons", M{{"01", assignment(1)},
                                 {"02", assignment(2)},
                                 {"03", assignment(10, "macro-1", 1)},
                                 {"04", assignment(4)},
                                 {"05", assignment(5)},
                                 {"06", assignment(11)},
                                 {"10", assignment(49, 400, 800)}}},
                   {"QvKeys", M{{"32", assignment(17, "mouse-2")}, {"34", assignment(16, 4, 2)},
                                {"35", assignment(57, 4)}}},
                   {"Lighting", L{M{{"LEDID", 4}, {"Brightness", 200}, {"Effect", 0}, {"Enabled", true},
                                    {"Red", 255}, {"Green", 0}, {"Blue", 51}}}},
                   {"LEDEffectList",
                    M{{"4", M{{"Breathing", M{{"Duration", 3}, {"IsRandomColor", false},
                                              {"Colors", L{colour(0, 128, 255)}}}}}}}},
               }),
        merged(commonReadBack(),
               merged(singleColourKeys(colour(255, 0, 51), 200, 0),
                      {
                          {"LogoLED", 1},
                          {"LEDEffectList", M{{"4", M{{"Breathing", M{{"Effect", 2},
                                                                     {"Duration", 3},
                                                                     {"IsRandomColor", false},
                                                                     {"Colors", L{colour(0, 128, 255)}}}}}}}},
                      })),
    });

    // An ambidextrous mouse turned to its mirrored orientation: primary and
    // secondary buttons, side buttons and paged keys trade places in the
    // store, and entries the exchange does not name stay where they are.
    for (const char *model : {"Brakka Tournament Edition", "Mirrel"}) {
        samples.push_back({
            "ambidextrous mouse in orientation 2",
            model,
            "Mouse",
            merged(commonKeys(QStringLiteral("mirrored-") + model),
                   {
                       {"MouseOrientationPrev", 1},
                       {"MouseOrientationCurr", 2},
                       {"Buttons", M{{"01", assignment(1)},
                                     {"02", assignment(2)},
                                     {"03", assignment(3)},
                                     {"04", assignment(4)},
                                     {"05", assignment(5)},
                                     {"08", assignment(11)}}},
                       {"QvKeys", M{{"32", assignment(12)}, {"34", assignment(16, 7, 0)},
                                    {"35", assignment(16, 8, 0)}, {"40", assignment(20)}}},
                   }),
            commonReadBack(),
        });
    }

    samples.push_back({
        "mouse whose buttons 8 and 9 are kept as paged keys",
        "Tolvane 2013",
        "Mouse",
        merged(commonKeys("tolvane-1"),
               {{"Buttons", M{{"01", assignment(1)}, {"02", assignment(2)}, {"08", assignment(4)},
                              {"09", assignment(5)}}}}),
        commonReadBack(),
    });

    samples.push_back({
        "older mouse with single-colour lighting keys",
        "Ostra",
        "Mouse",
        merged(commonKeys("ostra-1"),
               {
                   {"LogoLED", 1},
                   {"ScrollLED", 0},
                   {"LEDColors", L{colour(255, 102, 0)}},
                   {"LEDEffects", 2},
                   {"BrightnessNormal", 150},
                   {"PollingRate", 500},
                   {"Buttons", M{{"01", assignment(1)}, {"02", assignment(2)}}},
               }),
        merged(commonReadBack(),
               {{"Lighting", L{M{{"LEDID", 4}, {"Brightness", 150}, {"Effect", 2}, {"Enabled", 1},
                                 {"Red", 255}, {"Green", 102}, {"Blue", 0}},
                               M{{"LEDID", 1}, {"Brightness", 150}, {"Effect", 2}, {"Enabled", 0},
                                 {"Red", 255}, {"Green", 102}, {"Blue", 0}}}}}),
    });

    const M activeKeys{{"04", assignment(16, 6, 1)}, {"05", assignment(10, "macro-2", 255)}};
    samples.push_back({
        "keyboard with key maps, a D-pad and layered lighting",
        "Kestrel K7",
        "Keyboard",
        merged(commonKeys("keyboard-1"),
               {
                   {"LinkZones", true},
                   {"Keys", activeKeys},
                   {"Keymap",
                    L{M{{"Keys", M{{"04", assignment(16, 5, 0)}, {"58", assignment(20)}}},
                        {"Buttons", M{{"01", assignment(1)}}},
                        {"Dpad", M{{"DpadButtons", M{{"79", assignment(16, 79, 0)}, {"82", assignment(16, 82, 0)}}},
                                   {"DpadDirectional", M{{"232", assignment(52)}}},
                                   {"DpadMode", 1}}}},
                      M{{"Keys", activeKeys}, {"Dpad", M{{"DpadMode", 2}}}}}},
                   {"KeymapID", 1},
                   {"Lighting", L{M{{"LEDID", 5}, {"Brightness", 255}, {"Effect", 8}, {"Enabled", true},
                                    {"Red", 0}, {"Green", 0}, {"Blue", 255}},
                                  M{{"LEDID", 30}, {"Brightness", 128}, {"Effect", 12}, {"Enabled", true},
                                    {"Red", 10}, {"Green", 20}, {"Blue", 30}}}},
                   {"LEDEffectList",
                    M{{"5", M{{"Wave", M{{"Duration", 2}, {"Direction", 1}, {"IsRandomColor", true},
                                         {"Colors", L{colour(255, 0, 0), colour(0, 0, 255)}}}},
                              {"Custom", M{{"KeyList", M{{"205", M{{"row", 2}, {"column", 5}, {"Red", fraction(255)},
                                                                    {"Green", fraction(0)}, {"Blue", fraction(0)}}},
                                                         {"1003", M{{"row", 10}, {"column", 3}, {"Red", fraction(0)},
                                                                     {"Green", fraction(255)},
                                                                     {"Blue", fraction(0)}}}}}}}}},
                      {"30", M{{"AdvanceRGB", M{{"AdvanceRGBLayers", L{"layer-b", "layer-a"}}}}}}}},
               }),
        merged(commonReadBack(),
               merged(singleColourKeys(colour(10, 20, 30), 128, 0),
                      {
                          // The active key map's D-pad is also the profile's.
                          {"Dpad", M{{"DpadMode", 2}}},
                          {"LEDEffectList",
                           M{{"5", M{{"Wave", M{{"Effect", 8}, {"Duration", 2}, {"Direction", 1},
                                                {"IsRandomColor", true},
                                                {"Colors", L{colour(255, 0, 0), colour(0, 0, 255)}}}},
                                     {"Custom", M{{"Effect", 7},
                                                  {"KeyList",
                                                   M{{"205", M{{"row", 2}, {"column", 5}, {"Red", fraction(255)},
                                                               {"Green", fraction(0)}, {"Blue", fraction(0)}}},
                                                     {"1003", M{{"row", 10}, {"column", 3}, {"Red", fraction(0)},
                                                                {"Green", fraction(255)},
                                                                {"Blue", fraction(0)}}}}}}}}},
                             {"30", M{{"AdvanceRGB", M{{"AdvanceRGBLayers", L{"layer-b", "layer-a"}}}}}}}},
                      })),
    });

    const M panelKeys{{"30", assignment(16, 30, 0)}, {"31", assignment(10, "macro-3", 5)}};
    samples.push_back({
        "keypad with side panels and paged keys",
        "Kestrel Pad",
        "Keypad",
        merged(commonKeys("keypad-1"),
               {
                   {"Keys", panelKeys},
                   {"SidePanel", L{M{{"Keys", M{{"30", assignment(16, 4, 0)}}}}, M{{"Keys", panelKeys}}}},
                   {"SidePanelId", 1},
                   {"QvKeys", M{{"32", assignment(50, 1, 0)}, {"33", assignment(50, 254, 1)},
                                {"81", assignment(60, 2)}}},
               }),
        commonReadBack(),
    });

    samples.push_back({
        "headset with audio settings and a logo light",
        "Aurel H5",
        "Headset",
        merged(commonKeys("headset-1"),
               {
                   {"OutputVolume", 70},
                   {"InputVolume", 50},
                   {"MuteMic", false},
                   {"SurroundMode", 0},
                   {"EQSelectedPresetName", "ROCK"},
                   {"AudioOSD", "ON"},
                   {"BassBoostEnabled", true},
                   {"BassValue", 3},
                   {"MicSideToneGain", 4},
                   {"CalibrationTime", "2024-05-01 10:00"},
                   {"Calibration", L{30, 90, 150, 210, 270, 330, 0}},
                   {"EQValueList", M{{"Custom", M{{"31", M{{"FrequencyName", "31Hz"}, {"SoundIntensity", 2}}},
                                                  {"1000", M{{"FrequencyName", "1kHz"}, {"SoundIntensity", -1.5}}}}}}},
                   {"Lighting", L{M{{"LEDID", 4}, {"Brightness", 90}, {"Effect", 4}, {"Enabled", false},
                                    {"Red", 0}, {"Green", 255}, {"Blue", 0}}}},
               }),
        merged(commonReadBack(),
               merged(singleColourKeys(colour(0, 255, 0), 90, 4),
                      {{"Calibration", L{30, 90, 150, 210, 270, 330, 0}}, {"LogoLED", 0}})),
    });

    samples.push_back({
        "microphone",
        "Aurel M1",
        "Microphone",
        merged(commonKeys("microphone-1"), {{"SamplingRate", 48.0}, {"BitRate", 24}}),
        commonReadBack(),
    });

    samples.push_back({
        "mouse mat with stripe lights and every basic effect",
        "Velvet Mat",
        "Mousemat",
        merged(commonKeys("mat-1"),
               {
                   {"Lighting", L{M{{"LEDID", 16}, {"Brightness", 255}, {"Effect", 4}, {"Enabled", true},
                                    {"Red", 255}, {"Green", 255}, {"Blue", 255}},
                                  M{{"LEDID", 17}, {"Brightness", 40}, {"Effect", 11}, {"Enabled", false},
                                    {"Red", 1}, {"Green", 2}, {"Blue", 3}}}},
                   {"LEDEffectList",
                    M{{"16", M{{"Spectrum Cycling", M{{"Duration", 5}}},
                               {"Static", M{{"Colors", L{colour(255, 255, 255)}}}}}},
                      {"17", M{{"Ripple", M{{"Duration", 1}, {"IsRandomColor", false},
                                            {"Colors", L{colour(1, 2, 3), colour(4, 5, 6), colour(7, 8, 9)}}}},
                               {"Starlight", M{{"Duration", 4}, {"CustomPreset", 2}}},
                               {"Fire", M{{"Direction", 2}}},
                               {"Afterglow", M{{"Duration", 0.5}, {"Colors", L{colour(9, 9, 9)}}}}}}}},
               }),
        merged(commonReadBack(),
               merged(singleColourKeys(colour(1, 2, 3), 40, 0),
                      {
                          {"RightStripeLED", 1},
                          {"LeftStripeLED", 0},
                          {"LEDEffectList",
                           M{{"16", M{{"Spectrum Cycling", M{{"Effect", 4}, {"Duration", 5}}},
                                      {"Static", M{{"Effect", 0}, {"Colors", L{colour(255, 255, 255)}}}}}},
                             {"17", M{{"Ripple", M{{"Effect", 11}, {"Duration", 1}, {"IsRandomColor", false},
                                                   {"Colors", L{colour(1, 2, 3), colour(4, 5, 6), colour(7, 8, 9)}}}},
                                      {"Starlight", M{{"Effect", 13}, {"Duration", 4}, {"CustomPreset", 2}}},
                                      {"Fire", M{{"Effect", 14}, {"Direction", 2}}},
                                      {"Afterglow", M{{"Effect", 6}, {"Duration", 0.5},
                                                      {"Colors", L{colour(9, 9, 9)}}}}}}}},
                      })),
    });

    return samples;
}

// What the store client does around the conversions for one model.
inline M toStoredForm(const SampleProfile &sample)
{
    return sample.deviceName == "Tolvane 2013" ? QvButtonLayoutConverter::tolvane2013ToCoreData(sample.profile)
                                               : sample.profile;
}

inline M fromStoredForm(const SampleProfile &sample, const M &profile)
{
    return sample.deviceName == "Tolvane 2013" ? QvButtonLayoutConverter::tolvane2013FromCoreData(profile) : profile;
}

// The tier lists a profile's layered effects save, as the store client
// saves them after each profile write: one list per LED under the uuid the
// conversion chose, its layers at levels 0, 1, 2, ...
inline L tierListsToSave(const M &profile, const std::optional<M> &tierListFileUUIDs)
{
    L tierLists;
    if (!tierListFileUUIDs)
        return tierLists;
    const M uuids = tierListFileUUIDs->value(profile.value("ProfileID").toString()).toMap();
    const M effects = profile.value("LEDEffectList").toMap();
    for (auto led = effects.cbegin(); led != effects.cend(); ++led) {
        const M layered = led.value().toMap().value("AdvanceRGB").toMap();
        const L layers = layered.value("AdvanceRGBLayers").toList();
        if (!uuids.contains(led.key()) || layers.isEmpty())
            continue;
        L tiers;
        for (qsizetype i = 0; i < layers.size(); ++i)
            tiers.append(M{{"level", int(i)}, {"UUID", layers.at(i)}});
        tierLists.append(M{{"uuid", uuids.value(led.key())}, {"tiers", tiers}});
    }
    return tierLists;
}

// Saves them into `stored`, replacing a list of the same uuid.
inline void saveTierLists(L &stored, const M &profile, const std::optional<M> &tierListFileUUIDs)
{
    for (const QVariant &tierList : tierListsToSave(profile, tierListFileUUIDs)) {
        bool replaced = false;
        for (QVariant &existing : stored) {
            if (existing.toMap().value("uuid") == tierList.toMap().value("uuid")) {
                existing = tierList;
                replaced = true;
            }
        }
        if (!replaced)
            stored.append(tierList);
    }
}

// A controller whose store holds only tier lists, per profile uuid.
class TierListController : public QvCoreDataController
{
public:
    int getTierLists(QVariantList &tierLists, const QString &, const QString &profileUUID) override
    {
        const auto it = stored.find(profileUUID);
        if (it == stored.end() || it->second.isEmpty())
            return StoreClientResultNotFound;
        tierLists = it->second;
        return StoreClientResultDone;
    }

    std::map<QString, QVariantList> stored;
};

} // namespace qv::test
