#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvTransparentButton.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvTransparentButtonCell.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QKeyEvent>

QV_SKIN_TOOLKIT_CLASS(QvTransparentButton)

QvTransparentButton::QvTransparentButton(QWidget *parent)
    : QvPlainButton(parent)
{
    setCell(makeDefaultCell());
    setDefaults();
    updateTrackingAreas();
}

QvTransparentButton::~QvTransparentButton() = default;

std::unique_ptr<QvCell> QvTransparentButton::makeDefaultCell() const
{
    return std::make_unique<QvTransparentButtonCell>();
}

void QvTransparentButton::setDefaults()
{
    _mouseOverView = false;
    _highlightKey = false;
    _selectionKey = false;
    _highlightWithDisabledKey = false;
    _hasPatternStyle = false;
    _hasHoverImage = true;
    _macroKeysCovered = false;
    _keystrokeKeyHighlight = false;
    _keystrokeKeyHighlightGroup = 0;
    _highlightColor = QvSkinColors::clearColor();
    _selectionColor = QvSkinColors::clearColor();
    _resetColor = QvSkinColors::clearColor();
}

void QvTransparentButton::initWithFrame(const QRectF &frame)
{
    QvView::initWithFrame(frame);
    setDefaults();
    _hasHoverImage = false;
    _highlightColor = QColor();
    _selectionColor = QColor();
    _resetColor = QColor();
}

void QvTransparentButton::initWithCoder(const QVariantMap &values)
{
    QvPlainButton::initWithCoder(values);
    setDefaults();
}

void QvTransparentButton::redrawAfter(bool &field, bool value)
{
    field = value;
    setNeedsDisplay();
}

void QvTransparentButton::setHighlightKey(bool highlighted) { redrawAfter(_highlightKey, highlighted); }
void QvTransparentButton::setSelectionKey(bool selected) { redrawAfter(_selectionKey, selected); }
void QvTransparentButton::setHasPatternStyle(bool pattern) { redrawAfter(_hasPatternStyle, pattern); }
void QvTransparentButton::setHasHoverImage(bool allowed) { redrawAfter(_hasHoverImage, allowed); }
void QvTransparentButton::setMacroKeysCovered(bool covered) { redrawAfter(_macroKeysCovered, covered); }

void QvTransparentButton::setColorHighlight(const QColor &color)
{
    _highlightColor = color;
    setNeedsDisplay();
}

void QvTransparentButton::setColorSelection(const QColor &color)
{
    _selectionColor = color;
    setNeedsDisplay();
}

void QvTransparentButton::setResetColorHighlight(const QColor &color)
{
    _resetColor = color;
    setNeedsDisplay();
}

void QvTransparentButton::setKeystrokeKey(std::int32_t group)
{
    _keystrokeKeyHighlight = true;
    _keystrokeKeyHighlightGroup = group;
    setNeedsDisplay();
}

void QvTransparentButton::updateTrackingAreas()
{
    if (trackingOptions() != QvButton::kTrackingOptions)
        setTrackingOptions(QvButton::kTrackingOptions);
    else
        QvPlainButton::updateTrackingAreas();
}

void QvTransparentButton::mouseEntered(QPointF)
{
    if (!isEnabled())
        return;
    if (auto *delegate = _delegate.implementing(QStringLiteral("mouseEnteredWithIdentifier")))
        delegate->mouseEnteredWithIdentifier(tag());
    if (auto *delegate = _delegate.implementing(QStringLiteral("mouseEnteredWithSender"))) {
        _mouseOverView = true;
        delegate->mouseEnteredWithSender(this);
    }
}

void QvTransparentButton::mouseMoved(QPointF)
{
    if (!isEnabled())
        return;
    if (auto *delegate = _delegate.implementing(QStringLiteral("mouseMovedWithSender")))
        delegate->mouseMovedWithSender(this);
}

void QvTransparentButton::mouseExited(QPointF position)
{
    if (!isEnabled())
        return;
    const auto sendIdentifier = [this] {
        if (auto *delegate = _delegate.implementing(QStringLiteral("mouseExitedWithIdentifier")))
            delegate->mouseExitedWithIdentifier(tag());
    };
    sendIdentifier();
    if (windowHitTestIsSelf(mapToGlobal(position).toPoint())) {
        // Still over the button: in the key window the pointer has not left.
        if (window()->isActiveWindow())
            return;
        sendIdentifier();
    }
    if (auto *delegate = _delegate.implementing(QStringLiteral("mouseExitedWithSender"))) {
        _mouseOverView = false;
        delegate->mouseExitedWithSender(this);
    }
}

bool QvTransparentButton::performKeyEquivalent(QKeyEvent *event)
{
    const bool deleteKey = event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
    if (_selectionKey && deleteKey) {
        if (auto *delegate = _delegate.implementing(QStringLiteral("deleteEventCallbackWithSender"))) {
            delegate->deleteEventCallbackWithSender(this);
            return true;
        }
    }
    return QvPlainButton::performKeyEquivalent(event);
}
