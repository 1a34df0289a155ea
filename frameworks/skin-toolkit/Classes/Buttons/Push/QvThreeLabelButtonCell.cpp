#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvThreeLabelButtonCell.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvDisabledLook.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"

namespace {

// A face of the toolkit, or a system family ("Arial") that fontconfig
// answers with its stand-in.
std::optional<QFont> fontOf(const QString &face, double size)
{
    if (QvFont::faceNames().contains(face))
        return QvFont::fontWithName(face, size);
    QFont font(face);
    return QvFont::withSize(font, size);
}

} // namespace

void QvThreeLabelButtonCell::setLabel(QString &label, const QString &value)
{
    label = value;
    setNeedsDisplay();
}

void QvThreeLabelButtonCell::setMainTopLabel(const QString &label)
{
    setLabel(_mainTopLabel, label);
}

void QvThreeLabelButtonCell::setCenterLabel(const QString &label)
{
    setLabel(_centerLabel, label);
}

void QvThreeLabelButtonCell::setBottomLabel(const QString &label)
{
    setLabel(_bottomLabel, label);
}

QvTextAttributes QvThreeLabelButtonCell::labelAttributes(QvThreeLabelLook::Label label, bool highlighted) const
{
    const QvThreeLabelLook &skin = threeLabelLook();
    const QvThreeLabelLook::Font &font = skin.fonts[size_t(label)];
    QvTextAttributes attributes = QvPlainButtonCell::textAttributes();
    attributes.foreground = highlighted ? skin.highlightedLabelColor : skin.labelColor;
    attributes.alignment = Qt::AlignLeft | Qt::AlignTop;
    attributes.wraps = true;
    attributes.truncatesTail = false;
    const double size = highlighted ? font.highlightedSize : font.enabledSize;
    // Without the face the label keeps the base font, at the label's size so
    // that the three lines still fit their places.
    attributes.font = fontOf(font.face, size).value_or(QvFont::withSize(attributes.font, size));
    return attributes;
}

QRectF QvThreeLabelButtonCell::labelRect(QvThreeLabelLook::Label label, const QRectF &frame) const
{
    const QvThreeLabelLook &skin = threeLabelLook();
    // The heights are places in the control view, not offsets in the frame.
    return QRectF(frame.x() + skin.left, skin.tops[size_t(label)], frame.width() - skin.narrower, frame.height());
}

void QvThreeLabelButtonCell::drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view)
{
    QvSkinnedButtonCell::drawWithFrame(painter, frame, view);
    const bool highlighted = isHighlighted();
    const std::array<const QString *, 3> labels {&_mainTopLabel, &_centerLabel, &_bottomLabel};
    for (int label = QvThreeLabelLook::Top; label <= QvThreeLabelLook::Bottom; ++label) {
        const auto which = QvThreeLabelLook::Label(label);
        labelAttributes(which, highlighted).draw(painter, *labels[size_t(label)], labelRect(which, frame));
    }
    if (!isEnabled())
        QvDisabledLook::drawOverlay(painter, frame, kDisabledInset, QvSkinColors::disabledText());
}
