#include "testing/simdevices/QvSimulatedLayoutQueryLink.h"

QvSimulatedLayoutQueryLink::QvSimulatedLayoutQueryLink(std::shared_ptr<QvSimulatedDevice2500> device,
                                                       std::shared_ptr<Counters> counters, int failingSets,
                                                       qv::ManualClock *clock, qv::Clock::Duration readTime)
    : _device(std::move(device)), _counters(std::move(counters)), _failingSets(failingSets), _clock(clock),
      _readTime(readTime)
{
    ++_counters->opens;
}

int QvSimulatedLayoutQueryLink::setFeatureReport(quint32 reportID, std::span<const quint8> report)
{
    ++_counters->sets;
    if (_counters->sets <= _failingSets)
        return 1; // any failure
    return _device->sendHIDReportWithType(2, reportID, report);
}

int QvSimulatedLayoutQueryLink::getFeatureReport(quint32 reportID, std::span<quint8> buffer, qint64 *length)
{
    ++_counters->reads;
    if (_clock)
        _clock->advance(_readTime);
    return _device->getHIDReportWithType(2, reportID, buffer, length);
}
