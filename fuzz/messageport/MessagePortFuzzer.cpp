// Fuzzes the receiving side of the chunk framing. The input is a sequence of
// records, each one port message:
//   0 flag len16 bytes   a well-formed chunk with that flag (any value)
//   1 len16 bytes        raw port-message bytes
//   2 len16 bytes        a chunk without a flag
//   3 reps len16 bytes   a whole message: the bytes repeated, chunked as sent
// Every port message goes to the engine's assembler and to the
// configurator-side reader; every delivered payload is decoded. Against a
// model of the assembler's state and buffer: what is delivered, dropped or
// refused as too large is exactly what the rules say, and a whole message
// sent as chunks arrives unchanged.
#include "Common/QvCoreUtility.h"
#include "engine/core/EngineMessage.h"
#include "engine/core/EngineMessageAssembler.h"
#include "engine/core/EngineMessageChunk.h"
#include "testing/configurator-peer/ConfiguratorReplyReader.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

class Input
{
public:
    Input(const uint8_t *data, size_t size)
        : m_data(data)
        , m_size(size)
    {
    }
    bool atEnd() const { return m_at >= m_size; }
    uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    QByteArray bytes()
    {
        const size_t wanted = size_t(byte()) | size_t(byte()) << 8;
        const size_t length = std::min(wanted, m_size - std::min(m_at, m_size));
        QByteArray out(reinterpret_cast<const char *>(m_data + m_at), qsizetype(length));
        m_at += length;
        return out;
    }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_at = 0;
};

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// Small enough that whole messages of case 3 pass it.
constexpr qsizetype kMaxMessage = 128 * 1024;

struct Harness
{
    using Outcome = EngineMessageAssembler::Outcome;
    enum class State { Between, InMessage, Orphaned, Unknown };

    EngineMessageAssembler assembler {kMaxMessage};
    ConfiguratorReplyReader reader;
    State state = State::Between;
    QByteArray model; // what the assembler holds while InMessage

    EngineMessageAssembler::Result feed(const QByteArray &portMessage)
    {
        (void)reader.addChunk(1, portMessage);
        EngineMessageAssembler::Result result = assembler.addChunk(portMessage);
        if (result.outcome == Outcome::Whole)
            (void)QvCoreUtility::convertDataToDictionary(result.payload);
        return result;
    }

    // A chunk whose effect the model knows.
    void known(const QByteArray &portMessage, std::optional<qint64> flag, const QByteArray &slice)
    {
        const EngineMessageAssembler::Result result = feed(portMessage);
        const bool first = flag == EngineMessageChunk::First;
        const bool middle = flag == EngineMessageChunk::Middle;
        if (first) {
            check(result.outcome == (slice.size() > kMaxMessage ? Outcome::TooLarge : Outcome::Pending));
            model = slice;
            state = result.outcome == Outcome::Pending ? State::InMessage : State::Between;
        } else if (state == State::Unknown) {
            // Only what follows is known: a middle chunk leaves it open.
            if (!middle) {
                state = State::Between;
                model.clear();
            }
        } else if (state == State::Orphaned) {
            check(result.outcome == Outcome::Dropped);
            if (!middle)
                state = State::Between;
        } else if (middle && state == State::Between) {
            check(result.outcome == Outcome::Dropped);
            state = State::Orphaned;
        } else if (model.size() + slice.size() > kMaxMessage) {
            check(result.outcome == Outcome::TooLarge);
            model.clear();
            state = State::Between;
        } else if (middle) {
            check(result.outcome == Outcome::Pending);
            model += slice;
        } else {
            check(result.outcome == Outcome::Whole);
            check(result.payload == model + slice);
            model.clear();
            state = State::Between;
        }
        if (state == State::Between)
            check(assembler.pendingSize() == 0 && !assembler.isMidMessage());
        if (state == State::InMessage)
            check(assembler.pendingSize() == model.size() && assembler.isMidMessage());
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Input input(data, size);
    Harness harness;
    while (!input.atEnd()) {
        switch (input.byte() & 3) {
        case 0: {
            const qint64 flag = input.byte() % 5; // 3 and 4 stand for unknown flags
            const QByteArray slice = input.bytes();
            harness.known(EngineMessageChunk::encode(slice, EngineMessageChunk::Flag(flag)), flag, slice);
            break;
        }
        case 1:
            (void)harness.feed(input.bytes());
            harness.state = Harness::State::Unknown; // whatever the bytes did is not modelled
            break;
        case 2: {
            const QByteArray slice = input.bytes();
            const QByteArray portMessage = QvCoreUtility::convertDictionaryToData(
                QVariantMap {{QLatin1String(EngineMessageChunk::kDataKey), slice}});
            harness.known(portMessage, std::nullopt, slice);
            break;
        }
        case 3: {
            // Repeated so that messages span several chunks; kept under 256 KB.
            const int repeats = 1 + input.byte() % 8;
            const QByteArray unit = input.bytes();
            const qsizetype times = unit.isEmpty() ? 0 : std::min<qsizetype>(repeats * 16, (256 * 1024) / unit.size());
            const QByteArray payload = unit.repeated(std::max<qsizetype>(times, 1));
            const QList<QByteArray> chunks = EngineMessage::chunksForPayload(payload);
            check(chunks.isEmpty() == payload.isEmpty());
            const qsizetype step = EngineMessageChunk::kMaxSliceSize;
            for (qsizetype i = 0; i < chunks.size(); ++i) {
                const qint64 flag = i + 1 == chunks.size() ? EngineMessageChunk::Last
                    : i == 0                               ? EngineMessageChunk::First
                                                           : EngineMessageChunk::Middle;
                harness.known(chunks[i], flag, payload.sliced(i * step, std::min(step, payload.size() - i * step)));
            }
            break;
        }
        }
    }
    return 0;
}
