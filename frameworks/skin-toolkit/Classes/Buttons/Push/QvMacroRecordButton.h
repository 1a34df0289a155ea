#pragma once
// The macro record button: its recording flag lives in its cell, a
// QvMacroRecordButtonCell (another cell answers false and ignores the
// setter). Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvPlainButton.h"

class QvMacroRecordButton : public QvPlainButton
{
    Q_OBJECT

public:
    explicit QvMacroRecordButton(QWidget *parent = nullptr);
    ~QvMacroRecordButton() override;

    [[nodiscard]] bool isRecording() const;
    // Redraws the button at once.
    void setIsRecording(bool recording);

protected:
    [[nodiscard]] std::unique_ptr<QvCell> makeDefaultCell() const override;
};
