#include "apps/updater/UtilityClasses/QvUpdaterResources.h"

#include "platform/foundation/Paths.h"

namespace qv::updater {

QString QvUpdaterResources::folder()
{
    return qv::Paths::map(QString::fromLatin1(kFixedFolder));
}

QString QvUpdaterResources::path(const QString &fileName)
{
    if (fileName.isEmpty() || fileName.contains(u'/') || fileName == u"." || fileName == u"..")
        return {};
    return folder() + u'/' + fileName;
}

} // namespace qv::updater
