#pragma once
// Per-key custom colours of keyboards of platforms 0x2561 and 0x2562. Keeps
// the last colour sent to each cell of a fixed 6 x 22 matrix and sends only
// what changed: all six rows, or single keys, then the command that shows
// the custom frame. Called on the thread that applies settings; the cache is
// not locked. Answers are not examined.

#include "engine/manager/QvFeatureController.h"

#include <array>

class QvDeviceCustomRGBLED final : public QvFeatureController
{
public:
    static constexpr int kRows = 6;
    static constexpr int kColumns = 22;
    static constexpr quint8 kCommandClass = 3;
    static constexpr quint16 kRowCommand = 0x030B;
    static constexpr quint16 kShowCustomCommand = 0x030A;
    static constexpr quint16 kExtendedEffectCommand = 0x030D;
    static constexpr int kRowLength = 70;

    struct Cell
    {
        quint8 red = 0;
        quint8 green = 0;
        quint8 blue = 0;
        bool operator==(const Cell &) const = default;
    };
    using Row = std::array<Cell, kColumns>;

    // initWithPid:
    QvDeviceCustomRGBLED(quint16 pid, std::shared_ptr<QvCommandQueueInterface> commandQueue);

    [[nodiscard]] bool respondsToOperation(const QString &operation) const override;
    bool performOperation(const QString &operation, const QVariant &argument) override;

    void resetRGBMatrixCache();
    // [entries, device, configuration]; anything else is ignored.
    void setRGBMatrix(const QVariant &request);
    void setRGBForKeys(const QVariant &request);

    void setPerRowLEDRGB(quint8 row, const Row &cells, QvDeviceInterface *device, quint16 platform);
    void setSingleLEDRGB(quint8 row, quint8 column, quint8 red, quint8 green, quint8 blue,
                         QvDeviceInterface *device, quint16 platform);
    void setKBRGBLEDEffectToDevice(QvDeviceInterface *device, quint16 platform);
    void setKBRGBLEDExtendedEffectToDevice(QvDeviceInterface *device, quint8 ledID, quint16 platform);

    [[nodiscard]] const Cell &cell(int row, int column) const { return _rgbMatrix.at(row).at(column); }
    [[nodiscard]] bool cacheClear() const { return _cacheClear; }

    // A component 0.0 to 1.0 as a byte, rounded half away from zero.
    [[nodiscard]] static quint8 componentByte(const QVariant &component);

private:
    struct Request
    {
        QVariantMap entries;
        QvDeviceInterface *device = nullptr;
        quint16 platform = 0;
    };
    [[nodiscard]] std::optional<Request> request(const QVariant &argument) const;
    void sendMatrix(const Request &request);

    static const Operation<QvDeviceCustomRGBLED> kOperations[];
    std::array<Row, kRows> _rgbMatrix {};
    bool _cacheClear = true;
};
