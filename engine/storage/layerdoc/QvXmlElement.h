// A small element tree for the lighting-layer and tier-list documents:
// built in memory, written pretty-printed, and read back from text by a
// parser that loads no DTD and resolves no external entity.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace qv {

class QvXmlElement {
public:
    explicit QvXmlElement(QString name) : _name(std::move(name)) {}

    [[nodiscard]] const QString &name() const { return _name; }
    [[nodiscard]] const QString &text() const { return _text; }
    void setText(const QString &text) { _text = text; }

    void setAttribute(const QString &name, const QString &value);
    [[nodiscard]] std::optional<QString> attribute(const QString &name) const;
    [[nodiscard]] const QList<std::pair<QString, QString>> &attributes() const { return _attributes; }

    // Adds a child and returns it; the tree owns it.
    QvXmlElement &addChild(const QString &name);
    void appendChild(std::unique_ptr<QvXmlElement> child);
    [[nodiscard]] const std::vector<std::unique_ptr<QvXmlElement>> &children() const { return _children; }
    [[nodiscard]] const QvXmlElement *firstChild(const QString &name) const;

    // The element's own text and that of all its descendants, in order.
    [[nodiscard]] QString allText() const;

    // XML 1.0 document with the declaration, indented, empty elements compact.
    [[nodiscard]] QByteArray toDocument() const;
    // What the reader does with a document type declaration: skips it
    // (nothing in it is ever resolved), or refuses the document, as it then
    // also does for any entity reference.
    enum class Doctype { Skipped, Refused };
    // None when the text does not parse as one well-formed document.
    [[nodiscard]] static std::unique_ptr<QvXmlElement> fromDocument(const QString &text,
                                                                    Doctype doctype = Doctype::Skipped);

    // Whether `name` may stand as an element or attribute name.
    [[nodiscard]] static bool isValidName(const QString &name);

private:
    QString _name;
    QString _text;
    QList<std::pair<QString, QString>> _attributes;
    std::vector<std::unique_ptr<QvXmlElement>> _children;
};

} // namespace qv
