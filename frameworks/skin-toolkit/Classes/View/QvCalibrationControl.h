#pragma once
// The dial for the directions of the seven surround channels, laid over a
// plug-in's picture of the listener. Idle, a click on a channel's region
// (found by colour in a hot-spot image that is never drawn) goes to the
// delegate; while a channel is current, clicks in its region, the arrow
// keys and the wheel set its direction within its limits. It draws a tick
// per channel and a highlight at the pointer. Once woken from its nib it
// is turned a quarter turn counterclockwise: angle 0 points up and positive
// angles turn left on the screen. Main thread.

#include "frameworks/skin-toolkit/Classes/Utility/QvDelegatePointer.h"
#include "frameworks/skin-toolkit/Classes/View/QvCalibrationControlDelegate.h"
#include "frameworks/skin-toolkit/Classes/View/QvChannelCalibration.h"
#include "frameworks/skin-toolkit/Classes/View/QvView.h"

#include <QImage>
#include <QList>
#include <QTransform>
#include <QVariantMap>

#include <memory>

class QKeyEvent;
class QWheelEvent;

class QvCalibrationControl : public QvView
{
    Q_OBJECT

public:
    using Channel = std::shared_ptr<QvChannelCalibration>;

    explicit QvCalibrationControl(QWidget *parent = nullptr);
    ~QvCalibrationControl() override;

    void awakeFromNib() override;

    void setChannelList(const QList<Channel> &channels, double positionSize, double radiusSize, double angleSize,
                        double startingAngle, const QList<double> &defaultChannels);
    void setChannelList(const QList<Channel> &channels);
    [[nodiscard]] const QList<Channel> &mChannelList() const { return _mChannelList; }
    void setHotSpotImage(const QImage &image);
    // Region key -> {"value": "#RRGGBB"}; tried in the map's order.
    void setHotSpotDict(const QVariantMap &dict);
    void setMCurrentChannelCalibrated(int index) { _mCurrentChannelCalibrated = index; }
    [[nodiscard]] int mCurrentChannelCalibrated() const { return _mCurrentChannelCalibrated; }
    void setDrawState(bool draw, int index);
    void setCalibrated(bool calibrated, int index);
    [[nodiscard]] bool mShouldDrawMainTick() const { return _mShouldDrawMainTick; }
    void setMShouldDrawMainTick(bool draw) { _mShouldDrawMainTick = draw; }

    // A step of the current channel; the output gets +0.5 or -0.5 degrees
    // when the angle moved. False when nothing was handled.
    bool calibrationKeyDown(QKeyEvent *event, double *rotatedAngle);
    bool calibrationScrollWheel(QWheelEvent *event, double *rotatedAngle);
    // The pointer is over the current channel's region.
    [[nodiscard]] bool shouldHandleMouse() const;
    [[nodiscard]] static double degreesToRadians(double degrees);

    void setPositionX(float x);
    void setPositionY(float y);
    void setRadius(float radius);
    [[nodiscard]] float positionX() const { return mPositionX; }
    [[nodiscard]] float positionY() const { return mPositionY; }
    [[nodiscard]] float radius() const { return mRadius; }
    // The main channel's angle (there is no main channel unless one is set).
    void setAngle(float angle);
    [[nodiscard]] float angle() const;

    [[nodiscard]] const QString &hotSpotHexStr() const { return _hotSpotHexStr; }
    [[nodiscard]] const QString &mouseDownHex() const { return _mouseDownHex; }
    void setMouseDownHex(const QString &hex) { _mouseDownHex = hex; }
    [[nodiscard]] double mouseAngle() const { return _mouseAngle; }
    [[nodiscard]] QvCalibrationControlDelegate *calibrationControlDelegate() const { return _delegate.get(); }
    void setCalibrationControlDelegate(QvCalibrationControlDelegate *delegate) { _delegate = delegate; }

    // The drawing steps (painter in the control's own coordinates).
    void layoutControls();
    void layoutChannels();
    void layoutMouseHighlight();
    void layoutMainChannel();
    void drawPositionControlInContext(QPainter &painter);
    void drawRadiusControlInContext(QPainter &painter);
    void drawAngleControlInContext(QPainter &painter);
    void drawChannels(QPainter &painter);
    void drawMouseHighlight(QPainter &painter);
    void drawMainChannel(QPainter &painter);
    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;

    // The control's own coordinates (y up, turned once awake) to the
    // widget's, and back.
    [[nodiscard]] QTransform controlToView() const;
    [[nodiscard]] QPointF controlPoint(QPointF viewPoint) const;
    // The hex colour of the hot-spot image at a point of the control; null
    // outside the image.
    [[nodiscard]] QString colorHexAt(QPointF controlPoint) const;

    [[nodiscard]] bool acceptsFirstResponder() const override { return true; }
    void updateTrackingAreas() override;
    void mouseMoved(QPointF position) override;
    void mouseDown(QPointF position);
    void mouseUp(QPointF position);

    static constexpr double kStepDegrees = 0.5;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    [[nodiscard]] QvChannelCalibration *currentChannel() const;
    bool step(bool up, double *rotatedAngle);

    QList<Channel> _mChannelList;
    QList<double> mDefaultChannelArrayList;
    int _mCurrentChannelCalibrated = -1;
    bool _mShouldDrawMainTick = false;
    float aPositionRectSize = 0.0f;
    float aRadiusRectSize = 0.0f;
    float anAngleRectSize = 0.0f;
    float aStartingAngle = 0.0f;
    QRectF mPositionControlRect;
    QRectF mRadiusControlRect;
    QRectF mAngleControlRect;
    float mPositionX = 0.0f;
    float mPositionY = 0.0f;
    float mRadius = 0.0f;
    Channel mChannelCalibration;
    QImage _hotSpotImage;
    QVariantMap _hotSpotDict;
    QString _hotSpotHexStr;
    QString _mouseDownHex;
    double _mouseAngle = 0.0;
    bool _turned = false;
    QvDelegatePointer<QvCalibrationControlDelegate> _delegate;
};
