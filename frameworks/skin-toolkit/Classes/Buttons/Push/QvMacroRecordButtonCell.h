#pragma once
// The macro record button's cell: the "button" background with a record
// symbol, or a stop symbol while recording (their "_ON" forms while
// pressed), the title in DINPro-Light 11, and the full disabled look.
// Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvSkinnedButtonCell.h"

class QvMacroRecordButtonCell : public QvSkinnedButtonCell
{
public:
    // No redraw by itself.
    [[nodiscard]] bool isRecording() const { return _isRecording; }
    void setIsRecording(bool recording) { _isRecording = recording; }

    void drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) override;
    void drawBezelWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) override;

    // The size a symbol takes when its image is missing.
    static constexpr QSizeF kFallbackSymbolSize {12.0, 12.0};

protected:
    [[nodiscard]] const QvPushButtonLook &look() const override;

private:
    bool _isRecording = false;
};
