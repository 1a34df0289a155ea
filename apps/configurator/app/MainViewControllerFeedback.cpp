// MainViewController: the feedback window (the form and when it may be
// sent, its links, the crash reports packed in a private folder, the
// request to the updater and its answer).

#include "apps/configurator/app/MainViewController.h"

#include "Common/QvCoreUtility.h"
#include "apps/configurator/app/QvAccountKeys.h"
#include "apps/configurator/app/QvHelpKeys.h"
#include "apps/configurator/app/QvPromptParts.h"
#include "apps/configurator/app/QvPromptWindows.h"
#include "apps/configurator/app/QvUrlOpener.h"
#include "apps/configurator/app/Warranty/QvWarrantyViewController.h"
#include "frameworks/skin-toolkit/Classes/Progress/QvCircularProgressView.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinResources.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvTextFieldWithLink.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainButton.h"
#include "frameworks/skin-toolkit/Classes/Window/QvBigWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvPopupWindowWithTBG.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/UserDefaults.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTextDocument>

using namespace QvHelpKeys;
using namespace QvPromptWindows;

namespace {

QString text(const char *value)
{
    return QString::fromUtf8(value);
}

QString linkHtml(const QString &label, const QString &target)
{
    return QStringLiteral("<a href=\"%1\" style=\"color:#00ff00; text-decoration: underline;\">%2</a>")
        .arg(target.toHtmlEscaped(), label.toHtmlEscaped());
}

enum Handler { TypeChosen, DeviceChosen, MessageChanged, TitleChanged };

// The program's version ("CFBundleVersion" of the original): the
// application's own when set, else the build's.
QString applicationVersion()
{
    const QString version = QCoreApplication::applicationVersion();
    return version.isEmpty() ? QStringLiteral(QV_CONFIGURATOR_VERSION) : version;
}

} // namespace

class MainViewController::FeedbackLinkDelegate final : public TextFieldWithLinkDelegate
{
public:
    explicit FeedbackLinkDelegate(MainViewController &owner) : mOwner(owner) {}
    void didClickTextFieldWithLink(const std::optional<QString> &link) override { mOwner.didClickTextFieldWithLink(link); }

private:
    MainViewController &mOwner;
};

void MainViewController::clickFeedbackButtonAction()
{
    setupFeedbackPopupButtons();
    showFeedbackWindow();
}

void MainViewController::clickFeedbackHelpButton()
{
    setupFeedbackPopupButtons();
    showFeedbackWindow();
}

void MainViewController::setupFeedbackPopupButtons()
{
    if (mVelmoraAppVersionText)
        mVelmoraAppVersionText->setText(text(kVersionFormat).arg(applicationVersion()));
    if (mReportTypePopupButton) {
        mReportTypePopupButton->clear();
        mReportTypePopupButton->addItem(text(kSelectReportType), 0);
        mReportTypePopupButton->addItem(text(kBugReports), 3);
        mReportTypePopupButton->addItem(text(kFeatureRequests), 2);
        mReportTypePopupButton->setCurrentIndex(0);
    }
    if (mDeviceTypePopupButton)
        mDeviceTypePopupButton->clear();
    rebuildConnectedDevicesInfo(false);
    if (mDeviceTypePopupButton) {
        for (auto it = mConnectedDevicesInfo.cbegin(); it != mConnectedDevicesInfo.cend(); ++it)
            mDeviceTypePopupButton->addItem(it.key());
        mDeviceTypePopupButton->insertItem(0, text(kSelectDevice));
        mDeviceTypePopupButton->setCurrentIndex(0);
    }
    setupEmailAddressLink();
    setupMasterGuideLink();
    setupQuorvikSupportTextWithLink();
    setupBugHuntTextWithLink();
    setupReportMessageDescription();
}

void MainViewController::showFeedbackWindow()
{
    removeFeedbackWorkFolder();
    mFeedbackFailed = false;
    if (mFeedbackTabView)
        mFeedbackTabView->setCurrentIndex(0);
    if (mIncludeLogFilesButton)
        mIncludeLogFilesButton->hide();
    if (mSendFeedbackButton)
        mSendFeedbackButton->setEnabled(false);
    QvPopupWindowWithTBG *window = overlayOnce(mFeedbackWindow, mFeedbackView.data(), mMainWindow.data());
    if (mFeedbackTitle) {
        mFeedbackTitle->clear();
        mFeedbackTitle->setEnabled(true);
    }
    for (QWidget *view : {mFeedbackImageView.data(), static_cast<QWidget *>(mFeedbackSendingTitleTxt.data()),
                          static_cast<QWidget *>(mFeedbackSendingDescTxt.data()),
                          static_cast<QWidget *>(mFeedbackDoneButton.data())}) {
        if (view)
            view->hide();
    }
    if (mReportMessageTextView)
        mReportMessageTextView->setReadOnly(false);
    if (mFeedbackNoNetworkTxt)
        mFeedbackNoNetworkTxt->setVisible(!mNetworkStatusIsOnline);
    if (mFeedbackSendingCircularView) {
        mFeedbackSendingCircularView->initializeViewWithImagePath(
            QvSkinResources::resourceFolder() + u'/' + text(QvAccountKeys::kProgressFrames),
            text(QvAccountKeys::kProgressPrefix), QvAccountKeys::kProgressFrameSeconds);
    }
    if (mFeedbackSendingTitleTxt) {
        mFeedbackSendingTitleTxt->setText(text(kSubmitting));
        mFeedbackSendingTitleTxt->setFont(QvPromptParts::regularFont(14));
        mFeedbackSendingTitleTxt->setWordWrap(true);
        mFeedbackSendingTitleTxt->setAlignment(Qt::AlignCenter);
    }
    if (mFeedbackSendingDescTxt) {
        mFeedbackSendingDescTxt->setText(text(kPleaseWait));
        mFeedbackSendingDescTxt->setWordWrap(true);
        mFeedbackSendingDescTxt->setAlignment(Qt::AlignCenter);
    }
    showWithBackdrop(window, kFeedbackBackdrop, true);
}

void MainViewController::updateSendButton(int handler)
{
    if (!mSendFeedbackButton)
        return;
    const QString message = mReportMessageTextView ? mReportMessageTextView->toPlainText() : QString();
    const bool notPlaceholder = message != QLatin1String(kMessagePlaceholder);
    const bool hasMessage = !message.isEmpty();
    const bool hasTitle = mFeedbackTitle && !mFeedbackTitle->text().isEmpty();
    const bool hasDevice = mDeviceTypePopupButton && mDeviceTypePopupButton->currentIndex() >= 0
                           && mDeviceTypePopupButton->currentText() != QLatin1String(kSelectDevice);
    const bool hasType = mReportTypePopupButton && mReportTypePopupButton->currentIndex() >= 0
                         && mReportTypePopupButton->currentText() != QLatin1String(kSelectReportType);
    const bool online = mNetworkStatusIsOnline;
    switch (handler) {
    case TypeChosen:
        mSendFeedbackButton->setEnabled(online && notPlaceholder && hasMessage && hasTitle && hasDevice && hasType);
        break;
    case DeviceChosen:
        // This handler, as the form has it, does not look at an empty message.
        mSendFeedbackButton->setEnabled(online && notPlaceholder && hasTitle && hasDevice && hasType);
        break;
    case MessageChanged:
        mSendFeedbackButton->setEnabled(online && hasMessage && notPlaceholder && hasTitle && hasDevice && hasType);
        break;
    case TitleChanged:
        if (!hasTitle)
            mSendFeedbackButton->setEnabled(false);
        else if (online && notPlaceholder && hasMessage && hasDevice && hasType)
            mSendFeedbackButton->setEnabled(true);
        break;
    }
}

void MainViewController::clickFeedbackTypeButton()
{
    if (mIncludeLogFilesButton && mReportTypePopupButton) {
        mIncludeLogFilesButton->show();
        if (mReportTypePopupButton->currentText() == QLatin1String(kBugReports))
            mIncludeLogFilesButton->setChecked(true);
        else
            mIncludeLogFilesButton->hide();
    }
    updateSendButton(TypeChosen);
}

void MainViewController::clickFeedbackDeviceTypeButton()
{
    updateSendButton(DeviceChosen);
}

void MainViewController::selectDeviceForFeedback()
{
    setupMasterGuideLink();
}

void MainViewController::textDidChange()
{
    updateSendButton(MessageChanged);
}

void MainViewController::feedbackTitleDidChange()
{
    updateSendButton(TitleChanged);
}

void MainViewController::setupEmailAddressLink()
{
    if (!mEmailTextView)
        return;
    mEmailTextView->setText(mUserLoginName);
    mEmailTextView->setCursor(Qt::ArrowCursor);
}

void MainViewController::setupMasterGuideLink()
{
    if (!mMasterGuideTextView)
        return;
    const QString device = mDeviceTypePopupButton ? mDeviceTypePopupButton->currentText() : QString();
    QString help = mConnectedDevicesInfo.value(device).toMap().value(text(kHelpFile)).toString();
    if (QFileInfo(help).fileName() == QLatin1String(kNullPdf))
        help.clear();
    mMasterGuideTextView->setText(linkHtml(text(kUserGuide), help));
    mMasterGuideTextView->setProperty("helpFile", help);
    mMasterGuideTextView->setCursor(Qt::PointingHandCursor);
}

void MainViewController::setupQuorvikSupportTextWithLink()
{
    if (!mQuorvikSupportTextWithLink)
        return;
    const QString site = mUserDefaults->stringValue(QLatin1String(QvWarrantyViewController::kSupportSiteSetting),
                                                    QLatin1String(QvWarrantyViewController::kDefaultSupportSite));
    QTextDocument document;
    document.setDefaultFont(QvPromptParts::regularFont(11));
    document.setHtml(QStringLiteral("<span style=\"font-size:11px;\"><span style=\"color:#c8c8c8;\">%1</span>%2</span>")
                         .arg(text(kSupportText).toHtmlEscaped(), linkHtml(site, site)));
    mQuorvikSupportTextWithLink->setAttributedStringValue(document);
    if (!mFeedbackLinkDelegate)
        mFeedbackLinkDelegate = std::make_shared<FeedbackLinkDelegate>(*this);
    mQuorvikSupportTextWithLink->setTextFieldWithLinkDelegate(mFeedbackLinkDelegate.get());
}

void MainViewController::setupBugHuntTextWithLink()
{
    if (!mQuorvikBugHuntLinkTextView)
        return;
    const QString page = settingValue(text(kMakerSiteAddress)) + text(kBugHuntPath);
    mQuorvikBugHuntLinkTextView->setText(linkHtml(text(kBugHuntText), page));
    mQuorvikBugHuntLinkTextView->setCursor(Qt::PointingHandCursor);
}

void MainViewController::setupReportMessageDescription()
{
    if (!mReportMessageTextView)
        return;
    const QSignalBlocker quiet(mReportMessageTextView);
    mReportMessageTextView->setPlainText(text(kMessagePlaceholder));
}

bool MainViewController::textViewClickedOnLink(QWidget *view, const QString &link)
{
    if (view == mQuorvikBugHuntLinkTextView.data()) {
        // Web pages open as web pages, and only http and https ones.
        const QUrl url(link);
        if (url.scheme() == u"https" || url.scheme() == u"http")
            QvUrlOpener::open(url);
        return false;
    }
    if (view == mMasterGuideTextView.data()) {
        const QString device = mDeviceTypePopupButton ? mDeviceTypePopupButton->currentText() : QString();
        openHelpFile(link, mConnectedDevicesInfo.value(device).toMap().value(text(kProductId)).toString());
        return true;
    }
    return false;
}

void MainViewController::didClickTextFieldWithLink(const std::optional<QString> &link)
{
    if (!link)
        return;
    const QUrl url(*link);
    if ((url.scheme() == u"https" || url.scheme() == u"http") && !url.host().isEmpty())
        QvUrlOpener::open(url);
}

QString MainViewController::prepareAndIncludeLogFiles()
{
    const QString source = qv::Paths::map(text(kCrashReports));
    if (source.isEmpty() || !QFileInfo(source).isDir())
        return {};
    // A fresh private folder for this report only (never a fixed shared name).
    removeFeedbackWorkFolder();
    mFeedbackWorkFolder = qv::Paths::makeWorkingFolder(text(kLogsFolder));
    if (mFeedbackWorkFolder.isEmpty())
        return {};
    const QString copies = mFeedbackWorkFolder + u'/' + text(kLogsFolder);
    if (!qv::Paths::ensureFolder(copies))
        return {};
    const QDir folder(source);
    for (const QString &name : folder.entryList(QDir::Files | QDir::NoDotAndDotDot)) {
        const QFileInfo item(folder.filePath(name));
        if (item.isSymLink())
            continue;
        (void)QFile::copy(item.filePath(), copies + u'/' + name);
    }
    const QString archive = copies + QLatin1String(".zip");
    if (!QvCoreUtility::zipSourcePath(copies, archive) || !QFileInfo::exists(archive))
        return {};
    QFile::setPermissions(archive, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return archive;
}

void MainViewController::removeFeedbackWorkFolder()
{
    if (!mFeedbackWorkFolder.isEmpty())
        QDir(mFeedbackWorkFolder).removeRecursively();
    mFeedbackWorkFolder.clear();
}

void MainViewController::clickSendFeedbackButtonAction()
{
    // 1.
    if (!mNetworkStatusIsOnline) {
        if (mReportMessageTextView)
            mReportMessageTextView->setFrameShape(QFrame::NoFrame);
        showOfflineModePromptWindow();
        return;
    }
    // 2.
    const QString deviceName = mDeviceTypePopupButton ? mDeviceTypePopupButton->currentText() : QString();
    const QVariantMap entry = mConnectedDevicesInfo.value(deviceName).toMap();
    const QString device = QString::number(entry.value(text(kProductId)).toString().toInt());
    const int tag = mReportTypePopupButton ? mReportTypePopupButton->currentData().toInt() : 0;
    auto reported = [&](const QVariantMap &table, const char *key) {
        const QString value = table.value(device).toMap().value(QLatin1String(key)).toString();
        return value.isEmpty() ? text(kNotDefined) : value;
    };
    // 3.
    if (mFeedbackTabView)
        mFeedbackTabView->setCurrentIndex(1);
    QString archive;
    const bool withLogs = mIncludeLogFilesButton && mIncludeLogFilesButton->isChecked()
                          && !mIncludeLogFilesButton->isHidden();
    if (withLogs)
        archive = prepareAndIncludeLogFiles();
    // 4.
    QVariantMap feedback {
        {QStringLiteral("product"), QStringLiteral("0010")},
        {QStringLiteral("device"), device},
        {QStringLiteral("category"), QString::number(tag)},
        {QStringLiteral("title"), mFeedbackTitle ? mFeedbackTitle->text() : QString()},
        {QStringLiteral("description"), mReportMessageTextView ? mReportMessageTextView->toPlainText() : QString()},
        {QStringLiteral("language"), QStringLiteral("en")},
        {QStringLiteral("serial_number"), reported(mConnectedDevicesSerialNumberInfo, "SerialNumber")},
        {QStringLiteral("firmware_version"), reported(mConnectedDevicesFWVersionInfo, "FirmwareVersion")},
    };
    if (!archive.isEmpty())
        feedback.insert(QStringLiteral("fileAttachment"), archive);
    // 5.
    mFeedbackFailed = false;
    if (mFeedbackDoneButton)
        mFeedbackDoneButton->hide();
    if (mFeedbackTitle)
        mFeedbackTitle->setEnabled(false);
    if (mFeedbackWindow) {
        mFeedbackWindow->makeKeyWindow();
        mFeedbackWindow->setBackgroundClickEnabled(false);
    }
    for (QWidget *view : {mFeedbackImageView.data(), static_cast<QWidget *>(mFeedbackSendingTitleTxt.data()),
                          static_cast<QWidget *>(mFeedbackSendingDescTxt.data())}) {
        if (view)
            view->show();
    }
    if (mFeedbackSendingTitleTxt)
        mFeedbackSendingTitleTxt->setText(text(kSubmitting));
    if (mReportMessageTextView)
        mReportMessageTextView->setReadOnly(true);
    if (mFeedbackSendingCircularView)
        mFeedbackSendingCircularView->startAnimation();
    // 6.
    postUpdaterOperation(kOpSendFeedback, {{QStringLiteral("userInfo"), feedback}});
}

void MainViewController::processFeedbackResult(const QVariantMap &userInfo)
{
    // Without "ReturnStatus" the upload failed: say so and offer the form again.
    const bool sent = userInfo.contains(QStringLiteral("ReturnStatus"));
    mFeedbackFailed = !sent;
    if (mFeedbackSendingTitleTxt) {
        mFeedbackSendingTitleTxt->setText(text(sent ? kThanks : kNotSent));
        mFeedbackSendingTitleTxt->setFont(QvPromptParts::regularFont(14));
        mFeedbackSendingTitleTxt->setWordWrap(true);
        mFeedbackSendingTitleTxt->setAlignment(Qt::AlignCenter);
    }
    if (mFeedbackSendingDescTxt)
        mFeedbackSendingDescTxt->hide();
    if (mFeedbackSendingCircularView)
        mFeedbackSendingCircularView->stopAnimation();
    if (mFeedbackDoneButton) {
        mFeedbackDoneButton->setTitle(sent ? QStringLiteral("DONE") : QStringLiteral("BACK"));
        mFeedbackDoneButton->show();
    }
    if (mFeedbackWindow)
        mFeedbackWindow->setBackgroundClickEnabled(true);
    if (sent && mIncludeLogFilesButton)
        mIncludeLogFilesButton->setChecked(false);
    removeFeedbackWorkFolder();
}

void MainViewController::clickFeedbackDoneButton()
{
    if (!mFeedbackFailed) {
        clickCloseFeedbackWindow();
        return;
    }
    // Back to the form as it was filled in.
    mFeedbackFailed = false;
    if (mFeedbackTabView)
        mFeedbackTabView->setCurrentIndex(0);
    if (mFeedbackTitle)
        mFeedbackTitle->setEnabled(true);
    if (mReportMessageTextView)
        mReportMessageTextView->setReadOnly(false);
    updateSendButton(TypeChosen);
}

void MainViewController::clickCloseFeedbackWindow()
{
    if (mFeedbackSendingCircularView)
        mFeedbackSendingCircularView->stopAnimation();
    if (mFeedbackWindow)
        mFeedbackWindow->hide();
    removeFeedbackWorkFolder();
}
