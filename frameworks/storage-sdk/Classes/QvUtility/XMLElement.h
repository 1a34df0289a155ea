#pragma once
// One element of a document being built: its name, attributes in the order
// set, character data and child elements. Used by one thread at a time; a
// document owns its elements, and references to them stay valid while it lives.

#include <QList>
#include <QPair>
#include <QString>

#include <memory>
#include <vector>

class QXmlStreamWriter;

namespace qv::sdk {

class XMLElement
{
public:
    explicit XMLElement(QString name);

    [[nodiscard]] const QString &name() const { return _name; }
    [[nodiscard]] const QString &text() const { return _text; }
    [[nodiscard]] const QList<QPair<QString, QString>> &attributes() const { return _attributes; }
    [[nodiscard]] const std::vector<std::unique_ptr<XMLElement>> &children() const { return _children; }

    void setText(const QString &text) { _text = text; }
    void setAttribute(const QString &name, const QString &value);
    XMLElement &addChild(const QString &name);
    XMLElement &addChild(const QString &name, const QString &text);
    // The first child of that name, or null.
    [[nodiscard]] const XMLElement *child(const QString &name) const;

    // Writes the element and its subtree: the text before the children, an
    // element with neither as one empty-element tag.
    void write(QXmlStreamWriter &writer) const;

    // Whether the text may stand as an element or attribute name: an XML
    // name without a namespace colon.
    [[nodiscard]] static bool isValidName(const QString &name);

private:
    QString _name;
    QList<QPair<QString, QString>> _attributes;
    QString _text;
    std::vector<std::unique_ptr<XMLElement>> _children;
};

} // namespace qv::sdk
