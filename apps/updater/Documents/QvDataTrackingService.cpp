#include "apps/updater/Documents/QvDataTrackingService.h"

#include "apps/updater/Documents/QvDocumentXml.h"
#include "apps/updater/Documents/QvNumberForms.h"
#include "engine/storage/layerdoc/QvCoreDataFormatter.h"

#include <QVariantList>

#include <array>

namespace qv::updater {
namespace {

using qv::QvXmlElement;

const QString kDataTracking = QStringLiteral("DataTracking");
const QString kApplicationsList = QStringLiteral("ApplicationsList");
const QString kApplicationList = QStringLiteral("ApplicationList");
const QString kApplication = QStringLiteral("Application");
const QString kMouseDistance = QStringLiteral("MouseDistance");
const QString kLastSyncDate = QStringLiteral("LastSyncDate");
const QString kName = QStringLiteral("name");
const QString kId = QStringLiteral("id");
const QString kCount = QStringLiteral("Count");

// Item lists of an application: list, item element, id form (none: text).
struct UsageList
{
    const char *list;
    const char *item;
    std::optional<NumberForm> idForm;
};

constexpr std::array kUsageLists {
    UsageList {"ButtonList", "Button", NumberForm::Button},
    UsageList {"KeyList", "Key", NumberForm::Hid},
    UsageList {"DKMList", "DKM", std::nullopt},
};

void addApplication(QvXmlElement &list, const QVariantMap &application)
{
    QvXmlElement &element = list.addChild(kApplication);
    if (QvDocumentXml::isString(application.value(kName)))
        element.setAttribute(kName, application.value(kName).toString());
    QvXmlElement &distance = element.addChild(kMouseDistance);
    for (const char *key : {"TotalDistanceX", "TotalDistanceY", "WheelRotation"}) {
        const QVariant value = application.value(QLatin1String(key));
        if (qv::QvCoreDataFormatter::isNumber(value))
            distance.addChild(QLatin1String(key)).setText(QvNumberForms::text(value));
    }
    for (const UsageList &usage : kUsageLists) {
        const QVariant entries = application.value(QLatin1String(usage.list));
        if (!QvDocumentXml::isList(entries))
            continue;
        QvXmlElement &listElement = element.addChild(QLatin1String(usage.list));
        for (const QVariant &entry : entries.toList()) {
            const QVariantMap record = entry.toMap();
            QvXmlElement &item = listElement.addChild(QLatin1String(usage.item));
            const QVariant id = record.value(kId);
            item.setAttribute(kId, usage.idForm ? QvNumberForms::text(id.toLongLong(), *usage.idForm) : id.toString());
            item.setText(QvNumberForms::text(record.value(kCount)));
        }
    }
}

QVariantMap readApplication(const QvXmlElement &element)
{
    QVariantMap application;
    if (const auto name = element.attribute(kName))
        application.insert(kName, *name);
    for (const UsageList &usage : kUsageLists) {
        const QvXmlElement *list = element.firstChild(QLatin1String(usage.list));
        if (!list)
            continue;
        QVariantList entries;
        for (const auto &item : list->children()) {
            const QString id = item->attribute(kId).value_or(QString());
            entries.append(QVariantMap {
                {kId, usage.idForm ? QVariant(QvNumberForms::hex32(id)) : QVariant(id)},
                {kCount, QvNumberForms::decimal32(item->text())},
            });
        }
        application.insert(QLatin1String(usage.list), entries);
    }
    if (const QvXmlElement *distance = element.firstChild(kMouseDistance)) {
        for (const auto &value : distance->children())
            application.insert(value->name(), QvNumberForms::decimal32(value->text()));
    }
    return application;
}

} // namespace

QVariantMap QvDataTrackingService::dictForPostingWithData(const QVariantMap &statistics,
                                                          const QString &deviceName) const
{
    const std::optional<QString> contents = xmlStringForDataDict(statistics);
    if (!contents)
        return {};
    return {
        {QStringLiteral("Name"), QStringLiteral("%1.xml").arg(deviceName)},
        {QStringLiteral("OriginalSize"), 0},
        {QStringLiteral("Path"), QStringLiteral("DataTracking\\Stats")},
        {QStringLiteral("Contents"), *contents},
        {QStringLiteral("ProductName"), QStringLiteral("Pellux")},
        {QStringLiteral("Version"), QString()},
    };
}

std::optional<QString> QvDataTrackingService::xmlStringForDataDict(const QVariantMap &statistics) const
{
    const std::optional<QByteArray> document = xmlDataForDataDict(statistics);
    return document ? QvDocumentXml::base64(*document) : std::nullopt;
}

std::optional<QByteArray> QvDataTrackingService::xmlDataForDataDict(const QVariantMap &statistics) const
{
    QvXmlElement root(kDataTracking);
    for (auto it = statistics.cbegin(); it != statistics.cend(); ++it) {
        if (!QvDocumentXml::isMap(it.value())) {
            QvDocumentXml::addText(root, it.key(), QvNumberForms::text(it.value()));
            continue;
        }
        QvXmlElement *element = QvDocumentXml::addElement(root, it.key());
        const QVariant applications = it.value().toMap().value(kApplicationsList);
        if (!element || !QvDocumentXml::isList(applications))
            continue;
        QvXmlElement &list = element->addChild(kApplicationsList);
        for (const QVariant &application : applications.toList())
            addApplication(list, application.toMap());
    }
    QByteArray document = root.toDocument();
    if (document.isEmpty())
        return std::nullopt;
    return document;
}

QVariantMap QvDataTrackingService::dictForDataXML(const QString &xml) const
{
    const auto root = QvDocumentXml::parse(xml);
    if (!root)
        return {};
    QVariantMap statistics;
    for (const auto &child : root->children()) {
        if (child->name() == kLastSyncDate) {
            statistics.insert(kLastSyncDate, QvNumberForms::decimal64(child->text()));
            continue;
        }
        QVariantList applications;
        if (const QvXmlElement *list = child->firstChild(kApplicationList)) {
            for (const auto &application : list->children())
                applications.append(readApplication(*application));
        }
        statistics.insert(child->name(), QVariantMap {{kApplicationList, applications}});
    }
    return statistics;
}

} // namespace qv::updater
