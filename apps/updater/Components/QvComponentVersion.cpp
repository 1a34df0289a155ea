#include "apps/updater/Components/QvComponentVersion.h"

#include <QStringList>

#include <limits>

namespace qv::updater {

qint32 QvComponentVersion::partValue(const QString &part)
{
    qsizetype i = 0;
    while (i < part.size() && part.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < part.size() && (part.at(i) == u'-' || part.at(i) == u'+')) {
        negative = part.at(i) == u'-';
        ++i;
    }
    qint64 value = 0;
    for (; i < part.size() && part.at(i) >= u'0' && part.at(i) <= u'9'; ++i) {
        value = value * 10 + (part.at(i).unicode() - u'0');
        if (value > std::numeric_limits<qint32>::max())
            return negative ? std::numeric_limits<qint32>::min() : std::numeric_limits<qint32>::max();
    }
    return qint32(negative ? -value : value);
}

bool QvComponentVersion::serverShouldBeDeployed(const QString &offered, const QString &installed)
{
    const QStringList offeredParts = offered.split(u'.');
    const QStringList installedParts = installed.split(u'.');
    for (qsizetype i = 0; i < offeredParts.size(); ++i) {
        if (i >= installedParts.size())
            continue;
        const qint32 o = partValue(offeredParts.at(i));
        const qint32 n = partValue(installedParts.at(i));
        if (o > n)
            return true;
        if (o < n)
            return false;
    }
    return false;
}

QString QvComponentVersion::firstTwoParts(const QString &version)
{
    const QStringList parts = version.split(u'.');
    if (parts.size() < 2)
        return {};
    return parts.at(0) + u'.' + parts.at(1);
}

} // namespace qv::updater
