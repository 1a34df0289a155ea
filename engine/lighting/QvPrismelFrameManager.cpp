#include "engine/lighting/QvPrismelFrameManager.h"

#include "engine/lighting/QvPrismelDeviceManagerInterface.h"
#include "engine/lighting/QvPrismelMatrixSize.h"

#include <algorithm>
#include <array>
#include <vector>

namespace qv {

namespace {

constexpr std::array<quint8, QvPrismelFrameManager::effectCommandSize> kShowFrame{0x05};
constexpr std::array<quint8, QvPrismelFrameManager::effectCommandSize> kTurnOff{0x00, 0, 0, 0, 0, 0x01};
constexpr std::array<quint8, QvPrismelFrameManager::prismelEffectCommandSize> kPrismelShowFrame{0x00, 0x05, 0x08};
constexpr std::array<quint8, QvPrismelFrameManager::prismelEffectCommandSize> kPrismelTurnOff{0x00, 0x05, 0x00};

} // namespace

class QvPrismelFrameManager::Pending
{
public:
    explicit Pending(QvPrismelFrameManager &owner) : _owner(owner) { _owner.operationStarted(); }
    ~Pending() { _owner.operationEnded(); }
    Pending(const Pending &) = delete;
    Pending &operator=(const Pending &) = delete;

private:
    QvPrismelFrameManager &_owner;
};

std::unique_ptr<QvPrismelFrameManager>
QvPrismelFrameManager::initWithDevice(std::shared_ptr<QvPrismelLightingDevice> device, quint16 platform,
                                      const QvPrismelDeviceManagerInterface *deviceManager)
{
    if (!device)
        return nullptr;
    return std::make_unique<QvPrismelFrameManager>(Passkey{}, std::move(device), platform, deviceManager);
}

QvPrismelFrameManager::QvPrismelFrameManager(Passkey, std::shared_ptr<QvPrismelLightingDevice> device,
                                             quint16 platform, const QvPrismelDeviceManagerInterface *deviceManager)
    : _device(std::move(device))
    , _platform(platform)
    , _deviceManager(deviceManager)
    , _matrixMaxRows(QvPrismelMatrixSize::clampedRows(deviceManager ? deviceManager->prismelMatrixMaxRow()
                                                                    : QvPrismelMatrixSize::defaultRows))
    // A row command carries only so many columns; a wider product is cut to it.
    , _matrixMaxColumns(std::min(QvPrismelMatrixSize::clampedColumns(deviceManager
                                                                         ? deviceManager->prismelMatrixMaxColumn()
                                                                         : QvPrismelMatrixSize::defaultColumns),
                                 isPrismelPlatform(platform) ? prismelRowColumns : rowColumns))
    , _frameQueue(QStringLiteral("com.quorvikhub.qvprismelframemanager.frameq"))
{
}

QvPrismelFrameManager::~QvPrismelFrameManager() = default;

bool QvPrismelFrameManager::pushFrame(std::optional<QvPrismelFrame> frame)
{
    if (!_device || !_device->isDeviceAttached())
        return false;
    auto pending = std::make_shared<Pending>(*this);
    _frameQueue.cancelPending();
    _frameQueue.async([this, frame = std::move(frame), pending = std::move(pending)] {
        if (_device->isDeviceAttached())
            setRGBMatrix(frame);
    });
    return false;
}

void QvPrismelFrameManager::operationStarted()
{
    std::lock_guard guard(_idleLock);
    ++_operations;
}

void QvPrismelFrameManager::operationEnded()
{
    std::lock_guard guard(_idleLock);
    --_operations;
    _idleChanged.notify_all();
}

void QvPrismelFrameManager::setRGBMatrix(const std::optional<QvPrismelFrame> &frame)
{
    const qint64 rows = _matrixMaxRows;
    const qint64 columns = _matrixMaxColumns;
    std::vector<QvPrismelRgb> colours(size_t(rows * columns), _baseColor);
    if (frame) {
        for (const QvPrismelFrame::Item &item : *frame) {
            const QvPrismelFrameEntry &entry = item.entry;
            if (entry.row < 0 || entry.row >= rows || entry.column < 0 || entry.column >= columns)
                continue;
            colours[size_t(entry.row * columns + entry.column)] = {QvPrismelFrameEntry::channelByte(entry.red),
                                                                   QvPrismelFrameEntry::channelByte(entry.green),
                                                                   QvPrismelFrameEntry::channelByte(entry.blue)};
        }
    }
    const std::span<const QvPrismelRgb> all(colours);
    for (qint64 row = 0; row < rows; ++row)
        setPerRowLEDRGB(quint8(row), all.subspan(size_t(row * columns), size_t(columns)), *_device, _platform);
    setKBRGBLEDEffectToDevice(*_device, _platform);
}

void QvPrismelFrameManager::clearMatrix()
{
    if (!_device || !_device->isDeviceAttached())
        return;
    _frameQueue.cancelPending();
    setKBRGBTurnOffLEDEffectToDevice(*_device, _platform);
}

bool QvPrismelFrameManager::waitForAllOperationsToFinish(Clock::Duration limit)
{
    if (_frameQueue.isCurrent())
        return true; // the caller is the operation
    bool manual = false;
    const Clock::TimePoint deadline = Clock::currentNow(&manual) + limit;
    // A manual clock moves only when a test advances it; wake up to look.
    const int listener = Clock::addCurrentClockListener([this] {
        std::lock_guard guard(_idleLock);
        _idleChanged.notify_all();
    });
    bool idle = false;
    {
        std::unique_lock lock(_idleLock);
        while (_operations > 0) {
            const Clock::TimePoint now = Clock::currentNow(&manual);
            if (now >= deadline)
                break;
            if (manual)
                _idleChanged.wait(lock);
            else
                _idleChanged.wait_for(lock, deadline - now);
        }
        idle = _operations == 0;
    }
    Clock::removeCurrentClockListener(listener);
    return idle;
}

void QvPrismelFrameManager::cancelAll()
{
    if (!_device || !_device->isDeviceAttached())
        return;
    _frameQueue.cancelPending();
}

void QvPrismelFrameManager::executeFinal()
{
    if (_device)
        setKBRGBTurnOffLEDEffectToDevice(*_device, _platform);
}

void QvPrismelFrameManager::setPerRowLEDRGB(quint8 row, std::span<const QvPrismelRgb> rgbList,
                                            QvPrismelLightingDevice &device, quint16 platform)
{
    if (isPrismelPlatform(platform)) {
        setPrismelPerRowLEDRGB(row, rgbList, device, platform);
        return;
    }
    std::array<quint8, rowCommandSize> data{};
    data[0] = 0xFF;
    data[1] = row;
    data[2] = 0x00;
    data[3] = quint8(rowColumns - 1);
    const size_t count = std::min(rgbList.size(), size_t(rowColumns));
    for (size_t column = 0; column < count; ++column) {
        data[4 + column] = rgbList[column].red;
        data[4 + rowColumns + column] = rgbList[column].green;
        data[4 + 2 * rowColumns + column] = rgbList[column].blue;
    }
    // The result is not looked at: the next frame sends every row again.
    (void)device.executeCommandToDevice(platform, rowCommandClass, rowCommand, data);
}

void QvPrismelFrameManager::setKBRGBLEDEffectToDevice(QvPrismelLightingDevice &device, quint16 platform)
{
    if (isPrismelPlatform(platform)) {
        setPrismelKBRGBLEDEffectToDevice(device, platform);
        return;
    }
    (void)device.executeCommandToDevice(platform, rowCommandClass, effectCommand, kShowFrame);
}

void QvPrismelFrameManager::setKBRGBTurnOffLEDEffectToDevice(QvPrismelLightingDevice &device, quint16 platform)
{
    if (isPrismelPlatform(platform))
        return;
    (void)device.executeCommandToDevice(platform, rowCommandClass, effectCommand, kTurnOff);
}

void QvPrismelFrameManager::setPrismelPerRowLEDRGB(quint8 row, std::span<const QvPrismelRgb> rgbList,
                                                   QvPrismelLightingDevice &device, quint16 platform)
{
    std::array<quint8, prismelRowCommandSize> data{};
    data[0] = 0x00;
    data[1] = 0x05;
    data[2] = row;
    data[3] = 0x00;
    data[4] = _deviceManager ? _deviceManager->prismelMatrixColumnEnd() : QvPrismelMatrixSize::defaultColumnEnd;
    const size_t count = std::min(rgbList.size(), size_t(prismelRowColumns));
    for (size_t column = 0; column < count; ++column) {
        data[5 + column] = rgbList[column].red;
        data[5 + prismelRowColumns + column] = rgbList[column].green;
        data[5 + 2 * prismelRowColumns + column] = rgbList[column].blue;
    }
    (void)device.executeCommandToDevice(platform, prismelCommandClass, prismelRowCommand, data);
}

void QvPrismelFrameManager::setPrismelKBRGBLEDEffectToDevice(QvPrismelLightingDevice &device, quint16 platform)
{
    (void)device.executeCommandToDevice(platform, prismelCommandClass, prismelEffectCommand, kPrismelShowFrame);
}

void QvPrismelFrameManager::setPrismelKBRGBTurnOffLEDEffectToDevice(QvPrismelLightingDevice &device, quint16 platform)
{
    (void)device.executeCommandToDevice(platform, prismelCommandClass, prismelEffectCommand, kPrismelTurnOff);
}

} // namespace qv
