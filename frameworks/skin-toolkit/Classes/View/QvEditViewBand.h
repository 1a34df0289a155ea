#pragma once
// The selection band of a QvEditView: a child widget raised above the
// view's other children that strokes and fills the band's outline, its
// dashes marching while it lives. Transparent to the mouse. Main thread.

#include <QPainterPath>
#include <QVariantAnimation>
#include <QWidget>

#include <optional>

class QvEditViewBand final : public QWidget
{
    Q_OBJECT

public:
    explicit QvEditViewBand(QWidget *view);

    [[nodiscard]] const std::optional<QPainterPath> &path() const { return _path; }
    void setPath(const QPainterPath &path);
    [[nodiscard]] qreal dashPhase() const { return _dashPhase; }
    // Stays the topmost child of its view.
    void raiseAbove();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<QPainterPath> _path;
    qreal _dashPhase = 0.0;
    QVariantAnimation _linePhase;
};
