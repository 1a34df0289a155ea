// The reply reader, the error-page title, the status forms, the profile and
// macro list split and the readings of fetched module documents and
// component lists on arbitrary bytes, read as the transport hands a body on.
#include "frameworks/storage-sdk/Classes/QvUtility/QvComponentDocuments.h"
#include "frameworks/storage-sdk/Classes/QvUtility/QvReplyBlockList.h"
#include "frameworks/storage-sdk/Classes/QvUtility/QvReplyStatus.h"
#include "frameworks/storage-sdk/Classes/QvUtility/ReplyTreeReader.h"

#include <QStringDecoder>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using qv::sdk::QvReplyBlockList;
    using qv::sdk::QvReplyStatus;
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QString error;
    (void)qv::sdk::ReplyTreeReader::dictionaryForXMLData(bytes, &error);

    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = QString();
    (void)QvReplyStatus::getServerErrorResponse(text);
    for (const int operation : {1, 3, 5, 23}) {
        const QvReplyStatus::Reply reply =
            QvReplyStatus::readReply(text, *QvReplyStatus::serviceStatusForOperation(operation), operation);
        // A reply is either an error page or a read status, never both.
        if (reply.errorPage && reply.reply.contains(QStringLiteral("Login-Status")))
            __builtin_trap();
    }
    for (const auto &markers : {QvReplyBlockList::kProfiles, QvReplyBlockList::kMacros}) {
        // Never more values than blocks.
        const QVariantList values = QvReplyBlockList::split(text, markers);
        if (values.size() > text.count(QLatin1String(markers.start)))
            __builtin_trap();
    }
    using qv::sdk::QvComponentDocuments;
    (void)QvComponentDocuments::moduleRecord(text);
    if (const auto records = QvComponentDocuments::componentListRecords(bytes, &error)) {
        // Every record kept has a name.
        for (const QVariant &record : *records) {
            if (record.toMap().value(QStringLiteral("Name")).toString().isEmpty())
                __builtin_trap();
        }
    }
    return 0;
}
