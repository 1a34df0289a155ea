#include "frameworks/skin-toolkit/Classes/TableView/QvSettingsHighlight.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvSettingsHighlight)

QvSettingsHighlight::QvSettingsHighlight(QWidget *parent)
    : QvTableCellView(parent)
{
    // A new view has no outlets yet, so this hides nothing; a built view
    // keeps the hidden state its builder gives it.
    if (_backgroundhighlight)
        _backgroundhighlight->hide();
    if (_sideselection)
        _sideselection->hide();
}
