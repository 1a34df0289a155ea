#pragma once
// A checkbox button without a focus ring that ends the editing in its window
// when clicked: a press first clears the window's focus (unless the
// checkbox itself has it), then the standard click runs. Its cell is a
// QvBigLabelCheckboxCell unless a nib gives another. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvPlainButton.h"

class QvBigLabelCheckbox : public QvPlainButton
{
    Q_OBJECT

public:
    explicit QvBigLabelCheckbox(QWidget *parent = nullptr);
    ~QvBigLabelCheckbox() override;

    void initWithCoder(const QVariantMap &values) override;
    // The press: the focus goes, then the standard tracking runs.
    void mouseDown(QMouseEvent *event);

protected:
    [[nodiscard]] std::unique_ptr<QvCell> makeDefaultCell() const override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void removeFocusRing();
};
