#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvButtonWithEventTracker.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QMouseEvent>

QV_SKIN_TOOLKIT_CLASS(QvButtonWithEventTracker)

QvButtonWithEventTracker::QvButtonWithEventTracker(QWidget *parent)
    : QvPlainButton(parent)
{
}

QvButtonWithEventTracker::~QvButtonWithEventTracker() = default;

void QvButtonWithEventTracker::mousePressEvent(QMouseEvent *event)
{
    // Taken here, so neither the button's tracking nor a window move starts.
    event->accept();
    if (event->button() == Qt::LeftButton)
        mouseDown(event);
}

void QvButtonWithEventTracker::mouseDown(QMouseEvent *event)
{
    if (_delegate && _delegate->respondsToSelector(QStringLiteral("mouseButtonDownEvent")))
        _delegate->mouseButtonDownEvent(event);
}

void QvButtonWithEventTracker::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (event->buttons() & Qt::LeftButton)
        mouseDragged(event);
}

void QvButtonWithEventTracker::mouseDragged(QMouseEvent *) {}

void QvButtonWithEventTracker::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}
