// Fuzzes the macro event texts. A property list (binary or XML) is read as an
// event sequence and shown as lines; any other input is edited text, one
// line per event. Every line that reads as an event shows again as a line
// that reads back to the same event.
#include "engine/macros/eventParser.h"

#include "platform/foundation/PropertyList.h"

#include <cstdint>
#include <cstdlib>

namespace {

void roundTrip(const QVariantMap &event)
{
    const QStringList shown = eventParser::parseSequence(event);
    if (shown.size() != 1)
        std::abort();
    if (eventParser::getEventWithMessageString(shown.first()) != event)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    eventParser::initializeHIDCodeLUT();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (bytes.startsWith("bplist") || bytes.startsWith("<?xml")) {
        const QVariant value = qv::PropertyList::decode(bytes);
        if (value.typeId() == QMetaType::QVariantList) {
            const QVariantList sequence = value.toList();
            (void)eventParser::getMessagesArray(sequence);
            for (const QVariant &item : sequence)
                (void)eventParser::parseSequence(item.toMap());
        }
        return 0;
    }
    const QString text = QString::fromUtf8(bytes);
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QVariantMap event = eventParser::getEventWithMessageString(line);
        if (!event.isEmpty())
            roundTrip(event);
    }
    for (quint32 usage = 0; usage < 256 && size >= 2; usage += 97)
        (void)eventParser::getStringWithHID(quint32(data[0]) | usage, data[1]);
    return 0;
}
