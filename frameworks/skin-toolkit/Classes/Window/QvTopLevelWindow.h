#pragma once
// The base of the skinned top-level windows: always a frameless top-level
// widget whatever style is asked, not opaque, with a backdrop stretched
// over the window when it is built (at creation and on an image change;
// not on a resize). A press that no view took ends editing in the window
// and, where the class is movable by its background, moves the window.
// Main thread.

#include "frameworks/skin-toolkit/Classes/Window/QvWindow.h"

// Style bits as the original windows combine them.
namespace QvWindowStyleMask {
inline constexpr int borderless = 0;
inline constexpr int titled = 1 << 0;
inline constexpr int closable = 1 << 1;
inline constexpr int miniaturizable = 1 << 2;
inline constexpr int resizable = 1 << 3;
} // namespace QvWindowStyleMask

// Backing stores as the original windows name them.
namespace QvBackingStore {
inline constexpr int retained = 0;
inline constexpr int nonretained = 1;
inline constexpr int buffered = 2;
} // namespace QvBackingStore

class QvTopLevelWindow : public QvWindow
{
    Q_OBJECT

public:
    explicit QvTopLevelWindow(QWidget *parent = nullptr);

    // The frame on screen; the style, backing and deferral asked for are
    // not used: the window is frameless, buffered and not deferred.
    void initWithContentRect(const QRect &contentRect, int styleMask = QvWindowStyleMask::borderless,
                             int backing = QvBackingStore::buffered, bool defer = false);
    // The nib's frame goes through initWithContentRect.
    void initWithCoder(const QVariantMap &values) override;

    [[nodiscard]] int styleMask() const { return _styleMask; }
    [[nodiscard]] virtual bool isMovableByWindowBackground() const { return true; }
    // Whether the class asks to be on every desktop space. Qt offers no
    // portable flag for it; the request is kept and not acted on.
    [[nodiscard]] virtual bool joinsAllSpaces() const { return false; }

protected:
    [[nodiscard]] virtual QColor creationColor() const;
    void addStyle(int bits) { _styleMask |= bits; }
    [[nodiscard]] QvSkinImage namedBackdrop(const QString &name) const;

    // The window's own handler of a press that no view took.
    virtual void mouseDown(QMouseEvent *event);
    void mousePressEvent(QMouseEvent *event) override;

private:
    int _styleMask = QvWindowStyleMask::borderless;
};
