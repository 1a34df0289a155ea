#pragma once
// The maker's USB bootloader as the simulated USB backend shows it: product
// id 0x110D, its release number the product whose firmware it holds. It
// keeps a 64 KiB flash (erased = 0xFF) and answers the vendor requests of
// the flashing: erase (0x82, the range value..index), program (0x81: a
// chunk of 1 to 8 bytes at value..index; programming only clears bits, so
// a byte written into an unerased cell fails the status), status (0x8F),
// image check (0x83 out starts it, 0x83 in reads it, 0 = good), leave
// (0x84). Serving product 57 it takes the first-stage image (0x80 blocks at
// index) and the program and verify pages (0x81, 0x87: 128 bytes, page
// number in value). Every transfer is logged. Thread-safe.
#include "platform/usb/UsbBackend.h"

#include <QByteArray>
#include <QHash>
#include <QList>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

class QvSimulatedBootloader : public std::enable_shared_from_this<QvSimulatedBootloader>
{
public:
    static constexpr quint16 kProductID = 0x110D;

    struct Transfer
    {
        quint8 requestType = 0;
        quint8 request = 0;
        quint16 value = 0;
        quint16 index = 0;
        quint16 length = 0;
        QByteArray data; // sent (out) or answered (in)
    };

    explicit QvSimulatedBootloader(quint16 servedProduct);

    // Adds it to the backend (its watchers hear of it on this thread).
    void attach(qv::usb::SimulatedUsbBackend &backend, quint16 vendorID);
    [[nodiscard]] qv::usb::SimulatedUsbBackend::Handler handler();

    [[nodiscard]] QByteArray flash() const;
    // The product 57 image as programmed pages, from page 6 on.
    [[nodiscard]] QByteArray pageImage() const;
    [[nodiscard]] QByteArray firstStage() const;
    [[nodiscard]] QList<Transfer> transfers() const;
    [[nodiscard]] QList<Transfer> transfers(quint8 request) const;
    [[nodiscard]] bool left() const;

    // The next status reads answer these values first.
    void queueStatus(QList<quint8> values);
    // Transfers of the request fail this many times (nothing is done).
    void failRequest(quint8 request, int times);
    // Transfers of the request wait, on their thread, until release().
    void hold(quint8 request);
    // True once a transfer waits at the held request.
    [[nodiscard]] bool waitUntilHeld(std::chrono::milliseconds limit);
    void release();

private:
    std::optional<std::size_t> answer(const qv::usb::ControlSetup &setup, std::span<quint8> data);
    std::optional<std::size_t> hostToDevice(const qv::usb::ControlSetup &setup, std::span<quint8> data);
    std::optional<std::size_t> deviceToHost(const qv::usb::ControlSetup &setup, std::span<quint8> data);

    const quint16 _served;
    mutable std::mutex _lock;
    std::condition_variable _holdChanged;
    std::optional<quint8> _held;
    bool _holding = false;
    QByteArray _flash;
    QByteArray _pages;
    QByteArray _firstStage;
    QList<Transfer> _transfers;
    QList<quint8> _queuedStatus;
    QHash<quint8, int> _failures;
    quint8 _status = 0;
    bool _checkStarted = false;
    bool _faulty = false;
    bool _left = false;
};
