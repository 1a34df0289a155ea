#pragma once
// The face of the lighting-pattern pop-up: the pop-up background, the
// swatch of the selected item's pattern (the cell's own stops for
// "CUSTOM", flat dark grey for a title outside the table) and an
// up-and-down arrow (one arrow for a pull-down). Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPlainPopUpButtonCell.h"

#include <QColor>
#include <QLinearGradient>
#include <QList>

#include <optional>

class QvPopUpPatternButtonCell : public QvPlainPopUpButtonCell
{
public:
    QvPopUpPatternButtonCell();
    ~QvPopUpPatternButtonCell() override;

    void initWithCoder(const QVariantMap &values) override;

    [[nodiscard]] const QString &popupButtonTitle() const { return _popupButtonTitle; }
    void setPopupButtonTitle(const QString &title) { _popupButtonTitle = title; }
    [[nodiscard]] bool drawTempTitle() const { return _drawTempTitle; }
    void setDrawTempTitle(bool draw) { _drawTempTitle = draw; }
    [[nodiscard]] const QList<QColor> &colorsArray() const { return _colorsArray; }
    void setColorsArray(const QList<QColor> &colors) { _colorsArray = colors; }
    [[nodiscard]] const QList<double> &locationsArray() const { return _locationsArray; }
    void setLocationsArray(const QList<double> &locations) { _locationsArray = locations; }

    void drawBorderAndBackgroundWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) override;
    void drawArrowInFrame(QPainter &painter, const QRectF &frame) override;
    QRectF drawTitle(QPainter &painter, const QString &title, const QRectF &frame, QWidget *view) override;
    void selectItemAtIndex(int index) override;
    void dismissPopUp() override;
    [[nodiscard]] QColor textColor() const override;
    [[nodiscard]] QvTextAttributes textAttributes() const override;
    [[nodiscard]] QRectF titleRectForBounds(const QRectF &bounds) const override;
    [[nodiscard]] QPointF menuLocationForEvent(QPointF eventPosition, const QRectF &cellFrame, QWidget *view) const override;

    // The swatch of a title: the table's gradient, or "CUSTOM" from the stops.
    [[nodiscard]] static std::optional<QLinearGradient> swatchGradient(const QString &title, const QRectF &rect,
                                                                       const QList<QColor> &colors,
                                                                       const QList<double> &locations);

    static constexpr qreal kArrowRightInset = 18.0;

private:
    QString _popupButtonTitle;
    bool _drawTempTitle = false;
    QList<QColor> _colorsArray;
    QList<double> _locationsArray;
};
