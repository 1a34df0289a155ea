#include "apps/updater/Documents/QvDocumentXml.h"

namespace qv::updater {

std::unique_ptr<qv::QvXmlElement> QvDocumentXml::parse(const QString &text)
{
    return qv::QvXmlElement::fromDocument(text, qv::QvXmlElement::Doctype::Refused);
}

qv::QvXmlElement *QvDocumentXml::addText(qv::QvXmlElement &parent, const QString &name, const QString &text)
{
    qv::QvXmlElement *child = addElement(parent, name);
    if (child)
        child->setText(text);
    return child;
}

qv::QvXmlElement *QvDocumentXml::addElement(qv::QvXmlElement &parent, const QString &name)
{
    if (!qv::QvXmlElement::isValidName(name))
        return nullptr;
    return &parent.addChild(name);
}

std::optional<QString> QvDocumentXml::base64(const QByteArray &document)
{
    if (document.isEmpty())
        return std::nullopt;
    return QString::fromLatin1(document.toBase64());
}

bool QvDocumentXml::isMap(const QVariant &value)
{
    return value.metaType().id() == QMetaType::QVariantMap;
}

bool QvDocumentXml::isList(const QVariant &value)
{
    return value.metaType().id() == QMetaType::QVariantList || value.metaType().id() == QMetaType::QStringList;
}

bool QvDocumentXml::isString(const QVariant &value)
{
    return value.metaType().id() == QMetaType::QString;
}

} // namespace qv::updater
