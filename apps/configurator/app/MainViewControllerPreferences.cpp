// MainViewController: the settings window (version, the connected devices'
// user guides, legal texts, the maker's pages) and the connected-device help
// list it shares with the feedback window.

#include "apps/configurator/app/MainViewController.h"

#include "apps/configurator/app/QvConfiguratorResources.h"
#include "apps/configurator/app/QvHelpKeys.h"
#include "apps/configurator/app/QvHelpLink.h"
#include "apps/configurator/app/QvProductTileSource.h"
#include "apps/configurator/app/QvPromptWindows.h"
#include "apps/configurator/app/QvUrlOpener.h"
#include "apps/configurator/app/Warranty/QvWarrantyViewController.h"
#include "apps/configurator/sdk/QvConfiguratorPluginController.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainButton.h"
#include "frameworks/skin-toolkit/Classes/Window/QvBigWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvPopupWindowWithTBG.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/PropertyList.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTextDocument>

#include <cstdio>

using namespace QvHelpKeys;
using namespace QvPromptWindows;

namespace {

QString text(const char *value)
{
    return QString::fromUtf8(value);
}

bool isWebAddress(const QString &value)
{
    const QUrl url(value);
    return !url.scheme().isEmpty() && !url.host().isEmpty();
}

bool isNullHelpFile(const QString &path)
{
    return QFileInfo(path).fileName() == QLatin1String(kNullPdf);
}

// "%@/%@.pdf" of the bundle's resource folder, with "(null)" for a missing name.
QString bundlePdf(const QString &bundle, const QString &name)
{
    return bundle + QLatin1String("/Contents/Resources/") + (name.isEmpty() ? QStringLiteral("(null)") : name)
           + QLatin1String(".pdf");
}

// The display name: the "EditionName" of the last edition whose id matches.
QString editionName(const QVariantMap &info, const QString &edition, bool idRequired)
{
    QString name;
    for (const QVariant &entry : info.value(QStringLiteral("Editions")).toList()) {
        const QVariantMap map = entry.toMap();
        if (!map.contains(QStringLiteral("EditionID")) && idRequired)
            continue;
        const QString id = map.value(QStringLiteral("EditionID"), QStringLiteral("0")).toString();
        if (id == edition)
            name = map.value(QStringLiteral("EditionName")).toString();
    }
    return name;
}

// The program's version ("CFBundleVersion" of the original): the
// application's own when set, else the build's.
QString applicationVersion()
{
    const QString version = QCoreApplication::applicationVersion();
    return version.isEmpty() ? QStringLiteral(QV_CONFIGURATOR_VERSION) : version;
}

} // namespace

void MainViewController::rebuildConnectedDevicesInfo(bool forSettings)
{
    // The settings and feedback windows' own list; the warranty window keeps its rows apart.
    mConnectedDevicesInfo.clear();
    for (const QVariant &id : std::as_const(mConnectedDevices)) {
        const qint64 pid = id.toLongLong();
        const QString s = QString::number(pid);
        const std::optional<QVariantMap> info = getInstalledProductInfoDictWithPID(s);
        if (!info)
            continue;
        const int editionNumber = connectedDeviceEdition(s).value(QStringLiteral("DeviceEdition")).toInt();
        const QString edition = QString::number(editionNumber);
        const QString product = info->value(QLatin1String(kProductName)).toString();
        if (!QvProductTileSource::isPlainName(product))
            continue;
        const QString bundle = QvProductTileSource::bundlePath(product);
        const bool hasBundle = QFileInfo(bundle).isDir();
        QString name = editionName(*info, edition, !forSettings);
        QVariantMap entry;
        if (forSettings && editionNumber > 0) {
            for (const auto &[key, cached] : mProductControllerList) {
                if (getIntOfHexStr(key) != quint32(pid) || !cached.controller)
                    continue;
                const QString help = cached.controller->helpFileInfo();
                if (!help.isEmpty())
                    entry = {{text(kProductName), name}, {text(kProductId), s}, {text(kHelpFile), help}};
            }
        } else {
            if (!hasBundle)
                continue;
            const QString h = info->value(QLatin1String(kHelpFile)).toString();
            QString f;
            if (isWebAddress(h)) {
                f = h;
            } else {
                const QVariantMap tile = mConnectedDevicesWithEdition.value(s).toMap();
                const QString itemName = tile.value(QStringLiteral("PELLUX_PRODUCT_SELECTOR_ITEM_NAME")).toString();
                if (!itemName.isEmpty())
                    name = itemName;
                const QString x = tile.value(QStringLiteral("PELLUX_PRODUCT_SELECTOR_HELP_FILE")).toString();
                if (!x.isEmpty()) {
                    for (const QString &candidate : {QvProductTileSource::pluginFolder() + u'/' + product
                                                         + QLatin1String("/Resources/") + x,
                                                     bundle + QLatin1String("/Contents/Resources/") + x}) {
                        if (f.isEmpty() && QFileInfo::exists(candidate))
                            f = candidate;
                    }
                }
                if (f.isEmpty()) {
                    const QString folder = QFileInfo(bundle).path() + QLatin1String("/Resources/") + edition;
                    if (QFileInfo(folder).isDir()) {
                        const QVariantMap list =
                            qv::PropertyList::readFile(folder + u'/' + product + QLatin1String(".plist")).toMap();
                        const QString g =
                            list.value(QStringLiteral("Device Info")).toMap().value(QLatin1String(kHelpFile)).toString();
                        f = isWebAddress(g) ? g : bundlePdf(bundle, g);
                    } else {
                        f = bundlePdf(bundle, h);
                    }
                }
            }
            entry = {{text(kProductName), name}, {text(kHelpFile), f}, {text(kProductId), s}};
        }
        if (!entry.isEmpty() && !name.isEmpty())
            mConnectedDevicesInfo.insert(name, entry);
    }
}

void MainViewController::setupPreferencesDeviceListPopupButton()
{
    if (mPrefAppVersionText)
        mPrefAppVersionText->setText(text(kVersionFormat).arg(applicationVersion()));
    if (mPrefDeviceListPopupButton)
        mPrefDeviceListPopupButton->clear();
    rebuildConnectedDevicesInfo(true);
    if (mPrefDeviceListPopupButton) {
        for (auto it = mConnectedDevicesInfo.cbegin(); it != mConnectedDevicesInfo.cend(); ++it)
            mPrefDeviceListPopupButton->addItem(it.key());
    }
    if (mPrefMasterGuideViewButton)
        mPrefMasterGuideViewButton->setEnabled(false);
}

void MainViewController::clickPreferencesButton(QWidget *)
{
    QPointer<MainViewController> self(this);
    qv::MainQueue::async([self] {
        if (!self)
            return;
        self->setupPreferencesDeviceListPopupButton();
        if (self->mPrefDeviceListPopupButton) {
            self->mPrefDeviceListPopupButton->insertItem(0, text(kViewMasterGuide));
            self->mPrefDeviceListPopupButton->setCurrentIndex(0);
        }
        self->showPreferencesWindow();
        if (self->mPrefTitleString)
            self->mPrefTitleString->setText(text(kSettingsTitle));
        if (self->mPreferencesTabView)
            self->mPreferencesTabView->setCurrentIndex(0);
    });
}

void MainViewController::showPreferencesWindow()
{
    showWithBackdrop(overlayOnce(mPreferencesWindow, mPreferencesView.data(), mMainWindow.data()), kPreferencesBackdrop,
                     true);
}

void MainViewController::selectPreferencesDevice()
{
    if (mPrefMasterGuideViewButton && mPrefDeviceListPopupButton)
        mPrefMasterGuideViewButton->setEnabled(mPrefDeviceListPopupButton->currentText() != QLatin1String(kViewMasterGuide));
}

void MainViewController::openHelpFile(const QString &helpFile, const QString &productId)
{
    // Only web pages and PDF files inside the product's own plug-in folder open.
    if (helpFile.isEmpty() || isNullHelpFile(helpFile))
        return;
    QString folder;
    if (const std::optional<QVariantMap> info = getInstalledProductInfoDictWithPID(productId)) {
        const QString product = info->value(QLatin1String(kProductName)).toString();
        if (QvProductTileSource::isPlainName(product))
            folder = QvProductTileSource::pluginFolder() + u'/' + product;
    }
    const QUrl target = QvHelpLink::openableTarget(helpFile, folder);
    if (target.isEmpty()) {
        std::fprintf(stderr, "QuorvikVelmora: not opening the help file %s\n", qPrintable(helpFile));
        return;
    }
    QvUrlOpener::open(target);
}

void MainViewController::clickPreferencesViewMasterGuide()
{
    if (!mPrefDeviceListPopupButton)
        return;
    const QVariantMap entry = mConnectedDevicesInfo.value(mPrefDeviceListPopupButton->currentText()).toMap();
    openHelpFile(entry.value(text(kHelpFile)).toString(), entry.value(text(kProductId)).toString());
}

void MainViewController::menuWillOpen(QComboBox *popUp)
{
    if (!popUp || popUp->count() == 0)
        return;
    const char *placeholder = popUp == mPrefDeviceListPopupButton.data() ? kViewMasterGuide
                              : popUp == mDeviceTypePopupButton.data()   ? kSelectDevice
                              : popUp == mReportTypePopupButton.data()   ? kSelectReportType
                                                                         : nullptr;
    if (placeholder && popUp->itemText(0) == QLatin1String(placeholder)) {
        popUp->removeItem(0);
        popUp->setCurrentIndex(-1);
    }
}

void MainViewController::clickPreferencesCheckForUpdates()
{
    clickUpdateButton(nullptr);
}

void MainViewController::clickPreferencesSubmitFeedback()
{
    if (mNetworkStatusIsOnline) {
        clickFeedbackHelpButton();
        return;
    }
    if (mReportMessageTextView)
        mReportMessageTextView->setFrameShape(QFrame::NoFrame);
    showOfflineModePromptWindow();
}

void MainViewController::setUpPreferencesLegalTextView()
{
    if (!mPreferencesTextView)
        return;
    mPreferencesTextView->setPlainText(QStringLiteral("Initial text"));
    mPreferencesTextView->setReadOnly(true);
    mPreferencesTextView->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    mPreferencesTextView->viewport()->setCursor(Qt::ArrowCursor);
}

namespace {

// A legal document of the configurator's resources, without its formatting.
QString legalText(const char *name)
{
    for (const char *type : {"html", "md", "txt", "builtin"}) {
        const bool builtIn = qstrcmp(type, "builtin") == 0;
        QFile file(builtIn ? QStringLiteral(":/QvConfiguratorLegal/%1.html").arg(text(name))
                           : QvConfiguratorResources::pathForResource(text(name), text(type)));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString content = QString::fromUtf8(file.readAll());
        QTextDocument document;
        if (builtIn || qstrcmp(type, "html") == 0)
            document.setHtml(content);
        else if (qstrcmp(type, "md") == 0)
            document.setMarkdown(content);
        else
            document.setPlainText(content);
        return document.toPlainText();
    }
    return {};
}

} // namespace

void MainViewController::clickPreferencesLicensingTerms()
{
    if (mPreferencesTextView)
        mPreferencesTextView->setPlainText(legalText(kLicensingTerms));
    if (mPrefTitleString)
        mPrefTitleString->setText(text(kLicenceTitle));
    if (mPreferencesTabView)
        mPreferencesTabView->setCurrentIndex(1);
}

void MainViewController::clickPreferencesOpenSourceNotices()
{
    if (mPreferencesTextView)
        mPreferencesTextView->setPlainText(legalText(kOpenSourceNotice));
    if (mPrefTitleString)
        mPrefTitleString->setText(text(kOpenSourceTitle));
    if (mPreferencesTabView)
        mPreferencesTabView->setCurrentIndex(1);
}

void MainViewController::clickPreferencesBackButton()
{
    if (mPrefTitleString)
        mPrefTitleString->setText(text(kSettingsTitle));
    if (mPreferencesTabView)
        mPreferencesTabView->setCurrentIndex(0);
}

void MainViewController::clickClosePreferences()
{
    const int tab = mPreferencesTabView ? mPreferencesTabView->currentIndex() : 0;
    clickPreferencesBackButton();
    if (tab == 0 && mPreferencesWindow)
        mPreferencesWindow->hide();
}

void MainViewController::openSetting(const char *key)
{
    QvUrlOpener::open(QUrl(settingValue(text(key))));
}

void MainViewController::clickPreferencesTermsOfService()
{
    QvUrlOpener::open(QUrl(settingValue(text(kMakerSiteAddress)) + text(kTermsOfServicePath)));
}

void MainViewController::clickPreferencesPrivacyPolicy()
{
    QvUrlOpener::open(QUrl(settingValue(text(kMakerSiteAddress)) + text(kPrivacyPolicyPath)));
}

void MainViewController::clickFBButton() { openSetting(kFacebookAddress); }
void MainViewController::clickTwitterButton() { openSetting(kTwitterAddress); }
void MainViewController::clickQvStoreButton() { openSetting(kStoreAddress); }
void MainViewController::clickQvKindredButton() { openSetting(kMakerSiteAddress); }
void MainViewController::clickYoutubeButton() { openSetting(kYoutubeAddress); }
void MainViewController::clickGooglePlusButton() { openSetting(kGooglePlusAddress); }
