#pragma once
// An invisible hot-spot button that a device plug-in lays over one key or
// button of its device picture. It reports the pointer and Delete presses
// to a weak delegate and carries the flags and colours its key cell draws
// from; the plug-in redraws it through the setters. Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvButton.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvHoverControl.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvTransparentButtonDelegate.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvDelegatePointer.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainButton.h"

#include <cstdint>

class QvTransparentButton : public QvPlainButton, public QvHoverControl
{
    Q_OBJECT

public:
    // With the defaults: may show its hover image, clear colours.
    explicit QvTransparentButton(QWidget *parent = nullptr);
    ~QvTransparentButton() override;

    // The platform's frame initialiser alone: none of the defaults (every
    // flag off, no colours).
    void initWithFrame(const QRectF &frame);
    void initWithCoder(const QVariantMap &values) override;

    // QvHoverControl, so the hover cells work on it.
    [[nodiscard]] bool isMouseHovered() const override { return _mouseOverView; }
    [[nodiscard]] bool highlightKey() const override { return _highlightKey; }
    [[nodiscard]] bool connectedStatus() const override { return false; }
    [[nodiscard]] int state() const override { return QvPlainButton::state(); }
    [[nodiscard]] QString identifier() const override { return QvView::identifier(); }
    [[nodiscard]] QvSkinImage image() const override { return cell()->image(); }
    [[nodiscard]] QvSkinImage alternateImage() const override { return cell()->alternateImage(); }

    [[nodiscard]] bool selectionKey() const { return _selectionKey; }
    [[nodiscard]] bool highlightWithDisabledKey() const { return _highlightWithDisabledKey; }
    [[nodiscard]] bool hasPatternStyle() const { return _hasPatternStyle; }
    [[nodiscard]] bool hasHoverImage() const { return _hasHoverImage; }
    [[nodiscard]] bool macroKeysCovered() const { return _macroKeysCovered; }
    [[nodiscard]] bool keystrokeKeyHighlight() const { return _keystrokeKeyHighlight; }
    [[nodiscard]] std::int32_t keystrokeGroup() const { return _keystrokeKeyHighlightGroup; }
    // Invalid when the button has none.
    [[nodiscard]] const QColor &highlightColor() const { return _highlightColor; }
    [[nodiscard]] const QColor &selectionColor() const { return _selectionColor; }
    [[nodiscard]] const QColor &resetColor() const { return _resetColor; }
    [[nodiscard]] QvTransparentButtonDelegate *transparentButtonDelegate() const { return _delegate.get(); }

    // Store and redraw.
    void setHighlightKey(bool highlighted);
    void setSelectionKey(bool selected);
    void setHasPatternStyle(bool pattern);
    void setHasHoverImage(bool allowed);
    void setMacroKeysCovered(bool covered);
    void setColorHighlight(const QColor &color);
    void setColorSelection(const QColor &color);
    void setResetColorHighlight(const QColor &color);
    // Marks the key for good and keeps the group.
    void setKeystrokeKey(std::int32_t group);
    // Store only.
    void setIsMouseHovered(bool hovered) { _mouseOverView = hovered; }
    void setHighlightWithDisabledKey(bool disabled) { _highlightWithDisabledKey = disabled; }
    void setTransparentButtonDelegate(QvTransparentButtonDelegate *delegate) { _delegate = delegate; }

    void updateTrackingAreas() override;
    void mouseEntered(QPointF position) override;
    void mouseMoved(QPointF position) override;
    void mouseExited(QPointF position) override;
    // Delete and Forward Delete on a selected key go to the delegate.
    bool performKeyEquivalent(QKeyEvent *event) override;
    // Deletes are reported whether or not the button is enabled.
    [[nodiscard]] bool keyEquivalentsWhileDisabled() const override { return true; }

protected:
    std::unique_ptr<QvCell> makeDefaultCell() const override;

private:
    void setDefaults();
    void redrawAfter(bool &field, bool value);

    QvDelegatePointer<QvTransparentButtonDelegate> _delegate;
    bool _mouseOverView = false;
    bool _highlightKey = false;
    bool _selectionKey = false;
    bool _highlightWithDisabledKey = false;
    bool _hasPatternStyle = false;
    bool _hasHoverImage = true;
    bool _macroKeysCovered = false;
    bool _keystrokeKeyHighlight = false;
    std::int32_t _keystrokeKeyHighlightGroup = 0;
    QColor _highlightColor;
    QColor _selectionColor;
    QColor _resetColor;
};
