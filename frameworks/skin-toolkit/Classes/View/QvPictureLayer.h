#pragma once
// The picture layer of the animated views, painted by the view itself: its
// contents stretched over the view's bounds at the presented opacity. The
// model opacity takes a new value at once; with a duration, the presented
// opacity follows it in a Qt animation from where it stands (the implicit
// fade of a layer), so a tick that reverses a running fade starts from the
// shown value. A layer can be attached to its view or not (a sublayer added
// or removed); a detached layer paints nothing. The owner repaints on
// changed(). Main thread.

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QPainter;
class QVariantAnimation;

class QvPictureLayer final : public QObject
{
    Q_OBJECT

public:
    explicit QvPictureLayer(QObject *parent = nullptr);
    ~QvPictureLayer() override;

    // An image layer named so, not attached, with the picture of the file
    // (none when it cannot be read).
    [[nodiscard]] static std::unique_ptr<QvPictureLayer> fromFile(const QString &path, const QString &name);

    [[nodiscard]] const QImage &contents() const { return _contents; }
    void setContents(const QImage &contents);

    // The model value and the value on screen.
    [[nodiscard]] double opacity() const { return _opacity; }
    [[nodiscard]] double presentedOpacity() const { return _presented; }
    // At once (no duration) or as a fade of that many milliseconds; the
    // completion runs when the fade ends (at once without one), not when a
    // later change replaces the fade.
    void setOpacity(double opacity, int durationMs = 0, std::function<void()> completion = {});
    // A model opacity of exactly 0 fades to 1 and one of exactly 1 fades
    // to 0; any other value is left alone.
    void toggleOpacity(int durationMs);
    // Whether a fade is running.
    [[nodiscard]] bool isFading() const;

    // Painted under the contents, at the same opacity; none by default.
    void setBackgroundColor(const QColor &color);

    [[nodiscard]] bool isAttached() const { return _attached; }
    void setAttached(bool attached);

    void paint(QPainter &painter, const QRectF &bounds) const;

signals:
    void changed();

private:
    void stopFade();

    QImage _contents;
    QColor _backgroundColor;
    double _opacity = 1.0;
    double _presented = 1.0;
    bool _attached = true;
    QPointer<QVariantAnimation> _fade;
};
