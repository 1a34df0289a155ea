#include "engine/macros/macroHIDListener.h"

#include "Common/QvVendorID.h"
#include "engine/macros/MacroDetails.h"
#include "platform/foundation/DistributedNotificationCenter.h"

#include <QVariantMap>

#include <algorithm>
#include <bit>
#include <cstdio>

using qv::input::InputMatch;

namespace {

constexpr quint8 kFirstModifierUsage = 224;
constexpr quint32 kF24 = 115;
constexpr quint32 kEscape = 41;
constexpr int kEditOffset = 777;
constexpr quint8 kMouseReportIDToIgnore = 4;
constexpr char kModelPrefix[] = "Quorvik Skarn Valor";
constexpr char kInternalPrefix[] = "Apple Internal Keyboard";
constexpr char kOpenFailure[] = "ERROR: critical cannot open internal keyboard device\n";

bool isKeySlot(quint8 value)
{
    return value > 3 && value < 255;
}

// Modifier usages in the order they were first held; emptied when none is.
void updateModifierOrder(QList<quint32> &order, quint8 modifiers)
{
    if (modifiers == 0) {
        order.clear();
        return;
    }
    order.removeIf([modifiers](quint32 usage) { return !(modifiers & (1u << (usage - kFirstModifierUsage))); });
    for (quint32 bit = 0; bit < 8; ++bit) {
        const quint32 usage = kFirstModifierUsage + bit;
        if ((modifiers & (1u << bit)) && !order.contains(usage))
            order.append(usage);
    }
}

void reportOpenFailure()
{
    std::fputs(kOpenFailure, stderr);
}

} // namespace

macroHIDListener::macroHIDListener(qv::input::InputSource &source, Poster poster)
    : m_source(source), m_poster(std::move(poster))
{
    if (!m_poster)
        m_poster = [](const QString &name, const QVariantMap &userInfo) {
            qv::DistributedNotificationCenter::defaultCenter().post(name, {}, userInfo);
        };
    auto &state = MacroRecordingState::shared();
    if (!state.heldByOther(this)) {
        state.editMode = false;
        state.otfCapture = false;
    }
}

macroHIDListener::~macroHIDListener()
{
    if (m_mode == Mode::recording)
        stopListen();
    else if (m_mode == Mode::singleKey)
        stopSingleKey();
}

int macroHIDListener::startListenCallerProductID(quint16 productID, const QString &, qint32 macroDelay,
                                                 bool toShowDelay)
{
    auto &state = MacroRecordingState::shared();
    if (!state.claim(this))
        return kInputUnavailable; // another recorder's run must stay intact
    state.callerProductID = productID;
    state.defaultDelay = macroDelay;
    state.showFirstWait = toShowDelay;
    _eventArray.clear();
    for (auto &previous : stacksArray)
        previous.clear();
    state.resetRecording();
    if (_isRunning)
        return 0;

    _isRunning = true;
    m_mode = Mode::recording;
    stacksArray.clear();
    numStacks = 0;
    (void)openKeyboardHID(false);
    const int result = openMouseHID();
    if (result != 0) {
        closeRun();
        state.clearRecording();
        return result;
    }
    state.startWorker(m_poster);
    return 0;
}

int macroHIDListener::startListenOTF()
{
    return startListenCallerProductID(0, {}, -1, MacroRecordingState::shared().showFirstWait);
}

int macroHIDListener::startListenSingle(quint16 productID, bool isOTF)
{
    auto &state = MacroRecordingState::shared();
    if (!state.claim(this))
        return kInputUnavailable;
    state.callerProductID = productID;
    _eventArray.clear();
    if (_isRunning)
        return 0;

    _isRunning = true;
    m_mode = Mode::singleKey;
    state.otfCapture = isOTF;
    const int result = openKeyboardHID(true);
    if (result != 0)
        stopSingleKey();
    return result;
}

void macroHIDListener::turnEditToggle()
{
    auto &state = MacroRecordingState::shared();
    if (!state.heldByOther(this))
        state.editMode = true;
}

int macroHIDListener::stopListen()
{
    if (!_isRunning || m_mode != Mode::recording)
        return 0;
    auto &state = MacroRecordingState::shared();
    state.stopWorker();
    QVariantList recorded = state.recordedItems();
    // Events whose announcement was still waiting are not part of it.
    const qsizetype keep = 2 * qsizetype(state.announcedCount());
    if (recorded.size() > keep)
        recorded.resize(keep);
    state.clearRecording();
    closeRun();
    _eventArray += recorded;
    return 0;
}

int macroHIDListener::stopSingleKey()
{
    if (!_isRunning || m_mode != Mode::singleKey)
        return 0;
    auto &state = MacroRecordingState::shared();
    state.editMode = false;
    state.otfCapture = false;
    closeRun();
    return 0;
}

void macroHIDListener::closeRun()
{
    m_devices.clear();
    myInternalKeyDevRef = myExternalKeyDevRef = myMouseDevRef = nullptr;
    myMouseHIDManager.reset();
    myHIDmanager.reset();
    stacksArray.clear();
    numStacks = 0;
    _isRunning = false;
    m_mode = Mode::none;
    MacroRecordingState::shared().release(this);
}

void macroHIDListener::removed()
{
    if (m_mode == Mode::recording)
        stopListen();
    else
        stopSingleKey();
}

int macroHIDListener::openKeyboardHID(bool single)
{
    auto &state = MacroRecordingState::shared();
    InputMatch match;
    if (single && state.otfCapture) {
        match.vendorID = QvVendorID::value();
        match.productID = state.callerProductID;
    } else {
        match.deviceUsagePage = qv::input::kUsagePageGenericDesktop;
        match.deviceUsage = qv::input::kUsageKeyboard;
    }
    myHIDmanager = m_source.openManager(match);
    if (!myHIDmanager)
        return kInputUnavailable;

    bool internalSeen = false;
    for (const auto &info : myHIDmanager->devices()) {
        Handler handler;
        int stack = -1;
        bool internal = false;
        if (info.primaryUsagePage == qv::input::kUsagePageGenericDesktop
            && info.primaryUsage == qv::input::kUsageKeyboard) {
            stacksArray.emplace_back();
            stack = int(numStacks++);
            if (info.product.startsWith(QLatin1String(kModelPrefix)))
                handler = single ? Handler::single : Handler::model;
            else
                handler = single ? Handler::single : Handler::keyboard;
            internalSeen |= info.product.startsWith(QLatin1String(kInternalPrefix));
        } else if (info.product.startsWith(QLatin1String(kInternalPrefix)) && !internalSeen) {
            handler = single ? Handler::internalSingle : Handler::internal;
            internal = true;
        } else {
            continue;
        }
        auto device = myHIDmanager->openDevice(
            info.id,
            [this, handler, stack](int result, QByteArrayView report) { keyboardReport(handler, stack, result, report); },
            [this] { removed(); });
        if (!device) {
            reportOpenFailure();
            continue;
        }
        (internal ? myInternalKeyDevRef : myExternalKeyDevRef) = device.get();
        m_devices.push_back(std::move(device));
    }
    return 0;
}

int macroHIDListener::openMouseHID()
{
    InputMatch match;
    match.deviceUsagePage = qv::input::kUsagePageGenericDesktop;
    match.deviceUsage = qv::input::kUsageMouse;
    myMouseHIDManager = m_source.openManager(match);
    if (!myMouseHIDManager)
        return kInputUnavailable;
    for (const auto &info : myMouseHIDManager->devices()) {
        if (info.primaryUsagePage != qv::input::kUsagePageGenericDesktop || info.primaryUsage != qv::input::kUsageMouse)
            continue;
        auto device = myMouseHIDManager->openDevice(
            info.id, [this](int result, QByteArrayView report) { mouseReport(result, report); },
            [this] { removed(); });
        if (!device) {
            reportOpenFailure();
            continue;
        }
        myMouseDevRef = device.get();
        m_devices.push_back(std::move(device));
    }
    return 0;
}

void macroHIDListener::keyboardReport(Handler handler, int stack, int result, QByteArrayView report)
{
    if (result != 0 || !_isRunning)
        return;
    const qsizetype length = std::min<qsizetype>(report.size(), qsizetype(internalReport.size()));
    internalReport.fill(0);
    std::copy_n(reinterpret_cast<const quint8 *>(report.data()), length, internalReport.begin());
    const int o = length > 8 ? 1 : 0;
    const quint8 modifiers = internalReport[o];
    const quint8 firstSlot = internalReport[o + 2];

    if (handler == Handler::single || handler == Handler::internalSingle) {
        announceSingleKey(handler, modifiers, firstSlot);
        return;
    }
    auto &state = MacroRecordingState::shared();
    QList<quint32> keys;
    if (handler == Handler::keyboard || firstSlot > 3)
        for (int slot = o + 2; slot <= o + 7; ++slot)
            if (isKeySlot(internalReport[slot]))
                keys.append(internalReport[slot]);
    updateModifierOrder(state.modifierOrder, modifiers);
    const QList<quint32> current = state.modifierOrder + keys;
    if (handler == Handler::keyboard) {
        if (stack < 0 || std::size_t(stack) >= stacksArray.size())
            return;
        recordKeys(handler, stacksArray[std::size_t(stack)], current);
    } else {
        recordKeys(handler, handler == Handler::model ? state.previousModelKeys : state.previousInternalKeys, current);
    }
}

void macroHIDListener::recordKeys(Handler handler, QList<quint32> &previous, const QList<quint32> &current)
{
    auto &state = MacroRecordingState::shared();
    if (current.size() > previous.size()) {
        if (handler == Handler::keyboard && current.front() == kF24)
            return;
        const auto t = qv::Clock::current().now();
        const QList<quint32> snapshot = previous;
        qsizetype toRecord = current.size() - previous.size();
        for (quint32 usage : current) {
            if (toRecord == 0)
                break;
            if (snapshot.contains(usage))
                continue;
            state.recordEvent(usage, true, MacroSequenceItem::kKeyboardPage, t);
            previous.append(usage);
            --toRecord;
        }
    } else if (current.size() < previous.size()) {
        QList<quint32> released;
        if (current.isEmpty()) {
            released = previous;
        } else {
            for (quint32 usage : previous)
                if (!current.contains(usage) && released.size() < previous.size() - current.size())
                    released.append(usage);
        }
        previous = current;
        for (quint32 usage : released)
            state.recordEvent(usage, false, MacroSequenceItem::kKeyboardPage, qv::Clock::current().now());
    }
}

void macroHIDListener::announceSingleKey(Handler handler, quint8 modifiers, quint8 firstSlot)
{
    auto &state = MacroRecordingState::shared();
    int held = std::popcount(modifiers);
    quint32 key = 0;
    if (firstSlot >= 4) {
        key = firstSlot;
        ++held;
    }
    if (state.editMode && key == 0 && modifiers != 0)
        key = kFirstModifierUsage + quint32(std::countr_zero(modifiers));
    const QVariantMap userInfo {{QStringLiteral("singleKey"), qint64(key)},
                                {QStringLiteral("singleKeyModif"), qint64(modifiers)}};
    const bool ordinary = handler == Handler::single;
    if (quint8(held) > state.lastSingleKeyCount && !(ordinary && key == kF24)) {
        if (ordinary && state.otfCapture) {
            if (key != kEscape)
                m_poster(QStringLiteral("SingleKeyEventOTF%1").arg(state.callerProductID), userInfo);
        } else {
            const int id = int(state.callerProductID) + (state.editMode ? kEditOffset : 0);
            m_poster(QStringLiteral("SingleKeyEvent%1").arg(id), userInfo);
        }
    }
    state.lastSingleKeyCount = quint8(held);
}

void macroHIDListener::mouseReport(int result, QByteArrayView report)
{
    if (result != 0 || !_isRunning)
        return;
    const qsizetype length = std::min<qsizetype>(report.size(), qsizetype(internalReport.size()));
    internalReport.fill(0);
    std::copy_n(reinterpret_cast<const quint8 *>(report.data()), length, internalReport.begin());
    quint8 buttons = 0;
    if (length == 8)
        buttons = internalReport[0];
    else if (length == 9 && internalReport[0] != kMouseReportIDToIgnore)
        buttons = internalReport[1];
    else
        return;

    auto &state = MacroRecordingState::shared();
    QList<quint32> current;
    for (quint32 bit = 0; bit < 8; ++bit)
        if (buttons & (1u << bit))
            current.append(bit + 1);
    QList<quint32> &previous = state.previousMouseButtons;
    if (current.size() > previous.size()) {
        const auto t = qv::Clock::current().now();
        for (quint32 button : current)
            if (!previous.contains(button))
                state.recordEvent(button, true, MacroSequenceItem::kButtonPage, t);
        previous = current;
    } else if (current.size() < previous.size()) {
        const auto t = qv::Clock::current().now();
        QList<quint32> released;
        if (current.isEmpty()) {
            released = previous;
        } else {
            for (quint32 button : previous)
                if (!current.contains(button) && released.size() < previous.size() - current.size())
                    released.append(button);
        }
        previous = current;
        for (quint32 button : released)
            state.recordEvent(button, false, MacroSequenceItem::kButtonPage, t);
    }
}
