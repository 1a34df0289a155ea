#pragma once
// The platform cell: a plain object (not a widget) that holds a control's
// state and draws and measures for it, so that one control can draw many
// cells (matrices, tables). Rectangles are in the control's y-down
// coordinates, which are the flipped coordinates of the original views.
// The set-up of each class runs in its constructor, after its base's; the
// named initialisers set their values on the constructed cell.
// Main thread.

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinImage.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvTextAttributes.h"
#include "frameworks/skin-toolkit/Classes/View/QvNibObject.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <optional>

class QPainter;

enum QvCellState : int { QvOffState = 0, QvOnState = 1, QvMixedState = -1 };

// The background a cell's contents sit on: light, or dark (a selected table
// row, where the platform's text turns white).
enum class QvBackgroundStyle : int { Light = 0, Dark = 1 };

class QvCell : public QvNibObject
{
public:
    QvCell();
    ~QvCell() override;
    QvCell(const QvCell &) = delete;
    QvCell &operator=(const QvCell &) = delete;

    // The named initialisers.
    QvCell &initTextCell(const QString &title);
    QvCell &initImageCell(const QvSkinImage &image);
    void initWithCoder(const QVariantMap &values) override;

    // Off, on or mixed; any other non-zero value counts as on, and mixed
    // only where the cell allows it.
    [[nodiscard]] int state() const { return _state; }
    void setState(int state);
    [[nodiscard]] bool allowsMixedState() const { return _allowsMixedState; }
    void setAllowsMixedState(bool allows) { _allowsMixedState = allows; }

    [[nodiscard]] bool isEnabled() const { return _enabled; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    // Pressed: the pointer is down on the cell and inside it.
    [[nodiscard]] bool isHighlighted() const { return _highlighted; }
    void setHighlighted(bool highlighted) { _highlighted = highlighted; }
    [[nodiscard]] bool isBordered() const { return _bordered; }
    void setBordered(bool bordered) { _bordered = bordered; }
    // What the platform itself would change while pressed (a mask); the
    // highlighted flag follows the pointer whatever it holds.
    [[nodiscard]] int highlightsBy() const { return _highlightsBy; }
    void setHighlightsBy(int mask) { _highlightsBy = mask; }

    [[nodiscard]] const QString &title() const { return _title; }
    void setTitle(const QString &title) { _title = title; }
    [[nodiscard]] const QvSkinImage &image() const { return _image; }
    void setImage(const QvSkinImage &image) { _image = image; }
    [[nodiscard]] const QvSkinImage &alternateImage() const { return _alternateImage; }
    void setAlternateImage(const QvSkinImage &image) { _alternateImage = image; }
    [[nodiscard]] const QString &identifier() const { return _identifier; }
    void setIdentifier(const QString &identifier) { _identifier = identifier; }
    [[nodiscard]] int tag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }
    [[nodiscard]] const QFont &font() const { return _font; }
    void setFont(const QFont &font) { _font = font; }
    [[nodiscard]] Qt::Alignment alignment() const { return _alignment; }
    void setAlignment(Qt::Alignment alignment) { _alignment = alignment; }

    // The control that draws the cell (not owned).
    [[nodiscard]] QWidget *controlView() const { return _controlView; }
    void setControlView(QWidget *view) { _controlView = view; }

    // Drawing: the whole cell, then its parts.
    virtual void drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view);
    virtual void drawInteriorWithFrame(QPainter &painter, const QRectF &frame, QWidget *view);
    virtual void drawBezelWithFrame(QPainter &painter, const QRectF &frame, QWidget *view);
    virtual void drawImage(QPainter &painter, const QvSkinImage &image, const QRectF &frame, QWidget *view);
    // Returns the rectangle the title was drawn in.
    virtual QRectF drawTitle(QPainter &painter, const QString &title, const QRectF &frame, QWidget *view);

    // The attributes the title is drawn with, and the colour they carry.
    [[nodiscard]] virtual QvTextAttributes textAttributes() const;
    [[nodiscard]] virtual QColor interiorColor() const;

    [[nodiscard]] virtual QRectF drawingRectForBounds(const QRectF &bounds) const;
    [[nodiscard]] virtual QRectF titleRectForBounds(const QRectF &bounds) const;
    [[nodiscard]] virtual QRectF imageRectForBounds(const QRectF &bounds) const;

    // Asks the control view to redraw.
    void setNeedsDisplay() const;

    // Tables: the colour a highlighted cell lays behind itself (none: no
    // fill), the background its contents take in a selected row, and the
    // background the table set for the row being drawn.
    [[nodiscard]] virtual std::optional<QColor> highlightColorWithFrame(const QRectF &frame, QWidget *view) const;
    [[nodiscard]] virtual QvBackgroundStyle interiorBackgroundStyle() const;
    [[nodiscard]] QvBackgroundStyle backgroundStyle() const { return _backgroundStyle; }
    void setBackgroundStyle(QvBackgroundStyle style) { _backgroundStyle = style; }

private:
    int _state = QvOffState;
    bool _allowsMixedState = false;
    bool _enabled = true;
    bool _highlighted = false;
    bool _bordered = true;
    int _highlightsBy = 0;
    QString _title;
    QvSkinImage _image;
    QvSkinImage _alternateImage;
    QString _identifier;
    int _tag = 0;
    QFont _font;
    Qt::Alignment _alignment = Qt::AlignLeft;
    QPointer<QWidget> _controlView;
    QvBackgroundStyle _backgroundStyle = QvBackgroundStyle::Light;
};
