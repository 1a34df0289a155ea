#pragma once
// The compressed borderless tab view: a row 100 n long, 23 high, no bezel
// or border. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvSkinnedTabView.h"

class QvBorderlessTabViewCompressed : public QvSkinnedTabView
{
    Q_OBJECT

public:
    static constexpr double kTabLength = 100.0;
    static constexpr double kTabHeight = 23.0;

    explicit QvBorderlessTabViewCompressed(QWidget *parent = nullptr);
    ~QvBorderlessTabViewCompressed() override;

    [[nodiscard]] double totalTabsLength(int count) const override { return kTabLength * count; }
    [[nodiscard]] double tabHeight() const override { return kTabHeight; }
};
