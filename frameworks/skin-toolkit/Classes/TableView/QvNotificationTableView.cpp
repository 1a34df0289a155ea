#include "frameworks/skin-toolkit/Classes/TableView/QvNotificationTableView.h"

#include "frameworks/skin-toolkit/Classes/TableView/QvNotificationTableButtonCell.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvNotificationTableCheckboxCell.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvNotificationTableHeaderCell.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvNotificationTableViewTextFieldCell.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvTableViewCornerView.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"
#include "platform/foundation/MainQueueTimer.h"

QV_SKIN_TOOLKIT_CLASS(QvNotificationTableView)

namespace {

const QString kHovered = QStringLiteral("mouseHoveredOnTableCellWithIdentifier");
const QString kProduct = QStringLiteral("PRODUCT");
const QString kUpdate = QStringLiteral("UPDATE");
const QString kAction = QStringLiteral("ACTION");
const QString kRegister = QStringLiteral("REGISTER");

constexpr int kTrackingOptions = QvTrackingOption::mouseEnteredAndExited | QvTrackingOption::mouseMoved
    | QvTrackingOption::activeAlways | QvTrackingOption::inVisibleRect; // 0x283

} // namespace

QvNotificationTableView::QvNotificationTableView(QWidget *parent)
    : QvPlainTableView(parent)
{
}

void QvNotificationTableView::initWithCoder(const QVariantMap &values)
{
    QvPlainTableView::initWithCoder(values);
    setBackgroundColor(QvSkinColors::calibratedWhite(0.0f, 0.0f));
    setFocusRingType(QvFocusRingType::None);
    styleColumnsByTitle(Styling::Notification);
    growHeaderView(kHeaderGrowth);
    replaceCornerViewKeepingFrame(std::make_unique<QvTableViewCornerView>());
}

void QvNotificationTableView::styleColumnsByTitle(Styling styling)
{
    for (int index = 0; index < numberOfColumns(); ++index) {
        QvTableColumn *column = tableColumnAt(index);
        const QString title = column->title();
        const Qt::Alignment headerAlignment = title == kProduct ? Qt::AlignLeft : Qt::AlignHCenter;
        auto header = std::make_unique<QvNotificationTableHeaderCell>();
        header->initTextCell(title);
        header->setNotificationHeaderTextAttributes(
            QvTableTextAttributes::regular(headerAlignment, QvSkinColors::lightText(), 13));
        column->setHeaderCell(std::move(header));
        column->setIdentifier(title);

        if (styling == Styling::Notification && title == kUpdate) {
            auto checkbox = std::make_unique<QvNotificationTableCheckboxCell>();
            checkbox->initTextCell(QString());
            checkbox->setButtonType(QvPlainButtonCell::ButtonType::Switch);
            column->setDataCell(std::move(checkbox));
        } else if (styling == Styling::Warranty && title == kAction) {
            auto button = std::make_unique<QvNotificationTableButtonCell>();
            button->setBezelStyle(1);
            button->setGradientType(2);
            button->setTitle(kRegister);
            column->setDataCell(std::move(button));
        } else {
            // The warranty list aligns every text column left.
            const Qt::Alignment alignment = styling == Styling::Warranty || title == kProduct ? Qt::AlignLeft : Qt::AlignHCenter;
            auto text = std::make_unique<QvNotificationTableViewTextFieldCell>();
            text->setNotificationTextAttributes(QvTableTextAttributes::regular(alignment, QvSkinColors::grayColor(), 12));
            column->setDataCell(std::move(text));
        }
    }
}

void QvNotificationTableView::awakeFromNib()
{
    QvPlainTableView::awakeFromNib();
    setTrackingOptions(kTrackingOptions);
}

std::optional<QColor> QvNotificationTableView::highlightColorForCell(QvCell *) const
{
    return std::nullopt;
}

void QvNotificationTableView::report(int row)
{
    if (QvNotificationTableViewDelegate *delegate = _notificationTableViewDelegate.implementing(kHovered))
        delegate->mouseHoveredOnTableCellWithIdentifier(row);
}

void QvNotificationTableView::mouseEntered(QPointF)
{
    _mouseOverView = true;
}

void QvNotificationTableView::mouseMoved(QPointF position)
{
    if (!_mouseOverView)
        return;
    const int row = rowAtPoint(position);
    if (row < 0) {
        _mouseOverRow = -1;
        if (_lastMouseOverRow != -1) {
            _lastMouseOverRow = -1;
            report(-1);
        }
        return;
    }
    _mouseOverRow = row;
    if (row == _lastMouseOverRow)
        return;
    _lastMouseOverRow = row;
    if (!_notificationTableViewDelegate.implementing(kHovered))
        return;
    report(-1);
    // Earlier checks stay: each compares the rows when it fires. A table
    // that is gone by then drops its checks.
    qv::MainQueueTimer::after(kHoverDelay, [table = QPointer<QvNotificationTableView>(this)] {
        if (table)
            table->notifyMouseHoverDelegateAfterDelay();
    });
}

void QvNotificationTableView::notifyMouseHoverDelegateAfterDelay()
{
    if (_lastMouseOverRow == _mouseOverRow)
        report(_mouseOverRow);
}

void QvNotificationTableView::mouseExited(QPointF)
{
    _mouseOverView = false;
    _mouseOverRow = -1;
    _lastMouseOverRow = -1;
    report(-1);
    setNeedsDisplay();
}
