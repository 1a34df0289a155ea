#pragma once
// The updater's string table: a text by its key, "No Translation" when the
// table has no entry. The table is a property list built into the program.
// Any thread.
#include <QString>

namespace qv::updater {

class QvUpdaterStrings
{
public:
    [[nodiscard]] static QString localizedString(const QString &key);
};

} // namespace qv::updater
