#pragma once
// The store's schema, generated from the object model: one table per
// entity, an index per link column and per indexed attribute, and the
// schema version in the file's user_version. Adding rows to the model needs no step: opening a store
// creates whatever tables and columns it lacks. A change that moves or
// converts data is a new step with a transform. Stateless.

#include "plugins/core-storage/Classes/Classes/QvSqliteConnection.h"
#include "plugins/core-storage/Classes/Entities/QvEntityModel.h"

#include <QByteArray>
#include <QString>

#include <span>
#include <string_view>

namespace qv {

class QvStoreSchema
{
public:
    struct Step
    {
        int version;
        std::string_view name; // the model version's name; names the step file
        // Fixed SQL that brings the data of the previous version into this one,
        // run after the missing tables and columns are made; may be empty.
        std::string_view transform;
    };

    static std::span<const Step> steps();
    static int currentVersion();
    static const Step *step(int version);

    static QByteArray createTableSql(const QvEntityInfo &entity);
    static QByteArray columnSql(const QvAttributeInfo &attribute);
    static QByteArray linkColumnSql(const QvLinkInfo &link);

    // Makes every table, column and index of the model that the database
    // lacks. Runs in the caller's transaction.
    [[nodiscard]] static bool complete(QvSqliteConnection &connection, const QvEntityModel &model,
                                       QString *error = nullptr);

    // user_version; false when the file is not a readable database.
    [[nodiscard]] static bool readVersion(QvSqliteConnection &connection, int &version, bool &hasTables);
    [[nodiscard]] static bool writeVersion(QvSqliteConnection &connection, int version);
};

} // namespace qv
