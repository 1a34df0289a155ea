#include "tools/uninstaller/QvUninstallerWindow.h"

#include "tools/uninstaller/QvUninstallerButtons.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace qv {

namespace {

constexpr auto kWindowTitle = "Uninstall Quorvik Velmora";
constexpr auto kHeading = "Uninstall Quorvik Velmora";
constexpr auto kStartMessage =
    "This removes Quorvik Velmora from this computer: the configurator, the device engine, the updater, "
    "their settings and the remembered account. You will be asked once for an administrator password.";
constexpr auto kUninstallTitle = "UNINSTALL";
constexpr auto kQuitTitle = "QUIT";
constexpr int kWidth = 520;
constexpr int kMargin = 24;
constexpr int kSpacing = 14;
constexpr int kHeadingPointSize = 15;
constexpr auto kDetailStyle = "color: #a02020;";

} // namespace

QvUninstallerWindow::QvUninstallerWindow(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QString::fromUtf8(kWindowTitle));
    setFixedWidth(kWidth);

    _heading = new QLabel(QString::fromUtf8(kHeading), this);
    QFont headingFont = _heading->font();
    headingFont.setPointSize(kHeadingPointSize);
    headingFont.setBold(true);
    _heading->setFont(headingFont);

    _message = new QLabel(QString::fromUtf8(kStartMessage), this);
    _message->setWordWrap(true);
    _message->setTextInteractionFlags(Qt::TextSelectableByMouse);

    _detail = new QLabel(this);
    _detail->setWordWrap(true);
    _detail->setStyleSheet(QString::fromLatin1(kDetailStyle));
    _detail->setTextInteractionFlags(Qt::TextSelectableByMouse);
    _detail->hide();

    _quitButton = QvUninstallerButtons::makeButton(QString::fromUtf8(kQuitTitle), this);
    _mainButton = QvUninstallerButtons::makeButton(QString::fromUtf8(kUninstallTitle), this);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(_quitButton);
    buttons->addWidget(_mainButton);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(kSpacing);
    layout->addWidget(_heading);
    layout->addWidget(_message);
    layout->addWidget(_detail);
    layout->addStretch(1);
    layout->addLayout(buttons);
}

} // namespace qv
