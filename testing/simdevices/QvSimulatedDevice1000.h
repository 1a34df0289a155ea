#pragma once
// A device of platform 0x1000: takes HID class requests on the control pipe
// and keeps the game mode byte of report 16. The results of the control
// requests can be made to fail.

#include "testing/simdevices/QvSimulatedHIDLink.h"

class QvSimulatedDevice1000 : public QvSimulatedHIDLink
{
public:
    int setResult = 0;
    int getResult = 0;

    [[nodiscard]] quint8 gameMode() const;
    void setGameMode(quint8 mode);

protected:
    int onSend(const Report &report) override;
    int onRead(const QString &kind, std::span<quint8> buffer, std::size_t *length) override;

private:
    quint8 _gameMode = 0;
};
