#include "apps/updater/Firmware/QvUpdaterSheath.h"

#include "apps/updater/Firmware/QvFWFileManager.h"
#include "apps/updater/Firmware/QvFWUpdaterProtocol.h"
#include "platform/foundation/Clock.h"

#include <QFile>

#include <chrono>

namespace qv::updater {

namespace {

constexpr quint8 kErase = 0x82;
constexpr quint8 kProgram = 0x81;
constexpr quint8 kStatus = 0x8F;
constexpr quint8 kCheck = 0x83;
constexpr quint8 kLeave = 0x84;
constexpr quint8 kFirstStage = 0x80;
constexpr quint8 kVerify = 0x87;
constexpr quint8 kStatusFailed = 0xFF;

// The erase value of a page: the protected start of the 0x1800 page is
// passed over.
quint16 eraseValue(quint16 start)
{
    return start >= 0x1800 && start <= 0x195F ? quint16(0x1960) : start;
}

} // namespace

QvUpdaterSheath::QvUpdaterSheath(QvFWUpdaterProtocol *delegate)
    : _delegate(delegate)
{
}

QvUpdaterSheath::~QvUpdaterSheath() = default;

bool QvUpdaterSheath::turnToBootloader(quint16 productId, bool isForceFlash)
{
    const QVariantMap list = QvFWFileManager::readList();
    const QVariantMap record = list.value(QString::number(productId)).toMap();
    if (!list.contains(QString::number(productId)))
        return false;
    const QString path = QvFWFileManager::bootloaderFileForPID(productId);
    if (path.isEmpty())
        return false;
    _records.reset();
    _mBytes.clear();
    _refusal.clear();
    if (!record.contains(QStringLiteral("Device version"))) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            (void)loadImage(file.readAll());
    }
    if (!isForceFlash)
        return _delegate && _delegate->connectToDevice(productId);
    return hasImage();
}

bool QvUpdaterSheath::loadImage(const QByteArray &text)
{
    _records.reset();
    _mBytes.clear();
    std::optional<QvFirmwareRecords> records = QvFirmwareRecords::read(text, &_refusal);
    if (records && !records->hasData())
        _refusal = QStringLiteral("no data records");
    if (!records || !records->hasData()) {
        qWarning("Firmware file for product %u not flashed: %s", unsigned(_productID), qPrintable(_refusal));
        return false;
    }
    _mBytes = text;
    _records = std::move(records);
    return true;
}

void QvUpdaterSheath::pause(int milliseconds)
{
    qv::Clock::current().sleepFor(std::chrono::milliseconds(milliseconds));
}

void QvUpdaterSheath::cancel()
{
    if (!_delegate)
        return;
    _delegate->setFWUpdatingCancelled();
    _delegate->postFWUpdaterCancelledWithProductName(_productName);
}

bool QvUpdaterSheath::readStatus()
{
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        quint8 status = kStatusFailed;
        if (_delegate->readFromDevice(kStatus, 0, 0, 1, &status) == 0 && status != kStatusFailed)
            return true;
    }
    return false;
}

bool QvUpdaterSheath::sendChunk(quint8 request, quint16 value, quint16 index, const QByteArray &bytes,
                                int *failures)
{
    QByteArray buffer = bytes;
    while (_delegate->writeToDevice(request, value, index, quint16(buffer.size()),
                                    reinterpret_cast<quint8 *>(buffer.data()))
           != 0) {
        if (++*failures >= kAttempts)
            return false;
        buffer = bytes;
    }
    return readStatus();
}

bool QvUpdaterSheath::erasePage()
{
    if (!_isConnected || !_records || !_delegate) {
        cancel();
        return false;
    }
    const quint32 low = _records->lowestAddress();
    const quint32 pages = (quint32(_records->highestByte()) - low) / kPageSize + 1;
    for (quint32 page = 0; page < pages; ++page) {
        if (!_isConnected)
            return false;
        const quint16 start = quint16(low + page * kPageSize);
        if (_delegate->writeToDevice(kErase, eraseValue(start), quint16(start + kPageSize - 1), 0, nullptr) != 0
            || !readStatus()) {
            cancel();
            return false;
        }
        _delegate->postupdateBar(20.0 / pages, false, _productName);
    }
    return true;
}

QvUpdaterSheath::Step QvUpdaterSheath::programPage()
{
    const std::vector<QvFirmwareRecords::Line> &lines = _records->lines();
    for (const QvFirmwareRecords::Line &line : lines) {
        if (!_isConnected)
            return Step::Failed;
        int failures = 0;
        for (qsizetype offset = 0; line.hasData && offset < line.data.size(); offset += kChunkSize) {
            const QByteArray chunk = line.data.mid(offset, kChunkSize);
            const quint16 first = quint16(line.address + offset);
            if (!sendChunk(kProgram, first, quint16(first + chunk.size() - 1), chunk, &failures))
                return Step::Failed;
        }
        if (!_delegate->isThisDeviceConnected(_productID)) {
            cancel();
            _records.reset();
            _mBytes.clear();
            return Step::Ended;
        }
        _delegate->postupdateBar(75.0 / double(lines.size()), false, _productName);
    }
    return Step::Done;
}

int QvUpdaterSheath::startFlashingProcess()
{
    if (!_isConnected || !_records || !_delegate)
        return kIOReturnError;
    if (!erasePage())
        return kIOReturnError;
    const Step programmed = programPage();
    if (programmed == Step::Ended)
        return kIOReturnError;
    if (programmed == Step::Failed || !_isConnected)
        return kIOReturnError;
    pause(1000);
    if (_delegate->writeToDevice(kCheck, 1, 0, 0, nullptr) != 0) {
        (void)turnOffBootloader();
        cancel();
        return kIOReturnError;
    }
    quint8 result[2] = {0xFF, 0xFF};
    if (const int status = _delegate->readFromDevice(kCheck, 0, 0, 2, result); status != 0)
        return status;
    if (((result[0] << 8) | result[1]) != 0)
        return kIOReturnError;
    if (turnOffBootloader() == 0)
        _delegate->postupdateBar(5, true, _productName);
    else
        cancel();
    return 0;
}

int QvUpdaterSheath::turnOffBootloader()
{
    if (_productID == kTolvaneProductID) {
        int status = kIOReturnError;
        for (int attempt = 0; attempt < kAttempts && status != 0; ++attempt)
            status = _delegate->writeToDevice(kLeave, 0, 0, 0, nullptr);
        return status;
    }
    quint8 byte = 0;
    return _delegate->writeToDevice(kLeave, 0, 0, 1, &byte);
}

bool QvUpdaterSheath::flashBootloaderFileForTolvane()
{
    QFile file(QvFWFileManager::codeFolder() + QString::number(_productID) + QStringLiteral("DFUDLL.BIN"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray image = file.readAll();
    const qsizetype blocks = image.size() / kBlockSize;
    if (blocks < 1)
        return false;
    for (qsizetype block = 0; block < blocks; ++block) {
        int failures = 0;
        QByteArray bytes = image.mid(block * kBlockSize, kBlockSize);
        while (_delegate->writeToDevice(kFirstStage, 0, quint16(block * kBlockSize), kBlockSize,
                                        reinterpret_cast<quint8 *>(bytes.data()))
               != 0) {
            if (++failures >= kAttempts)
                return false;
            bytes = image.mid(block * kBlockSize, kBlockSize);
        }
        _delegate->postupdateBar(20.0 / double(blocks), false, _productName);
    }
    return readStatus();
}

QvUpdaterSheath::Step QvUpdaterSheath::programPageForTolvane()
{
    return pagePassForTolvane(kProgram, 40);
}

QvUpdaterSheath::Step QvUpdaterSheath::verifyPageForTolvane()
{
    return pagePassForTolvane(kVerify, 35);
}

QvUpdaterSheath::Step QvUpdaterSheath::pagePassForTolvane(quint8 request, double share)
{
    const std::vector<QvFirmwareRecords::Line> &lines = _records->lines();
    const QByteArray data = _records->intelData();
    qsizetype gathered = 0;
    qsizetype sent = 0;
    quint16 page = kTolvaneFirstPage;
    const auto sendPage = [&]() {
        QByteArray bytes = data.mid(sent, kTolvanePageSize);
        bytes.append(QByteArray(kTolvanePageSize - bytes.size(), char(0xFF)));
        sent += kTolvanePageSize;
        int failures = 0;
        return sendChunk(request, page++, 0, bytes, &failures);
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!_isConnected)
            return Step::Failed;
        if (lines[i].hasData && lines[i].intel)
            gathered += lines[i].data.size();
        const bool last = i + 1 == lines.size();
        while (gathered - sent >= kTolvanePageSize || (last && gathered > sent))
            if (!sendPage())
                return Step::Failed;
        if (!_delegate->isThisDeviceConnected(_productID)) {
            cancel();
            _records.reset();
            _mBytes.clear();
            return Step::Ended;
        }
        _delegate->postupdateBar(share / double(lines.size()), false, _productName);
    }
    return Step::Done;
}

int QvUpdaterSheath::startFlashingProcessForTolvane()
{
    if (!_delegate)
        return kIOReturnError;
    const auto failureEnd = [this] {
        if (turnOffBootloader() == 0)
            pause(2000);
        cancel();
        return kIOReturnError;
    };
    if (!_isConnected || !_records || !flashBootloaderFileForTolvane())
        return failureEnd();
    Step step = programPageForTolvane();
    if (step == Step::Ended)
        return kIOReturnError;
    if (step == Step::Failed || !_isConnected)
        return failureEnd();
    pause(1000);
    step = verifyPageForTolvane();
    if (step == Step::Ended)
        return kIOReturnError;
    if (step == Step::Failed || !_isConnected)
        return failureEnd();
    if (turnOffBootloader() != 0) {
        cancel();
        return 0;
    }
    pause(2000);
    _delegate->postupdateBar(5, true, _productName);
    return 0;
}

} // namespace qv::updater
