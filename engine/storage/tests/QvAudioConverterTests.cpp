// Headset audio and microphone settings: engine profile -> store details ->
// engine profile.
#include "engine/storage/QvAudioConverter.h"

#include "engine/storage/tests/QvVariantMatch.h"

#include <gtest/gtest.h>

namespace qv {
namespace QvAudioConverterTests {

using C = QvAudioConverter;

TEST(AudioConverter, RenamedKeysRoundTrip)
{
    const std::pair<const char *, const char *> renames[] = {
        {"VolumeLevel", "ClarityLevel"},
        {"PresenceLevelValue", "ClarityPresence"},
        {"VoiceClarityEnabled", "ClarityEnabled"},
        {"InputVolume", "Mic"},
        {"AmbientNoiseReduction", "MicAmbientNoiseReduction"},
        {"AmbientNoiseReductionEnabled", "MicAmbientNoiseReductionEnabled"},
        {"AutoAdjustMicLevel", "MicAutoAdjustLevel"},
        {"NoiseGateVolume", "MicNoiseGateVolume"},
        {"MicVolumeNormalization", "MicVolumeNormalization"},
        {"MicVolumeNormalizationEnabled", "MicVolumeNormalizationEnabled"},
        {"MuteMic", "MicMute"},
        {"MicLoopbackEnabled", "MicLoopbackEnabled"},
        {"OutputVolume", "Volume"},
        {"SoundNormalizationValue", "SoundNormalizationLevel"},
        {"SoundNormalizationEnabled", "SoundNormalizationEnabled"},
        {"BassBoostEnabled", "BassBoostEnabled"},
        {"BassValue", "BassBoostLevel"},
        {"MicSideToneGain", "MicSideToneGain"},
        {"MicSideToneGainEnabled", "MicSideToneGainEnabled"},
        {"CalibrationTime", "CalibrationTime"},
        {"MicSmartVoicePickUpEnabled", "MicSmartVoicePickUpEnabled"},
    };
    QVariantMap profile{{"Unrelated", 1}};
    QVariantMap expected;
    int value = 10;
    for (const auto &[engineKey, storedKey] : renames) {
        profile.insert(engineKey, value);
        expected.insert(storedKey, value);
        ++value;
    }
    QVariantMap details;
    C::parseAudioToCoreData(details, profile);
    EXPECT_TRUE(test::matches(details, expected));

    QVariantMap read;
    C::parseCoreDataToAudio(read, details);
    profile.remove("Unrelated");
    profile.insert("Calibration", QVariantList{0, 0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(test::matches(read, profile));
}

TEST(AudioConverter, SurroundIsInvertedAndPresetWordsUpperCased)
{
    struct Case
    {
        const char *name;
        QVariantMap profile;
        QVariantMap stored;
        QVariantMap readBack;
    };
    const Case cases[] = {
        {"surround on", {{"SurroundMode", 0}}, {{"VirtualSurroundEnabled", 1}}, {{"SurroundMode", 0}}},
        {"surround off", {{"SurroundMode", 2}}, {{"VirtualSurroundEnabled", 0}}, {{"SurroundMode", 1}}},
        // The preset name comes back as stored, in upper case.
        {"preset", {{"EQSelectedPresetName", "Movie"}, {"AudioOSD", "on"}},
         {{"ActiveEQ", "MOVIE"}, {"AudioOSD", "ON"}}, {{"EQSelectedPresetName", "MOVIE"}, {"AudioOSD", "ON"}}},
        {"preset that is no text", {{"EQSelectedPresetName", 3}}, {{"ActiveEQ", 3}}, {{"EQSelectedPresetName", 3}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QVariantMap details;
        C::parseAudioToCoreData(details, c.profile);
        EXPECT_TRUE(test::matches(details, c.stored));
        QVariantMap read;
        C::parseCoreDataToAudio(read, details);
        read.remove("Calibration");
        EXPECT_TRUE(test::matches(read, c.readBack));
    }
}

TEST(AudioConverter, SpeakerAnglesAreSevenNamedValues)
{
    QVariantMap details;
    C::parseAudioToCoreData(details, {{"Calibration", QVariantList{30, 90, 150, 210, 270, 330, 0, 99}}});
    EXPECT_TRUE(test::matches(details, (QVariantMap{{"AngleFrontRight", 30}, {"AngleSideRight", 90}, {"AngleBackRight", 150},
                                    {"AngleBackLeft", 210}, {"AngleSideLeft", 270}, {"AngleFrontLeft", 330},
                                    {"AngleCenter", 0}})));
    QVariantMap read;
    C::parseCoreDataToAudio(read, details);
    EXPECT_TRUE(test::matches(read, (QVariantMap{{"Calibration", QVariantList{30, 90, 150, 210, 270, 330, 0}}})));

    // A short list stores only its values; reading fills the rest with 0.
    details.clear();
    C::parseAudioToCoreData(details, {{"Calibration", QVariantList{15, 45}}});
    EXPECT_TRUE(test::matches(details, (QVariantMap{{"AngleFrontRight", 15}, {"AngleSideRight", 45}})));
    read.clear();
    C::parseCoreDataToAudio(read, details);
    EXPECT_TRUE(test::matches(read.value("Calibration"), (QVariantList{15, 45, 0, 0, 0, 0, 0})));
}

TEST(AudioConverter, CustomEqualiserKeepsTheTenBands)
{
    const QVariantMap custom{
        {"1000", QVariantMap{{"SoundIntensity", -3}, {"FrequencyName", "1kHz"}}},
        {"31", QVariantMap{{"SoundIntensity", 6}, {"FrequencyName", "31Hz"}}},
        {"20000", QVariantMap{{"SoundIntensity", 2}}},
        {"16000", QVariantMap{}},
    };
    QVariantMap details;
    C::parseAudioToCoreData(details, {{"EQValueList", QVariantMap{{"Custom", custom}, {"Other", 1}}}});
    EXPECT_TRUE(test::matches(details.value("CustomEQ"),
              (QVariantMap{{"Band", QVariantList{QVariantMap{{"Freq", 31}, {"Gain", 6}},
                                                 QVariantMap{{"Freq", 1000}, {"Gain", -3}},
                                                 QVariantMap{{"Freq", 16000}}}}})));

    QVariantMap read;
    C::parseCoreDataToAudio(read, details);
    EXPECT_TRUE(test::matches(read.value("EQValueList"),
              (QVariantMap{{"Custom", QVariantMap{
                                          {"31", QVariantMap{{"FrequencyName", "31Hz"}, {"SoundIntensity", 6}}},
                                          {"1000", QVariantMap{{"FrequencyName", "1kHz"}, {"SoundIntensity", -3}}},
                                          {"16000", QVariantMap{{"FrequencyName", "16kHz"}}},
                                      }}})));

    // Stored bands outside the ten are skipped; a later band replaces an
    // earlier one of the same frequency.
    read.clear();
    C::parseCoreDataToAudio(read, {{"CustomEQ", QVariantMap{{"Band", QVariantList{
                                                               QVariantMap{{"Freq", 62}, {"Gain", 1}},
                                                               QVariantMap{{"Freq", 63}, {"Gain", 2}},
                                                               QVariantMap{{"Freq", 62}, {"Gain", 3}},
                                                               QVariantMap{{"Gain", 4}},
                                                           }}}}});
    EXPECT_TRUE(test::matches(read.value("EQValueList"),
              (QVariantMap{{"Custom", QVariantMap{{"62", QVariantMap{{"FrequencyName", "62Hz"},
                                                                     {"SoundIntensity", 3}}}}}})));

    // No "Custom": no "CustomEQ"; a custom map without bands: an empty list.
    details.clear();
    C::parseAudioToCoreData(details, {{"EQValueList", QVariantMap{{"Rock", 1}}}});
    EXPECT_FALSE(details.contains("CustomEQ"));
    C::parseAudioToCoreData(details, {{"EQValueList", QVariantMap{{"Custom", QVariantMap{}}}}});
    EXPECT_TRUE(test::matches(details.value("CustomEQ"), (QVariantMap{{"Band", QVariantList{}}})));
}

TEST(AudioConverter, EmptyDetailsStillGiveSevenAngles)
{
    QVariantMap read;
    C::parseCoreDataToAudio(read, {});
    EXPECT_TRUE(test::matches(read, (QVariantMap{{"Calibration", QVariantList{0, 0, 0, 0, 0, 0, 0}}})));
}

TEST(MicrophoneConverter, SamplingRateInHertzAndBack)
{
    struct Case
    {
        QVariant rate;
        qint32 stored;
        float readBack;
    };
    const Case cases[] = {
        {44.1, 44100, 44.1f},
        {48, 48000, 48.0f},
        {0.0005, 1, 0.001f},     // half rounded away from zero
        {-0.0005, -1, -0.001f},
        {96.0004, 96000, 96.0f},
        {1e12, 2147483647, 2147483.647f},
    };
    for (const Case &c : cases) {
        QVariantMap details;
        C::parseMicToCoreData(details, {{"SamplingRate", c.rate}, {"BitRate", 24}});
        EXPECT_EQ(details.value("SamplingRate").typeId(), QMetaType::Int);
        EXPECT_EQ(details.value("SamplingRate").toInt(), c.stored) << c.rate.toDouble();
        EXPECT_TRUE(test::matches(details.value("BitRate"), 24));
        QVariantMap read;
        C::parseCoreDataToMic(read, details);
        EXPECT_EQ(read.value("SamplingRate").typeId(), QMetaType::Float);
        EXPECT_FLOAT_EQ(read.value("SamplingRate").toFloat(), c.readBack);
        EXPECT_TRUE(test::matches(read.value("BitRate"), 24));
    }

    QVariantMap details;
    C::parseMicToCoreData(details, {{"Other", 1}});
    EXPECT_TRUE(details.isEmpty());
}

} // namespace QvAudioConverterTests
} // namespace qv
