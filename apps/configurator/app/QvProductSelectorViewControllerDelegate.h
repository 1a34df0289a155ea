#pragma once
// The tile strip controller's delegate (the main view controller): the
// user's choice of a tile, optional. Main thread.

#include "apps/configurator/app/QvProductItemHolder.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvDelegate.h"

class QvProductSelectorViewControllerDelegate : public QvDelegate
{
public:
    using QvDelegate::QvDelegate;
    virtual void productIsSelected(const QvTileInfo &info) { (void)info; }
};
