// MainViewController: the promotion code of the shown product (the gift
// button, its pulsing icon, the code window and the "seen" flag).

#include "apps/configurator/app/MainViewController.h"

#include "apps/configurator/app/QvConfiguratorResources.h"
#include "apps/configurator/app/QvHelpKeys.h"
#include "apps/configurator/app/QvPromptParts.h"
#include "apps/configurator/app/QvPromptWindows.h"
#include "apps/configurator/app/QvUrlOpener.h"
#include "apps/configurator/sdk/QvConfiguratorPluginController.h"
#include "frameworks/skin-toolkit/Classes/View/QvBreathingButton.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainButton.h"
#include "frameworks/skin-toolkit/Classes/Window/QvBigWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvPopupWindowWithTBG.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/UserDefaults.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextOption>

using namespace QvHelpKeys;
using namespace QvPromptWindows;

namespace {

QString text(const char *value)
{
    return QString::fromUtf8(value);
}

// The icon's name is kept on the button, so what it shows can be told
// without the image set.
void setIcon(QvBreathingButton &button, const char *name, const char *alternate)
{
    button.setProperty("iconName", text(name));
    const QImage image = QvConfiguratorResources::imageNamed(text(name));
    if (!image.isNull())
        button.setImage(QvSkinImage(image, QvImageRole::Decoration, text(name)));
    if (alternate) {
        const QImage second = QvConfiguratorResources::imageNamed(text(alternate));
        if (!second.isNull())
            button.setAlternateImage(QvSkinImage(second, QvImageRole::Decoration, text(alternate)));
    }
}

// The banner button shows the promotion's picture (nothing without one).
void showBanner(QvPlainButton *button, const QString &banner)
{
    if (!button)
        return;
    button->setProperty("bannerName", banner);
    const QImage image = banner.isEmpty() ? QImage() : QvConfiguratorResources::imageNamed(banner);
    button->setImage(image.isNull() ? QvSkinImage() : QvSkinImage(image, QvImageRole::Decoration, banner));
}

} // namespace

void MainViewController::checkForRedemptionCodeSupport(const std::optional<QVariantMap> &productInfo)
{
    if (!productInfo)
        return;
    // 1.
    if (mPulsatingRedemptionButton)
        mPulsatingRedemptionButton->hide();
    resetNotificationIconImage();
    // 2.
    if (productInfo->contains(QLatin1String(kSupportsRedemption))) {
        if (productInfo->value(QLatin1String(kSupportsRedemption)).toBool() && mCurrentProductController) {
            mRedemptionProductID = int(getIntOfHexStr(productInfo->value(QLatin1String(kProductId)).toString()));
            const QString id = QString::number(mRedemptionProductID);
            mRedemptionBannerToUse = mUserDefaults->stringValue(text(kBannerFormat).arg(id));
            mRedemptionLinkToUse = mUserDefaults->stringValue(text(kLinkFormat).arg(id));
        }
    } else if (mRedemptionCodeWindow) {
        mRedemptionCodeWindow->hide();
    }
    // 3. The plug-in answers through the plug-in interface, which asks the
    // updater (op 22); only products with the promotion are asked.
    if (mCurrentProductController && productInfo->value(QLatin1String(kSupportsRedemption)).toBool())
        mCurrentProductController->queryDeviceSerialNumber();
}

void MainViewController::processRedemptionCode(const QVariantMap &userInfo)
{
    const QString key = text(kRetrievedFormat).arg(mRedemptionProductID);
    QPointer<MainViewController> self(this);
    if (!userInfo.contains(QLatin1String(kCodeKey))) {
        if (mPulsatingRedemptionButton)
            mPulsatingRedemptionButton->hide();
        if (mRedemptionCodeWindow && mRedemptionCodeWindow->isVisible())
            setValueToRedemptionTextView(text(kUnableToRetrieve));
        return;
    }
    const QString code = userInfo.value(QLatin1String(kCodeKey)).toString();
    if (mRedemptionCodeWindow && mRedemptionCodeWindow->isVisible()) {
        showBanner(mCorVaneGameSiteBtn, mRedemptionBannerToUse);
        setValueToRedemptionTextView(code);
        (void)mUserDefaults->setValue(key, true);
        qv::MainQueue::async([self] {
            if (!self || !self->mPulsatingRedemptionButton)
                return;
            setIcon(*self->mPulsatingRedemptionButton, kGiftActive, nullptr);
            self->mPulsatingRedemptionButton->setEnabled(true);
            self->mPulsatingRedemptionButton->stopBreathing();
        });
        return;
    }
    qv::MainQueue::async([self, key] {
        if (!self || !self->mPulsatingRedemptionButton)
            return;
        QvBreathingButton &gift = *self->mPulsatingRedemptionButton;
        gift.show();
        gift.setEnabled(true);
        gift.setCursor(Qt::PointingHandCursor);
        const QVariant seen = self->mUserDefaults->value(key);
        if (seen.isValid()) {
            if (seen.toBool()) {
                setIcon(gift, kGiftActive, nullptr);
                gift.stopBreathing();
            }
            return;
        }
        setIcon(gift, kGiftInactive, kGiftActive);
        gift.startBreathing();
    });
}

void MainViewController::clickRedemptionButton()
{
    setValueToRedemptionTextView(QString());
    showBanner(mCorVaneGameSiteBtn, mRedemptionBannerToUse);
    if (mRedemptionRetrieveCopyButton)
        mRedemptionRetrieveCopyButton->setTitle(text(kCopyToClipboard));
    showRedemptionCodeWindow();
    if (mCurrentProductController)
        mCurrentProductController->queryDeviceSerialNumber();
}

void MainViewController::showRedemptionCodeWindow()
{
    showWithBackdrop(overlayOnce(mRedemptionCodeWindow, mRedemptionCodeView.data(), mMainWindow.data()),
                     kRedemptionBackdrop, true);
}

void MainViewController::clickRetrieveCopyRedemptionCode()
{
    if (!mRedemptionCodeTextView)
        return;
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(mRedemptionCodeTextView->toPlainText());
}

void MainViewController::clickCorVaneLink()
{
    const QUrl url(mRedemptionLinkToUse);
    if ((url.scheme() == u"https" || url.scheme() == u"http") && !url.host().isEmpty())
        QvUrlOpener::open(url);
}

void MainViewController::clickCloseRedemptionWindow()
{
    if (mRedemptionCodeWindow)
        mRedemptionCodeWindow->hide();
}

void MainViewController::setValueToRedemptionTextView(const QString &value)
{
    if (!mRedemptionCodeTextView)
        return;
    mRedemptionCodeTextView->setPlainText(value);
    mRedemptionCodeTextView->setStyleSheet(QStringLiteral(
        "QPlainTextEdit { color: #00ff00; background: transparent; selection-background-color: transparent; }"));
    mRedemptionCodeTextView->setFont(QvPromptParts::regularFont(11));
    mRedemptionCodeTextView->setLineWrapMode(QPlainTextEdit::NoWrap);
    mRedemptionCodeTextView->setReadOnly(true);
    QTextOption option = mRedemptionCodeTextView->document()->defaultTextOption();
    option.setAlignment(Qt::AlignHCenter);
    mRedemptionCodeTextView->document()->setDefaultTextOption(option);
}
