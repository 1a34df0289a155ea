#pragma once
// Display power messages from the desktop's screen saver on the session bus:
// ActiveChanged(true) means the display blanked (a dim and an off message),
// ActiveChanged(false) that it woke. Without a screen saver service no
// message ever arrives.

#include "engine/manager/QvDisplayPowerMonitor.h"

#include <QDBusConnection>
#include <QObject>

class QvScreenSaverDisplayPower final : public QObject, public QvDisplayPowerMonitor
{
    Q_OBJECT

public:
    static constexpr char kService[] = "org.freedesktop.ScreenSaver";
    static constexpr char kPath[] = "/org/freedesktop/ScreenSaver";
    static constexpr char kInterface[] = "org.freedesktop.ScreenSaver";

    QvScreenSaverDisplayPower(QDBusConnection bus, Callback callback);
    ~QvScreenSaverDisplayPower() override;

    // The session bus.
    [[nodiscard]] static Factory sessionFactory();

private slots:
    void onActiveChanged(bool active);

private:
    QDBusConnection _bus;
    Callback _callback;
};
