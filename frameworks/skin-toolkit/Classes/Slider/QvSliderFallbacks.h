#pragma once
// The flat drawings of the sliders' images where they are missing (rows of
// the table in QvFlatFallback.cpp). Main thread.

#include <QRectF>

class QPainter;

namespace QvSliderFallbacks {
void drawSliderBar(QPainter &painter, const QRectF &rect);
void drawSliderKnob(QPainter &painter, const QRectF &rect);
void drawPressedSliderKnob(QPainter &painter, const QRectF &rect);
void drawTickMark(QPainter &painter, const QRectF &rect);
void drawRaisedKnob(QPainter &painter, const QRectF &rect);
void drawActiveRaisedKnob(QPainter &painter, const QRectF &rect);
void drawFaintRaisedKnob(QPainter &painter, const QRectF &rect);
void drawHangingKnob(QPainter &painter, const QRectF &rect);
void drawActiveHangingKnob(QPainter &painter, const QRectF &rect);
void drawFaintHangingKnob(QPainter &painter, const QRectF &rect);
void drawSliderDial(QPainter &painter, const QRectF &rect);
void drawSliderArrow(QPainter &painter, const QRectF &rect);
} // namespace QvSliderFallbacks
