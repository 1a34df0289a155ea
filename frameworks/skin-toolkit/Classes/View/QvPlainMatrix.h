#pragma once
// The platform's matrix: a grid of cells of one class, laid out by cell size
// and intercell spacing (which may be negative, so that cells overlap), with
// autosizing off. In radio mode a press selects the cell under the pointer
// and turns the others off; an empty selection is allowed only when set.
// The control's own cell is unused. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvControl.h"

#include <QSizeF>

#include <functional>
#include <memory>
#include <vector>

class QvPlainMatrix : public QvControl
{
    Q_OBJECT

public:
    enum class Mode { Track, Highlight, Radio, List };
    using CellFactory = std::function<std::unique_ptr<QvCell>()>;

    explicit QvPlainMatrix(QWidget *parent = nullptr);
    ~QvPlainMatrix() override;

    // The class of the cells: a registered name or a factory. Existing cells
    // stay; new rows and columns use it.
    bool setCellClass(const QString &name);
    void setCellFactory(CellFactory factory);
    // Makes the grid rows x columns (new cells from the cell class).
    void renewRows(int rows, int columns);

    [[nodiscard]] int numberOfRows() const { return _rows; }
    [[nodiscard]] int numberOfColumns() const { return _columns; }
    [[nodiscard]] QvCell *cellAtRow(int row, int column) const;
    [[nodiscard]] std::vector<QvCell *> cells() const;

    [[nodiscard]] QSizeF cellSize() const { return _cellSize; }
    void setCellSize(QSizeF size);
    [[nodiscard]] QSizeF intercellSpacing() const { return _spacing; }
    void setIntercellSpacing(QSizeF spacing);
    [[nodiscard]] bool autosizesCells() const { return false; }
    [[nodiscard]] Mode mode() const { return _mode; }
    void setMode(Mode mode) { _mode = mode; }
    [[nodiscard]] bool allowsEmptySelection() const { return _allowsEmptySelection; }
    void setAllowsEmptySelection(bool allows) { _allowsEmptySelection = allows; }
    // Resizes the control to hold its cells.
    void sizeToCells();

    // The cell at a point: false (and -1, -1) between or outside cells.
    bool getRow(int *row, int *column, QPointF point) const;
    [[nodiscard]] QRectF cellFrameAtRow(int row, int column) const;

    [[nodiscard]] int selectedRow() const { return _selectedRow; }
    [[nodiscard]] int selectedColumn() const { return _selectedColumn; }
    [[nodiscard]] QvCell *selectedCell() const { return cellAtRow(_selectedRow, _selectedColumn); }
    // Selects the cell (-1, -1: none, where allowed); in radio mode the
    // others turn off.
    void selectCellAtRow(int row, int column);

    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    [[nodiscard]] bool isInside(int row, int column) const;
    void setPressedCell(int row, int column, bool pressed);

    CellFactory _factory;
    std::vector<std::unique_ptr<QvCell>> _cells; // row by row
    int _rows = 0;
    int _columns = 0;
    QSizeF _cellSize {100, 20};
    QSizeF _spacing {0, 0};
    Mode _mode = Mode::Radio;
    bool _allowsEmptySelection = false;
    int _selectedRow = -1;
    int _selectedColumn = -1;
    int _pressedRow = -1;
    int _pressedColumn = -1;
};
