#pragma once
// A sensitivity stage's button: its active flag lives in its cell, a QvSensitivityStageButtonCell
// (another cell answers false and ignores the setter). Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvPlainButton.h"

class QvSensitivityStageButton : public QvPlainButton
{
    Q_OBJECT

public:
    explicit QvSensitivityStageButton(QWidget *parent = nullptr);
    ~QvSensitivityStageButton() override;

    [[nodiscard]] bool isActive() const;
    // Redraws the button at once.
    void setIsActive(bool active);

protected:
    [[nodiscard]] std::unique_ptr<QvCell> makeDefaultCell() const override;
};
