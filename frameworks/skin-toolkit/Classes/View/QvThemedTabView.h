#pragma once
// The themed tab view: a row 130 n long, 23 high; its QvThemedTabViewItem
// tabs stand on "tab_selected.png" or "tab_normal.png", and the content has
// a rounded dark grey outline from 27 points down. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvSkinnedTabView.h"

class QvThemedTabView : public QvSkinnedTabView
{
    Q_OBJECT

public:
    static constexpr double kTabLength = 130.0;
    static constexpr double kTabHeight = 23.0;

    explicit QvThemedTabView(QWidget *parent = nullptr);
    ~QvThemedTabView() override;

    [[nodiscard]] double totalTabsLength(int count) const override { return kTabLength * count; }
    [[nodiscard]] double tabHeight() const override { return kTabHeight; }
    void drawThemeTab(QPainter &painter, QvPlainTabViewItem &item, QvTabState state, const QRectF &rect) override;
    void drawBorder(QPainter &painter, const QRectF &rect) override;
};
