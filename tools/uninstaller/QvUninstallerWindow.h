#pragma once
// The uninstaller's window, built in code: a heading, the message field, a
// line naming what went wrong, and the main and quit buttons. Main thread.

#include <QWidget>

class QAbstractButton;
class QLabel;

namespace qv {

class QvUninstallerWindow : public QWidget
{
    Q_OBJECT
public:
    explicit QvUninstallerWindow(QWidget *parent = nullptr);

    QAbstractButton *mainButton() const { return _mainButton; }
    QAbstractButton *quitButton() const { return _quitButton; }
    QLabel *messageField() const { return _message; }
    QLabel *detailField() const { return _detail; }

private:
    QLabel *_heading = nullptr;
    QLabel *_message = nullptr;
    QLabel *_detail = nullptr;
    QAbstractButton *_mainButton = nullptr;
    QAbstractButton *_quitButton = nullptr;
};

} // namespace qv
