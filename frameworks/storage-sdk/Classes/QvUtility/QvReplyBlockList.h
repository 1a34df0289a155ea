#pragma once
// Cuts the raw text of a profile or macro download into one property list
// a block: from a start marker ("<Profile><Name>") to the next end marker
// ("</Profile>"), read from the block's first "<dict>" on. A block without
// "<dict>", a start marker without an end marker after it, or a piece that
// is no property list is skipped. Stateless; any thread (the parse queue).

#include <QString>
#include <QVariantList>

namespace qv::sdk {

class QvReplyBlockList
{
public:
    struct Markers
    {
        const char *start;
        const char *end;
    };
    static constexpr Markers kProfiles {"<Profile><Name>", "</Profile>"};
    static constexpr Markers kMacros {"<Macro><Name>", "</Macro>"};

    // The values of the blocks in document order; empty without a block.
    [[nodiscard]] static QVariantList split(const QString &text, const Markers &markers);
    // The opening of an XML property list, up to and including its
    // "<plist version="1.0">" line.
    [[nodiscard]] static const QString &propertyListHeader();
};

} // namespace qv::sdk
