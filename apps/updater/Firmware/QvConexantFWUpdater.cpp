#include "apps/updater/Firmware/QvConexantFWUpdater.h"

#include "apps/updater/Firmware/QvConexantImage.h"
#include "apps/updater/Firmware/QvFWUpdaterProtocol.h"
#include "platform/hid/HidDeviceInfo.h"

#include <QFile>

namespace qv::updater {

namespace {

constexpr quint16 kStatusAddress = 0x1000;
constexpr quint16 kVersionAddress = 0x1001;
constexpr quint16 kPatchAddress = 0x0030;
constexpr quint16 kSerialPointerAddress = 0x0038;
constexpr quint8 kReady = 1;

quint16 littleEndian(const QByteArray &bytes)
{
    return quint16(quint8(bytes.at(0)) | (quint8(bytes.at(1)) << 8));
}

} // namespace

QvConexantFWUpdater::QvConexantFWUpdater()
    : QvHeadsetFirmWare(Access {}, kPlatform)
{
}

QvConexantFWUpdater::QvConexantFWUpdater(Access access, QvFWUpdaterProtocol *delegate)
    : QvHeadsetFirmWare(std::move(access), kPlatform)
    , _delegate(delegate)
{
}

QvConexantFWUpdater::~QvConexantFWUpdater() = default;

QByteArray QvConexantFWUpdater::packetForAddress(Operation operation, quint16 address, const QByteArray &data,
                                                 quint8 size)
{
    QByteArray packet(kReportLength, '\0');
    packet[0] = char(kCommandReportID);
    packet[1] = char(operation);
    packet[2] = char(size);
    packet[3] = char(address >> 8);
    packet[4] = char(address & 0xFF);
    const qsizetype count = std::min<qsizetype>({data.size(), qsizetype(size), qsizetype(kMaxData)});
    for (qsizetype i = 0; i < count; ++i)
        packet[5 + i] = data.at(i);
    return packet;
}

QString QvConexantFWUpdater::formedVersion(int major, int minor, int patch)
{
    return QString::asprintf("%d.%02d.%02d", major, minor, patch);
}

std::optional<QByteArray> QvConexantFWUpdater::readAddress(quint16 address, quint8 size, bool eeprom)
{
    const QByteArray command = packetForAddress(eeprom ? readEEPROM : readRAM, address, {}, size);
    if (setHIDReportWithType(qv::hid::output, std::span(reinterpret_cast<const quint8 *>(command.constData()),
                                                         std::size_t(command.size())))
        != 0)
        return std::nullopt;
    for (int read = 0; read < kAnswerReads; ++read) {
        quint8 answer[kReportLength] = {};
        if (getHIDReportWithType(qv::hid::input, kAnswerReportID, answer) != 0)
            continue;
        if (answer[0] == kAnswerReportID)
            return QByteArray(reinterpret_cast<const char *>(answer + 1), std::min<int>(size, kMaxData));
    }
    return std::nullopt;
}

int QvConexantFWUpdater::writeData(const QByteArray &data, quint16 address, bool eeprom)
{
    const QByteArray command = packetForAddress(eeprom ? writeEEPROM : writeRAM, address, data, quint8(data.size()));
    return setHIDReportWithType(qv::hid::output, std::span(reinterpret_cast<const quint8 *>(command.constData()),
                                                            std::size_t(command.size())));
}

QString QvConexantFWUpdater::getFormedFWString(quint16 productId)
{
    return ask<QString>(productId, QString(), [this] {
        const std::optional<QByteArray> version = readAddress(kVersionAddress, 4, false);
        const std::optional<QByteArray> patch = version ? readAddress(kPatchAddress, 2, true) : std::nullopt;
        if (!version || !patch)
            return QString();
        return formedVersion(quint8(version->at(1)), quint8(version->at(0)), littleEndian(*patch));
    });
}

QString QvConexantFWUpdater::getSerialNumber(quint16 productId)
{
    return ask<QString>(productId, QString(), [this] {
        const std::optional<QByteArray> pointer = readAddress(kSerialPointerAddress, 2, true);
        if (!pointer || littleEndian(*pointer) == 0)
            return QString();
        const std::optional<QByteArray> block = readAddress(littleEndian(*pointer), 28, true);
        if (!block || block->at(0) == 0)
            return QString();
        return QString::fromLatin1(block->mid(4, 24).toHex());
    });
}

bool QvConexantFWUpdater::setProductID(quint16 productId, const QString &productName, const QString &filePath,
                                       bool forceFlash)
{
    _productID = productId;
    if (!productName.isNull())
        _productName = productName;
    _isForceFlash = forceFlash;
    disconnectDevice();
    _mBytes.clear();
    QFile file(filePath);
    if (file.open(QIODevice::ReadOnly))
        _mBytes = file.readAll();
    return !_mBytes.isEmpty();
}

int QvConexantFWUpdater::fail()
{
    _mBytes.clear();
    disconnectDevice();
    if (_delegate) {
        _delegate->setFWUpdatingCancelled();
        _delegate->postFWUpdaterCancelledWithProductName(_productName);
    }
    return kIOReturnError;
}

bool QvConexantFWUpdater::writeAndConfirm(const QByteArray &data, quint16 address, qv::Clock::TimePoint started)
{
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        (void)writeData(data, address, true);
        qv::Clock::current().sleepFor(std::chrono::milliseconds(100));
        const std::optional<QByteArray> back = readAddress(address, quint8(data.size()), true);
        if (back && *back == data)
            return true;
        if (qv::Clock::current().now() - started >= kLineTimeLimit)
            return false;
    }
    return false;
}

int QvConexantFWUpdater::startFlashingProcess()
{
    if (_mBytes.isEmpty() || _productID == 0 || !_delegate)
        return fail();
    if (!isDeviceConnected() && !connectToDevice(_productID))
        return fail();
    const std::optional<QByteArray> status = readAddress(kStatusAddress, 1, false);
    if (!status || quint8(status->at(0)) != kReady)
        return fail();
    QString error;
    const std::optional<QvConexantImage> image = QvConexantImage::parse(_mBytes, &error);
    if (!image || image->records().empty()) {
        qWarning("Headset firmware for product %u not written: %s", unsigned(_productID),
                 qPrintable(image ? QStringLiteral("no records") : error));
        return fail();
    }
    _delegate->postupdateBar(15, false, _productName);
    const double share = 80.0 / double(image->records().size());
    for (const QvConexantImage::Record &record : image->records()) {
        const qv::Clock::TimePoint started = qv::Clock::current().now();
        for (qsizetype offset = 0; offset < record.data.size(); offset += kMaxData)
            if (!writeAndConfirm(record.data.mid(offset, kMaxData), quint16(record.address + offset), started))
                return fail();
        _delegate->postupdateBar(share, false, _productName);
    }
    _delegate->postupdateBar(5, true, _productName);
    qv::Clock::current().sleepFor(std::chrono::seconds(2));
    _mBytes.clear();
    disconnectDevice();
    return 0;
}

} // namespace qv::updater
