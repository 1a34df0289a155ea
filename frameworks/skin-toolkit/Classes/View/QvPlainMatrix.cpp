#include "frameworks/skin-toolkit/Classes/View/QvPlainMatrix.h"

#include "frameworks/skin-toolkit/Classes/View/QvPlainButtonCell.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

QV_SKIN_TOOLKIT_CLASS(QvPlainMatrix)

QvPlainMatrix::QvPlainMatrix(QWidget *parent)
    : QvControl(parent)
    , _factory([] { return std::make_unique<QvPlainButtonCell>(); })
{
}

QvPlainMatrix::~QvPlainMatrix() = default;

bool QvPlainMatrix::setCellClass(const QString &name)
{
    if (!QvSkinToolkit::create<QvCell>(name))
        return false;
    _factory = [name] { return QvSkinToolkit::create<QvCell>(name); };
    return true;
}

void QvPlainMatrix::setCellFactory(CellFactory factory)
{
    if (factory)
        _factory = std::move(factory);
}

void QvPlainMatrix::renewRows(int rows, int columns)
{
    rows = std::max(rows, 0);
    columns = std::max(columns, 0);
    std::vector<std::unique_ptr<QvCell>> grid;
    grid.reserve(size_t(rows) * size_t(columns));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            std::unique_ptr<QvCell> cell;
            if (r < _rows && c < _columns)
                cell = std::move(_cells[size_t(r) * size_t(_columns) + size_t(c)]);
            else
                cell = _factory();
            cell->setControlView(this);
            cell->setEnabled(isEnabled());
            grid.push_back(std::move(cell));
        }
    }
    _cells = std::move(grid);
    _rows = rows;
    _columns = columns;
    if (!isInside(_selectedRow, _selectedColumn))
        _selectedRow = _selectedColumn = -1;
    update();
}

QvCell *QvPlainMatrix::cellAtRow(int row, int column) const
{
    return isInside(row, column) ? _cells[size_t(row) * size_t(_columns) + size_t(column)].get() : nullptr;
}

std::vector<QvCell *> QvPlainMatrix::cells() const
{
    std::vector<QvCell *> all;
    for (const auto &cell : _cells)
        all.push_back(cell.get());
    return all;
}

void QvPlainMatrix::setCellSize(QSizeF size)
{
    _cellSize = size;
    update();
}

void QvPlainMatrix::setIntercellSpacing(QSizeF spacing)
{
    _spacing = spacing;
    update();
}

void QvPlainMatrix::sizeToCells()
{
    const QRectF last = cellFrameAtRow(_rows - 1, _columns - 1);
    resize(_rows > 0 && _columns > 0 ? QSize(int(std::ceil(last.right())), int(std::ceil(last.bottom()))) : QSize(0, 0));
}

QRectF QvPlainMatrix::cellFrameAtRow(int row, int column) const
{
    return QRectF(column * (_cellSize.width() + _spacing.width()), row * (_cellSize.height() + _spacing.height()),
                  _cellSize.width(), _cellSize.height());
}

bool QvPlainMatrix::getRow(int *row, int *column, QPointF point) const
{
    // Later cells are drawn over earlier ones, so where they overlap the
    // later one is hit.
    for (int r = _rows - 1; r >= 0; --r) {
        for (int c = _columns - 1; c >= 0; --c) {
            if (cellFrameAtRow(r, c).contains(point)) {
                if (row)
                    *row = r;
                if (column)
                    *column = c;
                return true;
            }
        }
    }
    if (row)
        *row = -1;
    if (column)
        *column = -1;
    return false;
}

void QvPlainMatrix::selectCellAtRow(int row, int column)
{
    if (!isInside(row, column)) {
        if (!_allowsEmptySelection && _mode == Mode::Radio)
            return;
        row = column = -1;
    }
    _selectedRow = row;
    _selectedColumn = column;
    if (_mode == Mode::Radio) {
        for (int r = 0; r < _rows; ++r) {
            for (int c = 0; c < _columns; ++c)
                cellAtRow(r, c)->setState(r == row && c == column ? QvOnState : QvOffState);
        }
    }
    update();
}

void QvPlainMatrix::drawRect(QPainter &painter, const QRectF &)
{
    for (int r = 0; r < _rows; ++r) {
        for (int c = 0; c < _columns; ++c)
            cellAtRow(r, c)->drawWithFrame(painter, cellFrameAtRow(r, c), this);
    }
}

bool QvPlainMatrix::isInside(int row, int column) const
{
    return row >= 0 && column >= 0 && row < _rows && column < _columns;
}

void QvPlainMatrix::setPressedCell(int row, int column, bool pressed)
{
    if (QvCell *cell = cellAtRow(row, column)) {
        cell->setHighlighted(pressed);
        update();
    }
}

void QvPlainMatrix::mousePressEvent(QMouseEvent *event)
{
    int row = -1;
    int column = -1;
    if (event->button() != Qt::LeftButton || !isEnabled() || !getRow(&row, &column, event->position())
        || !cellAtRow(row, column)->isEnabled()) {
        QvControl::mousePressEvent(event);
        return;
    }
    _pressedRow = row;
    _pressedColumn = column;
    setPressedCell(row, column, true);
    if (_mode == Mode::Radio)
        selectCellAtRow(row, column);
    event->accept();
}

void QvPlainMatrix::mouseMoveEvent(QMouseEvent *event)
{
    if (isInside(_pressedRow, _pressedColumn))
        setPressedCell(_pressedRow, _pressedColumn, cellFrameAtRow(_pressedRow, _pressedColumn).contains(event->position()));
    QvControl::mouseMoveEvent(event);
}

void QvPlainMatrix::mouseReleaseEvent(QMouseEvent *event)
{
    if (!isInside(_pressedRow, _pressedColumn) || event->button() != Qt::LeftButton) {
        QvControl::mouseReleaseEvent(event);
        return;
    }
    const int row = _pressedRow;
    const int column = _pressedColumn;
    _pressedRow = _pressedColumn = -1;
    setPressedCell(row, column, false);
    event->accept();
    if (cellFrameAtRow(row, column).contains(event->position())) {
        if (_mode != Mode::Radio)
            selectCellAtRow(row, column);
        sendAction();
    }
}

void QvPlainMatrix::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        for (const auto &cell : _cells)
            cell->setEnabled(isEnabled());
    }
    QvControl::changeEvent(event);
}
