// The warranty window's list, removal, registration results and product
// pictures, over the form's fixture with defaults and temporary files of
// the test's own and a scripted picture service.

#include "apps/configurator/app/MainViewController.h"
#include "apps/configurator/app/Warranty/CustomTextFieldWithPointingCursor.h"
#include "apps/configurator/app/Warranty/QvWarrantyProductImages.h"
#include "apps/configurator/app/Warranty/tests/WarrantyTestFixture.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvNotificationTableButtonCell.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvNotificationTableViewTextFieldCell.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvWarrantyTableView.h"
#include "frameworks/skin-toolkit/Classes/Window/QvPopupWindowWithTBG.h"
#include "platform/foundation/UserDefaults.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QStackedWidget>

namespace {

using Tab = QvWarrantyNib::Tab;

// Answers the picture requests when told to; counts them.
struct PictureService
{
    struct Request
    {
        QUrl url;
        std::function<void(std::optional<QByteArray>)> answer;
    };
    QList<Request> requests;

    static QByteArray png(QColor colour)
    {
        QImage image(200, 150, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return data;
    }
    void answerAll(std::optional<QByteArray> body)
    {
        const QList<Request> pending = std::exchange(requests, {});
        for (const Request &request : pending)
            request.answer(body);
    }
};

class WarrantyListTest : public WarrantyFormTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(roots.isValid());
        for (const char *variable : {"QV_PREFERENCES_DIR", "QV_TMP_DIR"}) {
            saved.append({variable, qgetenv(variable)});
            const QString folder = roots.filePath(QLatin1String(variable));
            QDir().mkpath(folder);
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            qputenv(variable, QFile::encodeName(folder));
        }
        WarrantyFormTest::SetUp();
        useService();
    }

    void TearDown() override
    {
        WarrantyFormTest::TearDown();
        for (const auto &[variable, value] : saved) {
            if (value.isNull())
                qunsetenv(variable);
            else
                qputenv(variable, value);
        }
    }

    void useService()
    {
        controller->productImages().setFetcher(
            [this](const QUrl &url, std::function<void(std::optional<QByteArray>)> answer) {
                service.requests.append({url, std::move(answer)});
            });
    }

    static qv::UserDefaults defaults()
    {
        return qv::UserDefaults(QLatin1String(MainViewController::kDefaultsDomain));
    }

    static QVariantMap item(const QString &serialNumber, const QString &code, QVariantMap extra = {})
    {
        extra.insert(QStringLiteral("SN"), serialNumber);
        extra.insert(QStringLiteral("ResultCode"), code);
        if (!extra.contains(QStringLiteral("ProdName")))
            extra.insert(QStringLiteral("ProdName"), QStringLiteral("Skarn Pro"));
        return extra;
    }

    // A list reply (operation 17) of cloud items and devices.
    static QVariantMap listReply(const QVariantList &items, const QVariantMap &devices = {})
    {
        QVariantMap contents;
        for (int n = 0; n < items.size(); ++n)
            contents.insert(QString::number(n + 1), items.at(n));
        QVariantMap reply {{QStringLiteral("SendWarranty-Status"), 0}};
        if (!contents.isEmpty())
            reply.insert(QStringLiteral("ItemContents"), contents);
        if (!devices.isEmpty())
            reply.insert(QStringLiteral("DeviceContents"), devices);
        return reply;
    }

    // A registration reply (operation 14) for one item.
    static QVariantMap registrationReply(const QVariantMap &registered)
    {
        return {{QStringLiteral("SendWarranty-Status"), 0},
                {QStringLiteral("ItemContents"), QVariantMap {{QStringLiteral("Item"), registered}}}};
    }

    QStringList keys() const { return controller->contentDictionary().keys(); }
    QString status(const QString &key) const
    {
        return controller->statusTextOfRow(controller->contentDictionary().value(key).toMap()).text;
    }

    QTemporaryDir roots;
    QList<std::pair<const char *, QByteArray>> saved;
    PictureService service;
};

// Results.

TEST_F(WarrantyListTest, WarrantyResultsGiveTheDoneButtonItsTitleAndTheMessage)
{
    struct Case
    {
        const char *code;
        const char *title;
        bool congratulation, link;
        const char *message;
    };
    const Case cases[] = {
        {"1", "DONE", true, false, "Successfully registered product.\nPlease keep your proof of purchase for RMA purposes."},
        {"-3", "BACK", false, true, "Invalid product serial number."},
        {"-22", "BACK", false, true, "Product Code is unsupported."},
        {"0", "DONE", true, false, "Product has already been registered."},
        {"4", "DONE", true, false, "Product has already been registered."},
        {"-4", "BACK", true, false, "Product is already registered to a different user."},
        {"42", "BACK", true, false, "Product is not registered."},
        {"", "BACK", true, false, "Product is not registered."},
    };
    nib().view->show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        controller->showRegistrationCompletionStatusWithInfo(
            registrationReply(item(QStringLiteral("AB12345678"), QLatin1String(c.code),
                                   {{QStringLiteral("ProdCode"), QStringLiteral("QV-01-0001")}})));
        EXPECT_EQ(controller->currentTab(), int(Tab::kCompletionTab));
        EXPECT_EQ(nib().mDoneRegistrationBtn->text(), QLatin1String(c.title));
        EXPECT_EQ(nib().mRegistrationStatusTxt->text(), QString::fromUtf8(c.message));
        EXPECT_EQ(nib().mRegSuccessCongratulationTxt->isVisible(), c.congratulation);
        EXPECT_EQ(nib().mRegSuccessWebsiteLinkTxt->isVisible(), c.link);
        if (c.link) {
            EXPECT_TRUE(nib().mRegSuccessWebsiteLinkTxt->text().contains(QLatin1String(" website.")));
            EXPECT_TRUE(nib().mRegSuccessWebsiteLinkTxt->text().contains(QLatin1String("/registration")));
            EXPECT_EQ(nib().mRegSuccessMessageDescriptionTxt->text(),
                      QStringLiteral("Your product is not eligible for warranty registration through Velmora."));
        }
    }
    controller->showRegistrationCompletionStatusWithInfo(
        registrationReply(item(QStringLiteral("AB12345678"), QStringLiteral("1"))));
    EXPECT_EQ(nib().mRegSuccessCongratulationTxt->text(),
              QStringLiteral("Congratulations! You have successfully registered your Quorvik Device."));
    EXPECT_EQ(nib().mRegSuccessSerialNumberTxt->text(), QStringLiteral("AB12345678"));
}

TEST_F(WarrantyListTest, WarrantyResultsWithoutItemsUseTheResultPage)
{
    const QVariantMap device {{QStringLiteral("Device"), item(QStringLiteral("AB12345678"), QStringLiteral("4"))}};
    nib().mRegSuccessProductTypeTxt->setText(QStringLiteral("before"));
    controller->showRegistrationCompletionStatusWithInfo({{QStringLiteral("DeviceContents"), device}});
    EXPECT_EQ(controller->currentTab(), int(Tab::kCompletionTab));
    EXPECT_EQ(nib().mRegSuccessProductTypeTxt->text(), QStringLiteral("before"));
    EXPECT_EQ(nib().mRegistrationStatusTxt->text(), QStringLiteral("Product has already been registered."));

    controller->showRegistrationCompletionStatusWithInfo(
        {{QStringLiteral("DeviceContents"),
          QVariantMap {{QStringLiteral("Device"), item(QStringLiteral("AB12345678"), QStringLiteral("-1"))}}}});
    EXPECT_EQ(controller->currentTab(), int(Tab::kResultTab));
    EXPECT_EQ(nib().mRegistrationStatusTxt->text(), QStringLiteral("Product registration failed."));

    controller->showRegistrationCompletionStatusWithInfo(
        {{QStringLiteral("Server-Status"), -1}, {QStringLiteral("Message"), QStringLiteral("Service unavailable")}});
    EXPECT_EQ(nib().mRegistrationStatusTxt->text(), QStringLiteral("Service unavailable"));
    controller->showRegistrationCompletionStatusWithInfo({});
    EXPECT_EQ(controller->currentTab(), int(Tab::kResultTab));
    EXPECT_EQ(nib().mRegistrationStatusTxt->text(), QStringLiteral("Product is not registered."));
}

TEST_F(WarrantyListTest, WarrantyResultsCompletionPageFieldsAndDoneButtons)
{
    const QDateTime purchase(QDate(2026, 3, 4), QTime(0, 0), QTimeZone::systemTimeZone());
    const QDateTime expiry(QDate(2028, 3, 4), QTime(0, 0), QTimeZone::systemTimeZone());
    controller->showRegistrationCompletionStatusWithInfo(registrationReply(
        item(QString(), QStringLiteral("1"),
             {{QStringLiteral("ProdCode"), QStringLiteral("QV-01-0001")},
              {QStringLiteral("PurchaseDate"), QString::number(purchase.toSecsSinceEpoch())},
              {QStringLiteral("WarrantyExpire"), double(expiry.toSecsSinceEpoch())},
              {QStringLiteral("PurchaseCountry"), QString()},
              {QStringLiteral("Beyond-S-Time"), QStringLiteral("1")}})));
    EXPECT_EQ(nib().mRegSuccessSerialOrProductCodeLabelTxt->text(), QStringLiteral("Product Number        :"));
    EXPECT_EQ(nib().mRegSuccessSerialNumberTxt->text(), QStringLiteral("QV-01-0001"));
    EXPECT_EQ(nib().mRegSuccessDateOfPurchaseTxt->text(), QStringLiteral("04/03/2026"));
    EXPECT_EQ(nib().mRegSuccessValidityTxt->text(), QStringLiteral("04/03/2028."));
    EXPECT_EQ(nib().mRegSuccessCountryOfPurchaseTxt->text(), QStringLiteral("Singapore"));
    EXPECT_EQ(nib().mRegSuccessProofOfPurchaseInstructionTxt->text(),
              QStringLiteral("Proof of purchase still required for warranty claims."));
    EXPECT_TRUE(nib().mRegSuccessProofOfPurchaseReseller->isHidden());

    // "DONE" asks for the rows again and shows the loading page.
    controller->clickDoneAfterSuccessfulRegistration(nullptr);
    EXPECT_EQ(controller->currentTab(), int(Tab::kLoadingTab));
    // "BACK" goes to the purchase page the submission named.
    controller->showRegistrationCompletionStatusWithInfo(
        registrationReply(item(QStringLiteral("AB12345678"), QStringLiteral("-4"),
                               {{QStringLiteral("WarrantyExpire"), QString()}})));
    EXPECT_EQ(nib().mRegSuccessValidityTxt->text(), QStringLiteral("unidentified."));
    QvWarrantyNib::setTag(nib().mDoneRegistrationBtn, Tab::kAddProductTab);
    controller->clickDoneAfterSuccessfulRegistration(nullptr);
    EXPECT_EQ(controller->currentTab(), int(Tab::kAddProductTab));
    controller->clickDoneRegistration(nullptr);
    EXPECT_EQ(controller->currentTab(), int(Tab::kAddProductTab));
}

TEST_F(WarrantyListTest, WarrantyResultsKeepTheRecordsOfTheDefaults)
{
    qv::UserDefaults prefs = defaults();
    ASSERT_TRUE(prefs.setValue(QStringLiteral("Unregistered"),
                               QVariantMap {{QStringLiteral("AB12345678"), QStringLiteral("Skarn Pro")},
                                            {QStringLiteral("CD12345678"), QStringLiteral("Velox")}}));
    ASSERT_TRUE(prefs.setValue(QStringLiteral("AB12345678"), QVariantMap {{QStringLiteral("Product name"), "x"}}));
    controller->showRegistrationCompletionStatusWithInfo(
        registrationReply(item(QStringLiteral("AB12345678"), QStringLiteral("1"))));
    EXPECT_FALSE(prefs.contains(QStringLiteral("AB12345678")));
    EXPECT_EQ(prefs.dictionaryValue(QStringLiteral("Unregistered")).keys(), QStringList {QStringLiteral("CD12345678")});
    // A failed registration keeps the record but shows the product again.
    ASSERT_TRUE(prefs.setValue(QStringLiteral("CD12345678"), QVariantMap {{QStringLiteral("Product name"), "x"}}));
    controller->showRegistrationCompletionStatusWithInfo(
        registrationReply(item(QStringLiteral("CD12345678"), QStringLiteral("-1"))));
    EXPECT_FALSE(prefs.contains(QStringLiteral("CD12345678")));
    EXPECT_TRUE(prefs.contains(QStringLiteral("Unregistered")));
    // The last entry takes the key with it.
    controller->removeRegisteredSNFromPrefList(QStringLiteral("CD12345678"));
    EXPECT_FALSE(prefs.contains(QStringLiteral("Unregistered")));
    controller->removeRegisteredSNFromPrefList(QStringLiteral("CD12345678"));
    controller->removeRegisteredSNFromPrefList(QString());
    EXPECT_FALSE(prefs.contains(QStringLiteral("Unregistered")));
}

// The list reply.

TEST_F(WarrantyListTest, WarrantyListReplyBuildsTheRows)
{
    const QVariantMap devices {
        {QStringLiteral("a"), item(QStringLiteral("DV00000001"), QStringLiteral("0"), {{"ProdName", "first"}})},
        {QStringLiteral("b"), item(QStringLiteral("DV00000001"), QStringLiteral("5"), {{"ProdName", "second"}})},
        {QStringLiteral("c"), QVariantMap {{"ResultCode", "0"}, {"ProdName", "no serial 1"}}},
        {QStringLiteral("d"), QVariantMap {{"ResultCode", "2"}, {"ProdName", "no serial 2"}}},
        {QStringLiteral("e"), item(QStringLiteral("GONE000001"), QStringLiteral("6"))},
        {QStringLiteral("f"), item(QString(), QStringLiteral("-4"), {{"ProdCode", "QV-77"}})},
    };
    controller->updateWarrantyInfoTableWithAllRegisteredDevices(listReply(
        {item(QStringLiteral("IT00000001"), QStringLiteral("0")), item(QStringLiteral("IT00000001"), QStringLiteral("2")),
         item(QStringLiteral("IT00000002"), QStringLiteral("6")), QVariantMap {{"ResultCode", "2"}, {"ProdName", ""}}},
        devices));
    EXPECT_EQ(keys(), (QStringList {"DEVICE_KEY", "DV00000001", "IT00000001_1", "IT00000001_2", "IT00000002_3",
                                    "ITEM_KEY_4", "QV-77"}));
    const QVariantMap &rows = controller->contentDictionary();
    // The later device in key order wins.
    EXPECT_EQ(rows.value("DV00000001").toMap().value("Product name"), QStringLiteral("second"));
    EXPECT_EQ(rows.value("DV00000001").toMap().value("DeviceRegistrationStatus"), QStringLiteral("Not Registered"));
    EXPECT_EQ(rows.value("DEVICE_KEY").toMap().value("Product name"), QStringLiteral("no serial 2"));
    EXPECT_EQ(status("IT00000001_1"), QStringLiteral("Registered"));
    EXPECT_EQ(status("IT00000001_2"), QStringLiteral("Not Registered"));
    EXPECT_EQ(rows.value("IT00000001_2").toMap().value("DeviceSerialNumber"), QStringLiteral("IT00000001"));
    // An item with code "6" stays, without a status and without a button.
    EXPECT_EQ(status("IT00000002_3"), QString());
    EXPECT_EQ(rows.value("ITEM_KEY_4").toMap().value("Product name"), QStringLiteral("Unknown Device"));
    EXPECT_EQ(status("QV-77"), QStringLiteral("Registered to a different user"));
    EXPECT_EQ(rows.value("QV-77").toMap().value("ProdCode"), QStringLiteral("QV-77"));
    EXPECT_EQ(controller->currentTab(), int(Tab::kListTab));
    EXPECT_FALSE(nib().mRefreshingListProgressView->isAnimating());

    QvWarrantyTableView &table = *nib().tableView;
    EXPECT_EQ(table.numberOfRows(), 7);
    EXPECT_EQ(controller->tableViewHeightOfRow(&table, 0), 75.0);
    const int statusColumn = table.columnWithIdentifier(QStringLiteral("STATUS"));
    auto cellAt = [&](const QString &key) {
        return controller->tableViewDataCellForTableColumnRow(&table, table.tableColumnAt(statusColumn),
                                                              int(keys().indexOf(key)));
    };
    auto *registerNow = dynamic_cast<QvNotificationTableButtonCell *>(cellAt(QStringLiteral("IT00000001_2")));
    ASSERT_TRUE(registerNow);
    EXPECT_EQ(registerNow->title(), QStringLiteral("REGISTER NOW"));
    EXPECT_EQ(registerNow->tag(), int(keys().indexOf("IT00000001_2")));
    EXPECT_TRUE(dynamic_cast<QvNotificationTableViewTextFieldCell *>(cellAt(QStringLiteral("IT00000002_3"))));
    EXPECT_TRUE(nib().mNeedsProofMsgDescTxt->isHidden());

    // A negative status keeps the rows.
    controller->updateWarrantyInfoTableWithAllRegisteredDevices({{QStringLiteral("SendWarranty-Status"), -1}});
    EXPECT_EQ(keys().size(), 7);
}

TEST_F(WarrantyListTest, WarrantyListStatusTextsAndTheProofOfPurchaseMark)
{
    struct Case
    {
        qint64 offsetSeconds;
        const char *prefix;
        const char *suffix;
    };
    const Case cases[] = {
        {12 * 3600, "Expires: ", " (1 days left)"},
        {-36 * 3600, "Expires: ", " (0 days left)"},
        {-3 * 86400, "Expired: ", ""},
        {29 * 86400 + 3600, "Expires: ", " (30 days left)"},
        {30 * 86400 + 3600, "Expires: ", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.offsetSeconds);
        const QDateTime expiry = now.addSecs(c.offsetSeconds);
        const QVariantMap row {{"DeviceRegistrationStatus", "Registered"},
                               {"WarrantyExpire", QString::number(expiry.toSecsSinceEpoch())}};
        const QString date = QvWarrantyViewController::shownDate(expiry.toSecsSinceEpoch());
        EXPECT_EQ(controller->statusTextOfRow(row).text, QLatin1String(c.prefix) + date + QLatin1String(c.suffix));
    }
    EXPECT_EQ(QvWarrantyViewController::calculateDaysRemaining(now, now.addSecs(-36 * 3600)), 0);

    controller->updateWarrantyInfoTableWithAllRegisteredDevices(
        listReply({item(QStringLiteral("IT00000001"), QStringLiteral("0"), {{"Beyond-S-Time", "1"}})}));
    EXPECT_TRUE(controller->statusTextOfRow(controller->contentDictionary().first().toMap()).proofOfPurchase);
    EXPECT_FALSE(nib().mNeedsProofMsgDescTxt->isHidden());
    EXPECT_FALSE(nib().mNeedsProofGreenIndicatorTxt->isHidden());
}

// Selection, removal and hiding.

TEST_F(WarrantyListTest, WarrantyListClicksSelectOnlyThroughTheButtons)
{
    controller->updateWarrantyInfoTableWithAllRegisteredDevices(
        listReply({item(QStringLiteral("IT00000001"), QStringLiteral("2")),
                   item(QStringLiteral("IT00000002"), QStringLiteral("0"))}));
    nib().view->show();
    settle();
    QvWarrantyTableView &table = *nib().tableView;
    auto centreOf = [&](const char *column, int row) {
        return table.frameOfCellAtColumn(table.columnWithIdentifier(QLatin1String(column)), row).center().toPoint();
    };
    QTest::mouseClick(&table, Qt::LeftButton, {}, centreOf("DEVICE", 1));
    QTest::mouseClick(&table, Qt::LeftButton, {}, centreOf("ICON", 1));
    EXPECT_EQ(table.selectedRow(), -1);
    QTest::mouseClick(&table, Qt::LeftButton, {}, centreOf("ACTION", 1));
    EXPECT_EQ(table.selectedRow(), 1);
    ASSERT_TRUE(controller->removeWarrantyRegPromptWindow());
    EXPECT_TRUE(controller->removeWarrantyRegPromptWindow()->isShowing());
    controller->clickCancelRemoveRegisration(nullptr);
    EXPECT_FALSE(controller->removeWarrantyRegPromptWindow()->isShowing());
    // "REGISTER NOW" of the first row opens the personal page for it.
    QTest::mouseClick(&table, Qt::LeftButton, {}, centreOf("STATUS", 0));
    EXPECT_EQ(table.selectedRow(), 0);
    settle();
    EXPECT_EQ(controller->currentTab(), int(Tab::kPersonalTab));
    EXPECT_EQ(nib().mSerialNumberValueTxt->text(), QStringLiteral("IT00000001"));
}

TEST_F(WarrantyListTest, WarrantyListRemovalPostsOrHides)
{
    const QVariantMap devices {
        {QStringLiteral("a"), item(QStringLiteral("DV00000001"), QStringLiteral("0"))},
        {QStringLiteral("b"), item(QStringLiteral("DV00000002"), QStringLiteral("2"))},
    };
    controller->updateWarrantyInfoTableWithAllRegisteredDevices(listReply({}, devices));
    ASSERT_EQ(keys(), (QStringList {"DV00000001", "DV00000002"}));
    // A registered row: the removal goes to the updater.
    nib().tableView->selectRow(0);
    controller->clickProceedRemoveRegistration(nullptr);
    ASSERT_EQ(records(QvWarrantyViewController::kOpRemoveRegistration).size(), 1);
    EXPECT_EQ(records(QvWarrantyViewController::kOpRemoveRegistration).first(),
              (QVariantMap {{"ProdCode", ""},
                            {"SN", "DV00000001"},
                            {"PurchaseLoc", "Quorvik AP"},
                            {"PurchaseCountry", ""},
                            {"PurchaseDate", ""},
                            {"ServiceCode", "0010"}}));
    EXPECT_EQ(keys(), QStringList {"DV00000002"});
    EXPECT_TRUE(nib().mRefreshingListProgressView->isAnimating());
    // One that is not registered: hidden, nothing posted.
    nib().tableView->selectRow(0);
    controller->clickProceedRemoveRegistration(nullptr);
    EXPECT_EQ(records(QvWarrantyViewController::kOpRemoveRegistration).size(), 1);
    EXPECT_TRUE(keys().isEmpty());
    EXPECT_TRUE(defaults().contains(QStringLiteral("DV00000002")));

    controller->updateWarrantyInfoTableWithAllRegisteredDevices(listReply(
        {item(QStringLiteral("DV00000002"), QStringLiteral("2"))}, devices));
    EXPECT_EQ(keys(), QStringList {"DV00000001"});
    // After a restart too.
    controller = std::make_unique<QvWarrantyViewController>(poster);
    controller->setCurrentTime([this] { return now; });
    controller->awakeFromNib();
    controller->updateWarrantyInfoTableWithAllRegisteredDevices(listReply({}, devices));
    EXPECT_EQ(keys(), QStringList {"DV00000001"});
    // Nothing selected: nothing happens.
    controller->clickProceedRemoveRegistration(nullptr);
    EXPECT_EQ(keys(), QStringList {"DV00000001"});
    controller->removeWarrantyRegistrationWithData(std::nullopt);
    EXPECT_EQ(records(QvWarrantyViewController::kOpRemoveRegistration).size(), 1);
}

// Pictures.

TEST_F(WarrantyListTest, WarrantyPicturesAreCachedUnderTheCutCode)
{
    EXPECT_EQ(QvWarrantyProductImages::productCode(QStringLiteral("QV-01-2345-6789-ABCD")), QStringLiteral("QV-01-2345-67"));
    EXPECT_EQ(QvWarrantyProductImages::productCode(QStringLiteral("QV-01")), QStringLiteral("QV-01"));
    const QString folder = QvWarrantyProductImages::cacheFolder();
    for (const char *code : {"../../etc/pas", "a/b", "..", "/abs", "QV%2F..%2F"}) {
        SCOPED_TRACE(code);
        const QString path = QvWarrantyProductImages::cachePath(QLatin1String(code));
        if (!path.isEmpty()) {
            EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(folder).absolutePath());
            EXPECT_FALSE(QFileInfo(path).fileName().contains(u'/'));
        }
        const QUrl url = QvWarrantyProductImages::imageUrl(QLatin1String(code));
        EXPECT_EQ(url.scheme(), QStringLiteral("https"));
        EXPECT_FALSE(url.path(QUrl::FullyEncoded).mid(1).contains(u'/')) << url.toString().toStdString();
    }
    EXPECT_TRUE(QvWarrantyProductImages::cachePath(QStringLiteral("..")).isEmpty());

    // Plain HTTP is not used.
    ASSERT_TRUE(defaults().setValue(QLatin1String(QvWarrantyProductImages::kServiceSetting),
                                    QStringLiteral("http://images.example.com")));
    EXPECT_TRUE(QvWarrantyProductImages::imageUrl(QStringLiteral("QV-01")).isEmpty());
    ASSERT_TRUE(defaults().setValue(QLatin1String(QvWarrantyProductImages::kServiceSetting),
                                    QStringLiteral("https://images.example.com/")));
    EXPECT_EQ(QvWarrantyProductImages::imageUrl(QStringLiteral("QV 01")).toString(QUrl::FullyEncoded),
              QStringLiteral("https://images.example.com/QV%2001.png"));
}

TEST_F(WarrantyListTest, WarrantyPicturesOfTheCompletionPage)
{
    const QString code = QStringLiteral("QV-01-2345-6789-ABCD");
    const QVariantMap registered = item(QStringLiteral("AB12345678"), QStringLiteral("1"), {{"ProdCode", code}});
    controller->showRegistrationCompletionStatusWithInfo(registrationReply(registered));
    settle();
    // Asked for, not awaited: the page shows the placeholder meanwhile.
    ASSERT_EQ(service.requests.size(), 1);
    EXPECT_TRUE(service.requests.first().url.path().endsWith(QLatin1String("/QV-01-2345-67.png")));
    EXPECT_FALSE(nib().mRegistrationDoneImgView->pixmap().isNull());
    service.answerAll(PictureService::png(QColor(200, 30, 30)));
    const QString cached = QvWarrantyProductImages::cachePath(code);
    EXPECT_EQ(QFileInfo(cached).fileName(), QStringLiteral("QV-01-2345-67.png"));
    ASSERT_TRUE(QFile::exists(cached));
    EXPECT_EQ(QImage(cached).size(), QSize(85, 65));
    EXPECT_EQ(nib().mRegistrationDoneImgView->pixmap().toImage().pixelColor(40, 30), QColor(200, 30, 30));

    // A second registration of the product: from the cache.
    controller->showRegistrationCompletionStatusWithInfo(registrationReply(registered));
    settle();
    EXPECT_TRUE(service.requests.isEmpty());
    EXPECT_EQ(controller->productImages().fetchCount(), 1);
    EXPECT_EQ(nib().mRegistrationDoneImgView->pixmap().toImage().pixelColor(40, 30), QColor(200, 30, 30));

    // A failed fetch caches the placeholder, which serves the next time.
    const QVariantMap other = item(QStringLiteral("CD12345678"), QStringLiteral("1"), {{"ProdCode", "QV-02"}});
    controller->showRegistrationCompletionStatusWithInfo(registrationReply(other));
    settle();
    service.answerAll(std::nullopt);
    EXPECT_TRUE(QFile::exists(QvWarrantyProductImages::cachePath(QStringLiteral("QV-02"))));
    controller->showRegistrationCompletionStatusWithInfo(registrationReply(other));
    settle();
    EXPECT_TRUE(service.requests.isEmpty());
    EXPECT_EQ(controller->productImages().fetchCount(), 2);
}

TEST_F(WarrantyListTest, WarrantyPicturesOfTheList)
{
    controller->updateWarrantyInfoTableWithAllRegisteredDevices(
        listReply({item(QStringLiteral("IT00000001"), QStringLiteral("0"), {{"ProdCode", "QV-01"}}),
                   item(QStringLiteral("IT00000002"), QStringLiteral("2"), {{"ProdCode", "QV-02"}})}));
    settle();
    ASSERT_EQ(service.requests.size(), 2);
    const QString placeholder = QvWarrantyProductImages::placeholderPath();
    EXPECT_EQ(controller->contentDictionary().value("IT00000001_1").toMap().value("DeviceImagePath"), placeholder);
    // Each picture reloads the table as it comes; a failure leaves the
    // placeholder and caches nothing.
    service.requests.takeFirst().answer(PictureService::png(QColor(30, 200, 30)));
    EXPECT_EQ(controller->contentDictionary().value("IT00000001_1").toMap().value("DeviceImagePath"),
              QvWarrantyProductImages::cachePath(QStringLiteral("QV-01")));
    service.answerAll(std::nullopt);
    EXPECT_EQ(controller->contentDictionary().value("IT00000002_2").toMap().value("DeviceImagePath"), placeholder);
    EXPECT_FALSE(QFile::exists(QvWarrantyProductImages::cachePath(QStringLiteral("QV-02"))));
    // The next reply tries the missing one again and takes the cached one.
    controller->updateWarrantyInfoTableWithAllRegisteredDevices(
        listReply({item(QStringLiteral("IT00000001"), QStringLiteral("0"), {{"ProdCode", "QV-01"}}),
                   item(QStringLiteral("IT00000002"), QStringLiteral("2"), {{"ProdCode", "QV-02"}})}));
    settle();
    ASSERT_EQ(service.requests.size(), 1);
    EXPECT_TRUE(service.requests.first().url.path().endsWith(QLatin1String("/QV-02.png")));
    EXPECT_EQ(controller->contentDictionary().value("IT00000001_1").toMap().value("DeviceImagePath"),
              QvWarrantyProductImages::cachePath(QStringLiteral("QV-01")));
}

} // namespace
