#pragma once
// A range of characters in a string (location and length), as the link
// entries of QvTextFieldWithLink carry it in a QVariant.

#include <QMetaType>
#include <QtGlobal>

struct QvTextRange
{
    qsizetype location = 0;
    qsizetype length = 0;

    [[nodiscard]] bool contains(qsizetype index) const { return location <= index && index < location + length; }
    friend bool operator==(const QvTextRange &, const QvTextRange &) = default;
};

Q_DECLARE_METATYPE(QvTextRange)
