#pragma once
// One configurator per session: the instance that holds the session-bus name
// "com.quorvikhub.QuorvikVelmora" exports OpenURL(s) at "/"; a later start
// hands its URL to it and ends. Main thread.

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <functional>

class QvSingleInstance : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.quorvikhub.QuorvikVelmora")

public:
    static constexpr const char *kBusName = "com.quorvikhub.QuorvikVelmora";
    static constexpr const char *kObjectPath = "/";
    static constexpr const char *kInterface = "com.quorvikhub.QuorvikVelmora";

    using UrlHandler = std::function<void(const QString &url)>;

    explicit QvSingleInstance(QDBusConnection bus = QDBusConnection::sessionBus());
    ~QvSingleInstance() override;

    // Takes the bus name and exports OpenURL; false when another process
    // holds it (or there is no bus).
    [[nodiscard]] bool claim();
    void setUrlHandler(UrlHandler handler) { mUrlHandler = std::move(handler); }

    // Hands the URL to the running instance over the bus; false when none
    // took it.
    static bool handOver(const QString &url, QDBusConnection bus = QDBusConnection::sessionBus());

public Q_SLOTS:
    Q_SCRIPTABLE void OpenURL(const QString &url);

private:
    QDBusConnection mBus;
    bool mClaimed = false;
    UrlHandler mUrlHandler;
};
