#pragma once
// The balloon's view: as the balloon's content it holds the message's text
// field and reports a click on the balloon ("Ballon Notification Is
// Clicked", with the view as object); as the balloon's anchor it asks its
// controller to show the balloon at the point below the status item. It
// draws nothing of its own. Main thread.
#include <QWidget>

namespace qv::updater {

class QvLoginNavigationController;

class CustomView : public QWidget
{
    Q_OBJECT

public:
    static constexpr char kClickedNotification[] = "Ballon Notification Is Clicked";

    CustomView(const QRect &frame, QvLoginNavigationController *controller, QWidget *parent = nullptr);

    [[nodiscard]] QvLoginNavigationController *controller() const { return _controller; }
    // The anchor point below the status item; the controller shows the balloon there.
    void showPopupStatusWindow();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QvLoginNavigationController *_controller; // not owned
};

} // namespace qv::updater
