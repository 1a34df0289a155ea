#pragma once
// Converts a headset's audio settings and a microphone's settings between
// the engine's profile keys and the store's audio and microphone profile
// details: renamed keys, the virtual speaker angles, the custom equaliser
// and the sampling rate. Pure; runs on its caller's thread.

#include <QVariantMap>

namespace qv {

class QvAudioConverter
{
public:
    // Adds the stored audio keys of the engine profile to `details`.
    static void parseAudioToCoreData(QVariantMap &details, const QVariantMap &profile);
    // Adds the engine's audio keys of the stored details to `profile`;
    // "Calibration" is always written.
    static void parseCoreDataToAudio(QVariantMap &profile, const QVariantMap &details);
    static void parseMicToCoreData(QVariantMap &details, const QVariantMap &profile);
    static void parseCoreDataToMic(QVariantMap &profile, const QVariantMap &details);
};

} // namespace qv
