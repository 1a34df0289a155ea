#include "engine/macros/qvMacroProtocolFormatter.h"

#include "engine/macros/MacroDetails.h"

#include <QVariantMap>

#include <algorithm>
#include <bit>
#include <limits>

namespace item = MacroSequenceItem;
using P = MacroProtocolData;

namespace {

struct Wait
{
    quint8 id;
    qint32 bytes; // id and value
};

// The wait entry of a delay; id 0 when the delay writes none.
Wait waitFor(qint64 delay)
{
    if (delay <= 0)
        return {0, 0};
    if (delay <= P::kWait1Max)
        return {P::kWait1, 2};
    if (delay <= P::kWait2Max)
        return {P::kWait2, 3};
    return {P::kWait3, 4};
}

qint64 delayOf(const QVariantMap &entry)
{
    return item::integer(entry, item::kDelay).value_or(0);
}

// The button's bit in a mouse report's button byte; 0 outside 1 to 8.
quint32 buttonBit(qint64 button)
{
    return button >= 1 && button <= 8 ? quint32(1) << (button - 1) : 0;
}

QVariantMap decodedItem(qint64 command, qint64 argument, qint64 page, qint64 delay)
{
    return {{QLatin1String(item::kCommand), command},
            {QLatin1String(item::kArgument), argument},
            {QLatin1String(item::kPage), page},
            {QLatin1String(item::kDelay), delay}};
}

} // namespace

quint32 qvMacroProtocolFormatter::countEvent(const QVariantList &sequence)
{
    quint32 count = 0;
    for (const QVariant &value : sequence) {
        const QVariantMap entry = value.toMap();
        if (waitFor(delayOf(entry)).id != 0)
            ++count;
        if (item::isEvent(item::integer(entry, item::kPage)))
            ++count;
    }
    return count;
}

qint32 qvMacroProtocolFormatter::bufferSize(const QVariantList &sequence)
{
    qint64 size = 0;
    for (const QVariant &value : sequence) {
        const QVariantMap entry = value.toMap();
        size += waitFor(delayOf(entry)).bytes;
        if (item::isEvent(item::integer(entry, item::kPage)))
            size += 2;
    }
    return qint32(std::min<qint64>(size, std::numeric_limits<qint32>::max()));
}

void qvMacroProtocolFormatter::arrayToProtocolData(const QVariantList &sequence, std::span<quint8> protocolData,
                                                   std::span<qint32> protocolData2)
{
    const std::size_t room = std::min(protocolData.size(), protocolData2.size());
    std::size_t n = 0;
    const auto write = [&](quint8 id, qint64 value) {
        if (n >= room)
            return;
        protocolData[n] = id;
        protocolData2[n] = qint32(value);
        ++n;
    };
    quint32 mask = 0;
    for (const QVariant &value : sequence) {
        const QVariantMap entry = value.toMap();
        const qint64 delay = delayOf(entry);
        if (const Wait wait = waitFor(delay); wait.id != 0)
            write(wait.id, std::min(delay, P::kWaitMax));
        const std::optional<qint64> page = item::integer(entry, item::kPage);
        const qint64 argument = item::integer(entry, item::kArgument).value_or(0);
        const bool press = item::integer(entry, item::kCommand) == item::kPress;
        if (page == item::kKeyboardPage) {
            // Devices keep the usage's low byte only.
            write(press ? P::kKeyPress : P::kKeyRelease, argument & 0xFF);
        } else if (page == item::kButtonPage) {
            const quint32 bit = buttonBit(argument);
            mask = press ? mask | bit : mask & ~bit;
            write(P::kMouseButtons, mask);
        }
    }
}

void qvMacroProtocolFormatter::protocolDataToarrayDict(std::span<const qint32> values,
                                                       std::span<const quint8> eventIds, quint32 dataLength,
                                                       QVariantList &macroDict)
{
    if (dataLength == 0 || values.size() < dataLength || eventIds.size() < dataLength)
        return;
    qint64 wait = 0;
    quint32 held = 0;
    for (quint32 i = 0; i < dataLength; ++i) {
        const quint8 id = eventIds[i];
        const qint32 value = values[i];
        if (id >= P::kWait1 && id <= P::kWait4) {
            wait = quint32(value);
        } else if (id == P::kKeyPress || id == P::kKeyRelease) {
            macroDict.append(decodedItem(id == P::kKeyPress ? item::kPress : item::kRelease, value,
                                         item::kKeyboardPage, wait));
            wait = 0;
        } else if (id == P::kMouseButtons) {
            const quint32 now = quint32(value) & 0xFF;
            if (now == held)
                continue; // nothing changed; the wait stays for the next event
            const bool more = std::popcount(now) > std::popcount(held);
            const quint32 changed = more ? now & ~held : held & ~now;
            for (int bit = 0; bit < 8; ++bit) {
                if (!(changed & (1u << bit)))
                    continue;
                macroDict.append(decodedItem(more ? item::kPress : item::kRelease, bit + 1, item::kButtonPage, wait));
                wait = 0;
            }
            held = now;
        }
    }
}

void qvMacroProtocolFormatter::getButtonPressedReport(quint32 mask, QVariantList &currentButton)
{
    for (int bit = 0; bit < 8; ++bit) {
        if (mask & (1u << bit))
            currentButton.append(bit + 1);
    }
}

MacroProtocolData qvMacroProtocolFormatter::protocolData(const QVariantList &sequence)
{
    MacroProtocolData data;
    const quint32 count = countEvent(sequence);
    data.eventIds.resize(count);
    data.values.resize(count);
    data.size = bufferSize(sequence);
    arrayToProtocolData(sequence, data.eventIds, data.values);
    return data;
}
