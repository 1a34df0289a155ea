#include "frameworks/skin-toolkit/Classes/Window/QvVolumeWindow.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvVolumeWindow)
