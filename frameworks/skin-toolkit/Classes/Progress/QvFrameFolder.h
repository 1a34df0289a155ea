#pragma once
// The numbered frame files of the animations: the name order (the integer
// after the first "_", so "load_2.png" comes before "load_10.png") and the
// listing of a frame folder. Any thread.

#include <QString>
#include <QStringList>

#include <optional>

// The integer value of the text after the first "_" up to the next "_" or
// the end: leading white space skipped, an optional sign, the decimal digits
// up to the first other character, 0 without digits, saturating at the
// 32-bit range. 0 for a name without "_".
[[nodiscard]] int myValue(const QString &name);
// -1, 0 or 1 as the first name's value is smaller than, equal to or larger
// than the second's.
[[nodiscard]] int qvCompare(const QString &a, const QString &b);

class QvFrameFolder
{
public:
    // None when the folder or the prefix is empty (callers then change
    // nothing). Otherwise the paths "folder/name" of the folder's names that
    // begin with the prefix (case-sensitive), in qvCompare order; a missing or
    // unreadable folder gives an empty list.
    [[nodiscard]] static std::optional<QStringList> framePaths(const QString &folder, const QString &prefix);
};
