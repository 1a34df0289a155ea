#include "frameworks/skin-toolkit/Classes/View/QvSkinnedTabView.h"

QvSkinnedTabView::QvSkinnedTabView(QWidget *parent)
    : QvDraggableTabView(parent)
{
}

QvSkinnedTabView::~QvSkinnedTabView() = default;
