#include "frameworks/skin-toolkit/Classes/Window/QvPopUpWindowContentView.h"

#include "frameworks/skin-toolkit/Classes/Window/QvShortcutKeys.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QKeyEvent>
#include <QMouseEvent>

QV_SKIN_TOOLKIT_CLASS(QvPopUpWindowContentView)

QvPopUpWindowContentView::QvPopUpWindowContentView(QWidget *parent)
    : QvView(parent)
{
}

bool QvPopUpWindowContentView::performKeyEquivalent(QKeyEvent *event)
{
    return QvShortcutKeys::isKeyEquivalent(event);
}

void QvPopUpWindowContentView::mousePressEvent(QMouseEvent *event)
{
    if (_popUpWindowContentViewDelegate
        && _popUpWindowContentViewDelegate->respondsToSelector(QStringLiteral("rcvMouseDownEvent")))
        _popUpWindowContentViewDelegate->rcvMouseDownEvent(event);
    QvView::mousePressEvent(event);
}
