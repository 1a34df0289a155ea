#pragma once
// The edition question to a headset of the Avnera-chip platform (0xF003):
// three 64-byte feature reports (report id 255) 50 ms apart, then reads of
// feature report 255 until one carries 0xFE in byte 3; the edition id is
// its byte 11.
#include "apps/updater/QvHeadsetFirmWare.h"

namespace qv::updater {

class QvAvnerasFirmWare final : public QvHeadsetFirmWare
{
public:
    static constexpr quint16 kPlatform = 0xF003;
    static constexpr std::size_t kReportSize = 64;
    static constexpr int kMaxReads = 1000;
    static constexpr std::chrono::milliseconds kRequestPause {50};

    explicit QvAvnerasFirmWare(Access access) : QvHeadsetFirmWare(std::move(access), kPlatform) {}

    quint8 queryEditionId() override;
};

} // namespace qv::updater
