#include "apps/configurator/app/Warranty/QvWarrantyInfo.h"

#include "apps/configurator/app/QvConfiguratorResources.h"
#include "platform/foundation/PropertyList.h"

#include <algorithm>

QvWarrantyInfo QvWarrantyInfo::load()
{
    QString path = QvConfiguratorResources::pathForResource(QLatin1String(kResourceName), QStringLiteral("plist"));
    if (path.isEmpty())
        path = QLatin1String(kBuiltInCopy);
    return QvWarrantyInfo(qv::PropertyList::readFile(path).toMap());
}

QvWarrantyInfo::QvWarrantyInfo(QVariantMap contents)
    : mContents(std::move(contents))
{
}

QVariantMap QvWarrantyInfo::dictionary(const char *key) const
{
    return mContents.value(QLatin1String(key)).toMap();
}

QStringList QvWarrantyInfo::integerTitles(const char *key) const
{
    QStringList titles;
    for (const QVariant &entry : mContents.value(QLatin1String(key)).toList())
        titles.append(QString::number(entry.toInt()));
    return titles;
}

QStringList QvWarrantyInfo::sortedCountryNames() const
{
    QStringList names = dictionary("Countries").keys();
    std::sort(names.begin(), names.end());
    return names;
}

QString QvWarrantyInfo::countryCode(const QString &name) const
{
    return dictionary("Countries").value(name).toString();
}

QString QvWarrantyInfo::countryName(const QString &code) const
{
    const QVariantMap countries = dictionary("Countries");
    for (auto it = countries.cbegin(); it != countries.cend(); ++it) {
        if (it.value().toString() == code)
            return it.key();
    }
    return {};
}

QStringList QvWarrantyInfo::dayTitles() const
{
    return integerTitles("Date");
}

QStringList QvWarrantyInfo::yearTitles() const
{
    return integerTitles("Year");
}

QStringList QvWarrantyInfo::monthTitles() const
{
    const QVariantMap months = dictionary("Month");
    QStringList titles;
    for (int month = 1; month <= months.size(); ++month)
        titles.append(months.value(QString::number(month)).toString());
    return titles;
}

QString QvWarrantyInfo::monthTitle(int month) const
{
    const QVariantMap months = dictionary("Month");
    for (int key = 1; key <= months.size(); ++key) {
        if (key == month)
            return months.value(QString::number(key)).toString();
    }
    return QStringLiteral("January");
}

QStringList QvWarrantyInfo::sortedCategoryNames() const
{
    QStringList names = dictionary("Products").keys();
    std::sort(names.begin(), names.end());
    return names;
}

int QvWarrantyInfo::layoutKind(const QString &category) const
{
    return dictionary("Products").value(category).toInt();
}

int QvWarrantyInfo::serialNumberHelpKind(const QString &category) const
{
    return dictionary("Product_Serial_Number").value(category).toInt();
}
