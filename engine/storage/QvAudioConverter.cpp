#include "engine/storage/QvAudioConverter.h"

#include "engine/storage/QvStorageValue.h"

#include <QVariantList>

#include <cmath>
#include <limits>
#include <string_view>

namespace qv {

namespace {

enum class Conversion : unsigned char {
    Copy,
    // Engine "SurroundMode" 0 is the store's virtual surround on.
    Inverted,
    // Upper-cased on the way to the store, kept on the way back.
    UpperCase,
};

struct AudioRow
{
    std::string_view engineKey;
    std::string_view storedKey;
    Conversion conversion = Conversion::Copy;
};

constexpr AudioRow kAudioKeys[] = {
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
    {"SurroundMode", "VirtualSurroundEnabled", Conversion::Inverted},
    {"EQSelectedPresetName", "ActiveEQ", Conversion::UpperCase},
    {"AudioOSD", "AudioOSD", Conversion::UpperCase},
    {"MicSideToneGain", "MicSideToneGain"},
    {"MicSideToneGainEnabled", "MicSideToneGainEnabled"},
    {"CalibrationTime", "CalibrationTime"},
    {"MicSmartVoicePickUpEnabled", "MicSmartVoicePickUpEnabled"},
};

// Stored keys of the virtual speakers, in the order of the engine's
// "Calibration" list.
constexpr std::string_view kSpeakerAngles[] = {
    "AngleFrontRight", "AngleSideRight", "AngleBackRight", "AngleBackLeft",
    "AngleSideLeft",   "AngleFrontLeft", "AngleCenter",
};

struct BandRow
{
    int frequency;
    std::string_view label;
};

constexpr BandRow kBands[] = {
    {31, "31Hz"},   {62, "62Hz"},   {125, "125Hz"}, {250, "250Hz"}, {500, "500Hz"},
    {1000, "1kHz"}, {2000, "2kHz"}, {4000, "4kHz"}, {8000, "8kHz"}, {16000, "16kHz"},
};

const QString kCalibration = QStringLiteral("Calibration");
const QString kEQValueList = QStringLiteral("EQValueList");
const QString kCustom = QStringLiteral("Custom");
const QString kSoundIntensity = QStringLiteral("SoundIntensity");
const QString kFrequencyName = QStringLiteral("FrequencyName");
const QString kCustomEQ = QStringLiteral("CustomEQ");
const QString kBand = QStringLiteral("Band");
const QString kFreq = QStringLiteral("Freq");
const QString kGain = QStringLiteral("Gain");
const QString kSamplingRate = QStringLiteral("SamplingRate");
const QString kBitRate = QStringLiteral("BitRate");

QString toQString(std::string_view text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

void copyIfPresent(QVariantMap &to, const QString &toKey, const QVariantMap &from, const QString &fromKey)
{
    const auto it = from.constFind(fromKey);
    if (it != from.constEnd())
        to.insert(toKey, it.value());
}

QVariant toStore(const QVariant &value, Conversion conversion)
{
    switch (conversion) {
    case Conversion::Inverted:
        return QvStorageValue::integerValue(value) == 0 ? 1 : 0;
    case Conversion::UpperCase:
        return QvStorageValue::isText(value) ? QVariant(value.toString().toUpper()) : value;
    case Conversion::Copy:
        break;
    }
    return value;
}

QVariant fromStore(const QVariant &value, Conversion conversion)
{
    if (conversion == Conversion::Inverted)
        return QvStorageValue::integerValue(value) == 1 ? 0 : 1;
    return value;
}

const BandRow *bandOf(qint64 frequency)
{
    for (const BandRow &band : kBands) {
        if (band.frequency == frequency)
            return &band;
    }
    return nullptr;
}

// Sampling rate in kHz as the store's whole number of Hz, halves rounded
// away from zero, saturating at the 32-bit limits.
qint32 storedSamplingRate(const QVariant &rate)
{
    const double hertz = std::round(rate.toDouble() * 1000.0);
    if (std::isnan(hertz))
        return 0;
    if (hertz >= double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    if (hertz <= double(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    return qint32(hertz);
}

} // namespace

void QvAudioConverter::parseAudioToCoreData(QVariantMap &details, const QVariantMap &profile)
{
    for (const AudioRow &row : kAudioKeys) {
        const auto it = profile.constFind(toQString(row.engineKey));
        if (it != profile.constEnd())
            details.insert(toQString(row.storedKey), toStore(it.value(), row.conversion));
    }

    const auto angles = profile.constFind(kCalibration);
    if (angles != profile.constEnd()) {
        const QVariantList list = angles.value().toList();
        for (qsizetype i = 0; i < list.size() && i < qsizetype(std::size(kSpeakerAngles)); ++i)
            details.insert(toQString(kSpeakerAngles[i]), list.at(i));
    }

    const QVariantMap eqValues = profile.value(kEQValueList).toMap();
    const auto custom = eqValues.constFind(kCustom);
    if (custom != eqValues.constEnd()) {
        const QVariantMap entries = custom.value().toMap();
        QVariantList bands;
        for (const BandRow &row : kBands) {
            const auto entry = entries.constFind(QString::number(row.frequency));
            if (entry == entries.constEnd())
                continue;
            QVariantMap band{{kFreq, row.frequency}};
            copyIfPresent(band, kGain, entry.value().toMap(), kSoundIntensity);
            bands.append(band);
        }
        details.insert(kCustomEQ, QVariantMap{{kBand, bands}});
    }
}

void QvAudioConverter::parseCoreDataToAudio(QVariantMap &profile, const QVariantMap &details)
{
    for (const AudioRow &row : kAudioKeys) {
        const auto it = details.constFind(toQString(row.storedKey));
        if (it != details.constEnd())
            profile.insert(toQString(row.engineKey), fromStore(it.value(), row.conversion));
    }

    QVariantList angles;
    for (std::string_view key : kSpeakerAngles)
        angles.append(details.value(toQString(key), 0));
    profile.insert(kCalibration, angles);

    const QVariantMap customEQ = details.value(kCustomEQ).toMap();
    const auto bands = customEQ.constFind(kBand);
    if (bands != customEQ.constEnd()) {
        QVariantMap entries;
        for (const QVariant &value : bands.value().toList()) {
            const QVariantMap band = value.toMap();
            const BandRow *row = bandOf(QvStorageValue::integerValue(band.value(kFreq)));
            if (!row || !band.contains(kFreq))
                continue;
            QVariantMap entry{{kFrequencyName, toQString(row->label)}};
            copyIfPresent(entry, kSoundIntensity, band, kGain);
            entries.insert(QString::number(row->frequency), entry);
        }
        profile.insert(kEQValueList, QVariantMap{{kCustom, entries}});
    }
}

void QvAudioConverter::parseMicToCoreData(QVariantMap &details, const QVariantMap &profile)
{
    const auto rate = profile.constFind(kSamplingRate);
    if (rate != profile.constEnd())
        details.insert(kSamplingRate, storedSamplingRate(rate.value()));
    copyIfPresent(details, kBitRate, profile, kBitRate);
}

void QvAudioConverter::parseCoreDataToMic(QVariantMap &profile, const QVariantMap &details)
{
    const auto rate = details.constFind(kSamplingRate);
    if (rate != details.constEnd())
        profile.insert(kSamplingRate, float(QvStorageValue::integerValue(rate.value())) / 1000.0f);
    copyIfPresent(profile, kBitRate, details, kBitRate);
}

} // namespace qv
