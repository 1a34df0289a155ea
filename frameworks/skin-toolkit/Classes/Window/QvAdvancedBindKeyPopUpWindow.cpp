#include "frameworks/skin-toolkit/Classes/Window/QvAdvancedBindKeyPopUpWindow.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvAdvancedBindKeyPopUpWindow)
