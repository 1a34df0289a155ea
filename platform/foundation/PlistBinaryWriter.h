#pragma once
// A direct writer of binary property lists (bplist00) for the trees the
// suite sends: dictionaries, arrays, strings, integers, reals, booleans and
// data. It gives exactly the bytes libplist gives for the same tree (the same
// object order, the same sharing of equal strings, keys, integers, reals and
// booleans, the same widths), without building libplist's tree first. Any
// tree it does not write that way (dates, integers above INT64_MAX, NaN,
// strings holding U+0000, other types, nesting deeper than the codec allows,
// more than 1 GiB of text and data) gives nothing, and the caller uses
// libplist. Stateless and safe from any thread.

#include <QByteArray>
#include <QVariant>

#include <optional>

namespace qv {

class PlistBinaryWriter
{
public:
    [[nodiscard]] static std::optional<QByteArray> write(const QVariant &root, int maxDepth);
};

} // namespace qv
