#pragma once
// The swatch of one lighting effect: a named gradient, the user's own
// colours, a flat or two-colour fill, or a preview image, inside a dark grey
// frame. The name setter and the drawing run on the main thread; the
// custom-colour setter may be called from any thread and takes effect when
// the main queue runs.

#include "frameworks/skin-toolkit/Classes/View/QvView.h"

#include <QColor>
#include <QList>

#include <optional>

class QvPrismelHoverView : public QvView
{
    Q_OBJECT

public:
    explicit QvPrismelHoverView(QWidget *parent = nullptr);
    ~QvPrismelHoverView() override;

    // Either colour may be none.
    void setViewStyleUsingName(const QString &name, const std::optional<QColor> &color1,
                               const std::optional<QColor> &color2);
    // Any thread: "CUSTOM" with these stops, once the main queue runs; a
    // missing list leaves the stops empty.
    void setViewStyleWithCustomColors(const std::optional<QList<QColor>> &colors,
                                      const std::optional<QList<double>> &locations);

    [[nodiscard]] const QString &patternStyle() const { return _patternStyle; }
    [[nodiscard]] const std::optional<QColor> &mainColor() const { return _mainColor; }
    [[nodiscard]] const std::optional<QColor> &secondaryColor() const { return _secondaryColor; }
    [[nodiscard]] const QList<QColor> &allColorsArray() const { return _allColorsArray; }
    [[nodiscard]] const QList<double> &allLocationsArray() const { return _allLocationsArray; }

    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;

private:
    QString _patternStyle;
    std::optional<QColor> _mainColor;
    std::optional<QColor> _secondaryColor;
    QList<QColor> _allColorsArray;
    QList<double> _allLocationsArray;
};
