#include "apps/configurator/app/QvMainWindowNib.h"

#include "apps/configurator/app/QvProductSelectorViewController.h"
#include "apps/configurator/app/QvShellStandIns.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvLoginPopUpButton.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvButtonCell.h"
#include "frameworks/skin-toolkit/Classes/Progress/QvCircularProgressView.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvClickableLabelTextField.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/Classes/View/QvBreathingButton.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainButton.h"
#include "frameworks/skin-toolkit/Classes/Window/QvBigWindow.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

namespace {

QFont font(double size, bool bold = false)
{
    auto face = bold ? QvFont::getDefaultBoldFont(size) : QvFont::getDefaultRegularFont(size);
    QFont result = face ? *face : QvFont::systemFontOfSize(size);
    if (!face && bold)
        result.setBold(true);
    return result;
}

QLabel *label(QWidget *parent, const QString &text, const QColor &colour, const QFont &labelFont)
{
    auto *result = new QLabel(text, parent);
    result->setFont(labelFont);
    QPalette palette = result->palette();
    palette.setColor(QPalette::WindowText, colour);
    result->setPalette(palette);
    return result;
}

QvPlainButton *button(QWidget *parent, const QString &title, const QRect &frame)
{
    // The skin's push button: its grey title reads on the dark window, where
    // the plain role's black one would not.
    auto *result = new QvPlainButton(parent);
    auto cell = std::make_unique<QvButtonCell>();
    cell->initTextCell(title);
    result->setCell(std::move(cell));
    result->setGeometry(frame);
    return result;
}

} // namespace

QvMainWindowNib::QvMainWindowNib()
{
    window = new QvBigWindow;
    window->initWithContentRect(QRect(0, 0, kWidth, kHeight));
    window->setWindowTitle(QStringLiteral("Quorvik Velmora"));
    QWidget *content = window;

    // Title bar: the name on the left, the window buttons on the right.
    auto *title = label(content, QStringLiteral("QUORVIK VELMORA"), QvSkinColors::lightText(), font(14, true));
    title->setGeometry(24, 14, 300, 26);
    helpButton = button(content, QStringLiteral("?"), QRect(kWidth - 108, 14, 26, 24));
    minimizeButton = button(content, QStringLiteral("\u2013"), QRect(kWidth - 76, 14, 26, 24));
    closeButton = button(content, QStringLiteral("\u00D7"), QRect(kWidth - 44, 14, 26, 24));

    // The account: connectivity icon, the user's name, the pull-down.
    loginPopUpButton = QvShellStandIns::makeLoginPopUpButton(content);
    // The name label grows to the left from its place at sign-in.
    const int popUpX = kWidth - 124 - QvShellStandIns::kLoginPopUpWidth;
    loginPopUpButton->setGeometry(popUpX, 14, QvShellStandIns::kLoginPopUpWidth, QvShellStandIns::kLoginPopUpHeight);
    loginUsernameLabel = QvShellStandIns::makeClickableLabelTextField(content);
    // Its line centred on the pull-down's arrow.
    const int nameHeight = QFontMetrics(loginUsernameLabel->font()).height();
    loginUsernameLabel->setGeometry(popUpX - 6, 14 + (QvShellStandIns::kLoginPopUpHeight - nameHeight) / 2 + 1, 0,
                                    nameHeight);
    userConnectivityStatusIcon = QvShellStandIns::makeFlashingView(content);
    userConnectivityStatusIcon->setGeometry(popUpX - 6 - 16, 19, 14, 14);

    updateButton = QvShellStandIns::makeBreathingButton(QStringLiteral("UPDATE"), content);
    updateButton->setGeometry(24, kHeight - 44, 90, 26);
    pulsatingRedemptionButton = QvShellStandIns::makeBreathingButton(QStringLiteral("GIFT"), content);
    pulsatingRedemptionButton->setGeometry(124, kHeight - 44, 70, 26);

    // The device area: the message asking for a device, the progress view
    // while a plug-in loads, the plug-in's view, the tile strip below.
    connectQuorvikDeviceLabel = label(content, QStringLiteral("PLEASE CONNECT A QUORVIK DEVICE"),
                                      QvSkinColors::enabledText(), font(18));
    connectQuorvikDeviceLabel->setAlignment(Qt::AlignCenter);
    connectQuorvikDeviceLabel->setGeometry(0, kHeight / 2 - 60, kWidth, 40);
    loadSettingsProgressView = QvShellStandIns::makeCircularProgressView(content);
    loadSettingsProgressView->setGeometry(kWidth / 2 - kSpinnerSize / 2, kHeight / 2 - kSpinnerSize / 2, kSpinnerSize,
                                          kSpinnerSize);
    loadSettingsProgressView->hide();
    mainView = new QWidget(content);
    // The strip's holder at the bottom, in the middle between the update
    // buttons and the right edge's room.
    const int stripWidth = QvProductSelectorViewController::kViewWidth;
    const int stripHeight = QvProductSelectorViewController::kViewHeight;
    mainView->setGeometry(0, 52, kWidth, kHeight - 52 - stripHeight - 20);
    mainView->hide();
    productSelectorHolderView = new QWidget(content);
    productSelectorHolderView->setGeometry((kWidth - stripWidth) / 2, kHeight - stripHeight - 10, stripWidth, stripHeight);

    // The approval notice's frame, shown when the driver needs approval.
    approvalRequiredBorderView = new QWidget(content);
    approvalRequiredBorderView->setGeometry(kWidth / 2 - 260, kHeight / 2, 520, 70);
    approvalRequiredMessageTxt = label(approvalRequiredBorderView,
                                       QStringLiteral("The device driver needs your approval before it can run."),
                                       QvSkinColors::lightText(), font(12));
    approvalRequiredMessageTxt->setAlignment(Qt::AlignCenter);
    approvalRequiredMessageTxt->setGeometry(0, 0, 520, 30);
    securityAndPrivacyTextView = label(approvalRequiredBorderView, QString(), QvSkinColors::highlightedText(),
                                       font(12));
    securityAndPrivacyTextView->setAlignment(Qt::AlignCenter);
    securityAndPrivacyTextView->setGeometry(0, 34, 520, 30);
    approvalRequiredBorderView->hide();

    quorvikVelmoraMenu = new QMenu(QStringLiteral("Quorvik Velmora"), content);
    quitMenuItem = quorvikVelmoraMenu->addAction(QStringLiteral("Quit Quorvik Velmora"));
    quitMenuItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quitMenuItem->setShortcutContext(Qt::ApplicationShortcut);
    window->addAction(quitMenuItem);

    promptControls = new QWidget(content);
    promptControls->hide();
    feedbackNoNetworkTxt = label(promptControls, QString(), QvSkinColors::enabledText(), font(11));
    changePasswordOKButton = button(promptControls, QStringLiteral("OK"), QRect(0, 0, 80, 26));
    changePasswordCancelButton = button(promptControls, QStringLiteral("CANCEL"), QRect(90, 0, 80, 26));
}

QvMainWindowNib::~QvMainWindowNib()
{
    delete window.data();
}
