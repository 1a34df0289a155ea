#pragma once
// A document under construction and its one serialiser: pretty-printed UTF-8
// (one element a line, children one level deeper), with or without the XML
// declaration (version 1.0, encoding UTF-8). Used by one thread at a time.

#include "frameworks/storage-sdk/Classes/QvUtility/XMLElement.h"

#include <QByteArray>
#include <QString>

namespace qv::sdk {

class XMLDocument
{
public:
    explicit XMLDocument(const QString &rootName, bool withDeclaration = true);

    [[nodiscard]] XMLElement &rootElement() { return *_root; }
    [[nodiscard]] const XMLElement &rootElement() const { return *_root; }

    [[nodiscard]] QByteArray XMLData() const;
    [[nodiscard]] QString XMLString() const { return QString::fromUtf8(XMLData()); }

private:
    std::unique_ptr<XMLElement> _root;
    bool _withDeclaration;
};

} // namespace qv::sdk
