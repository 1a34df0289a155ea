#include "testing/updater-peer/QvUpdaterPeerScript.h"

#include "platform/foundation/PropertyList.h"

namespace {

constexpr char kOperation[] = "PELLUX_UI_OPERATION";

QvUpdaterPeerScript::Answer answer(int operation, QVariantMap keys = {})
{
    keys.insert(QLatin1String(kOperation), operation);
    return {keys, 0};
}

} // namespace

QvUpdaterPeerScript QvUpdaterPeerScript::defaultScript(const QString &userName)
{
    const auto online = answer(2, {{"PELLUX_SYNC_STATUS", 0}, {"shouldGoOffline", false}});
    QvUpdaterPeerScript script;
    script.setAnswers(3, {online, answer(0, {{"PELLUX_USER_IS_LOGIN", true}, {"PELLUX_LOGIN_USERNAME", userName}})});
    script.setAnswers(5, {online});
    script.setAnswers(6, {answer(10, {{"PELLUX_NEEDS_FULL_UPDATE_FLAG", false}, {"PELLUX_FULL_UPDATE_PATCH_NOTE", ""}}),
                          answer(3, {{"PELLUX_NEW_UPDATE_FLAG", false}, {"PELLUX_NEW_UPDATE_ARRAY", QVariantList {}}})});
    script.setAnswers(8, {answer(5, {{"PELLUX_LIST_OF_CONNECTED_DEVICES", QVariantList {}}})});
    script.setAnswers(20, {online});
    script.setAnswers(2, {answer(1, {{"PELLUX_CHANGE_USER_STATUS", "CHANGE PASSWORD IS SUCCESSFUL"}})});
    // The settings conflict settled: the synchronising notice closes.
    script.setAnswers(11, {answer(7)});
    script.setAnswers(13, {answer(8, {{"ImportDeviceList", QVariantMap {}}})});
    for (int op : {14, 15, 16})
        script.setAnswers(op, {answer(11, {{"ReturnStatus", true}})});
    script.setAnswers(19, {answer(4)});
    script.setAnswers(22, {answer(12, {{"CODE", ""}})});
    script.setAnswers(23, {answer(13, {{"ReturnStatus", true}})});
    script.setAnswers(24, {answer(14, {{"WarrantyRegistration-Data", QVariantMap {}}})});
    script.setAnswers(25, {answer(15, {{"GetUserInfo-Data", QVariantMap {{"Contents", QVariantMap {}}}}})});
    for (int op : {27, 28})
        script.setAnswers(op, {answer(17, {{"GetWarrantyRegistration-Data", QVariantMap {}}})});
    script.setWarrantyStatusCode(QStringLiteral("2"));
    return script;
}

QList<QvUpdaterPeerScript::Answer> QvUpdaterPeerScript::answersTo(const QVariantMap &message) const
{
    const int operation = message.value(QLatin1String(kOperation)).toInt();
    if (operation == kWarrantyStatusQuery && !mWarrantyStatusCode.isEmpty())
        return {{warrantyStatusReply(message, mWarrantyStatusCode), 0}};
    return answersTo(operation);
}

QVariantMap QvUpdaterPeerScript::warrantyStatusReply(const QVariantMap &query, const QString &code)
{
    const QVariantMap devices = query.value(QStringLiteral("userInfo")).toMap();
    QVariantMap contents;
    for (const QVariant &value : devices) {
        const QVariantMap device = value.toMap();
        const QString serial = device.value(QStringLiteral("DeviceSerialNumber")).toString();
        if (serial.isEmpty() || code == QLatin1String("6"))
            continue;
        contents.insert(serial, QVariantMap {{"ResultCode", code},
                                             {"ResultMsg", QString()},
                                             {"SN", serial},
                                             {"PID", device.value(QStringLiteral("Product id")).toString()},
                                             {"ProdName", device.value(QStringLiteral("Product name")).toString()}});
    }
    return answer(17, {{"GetWarrantyRegistration-Data",
                        QVariantMap {{"SendWarranty-Status", 0},
                                     {"ItemContents", QVariantMap {}},
                                     {"DeviceContents", contents}}}})
        .message;
}

QvUpdaterPeerScript QvUpdaterPeerScript::fromFile(const QString &path, QString *error)
{
    const QVariant root = qv::PropertyList::readFile(path, error);
    QvUpdaterPeerScript script;
    if (root.typeId() != QMetaType::QVariantMap) {
        if (error && error->isEmpty())
            *error = QStringLiteral("the script is not a dictionary");
        return script;
    }
    const QVariantMap map = root.toMap();
    script.setWarrantyStatusCode(map.value(QLatin1String(kWarrantyStatusCodeKey)).toString());
    for (auto it = map.begin(); it != map.end(); ++it) {
        bool number = false;
        const int operation = it.key().toInt(&number);
        if (!number)
            continue;
        QList<Answer> answers;
        for (const QVariant &entry : it.value().toList()) {
            QVariantMap message = entry.toMap();
            const int delayMs = int(message.take(QLatin1String(kDelayKey)).toDouble() * 1000);
            answers.append({message, delayMs});
        }
        script.setAnswers(operation, answers);
    }
    return script;
}
