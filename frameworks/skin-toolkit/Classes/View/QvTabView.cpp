#include "frameworks/skin-toolkit/Classes/View/QvTabView.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvTabView)

QvTabView::QvTabView(QWidget *parent)
    : QvSkinnedTabView(parent)
{
}

QvTabView::~QvTabView() = default;

void QvTabView::setSelectedTextColor(const QColor &color)
{
    if (color == selectedTextColor())
        return;
    QvSkinnedTabView::setSelectedTextColor(color);
    update();
}

void QvTabView::setNormalTextColor(const QColor &color)
{
    if (color == normalTextColor())
        return;
    QvSkinnedTabView::setNormalTextColor(color);
    update();
}
