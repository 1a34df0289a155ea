#pragma once
// The cell view of one lighting-settings row: its background highlight and
// side selection images, the buttons that edit the row's effect and show or
// hide its layer, and the effect swatch. The outlets are views inside the
// cell view (owned by it through Qt's parent), set by whoever builds it.
// Main thread.

#include "frameworks/skin-toolkit/Classes/TableView/QvTableCellView.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainButton.h"
#include "frameworks/skin-toolkit/Classes/View/QvPrismelHoverView.h"

#include <QLabel>
#include <QPointer>

class QvSettingsHighlight : public QvTableCellView
{
    Q_OBJECT

public:
    explicit QvSettingsHighlight(QWidget *parent = nullptr);

    [[nodiscard]] QLabel *backgroundhighlight() const { return _backgroundhighlight; }
    void setBackgroundhighlight(QLabel *view) { _backgroundhighlight = view; }
    [[nodiscard]] QLabel *sideselection() const { return _sideselection; }
    void setSideselection(QLabel *view) { _sideselection = view; }
    [[nodiscard]] QvPlainButton *modifyEffectBtn() const { return _modifyEffectBtn; }
    void setModifyEffectBtn(QvPlainButton *button) { _modifyEffectBtn = button; }
    [[nodiscard]] QvPlainButton *showHideLayerBtn() const { return _showHideLayerBtn; }
    void setShowHideLayerBtn(QvPlainButton *button) { _showHideLayerBtn = button; }
    // The swatch, a view of the device editors' family; like the outlets it
    // reads as null once it has gone away.
    [[nodiscard]] QvPrismelHoverView *prismelHoverView() const { return _prismelHoverView; }
    void setPrismelHoverView(QvPrismelHoverView *view) { _prismelHoverView = view; }

private:
    QPointer<QLabel> _backgroundhighlight;
    QPointer<QLabel> _sideselection;
    QPointer<QvPlainButton> _modifyEffectBtn;
    QPointer<QvPlainButton> _showHideLayerBtn;
    QPointer<QvPrismelHoverView> _prismelHoverView;
};
