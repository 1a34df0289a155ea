#include "engine/storage/layerdoc/QvLayerFileName.h"

namespace qv {
namespace {

constexpr QLatin1StringView kDocumentSuffix(".xml");

bool isUUIDCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F') || (u >= u'a' && u <= u'f') || u == u'-';
}

} // namespace

bool QvLayerFileName::isUUIDFileName(const QString &uuid)
{
    if (uuid.isEmpty() || uuid.size() > kMaxLength || uuid.front() == u'-')
        return false;
    for (const QChar c : uuid) {
        if (!isUUIDCharacter(c))
            return false;
    }
    return true;
}

std::optional<QString> QvLayerFileName::documentFileName(const QString &uuid)
{
    if (!isUUIDFileName(uuid))
        return std::nullopt;
    return uuid + kDocumentSuffix;
}

std::optional<QString> QvLayerFileName::uuidOfDocumentFileName(const QString &fileName)
{
    if (!fileName.endsWith(kDocumentSuffix))
        return std::nullopt;
    const QString uuid = fileName.chopped(kDocumentSuffix.size());
    if (!isUUIDFileName(uuid))
        return std::nullopt;
    return uuid;
}

} // namespace qv
