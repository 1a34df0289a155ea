#include "testing/cloud-server/CopElement.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace qv::cloudserver {

namespace {

void write(QXmlStreamWriter &writer, const CopElement &element)
{
    writer.writeStartElement(element.name());
    if (!element.text().isEmpty())
        writer.writeCharacters(element.text());
    for (const auto &child : element.children())
        write(writer, *child);
    writer.writeEndElement();
}

} // namespace

CopElement::CopElement(QString name)
    : _name(std::move(name))
{
}

QString CopElement::attribute(const QString &name) const
{
    for (const auto &[key, value] : _attributes) {
        if (key == name)
            return value;
    }
    return {};
}

void CopElement::setAttribute(const QString &name, const QString &value)
{
    _attributes.append({name, value});
}

CopElement &CopElement::add(const QString &name, const QString &text)
{
    _children.push_back(std::make_unique<CopElement>(name));
    _children.back()->setText(text);
    return *_children.back();
}

const CopElement *CopElement::child(const QString &name) const
{
    for (const auto &element : _children) {
        if (element->name() == name)
            return element.get();
    }
    return nullptr;
}

const CopElement *CopElement::find(const QStringList &path) const
{
    const CopElement *element = this;
    for (const QString &name : path) {
        element = element->child(name);
        if (!element)
            return nullptr;
    }
    return element;
}

std::optional<QString> CopElement::textAt(const QStringList &path) const
{
    const CopElement *element = find(path);
    if (!element)
        return std::nullopt;
    return element->text();
}

QByteArray CopElement::toDocument() const
{
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    writer.setAutoFormatting(true);
    // Indented by tabs: a reader that keeps spaces in values takes spaces
    // of indentation as part of them.
    writer.setAutoFormattingIndent(-1);
    writer.writeStartDocument(QStringLiteral("1.0"));
    write(writer, *this);
    writer.writeEndDocument();
    return bytes;
}

std::unique_ptr<CopElement> CopElement::fromDocument(const QByteArray &body)
{
    QXmlStreamReader reader(body);
    reader.setNamespaceProcessing(false);
    reader.setEntityExpansionLimit(0);
    std::unique_ptr<CopElement> root;
    std::vector<CopElement *> open;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            return nullptr;
        case QXmlStreamReader::StartElement: {
            if (open.size() >= size_t(kMaxDepth))
                return nullptr;
            const QString name = reader.qualifiedName().toString();
            CopElement *element = nullptr;
            if (open.empty()) {
                root = std::make_unique<CopElement>(name);
                element = root.get();
            } else {
                element = &open.back()->add(name);
            }
            for (const QXmlStreamAttribute &attribute : reader.attributes())
                element->setAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
            open.push_back(element);
            break;
        }
        case QXmlStreamReader::EndElement:
            if (!open.empty())
                open.pop_back();
            break;
        case QXmlStreamReader::Characters:
            if (!open.empty() && !reader.isWhitespace())
                open.back()->_text += reader.text();
            break;
        default:
            break;
        }
    }
    if (reader.hasError())
        return nullptr;
    return root;
}

} // namespace qv::cloudserver
