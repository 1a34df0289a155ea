#pragma once
// The macro list's scroll view: a line border in white 0.1 and a vertical
// scroller 3 points narrower than the platform's. Main thread.

#include "frameworks/skin-toolkit/Classes/TableView/QvPlainScrollView.h"

class QvMacroScrollView : public QvPlainScrollView
{
    Q_OBJECT

public:
    using QvPlainScrollView::QvPlainScrollView;

    void initWithCoder(const QVariantMap &values) override;
    [[nodiscard]] int verticalScrollerWidth() const override;

    // The class-wide line colour.
    [[nodiscard]] static QColor lineColor();
    static constexpr int kNarrowerScroller = 3;
};
