#include "frameworks/skin-toolkit/Classes/View/QvTablessTabView.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvTablessTabView)

QvTablessTabView::QvTablessTabView(QWidget *parent)
    : QvDraggableTabView(parent)
{
}

QvTablessTabView::~QvTablessTabView() = default;
