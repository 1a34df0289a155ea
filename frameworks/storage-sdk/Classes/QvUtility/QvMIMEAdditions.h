#pragma once
// The multipart/form-data text of a form upload: the process's one MIME
// boundary and the field parts of a field map with the closing delimiter.
// The boundary is made at its first use and only read after; any thread.

#include <QByteArray>
#include <QString>
#include <QVariantMap>

namespace qv::sdk {

class QvMIMEAdditions
{
public:
    // "----_=_QuorvikFeedback_<process UUID>_=_----".
    [[nodiscard]] static QString MIMEBoundary();
    // One part a field, name to value, then "\r\n--<boundary>--\r\n".
    [[nodiscard]] static QString multipartMIMEStringWithDictionary(const QVariantMap &fields);
    // The same parts followed by a file part "zip_log" holding the bytes,
    // with the one closing delimiter after them.
    [[nodiscard]] static QByteArray multipartMIMEDataWithFile(const QVariantMap &fields, const QString &fileName,
                                                              const QByteArray &fileBytes);
};

} // namespace qv::sdk
