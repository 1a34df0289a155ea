#include "frameworks/skin-toolkit/Classes/TextFields/QvBigEditableTextField.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvBigEditableTextField)
