#pragma once
// Turns SIGTERM and SIGINT into a Qt signal on the thread that created the
// object (the main thread): the handlers only write the signal number into a
// pipe, whose read end a socket notifier watches. One instance at a time;
// the previous handlers come back when it is destroyed.

#include <QObject>

#include <csignal>

class QSocketNotifier;

class QvTerminationSignals final : public QObject
{
    Q_OBJECT

public:
    explicit QvTerminationSignals(QObject *parent = nullptr);
    ~QvTerminationSignals() override;

    [[nodiscard]] bool isInstalled() const { return _installed; }

signals:
    void terminationRequested(int signalNumber);

private:
    void readPipe();

    bool _installed = false;
    QSocketNotifier *_notifier = nullptr;
    struct sigaction _previousTerm {};
    struct sigaction _previousInt {};
};
