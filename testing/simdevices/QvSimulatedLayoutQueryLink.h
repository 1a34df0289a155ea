#pragma once
// The keyboard-layout query's own link to a simulated 0x2500 device: its
// feature reports go to the device's link. The first failingSets sets fail;
// each read can move the manual clock on by readTime.

#include "engine/devices/platforms/QvLayoutQueryLink.h"
#include "testing/simdevices/QvSimulatedDevice2500.h"

#include "platform/foundation/Clock.h"

#include <memory>

class QvSimulatedLayoutQueryLink final : public QvLayoutQueryLink
{
public:
    struct Counters
    {
        int sets = 0;
        int reads = 0;
        int opens = 0;
    };

    QvSimulatedLayoutQueryLink(std::shared_ptr<QvSimulatedDevice2500> device, std::shared_ptr<Counters> counters,
                               int failingSets, qv::ManualClock *clock, qv::Clock::Duration readTime);

    int setFeatureReport(quint32 reportID, std::span<const quint8> report) override;
    int getFeatureReport(quint32 reportID, std::span<quint8> buffer, qint64 *length) override;

private:
    std::shared_ptr<QvSimulatedDevice2500> _device;
    std::shared_ptr<Counters> _counters;
    int _failingSets;
    qv::ManualClock *_clock;
    qv::Clock::Duration _readTime;
};
