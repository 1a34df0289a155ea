#pragma once
// The platform's push button: a control around a button cell (a
// QvPlainButtonCell unless a nib or setCell() gives another) with the title
// centred. A press highlights the cell while the pointer stays inside; a
// release inside toggles a switch or radio cell and sends the action once;
// disabled, it ignores the mouse.
// Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvControl.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainButtonCell.h"

class QvPlainButton : public QvControl
{
    Q_OBJECT

public:
    explicit QvPlainButton(QWidget *parent = nullptr);
    ~QvPlainButton() override;

    [[nodiscard]] QString title() const;
    void setTitle(const QString &title);
    void setImage(const QvSkinImage &image);
    void setAlternateImage(const QvSkinImage &image);
    [[nodiscard]] int state() const;
    void setState(int state);
    // Stored on the cell when it is a button cell.
    void setBezelStyle(int style);
    void setGradientType(int type);
    [[nodiscard]] QvPlainButtonCell *buttonCell() const;

    // Whether a press is being tracked (the pointer went down here).
    [[nodiscard]] bool isTracking() const { return _tracking; }

protected:
    std::unique_ptr<QvCell> makeDefaultCell() const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setPressed(bool pressed);

    bool _tracking = false;
};
