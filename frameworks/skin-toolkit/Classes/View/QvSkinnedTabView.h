#pragma once
// A toolkit tab view with label colours: the selected and the normal label
// colour its items ask for (invalid: the item's own default). The setters
// only store; QvTabView redraws when a colour changes. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvDraggableTabView.h"

#include <QColor>

class QvSkinnedTabView : public QvDraggableTabView
{
    Q_OBJECT

public:
    explicit QvSkinnedTabView(QWidget *parent = nullptr);
    ~QvSkinnedTabView() override;

    [[nodiscard]] const QColor &selectedTextColor() const { return _selectedTextColor; }
    virtual void setSelectedTextColor(const QColor &color) { _selectedTextColor = color; }
    [[nodiscard]] const QColor &normalTextColor() const { return _normalTextColor; }
    virtual void setNormalTextColor(const QColor &color) { _normalTextColor = color; }

    // No platform bezel or border unless a class draws its own.
    void drawBorder(QPainter &, const QRectF &) override {}
    void drawThemeTab(QPainter &, QvPlainTabViewItem &, QvTabState, const QRectF &) override {}

private:
    QColor _selectedTextColor;
    QColor _normalTextColor;
};
