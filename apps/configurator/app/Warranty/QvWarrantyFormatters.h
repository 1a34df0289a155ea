#pragma once
// The warranty form's formatters, one class per limit (the limit after
// construction; setMaximumLength() can change it). The phone formatter's
// limit is 32 in spite of its name. The last two force upper case. Main
// thread.

#include "apps/configurator/app/Warranty/QvTextLimitFormatter.h"

#define QV_TEXT_LIMIT_FORMATTER(Name, length, characters, textCase)                                                 \
    class Name final : public QvTextLimitFormatter                                                                 \
    {                                                                                                              \
    public:                                                                                                        \
        explicit Name(QObject *parent = nullptr)                                                                   \
            : QvTextLimitFormatter(length, Characters::characters, Case::textCase, parent)                         \
        {                                                                                                          \
        }                                                                                                          \
    };

// Digits, "+", "-", "(", ")" and the space (the phone number).
QV_TEXT_LIMIT_FORMATTER(OnlyIntegerValueWith64MaxLengthFormatter, 32, PhoneNumber, Kept)
// Any characters (the postal code).
QV_TEXT_LIMIT_FORMATTER(OnlyIntegerValueWith32MaxLengthFormatter, 32, Any, Kept)
QV_TEXT_LIMIT_FORMATTER(CustomTextFieldWith255MaxLenghtFormatter, 255, Any, Kept)
QV_TEXT_LIMIT_FORMATTER(CustomTextFieldWith125MaxLenghtFormatter, 125, Any, Kept)
QV_TEXT_LIMIT_FORMATTER(CustomTextFieldWith64MaxLenghtFormatter, 64, Any, Kept)
QV_TEXT_LIMIT_FORMATTER(CustomTextFieldWith32MaxLenghtFormatter, 32, Any, Kept)
QV_TEXT_LIMIT_FORMATTER(CustomTextFieldWith29MaxLenghtFormatter, 29, Any, Upper)
QV_TEXT_LIMIT_FORMATTER(CustomTextFieldWith25MaxLenghtFormatter, 25, Any, Upper)

#undef QV_TEXT_LIMIT_FORMATTER
