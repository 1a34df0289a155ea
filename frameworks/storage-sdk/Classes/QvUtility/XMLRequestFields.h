#pragma once
// What the request builders share: the text form of a request value and
// the writing of an element from a request key. Stateless; any thread.

#include "frameworks/storage-sdk/Classes/QvUtility/XMLElement.h"

#include <QStringList>
#include <QVariantMap>

#include <initializer_list>

namespace qv::sdk::XMLRequestFields {

// Strings unchanged, numbers in decimal, true and false as 1 and 0; empty
// for a missing value, a dictionary or a list.
[[nodiscard]] QString textOf(const QVariant &value);
[[nodiscard]] bool isDictionary(const QVariant &value);
// The leading decimal integer of a text (0 when there is none), or a number
// truncated; 0 for anything else.
[[nodiscard]] qint32 integerOf(const QVariant &value);

// The values that are dictionaries, in the request's key order, of the
// entries whose keys are not among those left out.
[[nodiscard]] QList<QVariantMap> dictionaryEntries(const QVariantMap &request, const QStringList &leftOut);

// An element named name holding the request's value for key.
void add(XMLElement &parent, const QString &name, const QVariantMap &request, const QString &key);
// One element a key, each named as its key, in the order given.
void add(XMLElement &parent, const QVariantMap &request, std::initializer_list<const char *> keys);
// User with ID and Token.
void addUser(XMLElement &root, const QVariantMap &request);

} // namespace qv::sdk::XMLRequestFields
