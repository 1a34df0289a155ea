#pragma once
// A device tile: the product's picture (its contents) with the name under
// it and an optional status text, 113 x 115 points with corner radius 4.
// It paints itself and never takes the mouse: the strip view handles the
// pointer. Without a picture it draws the skin's flat fallback, light under
// the dark name and dark under the green one, so the name stays readable.
// Main thread.

#include <QImage>
#include <QColor>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <optional>

class QvProductItem : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double scale READ scale WRITE setScale)
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity)

public:
    // A text layer of the tile: its frame (from the tile's top), font size,
    // colour, text and opacity.
    struct TextLayer
    {
        QRectF frame;
        double fontSize = 0;
        QColor colour;
        QString text;
        double opacity = 1.0;
    };

    explicit QvProductItem(QWidget *parent = nullptr);

    // New tiles lay out their text layers flipped vertically until the strip
    // sets the identity.
    void setSublayerTransformIdentity();
    [[nodiscard]] bool sublayersFlipped() const { return _sublayersFlipped; }

    [[nodiscard]] double scale() const { return _scale; }
    void setScale(double scale);
    [[nodiscard]] double opacity() const { return _opacity; }
    void setOpacity(double opacity);

    // Picked up: at depth 100 or more.
    [[nodiscard]] bool pickedUp() const;
    void setPickedUp(bool pickedUp);
    [[nodiscard]] int zPosition() const { return _zPosition; }
    [[nodiscard]] double shadowOpacity() const { return _shadowOpacity; }

    // The picture of the file at the path; none when there is no file.
    void drawProductImage(const QString &path);
    void drawLabel(const QString &name, bool selected);
    // A null text hides the status text.
    void drawProgressLabel(const QString &text);
    // Grows and fades out, and is removed 1.0 s later.
    void destroy();

    [[nodiscard]] bool isSelected() const { return _isSelected; }
    void setIsSelected(bool selected) { _isSelected = selected; }

    // What it shows.
    [[nodiscard]] const QString &picturePath() const { return _picturePath; }
    [[nodiscard]] bool hasPicture() const { return !_picture.isNull(); }
    [[nodiscard]] const TextLayer *label() const { return _label ? &*_label : nullptr; }
    [[nodiscard]] const TextLayer *progressLabelLayer() const { return _progressLabelLayer ? &*_progressLabelLayer : nullptr; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintText(QPainter &painter, const TextLayer &layer) const;
    [[nodiscard]] QRectF labelFrame(const TextLayer &layer) const;

    bool _pickedUp = false;
    int _restingZ = 0;
    std::optional<TextLayer> _label;
    std::optional<TextLayer> _progressLabelLayer;
    bool _isSelected = false;

    bool _sublayersFlipped = true;
    int _zPosition = 0;
    double _scale = 1.0;
    double _opacity = 1.0;
    double _shadowOpacity = 0;
    QPointF _shadowOffset;
    double _shadowRadius = 0;
    QImage _picture;
    QString _picturePath;
};
