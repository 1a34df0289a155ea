#pragma once
// A device's key-assignment runtime (QvOTFProcessor) as the device object
// uses it. The kernel requests answer the link's result codes, 252 without a
// link.

#include <QByteArrayView>
#include <QVariantList>
#include <QVariantMap>

class QvOTFProcessorInterface
{
public:
    virtual ~QvOTFProcessorInterface() = default;

    virtual void setFlushToDriver(bool flush) = 0;
    virtual void setMacros(const QVariantList &macros) = 0;
    virtual void setProfiles(const QVariantList &profiles) = 0;
    virtual void setSettings(const QVariantMap &settings) = 0;
    // One message of the kernel extension, as received.
    virtual void handleMapping(QByteArrayView message) = 0;

    [[nodiscard]] virtual int setDPIToDriverWithXRes(qint32 xRes, qint32 yRes, qint32 maxDPI, bool driverToHandle) = 0;
    [[nodiscard]] virtual int setGameModeToDriver(bool on) = 0;
    [[nodiscard]] virtual int setKeyboardLayoutToDriver(quint8 layout) = 0;
    [[nodiscard]] virtual int setBlockReport(bool block) = 0;
    [[nodiscard]] virtual int setAcceptRawKey(bool accept) = 0;
    [[nodiscard]] virtual int setAcceptHidKey(bool accept) = 0;
    [[nodiscard]] virtual int setCalibrationStarted(bool started) = 0;
    [[nodiscard]] virtual int setOTFPressed(bool pressed) = 0;
    virtual void setListenToAppBecomeActiveNotification(bool listen) = 0;

    // The multimedia key map (mapping table 4) and the recording flag; a
    // runtime without them answers 252 and ignores the flag.
    [[nodiscard]] virtual int setMultimediaMapToDriver(const QVariantMap &map)
    {
        Q_UNUSED(map);
        return 252;
    }
    virtual void setRecording(bool recording) { Q_UNUSED(recording); }
};
