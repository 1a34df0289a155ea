#pragma once
// The tab view of the settings pages: a row 130 n + 5 long, 33 high, with
// the "menu_tab.png" marker under a selected QvRegularTabViewItem among the
// first three tabs. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvSkinnedTabView.h"

#include <optional>

class QvBorderlessWithCustomHeightTabView : public QvSkinnedTabView
{
    Q_OBJECT

public:
    static constexpr double kTabLength = 130.0;
    static constexpr double kRowExtra = 5.0;
    static constexpr double kTabHeight = 33.0;

    explicit QvBorderlessWithCustomHeightTabView(QWidget *parent = nullptr);
    ~QvBorderlessWithCustomHeightTabView() override;

    [[nodiscard]] double totalTabsLength(int count) const override { return kTabLength * count + kRowExtra; }
    [[nodiscard]] double tabHeight() const override { return kTabHeight; }
    void drawThemeTab(QPainter &painter, QvPlainTabViewItem &item, QvTabState state, const QRectF &rect) override;

    // Where the marker goes under the item's tab; none for other items.
    [[nodiscard]] std::optional<QRectF> markerRect(const QvPlainTabViewItem &item, const QRectF &rect) const;
};
