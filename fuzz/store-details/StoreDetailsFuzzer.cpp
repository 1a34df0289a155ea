// Fuzzes the dictionary form of the store's records. The input is an entity
// name on a line of its own (an unknown name picks a concrete entity by its
// length) and a property list of the record's details.
// In a working context that is never saved, the details make a new record,
// are applied to it once more, and the record's details are read back and
// make a record again; the "_kinds" tag text of the value codec is read and
// written back from the same bytes. Nothing may crash, and the tags read
// from their own text are the same.
#include "plugins/core-storage/Classes/Classes/QvCoreDataContext.h"
#include "plugins/core-storage/Classes/Classes/QvCoreDataUtility.h"
#include "plugins/core-storage/Classes/Classes/QvStoreValueCodec.h"
#include "plugins/core-storage/Classes/Entities/QvEntityModel.h"
#include "plugins/core-storage/Classes/Entities/QvEntityRecord.h"

#include "platform/foundation/PropertyList.h"

#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

using namespace qv;

std::unique_ptr<QTemporaryDir> g_root;
std::unique_ptr<QvCoreDataUtility> g_engine;
QList<const QvEntityInfo *> g_entities;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_LOGGING_RULES", "*.warning=false");
    g_root = std::make_unique<QTemporaryDir>();
    if (!g_root->isValid())
        std::abort();
    qputenv("QV_SHARED_SUPPORT_DIR", g_root->path().toLocal8Bit());
    g_engine = QvCoreDataUtility::create(QvCoreDataUtility::defaultStorePath());
    if (!g_engine)
        std::abort();
    for (const QvEntityInfo *entity : QvEntityModel::shared().entities()) {
        if (!entity->isAbstract())
            g_entities.append(entity);
    }
    if (g_entities.isEmpty())
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView input(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype lineEnd = input.indexOf('\n');
    const QByteArrayView name = lineEnd < 0 ? input : input.first(lineEnd);
    const QByteArrayView rest = lineEnd < 0 ? QByteArrayView() : input.sliced(lineEnd + 1);

    // Tag names are attribute names: never "=" or ";".
    const QMap<QString, QvValueKind> tags = QvStoreValueCodec::parseTags(QString::fromUtf8(rest));
    bool plainNames = true;
    for (const QString &tagName : tags.keys())
        plainNames &= !tagName.contains(u'=') && !tagName.contains(u';');
    if (plainNames && QvStoreValueCodec::parseTags(QvStoreValueCodec::formatTags(tags)) != tags)
        std::abort();

    const QVariant details = PropertyList::decode(rest);
    if (!details.isValid())
        return 0;
    const QvEntityInfo *named = QvEntityModel::shared().entity(QString::fromUtf8(name));
    const QvEntityInfo &entity = named && !named->isAbstract() ? *named : *g_entities.at(name.size() % g_entities.size());
    std::unique_ptr<QvCoreDataContext> context = g_engine->getSessionContext();
    if (!context)
        std::abort();
    const QvEntityRecord record = QvEntityRecord::insertWithDetails(*context, entity, details);
    if (details.typeId() != QMetaType::QVariantMap) {
        if (record.isValid())
            std::abort();
        return 0;
    }
    if (!record.isValid())
        return 0;
    (void)record.setDictionaryDetails(details);
    const QVariantMap stored = record.getDictionaryDetails();
    const QvEntityRecord again = QvEntityRecord::insertWithDetails(*context, entity, stored);
    if (again.isValid())
        (void)again.getDictionaryDetails();
    (void)record.getDetails();
    // The context goes without a save: the store stays as it was.
    return 0;
}
