#pragma once
// The keys of the values a nib holds for a toolkit object (the map given to
// initWithCoder). Later controls add theirs here.

#include <QVariantMap>

#include <optional>

namespace QvNibKey {
inline constexpr char frame[] = "frame";               // QRectF (or QRect)
inline constexpr char title[] = "title";               // QString
inline constexpr char identifier[] = "identifier";     // QString
inline constexpr char tag[] = "tag";                   // int
inline constexpr char state[] = "state";               // int: 0 off, 1 on, -1 mixed
inline constexpr char enabled[] = "enabled";           // bool
inline constexpr char fontSize[] = "fontSize";         // double, points
inline constexpr char cellClass[] = "cellClass";       // QString, a registered cell class
inline constexpr char image[] = "image";               // QString, an image name ("name" or "name.png")
inline constexpr char alternateImage[] = "alternateImage";
inline constexpr char bezelStyle[] = "bezelStyle";     // int
inline constexpr char gradientType[] = "gradientType"; // int
inline constexpr char editable[] = "editable";         // bool, text fields
inline constexpr char selectable[] = "selectable";     // bool, text fields
// Tables: the columns (a QVariantList of maps under "identifier", "title"
// and "width"), the frames of the header and corner views (absent: the nib
// has none) and the row height.
inline constexpr char columns[] = "columns";
inline constexpr char width[] = "width";                   // double, a column's width
inline constexpr char headerViewFrame[] = "headerViewFrame"; // QRectF
inline constexpr char cornerViewFrame[] = "cornerViewFrame"; // QRectF
inline constexpr char rowHeight[] = "rowHeight";           // double

// The value a nib holds under the key, if it holds one.
[[nodiscard]] inline std::optional<QVariant> nibValue(const QVariantMap &values, const char *key)
{
    const auto found = values.constFind(QString::fromLatin1(key));
    if (found == values.cend())
        return std::nullopt;
    return *found;
}

} // namespace QvNibKey
