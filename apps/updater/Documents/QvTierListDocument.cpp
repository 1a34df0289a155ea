#include "apps/updater/Documents/QvTierListDocument.h"

#include "apps/updater/Documents/QvDocumentXml.h"
#include "apps/updater/Documents/QvNumberForms.h"
#include "engine/storage/layerdoc/QvCoreDataFormatter.h"

#include <QVariantList>

#include <algorithm>

namespace qv::updater {
namespace {

const QString kTiers = QStringLiteral("Tiers");
const QString kTierList = QStringLiteral("tiers");
const QString kTier = QStringLiteral("Tier");
const QString kLevel = QStringLiteral("level");
const QString kUUID = QStringLiteral("UUID");

void addTiers(qv::QvXmlElement &root, const QVariantList &stored)
{
    QVariantList tiers = stored;
    std::stable_sort(tiers.begin(), tiers.end(), [](const QVariant &a, const QVariant &b) {
        return a.toMap().value(kLevel).toLongLong() < b.toMap().value(kLevel).toLongLong();
    });
    const qsizetype count = tiers.size();
    for (qsizetype i = 0; i < count; ++i) {
        const QVariantMap tier = tiers.at(i).toMap();
        if (tier.isEmpty())
            continue;
        qv::QvXmlElement &element = root.addChild(kTier);
        element.setAttribute(kLevel, QString::number(count - 1 - i));
        if (tier.contains(kUUID))
            element.addChild(kUUID).setText(tier.value(kUUID).toString());
    }
}

} // namespace

QByteArray QvTierListDocument::createXMLDataForTierList(const QVariantMap &tierList)
{
    qv::QvXmlElement root(kTiers);
    for (auto it = tierList.cbegin(); it != tierList.cend(); ++it) {
        if (it.key() == kTierList)
            addTiers(root, it.value().toList());
        else if (!QvDocumentXml::isMap(it.value()) && !QvDocumentXml::isList(it.value()))
            QvDocumentXml::addText(root, it.key(), QvNumberForms::text(it.value()));
    }
    return root.toDocument();
}

std::optional<QString> QvTierListDocument::createXMLForTierList(const QVariantMap &tierList)
{
    return QvDocumentXml::base64(createXMLDataForTierList(tierList));
}

QVariantMap QvTierListDocument::parseXMLDataToRGBTierDict(const QString &xml, const std::optional<QString> &uuid,
                                                          const QStringList &exclude)
{
    return qv::QvCoreDataFormatter::parseXMLDataToRGBTierDict(xml, uuid, exclude);
}

} // namespace qv::updater
