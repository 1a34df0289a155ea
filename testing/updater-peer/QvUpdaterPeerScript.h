#pragma once
// What the scripted updater answers: for each operation the configurator
// posts, a list of answers, each a channel message (its "PELLUX_UI_OPERATION"
// and keys) with an optional "delay" in seconds. A script file is a property
// list {"<op>": [answer, ...]}; the default script answers as the updater
// does for a signed-in user. With a warranty status code (the default
// script's is "2", not registered; a script file sets one under
// "WarrantyStatusCode"), the status query, operation 28, is answered with
// operation 17 reporting every device it asked about with that code, in
// place of the script's answers to it. Main thread.

#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>

class QvUpdaterPeerScript
{
public:
    static constexpr const char *kDelayKey = "delay";
    static constexpr const char *kWarrantyStatusCodeKey = "WarrantyStatusCode";
    static constexpr int kWarrantyStatusQuery = 28;

    struct Answer
    {
        QVariantMap message; // the operation and its keys
        int delayMs = 0;
    };

    [[nodiscard]] static QvUpdaterPeerScript defaultScript(const QString &userName);
    // Empty with an error text when the file is not such a script.
    [[nodiscard]] static QvUpdaterPeerScript fromFile(const QString &path, QString *error);

    // The answers to one message of the configurator.
    [[nodiscard]] QList<Answer> answersTo(const QVariantMap &message) const;
    [[nodiscard]] QList<Answer> answersTo(int operation) const { return mAnswers.value(operation); }
    [[nodiscard]] bool isEmpty() const { return mAnswers.isEmpty(); }
    void setAnswers(int operation, QList<Answer> answers) { mAnswers.insert(operation, std::move(answers)); }
    // Empty: operation 28 is answered from the script.
    [[nodiscard]] QString warrantyStatusCode() const { return mWarrantyStatusCode; }
    void setWarrantyStatusCode(const QString &code) { mWarrantyStatusCode = code; }

    // Operation 17 for a status query ({"userInfo": {key: {"DeviceSerialNumber",
    // "Product id", "Product name"}}}): one device item per entry with a
    // serial number, under its serial number, with the code as its
    // "ResultCode"; the cloud leaves out devices with code "6".
    [[nodiscard]] static QVariantMap warrantyStatusReply(const QVariantMap &query, const QString &code);

private:
    QMap<int, QList<Answer>> mAnswers;
    QString mWarrantyStatusCode;
};
