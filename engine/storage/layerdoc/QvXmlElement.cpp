#include "engine/storage/layerdoc/QvXmlElement.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace qv {

namespace {

constexpr int kMaxDepth = 64;

void writeElement(QXmlStreamWriter &writer, const QvXmlElement &element)
{
    writer.writeStartElement(element.name());
    for (const auto &[name, value] : element.attributes())
        writer.writeAttribute(name, value);
    if (!element.text().isEmpty())
        writer.writeCharacters(element.text());
    for (const auto &child : element.children())
        writeElement(writer, *child);
    writer.writeEndElement();
}

} // namespace

void QvXmlElement::setAttribute(const QString &name, const QString &value)
{
    for (auto &attribute : _attributes) {
        if (attribute.first == name) {
            attribute.second = value;
            return;
        }
    }
    _attributes.append({name, value});
}

std::optional<QString> QvXmlElement::attribute(const QString &name) const
{
    for (const auto &attribute : _attributes) {
        if (attribute.first == name)
            return attribute.second;
    }
    return std::nullopt;
}

QvXmlElement &QvXmlElement::addChild(const QString &name)
{
    _children.push_back(std::make_unique<QvXmlElement>(name));
    return *_children.back();
}

void QvXmlElement::appendChild(std::unique_ptr<QvXmlElement> child)
{
    if (child)
        _children.push_back(std::move(child));
}

const QvXmlElement *QvXmlElement::firstChild(const QString &name) const
{
    for (const auto &child : _children) {
        if (child->name() == name)
            return child.get();
    }
    return nullptr;
}

QString QvXmlElement::allText() const
{
    QString result = _text;
    for (const auto &child : _children)
        result += child->allText();
    return result;
}

QByteArray QvXmlElement::toDocument() const
{
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(2);
    writer.writeStartDocument(QStringLiteral("1.0"));
    writeElement(writer, *this);
    writer.writeEndDocument();
    return bytes;
}

std::unique_ptr<QvXmlElement> QvXmlElement::fromDocument(const QString &text, Doctype doctype)
{
    QXmlStreamReader reader(text);
    // Internal entities are never expanded (no billion-laughs growth); an
    // external one is never fetched since no resolver is set.
    reader.setEntityExpansionLimit(0);
    std::unique_ptr<QvXmlElement> root;
    std::vector<QvXmlElement *> stack;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (stack.size() >= kMaxDepth)
                return nullptr;
            auto element = std::make_unique<QvXmlElement>(reader.name().toString());
            for (const auto &attribute : reader.attributes())
                element->setAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
            QvXmlElement *raw = element.get();
            if (stack.empty()) {
                root = std::move(element);
            } else {
                stack.back()->appendChild(std::move(element));
            }
            stack.push_back(raw);
            break;
        }
        case QXmlStreamReader::EndElement:
            if (!stack.empty())
                stack.pop_back();
            break;
        case QXmlStreamReader::Characters:
            if (!stack.empty() && !reader.isWhitespace())
                stack.back()->_text += reader.text();
            break;
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            if (doctype == Doctype::Refused)
                return nullptr;
            break;
        default:
            break;
        }
    }
    if (reader.hasError() || !root)
        return nullptr;
    return root;
}

bool QvXmlElement::isValidName(const QString &name)
{
    if (name.isEmpty())
        return false;
    const QChar first = name.front();
    if (!(first.isLetter() || first == u'_'))
        return false;
    for (const QChar c : name) {
        if (!(c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'.'))
            return false;
    }
    return !name.startsWith(QLatin1String("xml"), Qt::CaseInsensitive);
}

} // namespace qv
