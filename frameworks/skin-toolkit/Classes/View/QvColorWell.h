#pragma once
// The skinned colour well: a swatch of the well's colour inside a thin
// light-grey outline over a base line. Black (any alpha) and the clear
// colour show as "no colour": black crossed by a red diagonal. Disabled,
// the swatch darkens almost to black (each component less 0.9) and the
// lines turn a faint grey. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvPlainColorWell.h"

class QvColorWell : public QvPlainColorWell
{
    Q_OBJECT

public:
    explicit QvColorWell(QWidget *parent = nullptr);
    ~QvColorWell() override;

    // Whether the colour shows as "no colour".
    [[nodiscard]] static bool showsNoColor(const QColor &color);

    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;
};
