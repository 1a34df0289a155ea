#include "frameworks/skin-toolkit/Classes/TableView/QvMacroCell.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QPainter>

QV_SKIN_TOOLKIT_CLASS(QvMacroCell)

QvMacroCell &QvMacroCell::initWithCellController(std::shared_ptr<QvMacroCellController> controller)
{
    _macroCellController = std::move(controller);
    return *this;
}

void QvMacroCell::setController(std::shared_ptr<QvMacroCellController> controller)
{
    if (controller)
        _macroCellController = std::move(controller);
}

void QvMacroCell::drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view)
{
    const QRectF wider = frame.adjusted(0, 0, kWider, 0);
    const bool lit = isHighlighted() && view && view->hasFocus();
    painter.fillRect(wider, lit ? QvSkinColors::greenColor() : QvSkinColors::blackColor());
    if (!_macroCellController)
        return;
    if (QLabel *label = _macroCellController->macroTypeLabel()) {
        QPalette colors = label->palette();
        colors.setColor(QPalette::WindowText, lit ? QvSkinColors::blackColor() : QvSkinColors::whiteColor());
        if (colors != label->palette())
            label->setPalette(colors);
    }
    _macroCellController->drawInParentView(view, wider);
}
