#pragma once
// One QvConfiguratorChannel process playing the configurator on the session
// bus, and what it printed: the updater's answers and the broadcast
// notifications it was asked to listen to.
#include "platform/foundation/DistributedNotificationCenter.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <functional>

namespace qv::updater::testing {

class ConfiguratorChannelProcess
{
public:
    // busName: the name it holds, none when empty; listen: the broadcast
    // notifications it prints.
    explicit ConfiguratorChannelProcess(const QString &busName, const QStringList &listen = {})
    {
        QStringList arguments {QStringLiteral("--to"), qv::DistributedNotificationCenter::defaultCenter().uniqueName()};
        if (busName.isEmpty())
            arguments << QStringLiteral("--no-name");
        else
            arguments << QStringLiteral("--name") << busName;
        for (const QString &name : listen)
            arguments << QStringLiteral("--listen") << name;
        _process.start(QStringLiteral(QV_CONFIGURATOR_CHANNEL_PATH), arguments);
    }
    ~ConfiguratorChannelProcess()
    {
        _process.write("quit\n");
        if (!_process.waitForFinished(3000))
            _process.kill();
    }
    ConfiguratorChannelProcess(const ConfiguratorChannelProcess &) = delete;
    ConfiguratorChannelProcess &operator=(const ConfiguratorChannelProcess &) = delete;

    bool ready() { return waitFor([this] { return _ready; }); }
    void post(const QVariantMap &message)
    {
        _process.write(QJsonDocument(QJsonObject::fromVariantMap(message)).toJson(QJsonDocument::Compact) + '\n');
        waitFor([this, count = _posted] { return _posted > count; });
    }
    // Runs the event loops until the condition holds or the time is up.
    bool waitFor(const std::function<bool()> &condition, int ms = 5000)
    {
        QDeadlineTimer deadline(ms);
        while (!condition() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            (void)_process.waitForReadyRead(5);
            readLines();
        }
        readLines();
        return condition();
    }
    // Lets a little time pass, reading what arrives.
    void settle() { waitFor([] { return false; }, 400); }
    [[nodiscard]] QList<int> operations() const
    {
        QList<int> out;
        for (const QVariantMap &answer : answers)
            out.append(answer.value(QStringLiteral("PELLUX_UI_OPERATION")).toInt());
        return out;
    }
    [[nodiscard]] QList<QVariantMap> answersOf(int operation) const
    {
        QList<QVariantMap> out;
        for (const QVariantMap &answer : answers)
            if (answer.value(QStringLiteral("PELLUX_UI_OPERATION")).toInt() == operation)
                out.append(answer);
        return out;
    }

    QList<QVariantMap> answers;
    QList<std::pair<QString, QVariantMap>> heard; // notification name, its user info

private:
    void readLines()
    {
        while (_process.canReadLine()) {
            const QByteArray line = _process.readLine().trimmed();
            if (line == "ready") {
                _ready = true;
            } else if (line == "posted") {
                ++_posted;
            } else if (line.startsWith("answer ")) {
                answers.append(QJsonDocument::fromJson(line.mid(7)).object().toVariantMap());
            } else if (line.startsWith("heard ")) {
                const qsizetype space = line.indexOf(' ', 6);
                if (space > 0)
                    heard.append({QString::fromUtf8(line.mid(6, space - 6)),
                                  QJsonDocument::fromJson(line.mid(space + 1)).object().toVariantMap()});
            }
        }
    }

    QProcess _process;
    bool _ready = false;
    int _posted = 0;
};

} // namespace qv::updater::testing
