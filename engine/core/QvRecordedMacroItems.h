#pragma once
// How recorded macro items are trimmed before they are stored: a leading
// delay item gets 0 ms, a trailing press of mouse button 1 (the click that
// ended the recording) goes with the item before it, and an on-the-fly
// recording loses a trailing key press the same way. A list shorter than
// what is to be dropped ends up empty. Stateless, any thread.

#include <QVariantList>

class QvRecordedMacroItems
{
public:
    // The items as saveRecordedSequence stores them.
    [[nodiscard]] static QVariantList prepareForSaving(QVariantList items);
    // The items of an on-the-fly stop: the last two go when the last one
    // is a press ("command" 1).
    [[nodiscard]] static QVariantList droppingTrailingPress(QVariantList items);

    // The press of mouse button 1.
    [[nodiscard]] static bool isMouseButton1Press(const QVariant &item);
    // The last `count` items removed; an empty list when there are fewer.
    [[nodiscard]] static QVariantList droppingLast(QVariantList items, qsizetype count);

    static constexpr int kDelayPage = 255;
    static constexpr int kMouseButtonPage = 9;
};
