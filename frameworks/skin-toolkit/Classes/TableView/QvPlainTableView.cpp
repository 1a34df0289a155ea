#include "frameworks/skin-toolkit/Classes/TableView/QvPlainTableView.h"

#include "frameworks/skin-toolkit/Classes/TableView/QvPlainTableHeaderView.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvFieldEditor.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvPlainTextField.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/Classes/View/QvNibKeys.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainButtonCell.h"
#include "frameworks/skin-toolkit/Classes/Window/QvWindow.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

QV_SKIN_TOOLKIT_CLASS(QvPlainTableView)

namespace {

const QString kNumberOfRows = QStringLiteral("numberOfRowsInTableView");
const QString kObjectValue = QStringLiteral("tableViewObjectValueForTableColumnRow");
const QString kSetObjectValue = QStringLiteral("tableViewSetObjectValueForTableColumnRow");
const QString kPlainTableViewDataCell = QStringLiteral("tableViewDataCellForTableColumnRow");
const QString kWillDisplayCell = QStringLiteral("tableViewWillDisplayCellForTableColumnRow");
const QString kHeightOfRow = QStringLiteral("tableViewHeightOfRow");
const QString kShouldSelectRow = QStringLiteral("tableViewShouldSelectRow");
const QString kShouldSelectColumn = QStringLiteral("tableViewShouldSelectTableColumn");
const QString kShouldFocusCell = QStringLiteral("tableViewShouldFocusCellAtColumnRow");

constexpr qreal kPlatformCornerWidth = 15;

std::unique_ptr<QWidget> makePlatformCornerView(const QRectF &frame)
{
    auto corner = std::make_unique<QvView>();
    corner->initWithFrame(frame);
    return corner;
}

} // namespace

QvPlainTableView::QvPlainTableView(QWidget *parent)
    : QvView(parent)
    , _backgroundColor(QvSkinColors::whiteColor())
{
    setFocusPolicy(Qt::StrongFocus);
    // The platform's table comes with a header view and a corner view.
    auto header = std::make_unique<QvPlainTableHeaderView>();
    header->initWithFrame(QRectF(0, 0, 0, kDefaultHeaderHeight));
    setHeaderView(std::move(header));
    setCornerView(makePlatformCornerView(QRectF(0, 0, kPlatformCornerWidth, kDefaultHeaderHeight)));
}

QvPlainTableView::~QvPlainTableView()
{
    // An editor still editing here goes with the table; the window makes a
    // new one when a field next needs it.
    disconnect(_editorConnection);
    if (QvFieldEditor *editor = _editor)
        editor->stopEditing();
}

void QvPlainTableView::initWithCoder(const QVariantMap &values)
{
    QvView::initWithCoder(values);
    using QvNibKey::nibValue;
    if (const auto columns = nibValue(values, QvNibKey::columns)) {
        for (const QVariant &entry : columns->toList()) {
            const QVariantMap column = entry.toMap();
            auto made = std::make_unique<QvTableColumn>(
                column.value(QString::fromLatin1(QvNibKey::identifier)).toString(),
                column.value(QString::fromLatin1(QvNibKey::width), QvTableColumn::kDefaultWidth).toDouble());
            made->headerCell()->setTitle(column.value(QString::fromLatin1(QvNibKey::title)).toString());
            addTableColumn(std::move(made));
        }
    }
    if (const auto height = nibValue(values, QvNibKey::rowHeight))
        setRowHeight(height->toDouble());
    if (const auto frame = nibValue(values, QvNibKey::headerViewFrame)) {
        auto header = std::make_unique<QvPlainTableHeaderView>();
        header->initWithFrame(frame->toRectF());
        setHeaderView(std::move(header));
    } else {
        setHeaderView(nullptr);
    }
    if (const auto frame = nibValue(values, QvNibKey::cornerViewFrame))
        setCornerView(makePlatformCornerView(frame->toRectF()));
    else
        setCornerView(nullptr);
}

QvTableColumn *QvPlainTableView::tableColumnAt(int column) const
{
    return column >= 0 && column < numberOfColumns() ? _columns[size_t(column)].get() : nullptr;
}

int QvPlainTableView::columnWithIdentifier(const QString &identifier) const
{
    for (int column = 0; column < numberOfColumns(); ++column) {
        if (_columns[size_t(column)]->identifier() == identifier)
            return column;
    }
    return -1;
}

QvTableColumn &QvPlainTableView::addTableColumn(std::unique_ptr<QvTableColumn> column)
{
    _columns.push_back(std::move(column));
    emit needsTile();
    update();
    return *_columns.back();
}

void QvPlainTableView::setDataSource(QvTableViewDataSource *dataSource)
{
    _dataSource = dataSource;
}

void QvPlainTableView::setDelegate(QvTableViewDelegate *delegate)
{
    _delegate = delegate;
    recomputeRowOffsets();
}

void QvPlainTableView::reloadData()
{
    QvTableViewDataSource *source = _dataSource.implementing(kNumberOfRows);
    _numberOfRows = source ? std::max(source->numberOfRowsInTableView(this), 0) : 0;
    if (_selectedRow >= _numberOfRows)
        selectRow(-1);
    recomputeRowOffsets();
    emit needsTile();
    update();
}

void QvPlainTableView::recomputeRowOffsets()
{
    _rowOffsets.clear();
    QvTableViewDelegate *delegate = _delegate.implementing(kHeightOfRow);
    if (!delegate)
        return;
    qreal y = 0;
    _rowOffsets.reserve(size_t(_numberOfRows) + 1);
    for (int row = 0; row < _numberOfRows; ++row) {
        _rowOffsets.push_back(y);
        const qreal height = delegate->tableViewHeightOfRow(this, row);
        y += height > 0 ? height : _rowHeight;
    }
    _rowOffsets.push_back(y);
}

void QvPlainTableView::setRowHeight(qreal height)
{
    _rowHeight = std::max(height, 1.0);
    recomputeRowOffsets();
    emit needsTile();
    update();
}

void QvPlainTableView::setBackgroundColor(const QColor &color)
{
    _backgroundColor = color;
    update();
}

void QvPlainTableView::setFocusRingType(QvFocusRingType type)
{
    _focusRingType = type;
    update();
}

void QvPlainTableView::setUsesAlternatingRowBackgroundColors(bool uses)
{
    _alternating = uses;
    update();
}

void QvPlainTableView::selectRow(int row)
{
    if (row < -1 || row >= _numberOfRows)
        row = -1;
    if (row == _selectedRow)
        return;
    _selectedRow = row;
    update();
    emit selectionDidChange();
}

void QvPlainTableView::selectColumn(int column)
{
    QvTableColumn *tableColumn = tableColumnAt(column);
    if (!tableColumn)
        return;
    if (QvTableViewDelegate *delegate = _delegate.implementing(kShouldSelectColumn)) {
        if (!delegate->tableViewShouldSelectTableColumn(this, tableColumn))
            return;
    }
    _selectedColumn = column;
    if (_headerView)
        _headerView->viewport()->update();
}

QRectF QvPlainTableView::rectOfRow(int row) const
{
    if (row < 0 || row >= _numberOfRows)
        return {};
    if (!_rowOffsets.empty())
        return QRectF(0, _rowOffsets[size_t(row)], width(), _rowOffsets[size_t(row) + 1] - _rowOffsets[size_t(row)]);
    return QRectF(0, row * _rowHeight, width(), _rowHeight);
}

QRectF QvPlainTableView::rectOfColumn(int column) const
{
    if (!tableColumnAt(column))
        return {};
    qreal x = 0;
    for (int before = 0; before < column; ++before)
        x += _columns[size_t(before)]->width();
    return QRectF(x, 0, _columns[size_t(column)]->width(), std::max<qreal>(height(), contentHeight()));
}

qreal QvPlainTableView::contentHeight() const
{
    if (!_rowOffsets.empty())
        return _rowOffsets.back();
    return _numberOfRows * _rowHeight;
}

int QvPlainTableView::rowAtPoint(QPointF point) const
{
    if (point.x() < 0 || point.x() >= width() || point.y() < 0 || point.y() >= contentHeight())
        return -1;
    if (_rowOffsets.empty())
        return std::min(int(point.y() / _rowHeight), _numberOfRows - 1);
    const auto found = std::upper_bound(_rowOffsets.begin(), _rowOffsets.end(), point.y());
    return std::clamp(int(found - _rowOffsets.begin()) - 1, 0, _numberOfRows - 1);
}

int QvPlainTableView::columnAtPoint(QPointF point) const
{
    qreal x = 0;
    for (int column = 0; column < numberOfColumns(); ++column) {
        const qreal next = x + _columns[size_t(column)]->width();
        if (point.x() >= x && point.x() < next)
            return column;
        x = next;
    }
    return -1;
}

QRectF QvPlainTableView::frameOfCellAtColumn(int column, int row) const
{
    const QRectF columnRect = rectOfColumn(column);
    const QRectF rowRect = rectOfRow(row);
    if (columnRect.isNull() || rowRect.isNull())
        return {};
    return QRectF(columnRect.x(), rowRect.y(), columnRect.width(), rowRect.height());
}

void QvPlainTableView::tileInVisibleSize(QSizeF visible)
{
    qreal columns = 0;
    for (const auto &column : _columns)
        columns += column->width();
    resize(int(std::max(visible.width(), columns)), int(std::max(visible.height(), contentHeight())));
}

QvCell *QvPlainTableView::cellForColumnRow(int column, int row) const
{
    QvTableColumn *tableColumn = tableColumnAt(column);
    if (!tableColumn || row < 0 || row >= _numberOfRows)
        return nullptr;
    if (QvTableViewDelegate *delegate = _delegate.implementing(kPlainTableViewDataCell)) {
        if (QvCell *cell = delegate->tableViewDataCellForTableColumnRow(const_cast<QvPlainTableView *>(this),
                                                                        tableColumn, row))
            return cell;
    }
    return tableColumn->dataCell();
}

QvCell *QvPlainTableView::preparedCellAtColumn(int column, int row)
{
    QvCell *cell = cellForColumnRow(column, row);
    if (!cell)
        return nullptr;
    QvTableColumn *tableColumn = tableColumnAt(column);
    cell->setControlView(this);
    QVariant value;
    if (QvTableViewDataSource *source = _dataSource.implementing(kObjectValue))
        value = source->tableViewObjectValueForTableColumnRow(this, tableColumn, row);
    auto *button = dynamic_cast<QvPlainButtonCell *>(cell);
    if (button) {
        // A button cell's value is its state; its title stays.
        if (value.isValid())
            button->setState(value.toInt());
        button->setHighlighted(_tracking && _tracking->column == column && _tracking->row == row
                               && _tracking->cell == cell && _tracking->inside);
    } else {
        if (auto *text = dynamic_cast<QvPlainTextFieldCell *>(cell))
            text->setStringValue(value.toString());
        else if (value.isValid())
            cell->setTitle(value.toString());
        cell->setHighlighted(row == _selectedRow);
    }
    cell->setBackgroundStyle(row == _selectedRow ? cell->interiorBackgroundStyle() : QvBackgroundStyle::Light);
    if (QvTableViewDelegate *delegate = _delegate.implementing(kWillDisplayCell))
        delegate->tableViewWillDisplayCellForTableColumnRow(this, cell, tableColumn, row);
    return cell;
}

QWidget *QvPlainTableView::replaceAccessoryView(QWidget *old, std::unique_ptr<QWidget> replacement)
{
    // The new view goes where the old one was: in the table (hidden) or in
    // the scroll view that shows it.
    QWidget *holder = old && old->parentWidget() ? old->parentWidget() : this;
    delete old;
    QWidget *placed = replacement.release(); // owned by its parent widget from here
    if (placed) {
        placed->setParent(holder);
        placed->setVisible(holder != this);
    }
    emit needsTile();
    return placed;
}

void QvPlainTableView::setHeaderView(std::unique_ptr<QvPlainTableHeaderView> headerView)
{
    if (headerView)
        headerView->setTableView(this);
    _headerView = static_cast<QvPlainTableHeaderView *>(replaceAccessoryView(_headerView, std::move(headerView)));
}

void QvPlainTableView::setCornerView(std::unique_ptr<QWidget> cornerView)
{
    _cornerView = replaceAccessoryView(_cornerView, std::move(cornerView));
}

void QvPlainTableView::replaceHeaderViewKeepingFrame(std::unique_ptr<QvPlainTableHeaderView> headerView)
{
    headerView->initWithFrame(_headerView ? _headerView->frame() : QRectF());
    setHeaderView(std::move(headerView));
}

void QvPlainTableView::replaceCornerViewKeepingFrame(std::unique_ptr<QWidget> cornerView)
{
    cornerView->setGeometry(_cornerView ? _cornerView->geometry() : QRect());
    setCornerView(std::move(cornerView));
}

void QvPlainTableView::growHeaderView(qreal height)
{
    if (!_headerView)
        return;
    QRect frame = _headerView->geometry();
    frame.setHeight(frame.height() + int(height));
    _headerView->setGeometry(frame);
    emit needsTile();
}

void QvPlainTableView::makeWindowKeyForPress()
{
    QWidget *top = window();
    if (!top)
        return;
    auto *skinned = qobject_cast<QvWindow *>(top);
    if (skinned ? skinned->isKeyWindow() : top->isActiveWindow())
        return;
    QvWindow::makeKeyWindow(top);
    QvWindow::sendBecomeKeyWindow(top);
}

QRectF QvPlainTableView::editingRect() const
{
    return isEditing() ? frameOfCellAtColumn(_editedColumn, _editedRow) : QRectF();
}

void QvPlainTableView::editColumn(int column, int row)
{
    endEditing(true);
    auto *cell = dynamic_cast<QvPlainTextFieldCell *>(preparedCellAtColumn(column, row));
    if (!cell || !cell->isEditable() || !window())
        return;
    QvFieldEditor *editor = QvFieldEditor::forWindow(window(), true);
    if (!editor || editor->delegate())
        return; // the window's editor is busy with a text field
    _editedColumn = column;
    _editedRow = row;
    _editor = editor;
    const QvTextAttributes attributes = cell->textAttributes();
    editor->setParent(this);
    editor->setGeometry(cell->titleRectForBounds(frameOfCellAtColumn(column, row)).toAlignedRect());
    editor->setFont(attributes.font);
    editor->setAlignment((attributes.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    // The selection colours go through the palette; the caret takes the text colour.
    QPalette colors = editor->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colors.setColor(group, QPalette::Text, attributes.foreground);
        colors.setColor(group, QPalette::Base, Qt::transparent);
        colors.setColor(group, QPalette::Window, Qt::transparent);
        colors.setColor(group, QPalette::Highlight, QvSkinColors::selectedText());
        colors.setColor(group, QPalette::HighlightedText, QvSkinColors::whiteColor());
    }
    editor->setPalette(colors);
    editor->setReadOnly(false);
    editor->setText(cell->stringValue());
    // All selected, the caret at the start so that the text shows from its beginning.
    editor->setSelection(int(cell->stringValue().size()), -int(cell->stringValue().size()));
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
    _editorConnection = connect(editor, &QLineEdit::editingFinished, this, [this] { endEditing(true); });
    update();
}

void QvPlainTableView::endEditing(bool commit)
{
    if (!isEditing())
        return;
    disconnect(_editorConnection);
    const int row = _editedRow;
    const int column = _editedColumn;
    const QString text = _editor ? _editor->text() : QString();
    _editedRow = -1;
    _editedColumn = -1;
    if (QvFieldEditor *editor = _editor) {
        _editor = nullptr;
        const bool hadFocus = editor->hasFocus();
        editor->stopEditing();
        if (window())
            editor->setParent(window());
        if (hadFocus)
            setFocus(Qt::OtherFocusReason);
    }
    if (commit && row < _numberOfRows) {
        if (QvTableViewDataSource *source = _dataSource.implementing(kSetObjectValue))
            source->tableViewSetObjectValueForTableColumnRow(this, text, tableColumnAt(column), row);
    }
    update();
}

std::optional<QColor> QvPlainTableView::highlightColorForCell(QvCell *) const
{
    return palette().color(QPalette::Active, QPalette::Highlight);
}

QRectF QvPlainTableView::drawEditingRectWhileCurrentlyEditing(QPainter &painter, bool editing)
{
    const QRectF rect = editingRect();
    if (editing)
        painter.fillRect(rect, QvSkinColors::whiteColor());
    return rect;
}

void QvPlainTableView::drawRect(QPainter &painter, const QRectF &dirtyRect)
{
    drawBackgroundInClipRect(painter, dirtyRect);
    for (int row = std::max(rowAtPoint(QPointF(0, dirtyRect.top())), 0); row < _numberOfRows; ++row) {
        const QRectF rect = rectOfRow(row);
        if (rect.top() > dirtyRect.bottom())
            break;
        drawRow(painter, row, dirtyRect);
    }
    if (isEditing())
        drawEditingRectWhileCurrentlyEditing(painter, true);
    if (_focusRingType != QvFocusRingType::None && hasFocus() && !isEditing()) {
        painter.save();
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        painter.restore();
    }
}

void QvPlainTableView::drawBackgroundInClipRect(QPainter &painter, const QRectF &clipRect)
{
    painter.fillRect(clipRect, _backgroundColor);
    if (!_alternating)
        return;
    for (int row = 1; row < _numberOfRows; row += 2)
        painter.fillRect(rectOfRow(row).intersected(clipRect), QvSkinColors::srgb(243, 246, 250));
}

void QvPlainTableView::drawRow(QPainter &painter, int row, const QRectF &clipRect)
{
    if (row == _selectedRow) {
        if (const auto colour = highlightColorForCell(cellForColumnRow(0, row)))
            painter.fillRect(rectOfRow(row), *colour);
    }
    for (int column = 0; column < numberOfColumns(); ++column) {
        if (row == _editedRow && column == _editedColumn)
            continue; // the editing rectangle and the field editor stand there
        const QRectF frame = frameOfCellAtColumn(column, row);
        if (!frame.intersects(clipRect))
            continue;
        QvCell *cell = preparedCellAtColumn(column, row);
        if (!cell)
            continue;
        painter.save();
        painter.setClipRect(frame, Qt::IntersectClip);
        if (cell->isHighlighted()) {
            if (const auto colour = cell->highlightColorWithFrame(frame, this))
                painter.fillRect(frame, *colour);
        }
        cell->drawWithFrame(painter, frame, this);
        painter.restore();
    }
}

void QvPlainTableView::mousePressEvent(QMouseEvent *event)
{
    _currentEventLocation = event->position();
    if (event->button() != Qt::LeftButton) {
        QvView::mousePressEvent(event);
        return;
    }
    event->accept();
    // Without first-mouse, a click in an inactive window only activates it.
    if (window() && !window()->isActiveWindow() && !acceptsFirstMouse()) {
        window()->activateWindow();
        return;
    }
    mouseDown(event);
}

void QvPlainTableView::mouseDown(QMouseEvent *event)
{
    const QPointF point = event->position();
    if (isEditing())
        endEditing(true);
    setFocus(Qt::MouseFocusReason);
    trackPress(point);
}

void QvPlainTableView::trackPress(QPointF point)
{
    const int row = rowAtPoint(point);
    int column = -1;
    // A cell frame may reach past its column (a wider button): hit-test the frames.
    for (int candidate = 0; row >= 0 && candidate < numberOfColumns(); ++candidate) {
        if (frameOfCellAtColumn(candidate, row).contains(point))
            column = candidate;
    }
    if (column < 0)
        column = columnAtPoint(point);
    _clickedRow = row;
    _clickedColumn = column;
    if (row < 0) {
        deselectAll();
        return;
    }
    QvCell *cell = preparedCellAtColumn(column, row);
    const bool focusable = cell && (dynamic_cast<QvPlainButtonCell *>(cell) || dynamic_cast<QvPlainTextFieldCell *>(cell));
    if (focusable) {
        QvTableViewDelegate *delegate = _delegate.implementing(kShouldFocusCell);
        if (!delegate || delegate->tableViewShouldFocusCellAtColumnRow(this, cell, column, row))
            _focusedColumn = column;
    }
    if (cell && dynamic_cast<QvPlainButtonCell *>(cell) && cell->isEnabled()
        && frameOfCellAtColumn(column, row).contains(point)) {
        _tracking = Tracking {column, row, cell, true};
        update(frameOfCellAtColumn(column, row).toAlignedRect());
        return;
    }
    QvTableViewDelegate *delegate = _delegate.implementing(kShouldSelectRow);
    if (!delegate || delegate->tableViewShouldSelectRow(this, row))
        selectRow(row);
}

void QvPlainTableView::mouseMoveEvent(QMouseEvent *event)
{
    _currentEventLocation = event->position();
    QvView::mouseMoveEvent(event);
    if (_tracking) {
        const bool inside = frameOfCellAtColumn(_tracking->column, _tracking->row).contains(event->position());
        if (inside != _tracking->inside) {
            _tracking->inside = inside;
            update(frameOfCellAtColumn(_tracking->column, _tracking->row).toAlignedRect());
        }
    }
}

void QvPlainTableView::mouseReleaseEvent(QMouseEvent *event)
{
    _currentEventLocation = event->position();
    if (!_tracking || event->button() != Qt::LeftButton) {
        QvView::mouseReleaseEvent(event);
        return;
    }
    const Tracking tracked = *_tracking;
    _tracking.reset();
    update(frameOfCellAtColumn(tracked.column, tracked.row).toAlignedRect());
    if (!frameOfCellAtColumn(tracked.column, tracked.row).contains(event->position()))
        return;
    QvCell *cell = preparedCellAtColumn(tracked.column, tracked.row);
    auto *button = dynamic_cast<QvPlainButtonCell *>(cell);
    if (!button)
        return;
    _clickedRow = tracked.row;
    _clickedColumn = tracked.column;
    if (button->isToggle()) {
        button->performClickToggle();
        if (QvTableViewDataSource *source = _dataSource.implementing(kSetObjectValue))
            source->tableViewSetObjectValueForTableColumnRow(this, button->state(), tableColumnAt(tracked.column),
                                                            tracked.row);
    }
    button->setTag(tracked.row);
    emit action();
    update();
}

void QvPlainTableView::mouseDoubleClickEvent(QMouseEvent *event)
{
    _currentEventLocation = event->position();
    const int row = rowAtPoint(event->position());
    const int column = columnAtPoint(event->position());
    auto *cell = dynamic_cast<QvPlainTextFieldCell *>(preparedCellAtColumn(column, row));
    if (event->button() == Qt::LeftButton && cell && cell->isEditable() && _dataSource.implementing(kSetObjectValue)) {
        event->accept();
        editColumn(column, row);
        return;
    }
    mousePressEvent(event);
}

void QvPlainTableView::focusInEvent(QFocusEvent *event)
{
    QvView::focusInEvent(event);
    update();
}

void QvPlainTableView::focusOutEvent(QFocusEvent *event)
{
    QvView::focusOutEvent(event);
    update();
}
