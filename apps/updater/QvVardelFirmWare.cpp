#include "apps/updater/QvVardelFirmWare.h"

#include <algorithm>

namespace qv::updater {

namespace {
constexpr quint8 kRequestID = 4;
constexpr quint8 kAnswerID = 5;
} // namespace

QvVardelFirmWare::QvVardelFirmWare(Access access, quint16 platform, std::array<quint8, 5> editionRequest)
    : QvHeadsetFirmWare(std::move(access), platform), _editionRequest(editionRequest)
{
}

std::optional<QvVardelFirmWare::Report> QvVardelFirmWare::exchange(std::span<const quint8> request)
{
    Report out {};
    std::copy_n(request.begin(), std::min(request.size(), out.size()), out.begin());
    out[0] = kRequestID;
    if (setHIDReportWithType(qv::hid::output, out) != 0)
        return std::nullopt;
    Report answer {};
    (void)getHIDReportWithType(qv::hid::input, kAnswerID, answer);
    if (answer[0] != kAnswerID)
        return std::nullopt;
    return answer;
}

quint8 QvVardelFirmWare::queryEditionId()
{
    const std::optional<Report> answer = exchange(_editionRequest);
    return answer ? (*answer)[1] : 0;
}

} // namespace qv::updater
