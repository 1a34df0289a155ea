// The settings window, the feedback form and the promotion code window over
// a fixture product ("Skarn", id 64, a copy of the fixture plug-in), with a
// recording opener in place of the browser.

#include "apps/configurator/app/tests/PluginHostTestFixture.h"

#include "Common/QvCoreUtility.h"
#include "apps/configurator/app/QvUrlOpener.h"
#include "platform/foundation/Paths.h"
#include "frameworks/skin-toolkit/Classes/Progress/QvCircularProgressView.h"
#include "frameworks/skin-toolkit/Classes/View/QvBreathingButton.h"
#include "frameworks/skin-toolkit/Classes/Window/QvPopupWindowWithTBG.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcessEnvironment>
#include <QStackedWidget>

namespace {

constexpr int kSkarn = 0x40;

class HelpTest : public PluginHostTest
{
protected:
    HelpTest()
    {
        for (const char *variable : {"QV_USER_LOGS_DIR", "QV_CONFIGURATOR_RESOURCES_DIR"}) {
            savedRoots.emplace_back(variable, qgetenv(variable));
            const QString folder = roots.filePath(QLatin1String(variable));
            QDir().mkpath(folder);
            qputenv(variable, QFile::encodeName(folder));
        }
        QvUrlOpener::setHandler([this](const QUrl &url) {
            opened.append(url.toString());
            return true;
        });
    }
    ~HelpTest() override
    {
        QvUrlOpener::setHandler({});
        controller.reset();
        settle();
        for (const auto &[variable, value] : savedRoots) {
            if (value.isNull())
                qunsetenv(variable);
            else
                qputenv(variable, value);
        }
    }

    // The fixture product with these changes to its product information.
    void installSkarn(const QVariantMap &changes)
    {
        QFile::remove(bundle("Skarn") + "/Contents/Linux/libSkarnConfigurator.so");
        installVariant(QStringLiteral("Skarn"), QStringLiteral("0x0040"));
        QVariantMap list = qv::PropertyList::readFile(listPath(QStringLiteral("Skarn"))).toMap();
        QVariantMap info = list.value(QStringLiteral("Device Info")).toMap();
        info.insert(QStringLiteral("Editions"), QVariantList {QVariantMap {{"EditionID", "0"}, {"EditionName", "SKARN"}}});
        for (auto it = changes.begin(); it != changes.end(); ++it)
            info.insert(it.key(), it.value());
        list.insert(QStringLiteral("Device Info"), info);
        ASSERT_TRUE(qv::PropertyList::writeFile(listPath(QStringLiteral("Skarn")), list, qv::PlistFormat::Xml));
    }
    static QString resources() { return qEnvironmentVariable("QV_CONFIGURATOR_RESOURCES_DIR"); }
    static QString crashReports() { return qEnvironmentVariable("QV_USER_LOGS_DIR") + "/DiagnosticReports"; }

    void startWith(const QVariantList &devices)
    {
        start();
        controller->setConnectedDevices(devices);
    }
    MainViewController::HelpWindows w() const { return controller->helpWindows(); }
    static bool shown(QWidget *window) { return window && window->isVisible(); }
    void answer(const QVariantMap &message)
    {
        controller->rcvOperationFromUpdaterNotification(message, {});
        pump();
    }
    QList<QVariantMap> feedbackPosts() const
    {
        QList<QVariantMap> found;
        for (const QVariantMap &message : poster->posted()) {
            if (message.value("PELLUX_UI_OPERATION").toInt() == 23)
                found.append(message.value("userInfo").toMap());
        }
        return found;
    }
    static void pick(QComboBox *box, const QString &item)
    {
        box->setCurrentIndex(box->findText(item));
        emit box->activated(box->currentIndex());
    }
    // The form filled in as a person does, ending with the report type.
    void fillFeedback(const QString &type)
    {
        controller->clickFeedbackButtonAction();
        settle();
        w().reportMessage->setPlainText("The wheel skips.");
        w().feedbackTitle->setText("Wheel");
        pick(w().deviceType, "SKARN");
        pick(w().reportType, type);
    }

    std::vector<std::pair<const char *, QByteArray>> savedRoots;
    QStringList opened;
};

TEST_F(HelpTest, WithoutDevicesTheGuideListHoldsOnlyItsPlaceholderAndTheButtonIsOff)
{
    startWith({});
    controller->clickPreferencesButton(nullptr);
    pump();
    ASSERT_TRUE(shown(w().preferences));
    ASSERT_EQ(w().prefDevices->count(), 1);
    EXPECT_EQ(w().prefDevices->itemText(0), "View Master Guide");
    EXPECT_FALSE(w().masterGuide->isEnabled());
    EXPECT_EQ(w().prefTitle->text(), "SETTINGS");
}

TEST_F(HelpTest, HelpFilesOpenOnlyAsWebPagesOrPdfsInsideThePlugIn)
{
    const QString bundleResources = bundle("Skarn") + "/Contents/Resources/";
    struct Case
    {
        const char *help;
        bool makePdf;
        QString expected; // empty: nothing opens
    } cases[] = {
        {"https://guides.example.com/skarn", false, "https://guides.example.com/skarn"},
        {"SkarnGuide", true, QUrl::fromLocalFile(bundleResources + "SkarnGuide.pdf").toString()},
        {"SkarnMissing", false, {}},
        {"../../../../outside", false, {}},
        {"file:///etc/passwd", false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.help);
        installSkarn({{"HelpFile", c.help}});
        if (c.makePdf) {
            QFile pdf(bundleResources + c.help + ".pdf");
            ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
            pdf.write("%PDF-1.4\n");
        }
        // A PDF just outside the plug-in's folder, reached by "..".
        QFile outside(QvProductTileSource::pluginFolder() + "/../outside.pdf");
        ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
        outside.close();
        opened.clear();
        controller.reset();
        startWith({kSkarn});
        controller->clickPreferencesButton(nullptr);
        pump();
        ASSERT_EQ(w().prefDevices->count(), 2);
        // Opening the list takes the placeholder away; choosing enables the button.
        w().prefDevices->showPopup();
        w().prefDevices->hidePopup();
        ASSERT_EQ(w().prefDevices->count(), 1);
        pick(w().prefDevices, "SKARN");
        EXPECT_TRUE(w().masterGuide->isEnabled());
        controller->clickPreferencesViewMasterGuide();
        EXPECT_EQ(opened, c.expected.isEmpty() ? QStringList {} : QStringList {c.expected});
    }
}

TEST_F(HelpTest, ALoadedPlugInOfAnEditionGivesItsOwnHelpFile)
{
    installSkarn({{"HelpFile", "SkarnGuide"},
                  {"Editions", QVariantList {QVariantMap {{"EditionID", "0"}, {"EditionName", "SKARN"}},
                                             QVariantMap {{"EditionID", "2"}, {"EditionName", "SKARN PRO"}}}}});
    start();
    engineReports({kSkarn});
    ASSERT_EQ(shownProduct(), "Skarn");
    controller->setConnectedDevicesEditionDict({{"64", QVariantMap {{"DeviceEdition", 2}}}});
    controller->setupPreferencesDeviceListPopupButton();
    EXPECT_EQ(controller->connectedDevicesInfo().value("SKARN PRO").toMap().value("HelpFile"), "SkarnGuide");
    EXPECT_TRUE(QvFixturePluginLog::callsOf("Skarn").contains("helpFileInfo"));
    // Edition 0: from the plug-in's files, the PDF of that name in its bundle.
    controller->setConnectedDevicesEditionDict({{"64", QVariantMap {{"DeviceEdition", 0}}}});
    controller->setupPreferencesDeviceListPopupButton();
    EXPECT_EQ(controller->connectedDevicesInfo().value("SKARN").toMap().value("HelpFile"),
              bundle("Skarn") + "/Contents/Resources/SkarnGuide.pdf");
}

TEST_F(HelpTest, LegalPagesShowPlainTextAndCloseReturnsFirst)
{
    QFile licence(resources() + "/Licensing Terms.html");
    ASSERT_TRUE(licence.open(QIODevice::WriteOnly));
    licence.write("<h1>LICENCE</h1><p>You <b>may</b> use it.</p>");
    licence.close();
    startWith({});
    controller->clickPreferencesButton(nullptr);
    pump();
    controller->clickPreferencesLicensingTerms();
    EXPECT_EQ(w().preferencesTabs->currentIndex(), 1);
    EXPECT_EQ(w().prefTitle->text(), "END USER LICENSE AGREEMENT");
    EXPECT_EQ(w().legalText->toPlainText(), "LICENCE\nYou may use it.");
    controller->clickClosePreferences();
    EXPECT_TRUE(shown(w().preferences));
    EXPECT_EQ(w().preferencesTabs->currentIndex(), 0);
    EXPECT_EQ(w().prefTitle->text(), "SETTINGS");
    controller->clickClosePreferences();
    EXPECT_FALSE(shown(w().preferences));
    // Without a file in the resource folder the built-in copy shows, as plain text too.
    controller->clickPreferencesOpenSourceNotices();
    EXPECT_EQ(w().prefTitle->text(), "OPEN SOURCE NOTICES");
    EXPECT_TRUE(w().legalText->toPlainText().startsWith("OPEN SOURCE NOTICES"));
    EXPECT_FALSE(w().legalText->toPlainText().contains('<'));
    controller->clickPreferencesBackButton();
    EXPECT_EQ(w().preferencesTabs->currentIndex(), 0);

    // The web pages: terms over https, hosts from the settings.
    controller->clickPreferencesTermsOfService();
    controller->clickPreferencesPrivacyPolicy();
    ASSERT_TRUE(controller->userDefaults().setValue("MakerSiteAddress", "https://example.org"));
    controller->clickQvKindredButton();
    EXPECT_EQ(opened, (QStringList {"https://www.quorvikhub.com/terms-of-service",
                                    "https://www.quorvikhub.com/velmora2/privacy-policy", "https://example.org"}));
}

TEST_F(HelpTest, SendFollowsTheFormAndTheLogsBoxFollowsTheType)
{
    installSkarn({{"HelpFile", "SkarnGuide"}});
    startWith({kSkarn});
    controller->clickFeedbackButtonAction();
    settle();
    ASSERT_TRUE(shown(w().feedback));
    EXPECT_EQ(w().reportMessage->toPlainText(), "Enter comments here...");
    w().feedbackTitle->setText("Wheel");
    pick(w().deviceType, "SKARN");
    pick(w().reportType, "Bug Reports");
    // The placeholder still in the message: never sendable.
    EXPECT_FALSE(w().send->isEnabled());
    EXPECT_TRUE(w().includeLogs->isVisibleTo(w().feedbackTabs));
    EXPECT_TRUE(w().includeLogs->isChecked());
    pick(w().reportType, "Feature Requests");
    EXPECT_FALSE(w().includeLogs->isVisibleTo(w().feedbackTabs));
    w().reportMessage->setPlainText("Please add a button.");
    EXPECT_TRUE(w().send->isEnabled());
    w().feedbackTitle->clear();
    EXPECT_FALSE(w().send->isEnabled());
    // Empty message, with title, device and type: the device enables, the type disables.
    w().feedbackTitle->setText("Wheel");
    w().reportMessage->clear();
    EXPECT_FALSE(w().send->isEnabled());
    pick(w().deviceType, "SKARN");
    EXPECT_TRUE(w().send->isEnabled());
    pick(w().reportType, "Feature Requests");
    EXPECT_FALSE(w().send->isEnabled());
    // Offline: the prompt, nothing posted.
    controller.reset();
}

TEST_F(HelpTest, ABugReportCarriesItsFieldsAndAPrivateArchiveOnlyWhenTicked)
{
    installSkarn({{"HelpFile", "SkarnGuide"}});
    QDir().mkpath(crashReports());
    QFile report(crashReports() + "/QuorvikVelmora_2026-12-17.crash");
    ASSERT_TRUE(report.open(QIODevice::WriteOnly));
    report.write("crashed");
    report.close();
    startWith({kSkarn});

    fillFeedback("Bug Reports");
    ASSERT_TRUE(w().send->isEnabled());
    controller->clickSendFeedbackButtonAction();
    ASSERT_EQ(feedbackPosts().size(), 1);
    const QVariantMap sent = feedbackPosts().first();
    EXPECT_EQ(sent.value("product"), "0010");
    EXPECT_EQ(sent.value("language"), "en");
    EXPECT_EQ(sent.value("category"), "3");
    EXPECT_EQ(sent.value("device"), "64");
    EXPECT_EQ(sent.value("title"), "Wheel");
    EXPECT_EQ(sent.value("description"), "The wheel skips.");
    EXPECT_EQ(sent.value("serial_number"), "notdefined");
    EXPECT_EQ(sent.value("firmware_version"), "notdefined");
    const QString archive = sent.value("fileAttachment").toString();
    ASSERT_FALSE(archive.isEmpty());
    const QString folder = QFileInfo(archive).path();
    EXPECT_TRUE(QFileInfo(folder).fileName().startsWith("Velmora_Logs"));
    EXPECT_NE(QFileInfo(folder).fileName(), "Velmora_Logs");
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
    EXPECT_TRUE(QFileInfo::exists(archive));
    EXPECT_EQ(QvCoreUtility::orderedFilesWithExtension("crash", archive).size(), 1);
    EXPECT_TRUE(w().sendingSpinner->isAnimating());

    // The thanks, and the archive and its folder gone.
    answer({{"PELLUX_UI_OPERATION", 13}, {"ReturnStatus", false}});
    EXPECT_EQ(w().sendingTitle->text(), "Thank you for submitting your feedback.");
    EXPECT_FALSE(w().sendingSpinner->isAnimating());
    EXPECT_TRUE(w().done->isVisibleTo(w().feedbackTabs));
    EXPECT_FALSE(QFileInfo::exists(folder));

    // Unticked: no attachment, though an older archive lies about.
    QFile stale(qv::Paths::temporary() + "/Velmora_Logs.zip");
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    fillFeedback("Bug Reports");
    w().includeLogs->setChecked(false);
    controller->clickSendFeedbackButtonAction();
    ASSERT_EQ(feedbackPosts().size(), 2);
    EXPECT_FALSE(feedbackPosts().last().contains("fileAttachment"));
    EXPECT_EQ(feedbackPosts().last().value("category"), "3");
}

TEST_F(HelpTest, AFailedUploadSaysSoAndGivesTheFormBack)
{
    installSkarn({{"HelpFile", "SkarnGuide"}});
    startWith({kSkarn});
    fillFeedback("Feature Requests");
    controller->clickSendFeedbackButtonAction();
    ASSERT_EQ(feedbackPosts().size(), 1);
    EXPECT_EQ(feedbackPosts().first().value("category"), "2");
    answer({{"PELLUX_UI_OPERATION", 13}});
    EXPECT_EQ(w().sendingTitle->text(), "Your feedback could not be sent. Please try again.");
    EXPECT_FALSE(w().sendingSpinner->isAnimating());
    ASSERT_TRUE(w().done->isVisibleTo(w().feedbackTabs));
    controller->clickFeedbackDoneButton();
    EXPECT_TRUE(shown(w().feedback));
    EXPECT_EQ(w().feedbackTabs->currentIndex(), 0);
    EXPECT_EQ(w().reportMessage->toPlainText(), "The wheel skips.");
    EXPECT_FALSE(w().reportMessage->isReadOnly());
    EXPECT_TRUE(w().send->isEnabled());
}

TEST_F(HelpTest, OfflineSendShowsTheGoOnlinePrompt)
{
    installSkarn({{"HelpFile", "SkarnGuide"}});
    startWith({kSkarn});
    fillFeedback("Bug Reports");
    answer({{"PELLUX_UI_OPERATION", 2}, {"PELLUX_SYNC_STATUS", 1}, {"shouldGoOffline", true}});
    controller->clickSendFeedbackButtonAction();
    EXPECT_TRUE(feedbackPosts().isEmpty());
    EXPECT_TRUE(shown(controller->accountWindows().offlinePrompt));
    EXPECT_EQ(w().reportMessage->frameShape(), QFrame::NoFrame);
    controller->cancelGoOnline();
    EXPECT_NE(w().reportMessage->frameShape(), QFrame::NoFrame);
}

TEST_F(HelpTest, TheGiftBreathesUntilTheCodeIsSeenAndStaysSteadyAfterARestart)
{
    installSkarn({{"SupportsRedemption", true}});
    startWith({});
    engineReports({kSkarn});
    ASSERT_EQ(shownProduct(), "Skarn");
    EXPECT_EQ(controller->redemptionProductID(), 64);
    EXPECT_TRUE(QvFixturePluginLog::callsOf("Skarn").contains("queryDeviceSerialNumber"));

    answer({{"PELLUX_UI_OPERATION", 12}, {"CODE", "SKARN-1234"}});
    QvBreathingButton *gift = w().gift;
    EXPECT_TRUE(gift->isVisibleTo(nib.window));
    EXPECT_TRUE(gift->isBreathing());
    EXPECT_EQ(gift->property("iconName"), "gifticon_inactive_png");

    controller->clickRedemptionButton();
    settle();
    ASSERT_TRUE(shown(w().redemption));
    answer({{"PELLUX_UI_OPERATION", 12}, {"CODE", "SKARN-1234"}});
    EXPECT_EQ(w().redemptionCode->toPlainText(), "SKARN-1234");
    EXPECT_FALSE(gift->isBreathing());
    EXPECT_EQ(gift->property("iconName"), "gifticon_active_png");
    controller->clickCloseRedemptionWindow();

    // Quit keeps the defaults; the next run shows the steady icon.
    controller.reset();
    pump();
    gift->setProperty("iconName", QVariant());
    start();
    engineReports({kSkarn});
    answer({{"PELLUX_UI_OPERATION", 12}, {"CODE", "SKARN-1234"}});
    EXPECT_TRUE(gift->isVisibleTo(nib.window));
    EXPECT_FALSE(gift->isBreathing());
    EXPECT_EQ(gift->property("iconName"), "gifticon_active_png");

    // No code while the window is closed: the gift goes, nothing else.
    answer({{"PELLUX_UI_OPERATION", 12}});
    EXPECT_FALSE(gift->isVisibleTo(nib.window));
    EXPECT_FALSE(shown(w().redemption));

    // The failure message is what the copy button copies.
    controller->clickRedemptionButton();
    answer({{"PELLUX_UI_OPERATION", 12}});
    EXPECT_EQ(w().redemptionCode->toPlainText(), "Unable to retrieve code. Please try again.");
    controller->clickRetrieveCopyRedemptionCode();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Unable to retrieve code. Please try again.");

    // A product without the key closes an open window.
    controller->checkForRedemptionCodeSupport(QVariantMap {{"Product id", "0x04D2"}});
    EXPECT_FALSE(shown(w().redemption));
}

// The labels of the window whose text does not fit their frames.
QStringList cutLabels(QWidget *window)
{
    QStringList cut;
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(window) || label->text().isEmpty() || label->textFormat() == Qt::RichText)
            continue;
        const QFontMetrics metrics(label->font());
        const bool fits = label->wordWrap() ? label->heightForWidth(label->width()) <= label->height()
                                            : metrics.horizontalAdvance(label->text()) <= label->width();
        if (!fits)
            cut.append(label->text());
    }
    return cut;
}

void writeImage(const QString &path, QSize size, QColor colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.setPen(Qt::white);
    painter.drawRect(image.rect().adjusted(4, 4, -5, -5));
    painter.end();
    ASSERT_TRUE(image.save(path));
}

TEST_F(HelpTest, TheThreeWindowsReadWithAndWithoutTheImageSet)
{
    installSkarn({{"HelpFile", "SkarnGuide"}, {"SupportsRedemption", true}});
    const QString folder = QProcessEnvironment::systemEnvironment().value(QStringLiteral("QV_GRAB_DIR"));
    for (const bool images : {false, true}) {
        SCOPED_TRACE(images);
        if (images) {
            writeImage(resources() + "/PreferencesBackgroundImage.png", {960, 640}, QColor(20, 30, 20));
            writeImage(resources() + "/Feedback_bgd.png", {960, 640}, QColor(20, 20, 30));
            writeImage(resources() + "/RedemptionBg.png", {960, 640}, QColor(30, 20, 20));
            writeImage(resources() + "/NewSkarnOffer.png", {400, 140}, QColor(0, 90, 40));
        }
        controller.reset();
        pump();
        start();
        engineReports({kSkarn});
        const std::pair<const char *, std::function<QWidget *()>> windows[] = {
            {"settings", [&] { controller->clickPreferencesButton(nullptr); pump(); return w().preferences; }},
            {"feedback", [&] { controller->clickFeedbackButtonAction(); settle(); return w().feedback; }},
            {"code", [&] { controller->clickRedemptionButton(); answer({{"PELLUX_UI_OPERATION", 12}, {"CODE", "SKARN-1234"}});
                           return w().redemption; }},
        };
        for (const auto &[name, open] : windows) {
            SCOPED_TRACE(name);
            QWidget *window = open();
            ASSERT_TRUE(shown(window));
            EXPECT_EQ(cutLabels(window), QStringList {});
            const QImage grab = nib.window->grab().toImage();
            if (!folder.isEmpty())
                grab.save(folder + QStringLiteral("/help-%1%2.png").arg(QLatin1String(name), images ? "-images" : ""));
            window->hide();
        }
    }
}

} // namespace
