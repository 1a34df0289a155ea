#pragma once
// The platform's row view of a view-based table: one row's widget, holding
// its cell views, that draws its background and, while selected, its
// selection (unless its list's selection highlight style is none). Rows are
// stacked by a QvPlainRowListView. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvCell.h"
#include "frameworks/skin-toolkit/Classes/View/QvView.h"

#include <QPointer>

class QvPlainRowListView;

enum class QvSelectionHighlightStyle : int { None = -1, Regular = 0 };

class QvPlainTableRowView : public QvView
{
    Q_OBJECT

public:
    explicit QvPlainTableRowView(QWidget *parent = nullptr);
    ~QvPlainTableRowView() override;

    [[nodiscard]] bool isSelected() const { return _selected; }
    void setSelected(bool selected);
    // The list's style, or the platform's where the row stands alone.
    [[nodiscard]] QvSelectionHighlightStyle selectionHighlightStyle() const;
    // Whether the list is being resized now.
    [[nodiscard]] bool inLiveResize() const;
    [[nodiscard]] QvPlainRowListView *listView() const;
    void setListView(QvPlainRowListView *list);

    virtual void drawBackgroundInRect(QPainter &painter, const QRectF &dirtyRect);
    virtual void drawSelectionInRect(QPainter &painter, const QRectF &dirtyRect);
    // The background the row's cell views draw their contents on.
    [[nodiscard]] virtual QvBackgroundStyle interiorBackgroundStyle() const;
    virtual void setFrame(const QRectF &frame);

    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool _selected = false;
    QPointer<QvPlainRowListView> _list;
};
