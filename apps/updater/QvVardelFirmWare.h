#pragma once
// The edition question to a headset of the Vardel platform (0xC300): a
// register read in output report 4, answered in input report 5 with the
// edition id in byte 1. The Vardel 3000 class reuses the exchange.
#include "apps/updater/QvHeadsetFirmWare.h"

#include <array>
#include <optional>

namespace qv::updater {

class QvVardelFirmWare : public QvHeadsetFirmWare
{
public:
    static constexpr quint16 kPlatform = 0xC300;
    static constexpr std::size_t kReportSize = 37;
    using Report = std::array<quint8, kReportSize>;

    explicit QvVardelFirmWare(Access access)
        : QvVardelFirmWare(std::move(access), kPlatform, {0x04, 0x20, 0x01, 0x7F, 0x20})
    {
    }

    quint8 queryEditionId() override;

protected:
    QvVardelFirmWare(Access access, quint16 platform, std::array<quint8, 5> editionRequest);
    // Sends the request (report id 4, zero-padded to 37 bytes) and reads
    // input report 5: the answer when its byte 0 is 5.
    std::optional<Report> exchange(std::span<const quint8> request);

private:
    std::array<quint8, 5> _editionRequest;
};

} // namespace qv::updater
