#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvButton.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvButton)

QvButton::QvButton(QWidget *parent)
    : QvPlainButton(parent)
{
    updateTrackingAreas();
    resetCursorRects();
}

QvButton::~QvButton() = default;

void QvButton::initWithCoder(const QVariantMap &values)
{
    QvPlainButton::initWithCoder(values);
    resetFlags();
}

void QvButton::resetFlags()
{
    _mouseOverView = false;
    _highlightKey = false;
    _connectedStatus = false;
}

void QvButton::setHighlightKey(bool highlighted)
{
    _highlightKey = highlighted;
    setNeedsDisplay();
}

void QvButton::setConnectedStatus(bool connected)
{
    _connectedStatus = connected;
    setNeedsDisplay();
}

void QvButton::setCursor(const std::optional<QCursor> &cursor)
{
    _cursor = cursor;
    resetCursorRects();
}

void QvButton::resetCursorRects()
{
    if (_cursor)
        QWidget::setCursor(*_cursor);
    else
        QWidget::unsetCursor();
}

void QvButton::updateTrackingAreas()
{
    // One area, made anew: the options are set again each time.
    _viewTrackingArea = kTrackingOptions;
    if (trackingOptions() != _viewTrackingArea)
        setTrackingOptions(_viewTrackingArea);
    else
        QvPlainButton::updateTrackingAreas();
}

void QvButton::mouseEntered(QPointF)
{
    if (!isEnabled())
        return;
    _mouseOverView = true;
    setNeedsDisplay();
    if (_buttonDelegate && _buttonDelegate->respondsToSelector(QStringLiteral("mouseEnteredWithSender")))
        _buttonDelegate->mouseEnteredWithSender(this);
}

void QvButton::mouseExited(QPointF position)
{
    if (!isEnabled() || windowHitTestIsSelf(mapToGlobal(position).toPoint()))
        return;
    _mouseOverView = false;
    setNeedsDisplay();
    if (_buttonDelegate && _buttonDelegate->respondsToSelector(QStringLiteral("mouseExitedWithSender")))
        _buttonDelegate->mouseExitedWithSender(this);
}
