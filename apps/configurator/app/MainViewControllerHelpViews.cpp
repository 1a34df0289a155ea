// MainViewController: the views of the settings, feedback and promotion-code
// windows, built in code. They wait (hidden) in the holder until their
// overlays take them.

#include "apps/configurator/app/MainViewController.h"

#include "apps/configurator/app/QvHelpKeys.h"
#include "apps/configurator/app/QvPlaceholderPopUp.h"
#include "apps/configurator/app/QvPromptParts.h"
#include "frameworks/skin-toolkit/Classes/Progress/QvCircularProgressView.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvTextFieldWithLink.h"
#include "frameworks/skin-toolkit/Classes/View/QvBreathingButton.h"
#include "frameworks/skin-toolkit/Classes/View/QvColoredView.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainButton.h"
#include "frameworks/skin-toolkit/Classes/Window/QvBigWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvPopupWindowWithTBG.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>

using namespace QvHelpKeys;

namespace {

QString text(const char *value)
{
    return QString::fromUtf8(value);
}

QPlainTextEdit *textView(QWidget *parent, const QRect &frame)
{
    auto *view = new QPlainTextEdit(parent);
    view->setGeometry(frame);
    view->setFont(QvPromptParts::regularFont(11));
    view->setStyleSheet(QStringLiteral("QPlainTextEdit { color: #c8c8c8; background: #101010; "
                                       "selection-color: #00ff00; selection-background-color: transparent; }"));
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setFrameShape(QFrame::NoFrame);
    return view;
}

QvPlaceholderPopUp *popUp(QWidget *parent, const QRect &frame)
{
    auto *box = new QvPlaceholderPopUp(parent);
    box->setGeometry(frame);
    box->setFont(QvPromptParts::regularFont(11));
    return box;
}

QLabel *link(QWidget *parent, const QRect &frame, double size)
{
    QLabel *label = QvPromptParts::label(parent, QString(), frame, size);
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    return label;
}

} // namespace

void MainViewController::setUpPreferencesViews(QWidget *holder)
{
    constexpr int kW = 600, kH = 430;
    mPreferencesView = QvPromptParts::panel(kW, kH, holder);
    QWidget *view = mPreferencesView;
    mPrefTitleString = QvPromptParts::label(view, text(kSettingsTitle), QRect(20, 14, kW - 40, 24), 14, Qt::AlignCenter);
    auto *close = QvPromptParts::button(view, QStringLiteral("\u00D7"), QRect(kW - 40, 12, 26, 24));
    connect(close, &QvControl::action, this, [this] { clickClosePreferences(); });
    mPreferencesTabView = new QStackedWidget(view);
    mPreferencesTabView->setGeometry(0, 48, kW, kH - 48);

    // Tab 0: version, guides, updates, feedback, legal texts and the web.
    auto *main = new QWidget;
    mPreferencesTabView->addWidget(main);
    mPrefAppVersionText = QvPromptParts::label(main, QString(), QRect(30, 6, kW - 60, 20), 12);
    QvPromptParts::label(main, QStringLiteral("USER GUIDES"), QRect(30, 40, 200, 18), 11);
    auto *devices = popUp(main, QRect(30, 62, 320, 26));
    mPrefDeviceListPopupButton = devices;
    connect(devices, &QvPlaceholderPopUp::menuWillOpen, this, [this, devices] { menuWillOpen(devices); });
    connect(devices, &QComboBox::activated, this, [this] { selectPreferencesDevice(); });
    mPrefMasterGuideViewButton = QvPromptParts::button(main, QStringLiteral("VIEW"), QRect(366, 62, 90, 26));
    connect(mPrefMasterGuideViewButton, &QvControl::action, this, [this] { clickPreferencesViewMasterGuide(); });
    auto action = [this](QvPlainButton *button, void (MainViewController::*method)()) {
        connect(button, &QvControl::action, this, [this, method] { (this->*method)(); });
        return button;
    };
    mPrefCheckUpdatesButton =
        action(QvPromptParts::button(main, QStringLiteral("CHECK FOR UPDATES"), QRect(30, 110, 200, 28)),
               &MainViewController::clickPreferencesCheckForUpdates);
    mPrefSubmitFeedbackButton =
        action(QvPromptParts::button(main, QStringLiteral("SUBMIT FEEDBACK"), QRect(250, 110, 200, 28)),
               &MainViewController::clickPreferencesSubmitFeedback);
    QvPromptParts::label(main, QStringLiteral("LEGAL"), QRect(30, 158, 200, 18), 11);
    mLicensingTermsButton =
        action(QvPromptParts::button(main, QStringLiteral("LICENSING TERMS"), QRect(30, 180, 200, 26)),
               &MainViewController::clickPreferencesLicensingTerms);
    mOpenSourceNoticesButton =
        action(QvPromptParts::button(main, QStringLiteral("OPEN SOURCE NOTICES"), QRect(250, 180, 200, 26)),
               &MainViewController::clickPreferencesOpenSourceNotices);
    mTermsOfServiceButton =
        action(QvPromptParts::button(main, QStringLiteral("TERMS OF SERVICE"), QRect(30, 214, 200, 26)),
               &MainViewController::clickPreferencesTermsOfService);
    mPrivacyPolicyButton =
        action(QvPromptParts::button(main, QStringLiteral("PRIVACY POLICY"), QRect(250, 214, 200, 26)),
               &MainViewController::clickPreferencesPrivacyPolicy);
    QvPromptParts::label(main, QStringLiteral("QUORVIK ON THE WEB"), QRect(30, 262, 300, 18), 11);
    const std::pair<const char *, void (MainViewController::*)()> web[] = {
        {"FACEBOOK", &MainViewController::clickFBButton},       {"TWITTER", &MainViewController::clickTwitterButton},
        {"STORE", &MainViewController::clickQvStoreButton},     {"QUORVIK", &MainViewController::clickQvKindredButton},
        {"YOUTUBE", &MainViewController::clickYoutubeButton},   {"GOOGLE+", &MainViewController::clickGooglePlusButton},
    };
    QPointer<QvPlainButton> *webButtons[] = {&mPreferencesFBButton,        &mPreferencesTwitterButton,
                                             &mPreferencesQvStoreButton,   &mPreferencesQvKindredButton,
                                             &mPreferencesYoutubeButton,   &mPreferencesGooglePlusButton};
    for (int i = 0; i < 6; ++i)
        *webButtons[i] = action(
            QvPromptParts::button(main, text(web[i].first), QRect(30 + (i % 3) * 180, 286 + (i / 3) * 34, 170, 26)),
            web[i].second);

    // Tab 1: the legal text and a way back.
    auto *legal = new QWidget;
    mPreferencesTabView->addWidget(legal);
    mPreferencesTextView = textView(legal, QRect(30, 0, kW - 60, kH - 48 - 56));
    mPreferencesBackButton = QvPromptParts::button(legal, QStringLiteral("BACK"), QRect(kW / 2 - 50, kH - 48 - 44, 100, 28));
    connect(mPreferencesBackButton, &QvControl::action, this, [this] { clickPreferencesBackButton(); });
}

void MainViewController::setUpFeedbackViews(QWidget *holder)
{
    constexpr int kW = 640, kH = 470;
    mFeedbackView = QvPromptParts::panel(kW, kH, holder);
    QWidget *view = mFeedbackView;
    QvPromptParts::label(view, QStringLiteral("FEEDBACK"), QRect(20, 14, kW - 40, 24), 14, Qt::AlignCenter);
    auto *close = QvPromptParts::button(view, QStringLiteral("\u00D7"), QRect(kW - 40, 12, 26, 24));
    connect(close, &QvControl::action, this, [this] { clickCloseFeedbackWindow(); });
    mFeedbackTabView = new QStackedWidget(view);
    mFeedbackTabView->setGeometry(0, 48, kW, kH - 48);

    auto *form = new QWidget;
    mFeedbackTabView->addWidget(form);
    mVelmoraAppVersionText = QvPromptParts::label(form, QString(), QRect(30, 0, 300, 18), 11);
    mEmailTextView = QvPromptParts::label(form, QString(), QRect(340, 0, kW - 370, 18), 12,
                                          Qt::AlignRight | Qt::AlignVCenter);
    mEmailTextView->setStyleSheet(QStringLiteral("color: #00ff00;"));
    auto *type = popUp(form, QRect(30, 28, 280, 26));
    mReportTypePopupButton = type;
    connect(type, &QvPlaceholderPopUp::menuWillOpen, this, [this, type] { menuWillOpen(type); });
    connect(type, &QComboBox::activated, this, [this] { clickFeedbackTypeButton(); });
    auto *device = popUp(form, QRect(330, 28, 280, 26));
    mDeviceTypePopupButton = device;
    connect(device, &QvPlaceholderPopUp::menuWillOpen, this, [this, device] { menuWillOpen(device); });
    connect(device, &QComboBox::activated, this, [this] {
        clickFeedbackDeviceTypeButton();
        selectDeviceForFeedback();
    });
    mMasterGuideTextView = link(form, QRect(330, 58, 280, 18), 12);
    connect(mMasterGuideTextView, &QLabel::linkActivated, this,
            [this](const QString &target) { textViewClickedOnLink(mMasterGuideTextView.data(), target); });
    mFeedbackTitle = new QLineEdit(form);
    mFeedbackTitle->setGeometry(30, 82, kW - 60, 26);
    mFeedbackTitle->setPlaceholderText(QStringLiteral("Title"));
    mFeedbackTitle->setFont(QvPromptParts::regularFont(11));
    connect(mFeedbackTitle, &QLineEdit::textChanged, this, [this] { feedbackTitleDidChange(); });
    mReportMessageTextView = textView(form, QRect(30, 116, kW - 60, 170));
    mReportMessageTextView->setFrameShape(QFrame::StyledPanel);
    connect(mReportMessageTextView, &QPlainTextEdit::textChanged, this, [this] { textDidChange(); });
    mIncludeLogFilesButton = new QCheckBox(QStringLiteral("Include crash reports"), form);
    mIncludeLogFilesButton->setGeometry(30, 294, 300, 22);
    mIncludeLogFilesButton->setFont(QvPromptParts::regularFont(11));
    mIncludeLogFilesButton->setStyleSheet(QStringLiteral("color: #c8c8c8;"));
    mFeedbackNoNetworkTxt = QvPromptParts::label(form, text(kNoNetwork), QRect(30, 320, kW - 60, 18), 11);
    mSendFeedbackButton = QvPromptParts::button(form, QStringLiteral("SEND"), QRect(kW - 130, 300, 100, 28));
    connect(mSendFeedbackButton, &QvControl::action, this, [this] { clickSendFeedbackButtonAction(); });
    mQuorvikSupportTextWithLink = new QvTextFieldWithLink(form);
    mQuorvikSupportTextWithLink->setGeometry(30, 350, kW - 60, 18);
    mQuorvikBugHuntLinkTextView = link(form, QRect(30, 374, kW - 60, 18), 11);
    connect(mQuorvikBugHuntLinkTextView, &QLabel::linkActivated, this,
            [this](const QString &target) { textViewClickedOnLink(mQuorvikBugHuntLinkTextView.data(), target); });

    auto *sending = new QWidget;
    mFeedbackTabView->addWidget(sending);
    mFeedbackImageView = new QWidget(sending);
    mFeedbackImageView->setGeometry(0, 0, kW, kH - 48);
    mFeedbackSendingCircularView = new QvCircularProgressView(sending);
    mFeedbackSendingCircularView->setGeometry(kW / 2 - 20, 90, 40, 40);
    mFeedbackSendingTitleTxt = QvPromptParts::label(sending, QString(), QRect(40, 150, kW - 80, 50), 14, Qt::AlignCenter);
    mFeedbackSendingDescTxt = QvPromptParts::label(sending, QString(), QRect(40, 204, kW - 80, 40), 11, Qt::AlignCenter);
    mFeedbackDoneButton = QvPromptParts::button(sending, QStringLiteral("DONE"), QRect(kW / 2 - 50, 280, 100, 28));
    connect(mFeedbackDoneButton, &QvControl::action, this, [this] { clickFeedbackDoneButton(); });
}

void MainViewController::setUpRedemptionViews(QWidget *holder)
{
    constexpr int kW = 480, kH = 330;
    mRedemptionCodeView = QvPromptParts::panel(kW, kH, holder);
    QWidget *view = mRedemptionCodeView;
    auto *close = QvPromptParts::button(view, QStringLiteral("\u00D7"), QRect(kW - 40, 12, 26, 24));
    connect(close, &QvControl::action, this, [this] { clickCloseRedemptionWindow(); });
    // The banner: the promotion's picture, a click opens its site.
    mCorVaneGameSiteBtn = QvPromptParts::button(view, QString(), QRect(40, 44, kW - 80, 140));
    mCorVaneGameSiteBtn->setCursor(Qt::PointingHandCursor);
    connect(mCorVaneGameSiteBtn, &QvControl::action, this, [this] { clickCorVaneLink(); });
    QvPromptParts::label(view, QStringLiteral("YOUR CODE"), QRect(40, 196, kW - 80, 18), 11, Qt::AlignCenter);
    mRedemptionCodeTextView = textView(view, QRect(40, 218, kW - 80, 30));
    mRedemptionCodeTextView->setReadOnly(true);
    mRedemptionRetrieveCopyButton =
        QvPromptParts::button(view, text(kCopyToClipboard), QRect(kW / 2 - 90, 268, 180, 28));
    connect(mRedemptionRetrieveCopyButton, &QvControl::action, this, [this] { clickRetrieveCopyRedemptionCode(); });
}

MainViewController::HelpWindows MainViewController::helpWindows() const
{
    return {mPreferencesWindow,      mFeedbackWindow,         mRedemptionCodeWindow,     mPreferencesTabView,
            mFeedbackTabView,        mPrefDeviceListPopupButton, mReportTypePopupButton, mDeviceTypePopupButton,
            mPreferencesTextView,    mReportMessageTextView,  mRedemptionCodeTextView,   mFeedbackTitle,
            mIncludeLogFilesButton,  mPrefMasterGuideViewButton, mSendFeedbackButton,    mFeedbackDoneButton,
            mRedemptionRetrieveCopyButton, mPrefTitleString, mFeedbackSendingTitleTxt,   mMasterGuideTextView,
            mFeedbackSendingCircularView, mPulsatingRedemptionButton};
}
