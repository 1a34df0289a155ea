#include "testing/simdevices/QvSimulatedBootloader.h"

namespace {

constexpr quint8 kOut = 0x40;
constexpr quint8 kIn = 0xC0;
constexpr quint8 kFailed = 0xFF;
constexpr int kFlashSize = 0x10000;
constexpr int kTolvanePage = 128;
constexpr quint16 kTolvaneFirstPage = 6;

} // namespace

QvSimulatedBootloader::QvSimulatedBootloader(quint16 servedProduct)
    : _served(servedProduct)
    , _flash(kFlashSize, char(0))
{
}

void QvSimulatedBootloader::attach(qv::usb::SimulatedUsbBackend &backend, quint16 vendorID)
{
    backend.addDevice(vendorID, kProductID, handler(), _served);
}

qv::usb::SimulatedUsbBackend::Handler QvSimulatedBootloader::handler()
{
    std::shared_ptr<QvSimulatedBootloader> self = shared_from_this();
    return [self](const qv::usb::ControlSetup &setup, std::span<quint8> data) { return self->answer(setup, data); };
}

void QvSimulatedBootloader::hold(quint8 request)
{
    std::lock_guard guard(_lock);
    _held = request;
}

bool QvSimulatedBootloader::waitUntilHeld(std::chrono::milliseconds limit)
{
    std::unique_lock guard(_lock);
    return _holdChanged.wait_for(guard, limit, [this] { return _holding; });
}

void QvSimulatedBootloader::release()
{
    {
        std::lock_guard guard(_lock);
        _held.reset();
    }
    _holdChanged.notify_all();
}

std::optional<std::size_t> QvSimulatedBootloader::answer(const qv::usb::ControlSetup &setup, std::span<quint8> data)
{
    std::unique_lock guard(_lock);
    if (_held == setup.request) {
        _holding = true;
        _holdChanged.notify_all();
        _holdChanged.wait(guard, [this] { return !_held; });
        _holding = false;
    }
    Transfer transfer {setup.requestType, setup.request, setup.value, setup.index, quint16(data.size()), {}};
    if (setup.requestType == kOut)
        transfer.data = QByteArray(reinterpret_cast<const char *>(data.data()), qsizetype(data.size()));
    std::optional<std::size_t> moved;
    if (int &failures = _failures[setup.request]; failures > 0) {
        --failures;
    } else if (setup.requestType == kOut) {
        moved = hostToDevice(setup, data);
    } else if (setup.requestType == kIn) {
        moved = deviceToHost(setup, data);
        if (moved)
            transfer.data = QByteArray(reinterpret_cast<const char *>(data.data()), qsizetype(*moved));
    }
    _transfers.append(transfer);
    return moved;
}

std::optional<std::size_t> QvSimulatedBootloader::hostToDevice(const qv::usb::ControlSetup &setup,
                                                               std::span<quint8> data)
{
    const bool tolvane = _served == 57;
    switch (setup.request) {
    case 0x82:
        if (setup.index < setup.value || !data.empty())
            return std::nullopt;
        for (int address = setup.value; address <= setup.index; ++address)
            _flash[address] = char(0xFF);
        _status = 0;
        return 0;
    case 0x81:
        if (tolvane) {
            if (data.size() != std::size_t(kTolvanePage) || setup.value < kTolvaneFirstPage)
                return std::nullopt;
            const qsizetype at = qsizetype(setup.value - kTolvaneFirstPage) * kTolvanePage;
            if (_pages.size() < at + kTolvanePage)
                _pages.resize(at + kTolvanePage, char(0xFF));
            _pages.replace(at, kTolvanePage, reinterpret_cast<const char *>(data.data()), kTolvanePage);
            _status = 0;
            return data.size();
        }
        if (data.empty() || data.size() > 8 || setup.index < setup.value
            || std::size_t(setup.index - setup.value + 1) != data.size())
            return std::nullopt;
        _status = 0;
        for (std::size_t i = 0; i < data.size(); ++i) {
            const int address = setup.value + int(i);
            const quint8 result = quint8(_flash.at(address)) & data[i];
            _flash[address] = char(result);
            if (result != data[i]) {
                _status = kFailed;
                _faulty = true;
            }
        }
        return data.size();
    case 0x87: {
        if (!tolvane || data.size() != std::size_t(kTolvanePage) || setup.value < kTolvaneFirstPage)
            return std::nullopt;
        const qsizetype at = qsizetype(setup.value - kTolvaneFirstPage) * kTolvanePage;
        const QByteArray sent(reinterpret_cast<const char *>(data.data()), kTolvanePage);
        _status = _pages.mid(at, kTolvanePage) == sent ? 0 : kFailed;
        return data.size();
    }
    case 0x80:
        if (!tolvane || data.size() != 256)
            return std::nullopt;
        if (_firstStage.size() < setup.index + 256)
            _firstStage.resize(setup.index + 256, '\0');
        _firstStage.replace(setup.index, 256, reinterpret_cast<const char *>(data.data()), 256);
        _status = 0;
        return data.size();
    case 0x83:
        if (setup.value != 1)
            return std::nullopt;
        _checkStarted = true;
        return 0;
    case 0x84:
        _left = true;
        return data.size();
    default:
        return std::nullopt;
    }
}

std::optional<std::size_t> QvSimulatedBootloader::deviceToHost(const qv::usb::ControlSetup &setup,
                                                               std::span<quint8> data)
{
    if (setup.request == 0x8F && data.size() == 1) {
        data[0] = _queuedStatus.isEmpty() ? _status : _queuedStatus.takeFirst();
        return 1;
    }
    if (setup.request == 0x83 && data.size() == 2 && _checkStarted) {
        data[0] = 0;
        data[1] = _faulty ? 1 : 0;
        return 2;
    }
    return std::nullopt;
}

QByteArray QvSimulatedBootloader::flash() const
{
    std::lock_guard guard(_lock);
    return _flash;
}

QByteArray QvSimulatedBootloader::pageImage() const
{
    std::lock_guard guard(_lock);
    return _pages;
}

QByteArray QvSimulatedBootloader::firstStage() const
{
    std::lock_guard guard(_lock);
    return _firstStage;
}

QList<QvSimulatedBootloader::Transfer> QvSimulatedBootloader::transfers() const
{
    std::lock_guard guard(_lock);
    return _transfers;
}

QList<QvSimulatedBootloader::Transfer> QvSimulatedBootloader::transfers(quint8 request) const
{
    QList<Transfer> matching;
    for (const Transfer &transfer : transfers())
        if (transfer.request == request)
            matching.append(transfer);
    return matching;
}

bool QvSimulatedBootloader::left() const
{
    std::lock_guard guard(_lock);
    return _left;
}

void QvSimulatedBootloader::queueStatus(QList<quint8> values)
{
    std::lock_guard guard(_lock);
    _queuedStatus += values;
}

void QvSimulatedBootloader::failRequest(quint8 request, int times)
{
    std::lock_guard guard(_lock);
    _failures[request] = times;
}
