#pragma once
// The platform's segmented cell: segments with a label and a width (0
// shares the room left over equally), one selected segment or none
// (select-one tracking), and the drawing of each segment through
// drawSegment after its background hook. The platform's own look is a
// flat panel per segment (green outline when selected) and a centred label,
// white when selected, else grey.
// Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvCell.h"

#include <vector>

class QvPlainSegmentedCell : public QvCell
{
public:
    QvPlainSegmentedCell();
    ~QvPlainSegmentedCell() override;

    // Labels, widths and the selected segment.
    void initWithCoder(const QVariantMap &values) override;

    [[nodiscard]] int segmentCount() const { return int(_segments.size()); }
    void setSegmentCount(int count);
    [[nodiscard]] QString labelForSegment(int segment) const;
    void setLabel(const QString &label, int segment);
    [[nodiscard]] double widthForSegment(int segment) const;
    void setWidth(double width, int segment);
    [[nodiscard]] bool isEnabledForSegment(int segment) const;
    void setEnabled(bool enabled, int segment);
    using QvCell::setEnabled;

    // -1: none.
    [[nodiscard]] int selectedSegment() const { return _selectedSegment; }
    void setSelectedSegment(int segment);
    [[nodiscard]] int indexOfSelectedItem() const { return _selectedSegment; }

    // The frame the cell passes to a segment's drawing, within the bounds.
    [[nodiscard]] QRectF frameForSegment(int segment, const QRectF &bounds) const;
    // -1 where no segment lies.
    [[nodiscard]] int segmentAtPoint(QPointF point, const QRectF &bounds) const;

    void drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) override;
    // A segment's background; false when it drew none.
    virtual bool coreUIDrawSegmentBackground(QPainter &painter, int segment, const QRectF &frame, QWidget *view);
    virtual void drawSegment(QPainter &painter, int segment, const QRectF &frame, QWidget *view);

private:
    struct Segment
    {
        QString label;
        double width = 0.0;
        bool enabled = true;
    };
    [[nodiscard]] bool isSegment(int segment) const { return segment >= 0 && segment < segmentCount(); }

    std::vector<Segment> _segments;
    int _selectedSegment = -1;
};
