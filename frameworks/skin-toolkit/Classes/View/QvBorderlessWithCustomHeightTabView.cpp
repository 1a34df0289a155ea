#include "frameworks/skin-toolkit/Classes/View/QvBorderlessWithCustomHeightTabView.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinImage.h"
#include "frameworks/skin-toolkit/Classes/View/QvRegularTabViewItem.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <array>

QV_SKIN_TOOLKIT_CLASS(QvBorderlessWithCustomHeightTabView)

namespace {

const QvSkinImage &marker()
{
    static const QvSkinImage image = QvSkinImage::imageResource(QStringLiteral("menu_tab.png"), QvImageRole::ProgressFill);
    return image;
}

// A missing marker is drawn this size (a green bar).
constexpr QSizeF kFallbackMarker(40.0, 3.0);

struct Placement
{
    double leftOfEnd; // x = tab x + tab width - W - this
    double widthChange; // width = W + this
};
constexpr std::array kPlacements {Placement {20.0, -4.0}, Placement {36.0, 28.0}, Placement {18.0, -16.0}};

} // namespace

QvBorderlessWithCustomHeightTabView::QvBorderlessWithCustomHeightTabView(QWidget *parent)
    : QvSkinnedTabView(parent)
{
}

QvBorderlessWithCustomHeightTabView::~QvBorderlessWithCustomHeightTabView() = default;

std::optional<QRectF> QvBorderlessWithCustomHeightTabView::markerRect(const QvPlainTabViewItem &item, const QRectF &rect) const
{
    if (!dynamic_cast<const QvRegularTabViewItem *>(&item) || !item.isSelected())
        return std::nullopt;
    const int index = indexOfTabViewItem(&item);
    if (index < 0 || index >= int(kPlacements.size()))
        return std::nullopt;
    const QSizeF size = marker().isNull() ? kFallbackMarker : QSizeF(marker().image().size());
    const Placement &placement = kPlacements[size_t(index)];
    // At the top of the tab, inside the row.
    return QRectF(rect.x() + rect.width() - size.width() - placement.leftOfEnd, rect.y(),
                  size.width() + placement.widthChange, size.height());
}

void QvBorderlessWithCustomHeightTabView::drawThemeTab(QPainter &painter, QvPlainTabViewItem &item, QvTabState,
                                                       const QRectF &rect)
{
    if (const auto place = markerRect(item, rect))
        marker().drawInRect(painter, *place);
}
