#pragma once
// The text cell that the skinned lists share: it keeps an attribute
// dictionary whose entries win over the platform's attributes, draws only
// its text (no background, no highlight colour), and its text never turns
// to the selected look. The notification, add-on and import/export cells
// differ only in their set-up. Main thread.

#include "frameworks/skin-toolkit/Classes/TableView/QvTableTextAttributes.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvPlainTextFieldCell.h"

class QvTableAttributedTextCell : public QvPlainTextFieldCell
{
public:
    QvTableAttributedTextCell();

    // A copy is kept; none leaves the platform's attributes in force.
    void setTableTextAttributes(std::optional<QvTableTextAttributes> attributes) { _attributes = std::move(attributes); }
    [[nodiscard]] const std::optional<QvTableTextAttributes> &tableTextAttributes() const { return _attributes; }

    void setVerticalCentering(bool centering) { setVerticallyCentered(centering); }

    void drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) override;
    [[nodiscard]] QvTextAttributes textAttributes() const override;
    [[nodiscard]] std::optional<QColor> highlightColorWithFrame(const QRectF &frame, QWidget *view) const override;
    [[nodiscard]] QvBackgroundStyle interiorBackgroundStyle() const override { return QvBackgroundStyle::Light; }

private:
    std::optional<QvTableTextAttributes> _attributes;
};
