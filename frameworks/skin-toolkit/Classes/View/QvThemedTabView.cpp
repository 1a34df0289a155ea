#include "frameworks/skin-toolkit/Classes/View/QvThemedTabView.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinImage.h"
#include "frameworks/skin-toolkit/Classes/View/QvThemedTabViewItem.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QPainter>

QV_SKIN_TOOLKIT_CLASS(QvThemedTabView)

namespace {

constexpr double kBorderTop = 27.0;
constexpr double kBorderRadius = 5.0;

} // namespace

QvThemedTabView::QvThemedTabView(QWidget *parent)
    : QvSkinnedTabView(parent)
{
}

QvThemedTabView::~QvThemedTabView() = default;

void QvThemedTabView::drawThemeTab(QPainter &painter, QvPlainTabViewItem &item, QvTabState, const QRectF &rect)
{
    static const QvSkinImage selected = QvSkinImage::imageResource(QStringLiteral("tab_selected.png"), QvImageRole::SelectedTab);
    static const QvSkinImage normal = QvSkinImage::imageResource(QStringLiteral("tab_normal.png"), QvImageRole::Tab);
    if (!dynamic_cast<QvThemedTabViewItem *>(&item))
        return;
    (item.isSelected() ? selected : normal).drawInRect(painter, rect);
}

void QvThemedTabView::drawBorder(QPainter &painter, const QRectF &)
{
    const QRectF bounds(rect());
    QColor outline = QvSkinColors::darkGrayColor();
    outline.setAlphaF(0.4f);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(outline, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(bounds.adjusted(0, kBorderTop, 0, 0), kBorderRadius, kBorderRadius);
    painter.restore();
}
