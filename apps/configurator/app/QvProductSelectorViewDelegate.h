#pragma once
// The tile strip view's delegate: a click on a tile, optional. Main thread.

#include "apps/configurator/app/QvProductItemHolder.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvDelegate.h"

class QvProductSelectorViewDelegate : public QvDelegate
{
public:
    using QvDelegate::QvDelegate;
    virtual void productSelected(const QvTileInfo &info) { (void)info; }
};
