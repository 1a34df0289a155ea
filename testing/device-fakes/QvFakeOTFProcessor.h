#pragma once
// A key-assignment runtime that records each call ("setAcceptHidKey(true)",
// "setMacros(2)" with the count of items, "handleMapping(0a0b)") and
// answers the driver setters with a result the test sets. Thread-safe.

#include "engine/devices/QvOTFProcessorInterface.h"

#include <QStringList>

#include <mutex>

class QvFakeOTFProcessor final : public QvOTFProcessorInterface
{
public:
    void setFlushToDriver(bool flush) override;
    void setMacros(const QVariantList &macros) override;
    void setProfiles(const QVariantList &profiles) override;
    void setSettings(const QVariantMap &settings) override;
    void handleMapping(QByteArrayView message) override;
    int setDPIToDriverWithXRes(qint32 xRes, qint32 yRes, qint32 maxDPI, bool driverToHandle) override;
    int setGameModeToDriver(bool on) override;
    int setKeyboardLayoutToDriver(quint8 layout) override;
    int setBlockReport(bool block) override;
    int setAcceptRawKey(bool accept) override;
    int setAcceptHidKey(bool accept) override;
    int setCalibrationStarted(bool started) override;
    int setOTFPressed(bool pressed) override;
    void setListenToAppBecomeActiveNotification(bool listen) override;
    // Recorded with the map's keys: "setMultimediaMapToDriver(300,58)".
    int setMultimediaMapToDriver(const QVariantMap &map) override;
    void setRecording(bool recording) override;

    [[nodiscard]] QStringList calls() const;
    void clearCalls();
    // The last macros, profiles and settings given.
    [[nodiscard]] QVariantMap lastSettings() const;
    void setResult(int result);

private:
    int record(const QString &call);

    mutable std::mutex _lock;
    QStringList _calls;
    QVariantMap _last;
    int _result = 0;
};
