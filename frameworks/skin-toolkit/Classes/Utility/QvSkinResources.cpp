#include "frameworks/skin-toolkit/Classes/Utility/QvSkinResources.h"

#include "platform/foundation/Paths.h"

#include <QFileInfo>

namespace {

// The framework's own resource folder, as the bundle would have it.
constexpr auto kFixedResourcePath = "/Library/Frameworks/QvSkinToolkit.framework/Resources";

QString existingFile(const QString &fileName)
{
    if (!QvSkinResources::isPlainName(fileName))
        return {};
    const QString folder = QvSkinResources::resourceFolder();
    if (folder.isEmpty())
        return {};
    const QString path = folder + u'/' + fileName;
    const QFileInfo info(path);
    return info.isFile() ? path : QString();
}

} // namespace

QString QvSkinResources::resourceFolder()
{
    return qv::Paths::map(QString::fromLatin1(kFixedResourcePath));
}

QString QvSkinResources::pathForResource(const QString &name, const QString &type)
{
    if (!isPlainName(name) || (!type.isEmpty() && !isPlainName(type)))
        return {};
    return existingFile(type.isEmpty() ? name : name + u'.' + type);
}

QString QvSkinResources::pathForImageResource(const QString &fileName)
{
    return existingFile(fileName);
}

bool QvSkinResources::isPlainName(const QString &name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(QChar(0));
}
