#include "frameworks/skin-toolkit/Classes/View/QvAnimatingTextView.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvAnimationTiming.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"
#include "platform/foundation/MainQueue.h"

#include <QPainter>
#include <QPointer>

#include <memory>

QV_SKIN_TOOLKIT_CLASS(QvAnimatingTextView)

namespace {

QColor textColor()
{
    return QvSkinColors::srgb(125, 125, 125);
}

} // namespace

QvAnimatingTextView::QvAnimatingTextView(QWidget *parent)
    : QvView(parent)
    , _animateTimer(QStringLiteral("com.quorvik.animatingtext"))
{
}

QvAnimatingTextView::~QvAnimatingTextView()
{
    _animateTimer.stop();
}

void QvAnimatingTextView::initializeViewWithTextArray(const QStringList &textArray, float repeatTimeInterval,
                                                      float fontSize)
{
    if (textArray.isEmpty())
        return;
    _repeatTimeInterval = repeatTimeInterval;
    _textArray = textArray;
    _font = QvFont::getDefaultMediumFont(fontSize).value_or(QvFont::systemFontOfSize(fontSize));
    _hasTextLayer = true;
    _string.clear();
    hide();
}

void QvAnimatingTextView::startAnimation()
{
    if (_animateTimer.isValid())
        return;
    show();
    // The counter lives on the worker, in the tick; each worker starts at 0.
    auto counter = std::make_shared<qsizetype>(0);
    _animateTimer.start(QvAnimationTiming::kFirstFire, QvAnimationTiming::periodOf(_repeatTimeInterval),
                        [self = QPointer<QvAnimatingTextView>(this), texts = _textArray, counter] {
                            if (*counter >= texts.size()) {
                                *counter = 0; // the last text stays one more period
                                return;
                            }
                            qv::MainQueue::async([self, text = texts.at((*counter)++)] {
                                if (self && self->_animateTimer.isValid()) {
                                    self->_string = text;
                                    self->update();
                                }
                            });
                        });
}

void QvAnimatingTextView::stopAnimation()
{
    _animateTimer.stop();
    hide();
}

void QvAnimatingTextView::drawRect(QPainter &painter, const QRectF &)
{
    if (!_hasTextLayer || _string.isEmpty())
        return;
    painter.save();
    painter.setFont(_font);
    painter.setPen(textColor());
    painter.drawText(QRectF(rect()), Qt::AlignLeft | Qt::AlignTop, _string);
    painter.restore();
}
