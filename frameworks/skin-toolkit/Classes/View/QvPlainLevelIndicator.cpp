#include "frameworks/skin-toolkit/Classes/View/QvPlainLevelIndicator.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QPainter>

#include <cmath>

QV_SKIN_TOOLKIT_CLASS(QvPlainLevelIndicator)

QvPlainLevelIndicator::QvPlainLevelIndicator(QWidget *parent)
    : QvControl(parent)
{
    setCell(makeDefaultCell());
}

QvPlainLevelIndicator::~QvPlainLevelIndicator() = default;

std::unique_ptr<QvCell> QvPlainLevelIndicator::makeDefaultCell() const
{
    return std::make_unique<QvPlainLevelIndicatorCell>();
}

QvPlainLevelIndicatorCell *QvPlainLevelIndicator::levelCell() const
{
    return dynamic_cast<QvPlainLevelIndicatorCell *>(cell());
}

double QvPlainLevelIndicator::doubleValue() const
{
    return levelCell() ? levelCell()->doubleValue() : 0.0;
}

void QvPlainLevelIndicator::setDoubleValue(double value)
{
    if (auto *level = levelCell())
        level->setDoubleValue(value);
    update();
}

double QvPlainLevelIndicator::minValue() const
{
    return levelCell() ? levelCell()->minValue() : 0.0;
}

void QvPlainLevelIndicator::setMinValue(double value)
{
    if (auto *level = levelCell())
        level->setMinValue(value);
    update();
}

double QvPlainLevelIndicator::maxValue() const
{
    return levelCell() ? levelCell()->maxValue() : 0.0;
}

void QvPlainLevelIndicator::setMaxValue(double value)
{
    if (auto *level = levelCell())
        level->setMaxValue(value);
    update();
}

void QvPlainLevelIndicator::setControlSize(QvControlSize size)
{
    if (auto *level = levelCell())
        level->setControlSize(size);
    update();
}

bool QvPlainLevelIndicator::isQuarterTurn(double degrees)
{
    const double turns = std::fmod(std::abs(degrees), 180.0);
    return std::abs(turns - 90.0) < 0.5;
}

void QvPlainLevelIndicator::setFrameRotation(double degrees)
{
    if (isQuarterTurn(degrees) != isQuarterTurn(_frameRotation))
        setGeometry(QRect(pos(), QSize(height(), width())));
    _frameRotation = degrees;
    update();
}

void QvPlainLevelIndicator::drawRect(QPainter &painter, const QRectF &dirtyRect)
{
    if (!isQuarterTurn(_frameRotation) || !cell()) {
        QvControl::drawRect(painter, dirtyRect);
        return;
    }
    // The cell draws along the height: its start at the bottom.
    painter.save();
    painter.translate(0, height());
    painter.rotate(-90.0);
    cell()->drawWithFrame(painter, QRectF(0, 0, height(), width()), this);
    painter.restore();
}
