#pragma once
// Reads a cloud reply body into a tree of dictionaries: the document
// element's name mapped to its dictionary; in each dictionary the
// attributes, the children by name (a list where a name repeats) and
// "text", the character data under the document's one shared text rule.
// Strict: a DTD, an entity other than the predefined and character ones, or
// nesting deeper than kMaxDepth makes the body not well formed. One reader
// serves one parse on one thread.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <QXmlStreamReader>

#include <optional>

namespace qv::sdk {

class ReplyTreeReader
{
public:
    static constexpr int kMaxDepth = 64;

    // The tree, or nothing when the bytes are not well-formed; the parse
    // error goes to error when it is given.
    [[nodiscard]] static std::optional<QVariantMap> dictionaryForXMLData(const QByteArray &data, QString *error);
    // The same for the UTF-8 bytes of the text. No text (a body that was not
    // UTF-8) gives nothing and no error.
    [[nodiscard]] static std::optional<QVariantMap> dictionaryForXMLString(const QString &text, QString *error);

    // The next token of a strict reading: a DTD, an entity reference of the
    // document's own or a start tag below kMaxDepth open elements raises an
    // error on the reader.
    static QXmlStreamReader::TokenType readNextStrictly(QXmlStreamReader &reader, qsizetype openElements);

    explicit ReplyTreeReader(QString *error);
    [[nodiscard]] std::optional<QVariantMap> objectWithData(const QByteArray &data);

private:
    void startElement(const QString &name, const QVariantMap &attributes);
    void endElement();

    QList<QVariantMap> dictionaryStack;
    QList<QString> nameStack;
    QString textInProgress;
    QString *errorPointer;
};

} // namespace qv::sdk
