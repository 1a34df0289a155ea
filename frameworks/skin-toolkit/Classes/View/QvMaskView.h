#pragma once
// An invisible view over a device picture that finds hot spots by colour:
// its mask image paints every hot spot in a flat colour of its own, and the
// view reports the colour under the pointer as hex colour text on movement
// and on a click (press and release on the same colour). Main thread.

#include "frameworks/skin-toolkit/Classes/Utility/QvDelegatePointer.h"
#include "frameworks/skin-toolkit/Classes/View/QvMaskViewDelegate.h"
#include "frameworks/skin-toolkit/Classes/View/QvView.h"

#include <QImage>

class QvMaskView : public QvView
{
    Q_OBJECT

public:
    explicit QvMaskView(QWidget *parent = nullptr);
    ~QvMaskView() override;

    void initWithCoder(const QVariantMap &values) override;

    // The mask, scaled to the view's size point for point.
    void setBackgroundImage(const QImage &image);
    [[nodiscard]] const QImage &backgroundImage() const { return _backgroundImage; }
    // The hex colour of the mask at a view point; null outside the image.
    [[nodiscard]] QString colorHexAt(QPointF point) const;

    [[nodiscard]] bool isMouseHovered() const { return _mouseOverView; }
    void setIsMouseHovered(bool hovered) { _mouseOverView = hovered; }
    [[nodiscard]] bool highlightKey() const { return _highlightKey; }
    void setHighlightKey(bool highlighted);
    [[nodiscard]] bool highlightWithDisabledKey() const { return _highlightWithDisabledKey; }
    void setHighlightWithDisabledKey(bool disabled) { _highlightWithDisabledKey = disabled; }
    [[nodiscard]] const QString &mouseDownHex() const { return _mouseDownHex; }
    void setMouseDownHex(const QString &hex) { _mouseDownHex = hex; }
    [[nodiscard]] QvMaskViewDelegate *maskViewDelegate() const { return _delegate.get(); }
    void setMaskViewDelegate(QvMaskViewDelegate *delegate) { _delegate = delegate; }

    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;
    void updateTrackingAreas() override;
    void mouseEntered(QPointF position) override;
    void mouseMoved(QPointF position) override;
    void mouseExited(QPointF position) override;
    void mouseDown(QPointF position);
    void mouseUp(QPointF position);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QvDelegatePointer<QvMaskViewDelegate> _delegate;
    QImage _backgroundImage;
    // The mask at the view's size, made when first read at that size.
    mutable QImage _scaledMask;
    bool _mouseOverView = false;
    bool _highlightKey = false;
    bool _highlightWithDisabledKey = false;
    QString _mouseDownHex;
};
