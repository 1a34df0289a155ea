#include "apps/updater/QvAddOnPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStringList>

Q_LOGGING_CATEGORY(lcAddOnPaths, "qv.updater.addon")

namespace qv::updater {

namespace {

bool inside(const QString &path, const QString &root)
{
    return path == root || path.startsWith(root.endsWith(u'/') ? root : root + u'/');
}

QString refuse(const char *why, const QString &what)
{
    qCWarning(lcAddOnPaths) << "add-on path refused:" << why << what;
    return {};
}

} // namespace

bool QvAddOnPaths::isPlainComponent(const QString &name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(QChar(0));
}

QString QvAddOnPaths::confined(const QString &root, const QString &fixed, const std::optional<QString> &name,
                               const QString &relative)
{
    if (root.isEmpty())
        return {};
    if (name && !isPlainComponent(*name))
        return refuse("not a plain name:", *name);
    QStringList parts = fixed.split(u'/', Qt::SkipEmptyParts);
    if (name)
        parts.append(*name);
    for (const QString &part : relative.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u"..")
            return refuse("climbs out of its folder:", relative);
        if (part.contains(QChar(0)))
            return refuse("holds a null character:", relative);
        if (part != u".")
            parts.append(part);
    }
    const QString base = QDir::cleanPath(root);
    // A root that does not exist has nothing below it to follow.
    const QString canonicalRoot = QFileInfo(base).canonicalFilePath();
    QString path = base;
    for (const QString &part : parts) {
        path += u'/' + part;
        const QFileInfo info(path);
        if (!info.isSymLink())
            continue;
        const QString target = info.canonicalFilePath();
        if (target.isEmpty() || canonicalRoot.isEmpty() || !inside(target, canonicalRoot))
            return refuse("a link leads out of its folder:", path);
    }
    return path;
}

} // namespace qv::updater
