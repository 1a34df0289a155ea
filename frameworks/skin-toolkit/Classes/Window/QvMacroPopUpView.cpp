#include "frameworks/skin-toolkit/Classes/Window/QvMacroPopUpView.h"

#include "frameworks/skin-toolkit/Classes/Window/QvShortcutKeys.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QMouseEvent>

QV_SKIN_TOOLKIT_CLASS(QvMacroPopUpView)

QvMacroPopUpView::QvMacroPopUpView(QWidget *parent)
    : QvView(parent)
{
}

void QvMacroPopUpView::initWithCoder(const QVariantMap &values)
{
    QvView::initWithCoder(values);
    _isRecording = false;
}

bool QvMacroPopUpView::performKeyEquivalent(QKeyEvent *event)
{
    return _isRecording && QvShortcutKeys::isKeyEquivalent(event);
}

void QvMacroPopUpView::mousePressEvent(QMouseEvent *event)
{
    mouseDown(event);
}

void QvMacroPopUpView::mouseDown(QMouseEvent *event)
{
    makeFirstResponder(window(), this);
    QvView::mousePressEvent(event);
}
