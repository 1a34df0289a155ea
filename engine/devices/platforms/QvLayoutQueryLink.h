#pragma once
// A HID device opened on its own, outside the device object, by vendor and
// product id: the keyboard-layout query of platform 0x2500 talks to the
// device this way. The opener is a process-wide service; none is installed
// until a HID backend provides one (the query then fails with 255). Tests
// put their own in place for a scope.

#include <QtGlobal>

#include <chrono>
#include <functional>
#include <memory>
#include <span>

class QvLayoutQueryLink
{
public:
    virtual ~QvLayoutQueryLink() = default;
    // Feature report, synchronous; 0 on success.
    [[nodiscard]] virtual int setFeatureReport(quint32 reportID, std::span<const quint8> report) = 0;
    [[nodiscard]] virtual int getFeatureReport(quint32 reportID, std::span<quint8> buffer, qint64 *length) = 0;

    // Nothing when no matching device exists or it cannot be opened.
    using Opener = std::function<std::unique_ptr<QvLayoutQueryLink>(quint16 vendorID, quint16 productID)>;

    [[nodiscard]] static std::unique_ptr<QvLayoutQueryLink> open(quint16 vendorID, quint16 productID);
    // The maker's USB vendor id, as device discovery matches it.
    [[nodiscard]] static quint16 vendorID();

    class ScopedOpener
    {
    public:
        explicit ScopedOpener(Opener opener);
        ~ScopedOpener();
        ScopedOpener(const ScopedOpener &) = delete;
        ScopedOpener &operator=(const ScopedOpener &) = delete;

    private:
        Opener _previous;
    };
    static void setOpener(Opener opener);
};
