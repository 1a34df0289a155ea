#include "frameworks/skin-toolkit/Classes/View/QvPrismelHoverView.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinImage.h"
#include "frameworks/skin-toolkit/Classes/View/QvSwatchPatterns.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"
#include "platform/foundation/MainQueue.h"

#include <QPainter>
#include <QPointer>

QV_SKIN_TOOLKIT_CLASS(QvPrismelHoverView)

namespace {

constexpr qreal kFrameWidth = 2.0;

// The preview images all swatches share, loaded again with every new view.
struct PreviewImages
{
    QvSkinImage spectrumCycling;
    QvSkinImage randomBreathing;
};

PreviewImages &previews()
{
    static PreviewImages images; // main thread only
    return images;
}

void fillFlat(QPainter &painter, const QRectF &rect, const QColor &color)
{
    painter.fillRect(rect, color);
}

} // namespace

QvPrismelHoverView::QvPrismelHoverView(QWidget *parent)
    : QvView(parent)
    , _mainColor(QvSkinColors::clearColor())
    , _secondaryColor(QvSkinColors::clearColor())
{
    previews().spectrumCycling = QvSkinImage::imageResource(QStringLiteral("spectrmCycle_x1.png"), QvImageRole::Decoration);
    previews().randomBreathing = QvSkinImage::imageResource(QStringLiteral("RandomBreathing.png"), QvImageRole::Decoration);
}

QvPrismelHoverView::~QvPrismelHoverView() = default;

void QvPrismelHoverView::setViewStyleUsingName(const QString &name, const std::optional<QColor> &color1,
                                               const std::optional<QColor> &color2)
{
    _patternStyle = name;
    _mainColor = color1;
    _secondaryColor = color2;
    setNeedsDisplay();
}

void QvPrismelHoverView::setViewStyleWithCustomColors(const std::optional<QList<QColor>> &colors,
                                                      const std::optional<QList<double>> &locations)
{
    // The view may be gone by the time the main queue runs the work.
    QPointer<QvPrismelHoverView> view(this);
    qv::MainQueue::async([view, colors, locations] {
        if (!view)
            return;
        view->_patternStyle = QString::fromLatin1(QvSwatchPatterns::kCustom);
        view->_allColorsArray.clear();
        view->_allLocationsArray.clear();
        if (colors && locations) {
            view->_allColorsArray.append(*colors);
            view->_allLocationsArray.append(*locations);
        }
        view->setNeedsDisplay();
    });
}

void QvPrismelHoverView::drawRect(QPainter &painter, const QRectF &dirtyRect)
{
    const QRectF bounds = rect();
    const QString &style = _patternStyle;
    if (const auto gradient = QvSwatchPatterns::gradientNamed(style, bounds)) {
        painter.fillRect(bounds, *gradient);
    } else if (style == QLatin1String(QvSwatchPatterns::kCustom)) {
        if (const auto custom = QvSwatchPatterns::customGradient(_allColorsArray, _allLocationsArray, bounds))
            painter.fillRect(bounds, *custom);
    } else if (style == QLatin1String("STATIC") || style == QLatin1String("REACTIVE")) {
        if (_mainColor)
            fillFlat(painter, bounds, *_mainColor);
    } else if (style == QLatin1String("BREATHING")) {
        if (_mainColor && _secondaryColor) {
            const auto two = QvSwatchPatterns::customGradient({*_mainColor, *_secondaryColor}, {0.0, 1.0}, bounds);
            painter.fillRect(bounds, *two);
        } else {
            previews().randomBreathing.drawInRect(painter, bounds);
        }
    } else if (style == QLatin1String("SPECTRUM CYCLING")) {
        previews().spectrumCycling.drawInRect(painter, bounds);
    }
    painter.save();
    painter.setPen(QPen(QvSkinColors::darkGrayColor(), kFrameWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(0.5, 0.5, bounds.width() - 1, bounds.height() - 1));
    painter.restore();
    QvView::drawRect(painter, dirtyRect);
}
