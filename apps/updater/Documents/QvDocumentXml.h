#pragma once
// What the settings documents share over the suite's XML element tree: the
// strict parse of outside text, text children that leave out keys no reader
// could take back, and the Base64 form the cloud carries. Stateless; any
// thread.
#include "engine/storage/layerdoc/QvXmlElement.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

namespace qv::updater {

class QvDocumentXml
{
public:
    QvDocumentXml() = delete;

    // The root of a well-formed document without a document type or entity
    // reference; none otherwise. Text that is not well formed is not
    // repaired.
    [[nodiscard]] static std::unique_ptr<qv::QvXmlElement> parse(const QString &text);

    // A child of that name holding the text; none (and nothing added) when
    // the name cannot be an element name.
    static qv::QvXmlElement *addText(qv::QvXmlElement &parent, const QString &name, const QString &text);
    // A child of that name; none when the name cannot be an element name.
    static qv::QvXmlElement *addElement(qv::QvXmlElement &parent, const QString &name);

    // The document's Base64 text; none for no document.
    [[nodiscard]] static std::optional<QString> base64(const QByteArray &document);

    [[nodiscard]] static bool isMap(const QVariant &value);
    [[nodiscard]] static bool isList(const QVariant &value);
    [[nodiscard]] static bool isString(const QVariant &value);
};

} // namespace qv::updater
