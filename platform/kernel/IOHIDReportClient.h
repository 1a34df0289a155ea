#pragma once
// The driver side of a report provider: what a provider calls with each
// report its device sends.

#include "platform/kernel/IOHIDElement.h"

#include <cstdint>

namespace qv::kernel {

class IOMemoryDescriptor;

class IOHIDReportClient
{
public:
    virtual ~IOHIDReportClient() = default;
    virtual void handleProviderReport(std::uint64_t timeStamp, IOMemoryDescriptor *report, IOHIDReportType type,
                                      std::uint8_t reportID) = 0;
};

} // namespace qv::kernel
