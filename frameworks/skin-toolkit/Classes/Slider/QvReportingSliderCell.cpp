#include "frameworks/skin-toolkit/Classes/Slider/QvReportingSliderCell.h"

#include "frameworks/skin-toolkit/Classes/Slider/QvSliderReporting.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"

namespace {

constexpr float kNumberSize = 9.0f;
constexpr float kHighlightedSize = 10.0f;

QvTextAttributes reportingSliderCellLabelAttributes(std::optional<QFont> font, float size, const QColor &colour)
{
    QvTextAttributes made;
    made.font = font.value_or(QvFont::systemFontOfSize(size));
    made.foreground = colour;
    made.alignment = Qt::AlignLeft | Qt::AlignTop;
    return made;
}

// The control the cell reports to: a cell placed in another control skips
// its reports.
QvSliderReporting *reportingControl(QWidget *view)
{
    return dynamic_cast<QvSliderReporting *>(view);
}

} // namespace

QvReportingSliderCell::QvReportingSliderCell()
{
    setDefaults();
}

QvReportingSliderCell::~QvReportingSliderCell() = default;

void QvReportingSliderCell::initWithCoder(const QVariantMap &values)
{
    QvTickRecordingSliderCell::initWithCoder(values);
    setControlSize(0);
    setTickMarkPosition(QvTickMarkPosition::Above);
    setDefaults();
}

void QvReportingSliderCell::setDefaults()
{
    _hasNumberLabels = true;
    _displayTickMarks = false;
    _displayValueLocation = 0;
    _isTracking = false;
    _knobStrValueAttribute = reportingSliderCellLabelAttributes(QvFont::getDefaultRegularFont(kNumberSize), kNumberSize,
                                             QvSkinColors::srgb(0, 150, 0));
}

const QvTextAttributes &QvReportingSliderCell::numberAttributes()
{
    static const QvTextAttributes attributes = reportingSliderCellLabelAttributes(QvFont::getDefaultRegularFont(kNumberSize), kNumberSize,
                                                               QvSkinColors::srgb(150, 150, 150));
    return attributes;
}

const QvTextAttributes &QvReportingSliderCell::highlightedAttributes()
{
    static const QvTextAttributes attributes = reportingSliderCellLabelAttributes(QvFont::getDefaultMediumFont(kHighlightedSize),
                                                               kHighlightedSize, QvSkinColors::greenColor());
    return attributes;
}

const QvTextAttributes &QvReportingSliderCell::disabledAttributes()
{
    static const QvTextAttributes attributes = reportingSliderCellLabelAttributes(QvFont::getDefaultMediumFont(kHighlightedSize),
                                                               kHighlightedSize,
                                                               QvSkinColors::calibratedWhite(0.0f, 0.8f));
    return attributes;
}

bool QvReportingSliderCell::startTrackingAt(QPointF point, QWidget *view)
{
    _isTracking = true;
    return QvTickRecordingSliderCell::startTrackingAt(point, view);
}

bool QvReportingSliderCell::continueTracking(QPointF last, QPointF current, QWidget *view)
{
    const bool result = QvTickRecordingSliderCell::continueTracking(last, current, view);
    if (QvSliderReporting *control = reportingControl(view))
        control->_sliderMovedWithValue(doubleValue());
    return result;
}

void QvReportingSliderCell::stopTracking(QPointF last, QPointF current, QWidget *view, bool mouseIsUp)
{
    if (QvSliderReporting *control = reportingControl(view))
        control->_sliderValueChanged(doubleValue());
    _isTracking = false;
    QvTickRecordingSliderCell::stopTracking(last, current, view, mouseIsUp);
}
