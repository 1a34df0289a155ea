// The "Contents" document of profile and macro uploads, and Base64 text.
#include "frameworks/storage-sdk/Classes/QvUtility/XMLDocWrapper.h"

#include "frameworks/storage-sdk/Classes/QvUtility/XMLRequestFields.h"

#include <QStringDecoder>

namespace qv::sdk {

using namespace XMLRequestFields;

namespace {

constexpr qsizetype kBase64LineLength = 64;

// An element named by a key (at the levels that split: cut at the first
// space, the rest of the key as its "id"), or null when the name is no
// element name.
XMLElement *addNamed(XMLElement &parent, const QString &key, bool split)
{
    QString name = key;
    QString id;
    const qsizetype space = key.indexOf(u' ');
    if (split && space >= 0) {
        name = key.left(space);
        id = key.mid(space + 1);
    }
    if (!XMLElement::isValidName(name))
        return nullptr;
    XMLElement &element = parent.addChild(name);
    if (split && space >= 0)
        element.setAttribute(QStringLiteral("id"), id);
    return &element;
}

void addValue(XMLElement &parent, const QString &key, const QVariant &value)
{
    if (XMLElement *element = addNamed(parent, key, false))
        element->setText(textOf(value));
}

// The fifth level: values only; a dictionary this deep is left out.
void addFifthLevel(XMLElement &parent, const QVariantMap &entries)
{
    for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry) {
        if (!isDictionary(entry.value()))
            addValue(parent, entry.key(), entry.value());
    }
}

void addFourthLevel(XMLElement &parent, const QVariantMap &entries)
{
    for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry) {
        if (isDictionary(entry.value())) {
            if (XMLElement *element = addNamed(parent, entry.key(), false))
                addFifthLevel(*element, entry.value().toMap());
        } else if (!entry.key().contains(u' ')) {
            addValue(parent, entry.key(), entry.value());
        } else {
            // A key with an id names an element without content.
            addNamed(parent, entry.key(), true);
        }
    }
}

// Levels one to three; a dictionary at the third level names its element
// by the split rule.
void addLevel(XMLElement &parent, const QVariantMap &entries, int level)
{
    for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry) {
        if (!isDictionary(entry.value())) {
            addValue(parent, entry.key(), entry.value());
            continue;
        }
        XMLElement *element = addNamed(parent, entry.key(), level == 3);
        if (!element)
            continue;
        if (level == 3)
            addFourthLevel(*element, entry.value().toMap());
        else
            addLevel(*element, entry.value().toMap(), level + 1);
    }
}

} // namespace

QString XMLDocWrapper::generateXMLString(const QVariantMap &contents)
{
    XMLDocument document(QStringLiteral("Content"), false);
    addLevel(document.rootElement(), contents, 1);
    const QByteArray base64 = document.XMLData().toBase64();
    QByteArray lines;
    lines.reserve(base64.size() + base64.size() / kBase64LineLength * 2);
    for (qsizetype at = 0; at < base64.size(); at += kBase64LineLength) {
        if (at > 0)
            lines += "\r\n";
        lines += base64.mid(at, kBase64LineLength);
    }
    return QString::fromLatin1(lines);
}

QString XMLDocWrapper::decodeBase64(const QString &text)
{
    QByteArray alphabet;
    alphabet.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'+'
            || u == u'/' || u == u'=')
            alphabet += char(u);
    }
    const QByteArray bytes = QByteArray::fromBase64(alphabet);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8(bytes);
    if (utf8.hasError())
        return QString::fromLatin1(bytes);
    return decoded;
}

} // namespace qv::sdk
