#include "apps/updater/UtilityClasses/QvUpdaterStrings.h"

#include "apps/updater/QvUpdaterConstants.h"
#include "platform/foundation/PropertyList.h"

#include <QFile>

namespace qv::updater {

namespace {

const QVariantMap &table()
{
    static const QVariantMap strings = [] {
        QFile file(QStringLiteral(":/QvUpdater/Localizable.plist"));
        if (!file.open(QIODevice::ReadOnly))
            return QVariantMap();
        return qv::PropertyList::decodeMap(file.readAll());
    }();
    return strings;
}

} // namespace

QString QvUpdaterStrings::localizedString(const QString &key)
{
    const QVariant text = table().value(key);
    return text.isValid() ? text.toString() : QLatin1String(constants::kNoTranslation);
}

} // namespace qv::updater
