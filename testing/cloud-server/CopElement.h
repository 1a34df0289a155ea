#pragma once
// The test service's own reading and writing of COP documents, kept apart
// from the client's code so that each checks the other: an element tree
// read strictly from a request body (no DTD, no entities of its own, a depth
// cap) and written as UTF-8 with the XML declaration, indented by tabs. Used by
// one thread at a time.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace qv::cloudserver {

class CopElement
{
public:
    explicit CopElement(QString name = {});

    [[nodiscard]] const QString &name() const { return _name; }
    // The character data directly inside the element, whitespace-only runs
    // between child elements left out.
    [[nodiscard]] const QString &text() const { return _text; }
    [[nodiscard]] QString attribute(const QString &name) const;
    [[nodiscard]] const std::vector<std::unique_ptr<CopElement>> &children() const { return _children; }

    CopElement &add(const QString &name, const QString &text = {});
    void setText(const QString &text) { _text = text; }
    void setAttribute(const QString &name, const QString &value);

    // The first child of that name, or null.
    [[nodiscard]] const CopElement *child(const QString &name) const;
    // The element at the path of child names below this one, or null.
    [[nodiscard]] const CopElement *find(const QStringList &path) const;
    // The text at the path, or nothing when no element is there.
    [[nodiscard]] std::optional<QString> textAt(const QStringList &path) const;

    [[nodiscard]] QByteArray toDocument() const;
    // The document element of a well-formed body, or null.
    [[nodiscard]] static std::unique_ptr<CopElement> fromDocument(const QByteArray &body);

    static constexpr int kMaxDepth = 64;

private:
    QString _name;
    QString _text;
    QList<QPair<QString, QString>> _attributes;
    std::vector<std::unique_ptr<CopElement>> _children;
};

} // namespace qv::cloudserver
