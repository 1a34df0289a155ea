#include "frameworks/skin-toolkit/Classes/Progress/QvProgressIndicatorWithLabel.h"

#include "frameworks/skin-toolkit/Classes/Progress/QvProgressDrawing.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvTextAttributes.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QPainter>

#include <cmath>

QV_SKIN_TOOLKIT_CLASS(QvProgressIndicatorWithLabel)

namespace {

constexpr double kBarHeight = 20.0;
constexpr double kProgressIndicatorWithLabelBarInset = 1.0;
constexpr double kProgressIndicatorWithLabelFillInset = 2.0;
constexpr double kRadiusFraction = 0.5;
constexpr double kProgressIndicatorWithLabelOutlineWidth = 2.0;
constexpr double kLabelLeftOfCentre = 45.0;
constexpr double kLabelTop = 30.0;

const QvTextAttributes &progressIndicatorWithLabelLabelAttributes()
{
    static const QvTextAttributes attributes = [] {
        QvTextAttributes made;
        made.font = QvFont::systemFontOfSize(12);
        if (auto font = QvFont::getDefaultRegularFont(12))
            made.font = *font;
        made.foreground = QvSkinColors::whiteColor();
        made.alignment = Qt::AlignLeft | Qt::AlignTop;
        return made;
    }();
    return attributes;
}

} // namespace

QvProgressIndicatorWithLabel::QvProgressIndicatorWithLabel(QWidget *parent)
    : QvSkinnedProgressIndicator(kHeight, parent)
{
    setFrameHeight(kHeight);
}

QvProgressIndicatorWithLabel::~QvProgressIndicatorWithLabel() = default;

QString QvProgressIndicatorWithLabel::labelText() const
{
    const double percent = maxValue() == 0.0 ? 0.0 : doubleValue() / maxValue() * 100.0;
    // Negative or not a number reads 0.
    const qulonglong shown = percent > 0.0 && std::isfinite(percent) ? qulonglong(percent) : 0;
    return QStringLiteral("Installing %1%").arg(shown);
}

void QvProgressIndicatorWithLabel::drawRect(QPainter &painter, const QRectF &)
{
    const QRectF bounds(rect());
    const QRectF bar = QRectF(bounds.x(), bounds.height() - kBarHeight, bounds.width(), kBarHeight)
                           .adjusted(kProgressIndicatorWithLabelBarInset, kProgressIndicatorWithLabelBarInset, -kProgressIndicatorWithLabelBarInset, -kProgressIndicatorWithLabelBarInset);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QvSkinColors::whiteColor(), kProgressIndicatorWithLabelOutlineWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(QvProgressDrawing::roundedBar(bar, kRadiusFraction));
    painter.restore();

    const QRectF inner = bar.adjusted(kProgressIndicatorWithLabelFillInset, kProgressIndicatorWithLabelFillInset, -kProgressIndicatorWithLabelFillInset, -kProgressIndicatorWithLabelFillInset);
    QvProgressDrawing::fill(painter, QvProgressDrawing::roundedBar(inner, kRadiusFraction), inner,
                            fillWidth(doubleValue(), maxValue(), inner.width()), QBrush(QvSkinColors::greenColor()));

    const QPointF origin(bounds.width() * 0.5 - kLabelLeftOfCentre, kLabelTop);
    progressIndicatorWithLabelLabelAttributes().draw(painter, labelText(), QRectF(origin, QSizeF(bounds.width() - origin.x(), bounds.height() - origin.y())));
}
