#include "testing/configurator-plugin/QvFixturePluginView.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kMargin = 40;
constexpr int kPadding = 28;

QFont sized(QFont font, double points, bool bold)
{
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace

QvFixturePluginView::QvFixturePluginView(const QVariantMap &productInfo, QWidget *parent)
    : QWidget(parent)
    , mTitle(productInfo.value(QStringLiteral("Production identification")).toString())
    , mProductId(productInfo.value(QStringLiteral("Product id")).toString())
    , mStatus(QStringLiteral("Looking for the device\u2026"))
{
    setObjectName(QStringLiteral("ProductView"));
    setAttribute(Qt::WA_TranslucentBackground);
}

void QvFixturePluginView::setStatus(const QString &status)
{
    mStatus = status;
    update();
}

void QvFixturePluginView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF panel = QRectF(rect()).adjusted(kMargin, kMargin / 2.0, -kMargin, -kMargin / 2.0);
    QPainterPath outline;
    outline.addRoundedRect(panel, 8, 8);
    painter.fillPath(outline, QColor(18, 18, 18, 230));
    painter.setPen(QPen(QColor(70, 200, 90), 1.5));
    painter.drawPath(outline);

    const QRectF inner = panel.adjusted(kPadding, kPadding, -kPadding, -kPadding);
    painter.setPen(QColor(235, 235, 235));
    painter.setFont(sized(font(), 22, true));
    const QFontMetricsF titleMetrics(painter.font());
    QRectF line(inner.left(), inner.top(), inner.width(), titleMetrics.height());
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, mTitle);

    painter.setFont(sized(font(), 11, false));
    const QFontMetricsF metrics(painter.font());
    const double step = metrics.height() * 1.6;
    painter.setPen(QColor(150, 150, 150));
    line = QRectF(inner.left(), line.bottom() + 6, inner.width(), metrics.height());
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Product id %1").arg(mProductId));

    const QStringList rows {QStringLiteral("Active profile: 1 \u2013 Default"), QStringLiteral("Sensitivity: 800 DPI"),
                            QStringLiteral("Lighting: static, green")};
    painter.setPen(QColor(210, 210, 210));
    line.translate(0, step * 1.5);
    for (const QString &row : rows) {
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, row);
        line.translate(0, step);
    }

    painter.setPen(QColor(70, 200, 90));
    painter.drawText(QRectF(inner.left(), inner.bottom() - metrics.height(), inner.width(), metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, mStatus);
}
