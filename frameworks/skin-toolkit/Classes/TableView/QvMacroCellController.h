#pragma once
// The controller of a macro row's view: made with init() it builds the view
// registered as "QvMacroCellView" (a view made in code, whose children named
// "macroTypeLabel" and "macroTypeImageView" are its outlets) and answers
// null when no such view is registered; initWithType() makes one without a
// view. drawInParentView() places the view over the cell. Main thread.

#include "frameworks/skin-toolkit/Classes/TableView/QvTableViewCellController.h"

#include "frameworks/skin-toolkit/Classes/View/QvView.h"

#include <QLabel>
#include <QPointer>

#include <memory>


class QvMacroCellController : public QvTableViewCellController
{
public:
    QvMacroCellController();
    ~QvMacroCellController() override;

    [[nodiscard]] static std::unique_ptr<QvMacroCellController> init();
    [[nodiscard]] static std::unique_ptr<QvMacroCellController> initWithType(int type);

    // Puts "keyuparrow.png" into the type image view.
    void awakeFromNib() override;
    void drawInParentView(QWidget *parent, const QRectF &frame) override;

    [[nodiscard]] int macroType() const { return _macroType; }
    void setMacroType(int type) { _macroType = type; }
    [[nodiscard]] QvView *view() const { return _view; }
    [[nodiscard]] QLabel *macroTypeLabel() const { return _macroTypeLabel; }
    [[nodiscard]] QLabel *macroTypeImageView() const { return _macroTypeImageView; }

    static constexpr char kViewName[] = "QvMacroCellView";

private:
    int _macroType = 0;
    // Owned here until a parent view takes it.
    std::unique_ptr<QvView> _ownedView;
    QPointer<QvView> _view;
    QPointer<QLabel> _macroTypeLabel;
    QPointer<QLabel> _macroTypeImageView;
};
