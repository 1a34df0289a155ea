#pragma once
// Case-insensitive key lookup in a dictionary.

#include <QStringView>
#include <QVariantMap>

class QvDictionaryLookup
{
public:
    // The value of the first key, in the dictionary's order, equal to the
    // given one ignoring case; invalid when no key is.
    [[nodiscard]] static QVariant objectForCaseInsensitiveKey(const QVariantMap &dictionary, QStringView key);
};
