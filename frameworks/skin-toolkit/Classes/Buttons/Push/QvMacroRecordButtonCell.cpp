#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvMacroRecordButtonCell.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvPushButtonLooks.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvDisabledLook.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QImage>
#include <QPainter>

QV_SKIN_TOOLKIT_CLASS(QvMacroRecordButtonCell)

namespace {

constexpr auto kFace = "DINPro-Light";
constexpr double kMacroRecordButtonCellFontSize = 11.0;
constexpr qreal kSymbolDrop = 2.0;
constexpr QPointF kDisabledTitleOffset {1.0, 3.0};

struct Symbols
{
    QvSkinImage record = QvSkinImage::imageNamed(QStringLiteral("record"), QvImageRole::RecordSymbol);
    QvSkinImage recordOn = QvSkinImage::imageNamed(QStringLiteral("record_ON"), QvImageRole::RecordSymbol);
    QvSkinImage stop = QvSkinImage::imageNamed(QStringLiteral("stop"), QvImageRole::StopSymbol);
    QvSkinImage stopOn = QvSkinImage::imageNamed(QStringLiteral("stop_ON"), QvImageRole::StopSymbol);
};

const Symbols &symbols()
{
    static const Symbols loaded;
    return loaded;
}

} // namespace

const QvPushButtonLook &QvMacroRecordButtonCell::look() const
{
    static const QvPushButtonLook classLook = [] {
        QvPushButtonLook look = QvPushButtonLooks::buttonBezel();
        look.disabledColor = QvSkinColors::calibratedWhite(0.0f, 0.8f);
        look.face = QString::fromLatin1(kFace);
        look.fontSize = kMacroRecordButtonCellFontSize;
        return look;
    }();
    return classLook;
}

void QvMacroRecordButtonCell::drawBezelWithFrame(QPainter &painter, const QRectF &frame, QWidget *)
{
    if (image().isSet() || frame.isEmpty())
        return;
    // Background and symbol go into an image of the frame's size first, then
    // over the frame together.
    QImage offscreen(frame.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    offscreen.fill(Qt::transparent);
    {
        QPainter into(&offscreen);
        const QRectF local(QPointF(0, 0), frame.size());
        (isHighlighted() ? look().pressedImage : look().normalImage).drawInRect(into, local);
        const Symbols &all = symbols();
        const QvSkinImage &symbol =
            _isRecording ? (isHighlighted() ? all.stopOn : all.stop) : (isHighlighted() ? all.recordOn : all.record);
        const QSizeF size = symbol.isNull() ? kFallbackSymbolSize : QSizeF(symbol.image().size());
        const QRectF title = titleRectForBounds(frame);
        symbol.drawInRect(into, QRectF(QPointF(title.width() / 3, title.y() - frame.y() + kSymbolDrop), size));
    }
    painter.drawImage(frame.topLeft(), offscreen);
}

void QvMacroRecordButtonCell::drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view)
{
    QvSkinnedButtonCell::drawWithFrame(painter, frame, view);
    if (isEnabled())
        return;
    QvTextAttributes attributes = QvPlainButtonCell::textAttributes();
    if (const auto font = QvFont::fontWithName(QString::fromLatin1(kFace), kMacroRecordButtonCellFontSize))
        attributes.font = *font;
    QvDisabledLook::draw(painter, frame, kDisabledInset, title(), attributes, kDisabledTitleOffset);
}
