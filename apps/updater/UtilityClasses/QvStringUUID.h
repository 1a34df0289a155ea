#pragma once
// String helpers of the updater's windows: a fresh UUID text and the size a
// text takes when laid out, word-wrapped, in a box of a given width (no
// padding at the line ends, no hyphenation). The measures need a
// QGuiApplication and run on the main thread.

#include <QFont>
#include <QSizeF>
#include <QString>

namespace qv::updater {

class QvStringUUID
{
public:
    // Upper-case 8-4-4-4-12 hexadecimal digits.
    [[nodiscard]] static QString UUIDString();

    // The size the text occupies laid out in a box of that width and height:
    // whole lines only, as many as fit in the height (always the first). The
    // zero size for an empty text.
    [[nodiscard]] static QSizeF sizeForWidth(const QString &text, qreal width, qreal height, const QFont &font);
    // The height for an unbounded box height.
    [[nodiscard]] static qreal heightForWidth(const QString &text, qreal width, const QFont &font);
};

} // namespace qv::updater
