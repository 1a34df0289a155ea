#pragma once
// A main window controller over the code-built nib, with a recording
// updater poster, a manual clock and a counted termination; no engine link.

#include "apps/configurator/app/MainViewController.h"
#include "apps/configurator/app/QvMainWindowNib.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvLoginPopUpButton.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvClickableLabelTextField.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainButton.h"
#include "frameworks/skin-toolkit/Classes/Window/QvBigWindow.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/MainQueueTimer.h"
#include "platform/foundation/UserDefaults.h"
#include "testing/configurator-fakes/QvRecordingUpdaterPoster.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QThread>

#include <functional>

#include <memory>

// Runs the event loop until the condition holds, at most about the time given.
inline bool waitFor(const std::function<bool()> &condition, int milliseconds = 3000)
{
    for (int waited = 0; waited < milliseconds; waited += 10) {
        if (condition())
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
    return condition();
}

// Runs the event loop for about the time given.
inline void spin(int milliseconds)
{
    waitFor([] { return false; }, milliseconds);
}

class ShellTest : public ::testing::Test
{
protected:
    // Tests of this executable run side by side: each gets its own defaults,
    // updater resources and temporary files.
    static constexpr const char *kRoots[] = {"QV_PREFERENCES_DIR", "QV_UPDATER_RESOURCES_DIR", "QV_TMP_DIR"};

    ShellTest() : installedClock(clock)
    {
        for (const char *variable : kRoots) {
            saved.append(qgetenv(variable));
            const QString folder = roots.filePath(QLatin1String(variable));
            QDir().mkpath(folder);
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            qputenv(variable, QFile::encodeName(folder));
        }
    }

    ~ShellTest() override
    {
        controller.reset();
        settle();
        for (int i = 0; i < int(std::size(kRoots)); ++i) {
            if (saved[i].isNull())
                qunsetenv(kRoots[i]);
            else
                qputenv(kRoots[i], saved[i]);
        }
    }

    void make(MainViewController::Services services = {})
    {
        if (!services.poster)
            services.poster = poster;
        services.createPluginInterface = false;
        services.terminate = [this] { ++terminated; };
        controller = std::make_unique<MainViewController>(nib, std::move(services));
    }

    // Lets due timers and queued main-queue work run.
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            qv::MainQueueTimer::waitUntilIdle();
            QCoreApplication::processEvents();
        }
    }

    QList<int> postedOperations() const
    {
        QList<int> operations;
        for (const QVariantMap &message : poster->posted())
            operations.append(message.value(QStringLiteral("PELLUX_UI_OPERATION")).toInt());
        return operations;
    }

    static QVariantMap signIn(bool signedIn, const QString &name = QStringLiteral("player"))
    {
        return {{"PELLUX_UI_OPERATION", 0}, {"PELLUX_USER_IS_LOGIN", signedIn}, {"PELLUX_LOGIN_USERNAME", name}};
    }

    QTemporaryDir roots;
    QList<QByteArray> saved;
    qv::ManualClock clock;
    qv::ScopedClock installedClock;
    std::shared_ptr<QvRecordingUpdaterPoster> poster = std::make_shared<QvRecordingUpdaterPoster>();
    QvMainWindowNib nib;
    std::unique_ptr<MainViewController> controller;
    int terminated = 0;
};
