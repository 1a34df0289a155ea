#pragma once
// The simulated Conexant chip (testing/simdevices) as a link the uhid bridge
// drives: the command report 4 and the answer report 5, numbered, 89 bytes
// after their id. Thread-safe.
#include "testing/simdevices/QvSimulatedConexantChip.h"
#include "testing/simdevices/QvSimulatedHIDLink.h"

#include <QByteArray>

#include <memory>

class QvUhidConexantLink final : public QvSimulatedHIDLink
{
public:
    explicit QvUhidConexantLink(std::shared_ptr<QvSimulatedConexantChip> chip = std::make_shared<QvSimulatedConexantChip>())
        : _chip(std::move(chip))
    {
    }

    // A vendor-defined collection with output report 4 and input report 5.
    [[nodiscard]] static QByteArray reportDescriptor();
    [[nodiscard]] const std::shared_ptr<QvSimulatedConexantChip> &chip() const { return _chip; }

protected:
    int onSend(const Report &report) override;
    int onRead(const QString &kind, std::span<quint8> buffer, std::size_t *length) override;

private:
    std::shared_ptr<QvSimulatedConexantChip> _chip;
};
