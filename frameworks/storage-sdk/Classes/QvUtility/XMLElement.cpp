#include "frameworks/storage-sdk/Classes/QvUtility/XMLElement.h"

#include <QXmlStreamWriter>

namespace qv::sdk {

namespace {

// The name start characters of XML 1.0 (fifth edition), without ':'.
bool isNameStartChar(char32_t c)
{
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || c == U'_'
        || (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF)
        || (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D)
        || (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF)
        || (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool isNameChar(char32_t c)
{
    return isNameStartChar(c) || c == U'-' || c == U'.' || (c >= U'0' && c <= U'9') || c == 0xB7
        || (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

} // namespace

XMLElement::XMLElement(QString name)
    : _name(std::move(name))
{
}

void XMLElement::setAttribute(const QString &name, const QString &value)
{
    for (auto &attribute : _attributes) {
        if (attribute.first == name) {
            attribute.second = value;
            return;
        }
    }
    _attributes.append({name, value});
}

XMLElement &XMLElement::addChild(const QString &name)
{
    _children.push_back(std::make_unique<XMLElement>(name));
    return *_children.back();
}

XMLElement &XMLElement::addChild(const QString &name, const QString &text)
{
    XMLElement &element = addChild(name);
    element.setText(text);
    return element;
}

const XMLElement *XMLElement::child(const QString &name) const
{
    for (const auto &element : _children) {
        if (element->name() == name)
            return element.get();
    }
    return nullptr;
}

void XMLElement::write(QXmlStreamWriter &writer) const
{
    if (_text.isEmpty() && _children.empty()) {
        writer.writeEmptyElement(_name);
        for (const auto &[name, value] : _attributes)
            writer.writeAttribute(name, value);
        return;
    }
    writer.writeStartElement(_name);
    for (const auto &[name, value] : _attributes)
        writer.writeAttribute(name, value);
    if (!_text.isEmpty())
        writer.writeCharacters(_text);
    for (const auto &element : _children)
        element->write(writer);
    writer.writeEndElement();
}

bool XMLElement::isValidName(const QString &name)
{
    const QList<uint> characters = name.toUcs4();
    if (characters.isEmpty() || !isNameStartChar(characters.front()))
        return false;
    for (const uint c : characters) {
        if (!isNameChar(c))
            return false;
    }
    return true;
}

} // namespace qv::sdk
