#include "frameworks/skin-toolkit/Classes/Progress/QvFrameFolder.h"

#include <QDir>

#include <algorithm>
#include <climits>

int myValue(const QString &name)
{
    const qsizetype underscore = name.indexOf(u'_');
    if (underscore < 0)
        return 0;
    qsizetype end = name.indexOf(u'_', underscore + 1);
    if (end < 0)
        end = name.size();
    qsizetype i = underscore + 1;
    while (i < end && name.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < end && (name.at(i) == u'-' || name.at(i) == u'+')) {
        negative = name.at(i) == u'-';
        ++i;
    }
    long long value = 0;
    for (; i < end && name.at(i) >= u'0' && name.at(i) <= u'9'; ++i) {
        value = value * 10 + (name.at(i).unicode() - u'0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1; // saturated; more digits change nothing
    }
    if (negative)
        return static_cast<int>(std::max(-value, static_cast<long long>(INT_MIN)));
    return static_cast<int>(std::min(value, static_cast<long long>(INT_MAX)));
}

int qvCompare(const QString &a, const QString &b)
{
    const int left = myValue(a);
    const int right = myValue(b);
    return left < right ? -1 : (left > right ? 1 : 0);
}

std::optional<QStringList> QvFrameFolder::framePaths(const QString &folder, const QString &prefix)
{
    if (folder.isEmpty() || prefix.isEmpty())
        return std::nullopt;
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                               QDir::Name);
    std::stable_sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return qvCompare(a, b) < 0; });
    QStringList paths;
    for (const QString &name : std::as_const(names)) {
        if (name.startsWith(prefix, Qt::CaseSensitive))
            paths.append(folder + u'/' + name);
    }
    return paths;
}
