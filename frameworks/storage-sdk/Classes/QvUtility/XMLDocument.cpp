#include "frameworks/storage-sdk/Classes/QvUtility/XMLDocument.h"

#include <QXmlStreamWriter>

namespace qv::sdk {

namespace {
constexpr int kIndent = 2;
}

XMLDocument::XMLDocument(const QString &rootName, bool withDeclaration)
    : _root(std::make_unique<XMLElement>(rootName))
    , _withDeclaration(withDeclaration)
{
}

QByteArray XMLDocument::XMLData() const
{
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(kIndent);
    if (_withDeclaration)
        writer.writeStartDocument(QStringLiteral("1.0"));
    _root->write(writer);
    // Closes the last empty-element tag too.
    writer.writeEndDocument();
    if (!_withDeclaration) {
        // Without a declaration the writer still puts the root on a line of
        // its own.
        while (bytes.startsWith('\n'))
            bytes.remove(0, 1);
        while (bytes.endsWith('\n'))
            bytes.chop(1);
    }
    return bytes;
}

} // namespace qv::sdk
