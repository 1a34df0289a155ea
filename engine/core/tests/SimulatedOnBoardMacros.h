#pragma once
// Runs the on-board macro operations of a product against a simulated
// 0x2560 device the way the device manager's on-board macro controller
// does: each operation becomes one command record on the product's command
// queue, and each successful answer is announced in-process on the queue's
// worker ("MacrosCommandReply", "CreateVelmoraMacro"). The device item of
// the operations is ignored; the simulated product's device runs them.

#include "engine/devices/CommandRecord.h"
#include "engine/devices/CommandReplyNotification.h"
#include "engine/devices/QvCommandQueue.h"
#include "engine/devices/platforms/QvPlatform2560.h"
#include "platform/foundation/NotificationCenter.h"
#include "testing/simdevices/QvSimulatedDevice2560.h"
#include "testing/simdevices/QvSimulatedProduct.h"

#include <QVariantList>

#include <atomic>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <memory>
#include <utility>
#include <vector>

class SimulatedOnBoardMacros
{
public:
    static constexpr char kReplyName[] = "CommandReplyDeviceMacro";

    explicit SimulatedOnBoardMacros(quint16 productId)
        : _productId(productId)
        , _product(_sim, productId, 0x2560)
    {
        _observer = qv::NotificationCenter::defaultCenter().addObserver(
            QLatin1String(kReplyName), [this](const qv::Notification &n) { answered(n); });
    }
    ~SimulatedOnBoardMacros()
    {
        QvCommandQueue::waitForAllOperationsToFinishedForDevice(_productId);
        qv::NotificationCenter::defaultCenter().removeObserver(_observer);
    }

    QvSimulatedDevice2560 &sim() { return *_sim; }
    // Before each operation (on the caller's thread), e.g. to break the device.
    std::function<void(int operation)> _beforeOperation;

    void run(const QVariantList &data, int operation)
    {
        if (_beforeOperation)
            _beforeOperation(operation);
        CommandRecord record;
        record.setPlatform(0x2560);
        record.setCommandClass(6);
        record.setAttempts(10);
        record.setReplyName(kReplyName);
        const int number = data.value(1).toInt();
        QByteArray parameters;
        parameters.append(char(number & 0xFF)).append(char((number >> 8) & 0xFF));
        switch (operation) {
        case 0: record.setCommand(0x0602); break;
        case 2: record.setCommand(0x0603); break;
        case 5: record.setCommand(0x0680); parameters.clear(); break;
        case 6: {
            record.setCommand(0x0684);
            std::lock_guard guard(_lock);
            _nameReads.push_back(number);
            break;
        }
        case 7: record.setCommand(0x0685); break;
        case 9: record.setCommand(0x0681); parameters.clear(); break;
        case 1: {
            record.setCommand(0x0604);
            const QString name = data.value(2).toString().left(20);
            parameters.append(char(name.size())).append('\0');
            for (const QChar unit : name)
                parameters.append(char(unit.unicode() & 0xFF)).append(char(unit.unicode() >> 8));
            parameters.resize(44, '\0');
            break;
        }
        case 8: {
            record.setCommand(0x0605);
            const auto [kinds, values] = encode(data.value(2).toList());
            MacroTransferBlock block;
            block.macroID = quint16(number);
            block.eventCount = quint32(kinds.size());
            for (const quint8 kind : kinds)
                block.encodedSize += quint32(1 + QvPlatform2560::macroValueWidth(kind));
            if (block.eventCount) {
                block.kinds = new quint8[block.eventCount];
                block.values = new qint32[block.eventCount];
                std::copy(kinds.begin(), kinds.end(), block.kinds);
                std::copy(values.begin(), values.end(), block.values);
            }
            parameters = QByteArray(reinterpret_cast<const char *>(&block), sizeof block);
            _eventWrites++;
            break;
        }
        default:
            return;
        }
        record.setParameters(parameters);
        QvCommandQueue::executeCommandToDevice(_product.device(), record.toData());
    }

    // Blocks until the queue is idle and no command is left.
    void drain() const { QvCommandQueue::waitForAllOperationsToFinishedForDevice(_productId); }
    int eventWrites() const { return _eventWrites; }

private:
    // Key presses and releases (kinds 1 and 2) and waits (17, 18) before
    // them; other events are left out.
    static std::pair<std::vector<quint8>, std::vector<qint32>> encode(const QVariantList &sequence)
    {
        std::vector<quint8> kinds;
        std::vector<qint32> values;
        for (const QVariant &entry : sequence) {
            const QVariantMap item = entry.toMap();
            if (item.value("page").toInt() != 7)
                continue;
            if (const int delay = item.value("delay").toInt(); delay > 0) {
                kinds.push_back(delay > 255 ? 18 : 17);
                values.push_back(delay);
            }
            kinds.push_back(item.value("command").toInt() == 1 ? 1 : 2);
            values.push_back(item.value("argument").toInt());
        }
        return {kinds, values};
    }
    static QVariantMap decode(quint8 kind, qint32 value)
    {
        if (kind == 1 || kind == 2)
            return {{"page", 7}, {"argument", value}, {"command", kind == 1 ? 1 : 0}};
        return {{"page", 255}, {"argument", value}, {"command", 0}};
    }

    void post(const char *name, QVariantMap info) const
    {
        info.insert(QStringLiteral("ProductID"), int(_productId));
        qv::NotificationCenter::defaultCenter().post(QLatin1String(name), {}, info);
    }

    void answered(const qv::Notification &notification)
    {
        const auto reply = CommandReplyNotification::from(notification);
        if (!reply || reply->pid != _productId)
            return;
        // Names answer in the order they were asked.
        int nameRead = 0;
        if (reply->reply.command() == 0x0684) {
            std::lock_guard guard(_lock);
            if (!_nameReads.empty()) {
                nameRead = _nameReads.front();
                _nameReads.pop_front();
            }
        }
        if (reply->isFailure())
            return;
        const auto bytes = reply->reply.parameters();
        const auto u16 = [&](int at) { return int(bytes[at] | (bytes[at + 1] << 8)); };
        switch (reply->reply.command()) {
        case 0x0602: post("MacrosCommandReply", {{"MessageID", 44}}); break;
        case 0x0603: post("MacrosCommandReply", {{"MessageID", 0}}); break;
        case 0x0604: post("MacrosCommandReply", {{"MessageID", 10}}); break;
        case 0x0680: post("MacrosCommandReply", {{"MessageID", 42}, {"NumberofMacros", u16(0)}}); break;
        case 0x0681: {
            QVariantList numbers;
            for (int k = 0; k < u16(0) && 2 + 2 * k < int(CommandRecord::kReplyBytes) - 1; ++k)
                numbers.append(u16(2 + 2 * k));
            if (!numbers.isEmpty())
                post("MacrosCommandReply", {{"MessageID", 43}, {"ListOfMacros", numbers}});
            break;
        }
        case 0x0684: {
            QString name;
            for (int k = 0; k < std::min<int>(bytes[2], 20); ++k)
                name.append(QChar(char16_t(u16(4 + 2 * k))));
            post("CreateVelmoraMacro", {{"MessageID", 32}, {"MacroName", name}, {"macroID", nameRead}});
            break;
        }
        case 0x0685: {
            MacroTransferBlock block;
            std::memcpy(&block, bytes.data(), sizeof block);
            const std::unique_ptr<quint8[]> kinds(block.kinds);
            const std::unique_ptr<qint32[]> values(block.values);
            QVariantList events;
            for (quint32 i = 0; kinds && values && i < block.eventCount; ++i)
                events.append(decode(kinds[i], values[i]));
            if (!events.isEmpty())
                post("MacrosCommandReply", {{"MessageID", 45}, {"sequence", events}, {"macroID", int(block.macroID)}});
            break;
        }
        default:
            break;
        }
    }

    quint16 _productId;
    std::shared_ptr<QvSimulatedDevice2560> _sim = std::make_shared<QvSimulatedDevice2560>();
    QvSimulatedProduct _product;
    qv::ObserverId _observer = 0;
    std::atomic<int> _eventWrites {0};
    std::mutex _lock;
    std::deque<int> _nameReads;
};
