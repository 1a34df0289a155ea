#pragma once
// The view of the macro insertion overlay in which the user inserts or
// records macro events: while recording it takes every key equivalent, so
// no shortcut of the window fires; a click gives it the focus. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvView.h"

class QvMacroPopUpView : public QvView
{
    Q_OBJECT

public:
    explicit QvMacroPopUpView(QWidget *parent = nullptr);

    [[nodiscard]] bool isRecording() const { return _isRecording; }
    void setIsRecording(bool recording) { _isRecording = recording; }

    void initWithCoder(const QVariantMap &values) override;
    [[nodiscard]] bool acceptsFirstResponder() const override { return true; }
    bool performKeyEquivalent(QKeyEvent *event) override;

    // Takes the focus, then the standard handling.
    virtual void mouseDown(QMouseEvent *event);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool _isRecording = false;
};
