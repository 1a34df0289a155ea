#pragma once
// The named lighting-effect gradients that the swatch view and the pattern
// pop-up draw: each linear, left to right across the whole rectangle.
// "CUSTOM" takes the caller's colours and locations (pairs up to the shorter
// of the two lists). Any thread (no widgets).

#include <QColor>
#include <QLinearGradient>
#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

namespace QvSwatchPatterns {

inline constexpr auto kCustom = "CUSTOM";

// The gradient of a table name over the rectangle, compared exactly; none
// for any other name ("CUSTOM" included).
[[nodiscard]] std::optional<QLinearGradient> gradientNamed(const QString &name, const QRectF &rect);
// A gradient of the given stops; none when there is no pair.
[[nodiscard]] std::optional<QLinearGradient> customGradient(const QList<QColor> &colors, const QList<double> &locations,
                                                             const QRectF &rect);
// The table's names, in its order.
[[nodiscard]] QStringList names();

} // namespace QvSwatchPatterns
