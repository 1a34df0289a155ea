#include "frameworks/skin-toolkit/Classes/View/QvPlainSegmentedControl.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QMouseEvent>

QV_SKIN_TOOLKIT_CLASS(QvPlainSegmentedControl)

QvPlainSegmentedControl::QvPlainSegmentedControl(QWidget *parent)
    : QvControl(parent)
{
    setCell(makeDefaultCell());
}

QvPlainSegmentedControl::~QvPlainSegmentedControl() = default;

std::unique_ptr<QvCell> QvPlainSegmentedControl::makeDefaultCell() const
{
    return std::make_unique<QvPlainSegmentedCell>();
}

QvPlainSegmentedCell *QvPlainSegmentedControl::segmentedCell() const
{
    return dynamic_cast<QvPlainSegmentedCell *>(cell());
}

int QvPlainSegmentedControl::segmentCount() const
{
    return segmentedCell() ? segmentedCell()->segmentCount() : 0;
}

void QvPlainSegmentedControl::setSegmentCount(int count)
{
    if (auto *segmented = segmentedCell())
        segmented->setSegmentCount(count);
}

QString QvPlainSegmentedControl::labelForSegment(int segment) const
{
    return segmentedCell() ? segmentedCell()->labelForSegment(segment) : QString();
}

void QvPlainSegmentedControl::setLabel(const QString &label, int segment)
{
    if (auto *segmented = segmentedCell())
        segmented->setLabel(label, segment);
}

double QvPlainSegmentedControl::widthForSegment(int segment) const
{
    return segmentedCell() ? segmentedCell()->widthForSegment(segment) : 0.0;
}

void QvPlainSegmentedControl::setWidth(double width, int segment)
{
    if (auto *segmented = segmentedCell())
        segmented->setWidth(width, segment);
}

int QvPlainSegmentedControl::selectedSegment() const
{
    return segmentedCell() ? segmentedCell()->selectedSegment() : -1;
}

void QvPlainSegmentedControl::setSelectedSegment(int segment)
{
    if (auto *segmented = segmentedCell())
        segmented->setSelectedSegment(segment);
}

void QvPlainSegmentedControl::mousePressEvent(QMouseEvent *event)
{
    QvPlainSegmentedCell *segmented = segmentedCell();
    const int segment = segmented ? segmented->segmentAtPoint(event->position(), QRectF(rect())) : -1;
    if (event->button() != Qt::LeftButton || !isEnabled() || segment < 0 || !segmented->isEnabledForSegment(segment)) {
        QvControl::mousePressEvent(event);
        return;
    }
    event->accept();
    segmented->setSelectedSegment(segment);
    sendAction();
}
