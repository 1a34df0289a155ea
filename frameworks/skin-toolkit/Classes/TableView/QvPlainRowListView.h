#pragma once
// The platform's view-based table: row views stacked in a scroll area, one
// row height, the selected row and the selection highlight style. When the
// rows move under the pointer (a scroll) or change size, every row looks
// at the pointer again (updateTrackingAreas), and while the list is being
// resized its rows know they are in a live resize. Main thread.

#include "frameworks/skin-toolkit/Classes/TableView/QvPlainTableRowView.h"
#include "frameworks/skin-toolkit/Classes/View/QvNibObject.h"

#include <QScrollArea>

#include <vector>

class QvPlainRowListView : public QScrollArea, public QvNibObject
{
    Q_OBJECT

public:
    explicit QvPlainRowListView(QWidget *parent = nullptr);
    ~QvPlainRowListView() override;

    // The frame and the row height.
    void initWithCoder(const QVariantMap &values) override;

    // Adds a row at the end (owned through Qt's parent); answers it.
    QvPlainTableRowView &addRowView(std::unique_ptr<QvPlainTableRowView> row);
    [[nodiscard]] int numberOfRows() const { return int(_rows.size()); }
    [[nodiscard]] QvPlainTableRowView *rowViewAtRow(int row) const;
    [[nodiscard]] int rowForView(const QvPlainTableRowView *view) const;

    [[nodiscard]] qreal rowHeight() const { return _rowHeight; }
    void setRowHeight(qreal height);
    [[nodiscard]] int selectedRow() const { return _selectedRow; }
    void selectRow(int row);
    [[nodiscard]] QvSelectionHighlightStyle selectionHighlightStyle() const { return _style; }
    void setSelectionHighlightStyle(QvSelectionHighlightStyle style);
    [[nodiscard]] bool inLiveResize() const { return _inLiveResize; }

    // Places every row again.
    void tile();
    // Every row looks at the pointer again (after the rows moved under it).
    void updateRowsUnderPointer();

signals:
    void selectionDidChange();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    std::vector<QPointer<QvPlainTableRowView>> _rows;
    qreal _rowHeight = 17;
    int _selectedRow = -1;
    QvSelectionHighlightStyle _style = QvSelectionHighlightStyle::Regular;
    bool _inLiveResize = false;
};
