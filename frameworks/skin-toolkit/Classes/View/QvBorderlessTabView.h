#pragma once
// The borderless tab view: a row 130 n long, 23 high, no bezel or border. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvSkinnedTabView.h"

class QvBorderlessTabView : public QvSkinnedTabView
{
    Q_OBJECT

public:
    static constexpr double kTabLength = 130.0;
    static constexpr double kTabHeight = 23.0;

    explicit QvBorderlessTabView(QWidget *parent = nullptr);
    ~QvBorderlessTabView() override;

    [[nodiscard]] double totalTabsLength(int count) const override { return kTabLength * count; }
    [[nodiscard]] double tabHeight() const override { return kTabHeight; }
};
