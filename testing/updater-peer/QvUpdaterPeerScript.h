#pragma once
// What the scripted updater answers: for each operation the configurator
// posts, a list of answers, each a channel message (its "PELLUX_UI_OPERATION"
// and keys) with an optional "delay" in seconds. A script file is a property
// list {"<op>": [answer, ...]}; the default script answers as the updater
// does for a signed-in user. Main thread.

#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>

class QvUpdaterPeerScript
{
public:
    static constexpr const char *kDelayKey = "delay";

    struct Answer
    {
        QVariantMap message; // the operation and its keys
        int delayMs = 0;
    };

    [[nodiscard]] static QvUpdaterPeerScript defaultScript(const QString &userName);
    // Empty with an error text when the file is not such a script.
    [[nodiscard]] static QvUpdaterPeerScript fromFile(const QString &path, QString *error);

    [[nodiscard]] QList<Answer> answersTo(int operation) const { return mAnswers.value(operation); }
    [[nodiscard]] bool isEmpty() const { return mAnswers.isEmpty(); }
    void setAnswers(int operation, QList<Answer> answers) { mAnswers.insert(operation, std::move(answers)); }

private:
    QMap<int, QList<Answer>> mAnswers;
};
