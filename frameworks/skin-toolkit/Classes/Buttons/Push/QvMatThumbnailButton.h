#pragma once
// A mouse mat's thumbnail button: its active flag lives in its cell, a QvMatThumbnailButtonCell
// (another cell answers false and ignores the setter). Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvPlainButton.h"

class QvMatThumbnailButton : public QvPlainButton
{
    Q_OBJECT

public:
    explicit QvMatThumbnailButton(QWidget *parent = nullptr);
    ~QvMatThumbnailButton() override;

    [[nodiscard]] bool isActive() const;
    // Redraws the button at once.
    void setIsActive(bool active);

protected:
    [[nodiscard]] std::unique_ptr<QvCell> makeDefaultCell() const override;
};
