#pragma once
// The reports of a QvMaskView, all optional; colours are hex colour texts,
// null where no pixel could be read. Not owned by the view. Main thread.

#include "frameworks/skin-toolkit/Classes/Utility/QvDelegate.h"

class QvMaskView;

class QvMaskViewDelegate : public QvDelegate
{
public:
    using QvDelegate::QvDelegate;
    virtual void mouseEnteredWithIdentifier() {}
    virtual void mouseEnteredWithSender(QvMaskView *sender) { (void)sender; }
    virtual void mouseMovedWithSender(QvMaskView *sender, const QString &colorHex) { (void)sender, (void)colorHex; }
    virtual void mouseExitedWithIdentifier() {}
    virtual void mouseExitedWithSender(QvMaskView *sender) { (void)sender; }
    virtual void mouseLeftClickWithSender(QvMaskView *sender, const QString &colorHex) { (void)sender, (void)colorHex; }
};
