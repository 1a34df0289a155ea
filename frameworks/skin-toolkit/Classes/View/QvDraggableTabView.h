#pragma once
// What the toolkit's tab views share: a press ends a text field's editing
// (unless the view holds the focus) before it selects, a press beside the
// tabs moves the window, and the stored canDrag flag (NO after loading and
// after every label drawing). Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvPlainTabView.h"

class QvDraggableTabView : public QvPlainTabView
{
    Q_OBJECT

public:
    explicit QvDraggableTabView(QWidget *parent = nullptr);
    ~QvDraggableTabView() override;

    // The base's decoding, the frame set again, canDrag NO.
    void initWithCoder(const QVariantMap &values) override;

    [[nodiscard]] bool canDrag() const { return _canDrag; }
    void setCanDrag(bool canDrag) { _canDrag = canDrag; }

    void mouseDown(QMouseEvent *event) override;
    [[nodiscard]] bool mouseDownCanMoveWindow() const override { return true; }

private:
    bool _canDrag = false;
};
