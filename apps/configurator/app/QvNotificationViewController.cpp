#include "apps/configurator/app/QvNotificationViewController.h"

#include "apps/configurator/app/MainViewController.h"
#include "apps/configurator/app/QvAccountKeys.h"
#include "apps/configurator/app/QvPromptParts.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvNotificationScrollView.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvNotificationTableView.h"
#include "frameworks/skin-toolkit/Classes/View/QvBreathingButton.h"
#include "frameworks/skin-toolkit/Classes/View/QvColoredView.h"
#include "frameworks/skin-toolkit/Classes/View/QvNibKeys.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainButton.h"
#include "frameworks/skin-toolkit/Classes/Window/QvNotificationChangeLogWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvOverlayWindow.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QLabel>

using namespace QvAccountKeys;

namespace {

struct Column
{
    const char *identifier;
    qreal width;
};
// "UPDATE" is column 3, counted from 0.
constexpr Column kColumns[] = {{"PRODUCT", 270}, {"CURRENT", 100}, {"LATEST", 100}, {"UPDATE", 90}};
constexpr int kTableHeight = 190;
constexpr int kHeaderHeight = 17;
constexpr QSize kChangeLogSize(260, 96);

const char *entryKeyOf(const QString &column)
{
    if (column == u"PRODUCT")
        return kProductName;
    if (column == u"CURRENT")
        return kCurrentVersion;
    if (column == u"LATEST")
        return kLatestVersion;
    if (column == u"UPDATE")
        return kProductFlag;
    return nullptr;
}

} // namespace

QvNotificationViewController::QvNotificationViewController()
    : QvTableViewDataSource({QStringLiteral("numberOfRowsInTableView"),
                             QStringLiteral("tableViewObjectValueForTableColumnRow"),
                             QStringLiteral("tableViewSetObjectValueForTableColumnRow")})
    , QvTableViewDelegate({QStringLiteral("tableViewHeightOfRow"), QStringLiteral("tableViewShouldSelectTableColumn"),
                           QStringLiteral("tableViewShouldSelectRow"),
                           QStringLiteral("tableViewShouldFocusCellAtColumnRow")})
    , QvNotificationTableViewDelegate({QStringLiteral("mouseHoveredOnTableCellWithIdentifier")})
{
}

QvNotificationViewController::~QvNotificationViewController()
{
    // The table and the balloon belong to their windows; they must not call
    // back into a controller that is gone.
    if (_tableView) {
        _tableView->setDataSource(nullptr);
        _tableView->setDelegate(nullptr);
        _tableView->setNotificationTableViewDelegate(nullptr);
    }
}

QWidget *QvNotificationViewController::loadView(QWidget *parent)
{
    auto *view = new QWidget(parent);
    view->resize(kViewWidth, kViewHeight);

    QVariantList columns;
    qreal width = 0;
    for (const Column &column : kColumns) {
        columns.append(QVariantMap {{QvNibKey::identifier, QString::fromLatin1(column.identifier)},
                                    {QvNibKey::title, QString::fromLatin1(column.identifier)},
                                    {QvNibKey::width, column.width}});
        width += column.width;
    }
    auto scroll = QvSkinToolkit::createWithCoder<QvPlainScrollView>(
        QStringLiteral("QvNotificationScrollView"), {{QvNibKey::frame, QRectF(0, 0, kViewWidth, kTableHeight)}});
    auto table = QvSkinToolkit::createWithCoder<QvNotificationTableView>(
        QStringLiteral("QvNotificationTableView"),
        {{QvNibKey::frame, QRectF(0, 0, width, kTableHeight)}, {QvNibKey::columns, columns},
         {QvNibKey::rowHeight, kRowHeight}, {QvNibKey::headerViewFrame, QRectF(0, 0, width, kHeaderHeight)},
         {QvNibKey::cornerViewFrame, QRectF(0, 0, 15, kHeaderHeight)}});
    if (scroll && table) {
        QvPlainScrollView *holder = scroll.release();
        holder->setParent(view);
        holder->setGeometry(0, 0, kViewWidth, kTableHeight);
        _tableView = table.release();
        holder->setDocumentView(_tableView); // held by the scroll view
    }
    const int buttonsY = kTableHeight + 20;
    _remindMeLaterButton = QvPromptParts::button(view, QStringLiteral("REMIND ME LATER"),
                                                 QRect(kViewWidth - 330, buttonsY, 160, 28));
    _updateSelectedButton =
        QvPromptParts::button(view, QStringLiteral("UPDATE NOW"), QRect(kViewWidth - 160, buttonsY, 160, 28));
    connect(_remindMeLaterButton, &QvControl::action, this, [this] { remindMeLater(); });
    connect(_updateSelectedButton, &QvControl::action, this, [this] { updateNow(); });
    _view = view;

    _changeLogViewOwned = std::unique_ptr<QWidget>(QvPromptParts::panel(kChangeLogSize.width(), kChangeLogSize.height()));
    _changeLogView = _changeLogViewOwned.get();
    _changeLogTextLabel = QvPromptParts::paragraph(_changeLogView, QString(),
                                                   QRect(QPoint(10, 8), kChangeLogSize - QSize(20, 16)), 11);
    return view;
}

void QvNotificationViewController::setUpdateButton(QvBreathingButton *button)
{
    _updateButton = button;
}

QvNotificationTableView *QvNotificationViewController::tableView() const
{
    return _tableView;
}

QvPlainButton *QvNotificationViewController::updateSelectedButton() const
{
    return _updateSelectedButton;
}

QvNotificationChangeLogWindow *QvNotificationViewController::changeLogWindow() const
{
    return _changeLogWindow;
}

QLabel *QvNotificationViewController::changeLogTextLabel() const
{
    return _changeLogTextLabel;
}

void QvNotificationViewController::awakeFromNib()
{
    if (_tableView) {
        _tableView->setDelegate(this);
        _tableView->setDataSource(this);
        _tableView->setNotificationTableViewDelegate(this);
        _tableView->reloadData();
    }
    if (_updateSelectedButton)
        _updateSelectedButton->setEnabled(false);
}

void QvNotificationViewController::setContentArray(const QVariantList &rows)
{
    _contentArray = rows;
    if (_tableView)
        _tableView->reloadData();
}

int QvNotificationViewController::numberOfRowsInTableView(QvPlainTableView *)
{
    return int(_contentArray.size());
}

QVariant QvNotificationViewController::tableViewObjectValueForTableColumnRow(QvPlainTableView *, QvTableColumn *column,
                                                                             int row)
{
    if (!column || row < 0 || row >= _contentArray.size())
        return {};
    const char *key = entryKeyOf(column->identifier());
    return key ? _contentArray.at(row).toMap().value(QLatin1String(key)) : QVariant();
}

void QvNotificationViewController::tableViewSetObjectValueForTableColumnRow(QvPlainTableView *, const QVariant &value,
                                                                            QvTableColumn *column, int row)
{
    if (!column || column->identifier() != u"UPDATE" || row < 0 || row >= _contentArray.size())
        return;
    QVariantMap entry = _contentArray.at(row).toMap();
    entry.insert(QLatin1String(kProductFlag), value.toInt() != 0 ? 1 : 0);
    _contentArray[row] = entry;
    bool anyTicked = false;
    for (const QVariant &each : std::as_const(_contentArray))
        anyTicked = anyTicked || each.toMap().value(QLatin1String(kProductFlag)).toInt() != 0;
    if (_updateSelectedButton)
        _updateSelectedButton->setEnabled(anyTicked);
}

qreal QvNotificationViewController::tableViewHeightOfRow(QvPlainTableView *, int)
{
    return kRowHeight;
}

bool QvNotificationViewController::tableViewShouldSelectTableColumn(QvPlainTableView *, QvTableColumn *)
{
    return false;
}

bool QvNotificationViewController::tableViewShouldSelectRow(QvPlainTableView *tableView, int)
{
    // Only a click on the check box column selects (and ticks) a row.
    if (!tableView)
        return false;
    const int column = tableView->columnAtPoint(tableView->currentEventLocation());
    QvTableColumn *updateColumn = tableView->tableColumnAt(kUpdateColumn);
    return column == kUpdateColumn && updateColumn && updateColumn->identifier() == u"UPDATE";
}

bool QvNotificationViewController::tableViewShouldFocusCellAtColumnRow(QvPlainTableView *, QvCell *, int, int)
{
    return false;
}

void QvNotificationViewController::mouseHoveredOnTableCellWithIdentifier(int row)
{
    if (!_tableView)
        return;
    if (!_changeLogWindow && _changeLogViewOwned) {
        auto balloon = QvNotificationChangeLogWindow::initWithNotificationChangeLogView(_changeLogViewOwned.get(),
                                                                                        _tableView->window());
        if (balloon) {
            (void)_changeLogViewOwned.release(); // held by the balloon now
            _changeLogWindow = balloon.release(); // a child of the table's window
        }
    }
    if (!_changeLogWindow)
        return;
    if (row >= 0 && row < _contentArray.size()) {
        if (_changeLogTextLabel)
            _changeLogTextLabel->setText(_contentArray.at(row).toMap().value(QLatin1String(kChangeLog)).toString());
        const QRectF cell = _tableView->frameOfCellAtColumn(kChangeLogColumn, row);
        _changeLogWindow->show(_tableView->mapToGlobal(cell.topLeft().toPoint()));
        _changeLogWindow->raise();
    } else if (row < 0 && _changeLogWindow->isShown()) {
        _changeLogWindow->hide();
    }
}

void QvNotificationViewController::updateNow()
{
    if (_mainViewController)
        _mainViewController->performUpdateNow();
}

void QvNotificationViewController::remindMeLater()
{
    closeNotificationWindow();
    if (_updateButton)
        _updateButton->stopBreathing();
}

void QvNotificationViewController::closeNotificationWindow()
{
    for (QWidget *widget = _view ? _view->parentWidget() : nullptr; widget; widget = widget->parentWidget()) {
        if (auto *window = qobject_cast<QvOverlayWindow *>(widget)) {
            window->hide();
            return;
        }
    }
}
