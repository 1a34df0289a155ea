#include "frameworks/skin-toolkit/Classes/View/QvPlainSegmentedCell.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvFlatFallback.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/Classes/View/QvNibKeys.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QPainter>

#include <algorithm>

QV_SKIN_TOOLKIT_CLASS(QvPlainSegmentedCell)

QvPlainSegmentedCell::QvPlainSegmentedCell() = default;

QvPlainSegmentedCell::~QvPlainSegmentedCell() = default;

void QvPlainSegmentedCell::initWithCoder(const QVariantMap &values)
{
    QvCell::initWithCoder(values);
    using QvNibKey::nibValue;
    if (const auto labels = nibValue(values, QvNibKey::segmentLabels)) {
        const QStringList list = labels->toStringList();
        setSegmentCount(int(list.size()));
        for (int segment = 0; segment < int(list.size()); ++segment)
            setLabel(list[segment], segment);
    }
    if (const auto widths = nibValue(values, QvNibKey::segmentWidths)) {
        const QVariantList list = widths->toList();
        for (int segment = 0; segment < int(list.size()); ++segment)
            setWidth(list[segment].toDouble(), segment);
    }
    if (const auto selected = nibValue(values, QvNibKey::selectedSegment))
        setSelectedSegment(selected->toInt());
}

void QvPlainSegmentedCell::setSegmentCount(int count)
{
    _segments.resize(size_t(std::max(count, 0)));
    if (!isSegment(_selectedSegment))
        _selectedSegment = -1;
    setNeedsDisplay();
}

QString QvPlainSegmentedCell::labelForSegment(int segment) const
{
    return isSegment(segment) ? _segments[size_t(segment)].label : QString();
}

void QvPlainSegmentedCell::setLabel(const QString &label, int segment)
{
    if (isSegment(segment))
        _segments[size_t(segment)].label = label;
    setNeedsDisplay();
}

double QvPlainSegmentedCell::widthForSegment(int segment) const
{
    return isSegment(segment) ? _segments[size_t(segment)].width : 0.0;
}

void QvPlainSegmentedCell::setWidth(double width, int segment)
{
    if (isSegment(segment))
        _segments[size_t(segment)].width = std::max(width, 0.0);
    setNeedsDisplay();
}

bool QvPlainSegmentedCell::isEnabledForSegment(int segment) const
{
    return isSegment(segment) && _segments[size_t(segment)].enabled;
}

void QvPlainSegmentedCell::setEnabled(bool enabled, int segment)
{
    if (isSegment(segment))
        _segments[size_t(segment)].enabled = enabled;
    setNeedsDisplay();
}

void QvPlainSegmentedCell::setSelectedSegment(int segment)
{
    _selectedSegment = isSegment(segment) ? segment : -1;
    setNeedsDisplay();
}

QRectF QvPlainSegmentedCell::frameForSegment(int segment, const QRectF &bounds) const
{
    if (!isSegment(segment))
        return {};
    double fixed = 0.0;
    int shared = 0;
    for (const Segment &each : _segments) {
        fixed += each.width;
        shared += each.width > 0.0 ? 0 : 1;
    }
    const double share = shared > 0 ? std::max(bounds.width() - fixed, 0.0) / shared : 0.0;
    double x = bounds.x();
    for (int each = 0; each < segment; ++each)
        x += _segments[size_t(each)].width > 0.0 ? _segments[size_t(each)].width : share;
    const double width = _segments[size_t(segment)].width > 0.0 ? _segments[size_t(segment)].width : share;
    return QRectF(x, bounds.y(), width, bounds.height());
}

int QvPlainSegmentedCell::segmentAtPoint(QPointF point, const QRectF &bounds) const
{
    for (int segment = 0; segment < segmentCount(); ++segment) {
        if (frameForSegment(segment, bounds).contains(point))
            return segment;
    }
    return -1;
}

void QvPlainSegmentedCell::drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view)
{
    for (int segment = 0; segment < segmentCount(); ++segment) {
        const QRectF segmentFrame = frameForSegment(segment, frame);
        coreUIDrawSegmentBackground(painter, segment, segmentFrame, view);
        drawSegment(painter, segment, segmentFrame, view);
    }
}

bool QvPlainSegmentedCell::coreUIDrawSegmentBackground(QPainter &painter, int segment, const QRectF &frame, QWidget *)
{
    QvFlatFallback::draw(painter, segment == _selectedSegment ? QvImageRole::SelectedSegment : QvImageRole::Segment, frame);
    return true;
}

void QvPlainSegmentedCell::drawSegment(QPainter &painter, int segment, const QRectF &frame, QWidget *)
{
    QvTextAttributes attributes = textAttributes();
    attributes.alignment = Qt::AlignHCenter;
    // Light on the dark panel.
    attributes.foreground = segment == _selectedSegment ? QvSkinColors::whiteColor() : QvSkinColors::enabledText();
    if (!isEnabledForSegment(segment))
        attributes.foreground.setAlphaF(attributes.foreground.alphaF() * 0.5f);
    attributes.draw(painter, labelForSegment(segment), titleRectForBounds(frame));
}
