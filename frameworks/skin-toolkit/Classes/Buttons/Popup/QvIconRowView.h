#pragma once
// The view side of the icon, small-icon and share menu rows: the mapping
// type the row was created with, the label as each initialiser lays it out,
// the row drawing of the icon pop-ups (black, pure green with a black band
// under the pointer, the selected title in green, dark grey frame lines) and
// the choice, after which the menu is always rebuilt and the first item of
// the chosen title selected. Each flavour draws its own icon
// (drawMappingImage); the share row draws itself. Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpRowView.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpSetUp.h"

#include <QColor>
#include <QSizeF>

struct QvIconRowFlavour
{
    int rowHeight = 0;
    QSizeF iconSize;        // u x v
    qreal labelY = 0;       // y-up from the row's bottom
    bool labelCentred = false; // laid out once in the middle of the row instead
    QvPopUpSetUp::QvFaceWeight labelWeight = QvPopUpSetUp::QvFaceWeight::Light;
    float labelSize = 11;
    bool labelDrawsBackground = true;
    // The label's first colour: from a nib, with a title, with a title and a type.
    QColor firstColourNoTitle;
    QColor firstColourTitled;
    QColor firstColourTyped;
    bool disabledChooses = false;
};

class QvIconRowView : public QvPopUpRowView
{
    Q_OBJECT

public:
    QvIconRowView(const QvIconRowFlavour &flavour, QWidget *parent);
    ~QvIconRowView() override;

    void initWithFrame(const QRectF &frame);
    void initWithFrameAndTitle(const QRectF &frame, const QString &title);
    void initWithFrameAndTitle(const QRectF &frame, const QString &title, quint64 mappingType);

    // Chooses the row's icon; the item's own type does not change it.
    [[nodiscard]] quint64 mappingType() const { return _mappingType; }
    void setMappingType(quint64 mappingType);

    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;
    // The row's icon in the row's rectangle D (y-down here).
    virtual void drawMappingImage(QPainter &painter, const QRectF &rect) = 0;

protected:
    void choose() override;
    [[nodiscard]] const QvIconRowFlavour &flavour() const { return _flavour; }
    // A y-up place in the row D, as the top-left corner of a box of that height.
    [[nodiscard]] static QPointF fromRowBottom(const QRectF &rect, QPointF yUp, qreal boxHeight);

private:
    void setUp(const QRectF &frame, const QString &title, bool titled, const QColor &firstColour);

    const QvIconRowFlavour &_flavour;
    quint64 _mappingType = 0;
};
