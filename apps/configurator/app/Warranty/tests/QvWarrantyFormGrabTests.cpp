#include "apps/configurator/app/Warranty/tests/WarrantyTestFixture.h"

#include "apps/configurator/app/Warranty/QvWarrantyProductImages.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvWarrantyTableView.h"
#include "testing/skin-fixtures/QvSkinFixtures.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>

namespace {

using Tab = QvWarrantyNib::Tab;

// With the image set: the toolkit's fixture folder (frames, fonts) and
// help pictures in the configurator's folder.
class WarrantyGrab : public WarrantyFormTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(skin.isValid());
        savedSkin = qgetenv("QV_SKIN_TOOLKIT_RESOURCES_DIR");
        qputenv("QV_SKIN_TOOLKIT_RESOURCES_DIR", skin.path().toUtf8());
        if (GetParam()) {
            QString error;
            ASSERT_TRUE(QvSkinFixtures::write(skin.path(), &error)) << error.toStdString();
            QImage help(420, 300, QImage::Format_RGB32);
            help.fill(QColor(20, 90, 160));
            for (const char *name : {"miceImg.png", "MatsImg.png", "systemsImg.png"})
                ASSERT_TRUE(help.save(resources.filePath(QLatin1String(name))));
        }
        WarrantyFormTest::SetUp();
        fillPersonalPage();
        nib().view->show();
    }

    void TearDown() override
    {
        WarrantyFormTest::TearDown();
        if (savedSkin.isNull())
            qunsetenv("QV_SKIN_TOOLKIT_RESOURCES_DIR");
        else
            qputenv("QV_SKIN_TOOLKIT_RESOURCES_DIR", savedSkin);
    }

    // Saves the page where QV_WARRANTY_GRAB_DIR says (a person looks at
    // it) and checks what a person would see wrong: a cut text, a control
    // outside the page or over another one.
    QImage grab(const QString &name)
    {
        settle();
        QWidget *page = nib().warrantyTabView->currentWidget();
        const QImage image = nib().view->grab().toImage();
        const QString folder = qEnvironmentVariable("QV_WARRANTY_GRAB_DIR");
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            const QString kind = GetParam() ? QStringLiteral("images") : QStringLiteral("plain");
            image.save(QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(name, kind)));
        }
        QList<QWidget *> shown;
        for (QWidget *child : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (child->isHidden())
                continue;
            SCOPED_TRACE(child->metaObject()->className() + std::string(" ") + child->objectName().toStdString());
            EXPECT_TRUE(page->rect().contains(child->geometry())) << name.toStdString();
            if (auto *label = qobject_cast<QLabel *>(child); label && !label->wordWrap() && label->pixmap().isNull()
                                                             && label->textFormat() != Qt::RichText) {
                EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width())
                    << "cut: " << label->text().toStdString();
            }
            if (auto *button = qobject_cast<QPushButton *>(child)) {
                EXPECT_LE(button->sizeHint().width(), button->width()) << "cut: " << button->text().toStdString();
            }
            for (QWidget *other : shown) {
                EXPECT_FALSE(other->geometry().intersects(child->geometry()))
                    << name.toStdString() << ": " << other->metaObject()->className() << " over "
                    << child->metaObject()->className();
            }
            shown.append(child);
        }
        return image;
    }

    static int pixelsNear(const QImage &image, const QRect &rect, const QColor &colour)
    {
        int count = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green())
                        + std::abs(pixel.blue() - colour.blue())
                    <= 60)
                    ++count;
            }
        }
        return count;
    }

    QTemporaryDir skin;
    QByteArray savedSkin;
};

TEST_P(WarrantyGrab, ThePersonalPageShowsItsRequiredMarkers)
{
    addRow(QStringLiteral("row"), QStringLiteral("AB1234567"), QStringLiteral("1234"));
    controller->registerRow(0);
    nib().mLastNameTxt->clear();
    nib().mPostalCodeTxt->clear();
    clickNext();
    ASSERT_EQ(controller->currentTab(), Tab::kPersonalTab);
    const QImage image = grab(QStringLiteral("personal"));
    // The two markers and the message line are drawn in red.
    for (QLabel *marker : {nib().mLastNameTxtRequired, nib().mPostalCodeTxtRequired, nib().mRequiredMsgTxt}) {
        ASSERT_FALSE(marker->isHidden());
        EXPECT_GT(pixelsNear(image, marker->geometry(), QColor(230, 40, 40)), 3);
    }
    EXPECT_TRUE(nib().mFirstNameTxtRequired->isHidden());
    // A filled field shows its text: light pixels in the dark box.
    EXPECT_GT(pixelsNear(image, nib().mFirstNameTxt->geometry(), QColor(220, 220, 220)), 10);
}

TEST_P(WarrantyGrab, TheAddProductPageInEachLayout)
{
    addProduct();
    ASSERT_EQ(controller->currentTab(), Tab::kAddProductTab);
    for (const char *category : {"Mice", "Mouse Mats", "Systems"}) {
        SCOPED_TRACE(category);
        controller->showRegistrationWindowsPage8ForAddProduct();
        chooseCategory(QLatin1String(category));
        // Refused: the page stays, with its message and marker.
        nib().mProductNumber3Txt->clear();
        nib().mSerialNumberValue3Txt->setText(QStringLiteral("PM23010"));
        controller->clickSubmitRegistrationBtnFromPage8(nullptr);
        ASSERT_EQ(controller->currentTab(), Tab::kAddProductTab);
        EXPECT_FALSE(nib().mProductNumber3RequiredTxt->isHidden());
        const QImage image =
            grab(QStringLiteral("add-product-%1").arg(QString::fromLatin1(category).replace(u' ', u'-').toLower()));
        QPushButton *finder = nib().mSerialNumberFinderBtn;
        EXPECT_GT(pixelsNear(image, finder->geometry(), QColor(70, 70, 70)), 100) << "the finder button is drawn";
    }
    controller->clickSNOrUniqueIDBtn(nullptr);
    const QImage help = grab(QStringLiteral("serial-number-help"));
    const QRect picture = nib().mWarrantyProductSNLookupImgview->geometry();
    if (GetParam())
        EXPECT_GT(pixelsNear(help, picture, QColor(20, 90, 160)), 1000);
    else
        EXPECT_GT(pixelsNear(help, picture, QColor(200, 200, 200)), 50) << "the drawn help says where to look";
}

TEST_P(WarrantyGrab, ThePurchasePagesWithTheirMessages)
{
    addRow(QStringLiteral("row"), QStringLiteral("AB1234567"), QStringLiteral("1234"));
    controller->registerRow(0);
    clickNext();
    ASSERT_EQ(controller->currentTab(), Tab::kPurchaseTab);
    nib().mDateListPopup->setCurrentIndex(30); // the 31st of December: later than today
    nib().mMonthListPopup->setCurrentIndex(11);
    controller->clickSubmitRegistrationBtnFromPage3(nullptr);
    ASSERT_FALSE(nib().mPurchaseDateErrorTxt->isHidden());
    grab(QStringLiteral("purchase"));
    EXPECT_TRUE(nib().mSNOrUniqueIDTxt->isVisibleTo(nib().view));

    controller->showRegistrationWindowsPage7WithOutSNFields();
    nib().mSNOrUniqueIDTxt->clear();
    nib().mProductTypeValue2Txt->setText(QStringLiteral("SKARN PRO"));
    nib().mSerialNumberValue2Txt->setText(QStringLiteral("Not Available"));
    controller->clickSubmitRegistrationBtnFromPage7(nullptr);
    ASSERT_FALSE(nib().mSerialNumberTxtRequired->isHidden());
    grab(QStringLiteral("purchase-without-serial-number"));
    EXPECT_TRUE(nib().mSNOrUniqueIDTxt->isVisibleTo(nib().view));
}

TEST_P(WarrantyGrab, TheListWithRegisteredUnregisteredAndProofOfPurchaseRows)
{
    // No picture service: every row keeps its placeholder.
    controller->productImages().setFetcher([](const QUrl &, std::function<void(std::optional<QByteArray>)>) {});
    const QString expiry = QString::number(now.addDays(400).toSecsSinceEpoch());
    const QString soon = QString::number(now.addDays(10).toSecsSinceEpoch());
    QVariantMap items {
        {QStringLiteral("1"), QVariantMap {{"SN", "AB12345678"}, {"ResultCode", "0"}, {"ProdName", "Skarn Pro Wireless"},
                                           {"ProdCode", "QV-01"}, {"WarrantyExpire", expiry}}},
        {QStringLiteral("2"), QVariantMap {{"SN", "CD12345678"}, {"ResultCode", "2"}, {"ProdName", "Velox Keyboard"},
                                           {"ProdCode", "QV-02"}}},
        {QStringLiteral("3"), QVariantMap {{"SN", "EF12345678"}, {"ResultCode", "0"}, {"ProdName", "Vantor Headset"},
                                           {"ProdCode", "QV-03"}, {"WarrantyExpire", soon}, {"Beyond-S-Time", "1"}}},
    };
    controller->updateWarrantyInfoTableWithAllRegisteredDevices(
        {{QStringLiteral("SendWarranty-Status"), 0}, {QStringLiteral("ItemContents"), items}});
    ASSERT_EQ(controller->currentTab(), Tab::kListTab);
    const QImage image = grab(QStringLiteral("list"));
    EXPECT_FALSE(nib().mNeedsProofMsgDescTxt->isHidden());
    // Three rows of 75 points, each with its delete button; the middle one
    // with its "REGISTER NOW" button.
    QvWarrantyTableView &table = *nib().tableView;
    ASSERT_EQ(table.numberOfRows(), 3);
    const QPoint origin = table.mapTo(nib().view, QPoint(0, 0));
    const QRect registerNow = table.frameOfCellAtColumn(table.columnWithIdentifier("STATUS"), 1).toRect();
    EXPECT_EQ(registerNow.width(), int(QvWarrantyTableView::kStatusButtonWidth));
    EXPECT_GT(pixelsNear(image, registerNow.translated(origin), QColor(45, 45, 45)), 0);
    // The proof-of-purchase mark: green next to the third row's status.
    const QRect status3 = table.frameOfCellAtColumn(table.columnWithIdentifier("STATUS"), 2).toRect().translated(origin);
    EXPECT_GT(pixelsNear(image, status3, QColor(0, 200, 0)) + pixelsNear(image, status3, QColor(0, 255, 0)), 3);
}

TEST_P(WarrantyGrab, TheCompletionPageAfterARegistration)
{
    controller->productImages().setFetcher([](const QUrl &, std::function<void(std::optional<QByteArray>)>) {});
    const QString purchase = QString::number(now.addDays(-20).toSecsSinceEpoch());
    const QString expiry = QString::number(now.addDays(710).toSecsSinceEpoch());
    auto reply = [&](const char *code, const char *beyond) {
        return QVariantMap {
            {QStringLiteral("SendWarranty-Status"), 0},
            {QStringLiteral("ItemContents"),
             QVariantMap {{QStringLiteral("Item"),
                           QVariantMap {{"SN", "AB12345678"}, {"ResultCode", code}, {"ProdName", "Skarn Pro Wireless"},
                                        {"ProdCode", "QV-01-0001"}, {"PurchaseDate", purchase},
                                        {"PurchaseCountry", "SG"}, {"WarrantyExpire", expiry},
                                        {"Beyond-S-Time", beyond}}}}},
        };
    };
    controller->showRegistrationCompletionStatusWithInfo(reply("1", "0"));
    ASSERT_EQ(controller->currentTab(), Tab::kCompletionTab);
    grab(QStringLiteral("completion"));
    EXPECT_FALSE(nib().mRegSuccessProofOfPurchaseReseller->isHidden());
    controller->showRegistrationCompletionStatusWithInfo(reply("-3", "1"));
    grab(QStringLiteral("completion-not-eligible"));
    EXPECT_FALSE(nib().mRegSuccessWebsiteLinkTxt->geometry().intersects(
        nib().mRegSuccessProofOfPurchaseInstructionTxt->geometry()));
    controller->showRegistrationCompletionStatusWithInfo(reply("-4", "1"));
    grab(QStringLiteral("completion-other-user"));
    controller->showRegistrationCompletionStatusWithInfo({{QStringLiteral("Message"), QStringLiteral("Timed out")}});
    ASSERT_EQ(controller->currentTab(), Tab::kResultTab);
    grab(QStringLiteral("result"));
}

INSTANTIATE_TEST_SUITE_P(ImageSet, WarrantyGrab, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? std::string("WithImages") : std::string("WithoutImages");
                         });

} // namespace
