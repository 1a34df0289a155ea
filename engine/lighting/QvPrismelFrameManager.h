#pragma once
// Sends composed lighting frames to a device: one colour command per matrix
// row, then the command that shows the rows. Platforms 0x4000 and 0x4001
// take the class-0x0F commands, every other platform the class-3 ones.
//
// Frames are sent on a worker of this object's own, one at a time; a newer
// frame replaces one that has not started sending, so at most one frame
// waits. pushFrame is called from the compositor's refresh queue; the
// turn-off goes out on the caller's thread.

#include "engine/lighting/QvPrismelColor.h"
#include "engine/lighting/QvPrismelFrame.h"
#include "engine/lighting/QvPrismelLightingDevice.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/SerialQueue.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <span>

namespace qv {

class QvPrismelDeviceManagerInterface;

class QvPrismelFrameManager
{
    struct Passkey
    {
    };

public:
    static constexpr quint8 rowCommandClass = 0x03;
    static constexpr quint16 rowCommand = 0x030B;
    static constexpr quint16 effectCommand = 0x030A;
    static constexpr qsizetype rowCommandSize = 70;
    static constexpr qsizetype effectCommandSize = 16;
    static constexpr qint64 rowColumns = 22;

    static constexpr quint8 prismelCommandClass = 0x0F;
    static constexpr quint16 prismelRowCommand = 0x0F03;
    static constexpr quint16 prismelEffectCommand = 0x0F02;
    static constexpr qsizetype prismelRowCommandSize = 74;
    static constexpr qsizetype prismelEffectCommandSize = 17;
    static constexpr qint64 prismelRowColumns = 23;

    // Nothing for a missing device. The device manager (may be null: a 6 x 22
    // matrix) gives the matrix size and the class-0x0F last column; it must
    // outlive this object.
    [[nodiscard]] static std::unique_ptr<QvPrismelFrameManager>
    initWithDevice(std::shared_ptr<QvPrismelLightingDevice> device, quint16 platform,
                   const QvPrismelDeviceManagerInterface *deviceManager);
    QvPrismelFrameManager(Passkey, std::shared_ptr<QvPrismelLightingDevice> device, quint16 platform,
                          const QvPrismelDeviceManagerInterface *deviceManager);
    ~QvPrismelFrameManager();
    QvPrismelFrameManager(const QvPrismelFrameManager &) = delete;
    QvPrismelFrameManager &operator=(const QvPrismelFrameManager &) = delete;

    // Whether the platform takes the class-0x0F commands.
    static bool isPrismelPlatform(quint16 platform) { return (platform & ~quint16(1)) == 0x4000; }

    // Queues the frame (nullopt: a blank frame) in place of a waiting one;
    // nothing while the device is missing or detached. Always false.
    bool pushFrame(std::optional<QvPrismelFrame> frame);
    // Sends the frame on the caller's thread.
    void setRGBMatrix(const std::optional<QvPrismelFrame> &frame);
    void clearRGBMatrix() { setRGBMatrix(std::nullopt); }
    // Attached device: drops the waiting frame and sends the turn-off.
    void clearMatrix();
    // Waits until no frame is waiting or being sent, at most the limit (on
    // Clock::current()); answers whether the worker is idle.
    [[nodiscard]] bool waitForAllOperationsToFinish(Clock::Duration limit);
    // Attached device: drops the waiting frame.
    void cancelAll();
    // Sends the turn-off on the caller's thread.
    void executeFinal();

    // One row: rgbList holds matrixMaxColumns() colours.
    void setPerRowLEDRGB(quint8 row, std::span<const QvPrismelRgb> rgbList, QvPrismelLightingDevice &device,
                         quint16 platform);
    void setKBRGBLEDEffectToDevice(QvPrismelLightingDevice &device, quint16 platform);
    void setKBRGBTurnOffLEDEffectToDevice(QvPrismelLightingDevice &device, quint16 platform);
    void setPrismelPerRowLEDRGB(quint8 row, std::span<const QvPrismelRgb> rgbList, QvPrismelLightingDevice &device,
                                quint16 platform);
    void setPrismelKBRGBLEDEffectToDevice(QvPrismelLightingDevice &device, quint16 platform);
    // The class-0x0F turn-off; the turn-off above leaves these platforms alone.
    void setPrismelKBRGBTurnOffLEDEffectToDevice(QvPrismelLightingDevice &device, quint16 platform);

    qint64 matrixMaxRows() const { return _matrixMaxRows; }
    qint64 matrixMaxColumns() const { return _matrixMaxColumns; }
    quint16 platform() const { return _platform; }

private:
    // Counts a queued operation until it has run or was dropped.
    class Pending;

    void operationStarted();
    void operationEnded();

    std::shared_ptr<QvPrismelLightingDevice> _device;
    quint16 _platform;
    const QvPrismelDeviceManagerInterface *_deviceManager;
    QvPrismelRgb _baseColor; // black, never changed
    qint64 _matrixMaxRows;
    qint64 _matrixMaxColumns;

    std::mutex _idleLock;
    std::condition_variable _idleChanged;
    int _operations = 0;

    SerialQueue _frameQueue; // last: stops before the state its work uses
};

} // namespace qv
