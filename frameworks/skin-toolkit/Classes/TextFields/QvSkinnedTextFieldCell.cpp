#include "frameworks/skin-toolkit/Classes/TextFields/QvSkinnedTextFieldCell.h"

#include "frameworks/skin-toolkit/Classes/TextFields/QvFieldEditor.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvPlainTextField.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal kRingRadius = 3.0;
constexpr qreal kSkinnedTextFieldCellRingWidth = 2.0;
constexpr qreal kRingFillInset = 2.0;

bool inKeyWindow(const QWidget *view)
{
    return view && view->window() && view->window()->isActiveWindow();
}

} // namespace

QvSkinnedTextFieldCell::QvSkinnedTextFieldCell()
    : _backgroundFillColor(QvSkinColors::blackColor())
    , _borderFillColor(QvSkinColors::grayColor())
{
}

void QvSkinnedTextFieldCell::setUp(bool editable, std::optional<QColor> background, float regularFontSize)
{
    setEditable(editable);
    setFocusRingType(QvFocusRingType::None);
    setDrawsBackground(false);
    if (background)
        setBackgroundColor(*background);
    if (regularFontSize > 0) {
        if (auto font = QvFont::getDefaultRegularFont(regularFontSize))
            setFont(*font);
    }
}

void QvSkinnedTextFieldCell::setFillColors(const QColor &background, const QColor &border)
{
    _backgroundFillColor = background;
    _borderFillColor = border;
}

bool QvSkinnedTextFieldCell::hasFocus(QWidget *controlView) const
{
    if (!controlView || !controlView->window())
        return false;
    QWidget *window = controlView->window();
    auto *editor = qobject_cast<QvFieldEditor *>(window->focusWidget());
    if (!editor || !editor->isVisible())
        return false;
    if (look().focusTestChecksEditor && QvFieldEditor::forWindow(window, false) == nullptr)
        return false;
    return static_cast<QWidget *>(editor->delegate()) == controlView;
}

const QvSkinImage &QvSkinnedTextFieldCell::errorOrBackground() const
{
    const QvTextFieldLook &classLook = look();
    return _isError && classLook.error.isSet() ? classLook.error : classLook.background;
}

void QvSkinnedTextFieldCell::drawBox(QPainter &painter, const QvSkinImage &image, const QRectF &frame) const
{
    if (image.isSet())
        image.drawInRect(painter, frame);
}

void QvSkinnedTextFieldCell::drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view)
{
    const QvTextFieldLook &classLook = look();
    using Drawing = QvTextFieldLook::Drawing;
    switch (classLook.drawing) {
    case Drawing::Standard:
    case Drawing::Icon:
    case Drawing::BackgroundOnly: {
        const QvSkinImage &normal = classLook.drawing == Drawing::Standard ? errorOrBackground() : classLook.background;
        drawBox(painter, hasFocus(view) && classLook.focusRing.isSet() ? classLook.focusRing : normal, frame);
        if (classLook.drawing == Drawing::Icon)
            drawIcon(painter, view);
        if (classLook.drawing != Drawing::BackgroundOnly)
            styleFieldEditor(view, classLook.drawing == Drawing::Standard && classLook.recoloursInInactiveWindow);
        break;
    }
    case Drawing::DrawnFocusRing:
        if (!isEnabled()) {
            drawBox(painter, errorOrBackground(), frame);
            break;
        }
        if (hasFocus(view)) {
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setPen(QPen(QvSkinColors::whiteColor(), kSkinnedTextFieldCellRingWidth));
            painter.setBrush(Qt::NoBrush);
            const QRectF ring = frame.translated(0.5, 0.5).adjusted(0, 0, -1, -1);
            painter.drawRoundedRect(ring, kRingRadius, kRingRadius);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.fillRect(frame.adjusted(kRingFillInset, kRingFillInset, -kRingFillInset, -kRingFillInset),
                             QvSkinColors::calibratedWhite(0.2f, 0.7f));
            painter.restore();
        } else {
            drawBox(painter, errorOrBackground(), frame);
        }
        styleFieldEditor(view, classLook.recoloursInInactiveWindow);
        break;
    case Drawing::FocusFlag:
        // Redrawn when the focus flag, the error state or the key window
        // changes (the field sees to that), never from here.
        if (inKeyWindow(view))
            drawBox(painter, focusFlag() ? classLook.focusRing : errorOrBackground(), frame);
        else
            drawBox(painter, classLook.background, frame);
        styleFieldEditor(view, false);
        break;
    }
    drawInteriorWithFrame(painter, frame, view);
}

void QvSkinnedTextFieldCell::styleFieldEditor(QWidget *view, bool recolour)
{
    QvFieldEditor *editor = view ? QvFieldEditor::forWindow(view->window(), false) : nullptr;
    if (!editor)
        return;
    const QvTextFieldLook &classLook = look();
    QPalette colors = editor->palette();
    // The caret colour (classLook.caret) has no place in Qt: the caret takes
    // the text colour.
    if (recolour) {
        if (!inKeyWindow(view)) {
            _windowIsJustSetToActive = true;
            if (editor->hasSelectedText()) {
                colors.setColor(QPalette::Inactive, QPalette::HighlightedText, classLook.selectedText);
                colors.setColor(QPalette::Inactive, QPalette::Text, classLook.enabledText);
            }
        } else if (_windowIsJustSetToActive) {
            for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
                colors.setColor(group, QPalette::Text, classLook.enabledText);
            _windowIsJustSetToActive = false;
        }
    }
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        colors.setColor(group, QPalette::Highlight, classLook.highlightBackground);
    if (colors != editor->palette())
        editor->setPalette(colors);
}

QvTextAttributes QvSkinnedTextFieldCell::textAttributes() const
{
    QvTextAttributes attributes = QvPlainTextFieldCell::textAttributes();
    attributes.foreground = interiorColor();
    const QvTextFieldLook &classLook = look();
    if (classLook.face) {
        if (auto font = classLook.face(classLook.fontSize))
            attributes.font = *font;
    }
    return attributes;
}

QColor QvSkinnedTextFieldCell::interiorColor() const
{
    return isEnabled() ? look().enabledText : look().disabledText;
}

QRectF QvSkinnedTextFieldCell::drawingRectForBounds(const QRectF &bounds) const
{
    const QRectF base = QvPlainTextFieldCell::drawingRectForBounds(bounds);
    return look().textRect ? look().textRect(base) : base;
}
