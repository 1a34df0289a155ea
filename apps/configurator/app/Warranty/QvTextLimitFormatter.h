#pragma once
// The edit check behind the warranty form's text fields: a text longer than
// the limit (UTF-16 units) is refused whole, the phone kind takes only
// digits, "+", "-", "(", ")" and the space, and the upper-case kinds show
// what is typed in upper case at once. Attached to a QLineEdit as its
// validator: a refused edit leaves the field as it was. The value of a
// field is always its plain text. Main thread.

#include <QValidator>
#include <QVariant>

#include <optional>

class QvTextLimitFormatter : public QValidator
{
    Q_OBJECT

public:
    enum class Characters { Any, PhoneNumber };
    enum class Case { Kept, Upper };

    [[nodiscard]] int maximumLength() const { return maxLength; }
    void setMaximumLength(int length) { maxLength = length; }

    // The value already is the text.
    [[nodiscard]] QString stringForObjectValue(const QVariant &object) const;
    // Stores the string itself; never fails.
    bool getObjectValue(QVariant *object, const QString &string, QString *errorDescription) const;
    // None: the field draws its plain text.
    [[nodiscard]] std::optional<QString> attributedStringForObjectValue(const QVariant &object,
                                                                        const QVariantMap &attributes) const;

    // The check of one edit, given the text as it would become. False
    // refuses the edit, except that an upper-case kind puts the upper-cased
    // text in partialString and answers false so the field shows it. An
    // upper-casing that would pass the limit ("ß" becomes "SS") is refused
    // like any other text too long. The selection and the error text are
    // never touched.
    bool isPartialStringValid(QString *partialString, int *proposedSelectedRange, const QString &originalString,
                              int originalSelectedRange, QString *errorDescription) const;

    // QValidator: Acceptable for an accepted edit (with the text upper-cased
    // in place for those kinds), Invalid for a refused one.
    State validate(QString &input, int &pos) const override;

protected:
    QvTextLimitFormatter(int length, Characters characters, Case textCase, QObject *parent);

private:
    [[nodiscard]] static bool isPhoneCharacter(QChar c);

    int maxLength;
    Characters mCharacters;
    Case mCase;
};
