#include "frameworks/skin-toolkit/Classes/Buttons/Checkbox/QvBigLabelCheckbox.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Checkbox/QvBigLabelCheckboxCell.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QMouseEvent>

QV_SKIN_TOOLKIT_CLASS(QvBigLabelCheckbox)

QvBigLabelCheckbox::QvBigLabelCheckbox(QWidget *parent)
    : QvPlainButton(parent)
{
    setCell(makeDefaultCell());
    removeFocusRing();
}

QvBigLabelCheckbox::~QvBigLabelCheckbox() = default;

void QvBigLabelCheckbox::initWithCoder(const QVariantMap &values)
{
    QvPlainButton::initWithCoder(values);
    removeFocusRing();
}

void QvBigLabelCheckbox::removeFocusRing()
{
    setAttribute(Qt::WA_MacShowFocusRect, false);
    if (auto *toggle = dynamic_cast<QvToggleButtonCell *>(cell()))
        toggle->setShowsFocusRing(false);
}

std::unique_ptr<QvCell> QvBigLabelCheckbox::makeDefaultCell() const
{
    return std::make_unique<QvBigLabelCheckboxCell>();
}

void QvBigLabelCheckbox::mousePressEvent(QMouseEvent *event)
{
    mouseDown(event);
}

void QvBigLabelCheckbox::mouseDown(QMouseEvent *event)
{
    // Ends the editing of a text field of the window before the click.
    QWidget *top = window();
    if (top && top->focusWidget() != this)
        QvView::makeFirstResponder(top, nullptr);
    QvPlainButton::mousePressEvent(event);
}
