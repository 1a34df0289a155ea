#pragma once
// PropertyList's reading with libplist doing all of it: binary lists skip
// the direct reader (PlistBinaryReader) and go through libplist's tree, as
// every list did before that reader. Slower; the reference the direct reader
// is held to by its tests and the plist fuzz target. Same checks, limits,
// results and reasons as PropertyList::decode otherwise.

#include <QByteArrayView>
#include <QString>
#include <QVariant>

namespace qv {

class PlistLibplistReader
{
public:
    [[nodiscard]] static QVariant decode(QByteArrayView bytes, QString *error = nullptr);
};

} // namespace qv
