#pragma once
// The login manager's PrepareForSleep (true: sleep, false: wake) and
// PrepareForShutdown(true) on the system bus, for the updater. Main thread.
#include "apps/updater/MainClasses/QvPowerEvents.h"

#include <QDBusConnection>
#include <QObject>

namespace qv::updater {

class QvLogindPowerEvents final : public QObject, public QvPowerEvents
{
    Q_OBJECT

public:
    QvLogindPowerEvents();
    explicit QvLogindPowerEvents(QDBusConnection bus);
    ~QvLogindPowerEvents() override;
    bool start(Handlers handlers) override;

private slots:
    void onPrepareForSleep(bool start);
    void onPrepareForShutdown(bool start);

private:
    QDBusConnection _bus;
    Handlers _handlers;
    bool _started = false;
};

} // namespace qv::updater
