#pragma once
// The large tab view: tabs of 145 points (the row 145 n long), 44 high, with no
// bezel or border; its colour setters redraw when the colour changes. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvSkinnedTabView.h"

class QvTabView : public QvSkinnedTabView
{
    Q_OBJECT

public:
    static constexpr double kTabLength = 145.0;
    static constexpr double kTabHeight = 44.0;

    explicit QvTabView(QWidget *parent = nullptr);
    ~QvTabView() override;

    [[nodiscard]] double totalTabsLength(int count) const override { return kTabLength * count; }
    [[nodiscard]] double tabHeight() const override { return kTabHeight; }

    // Redraw only when the colour changes.
    void setSelectedTextColor(const QColor &color) override;
    void setNormalTextColor(const QColor &color) override;
};
