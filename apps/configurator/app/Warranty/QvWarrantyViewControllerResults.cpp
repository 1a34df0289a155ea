// QvWarrantyViewController: the registration results (the result table, the
// completion and result pages, the done buttons and the upkeep of the
// user-defaults records after a registration).

#include "apps/configurator/app/Warranty/QvWarrantyViewController.h"

#include "apps/configurator/app/MainViewController.h"
#include "apps/configurator/app/Warranty/CustomTextFieldWithPointingCursor.h"
#include "apps/configurator/app/Warranty/QvWarrantyInfo.h"
#include "apps/configurator/app/Warranty/QvWarrantyNib.h"
#include "apps/configurator/app/Warranty/QvWarrantyProductImages.h"
#include "apps/configurator/app/Warranty/QvWarrantyViewControllerHost.h"
#include "frameworks/skin-toolkit/Classes/Progress/QvCircularProgressView.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "platform/foundation/UserDefaults.h"

#include <QCalendar>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimeZone>

namespace {

const QString kNotRegisteredMessage = QStringLiteral("Product is not registered.");
const QString kUnregistered = QStringLiteral("Unregistered");
constexpr const char *kMakerSiteSetting = "MakerSiteAddress";
constexpr const char *kDefaultMakerSite = "https://www.quorvikhub.com";

QString stringOf(const QVariantMap &map, const char *key)
{
    return map.value(QLatin1String(key)).toString();
}

} // namespace

QString QvWarrantyViewController::shownDate(const QVariant &seconds)
{
    bool ok = false;
    const double value = seconds.toString().toDouble(&ok);
    if (!ok)
        return {};
    const QDateTime instant = QDateTime::fromMSecsSinceEpoch(qint64(value * 1000.0), QTimeZone::systemTimeZone());
    const QCalendar gregorian(QCalendar::System::Gregorian);
    const QCalendar::YearMonthDay parts = gregorian.partsFromDate(instant.date());
    return QStringLiteral("%1/%2/%3")
        .arg(parts.day, 2, 10, QLatin1Char('0'))
        .arg(parts.month, 2, 10, QLatin1Char('0'))
        .arg(parts.year, 4, 10, QLatin1Char('0'));
}

void QvWarrantyViewController::updateRegistrationResultCode()
{
    static const std::pair<const char *, const char *> kMessages[] = {
        {"7", "Product has already been removed."},
        {"6", "Successfully removed product."},
        {"5", "Extended warranty serial number has already been used."},
        {"4", "Product has already been registered."},
        {"3", "Extended warranty serial number is successfully registered.\nPlease keep your proof of purchase for RMA "
              "purposes."},
        {"2", "Product is not registered."},
        {"1", "Successfully registered product.\nPlease keep your proof of purchase for RMA purposes."},
        {"0", "Product has already been registered."},
        {"-1", "Product registration failed."},
        {"-2", "Invalid product."},
        {"-3", "Invalid product serial number."},
        {"-4", "Product is already registered to a different user."},
        {"-5", "Extended warranty serial number registration failed."},
        {"-6", "Unknown extended warranty serial number."},
        {"-7", "Extended warranty serial number has already been used."},
        {"-8", "Warranty is expired."},
        {"-9", "Product number does not match the serial number."},
        {"-10", "Invalid location of purchase."},
        {"-11", "Invalid date of purchase."},
        {"-12", "Invalid country."},
        {"-13", "Invalid product number."},
        {"-14", "Failed to add product."},
        {"-15", "Unable to determine valid warranty period."},
        {"-16", "Invalid extended warranty serial number."},
        {"-17", "Invalid extended warranty serial number."},
        {"-18", "Product is not applicable for extended warranty."},
        {"-19", "Invalid product."},
        {"-20", "Failed to remove product."},
        {"-21", "Invalid Date of Puchase. Date of Purchase cannot be earlier than the manufacturing date."},
        {"-22", "Product Code is unsupported."},
    };
    mWarrantyRegResultCode.clear();
    for (const auto &[code, message] : kMessages)
        mWarrantyRegResultCode.insert(QLatin1String(code), QString::fromUtf8(message));
}

void QvWarrantyViewController::setupWebsiteLink()
{
    CustomTextFieldWithPointingCursor *link = mNib->mRegSuccessWebsiteLinkTxt;
    const qv::UserDefaults defaults{QLatin1String(MainViewController::kDefaultsDomain)};
    QString site = defaults.stringValue(QLatin1String(kMakerSiteSetting), QLatin1String(kDefaultMakerSite));
    while (site.endsWith(u'/'))
        site.chop(1);
    link->setFont(QvFont::getDefaultRegularFont(11).value_or(QvFont::systemFontOfSize(11)));
    link->setTextFormat(Qt::RichText);
    link->setText(QStringLiteral("<a href=\"%1\" style=\"color: rgb(0, 200, 0); text-decoration: none;\">"
                                 " website.</a>")
                      .arg((site + QStringLiteral("/registration")).toHtmlEscaped()));
    link->setTextInteractionFlags(Qt::TextBrowserInteraction);
    link->setOpenExternalLinks(true);
    link->setCursor(Qt::PointingHandCursor);
}

void QvWarrantyViewController::showRegistrationCompletionStatusWithInfo(const QVariantMap &reply)
{
    QvWarrantyNib &n = *mNib;
    // 1.
    n.mRegistrationProgressView->stopAnimation();
    updateRegistrationResultCode();
    for (QLabel *line : {n.mRegSuccessValidityTxt, n.mRegSuccessMessageDescriptionTxt,
                         n.mRegSuccessProofOfPurchaseInstructionTxt, n.mRegSuccessProofOfPurchaseReseller})
        line->hide();
    auto messageOf = [this](const QString &code) {
        return mWarrantyRegResultCode.value(code, kNotRegisteredMessage).toString();
    };
    QString message;
    if (reply.contains(QStringLiteral("ItemContents"))) {
        n.mRegSuccessProofOfPurchaseInstructionTxt->resize(n.mRegSuccessCongratulationTxt->width(),
                                                           n.mRegSuccessProofOfPurchaseInstructionTxt->height());
        // 2.
        const QVariantMap item = reply.value(QStringLiteral("ItemContents")).toMap().value(QStringLiteral("Item")).toMap();
        const QString code = stringOf(item, "ResultCode");
        message = messageOf(code);
        showCompletionPicture(QvWarrantyProductImages::scaled(QvWarrantyProductImages::placeholder()));
        mCompletionProductCode = QvWarrantyProductImages::productCode(stringOf(item, "ProdCode"));
        QMetaObject::invokeMethod(this, [this, item] { updateImageForRegistrationCompletedWindow(item); },
                                  Qt::QueuedConnection);
        const QString serialNumber = stringOf(item, "SN");
        if (!serialNumber.isEmpty()) {
            n.mRegSuccessSerialOrProductCodeLabelTxt->setText(QStringLiteral("Serial Number            :"));
            n.mRegSuccessSerialNumberTxt->setText(serialNumber);
        } else {
            n.mRegSuccessSerialOrProductCodeLabelTxt->setText(QStringLiteral("Product Number        :"));
            n.mRegSuccessSerialNumberTxt->setText(stringOf(item, "ProdCode"));
        }
        if (item.contains(QStringLiteral("ProdName")))
            n.mRegSuccessProductTypeTxt->setText(stringOf(item, "ProdName"));
        if (item.contains(QStringLiteral("PurchaseDate")))
            n.mRegSuccessDateOfPurchaseTxt->setText(shownDate(item.value(QStringLiteral("PurchaseDate"))));
        if (item.contains(QStringLiteral("PurchaseCountry"))) {
            QString country = stringOf(item, "PurchaseCountry");
            if (country.isEmpty())
                country = QLatin1String(QvWarrantyInfo::kFallbackCountryCode);
            QString name = QvWarrantyInfo::load().countryName(country);
            if (name.isEmpty())
                name = QLatin1String(QvWarrantyInfo::kFallbackCountryName);
            n.mRegSuccessCountryOfPurchaseTxt->setText(name);
        }
        if (item.contains(QStringLiteral("WarrantyExpire"))) {
            const QString expiry = stringOf(item, "WarrantyExpire");
            n.mRegSuccessValidityTxt->setText(expiry.isEmpty()
                                                  ? QStringLiteral("unidentified.")
                                                  : QStringLiteral("%1.").arg(shownDate(expiry)));
        }
        if (item.contains(QStringLiteral("Beyond-S-Time"))) {
            if (stringOf(item, "Beyond-S-Time") == QLatin1String("1")) {
                n.mRegSuccessProofOfPurchaseInstructionTxt->setText(
                    QStringLiteral("Proof of purchase still required for warranty claims."));
                n.mRegSuccessProofOfPurchaseReseller->hide();
            } else {
                n.mRegSuccessProofOfPurchaseInstructionTxt->setText(
                    QStringLiteral("Your proof of purchase is not required for warranty claims on this product."));
                n.mRegSuccessProofOfPurchaseReseller->show();
            }
        }
        // 7. No longer hidden from the list.
        if (!serialNumber.isEmpty()) {
            qv::UserDefaults defaults{QLatin1String(MainViewController::kDefaultsDomain)};
            if (defaults.contains(serialNumber))
                (void)defaults.remove(serialNumber);
        }
        if (code == QLatin1String("1")) {
            n.mDoneRegistrationBtn->setText(QStringLiteral("DONE"));
            for (QLabel *line : {n.mRegSuccessCongratulationTxt, n.mRegSuccessValidityTxt,
                                 n.mRegSuccessMessageDescriptionTxt, n.mRegSuccessProofOfPurchaseInstructionTxt})
                line->show();
            n.mRegSuccessWebsiteLinkTxt->hide();
            n.mRegSuccessCongratulationTxt->setText(
                QStringLiteral("Congratulations! You have successfully registered your Quorvik Device."));
            n.mRegSuccessMessageDescriptionTxt->setText(QStringLiteral("Estimated Warranty Expiration Date:"));
            removeRegisteredSNFromPrefList(serialNumber);
        } else if (code == QLatin1String("-3") || code == QLatin1String("-22")) {
            setupWebsiteLink();
            n.mDoneRegistrationBtn->setText(QStringLiteral("BACK"));
            n.mRegSuccessCongratulationTxt->hide();
            n.mRegSuccessValidityTxt->hide();
            for (QWidget *shown : std::initializer_list<QWidget *> {n.mRegSuccessMessageDescriptionTxt,
                                                                    n.mRegSuccessProofOfPurchaseInstructionTxt,
                                                                    n.mRegSuccessWebsiteLinkTxt})
                shown->show();
            n.mRegSuccessMessageDescriptionTxt->setText(
                QStringLiteral("Your product is not eligible for warranty registration through Velmora."));
            QLabel *instruction = n.mRegSuccessProofOfPurchaseInstructionTxt;
            instruction->setText(QStringLiteral("Please register this product through our"));
            instruction->resize(instruction->fontMetrics().horizontalAdvance(instruction->text()) + 4,
                                instruction->height());
            n.mRegSuccessWebsiteLinkTxt->move(instruction->geometry().right() + 1, instruction->y());
            n.mRegSuccessProofOfPurchaseReseller->hide();
        } else {
            const bool done = code == QLatin1String("0") || code == QLatin1String("4");
            n.mDoneRegistrationBtn->setText(done ? QStringLiteral("DONE") : QStringLiteral("BACK"));
            n.mRegSuccessCongratulationTxt->show();
            n.mRegSuccessCongratulationTxt->setText(message);
            for (QWidget *hidden : std::initializer_list<QWidget *> {
                     n.mRegSuccessValidityTxt, n.mRegSuccessWebsiteLinkTxt, n.mRegSuccessMessageDescriptionTxt,
                     n.mRegSuccessProofOfPurchaseInstructionTxt, n.mRegSuccessProofOfPurchaseReseller})
                hidden->hide();
        }
        showTab(QvWarrantyNib::kCompletionTab);
    } else if (reply.contains(QStringLiteral("DeviceContents"))) {
        // 3.
        const QVariantMap item =
            reply.value(QStringLiteral("DeviceContents")).toMap().value(QStringLiteral("Device")).toMap();
        const QString code = stringOf(item, "ResultCode");
        message = messageOf(code);
        showTab(code == QLatin1String("1") || code == QLatin1String("4") ? QvWarrantyNib::kCompletionTab
                                                                         : QvWarrantyNib::kResultTab);
    } else {
        // 4.
        message = reply.contains(QStringLiteral("Message")) ? stringOf(reply, "Message") : kNotRegisteredMessage;
        showTab(QvWarrantyNib::kResultTab);
    }
    // 5.
    n.mRegistrationStatusTxt->setText(message);
}

void QvWarrantyViewController::showCompletionPicture(const QImage &picture)
{
    mNib->mRegistrationDoneImgView->setPixmap(QPixmap::fromImage(picture));
}

void QvWarrantyViewController::updateImageForRegistrationCompletedWindow(const std::optional<QVariantMap> &item)
{
    if (!item)
        return;
    const QString code = QvWarrantyProductImages::productCode(stringOf(*item, "ProdCode"));
    if (const std::optional<QImage> cached = QvWarrantyProductImages::cached(code)) {
        showCompletionPicture(*cached);
        return;
    }
    // The placeholder shows until the picture arrives; a failed fetch caches
    // the placeholder under the code. A later result on the page keeps its own.
    QPointer<QvWarrantyViewController> self(this);
    mProductImages->fetch(code, true, [self, code](std::optional<QImage> picture) {
        if (self && picture && self->mCompletionProductCode == code)
            self->showCompletionPicture(*picture);
    });
}

void QvWarrantyViewController::removeRegisteredSNFromPrefList(const QString &serialNumber)
{
    if (serialNumber.isEmpty())
        return;
    qv::UserDefaults defaults{QLatin1String(MainViewController::kDefaultsDomain)};
    if (!defaults.contains(kUnregistered))
        return;
    QVariantMap unregistered = defaults.dictionaryValue(kUnregistered);
    if (!unregistered.contains(serialNumber))
        return;
    unregistered.remove(serialNumber);
    if (unregistered.isEmpty())
        (void)defaults.remove(kUnregistered);
    else
        (void)defaults.setValue(kUnregistered, unregistered);
}

void QvWarrantyViewController::clickDoneRegistration(QObject *)
{
    showTab(QvWarrantyNib::tag(mNib->mDoneRegistrationBtn));
}

void QvWarrantyViewController::clickDoneAfterSuccessfulRegistration(QObject *)
{
    QvWarrantyNib &n = *mNib;
    if (n.mDoneRegistrationBtn->text() == QLatin1String("DONE")) {
        if (mMainViewController)
            mMainViewController->getAllRegisteredAndConnectedDvicesFromTheServer();
        n.mRefreshingListProgressView->startAnimation();
        showTab(QvWarrantyNib::kLoadingTab);
    } else {
        showTab(QvWarrantyNib::tag(n.mDoneRegistrationBtn));
    }
}
