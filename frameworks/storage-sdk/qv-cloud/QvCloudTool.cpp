#include "frameworks/storage-sdk/qv-cloud/QvCloudTool.h"

#include "frameworks/storage-sdk/Classes/QvUtility/QvReplyStatus.h"
#include "frameworks/storage-sdk/Classes/QvUtility/ReplyTreeReader.h"
#include "frameworks/storage-sdk/Classes/QvUtility/XMLDocWrapper.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringDecoder>

namespace qv::sdk {

namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

// A reply body as the transport hands it on: UTF-8 text, or no text.
QString replyText(const QByteArray &body)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(body);
    if (utf8.hasError())
        return {};
    return text.isNull() ? QString(u""_qs) : text;
}

QJsonValue optionalText(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

} // namespace

void QvCloudTool::usage(QTextStream &stream)
{
    stream << "usage: qv-cloud document <operation>[/<sub-code>] '<JSON dictionary>'\n"
              "       qv-cloud parse <file>\n"
              "\n"
              "document  prints the request document of the operation (1 to 27; 4 with the\n"
              "          sub-code 100 to 104) for the request dictionary.\n"
              "parse     prints as JSON the reply tree of a reply body, whether it takes the\n"
              "          error-page path (with its title), and its plain, error-code and\n"
              "          text status and its Message.\n";
}

int QvCloudTool::run(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    if (arguments.size() == 1 && (arguments[0] == u"--help"_qs || arguments[0] == u"-h"_qs)) {
        usage(out);
        return kDone;
    }
    if (arguments.size() == 3 && arguments[0] == u"document"_qs)
        return document(arguments[1], arguments[2], out, err);
    if (arguments.size() == 2 && arguments[0] == u"parse"_qs)
        return parse(arguments[1], out, err);
    usage(err);
    return kUsage;
}

int QvCloudTool::document(const QString &operation, const QString &requestJSON, QTextStream &out,
                          QTextStream &err)
{
    static const QRegularExpression kOperation(u"^(\\d{1,3})(?:/(\\d{1,3}))?$"_qs);
    const QRegularExpressionMatch match = kOperation.match(operation);
    const XMLDocWrapper::Builder builder =
        match.hasMatch() ? XMLDocWrapper::builderForOperation(match.captured(1).toInt(), match.captured(2).toInt())
                         : nullptr;
    if (!builder) {
        err << "qv-cloud: no request document for operation " << operation << "\n";
        return kUsage;
    }
    QJsonParseError error;
    const QJsonDocument request = QJsonDocument::fromJson(requestJSON.toUtf8(), &error);
    if (!request.isObject()) {
        err << "qv-cloud: the request is not a JSON object: " << error.errorString() << "\n";
        return kUsage;
    }
    out << QString::fromUtf8(builder(request.object().toVariantMap()).XMLData());
    return kDone;
}

int QvCloudTool::parse(const QString &path, QTextStream &out, QTextStream &err)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        err << "qv-cloud: cannot read " << path << ": " << file.errorString() << "\n";
        return kFailed;
    }
    const QString text = replyText(file.readAll());

    QJsonObject result;
    QString error;
    const std::optional<QVariantMap> tree = ReplyTreeReader::dictionaryForXMLString(text, &error);
    const QVariantMap treeOrEmpty = tree.value_or(QVariantMap {});
    result.insert(u"tree"_qs, tree ? QJsonValue(QJsonObject::fromVariantMap(*tree)) : QJsonValue());
    result.insert(u"error"_qs, error.isEmpty() ? QJsonValue() : QJsonValue(error));
    const bool errorPage = !tree && !error.isEmpty();
    result.insert(u"errorPage"_qs, errorPage);
    if (errorPage)
        result.insert(u"Server-Status"_qs, QvReplyStatus::getServerErrorResponse(text));
    result.insert(u"status"_qs,
                  QJsonObject {{u"plain"_qs, optionalText(QvReplyStatus::plainStatus(treeOrEmpty))},
                               {u"error-code"_qs, optionalText(QvReplyStatus::errorCodeStatus(treeOrEmpty))},
                               {u"text"_qs, text.isNull() ? QJsonValue() : QJsonValue(text)}});
    result.insert(u"Message"_qs, optionalText(QvReplyStatus::message(treeOrEmpty)));
    out << QString::fromUtf8(QJsonDocument(result).toJson(QJsonDocument::Indented));
    return kDone;
}

} // namespace qv::sdk
