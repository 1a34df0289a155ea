#pragma once
// The platform's cell-based table: columns with a header cell and a data
// cell each, rows from a data source, one cell drawing every row of its
// column (its value and state set for the row first, or the delegate's cell
// for that row), the selected row, a header view and a corner view that a
// scroll view shows, button and check-box cells tracked per row, and text
// cells edited in place with the window's field editor. The skinned tables
// override the hooks at the end. Main thread.

#include "frameworks/skin-toolkit/Classes/TableView/QvPlainTableHeaderView.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvTableColumn.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvTableViewDataSource.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvTableViewDelegate.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvPlainTextFieldCell.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvDelegatePointer.h"
#include "frameworks/skin-toolkit/Classes/View/QvView.h"

#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

class QvFieldEditor;

class QvPlainTableView : public QvView
{
    Q_OBJECT

public:
    explicit QvPlainTableView(QWidget *parent = nullptr);
    ~QvPlainTableView() override;

    // The frame, the columns (platform data and header cells), the row
    // height, and a header view and a corner view only where the nib has
    // them, with their frames.
    void initWithCoder(const QVariantMap &values) override;

    // Columns.
    [[nodiscard]] int numberOfColumns() const { return int(_columns.size()); }
    [[nodiscard]] QvTableColumn *tableColumnAt(int column) const;
    [[nodiscard]] int columnWithIdentifier(const QString &identifier) const;
    QvTableColumn &addTableColumn(std::unique_ptr<QvTableColumn> column);

    // Data source and delegate (not owned; a destroyed one is never called).
    void setDataSource(QvTableViewDataSource *dataSource);
    [[nodiscard]] QvTableViewDataSource *dataSource() const { return _dataSource.get(); }
    void setDelegate(QvTableViewDelegate *delegate);
    [[nodiscard]] QvTableViewDelegate *delegate() const { return _delegate.get(); }

    // Asks the data source again and redraws.
    void reloadData();
    [[nodiscard]] int numberOfRows() const { return _numberOfRows; }

    [[nodiscard]] qreal rowHeight() const { return _rowHeight; }
    void setRowHeight(qreal height);
    [[nodiscard]] const QColor &backgroundColor() const { return _backgroundColor; }
    void setBackgroundColor(const QColor &color);
    [[nodiscard]] QvFocusRingType focusRingType() const { return _focusRingType; }
    void setFocusRingType(QvFocusRingType type);
    [[nodiscard]] bool usesAlternatingRowBackgroundColors() const { return _alternating; }
    void setUsesAlternatingRowBackgroundColors(bool uses);

    // Selection: one row, -1 for none.
    [[nodiscard]] int selectedRow() const { return _selectedRow; }
    void selectRow(int row);
    void deselectAll() { selectRow(-1); }
    [[nodiscard]] int selectedColumn() const { return _selectedColumn; }
    void selectColumn(int column);
    // The cell the last press focused, -1 for none.
    [[nodiscard]] int focusedColumn() const { return _focusedColumn; }

    // Geometry in the table's coordinates.
    [[nodiscard]] QRectF rectOfRow(int row) const;
    [[nodiscard]] QRectF rectOfColumn(int column) const;
    [[nodiscard]] int rowAtPoint(QPointF point) const;
    [[nodiscard]] int columnAtPoint(QPointF point) const;
    // The frame the cell draws and is clicked in.
    [[nodiscard]] virtual QRectF frameOfCellAtColumn(int column, int row) const;
    // The height the rows need, and the size the table takes in a scroll
    // view whose visible part has that size.
    [[nodiscard]] qreal contentHeight() const;
    void tileInVisibleSize(QSizeF visible);

    // The cell that draws (column, row), its value and state set for the row
    // and the delegate's last look taken; null outside the table.
    QvCell *preparedCellAtColumn(int column, int row);

    // The header view and the corner view (owned through Qt's parent: the
    // table, or the scroll view that shows them). Setting one replaces and
    // deletes the old one; null leaves none.
    [[nodiscard]] QvPlainTableHeaderView *headerView() const { return _headerView; }
    void setHeaderView(std::unique_ptr<QvPlainTableHeaderView> headerView);
    [[nodiscard]] QWidget *cornerView() const { return _cornerView; }
    void setCornerView(std::unique_ptr<QWidget> cornerView);

    // In-place editing of a text cell with the window's field editor.
    void editColumn(int column, int row);
    void endEditing(bool commit);
    [[nodiscard]] bool isEditing() const { return _editedRow >= 0; }
    [[nodiscard]] int editedRow() const { return _editedRow; }
    [[nodiscard]] int editedColumn() const { return _editedColumn; }
    [[nodiscard]] QRectF editingRect() const;

    // The row and column of the last click, and where the event being
    // handled happened (table coordinates).
    [[nodiscard]] int clickedRow() const { return _clickedRow; }
    [[nodiscard]] int clickedColumn() const { return _clickedColumn; }
    [[nodiscard]] QPointF currentEventLocation() const { return _currentEventLocation; }

    [[nodiscard]] bool acceptsFirstResponder() const override { return true; }

    // Hooks. The colour behind the selected row's cells (none: no fill).
    [[nodiscard]] virtual std::optional<QColor> highlightColorForCell(QvCell *cell) const;
    // Draws behind the field editor; answers the rectangle it drew.
    virtual QRectF drawEditingRectWhileCurrentlyEditing(QPainter &painter, bool editing);
    // A press in an inactive window acts at once when this answers true.
    [[nodiscard]] virtual bool acceptsFirstMouse() const { return false; }
    // The platform's press: select, track a button cell, edit on a double click.
    virtual void mouseDown(QMouseEvent *event);

    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;
    // The background, then each visible row.
    virtual void drawBackgroundInClipRect(QPainter &painter, const QRectF &clipRect);
    virtual void drawRow(QPainter &painter, int row, const QRectF &clipRect);

signals:
    // A button cell's action: clickedRow() and clickedColumn() tell which,
    // and the cell's tag is the row.
    void action();
    void selectionDidChange();
    // The rows, the header view or the corner view changed: a scroll view
    // lays the table out again.
    void needsTile();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

    // The skinned tables' set-up helpers.
    void replaceHeaderViewKeepingFrame(std::unique_ptr<QvPlainTableHeaderView> headerView);
    void replaceCornerViewKeepingFrame(std::unique_ptr<QWidget> cornerView);
    // Grows the header view's frame by this much (nothing without one).
    void growHeaderView(qreal height);
    // A press in a window that is not key makes it key and sends it the
    // notice (the tables that act on the first click).
    void makeWindowKeyForPress();

private:
    struct Tracking
    {
        int column = -1;
        int row = -1;
        QvCell *cell = nullptr;
        bool inside = true;
    };

    void recomputeRowOffsets();
    QWidget *replaceAccessoryView(QWidget *old, std::unique_ptr<QWidget> replacement);
    [[nodiscard]] QvCell *cellForColumnRow(int column, int row) const;
    void trackPress(QPointF point);
    void setTrackedHighlight(bool highlighted);

    std::vector<std::unique_ptr<QvTableColumn>> _columns;
    QvDelegatePointer<QvTableViewDataSource> _dataSource;
    QvDelegatePointer<QvTableViewDelegate> _delegate;
    int _numberOfRows = 0;
    std::vector<qreal> _rowOffsets; // set where the delegate gives heights
    qreal _rowHeight = kDefaultRowHeight;
    QColor _backgroundColor;
    QvFocusRingType _focusRingType = QvFocusRingType::Default;
    bool _alternating = false;
    int _selectedRow = -1;
    int _selectedColumn = -1;
    int _focusedColumn = -1;
    int _clickedRow = -1;
    int _clickedColumn = -1;
    QPointF _currentEventLocation;
    std::optional<Tracking> _tracking;
    QPointer<QvPlainTableHeaderView> _headerView;
    QPointer<QWidget> _cornerView;
    int _editedRow = -1;
    int _editedColumn = -1;
    QPointer<QvFieldEditor> _editor;
    QMetaObject::Connection _editorConnection;

public:
    static constexpr qreal kDefaultRowHeight = 17;
    static constexpr qreal kDefaultHeaderHeight = 17;
};
