#include "frameworks/skin-toolkit/Classes/TableView/QvMacroScrollView.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvMacroScrollView)

QColor QvMacroScrollView::lineColor()
{
    return QvSkinColors::calibratedWhite(0.1f, 1.0f);
}

void QvMacroScrollView::initWithCoder(const QVariantMap &values)
{
    QvPlainScrollView::initWithCoder(values);
    setBorderType(BorderType::Line, lineColor());
}

int QvMacroScrollView::verticalScrollerWidth() const
{
    return QvPlainScrollView::verticalScrollerWidth() - kNarrowerScroller;
}
