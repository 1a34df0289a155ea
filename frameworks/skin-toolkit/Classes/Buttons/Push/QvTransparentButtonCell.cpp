#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvTransparentButtonCell.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvTransparentButtonCell)

void QvTransparentButtonCell::drawWithFrame(QPainter &, const QRectF &, QWidget *) {}

void QvTransparentButtonCell::drawImage(QPainter &, const QvSkinImage &, const QRectF &, QWidget *) {}
