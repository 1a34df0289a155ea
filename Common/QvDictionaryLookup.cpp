#include "Common/QvDictionaryLookup.h"

QVariant QvDictionaryLookup::objectForCaseInsensitiveKey(const QVariantMap &dictionary, QStringView key)
{
    for (auto it = dictionary.cbegin(); it != dictionary.cend(); ++it) {
        if (QStringView(it.key()).compare(key, Qt::CaseInsensitive) == 0)
            return it.value();
    }
    return {};
}
