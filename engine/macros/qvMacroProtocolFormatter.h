#pragma once
// Converts between a macro sequence and the on-board entries that keyboards
// and mice store (MacroProtocolData). Each event's wait travels in its
// "delay" key; wait items (page 255) are not written. Stateless, any thread.

#include "engine/macros/MacroProtocolData.h"

#include <QVariantList>

#include <span>

class qvMacroProtocolFormatter
{
public:
    // Entries the sequence encodes to.
    [[nodiscard]] static quint32 countEvent(const QVariantList &sequence);
    // Bytes of the packed entries (id byte plus value bytes each).
    [[nodiscard]] static qint32 bufferSize(const QVariantList &sequence);
    // Fills the buffers, sized by countEvent; writes no entry past either.
    static void arrayToProtocolData(const QVariantList &sequence, std::span<quint8> protocolData,
                                    std::span<qint32> protocolData2);
    // Appends the decoded items of the first dataLength entries; nothing
    // when a buffer is shorter than that.
    static void protocolDataToarrayDict(std::span<const qint32> values, std::span<const quint8> eventIds,
                                        quint32 dataLength, QVariantList &macroDict);
    // Appends buttons 1 to 8 of the mask's set bits, ascending.
    static void getButtonPressedReport(quint32 mask, QVariantList &currentButton);

    // The whole on-board form of a sequence.
    [[nodiscard]] static MacroProtocolData protocolData(const QVariantList &sequence);
};
