#pragma once
// The base of the toolkit's skinned windows. A top-level window is a
// frameless top-level widget; a child window (overlay, balloon) is a child
// widget of its parent's top-level widget, raised above its content, so it
// moves with the parent and shows in its grabs without a window manager.
// The base keeps the window vocabulary: child windows attached above a
// parent, key status (a child window is key while the keyboard focus is in
// it), first responders, the stored background colour, the scale factors
// and the backdrop, one pixmap rebuilt only on request and painted as is on
// every repaint. Main thread.

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinImage.h"
#include "frameworks/skin-toolkit/Classes/View/QvView.h"

#include <QColor>
#include <QPixmap>
#include <QPointer>

#include <optional>

class QvWindow : public QvView
{
    Q_OBJECT

public:
    explicit QvWindow(QWidget *parent = nullptr);
    ~QvWindow() override;

    // The window this one is attached to as a child window, or null.
    [[nodiscard]] QWidget *parentWindow() const { return _attachedTo; }
    // Attaches the child above the parent's top-level window (shown and
    // raised); a null parent attaches nothing.
    static void addChildWindow(QWidget *parent, QvWindow *child);
    // Ends the attachment; the child stays on screen until ordered out.
    static void removeChildWindow(QWidget *parent, QvWindow *child);
    void orderOut();

    [[nodiscard]] virtual bool canBecomeKeyWindow() const { return true; }
    [[nodiscard]] virtual bool canBecomeMainWindow() const { return true; }
    [[nodiscard]] bool isKeyWindow() const;
    void makeKeyWindow();
    // The same for any window, a plain widget included.
    static void makeKeyWindow(QWidget *window);
    // Notices of a change of key status, sent to the window directly.
    virtual void becomeKeyWindow();
    virtual void resignKeyWindow();
    // Sends the notice where the window is a toolkit window.
    static void sendBecomeKeyWindow(QWidget *window);
    static void sendResignKeyWindow(QWidget *window);

    // The focus to the view; null: the focus leaves the window's widgets,
    // which ends (and keeps) any text editing.
    bool makeFirstResponder(QvView *view);
    // The window makes itself its first responder (ends editing in it).
    void endEditing();
    // The toolkit window a widget lies in (the nearest one), or null.
    [[nodiscard]] static QvWindow *windowOf(QWidget *widget);

    // The colour is stored and returned; the backdrop does not show it.
    [[nodiscard]] QColor windowBackgroundColor() const { return _backgroundColor; }
    void setBackgroundColor(const QColor &color);

    // Stored only; the screen's device pixel ratio until set.
    void setScaleFactor(double factor) { _scaleFactor = factor; }
    [[nodiscard]] double scaleFactor() const { return _scaleFactor.value_or(devicePixelRatioF()); }
    void setCGScaleFactor(double factor) { _cgScaleFactor = factor; }
    [[nodiscard]] double cgScaleFactor() const { return _cgScaleFactor.value_or(devicePixelRatioF()); }

    // The cached backdrop and its rebuild.
    [[nodiscard]] const QPixmap &backgroundPattern() const { return _pattern; }
    void _updateWindowBackground();

protected:
    // The backdrop at the window's current size; by default the backdrop
    // image stretched over it (its role's fallback where it is missing).
    [[nodiscard]] virtual QPixmap _drawBackgroundPattern() const;
    [[nodiscard]] virtual QvSkinImage backdropImage() const { return {}; }
    // A pixmap of the window's size (at least one pixel) in one colour.
    [[nodiscard]] QPixmap blankPattern(const QColor &color = Qt::transparent) const;

    // Makes this a child window of the parent's top-level widget (its host
    // from then on), hidden; with coversParent it keeps the host's whole
    // area.
    void adoptParent(QWidget *parent, bool coversParent);
    [[nodiscard]] QWidget *givenParent() const { return _parent; }
    // Run on every resize of the window.
    virtual void windowDidResize() {}

    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void becameKey();
    void resignedKey();

private:
    QPointer<QWidget> _parent;
    QPointer<QWidget> _attachedTo;
    QPointer<QObject> _parentGuard;
    bool _coversParent = false;
    bool _patternBuilt = false;
    QColor _backgroundColor;
    QPixmap _pattern;
    std::optional<double> _scaleFactor;
    std::optional<double> _cgScaleFactor;
};
