#pragma once
// A table cell that shows a macro cell controller's view over itself,
// 5 points wider than its frame: green with a black label while highlighted
// in a table that has the focus, else black with a white label.
// Main thread.

#include "frameworks/skin-toolkit/Classes/TableView/QvMacroCellController.h"
#include "frameworks/skin-toolkit/Classes/View/QvCell.h"

#include <memory>

class QvMacroCell : public QvCell
{
public:
    QvMacroCell() = default;

    // The controller is shared with whoever made it.
    QvMacroCell &initWithCellController(std::shared_ptr<QvMacroCellController> controller);
    // Null leaves the controller as it is.
    void setController(std::shared_ptr<QvMacroCellController> controller);
    [[nodiscard]] QvMacroCellController *getController() const { return _macroCellController.get(); }

    void drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) override;

    static constexpr qreal kWider = 5;

private:
    std::shared_ptr<QvMacroCellController> _macroCellController;
};
