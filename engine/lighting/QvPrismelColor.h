#pragma once
// Reading colour dictionaries {"red", "green", "blue"}.
//
// Colours reach the effects on two scales: stored layers carry fractions 0 to
// 1 (the stored byte divided by 255), the basic layers that the device
// manager builds itself carry whole numbers 0 to 255. A colour list is read
// on the scale it is stored in: whole numbers when any component of any of
// its colours is above 1, fractions otherwise.

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace qv {

// A colour as three channel bytes.
struct QvPrismelRgb
{
    quint8 red = 0;
    quint8 green = 0;
    quint8 blue = 0;
    friend constexpr bool operator==(const QvPrismelRgb &, const QvPrismelRgb &) = default;
};

enum class QvPrismelColorScale {
    Fraction,    // 0 to 1
    WholeNumber, // 0 to 255
};

class QvPrismelColor
{
public:
    // Channel values on the scale 0 to 255, fractions kept.
    struct Channels
    {
        double red = 0;
        double green = 0;
        double blue = 0;
    };

    static QvPrismelColorScale scaleOfColors(const QVariantList &colors);

    // The three components of a colour on the scale 0 to 255; nullopt when
    // any of them is missing or not a number.
    static std::optional<Channels> channels(const QVariantMap &color, QvPrismelColorScale scale);
    // The first colour of a "colors" list, read on the list's scale; nullopt
    // when the list is missing or empty or its first colour incomplete.
    static std::optional<Channels> firstColor(const QVariant &colors);
    // The components as fractions 0 to 1 (missing ones read as 0).
    static Channels fractions(const QVariantMap &color, QvPrismelColorScale scale);

    // Gradient input: the integer part of fraction x 255, low 8 bits.
    static quint8 channelFromFraction(double fraction);
    // A colour as gradient input bytes (missing components read as 0).
    static QvPrismelRgb gradientColor(const QVariantMap &color, QvPrismelColorScale scale);
    // Colour dictionary {"red", "green", "blue"} of whole numbers.
    static QVariantMap toVariantMap(QvPrismelRgb rgb);
};

} // namespace qv
