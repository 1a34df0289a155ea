#pragma once
// The toolkit's view: a custom-painted QWidget in y-down coordinates that
// keeps the original view vocabulary. paintEvent() calls drawRect();
// setNeedsDisplay() is update(); Qt's focus is the first responder; enter,
// leave and move events become mouseEntered/Exited/Moved for the tracking
// options set; key presses are offered to performKeyEquivalent() before the
// focused widget sees them (QvKeyEquivalentFilter). Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvNibObject.h"

#include <QWidget>

class QKeyEvent;
class QPainter;

// Tracking-area option bits as the original views combine them.
namespace QvTrackingOption {
inline constexpr int mouseEnteredAndExited = 0x01;
inline constexpr int mouseMoved = 0x02;
inline constexpr int cursorUpdate = 0x04;
inline constexpr int activeInKeyWindow = 0x20;
inline constexpr int activeAlways = 0x80;
inline constexpr int inVisibleRect = 0x200;
} // namespace QvTrackingOption

class QvView : public QWidget, public QvNibObject
{
    Q_OBJECT

public:
    explicit QvView(QWidget *parent = nullptr);
    ~QvView() override;

    void initWithFrame(const QRectF &frame);
    // Frame, identifier, tag and enabled.
    void initWithCoder(const QVariantMap &values) override;

    [[nodiscard]] const QString &identifier() const { return _identifier; }
    void setIdentifier(const QString &identifier) { _identifier = identifier; }
    [[nodiscard]] int tag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

    // Drawing.
    virtual void drawRect(QPainter &painter, const QRectF &dirtyRect);
    void setNeedsDisplay() { update(); }
    void setNeedsDisplayInRect(const QRectF &rect) { update(rect.toAlignedRect()); }

    // First responder: Qt's keyboard focus.
    [[nodiscard]] virtual bool acceptsFirstResponder() const { return false; }
    virtual bool becomeFirstResponder() { return true; }
    virtual bool resignFirstResponder() { return true; }
    // Gives the view the focus (null: clears the window's focus); false when
    // the view does not take it.
    static bool makeFirstResponder(QWidget *window, QvView *view);

    // Key equivalents: answer true to take the key press.
    virtual bool performKeyEquivalent(QKeyEvent *event);
    // Whether key equivalents are offered while the view is disabled.
    [[nodiscard]] virtual bool keyEquivalentsWhileDisabled() const { return false; }

    // Pointer tracking over the whole view; 0 turns it off.
    void setTrackingOptions(int options);
    [[nodiscard]] int trackingOptions() const { return _trackingOptions; }
    // Run on show and on resize.
    virtual void updateTrackingAreas();
    virtual void mouseEntered(QPointF position) { (void)position; }
    virtual void mouseExited(QPointF position) { (void)position; }
    virtual void mouseMoved(QPointF position) { (void)position; }
    // The exit test of buttons: the window's hit test at the global point
    // still finds this view.
    [[nodiscard]] bool windowHitTestIsSelf(QPoint globalPosition) const;

    // A press on such a view moves its window.
    [[nodiscard]] virtual bool mouseDownCanMoveWindow() const { return false; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

    // Whether tracking events are delivered now (key-window areas only
    // while the window is active).
    [[nodiscard]] bool trackingIsActive() const;

private:
    QString _identifier;
    int _tag = 0;
    int _trackingOptions = 0;
};
