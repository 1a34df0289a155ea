#include "frameworks/skin-toolkit/Classes/Progress/QvSkinnedProgressIndicator.h"

QvSkinnedProgressIndicator::QvSkinnedProgressIndicator(double height, QWidget *parent)
    : QvPlainProgressIndicator(parent)
    , _height(height)
{
}

QvSkinnedProgressIndicator::~QvSkinnedProgressIndicator() = default;

void QvSkinnedProgressIndicator::setUp()
{
    setUsesThreadedAnimation(false);
}

void QvSkinnedProgressIndicator::initWithFrame(const QRectF &frame)
{
    QvPlainProgressIndicator::initWithFrame(frame);
    setUp();
    setFrameHeight(_height);
}

void QvSkinnedProgressIndicator::initWithCoder(const QVariantMap &values)
{
    QvPlainProgressIndicator::initWithCoder(values);
    setUp();
    setFrameHeight(_height);
}

void QvSkinnedProgressIndicator::setDoubleValue(double value)
{
    setDoubleValueOnMainQueue(value);
}

void QvSkinnedProgressIndicator::setLodgeBarImage(const QvSkinImage &image)
{
    _lodgeBarImage = image;
    update();
}

void QvSkinnedProgressIndicator::setFillBarImage(const QvSkinImage &image)
{
    _fillBarImage = image;
    update();
}
