#pragma once
// The platform's tab view: a row of tabs over a QStackedWidget of the items'
// views. The row is totalTabsLength(n) long, centred in the theme content
// rectangle, tabHeight high; item i's standard rectangle starts at the row's
// left plus the label widths of the items before it. Drawing goes through
// hooks the skinned views override: drawRect, drawBorder, drawTabViewItem
// and drawThemeTab (a tab's background). A press on a tab selects it; a
// press elsewhere moves the window where mouseDownCanMoveWindow says so.
// Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvPlainTabViewItem.h"
#include "frameworks/skin-toolkit/Classes/View/QvView.h"

#include <memory>
#include <vector>

class QStackedWidget;

class QvPlainTabView : public QvView
{
    Q_OBJECT

public:
    explicit QvPlainTabView(QWidget *parent = nullptr);
    ~QvPlainTabView() override;

    // Items: the view owns them; their views become its pages.
    void addTabViewItem(std::unique_ptr<QvPlainTabViewItem> item);
    [[nodiscard]] int numberOfTabViewItems() const { return int(_items.size()); }
    [[nodiscard]] QvPlainTabViewItem *tabViewItemAtIndex(int index) const;
    [[nodiscard]] int indexOfTabViewItem(const QvPlainTabViewItem *item) const;
    [[nodiscard]] QvPlainTabViewItem *tabViewItemAtPoint(QPointF point) const;

    [[nodiscard]] QvPlainTabViewItem *selectedTabViewItem() const { return tabViewItemAtIndex(_selected); }
    void selectTabViewItem(QvPlainTabViewItem *item);
    void selectTabViewItemAtIndex(int index);

    // Layout hooks.
    [[nodiscard]] virtual double totalTabsLength(int count) const;
    [[nodiscard]] virtual double tabHeight() const;
    [[nodiscard]] virtual QRectF themeContentRect() const { return QRectF(rect()); }
    // The rectangle of the selected item's view, below the tab row.
    [[nodiscard]] QRectF contentRect() const;
    [[nodiscard]] QStackedWidget *contentStack() const { return _stack; }

    // Drawing hooks.
    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;
    virtual void drawBorder(QPainter &painter, const QRectF &rect);
    virtual void drawTabViewItem(QPainter &painter, QvPlainTabViewItem &item, const QRectF &rect);
    virtual void drawThemeTab(QPainter &painter, QvPlainTabViewItem &item, QvTabState state, const QRectF &rect);

    // A press: selects the tab under the pointer.
    virtual void mouseDown(QMouseEvent *event);

signals:
    void didSelectTabViewItem(int index);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // Clears the window's focus (ending a text field's editing) unless this
    // view holds it.
    void endEditingUnlessFocused();

private:
    friend class QvPlainTabViewItem;
    void pageChanged(QvPlainTabViewItem *item);
    void layoutContent();

    std::vector<std::unique_ptr<QvPlainTabViewItem>> _items;
    QStackedWidget *_stack; // child widget
    int _selected = -1;
};
