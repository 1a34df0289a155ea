#pragma once
// The configurator's application delegate: receives the URL scheme's
// addresses, ends the application with its last window and closes the
// engine link at exit. Its references are set by the main nib and not
// owned. Main thread.

#include <QPointer>
#include <QString>
#include <QWidget>

class MainViewController;

class Quorvik_PelluxAppDelegate
{
public:
    [[nodiscard]] QWidget *window() const { return mWindow; }
    void setWindow(QWidget *window) { mWindow = window; }
    [[nodiscard]] MainViewController *mMainViewController() const { return mController; }
    void setMMainViewController(MainViewController *controller) { mController = controller; }
    [[nodiscard]] QWidget *mMainView() const { return mView; }
    void setMMainView(QWidget *view) { mView = view; }

    void applicationDidFinishLaunching();
    [[nodiscard]] bool applicationShouldTerminateAfterLastWindowClosed() const { return true; }
    void applicationWillTerminate();
    // An address of the URL scheme (a command-line argument or one handed
    // over by a second start).
    void handleAppleEvent(const QString &url);

private:
    QPointer<QWidget> mWindow;
    MainViewController *mController = nullptr;
    QPointer<QWidget> mView;
};
