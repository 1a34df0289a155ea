#include "frameworks/skin-toolkit/Classes/View/QvMicNotificationView.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvMicNotificationView)

QvMicNotificationView::QvMicNotificationView(QWidget *parent) : QvTranslucentPanelView(5.0, 5.0, 0.9, parent) {}

QvMicNotificationView::~QvMicNotificationView() = default;
