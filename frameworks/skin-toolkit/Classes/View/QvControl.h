#pragma once
// A control: a toolkit view that owns its cell and draws it over its whole
// bounds. The control's enabled state is its cell's; action() is the
// target-action message. From a nib, "cellClass" names the cell's class
// (created through the registry) and the rest of the values go to the cell
// as well. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvCell.h"
#include "frameworks/skin-toolkit/Classes/View/QvView.h"

#include <memory>

class QvControl : public QvView
{
    Q_OBJECT

public:
    explicit QvControl(QWidget *parent = nullptr);
    ~QvControl() override;

    void initWithCoder(const QVariantMap &values) override;

    [[nodiscard]] QvCell *cell() const { return _cell.get(); }
    // Takes the cell (null keeps the current one); the cell draws for this control.
    void setCell(std::unique_ptr<QvCell> cell);

    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;
    [[nodiscard]] bool acceptsFirstResponder() const override { return isEnabled(); }

    // Sends the action once.
    void sendAction() { emit action(); }

signals:
    void action();

protected:
    void changeEvent(QEvent *event) override;
    // The cell a control of this class starts with.
    [[nodiscard]] virtual std::unique_ptr<QvCell> makeDefaultCell() const;

private:
    std::unique_ptr<QvCell> _cell;
};
