#pragma once
// One port message of an EngineMessage: a slice of the encoded payload and
// its continuation flag, carried as the binary property list
// {"qvdata": slice, "qvcontflag": flag}.

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

class EngineMessageChunk
{
public:
    static constexpr qsizetype kMaxSliceSize = 0x8000;
    static constexpr char kDataKey[] = "qvdata";
    static constexpr char kFlagKey[] = "qvcontflag";

    enum Flag : qint64 {
        Last = 0,   // the last chunk, or the only one
        Middle = 1,
        First = 2,  // first chunk of a message that has more
    };

    QByteArray data;
    std::optional<qint64> flag; // absent when the chunk has no integer flag

    [[nodiscard]] static QByteArray encode(QByteArrayView slice, Flag flag);
    // A chunk that does not decode reads as one without data and flag.
    [[nodiscard]] static EngineMessageChunk decode(QByteArrayView bytes);
};
