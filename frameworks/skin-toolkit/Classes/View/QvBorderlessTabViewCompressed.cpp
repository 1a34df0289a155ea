#include "frameworks/skin-toolkit/Classes/View/QvBorderlessTabViewCompressed.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvBorderlessTabViewCompressed)

QvBorderlessTabViewCompressed::QvBorderlessTabViewCompressed(QWidget *parent)
    : QvSkinnedTabView(parent)
{
}

QvBorderlessTabViewCompressed::~QvBorderlessTabViewCompressed() = default;
