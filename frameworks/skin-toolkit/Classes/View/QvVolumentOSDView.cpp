#include "frameworks/skin-toolkit/Classes/View/QvVolumentOSDView.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvVolumentOSDView)

QvVolumentOSDView::QvVolumentOSDView(QWidget *parent) : QvTranslucentPanelView(15.0, 12.0, 0.5, parent) {}

QvVolumentOSDView::~QvVolumentOSDView() = default;
