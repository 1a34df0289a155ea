#include "apps/updater/QvAvnerasFirmWare.h"

#include "platform/foundation/Clock.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace qv::updater {

namespace {

constexpr quint8 kReportID = 0xFF;
constexpr quint8 kAnswerMarker = 0xFE;

using Report = std::array<quint8, QvAvnerasFirmWare::kReportSize>;

Report request(std::initializer_list<quint8> bytes)
{
    Report report {};
    std::copy(bytes.begin(), bytes.end(), report.begin());
    return report;
}

} // namespace

quint8 QvAvnerasFirmWare::queryEditionId()
{
    const Report requests[] = {
        request({0xFF, 0x0A, 0x00, 0xFF, 0x04, 0x00, 0x00, 0x0C, 0x00, 0x2E, 0xC4, 0x10, 0x7F, 0x00, 0x00, 0x60, 0xC0,
                 0x01, 0x00}),
        request({0xFF, 0x0A, 0x00, 0xFF, 0x04, 0x00, 0x00, 0x02, 0x84}),
        request({0xFF, 0x0A, 0x00, 0xFD, 0x04, 0x00, 0x00, 0x05, 0x81, 0x60, 0xC0, 0x01}),
    };
    bool first = true;
    for (const Report &r : requests) {
        if (!first)
            qv::Clock::current().sleepFor(kRequestPause);
        first = false;
        if (setHIDReportWithType(qv::hid::feature, r) != 0)
            return 0;
    }
    for (int i = 0; i < kMaxReads; ++i) {
        Report answer {};
        (void)getHIDReportWithType(qv::hid::feature, kReportID, answer);
        if (answer[3] == kAnswerMarker)
            return answer[11];
    }
    return 0;
}

} // namespace qv::updater
