#pragma once
// The text cell of the selection list: no fill unless selected, the
// "leftnav_hover" pattern behind a selected row's title (black at 0.8 while
// the cell is being edited, one point in at the left, top and bottom), the
// title white while selected and grey otherwise. Main thread.

#include "frameworks/skin-toolkit/Classes/TableView/QvTableTextAttributes.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvPlainTextFieldCell.h"

class QvTableViewWithSelectionTextFieldCell : public QvPlainTextFieldCell
{
public:
    QvTableViewWithSelectionTextFieldCell();

    QvTableViewWithSelectionTextFieldCell &initTextCell(const QString &title);
    void initWithCoder(const QVariantMap &values) override;

    // A copy is kept; none leaves the platform's attributes in force.
    void setTableWithSelectionTextAttributes(std::optional<QvTableTextAttributes> attributes)
    {
        _tableWithSelectionTextAttributes = std::move(attributes);
    }

    // The window's field editor has the focus and edits this control view.
    [[nodiscard]] bool hasFocus(QWidget *controlView) const;

    void drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) override;
    [[nodiscard]] QvTextAttributes textAttributes() const override;
    [[nodiscard]] std::optional<QColor> highlightColorWithFrame(const QRectF &frame, QWidget *view) const override;
    [[nodiscard]] QvBackgroundStyle interiorBackgroundStyle() const override { return QvBackgroundStyle::Light; }

private:
    std::optional<QvTableTextAttributes> _tableWithSelectionTextAttributes;
};
