#pragma once
// A push button that knows when the pointer is over it (tracked while its
// window is the active one), can be lit from outside (a highlighted key, a
// connected mark), tells a delegate when the pointer comes and goes, and can
// show a cursor of its own. The hover cells read it through QvHoverControl.
// Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvButtonDelegate.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvHoverControl.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainButton.h"

#include <QCursor>

#include <optional>

class QvButton : public QvPlainButton, public QvHoverControl
{
    Q_OBJECT

public:
    explicit QvButton(QWidget *parent = nullptr);
    ~QvButton() override;

    void initWithCoder(const QVariantMap &values) override;

    // The hover flag; the setter does not redraw.
    [[nodiscard]] bool isMouseHovered() const override { return _mouseOverView; }
    void setIsMouseHovered(bool hovered) { _mouseOverView = hovered; }
    // Lit from outside; the setters redraw.
    [[nodiscard]] bool highlightKey() const override { return _highlightKey; }
    void setHighlightKey(bool highlighted);
    [[nodiscard]] bool connectedStatus() const override { return _connectedStatus; }
    void setConnectedStatus(bool connected);

    [[nodiscard]] int state() const override { return QvPlainButton::state(); }
    [[nodiscard]] QString identifier() const override { return QvView::identifier(); }
    [[nodiscard]] QvSkinImage image() const override { return cell()->image(); }
    [[nodiscard]] QvSkinImage alternateImage() const override { return cell()->alternateImage(); }

    // Not owned.
    [[nodiscard]] QvButtonDelegate *buttonDelegate() const { return _buttonDelegate; }
    void setButtonDelegate(QvButtonDelegate *delegate) { _buttonDelegate = delegate; }

    // Shown over the whole button; none leaves the default cursor.
    [[nodiscard]] const std::optional<QCursor> &cursor() const { return _cursor; }
    void setCursor(const std::optional<QCursor> &cursor);
    void resetCursorRects();

    void updateTrackingAreas() override;
    void mouseEntered(QPointF position) override;
    void mouseExited(QPointF position) override;

    // The tracking of the buttons: entered and exited, moves, while the
    // window is active, over the visible rectangle.
    static constexpr int kTrackingOptions = QvTrackingOption::mouseEnteredAndExited | QvTrackingOption::mouseMoved
        | QvTrackingOption::activeInKeyWindow | QvTrackingOption::inVisibleRect;

private:
    void resetFlags();

    bool _mouseOverView = false;
    bool _highlightKey = false;
    bool _connectedStatus = false;
    // The tracking area is the view's tracking options (see QvView).
    int _viewTrackingArea = 0;
    QvButtonDelegate *_buttonDelegate = nullptr;
    std::optional<QCursor> _cursor;
};
