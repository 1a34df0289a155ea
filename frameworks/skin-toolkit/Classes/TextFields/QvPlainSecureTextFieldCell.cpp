#include "frameworks/skin-toolkit/Classes/TextFields/QvPlainSecureTextFieldCell.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvPlainSecureTextFieldCell)
