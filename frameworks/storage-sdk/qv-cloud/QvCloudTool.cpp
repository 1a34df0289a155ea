#include "frameworks/storage-sdk/qv-cloud/QvCloudTool.h"

#include "frameworks/storage-sdk/Classes/Interface/QvStorageSDKInterface.h"
#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvCloudOperations.h"
#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvCloudSettings.h"
#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvCloudTransport.h"
#include "frameworks/storage-sdk/Classes/QvUtility/QvCloudKeys.h"
#include "frameworks/storage-sdk/Classes/QvUtility/QvReplyStatus.h"
#include "frameworks/storage-sdk/Classes/QvUtility/ReplyTreeReader.h"
#include "frameworks/storage-sdk/Classes/QvUtility/XMLDocWrapper.h"

#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTimer>

#include <optional>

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

// The operation text "<code>[/<sub-code>]".
std::optional<std::pair<int, int>> operationCode(const QString &operation)
{
    static const QRegularExpression kOperation(u"^(\\d{1,3})(?:/(\\d{1,3}))?$"_qs);
    const QRegularExpressionMatch match = kOperation.match(operation);
    if (!match.hasMatch())
        return std::nullopt;
    return std::pair {match.captured(1).toInt(), match.captured(2).toInt()};
}

// The options after a command: --id, --host and --ca-file with a value
// each; nothing on an unknown option or a missing value.
std::optional<QHash<QString, QString>> options(const QStringList &arguments)
{
    QHash<QString, QString> values;
    for (qsizetype i = 0; i < arguments.size(); i += 2) {
        const QString &name = arguments[i];
        if ((name != u"--id"_qs && name != u"--host"_qs && name != u"--ca-file"_qs) || i + 1 >= arguments.size())
            return std::nullopt;
        values.insert(name, arguments[i + 1]);
    }
    return values;
}

void applySettings(const QHash<QString, QString> &values)
{
    if (values.contains(u"--host"_qs)) {
        QvCloudSettings::setOverride(QLatin1String(QvCloudSettings::kCloudAPIHost), values.value(u"--host"_qs));
        QvCloudSettings::setOverride(QLatin1String(QvCloudSettings::kCloudFeedbackHost), values.value(u"--host"_qs));
    }
    if (values.contains(u"--ca-file"_qs))
        QvCloudSettings::setOverride(QLatin1String(QvCloudSettings::kCloudTrustedCAFile),
                                     values.value(u"--ca-file"_qs));
}

// Keeps the first reply and ends the wait for it.
class ReplyCatcher : public QvPelluxStorageControllerDelegate
{
public:
    explicit ReplyCatcher(QEventLoop &loop) : _loop(loop) {}
    void didReceiveResponse(const QVariantMap &reply) override
    {
        if (!_reply)
            _reply = reply;
        _loop.quit();
    }
    [[nodiscard]] const std::optional<QVariantMap> &reply() const { return _reply; }

private:
    QEventLoop &_loop;
    std::optional<QVariantMap> _reply;
};

} // namespace

void QvCloudTool::usage(QTextStream &stream)
{
    stream << "usage: qv-cloud document <operation>[/<sub-code>] '<JSON dictionary>'\n"
              "       qv-cloud parse <file>\n"
              "       qv-cloud login --id <ID> [--host <host[:port]>] [--ca-file <PEM file>]\n"
              "       qv-cloud request <operation>[/<sub-code>] '<JSON dictionary>' [--host ...] [--ca-file ...]\n"
              "\n"
              "document  prints the request document of the operation (1 to 27; 4 with the\n"
              "          sub-code 100 to 104) for the request dictionary.\n"
              "parse     prints as JSON the reply tree of a reply body, whether it takes the\n"
              "          error-page path (with its title), and its plain, error-code and\n"
              "          text status and its Message.\n"
              "login     signs the account in, the password read from standard input, and\n"
              "          prints the reply as JSON.\n"
              "request   sends the request of the operation and prints its reply as JSON;\n"
              "          a Password, Password1 or Password2 given as \"-\" is read from\n"
              "          standard input, a line each in that order. A settings or devices\n"
              "          list (14, 22) with \"ForMigration\" true waits for the reply that\n"
              "          goes to the migration clients.\n"
              "--host and --ca-file stand in for the settings CloudAPIHost (and\n"
              "CloudFeedbackHost) and CloudTrustedCAFile for this run.\n";
}

int QvCloudTool::run(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QString none;
    QTextStream in(&none, QIODevice::ReadOnly);
    return run(arguments, in, out, err);
}

int QvCloudTool::run(const QStringList &arguments, QTextStream &in, QTextStream &out, QTextStream &err)
{
    if (arguments.size() >= 1 && arguments[0] == u"login"_qs) {
        const auto values = options(arguments.mid(1));
        if (!values || values->value(u"--id"_qs).isEmpty()) {
            usage(err);
            return kUsage;
        }
        applySettings(*values);
        const QString password = in.readLine();
        return send(u"1"_qs, {{QLatin1String(keys::kID), values->value(u"--id"_qs)},
                              {QLatin1String(keys::kPassword), password}},
                    out, err);
    }
    if (arguments.size() >= 3 && arguments[0] == u"request"_qs) {
        const auto values = options(arguments.mid(3));
        if (!values || values->contains(u"--id"_qs)) {
            usage(err);
            return kUsage;
        }
        QJsonParseError error;
        const QJsonDocument request = QJsonDocument::fromJson(arguments[2].toUtf8(), &error);
        if (!request.isObject()) {
            err << "qv-cloud: the request is not a JSON object: " << error.errorString() << "\n";
            return kUsage;
        }
        applySettings(*values);
        QVariantMap fields = request.object().toVariantMap();
        // A password given as "-" is read from the input (a line each, in
        // this order), so that it never shows in the process list.
        for (const char *key : {"Password", "Password1", "Password2"}) {
            const QString name = QLatin1String(key);
            if (fields.value(name) == u"-"_qs)
                fields.insert(name, in.readLine());
        }
        return send(arguments[1], fields, out, err);
    }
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
    const auto code = operationCode(operation);
    const XMLDocWrapper::Builder builder = code ? XMLDocWrapper::builderForOperation(code->first, code->second)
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

namespace qv::sdk {

int QvCloudTool::send(const QString &operation, const QVariantMap &request, QTextStream &out, QTextStream &err)
{
    const auto code = operationCode(operation);
    if (!code || !QvCloudOperations::find(code->first, code->second)
        || (code->first != 4 && code->second != 0)) {
        err << "qv-cloud: no cloud request for operation " << operation << "\n";
        return kUsage;
    }
    QEventLoop loop;
    ReplyCatcher catcher(loop);
    // A list asked for the migration is answered to the migration clients.
    const bool forMigration = (code->first == 14 || code->first == 22)
        && request.value(QLatin1String(keys::kForMigration)).toBool();
    const std::unique_ptr<QvStorageSDKInterface> client =
        forMigration ? QvStorageSDKInterface::initForMigration() : QvStorageSDKInterface::init();
    client->SetDelegate(&catcher);
    client->sendRequest(request, code->first, code->second);
    if (!catcher.reply()) {
        // A transfer gives up by itself; this only guards against a reply
        // that never comes.
        QTimer::singleShot(QvCloudTransport::transferTimeout() + std::chrono::seconds(10), &loop, &QEventLoop::quit);
        loop.exec();
    }
    client->SetDelegate(nullptr);
    if (!catcher.reply()) {
        err << "qv-cloud: no reply came\n";
        return kFailed;
    }
    out << QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(*catcher.reply())).toJson(QJsonDocument::Indented));
    return kDone;
}

} // namespace qv::sdk
