// QvWarrantyViewController: the registrations list (the table's data
// source and delegate, the list reply, status texts, pictures, hiding and
// removal).

#include "apps/configurator/app/Warranty/QvWarrantyViewController.h"

#include "apps/configurator/QvUpdaterChannelPoster.h"
#include "apps/configurator/app/MainViewController.h"
#include "apps/configurator/app/QvConfiguratorResources.h"
#include "apps/configurator/app/Warranty/QvWarrantyNib.h"
#include "apps/configurator/app/Warranty/QvWarrantyProductImages.h"
#include "frameworks/skin-toolkit/Classes/Progress/QvCircularProgressView.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvNotificationTableButtonCell.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvNotificationTableViewTextFieldCell.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvWarrantyTableView.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/Classes/Window/QvPopupWindowWithTBG.h"
#include "platform/foundation/UserDefaults.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>

#include <QPointer>
#include <QSet>

#include <cmath>
#include <cstdio>

namespace {

const QString kIcon = QStringLiteral("ICON");
const QString kDevice = QStringLiteral("DEVICE");
const QString kStatus = QStringLiteral("STATUS");
const QString kAction = QStringLiteral("ACTION");
const QString kRegistrationStatus = QStringLiteral("DeviceRegistrationStatus");
const QString kRegistered = QStringLiteral("Registered");
const QString kNotRegistered = QStringLiteral("Not Registered");
const QString kDifferentUser = QStringLiteral("Different User");
const QString kSerialNumber = QStringLiteral("DeviceSerialNumber");
const QString kImagePath = QStringLiteral("DeviceImagePath");

qv::UserDefaults defaults()
{
    return qv::UserDefaults(QLatin1String(MainViewController::kDefaultsDomain));
}

QString stringOf(const QVariantMap &map, const char *key)
{
    return map.value(QLatin1String(key)).toString();
}

// A row of the list reply: a copy of the cloud's item with the list's keys;
// the key stem it is stored under.
QVariantMap cloudRow(const QVariantMap &item, const QString &status, QString *stem, const char *noSerialStem)
{
    QVariantMap row = item;
    row.insert(kImagePath, QvWarrantyProductImages::placeholderPath());
    if (!status.isEmpty())
        row.insert(kRegistrationStatus, status);
    if (item.contains(QStringLiteral("SN"))) {
        const QString serialNumber = stringOf(item, "SN");
        if (!serialNumber.isEmpty()) {
            row.insert(kSerialNumber, serialNumber);
            *stem = serialNumber;
        } else {
            row.insert(QStringLiteral("ProdCode"), stringOf(item, "ProdCode"));
            *stem = stringOf(item, "ProdCode");
        }
    } else {
        *stem = QLatin1String(noSerialStem);
    }
    const QString name = stringOf(item, "ProdName");
    row.insert(QStringLiteral("Product name"), name.isEmpty() ? QStringLiteral("Unknown Device") : name);
    return row;
}

// The status text of a row whose proof of purchase is still needed: the
// text in grey, then a green " *".
class ProofOfPurchaseStatusCell final : public QvNotificationTableViewTextFieldCell
{
public:
    void drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) override
    {
        QvNotificationTableViewTextFieldCell::drawWithFrame(painter, frame, view);
        QvTextAttributes mark = textAttributes();
        const QRectF text = titleRectForBounds(frame);
        const qreal width = QFontMetricsF(mark.font).horizontalAdvance(stringValue());
        const QString star = QStringLiteral(" *");
        const qreal starWidth = QFontMetricsF(mark.font).horizontalAdvance(star);
        mark.foreground = QvSkinColors::greenColor();
        mark.alignment = Qt::AlignLeft;
        mark.truncatesTail = false;
        const qreal x = std::min(text.x() + width, text.right() - starWidth);
        mark.draw(painter, star, QRectF(x, text.y(), starWidth + 2, text.height()));
    }
};

} // namespace

QVariantMap QvWarrantyViewController::rowAt(int row) const
{
    return mContentDictionary.value(keyAt(row)).toMap();
}

QString QvWarrantyViewController::keyAt(int row) const
{
    if (row < 0 || row >= mContentDictionary.size())
        return {};
    return std::next(mContentDictionary.constKeyValueBegin(), row)->first;
}

void QvWarrantyViewController::reloadTable()
{
    QvWarrantyTableView *table = mNib->tableView;
    if (QGuiApplication::mouseButtons() == Qt::NoButton)
        mRetiredCells.clear();
    for (auto &[key, cell] : mRowCells)
        mRetiredCells.push_back(std::move(cell));
    mRowCells.clear();
    table->deselectAll();
    table->reloadData();
    table->update();
}

// Data source and delegate.

int QvWarrantyViewController::numberOfRowsInTableView(QvPlainTableView *)
{
    return int(mContentDictionary.size());
}

QVariant QvWarrantyViewController::tableViewObjectValueForTableColumnRow(QvPlainTableView *, QvTableColumn *column,
                                                                         int row)
{
    const QString &identifier = column->identifier();
    if (identifier == kIcon)
        return QvConfiguratorResources::imageNamed(QStringLiteral("Skarn_ON"));
    if (identifier == kDevice)
        return rowAt(row).value(QStringLiteral("Product name")).toString();
    if (identifier == kStatus)
        return statusTextOfRow(rowAt(row)).text;
    if (identifier == kAction)
        return kAction;
    return {};
}

QvCell *QvWarrantyViewController::tableViewDataCellForTableColumnRow(QvPlainTableView *, QvTableColumn *column,
                                                                     int row)
{
    if (row < 0 || row >= mContentDictionary.size())
        return nullptr;
    const QString &identifier = column->identifier();
    const auto key = std::make_pair(row, identifier);
    if (auto found = mRowCells.find(key); found != mRowCells.end())
        return found->second.get();
    const QVariantMap entry = rowAt(row);
    std::unique_ptr<QvCell> cell;
    auto buttonCell = [&] {
        auto button = std::make_unique<QvNotificationTableButtonCell>();
        button->setBezelStyle(1);
        button->setGradientType(2);
        button->setTag(row);
        return button;
    };
    if (identifier == kIcon) {
        cell = std::make_unique<QvCell>();
        QImage picture(entry.value(kImagePath).toString());
        if (picture.isNull())
            picture = QvWarrantyProductImages::placeholder();
        cell->initImageCell(QvSkinImage(picture, QvImageRole::Thumbnail));
    } else if (identifier == kStatus && entry.value(kRegistrationStatus).toString() == kNotRegistered) {
        auto button = buttonCell();
        button->setTitle(QStringLiteral("REGISTER NOW"));
        cell = std::move(button);
    } else if (identifier == kAction) {
        auto button = buttonCell();
        button->setTitle(QString());
        button->setImage(QvSkinImage::imageNamed(QStringLiteral("delete"), QvImageRole::Panel));
        button->setAlternateImage(QvSkinImage::imageNamed(QStringLiteral("delete_ON"), QvImageRole::PressedPanel));
        // Without the image set the panel carries a drawn cross.
        if (button->image().isNull())
            button->setTitle(QStringLiteral("\u2715"));
        cell = std::move(button);
    } else if (identifier == kDevice || identifier == kStatus) {
        const bool proof = identifier == kStatus && statusTextOfRow(entry).proofOfPurchase;
        auto text = proof ? std::make_unique<ProofOfPurchaseStatusCell>()
                          : std::make_unique<QvNotificationTableViewTextFieldCell>();
        text->setNotificationTextAttributes(
            QvTableTextAttributes::regular(Qt::AlignLeft, QvSkinColors::grayColor(), 11));
        cell = std::move(text);
    } else {
        return nullptr;
    }
    QvCell *made = cell.get();
    mRowCells.emplace(key, std::move(cell));
    return made;
}

void QvWarrantyViewController::tableViewWillDisplayCellForTableColumnRow(QvPlainTableView *, QvCell *,
                                                                         QvTableColumn *column, int)
{
    if (column->identifier() != kStatus)
        return;
    if (auto *own = dynamic_cast<QvNotificationTableViewTextFieldCell *>(column->dataCell()))
        own->setNotificationTextAttributes(
            QvTableTextAttributes::regular(Qt::AlignLeft, QvSkinColors::greenColor(), 11));
}

bool QvWarrantyViewController::tableViewShouldSelectRow(QvPlainTableView *tableView, int)
{
    const int column = tableView->columnAtPoint(tableView->currentEventLocation());
    QvTableColumn *tableColumn = tableView->tableColumnAt(column);
    return tableColumn && (tableColumn->identifier() == kAction || tableColumn->identifier() == kStatus);
}

// Status texts.

int QvWarrantyViewController::calculateDaysRemaining(const QDateTime &from, const QDateTime &to)
{
    const double seconds = double(from.msecsTo(to)) / 1000.0;
    return int(std::trunc(seconds / 86400.0)) + 1;
}

QvWarrantyViewController::StatusText QvWarrantyViewController::statusTextOfRow(const QVariantMap &row) const
{
    StatusText status {row.value(kRegistrationStatus).toString()};
    const QString expiry = stringOf(row, "WarrantyExpire");
    if (!expiry.isEmpty()) {
        bool ok = false;
        const double seconds = expiry.toDouble(&ok);
        if (ok) {
            const QDateTime expires = QDateTime::fromMSecsSinceEpoch(qint64(seconds * 1000.0));
            const int days = calculateDaysRemaining(mNow(), expires);
            const QString date = shownDate(seconds);
            if (days < 0)
                status.text = QStringLiteral("Expired: %1").arg(date);
            else if (days <= 30)
                status.text = QStringLiteral("Expires: %1 (%2 days left)").arg(date).arg(days);
            else
                status.text = QStringLiteral("Expires: %1").arg(date);
        }
    }
    if (stringOf(row, "ResultCode") == QLatin1String("-4"))
        status.text = QStringLiteral("Registered to a different user");
    status.proofOfPurchase = stringOf(row, "Beyond-S-Time") == QLatin1String("1");
    return status;
}

// List operations.

void QvWarrantyViewController::updateWarrantyInfoTable()
{
    mNib->mRefreshingListProgressView->startAnimation();
    hideTheseProductsFromTheUser();
    reloadTable();
}

void QvWarrantyViewController::updateWarrantyInfoTableWithAllRegisteredDevices(const QVariantMap &reply)
{
    QvWarrantyNib &n = *mNib;
    n.mNeedsProofGreenIndicatorTxt->hide();
    n.mNeedsProofMsgDescTxt->hide();
    if (reply.value(QStringLiteral("SendWarranty-Status")).toInt() >= 0) {
        mContentDictionary.clear();
        n.mRefreshingListProgressView->startAnimation();
        bool proofNeeded = false;
        const QVariantMap items = reply.value(QStringLiteral("ItemContents")).toMap();
        for (int index = 1; index <= items.size(); ++index) {
            const QVariantMap item = items.value(QString::number(index)).toMap();
            const QString code = stringOf(item, "ResultCode");
            QString status;
            if (code == QLatin1String("0"))
                status = kRegistered;
            else if (code == QLatin1String("2"))
                status = kNotRegistered;
            else if (code == QLatin1String("-4"))
                status = kDifferentUser;
            QString stem;
            const QVariantMap row = cloudRow(item, status, &stem, "ITEM_KEY");
            proofNeeded = proofNeeded || stringOf(item, "Beyond-S-Time") == QLatin1String("1");
            mContentDictionary.insert(QStringLiteral("%1_%2").arg(stem).arg(index), row);
        }
        const QVariantMap devices = reply.value(QStringLiteral("DeviceContents")).toMap();
        for (auto device = devices.constBegin(); device != devices.constEnd(); ++device) {
            const QVariantMap item = device.value().toMap();
            const QString code = stringOf(item, "ResultCode");
            if (code == QLatin1String("6"))
                continue;
            const QString status = code == QLatin1String("0")  ? kRegistered
                : code == QLatin1String("-4")                   ? kDifferentUser
                                                                : kNotRegistered;
            QString key;
            const QVariantMap row = cloudRow(item, status, &key, "DEVICE_KEY");
            proofNeeded = proofNeeded || stringOf(item, "Beyond-S-Time") == QLatin1String("1");
            mContentDictionary.insert(key, row);
        }
        if (proofNeeded) {
            n.mNeedsProofGreenIndicatorTxt->show();
            n.mNeedsProofMsgDescTxt->show();
        }
        if (!mContentDictionary.isEmpty()) {
            QMetaObject::invokeMethod(this, [this] { downloadAndProcessProductImages(); }, Qt::QueuedConnection);
            hideTheseProductsFromTheUser();
        }
        reloadTable();
    }
    showTab(QvWarrantyNib::kListTab);
    n.mRefreshingListProgressView->stopAnimation();
}

void QvWarrantyViewController::hideTheseProductsFromTheUser()
{
    const QVariantMap all = defaults().dictionaryRepresentation();
    QSet<QString> hidden;
    for (auto entry = all.constBegin(); entry != all.constEnd(); ++entry) {
        if (!entry.key().contains(QLatin1String("Quorvik")))
            hidden.insert(entry.key());
    }
    // By key, and by serial number for the cloud items, whose keys carry an
    // index.
    for (auto row = mContentDictionary.begin(); row != mContentDictionary.end();) {
        const QString serialNumber = row.value().toMap().value(kSerialNumber).toString();
        if (hidden.contains(row.key()) || (!serialNumber.isEmpty() && hidden.contains(serialNumber)))
            row = mContentDictionary.erase(row);
        else
            ++row;
    }
}

void QvWarrantyViewController::downloadAndProcessProductImages()
{
    const QStringList keys = mContentDictionary.keys();
    for (const QString &key : keys) {
        const QString code =
            QvWarrantyProductImages::productCode(mContentDictionary.value(key).toMap().value("ProdCode").toString());
        const QString path = QvWarrantyProductImages::cachePath(code);
        if (path.isEmpty())
            continue;
        auto useCache = [this, key, path] {
            if (!mContentDictionary.contains(key))
                return; // the row went in the meantime
            QVariantMap row = mContentDictionary.value(key).toMap();
            row.insert(kImagePath, path);
            mContentDictionary.insert(key, row);
            reloadTable();
        };
        if (QvWarrantyProductImages::cached(code)) {
            useCache();
            continue;
        }
        // Each picture reloads the table as it arrives; one that fails
        // leaves the placeholder and is tried again at the next list reply.
        QPointer<QvWarrantyViewController> self(this);
        mProductImages->fetch(code, false, [self, useCache](std::optional<QImage> picture) {
            if (self && picture)
                useCache();
        });
    }
}

// Removal and hiding.

void QvWarrantyViewController::buildRemovePrompt()
{
    auto *prompt = new QWidget;
    prompt->setObjectName(QStringLiteral("QvWarrantyRemovePrompt"));
    prompt->setFixedSize(420, 170);
    prompt->setStyleSheet(QStringLiteral(
        "QWidget#QvWarrantyRemovePrompt { background: rgb(30, 30, 30); border: 1px solid rgb(90, 90, 90); }"
        "QLabel { color: rgb(200, 200, 200); }"
        "QPushButton { background: rgb(0, 150, 0); color: white; border: none; padding: 2px 8px; }"
        "QPushButton[qvRole=\"secondary\"] { background: rgb(70, 70, 70); }"));
    auto *question = new QLabel(QStringLiteral("Remove this product from your list of products?"), prompt);
    question->setObjectName(QStringLiteral("question"));
    question->setGeometry(20, 30, 380, 60);
    question->setWordWrap(true);
    question->setAlignment(Qt::AlignCenter);
    question->setFont(QvFont::getDefaultRegularFont(13).value_or(QvFont::systemFontOfSize(13)));
    auto *proceed = new QPushButton(QStringLiteral("PROCEED"), prompt);
    proceed->setObjectName(QStringLiteral("proceed"));
    proceed->setGeometry(90, 115, 110, 30);
    auto *cancel = new QPushButton(QStringLiteral("CANCEL"), prompt);
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setProperty("qvRole", "secondary");
    cancel->setGeometry(220, 115, 110, 30);
    connect(proceed, &QPushButton::clicked, this, [this, proceed] { clickProceedRemoveRegistration(proceed); });
    connect(cancel, &QPushButton::clicked, this, [this, cancel] { clickCancelRemoveRegisration(cancel); });
    mRemoveWarrantyRegPromptView = prompt;
}

void QvWarrantyViewController::showRemoveWarrantyRegistrationWindow()
{
    if (!mRemoveWarrantyRegPromptWindow) {
        buildRemovePrompt();
        mRemoveWarrantyRegPromptWindow =
            QvPopupWindowWithTBG::initWithPopupTBGView(mRemoveWarrantyRegPromptView, view()->window());
        mRemoveWarrantyRegPromptWindow->setWindowBackgroundImage(
            QvConfiguratorResources::imageNamed(QStringLiteral("Offline_Prompt_background")));
        mRemoveWarrantyRegPromptWindow->setBackgroundClickEnabled(true);
    }
    mRemoveWarrantyRegPromptWindow->show();
}

void QvWarrantyViewController::clickCancelRemoveRegisration(QObject *)
{
    if (mRemoveWarrantyRegPromptWindow)
        mRemoveWarrantyRegPromptWindow->hide();
}

void QvWarrantyViewController::clickProceedRemoveRegistration(QObject *)
{
    const int selected = mNib->tableView->selectedRow();
    const QString key = keyAt(selected);
    if (!key.isEmpty()) {
        const QVariantMap row = rowAt(selected);
        const QString serialNumber = row.value(kSerialNumber).toString();
        qv::UserDefaults prefs = defaults();
        if (row.value(kRegistrationStatus).toString() == kRegistered) {
            if (!serialNumber.isEmpty() && prefs.contains(serialNumber))
                (void)prefs.remove(serialNumber);
            removeWarrantyRegistrationWithData(row);
        } else if (!serialNumber.isEmpty() && !serialNumber.contains(QLatin1String("Quorvik"))) {
            // Hidden from now on. A row without a serial number (or with one
            // the hiding would not honour) only leaves the list.
            if (!prefs.setValue(serialNumber, row))
                std::fprintf(stderr, "QuorvikVelmora: could not keep a hidden product\n");
        }
        mContentDictionary.remove(key);
    }
    updateWarrantyInfoTable();
    if (mRemoveWarrantyRegPromptWindow)
        mRemoveWarrantyRegPromptWindow->hide();
}

void QvWarrantyViewController::removeWarrantyRegistrationWithData(const std::optional<QVariantMap> &row)
{
    if (!row)
        return;
    auto present = [&](const QString &key) { return row->value(key).toString(); };
    postRecord(kOpRemoveRegistration, {
                                          {QStringLiteral("ProdCode"), present(QStringLiteral("ProdCode"))},
                                          {QStringLiteral("SN"), present(kSerialNumber)},
                                          {QStringLiteral("PurchaseLoc"), QStringLiteral("Quorvik AP")},
                                          {QStringLiteral("PurchaseCountry"), present(QStringLiteral("PurchaseCountry"))},
                                          {QStringLiteral("PurchaseDate"), present(QStringLiteral("PurchaseDate"))},
                                          {QStringLiteral("ServiceCode"), QStringLiteral("0010")},
                                      });
}
