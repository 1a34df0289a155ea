#pragma once
// The dark table's header: a grey fill and only the first column's title,
// in black DINPro-Regular 10, at the left of the area being drawn plus one
// point. Main thread.

#include "frameworks/skin-toolkit/Classes/TableView/QvPlainTableHeaderView.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvTextAttributes.h"

class QvTableHeaderView : public QvPlainTableHeaderView
{
    Q_OBJECT

public:
    using QvPlainTableHeaderView::QvPlainTableHeaderView;

    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;

    // The class-wide title attributes.
    [[nodiscard]] static const QvTextAttributes &titleAttributes();
};
