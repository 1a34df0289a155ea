#pragma once
// The drawing every skinned segmented cell shares: no platform background,
// then each segment's state image in its box (the frame moved 3 points
// down, the newest systems' place) and its label in a toolkit face and the
// class's colour. Each class gives only its QvSegmentLook. The four side
// images are kept for the classes that publish their setters; the drawing
// does not use them. Main thread.

#include "frameworks/skin-toolkit/Classes/Segmented/QvSegmentLook.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainSegmentedCell.h"

class QvSkinnedSegmentedCell : public QvPlainSegmentedCell
{
public:
    // The box moves this far down from the segment frame.
    static constexpr double kBoxNudge = 3.0;

    enum class Side { LeftSelected, LeftUnSelected, RightSelected, RightUnSelected };

    bool coreUIDrawSegmentBackground(QPainter &painter, int segment, const QRectF &frame, QWidget *view) override;
    void drawSegment(QPainter &painter, int segment, const QRectF &frame, QWidget *view) override;

    // The box of the state image and the label's rectangle for a segment frame.
    [[nodiscard]] QRectF boxForSegmentFrame(const QRectF &frame) const;
    [[nodiscard]] QRectF labelRectForSegmentFrame(const QRectF &frame) const;
    // The attributes of a segment's label.
    [[nodiscard]] QvTextAttributes labelAttributes(int segment) const;
    // The state image of a segment (null: none).
    [[nodiscard]] const QvSkinImage *imageForSegment(int segment) const;

    [[nodiscard]] const QvSkinImage &sideImage(Side side) const;
    // Keeps a copy of the image; an image that is not set changes nothing.
    // The named setters are public on the classes that offer them.
    void setSideImage(Side side, const QvSkinImage &image);

protected:
    [[nodiscard]] virtual const QvSegmentLook &look() const = 0;

    void setLeftImageSelected(const QvSkinImage &image) { setSideImage(Side::LeftSelected, image); }
    void setLeftImageUnSelected(const QvSkinImage &image) { setSideImage(Side::LeftUnSelected, image); }
    void setRightImageSelected(const QvSkinImage &image) { setSideImage(Side::RightSelected, image); }
    void setRightImageUnSelected(const QvSkinImage &image) { setSideImage(Side::RightUnSelected, image); }

private:
    QvSkinImage _leftImageSelected;
    QvSkinImage _leftImageUnSelected;
    QvSkinImage _rightImageSelected;
    QvSkinImage _rightImageUnSelected;
};
