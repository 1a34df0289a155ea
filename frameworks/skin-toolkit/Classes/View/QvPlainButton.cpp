#include "frameworks/skin-toolkit/Classes/View/QvPlainButton.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QMouseEvent>

QV_SKIN_TOOLKIT_CLASS(QvPlainButton)

QvPlainButton::QvPlainButton(QWidget *parent)
    : QvControl(parent)
{
    setCell(makeDefaultCell());
}

QvPlainButton::~QvPlainButton() = default;

std::unique_ptr<QvCell> QvPlainButton::makeDefaultCell() const
{
    return std::make_unique<QvPlainButtonCell>();
}

QvPlainButtonCell *QvPlainButton::buttonCell() const
{
    return dynamic_cast<QvPlainButtonCell *>(cell());
}

QString QvPlainButton::title() const
{
    return cell()->title();
}

void QvPlainButton::setTitle(const QString &title)
{
    cell()->setTitle(title);
    update();
}

void QvPlainButton::setImage(const QvSkinImage &image)
{
    cell()->setImage(image);
    update();
}

void QvPlainButton::setAlternateImage(const QvSkinImage &image)
{
    cell()->setAlternateImage(image);
    update();
}

int QvPlainButton::state() const
{
    return cell()->state();
}

void QvPlainButton::setState(int state)
{
    cell()->setState(state);
    update();
}

void QvPlainButton::setBezelStyle(int style)
{
    if (QvPlainButtonCell *button = buttonCell())
        button->setBezelStyle(style);
}

void QvPlainButton::setGradientType(int type)
{
    if (QvPlainButtonCell *button = buttonCell())
        button->setGradientType(type);
}

void QvPlainButton::setPressed(bool pressed)
{
    if (cell()->isHighlighted() == pressed)
        return;
    cell()->setHighlighted(pressed);
    update();
}

void QvPlainButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !isEnabled() || !cell()->isEnabled()) {
        QvControl::mousePressEvent(event);
        return;
    }
    _tracking = true;
    setPressed(true);
    event->accept();
}

void QvPlainButton::mouseMoveEvent(QMouseEvent *event)
{
    if (_tracking)
        setPressed(rect().contains(event->position().toPoint()));
    QvControl::mouseMoveEvent(event);
}

void QvPlainButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (!_tracking || event->button() != Qt::LeftButton) {
        QvControl::mouseReleaseEvent(event);
        return;
    }
    _tracking = false;
    setPressed(false);
    event->accept();
    if (rect().contains(event->position().toPoint()) && isEnabled()) {
        if (QvPlainButtonCell *button = buttonCell())
            button->performClickToggle();
        update();
        sendAction();
    }
}
