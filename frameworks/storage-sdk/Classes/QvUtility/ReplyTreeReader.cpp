#include "frameworks/storage-sdk/Classes/QvUtility/ReplyTreeReader.h"

#include <QXmlStreamReader>

namespace qv::sdk {

namespace {

const QString kTextKey = QStringLiteral("text");

// Adds a child under its name: the first of a name as itself, the next
// turning the entry into a list in document order.
void insertChild(QVariantMap &parent, const QString &name, const QVariant &child)
{
    auto entry = parent.find(name);
    if (entry == parent.end()) {
        parent.insert(name, child);
    } else if (entry->typeId() == QMetaType::QVariantList) {
        // Appended in place: copying the list for each sibling would make a
        // long run of siblings quadratic.
        static_cast<QVariantList *>(entry->data())->append(child);
    } else {
        *entry = QVariantList {*entry, child};
    }
}

} // namespace

std::optional<QVariantMap> ReplyTreeReader::dictionaryForXMLData(const QByteArray &data, QString *error)
{
    ReplyTreeReader reader(error);
    return reader.objectWithData(data);
}

std::optional<QVariantMap> ReplyTreeReader::dictionaryForXMLString(const QString &text, QString *error)
{
    if (text.isNull())
        return std::nullopt;
    return dictionaryForXMLData(text.toUtf8(), error);
}

QXmlStreamReader::TokenType ReplyTreeReader::readNextStrictly(QXmlStreamReader &reader, qsizetype openElements)
{
    const QXmlStreamReader::TokenType token = reader.readNext();
    switch (token) {
    case QXmlStreamReader::DTD:
        reader.raiseError(QStringLiteral("A document type declaration is not accepted"));
        break;
    case QXmlStreamReader::EntityReference:
        reader.raiseError(QStringLiteral("Entity '%1' is not accepted").arg(reader.name()));
        break;
    case QXmlStreamReader::StartElement:
        if (openElements >= kMaxDepth)
            reader.raiseError(QStringLiteral("Elements nested deeper than %1 levels").arg(kMaxDepth));
        break;
    default:
        break;
    }
    return token;
}

ReplyTreeReader::ReplyTreeReader(QString *error)
    : errorPointer(error)
{
}

std::optional<QVariantMap> ReplyTreeReader::objectWithData(const QByteArray &data)
{
    textInProgress.clear();
    dictionaryStack = {QVariantMap {}};
    nameStack.clear();

    QXmlStreamReader reader(data);
    reader.setNamespaceProcessing(false);
    reader.setEntityExpansionLimit(0);
    while (!reader.atEnd()) {
        switch (readNextStrictly(reader, nameStack.size())) {
        case QXmlStreamReader::StartElement: {
            if (reader.hasError())
                break;
            QVariantMap attributes;
            for (const QXmlStreamAttribute &attribute : reader.attributes())
                attributes.insert(attribute.qualifiedName().toString(), attribute.value().toString());
            startElement(reader.qualifiedName().toString(), attributes);
            break;
        }
        case QXmlStreamReader::Characters:
            // Character data in elements only; CDATA sections never reach
            // the tree.
            if (!nameStack.isEmpty() && !reader.isCDATA())
                textInProgress += reader.text();
            break;
        case QXmlStreamReader::EndElement:
            endElement();
            break;
        default:
            break;
        }
    }
    if (reader.hasError()) {
        if (errorPointer)
            *errorPointer = QStringLiteral("%1 (line %2, column %3)")
                                .arg(reader.errorString())
                                .arg(reader.lineNumber())
                                .arg(reader.columnNumber());
        dictionaryStack.clear();
        nameStack.clear();
        return std::nullopt;
    }
    QVariantMap root = dictionaryStack.front();
    dictionaryStack.clear();
    return root;
}

void ReplyTreeReader::startElement(const QString &name, const QVariantMap &attributes)
{
    dictionaryStack.append(attributes);
    nameStack.append(name);
}

void ReplyTreeReader::endElement()
{
    if (nameStack.isEmpty())
        return;
    QVariantMap element = dictionaryStack.takeLast();
    const QString name = nameStack.takeLast();
    if (!textInProgress.isEmpty()) {
        textInProgress.remove(u'\n');
        textInProgress.remove(u'\t');
        element.insert(kTextKey, textInProgress);
        textInProgress.clear();
    }
    insertChild(dictionaryStack.last(), name, element);
}

} // namespace qv::sdk
