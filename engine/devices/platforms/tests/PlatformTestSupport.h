#pragma once
// Shared pieces of the platform tests: byte lists, the fields of a request
// report, and a product attached to a simulated device with parameter and
// reply buffers, which runs one method of a platform class or sends one
// command through the dispatcher.

#include "engine/devices/QvCommandProcessor.h"
#include "engine/devices/QvPlatform.h"
#include "engine/devices/QvPlatformMethod.h"
#include "engine/devices/tests/DeviceTestSupport.h"
#include "testing/simdevices/QvSimulatedProduct.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <memory>

inline QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (const int v : values)
        out.append(char(v));
    return out;
}

// A big-endian 16-bit field of a report.
inline quint16 u16(const QByteArray &report, int at)
{
    return quint16((quint8(report[at]) << 8) | quint8(report[at + 1]));
}

// A request report's size (byte 5), command code (bytes 6-7) and data area
// (from byte 8).
inline int requestSize(const QByteArray &request)
{
    return quint8(request[5]);
}
inline quint16 requestCode(const QByteArray &request)
{
    return u16(request, 6);
}
inline QByteArray requestData(const QByteArray &request, int count)
{
    return request.mid(8, count);
}

template <typename Sim>
struct PlatformBench
{
    std::shared_ptr<Sim> sim = std::make_shared<Sim>();
    QvSimulatedProduct product;
    quint16 platformNumber;
    // The class whose methods run() calls (none: dispatch only).
    const QvPlatform *platform;
    std::array<quint8, 256> params {};
    std::array<quint8, 256> reply {};

    explicit PlatformBench(quint16 number, const QvPlatform *cls = nullptr)
        : product(sim, freshProductID(), number), platformNumber(number), platform(cls)
    {
    }

    void setParams(const QByteArray &p) { std::copy(p.begin(), p.end(), params.begin()); }

    int runMethod(QvPlatformMethod method, const quint8 *parameters, quint8 *answer)
    {
        const QvPlatform::Command command = platform ? platform->command(method) : nullptr;
        EXPECT_NE(command, nullptr);
        return command ? command(*platform, product.device(), parameters, answer) : -1;
    }

    // Through the dispatcher, with the parameter and reply buffers.
    int execute(quint8 commandClass, quint16 code)
    {
        return QvCommandProcessor::executeCommandToDevice(product.device(), platformNumber, commandClass, code,
                                                          params.data(), reply.data());
    }

    QByteArray replyBytes(int from, int count) const
    {
        return QByteArray(reinterpret_cast<const char *>(reply.data()) + from, count);
    }
};
