#include "frameworks/skin-toolkit/Classes/View/QvBorderlessTabView.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvBorderlessTabView)

QvBorderlessTabView::QvBorderlessTabView(QWidget *parent)
    : QvSkinnedTabView(parent)
{
}

QvBorderlessTabView::~QvBorderlessTabView() = default;
