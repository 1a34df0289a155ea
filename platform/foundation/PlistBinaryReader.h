#pragma once
// A direct reader of binary property lists (bplist00) that PlistBinaryCheck
// has already accepted: it gives the same QVariant tree PropertyList gives
// through libplist (the same types for every kind of object, the same dates),
// without building libplist's tree first. What it does not read that way
// gives nothing, and the caller uses libplist: strings holding U+0000, bytes
// above 0x7f in one-byte strings, UTF-16 strings empty or opening with a
// byte-order mark, unpaired surrogates, dictionaries naming a key twice, dates outside the range the
// codec reads, and anything the check should have refused. Objects shared in the list are read once and
// shared in the tree. Stateless between calls and safe from any thread.

#include "platform/foundation/PlistBinaryCheck.h"

#include <QByteArrayView>
#include <QVariant>

#include <optional>

namespace qv {

class PlistBinaryReader
{
public:
    // `check` has run on the same bytes and accepted them; its layout and
    // date range are used (dates in [2001, 2069) are rounded the way
    // libplist's own date getter does).
    [[nodiscard]] static std::optional<QVariant> read(QByteArrayView checkedBytes, const PlistBinaryCheck &check,
                                                      int maxDepth);
};

} // namespace qv
