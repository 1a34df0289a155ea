#include "frameworks/skin-toolkit/Classes/Slider/QvStageSliderCell.h"

#include "frameworks/skin-toolkit/Classes/Slider/QvSliderDrawing.h"
#include "frameworks/skin-toolkit/Classes/Slider/QvStageSlider.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"

#include <QPainter>

#include <algorithm>

using QvSliderDrawing::rnd;

namespace {

// Sizes the images measure where their files are missing: a knob image
// holds its knob at one end and room for its labels at the other.
constexpr QSizeF kBarSize {20, 6};
constexpr QSizeF kStageKnobSize {12, 48};
constexpr QSizeF kSensitivityKnobSize {16, 48};

constexpr double kFirstStageValue = 800;
constexpr double kFirstSensitivity = 1000;
constexpr float kStageSliderCellLabelSize = 10;

// The single-knob hit band without the Y row.
constexpr qreal kUnsplitHitBand = 40;
constexpr qreal kSplitHitBand = 7;

QvSliderImage load(const char *file, QvImageRole role, QSizeF nominal)
{
    return QvSliderImage::resource(QString::fromLatin1(file), role, nominal);
}

QvTextAttributes attributes(std::optional<QFont> font, const QFont &fallback, const QColor &colour)
{
    QvTextAttributes made;
    made.font = font.value_or(QvFont::withSize(fallback, kStageSliderCellLabelSize));
    made.foreground = colour;
    made.alignment = Qt::AlignLeft | Qt::AlignTop;
    return made;
}

} // namespace

QvStageSliderCell::QvStageSliderCell(const QvStageSliderTraits &traits)
    : _traits(traits)
{
}

QvStageSliderCell::~QvStageSliderCell() = default;

void QvStageSliderCell::initWithCoder(const QVariantMap &values)
{
    QvPlainSliderCell::initWithCoder(values);
    setDoubleValue(minValue());
    setAllowsTickMarkValuesOnly(true);
    _hasNumberLabels = false;
    loadImages();
    _sliderListX.clear();
    _sliderListY.clear();
    for (KnobList *list : {&_sliderListX, &_sliderListY}) {
        list->push_back(std::make_unique<QvSliderKnob>());
        list->back()->setKnobValue(kFirstStageValue);
    }
    _indexOfTrackedSliderKnobX = -1;
    _indexOfTrackedSliderKnobY = -1;
    _activeDPIStageIndex = 0;
    _drawActiveDPIStage = false;
    _xSensitivityKnob = QvSliderKnob();
    _ySensitivityKnob = QvSliderKnob();
    _xSensitivityKnob.setKnobValue(kFirstSensitivity);
    _ySensitivityKnob.setKnobValue(kFirstSensitivity);
    _showXandYStages = _showYSensitivity = _showDisabledSensitivityX = _showDisabledSensitivityY = false;
    makeAttributes();
}

void QvStageSliderCell::loadImages()
{
    _sliderBarImage = load("greenslider.png", QvImageRole::SliderBar, kBarSize);
    _xKnobImage = load("xKnobTransparent.png", QvImageRole::RaisedKnob, kStageKnobSize);
    _xActiveKnobImage = load("DPIstage_x_slider_ON.png", QvImageRole::ActiveRaisedKnob, kStageKnobSize);
    _yKnobImage = load("yKnobTransparent.png", QvImageRole::HangingKnob, kStageKnobSize);
    _yActiveKnobImage = load("DPIstage_y_slider_ON.png", QvImageRole::ActiveHangingKnob, kStageKnobSize);
    _sensitivityImage = load("sensitivityImageTransparent1.png", QvImageRole::RaisedKnob, kSensitivityKnobSize);
    _xSensitivityImage = load("xSensitivityImageTransparent1.png", QvImageRole::RaisedKnob, kSensitivityKnobSize);
    _ySensitivityImage = load("ySensitivityImageTransparent1.png", QvImageRole::HangingKnob, kSensitivityKnobSize);
    _xSensitivityImageDisabled =
        load("disabledXSensitivityTransparentImage.png", QvImageRole::FaintRaisedKnob, kSensitivityKnobSize);
    _ySensitivityImageDisabled =
        load("disabledYSensitivityTransparentImage.png", QvImageRole::FaintHangingKnob, kSensitivityKnobSize);
}

void QvStageSliderCell::makeAttributes()
{
    const auto valueFont = _traits.lightValueFont ? QvFont::getDefaultLightFont(kStageSliderCellLabelSize)
                                                  : QvFont::getDefaultRegularFont(kStageSliderCellLabelSize);
    const auto medium = QvFont::getDefaultMediumFont(kStageSliderCellLabelSize);
    _sensitivityStrValueAttribute = attributes(valueFont, font(), QvSkinColors::srgb(0, 150, 0));
    _stagesStrValueAttribute = attributes(medium, font(), QvSkinColors::grayColor());
    _activeStageStrValueAttribute = attributes(medium, font(), QvSkinColors::greenColor());
    _stagesLabelStrValueAttribute = attributes(medium, font(), QvSkinColors::whiteColor());
    _activeStageLabelStrValueAttribute = attributes(medium, font(), QvSkinColors::greenColor());
}

// The model.

void QvStageSliderCell::addSliderKnobWithValue(double value)
{
    for (KnobList *list : {&_sliderListX, &_sliderListY}) {
        auto knob = std::make_unique<QvSliderKnob>();
        knob->setKnobValue(list->empty() ? value : std::max(value, list->back()->knobValue()));
        list->push_back(std::move(knob));
    }
}

void QvStageSliderCell::removeLastSliderKnob()
{
    if (_sliderListX.size() < 2 || _sliderListY.size() < 2)
        return;
    _sliderListX.pop_back();
    _sliderListY.pop_back();
}

void QvStageSliderCell::setSliderStageXValueAtIndex(std::uint64_t index, double value)
{
    if (index < _sliderListX.size())
        _sliderListX[index]->setKnobValue(value);
}

void QvStageSliderCell::setSliderStageYValueAtIndex(std::uint64_t index, double value)
{
    if (index < _sliderListY.size())
        _sliderListY[index]->setKnobValue(value);
}

double QvStageSliderCell::getSliderStageXValueAtIndex(std::uint64_t index) const
{
    return index < _sliderListX.size() ? _sliderListX[index]->knobValue() : -1;
}

double QvStageSliderCell::getSliderStageYValueAtIndex(std::uint64_t index) const
{
    return index < _sliderListY.size() ? _sliderListY[index]->knobValue() : -1;
}

const QvSliderKnob *QvStageSliderCell::stageKnobX(std::uint64_t index) const
{
    return index < _sliderListX.size() ? _sliderListX[index].get() : nullptr;
}

const QvSliderKnob *QvStageSliderCell::stageKnobY(std::uint64_t index) const
{
    return index < _sliderListY.size() ? _sliderListY[index].get() : nullptr;
}

void QvStageSliderCell::setXSensitivity(double value)
{
    if (value >= minValue() && value <= maxValue())
        _xSensitivityKnob.setKnobValue(value);
}

void QvStageSliderCell::setYSensitivity(double value)
{
    if (value >= minValue() && value <= maxValue())
        _ySensitivityKnob.setKnobValue(value);
}

void QvStageSliderCell::setSensitivity(double value)
{
    if (value < minValue() || value > maxValue())
        return;
    _xSensitivityKnob.setKnobValue(value);
    _ySensitivityKnob.setKnobValue(value);
}

void QvStageSliderCell::setShowYSensitivity(bool show)
{
    _showYSensitivity = show;
    if (show)
        return;
    if (_ySensitivityKnob.knobValue() != _xSensitivityKnob.knobValue())
        _ySensitivityKnob.setKnobValue(_xSensitivityKnob.knobValue());
    for (std::size_t i = 0; i < std::min(_sliderListX.size(), _sliderListY.size()); ++i) {
        if (_sliderListY[i]->knobValue() != _sliderListX[i]->knobValue())
            _sliderListY[i]->setKnobValue(_sliderListX[i]->knobValue());
    }
}

// Geometry.

QRectF QvStageSliderCell::knobRectForValue(double value) const
{
    const QRectF knob = platformKnobRectForValue(value);
    return QRectF(knob.x(), knob.y() - kKnobReach, knob.width(), kKnobReach);
}

QRectF QvStageSliderCell::knobRectFlipped(bool) const
{
    return knobRectForValue(doubleValue());
}

qreal QvStageSliderCell::stageRowLine() const
{
    return 2 * _sliderBarImage.height() + _xKnobImage.height() + 1;
}

qreal QvStageSliderCell::singleKnobLine() const
{
    return 2 * _sliderBarImage.height() + _xSensitivityImage.height();
}

// Tracking.

bool QvStageSliderCell::inRow(QPointF point, Row row) const
{
    const qreal line = stageRowLine();
    return row == Row::X ? point.y() < line : point.y() > line;
}

QRectF QvStageSliderCell::probeRect(QPointF point, Row row, const QvSliderKnob &knob) const
{
    const QPointF origin = row == Row::X ? point : QPointF(point.x(), point.y() - kYProbeShift);
    return QRectF(origin, knobRectForValue(knob.knobValue()).size());
}

void QvStageSliderCell::redisplay(QWidget *view, const QRectF &rect) const
{
    if (auto *slider = qobject_cast<QvPlainSlider *>(view))
        slider->setNeedsDisplayInRect(rect);
    else if (view)
        view->update();
}

void QvStageSliderCell::updateCellIn(QWidget *view)
{
    if (auto *slider = qobject_cast<QvPlainSlider *>(view))
        slider->updateCell(this);
    else if (view)
        view->update();
}

std::int64_t QvStageSliderCell::scanRow(KnobList &list, QPointF p, Row row, QRectF &tracked, QWidget *view)
{
    const std::int64_t n = std::int64_t(list.size());
    const auto R = [&](std::int64_t i) { return knobRectForValue(list[i]->knobValue()); };
    const auto track = [&](std::int64_t k) {
        list[k]->setIsTracked(true);
        tracked = R(k);
        updateCellIn(view);
        return k;
    };
    const auto pass = [&](std::int64_t k) { list[k]->setIsTracked(false); };
    // The knob drawn on top of the others that cover knob i.
    const auto overlapScan = [&](std::int64_t i, std::int64_t lowest) -> std::int64_t {
        for (std::int64_t j = n - 1; j >= lowest; --j) {
            if (R(j).intersects(R(i)))
                return track(j);
            pass(j);
        }
        return -1;
    };
    for (std::int64_t i = 0; i < n; ++i) {
        if (isVertical()) {
            const bool hit = controlViewIsFlipped() ? p.y() > R(i).y() : p.y() < R(i).bottom();
            if (hit)
                return track(i);
            pass(i);
            continue;
        }
        const bool here = inRow(p, row);
        if (i == 0) {
            if (p.x() < R(0).right() && here) {
                if (n == 1 || !probeRect(p, row, *list[0]).intersects(R(1)))
                    return track(0);
                const std::int64_t found = overlapScan(0, 1);
                if (found >= 0)
                    return found;
            } else if (here) {
                if (n == 1)
                    return track(0);
            } else {
                pass(0);
            }
        } else if (i == n - 1) {
            if (p.x() > R(i - 1).x() && here)
                return track(i);
            pass(i);
        } else {
            if (R(i - 1).x() < p.x() && p.x() < R(i).right() && here) {
                if (!probeRect(p, row, *list[i]).intersects(R(i + 1)))
                    return track(i);
                const std::int64_t found = overlapScan(i, i + 1);
                return found >= 0 ? found : track(i);
            }
            pass(i);
        }
    }
    return -1;
}

void QvStageSliderCell::trackSingleKnobs(QPointF p, QWidget *view)
{
    const qreal line = singleKnobLine();
    QRectF tracked;
    const bool x = _showYSensitivity ? p.y() < line + kSplitHitBand : p.y() < line + kUnsplitHitBand;
    _xSensitivityKnob.setIsTracked(x);
    if (x) {
        tracked = knobRectForValue(_xSensitivityKnob.knobValue());
        updateCellIn(view);
    }
    if (_showYSensitivity) {
        const bool y = p.y() > line + _traits.yHitMargin;
        _ySensitivityKnob.setIsTracked(y);
        if (y) {
            tracked = knobRectForValue(_ySensitivityKnob.knobValue());
            updateCellIn(view);
        }
    }
    const bool yTracked = _showYSensitivity && _ySensitivityKnob.isTracked();
    if (x || yTracked)
        redisplay(view, tracked);
    _sliderOriginalValue = doubleValue();
    if (x)
        setDoubleValue(_xSensitivityKnob.knobValue());
    else if (yTracked)
        setDoubleValue(_ySensitivityKnob.knobValue());
}

bool QvStageSliderCell::startTrackingAt(QPointF point, QWidget *view)
{
    if (_traits.numberLabelMode)
        _hasNumberLabels = true;
    if (_showXandYStages) {
        QRectF tracked;
        const std::int64_t x = scanRow(_sliderListX, point, Row::X, tracked, view);
        const std::int64_t y = _showYSensitivity ? scanRow(_sliderListY, point, Row::Y, tracked, view) : -1;
        _indexOfTrackedSliderKnobX = x;
        _indexOfTrackedSliderKnobY = y;
        if (x != -1 || y != -1)
            redisplay(view, tracked);
        _sliderOriginalValue = doubleValue();
        if (x != -1)
            setDoubleValue(_sliderListX[x]->knobValue());
        if (y != -1)
            setDoubleValue(_sliderListY[y]->knobValue());
    } else if (!isVertical()) {
        trackSingleKnobs(point, view);
    }
    return QvPlainSliderCell::startTrackingAt(point, view);
}

bool QvStageSliderCell::continueTracking(QPointF last, QPointF current, QWidget *view)
{
    if (_traits.numberLabelMode)
        _hasNumberLabels = true;
    const bool result = QvPlainSliderCell::continueTracking(last, current, view);
    if (!_showXandYStages)
        return result;
    KnobList *list = nullptr;
    std::int64_t index = -1;
    if (_indexOfTrackedSliderKnobX != -1) {
        list = &_sliderListX;
        index = _indexOfTrackedSliderKnobX;
    } else if (_indexOfTrackedSliderKnobY != -1) {
        list = &_sliderListY;
        index = _indexOfTrackedSliderKnobY;
    }
    if (!list || index >= std::int64_t(list->size()) || !(*list)[index]->isTracked() || list->size() < 2)
        return result;
    const std::int64_t last_ = std::int64_t(list->size()) - 1;
    double value = doubleValue();
    if (index == 0) {
        value = std::min(value, (*list)[1]->knobValue());
    } else if (index == last_) {
        value = std::max(value, (*list)[index - 1]->knobValue());
    } else if (value < (*list)[index - 1]->knobValue()) {
        value = (*list)[index - 1]->knobValue();
    } else if (value > (*list)[index + 1]->knobValue()) {
        value = (*list)[index + 1]->knobValue();
    }
    setDoubleValue(value);
    return result;
}

void QvStageSliderCell::endStageDrag(KnobList &list, std::int64_t &index, Row row, QWidget *view)
{
    if (index < 0 || index >= std::int64_t(list.size())) {
        index = -1;
        return;
    }
    QvSliderKnob &knob = *list[index];
    if (knob.isTracked()) {
        const double old = knob.knobValue();
        knob.setKnobValue(doubleValue());
        setDoubleValue(_sliderOriginalValue);
        knob.setIsTracked(false);
        redisplay(view, knobRectForValue(knob.knobValue()));
        if (knob.knobValue() != old) {
            if (QvStageSlider *control = pairControl()) {
                if (row == Row::X)
                    control->_xDPIStageValueMovedAtIndex(std::uint64_t(index), knob.knobValue());
                else
                    control->_yDPIStageValueMovedAtIndex(std::uint64_t(index), knob.knobValue());
            }
        }
    }
    if (row == Row::X && !_showYSensitivity && index < std::int64_t(_sliderListY.size())) {
        _sliderListY[index]->setKnobValue(knob.knobValue());
        _sliderListY[index]->setIsTracked(false);
    }
    index = -1;
}

void QvStageSliderCell::endSingleDrag(QvSliderKnob &knob, bool xKnob, QWidget *view)
{
    const double old = knob.knobValue();
    knob.setKnobValue(doubleValue());
    setDoubleValue(_sliderOriginalValue);
    if (xKnob && !_showYSensitivity)
        _ySensitivityKnob.setKnobValue(knob.knobValue());
    knob.setIsTracked(false);
    redisplay(view, knobRectForValue(knob.knobValue()));
    if (knob.knobValue() != double(float(old))) {
        if (QvStageSlider *control = pairControl()) {
            if (xKnob)
                control->_xDPIValueChange(knob.knobValue());
            else
                control->_yDPIValueChange(knob.knobValue());
        }
    }
}

void QvStageSliderCell::stopTracking(QPointF last, QPointF current, QWidget *view, bool mouseIsUp)
{
    if (_traits.numberLabelMode)
        _hasNumberLabels = false;
    if (_showXandYStages) {
        if (_indexOfTrackedSliderKnobX != -1)
            endStageDrag(_sliderListX, _indexOfTrackedSliderKnobX, Row::X, view);
        if (_indexOfTrackedSliderKnobY != -1)
            endStageDrag(_sliderListY, _indexOfTrackedSliderKnobY, Row::Y, view);
    } else {
        if (_xSensitivityKnob.isTracked())
            endSingleDrag(_xSensitivityKnob, true, view);
        if (_showYSensitivity && _ySensitivityKnob.isTracked())
            endSingleDrag(_ySensitivityKnob, false, view);
    }
    QvPlainSliderCell::stopTracking(last, current, view, mouseIsUp);
}

// Drawing.

QSizeF QvStageSliderCell::cellSizeForBounds(const QRectF &bounds) const
{
    return QvPlainSliderCell::cellSizeForBounds(bounds);
}

QRectF QvStageSliderCell::rectOfTickMarkAtIndex(int) const
{
    return {};
}

void QvStageSliderCell::drawBarInside(QPainter &painter, const QRectF &r, bool)
{
    const qreal barH = _sliderBarImage.height();
    qreal y = r.y() + (r.height() > barH ? rnd((r.height() - barH) / 2) : 0);
    // The bar sits 6 higher on the newest systems.
    y -= 6;
    const QRectF bar(r.x() + 9, y, r.width() - 17, barH);
    QvSliderDrawing::drawThreePartImage(painter, bar, _sliderBarImage, _sliderBarImage, _sliderBarImage, false,
                                        isEnabled() ? 1.0 : 0.6);
}

QRectF QvStageSliderCell::baseRect(const QvSliderKnob &knob) const
{
    return knob.isTracked() ? knobRectFlipped(true) : knobRectForValue(knob.knobValue());
}

void QvStageSliderCell::drawKnob(QPainter &painter)
{
    const double saved = doubleValue();
    const qreal barH = _sliderBarImage.height();
    if (!_showXandYStages) {
        const QRectF bx = baseRect(_xSensitivityKnob);
        _sliderKnobToDrawValue = &_xSensitivityKnob;
        drawKnob(painter, QRectF(bx.x(), bx.y() + _xSensitivityImage.height(), _xSensitivityImage.width(),
                                 _xSensitivityImage.height()));
        if (_showYSensitivity) {
            const QRectF by = baseRect(_ySensitivityKnob);
            _sliderKnobToDrawValue = &_ySensitivityKnob;
            drawKnob(painter, QRectF(by.x(), by.y() + 2 * barH + 2 * _ySensitivityImage.height(),
                                     _ySensitivityImage.width(), _ySensitivityImage.height()));
        }
    } else {
        const QRectF rx = knobRectForValue(_xSensitivityKnob.knobValue());
        _showDisabledSensitivityX = true;
        drawKnob(painter, QRectF(rx.x(), rx.y() + _xSensitivityImageDisabled.height(), _xSensitivityImage.width(),
                                 _xSensitivityImage.height()));
        _showDisabledSensitivityX = false;
        if (_showYSensitivity) {
            const QRectF ry = knobRectForValue(_ySensitivityKnob.knobValue());
            _showDisabledSensitivityY = true;
            drawKnob(painter, QRectF(ry.x(), ry.y() + 2 * barH + 2 * _ySensitivityImageDisabled.height(),
                                     _ySensitivityImage.width(), _ySensitivityImage.height()));
            _showDisabledSensitivityY = false;
        }
        for (std::size_t i = 0; i < _sliderListX.size(); ++i) {
            const QRectF b = baseRect(*_sliderListX[i]);
            _sliderKnobToDrawValue = _sliderListX[i].get();
            _drawActiveDPIStage = i == _activeDPIStageIndex;
            drawKnob(painter, QRectF(b.x(), b.y() + 2 * barH - 5 + _xKnobImage.height(), _xKnobImage.width(),
                                     _xKnobImage.height()));
        }
        if (_showYSensitivity) {
            for (std::size_t i = 0; i < _sliderListY.size(); ++i) {
                const QRectF b = baseRect(*_sliderListY[i]);
                _sliderKnobToDrawValue = _sliderListY[i].get();
                _drawActiveDPIStage = i == _activeDPIStageIndex;
                drawKnob(painter, QRectF(b.x(), b.y() + 4 * barH - 6 + 2 * _yKnobImage.height(), _yKnobImage.width(),
                                         _yKnobImage.height()));
            }
        }
    }
    setDoubleValue(saved);
}

void QvStageSliderCell::drawKnob(QPainter &painter, const QRectF &k)
{
    const qreal barH = _sliderBarImage.height();
    const qreal xSensH = _xSensitivityImage.height();
    const qreal px = k.x() - k.width() / 4;
    if (_showXandYStages && (_showDisabledSensitivityX || _showDisabledSensitivityY)) {
        const qreal py = k.y() + k.height() - rnd((k.height() - xSensH) / 2) - 3;
        const bool upper = py < 2 * barH + xSensH + 2;
        if (_showDisabledSensitivityX && upper)
            QvSliderDrawing::compositeAt(painter, _xSensitivityImageDisabled, QPointF(px, py));
        else if (_showDisabledSensitivityY && !upper && _showYSensitivity)
            QvSliderDrawing::compositeAt(painter, _ySensitivityImageDisabled, QPointF(px, py + 4));
        return;
    }
    if (_showXandYStages) {
        const QPointF q(k.x() + rnd((k.width() - _xKnobImage.width()) / 2) - 1,
                        k.y() + k.height() - rnd((k.height() - _xKnobImage.height()) / 2) + 2);
        const bool xRow = q.y() < 2 * barH + _xKnobImage.height() + 2;
        const QvSliderImage &image = xRow ? (_drawActiveDPIStage ? _xActiveKnobImage : _xKnobImage)
                                          : (_drawActiveDPIStage ? _yActiveKnobImage : _yKnobImage);
        QvSliderDrawing::compositeAt(painter, image, q);
        drawKnobSensitivityString(painter, q);
        _drawActiveDPIStage = false;
        return;
    }
    const qreal py0 = k.y() + k.height() - rnd((k.height() - xSensH) / 2);
    QPointF q;
    if (!_showYSensitivity) {
        q = QPointF(px, py0 + 13);
        QvSliderDrawing::compositeAt(painter, _sensitivityImage, q);
    } else if (py0 < 2 * barH + xSensH + 2) {
        q = QPointF(px, py0);
        QvSliderDrawing::compositeAt(painter, _xSensitivityImage, q);
    } else {
        q = QPointF(px, py0 - 1);
        QvSliderDrawing::compositeAt(painter, _ySensitivityImage, q);
    }
    drawKnobSensitivityString(painter, q);
}

void QvStageSliderCell::reportLiveValue(QvStageSlider &, bool, double) const {}

void QvStageSliderCell::drawKnobSensitivityString(QPainter &painter, QPointF q)
{
    const QvSliderKnob *knob = _sliderKnobToDrawValue;
    if (!knob)
        return;
    const std::int32_t v = QvSliderDrawing::labelNumber(knob->isTracked() ? doubleValue() : knob->knobValue());
    const bool singleX = knob == &_xSensitivityKnob;
    const bool singleY = knob == &_ySensitivityKnob;
    if (knob->isTracked() && (singleX || singleY)) {
        if (QvStageSlider *control = pairControl())
            reportLiveValue(*control, singleX, v);
    }
    const bool single = singleX || singleY;
    const bool values = _traits.numberLabelMode ? _hasNumberLabels && single : single;
    const bool stages = _traits.numberLabelMode ? !_hasNumberLabels && !single : !single;
    if (values)
        drawValueLabel(painter, q, v, singleX);
    else if (stages)
        drawStageLabels(painter, q, v);
    _sliderKnobToDrawValue = nullptr;
}

void QvStageSliderCell::drawValueLabel(QPainter &painter, QPointF q, std::int32_t v, bool xKnob)
{
    qreal x = q.x() + _traits.vx;
    const qreal y = xKnob ? (_showYSensitivity ? q.y() - 25 : q.y() - _traits.vy) : q.y() - 44;
    QString text = QString::number(v);
    if (v >= 10000) {
        x -= _traits.s10k;
    } else if (v < 1000) {
        text = u' ' + text;
        if (xKnob)
            x += _traits.s1k;
    }
    QvSliderDrawing::drawTextAt(painter, text, QPointF(x, y), _sensitivityStrValueAttribute);
}

void QvStageSliderCell::drawStageLabels(QPainter &painter, QPointF q, std::int32_t v)
{
    const auto &nameAttributes = _drawActiveDPIStage ? _activeStageLabelStrValueAttribute : _stagesLabelStrValueAttribute;
    const auto &valueAttributes = _drawActiveDPIStage ? _activeStageStrValueAttribute : _stagesStrValueAttribute;
    const qreal small = v <= 999 ? 3 : 0;
    const auto find = [this](const KnobList &list) -> std::int64_t {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].get() == _sliderKnobToDrawValue)
                return std::int64_t(i);
        }
        return -1;
    };
    if (const std::int64_t i = find(_sliderListX); i >= 0) {
        const QString name = _showYSensitivity ? QStringLiteral("X%1").arg(i + 1) : QStringLiteral(" %1").arg(i + 1);
        QvSliderDrawing::drawTextAt(painter, name, QPointF(q.x() + 5, q.y() - 49), nameAttributes);
        QvSliderDrawing::drawTextAt(painter, QString::number(v), QPointF(q.x() - 1 + small, q.y() - 29), valueAttributes);
    } else if (const std::int64_t j = find(_sliderListY); j >= 0) {
        QvSliderDrawing::drawTextAt(painter, QStringLiteral("Y%1").arg(j + 1), QPointF(q.x() + 5, q.y() - 18),
                                    nameAttributes);
        QvSliderDrawing::drawTextAt(painter, QString::number(v), QPointF(q.x() + 5 - _traits.sy + small, q.y() - 38),
                                    valueAttributes);
    }
}
