#include "apps/configurator/app/Warranty/QvTextLimitFormatter.h"

QvTextLimitFormatter::QvTextLimitFormatter(int length, Characters characters, Case textCase, QObject *parent)
    : QValidator(parent)
    , maxLength(length)
    , mCharacters(characters)
    , mCase(textCase)
{
}

QString QvTextLimitFormatter::stringForObjectValue(const QVariant &object) const
{
    return object.toString();
}

bool QvTextLimitFormatter::getObjectValue(QVariant *object, const QString &string, QString *errorDescription) const
{
    (void)errorDescription;
    if (object)
        *object = string;
    return true;
}

std::optional<QString> QvTextLimitFormatter::attributedStringForObjectValue(const QVariant &object,
                                                                            const QVariantMap &attributes) const
{
    (void)object, (void)attributes;
    return std::nullopt;
}

bool QvTextLimitFormatter::isPhoneCharacter(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'(' || c == u')' || c == u' ';
}

bool QvTextLimitFormatter::isPartialStringValid(QString *partialString, int *proposedSelectedRange,
                                                const QString &originalString, int originalSelectedRange,
                                                QString *errorDescription) const
{
    (void)proposedSelectedRange, (void)originalString, (void)originalSelectedRange, (void)errorDescription;
    if (!partialString)
        return false;
    if (partialString->size() > maxLength)
        return false;
    if (mCharacters == Characters::PhoneNumber
        && std::any_of(partialString->cbegin(), partialString->cend(), [](QChar c) { return !isPhoneCharacter(c); }))
        return false;
    if (mCase == Case::Upper) {
        const QString upper = partialString->toUpper();
        if (upper != *partialString) {
            // Upper case can be longer than the text typed.
            if (upper.size() <= maxLength)
                *partialString = upper;
            return false;
        }
    }
    return true;
}

QValidator::State QvTextLimitFormatter::validate(QString &input, int &pos) const
{
    QString proposed = input;
    int selection = pos;
    if (isPartialStringValid(&proposed, &selection, input, pos, nullptr))
        return Acceptable;
    if (proposed == input)
        return Invalid;
    pos = std::clamp(pos + int(proposed.size() - input.size()), 0, int(proposed.size()));
    input = proposed;
    return Acceptable;
}
