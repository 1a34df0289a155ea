#pragma once
// Turns a predicate on an entity into one SELECT over the entity's table
// with the joins its key paths need. Every identifier comes from the object
// model (a key path is only matched against it), every value is a bound
// parameter. Stateless.

#include "plugins/core-storage/Classes/Classes/QvPredicate.h"
#include "plugins/core-storage/Classes/Classes/QvStoreValueCodec.h"
#include "plugins/core-storage/Classes/Entities/QvEntityModel.h"

#include <QByteArray>
#include <QList>

namespace qv {

class QvFetchQuery
{
public:
    struct Compiled
    {
        // Selects "_pk" and, for a family with sub-entities, "_entity", in
        // the order the records were made.
        QByteArray sql;
        QList<QvStoredValue> parameters;
        bool selectsEntity = false;
    };

    // False (and *error) for a key path the model does not know, a to-many
    // step in a key path, or a value without a comparable form.
    [[nodiscard]] static bool compile(const QvEntityInfo &entity, const QvPredicate &predicate, Compiled &out,
                                      QString *error = nullptr);

    // "name" quoted as an SQL identifier (names of the model are plain).
    static QByteArray quoted(const QByteArray &name);
};

} // namespace qv
