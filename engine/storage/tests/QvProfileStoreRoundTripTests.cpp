// The sample profiles through the configuration store itself: converted,
// added and updated as profile records of their device's kind with their
// tier lists, read back and converted again. This checks what the pure
// round trip cannot: that every key written is one the record of that kind
// keeps, in the kind of value it came in.
#include "engine/storage/QvCoreDataController.h"

#include "engine/storage/tests/QvSampleProfiles.h"
#include "engine/storage/tests/QvVariantMatch.h"

#include "plugins/core-storage/Classes/Classes/QvCoreDataUtility.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace qv::test {
namespace QvProfileStoreRoundTripTests {

constexpr char kUser[] = "u";

// A controller over the store's tier lists.
class StoreController : public QvCoreDataController
{
public:
    explicit StoreController(QvCoreDataUtility &store) : _store(store) {}

    int getTierLists(QVariantList &tierLists, const QString &, const QString &profileUUID) override
    {
        // Records live as long as their context; read them inside it.
        QVariantList lists;
        const int result = _store.performReadOperation([&](QvCoreDataContext &context) {
            QvEntityRecords found;
            const int r =
                _store.getTiersFileWithPredicate(QvPredicate::equals("profile.UUID", profileUUID), found, &context);
            for (const QvEntityRecord &record : found)
                lists.append(record.getDictionaryDetails());
            return r;
        });
        if (result != 0 || lists.isEmpty())
            return StoreClientResultNotFound;
        tierLists = lists;
        return StoreClientResultDone;
    }

private:
    QvCoreDataUtility &_store;
};

class ProfileStoreRoundTrip : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(_root.isValid());
        _savedRoot = qgetenv("QV_SHARED_SUPPORT_DIR");
        _hadRoot = qEnvironmentVariableIsSet("QV_SHARED_SUPPORT_DIR");
        qputenv("QV_SHARED_SUPPORT_DIR", _root.path().toLocal8Bit());
        const QString path = QvCoreDataUtility::defaultStorePath();
        ASSERT_TRUE(path.startsWith(_root.path()));
        store = QvCoreDataUtility::create(path);
        ASSERT_NE(store, nullptr);
        ASSERT_EQ(write([&](QvCoreDataContext &c) {
                      return store->addUserWithDetails(M{{"Username", kUser}}, &c);
                  }),
                  0);
    }

    void TearDown() override
    {
        store.reset();
        if (_hadRoot)
            qputenv("QV_SHARED_SUPPORT_DIR", _savedRoot);
        else
            qunsetenv("QV_SHARED_SUPPORT_DIR");
    }

    int write(const std::function<int(QvCoreDataContext &)> &body) { return store->performWriteOperation(body); }

    // Converts and stores the sample's profile and its tier lists, as the
    // store client does; adds the profile the first time, updates it later.
    void storeProfile(StoreController &controller, const SampleProfile &sample, bool add)
    {
        const M profile = toStoredForm(sample);
        const QString uuid = profile.value("ProfileID").toString();
        std::optional<M> tierListFileUUIDs;
        const auto details = controller.parsedProfileToCoreData(profile, sample.deviceName, tierListFileUUIDs);
        ASSERT_TRUE(details);
        const QvPredicate device = QvPredicate::equals("DeviceName", sample.deviceName);
        ASSERT_EQ(write([&](QvCoreDataContext &c) {
                      return add ? store->addProfileWithDetails(*details, sample.deviceType, device, &c)
                                 : store->updateProfileWithPredicate(QvPredicate::equals("UUID", uuid),
                                                                     sample.deviceType, *details, &c);
                  }),
                  0);
        for (const QVariant &tierList : tierListsToSave(profile, tierListFileUUIDs)) {
            const QVariant tierUUID = tierList.toMap().value("uuid");
            ASSERT_EQ(write([&](QvCoreDataContext &c) {
                          QvEntityRecords found;
                          if (store->getTiersFileWithPredicate(QvPredicate::equals("uuid", tierUUID), found, &c) == 0)
                              return store->updateTiersFileWithPredicate(QvPredicate::equals("uuid", tierUUID),
                                                                         tierList, &c);
                          return store->createTiersFile(QvPredicate::equals("UUID", uuid), tierList, &c);
                      }),
                      0);
        }
    }

    M readProfile(StoreController &controller, const SampleProfile &sample)
    {
        L records;
        EXPECT_EQ(store->performReadOperation([&](QvCoreDataContext &c) {
                      QvEntityRecords found;
                      const int r = store->getProfileWithPredicate(
                          QvPredicate::equals("UUID", sample.profile.value("ProfileID")), sample.deviceType, found, &c);
                      for (const QvEntityRecord &record : found)
                          records.append(record.getDictionaryDetails());
                      return r;
                  }),
                  0);
        EXPECT_EQ(records.size(), 1);
        if (records.isEmpty())
            return {};
        const auto profile = controller.parsedProfileFromCoreData(records.first().toMap(), sample.deviceName);
        return fromStoredForm(sample, profile.value_or(M()));
    }

    std::unique_ptr<QvCoreDataUtility> store;

private:
    QTemporaryDir _root;
    bool _hadRoot = false;
    QByteArray _savedRoot;
};

// The store hands back every list of a record, empty when none was
// written, so buttons, keys, stages, colours and D-pad lists that a profile
// lacks come back empty. Compared here without empty lists and
// dictionaries; the exact form is the pure round trip's concern.
QVariant withoutEmpties(const QVariant &value)
{
    if (value.typeId() == QMetaType::QVariantList) {
        L list;
        for (const QVariant &entry : value.toList())
            list.append(withoutEmpties(entry));
        return list;
    }
    if (value.typeId() != QMetaType::QVariantMap)
        return value;
    M map;
    const M source = value.toMap();
    for (auto it = source.cbegin(); it != source.cend(); ++it) {
        const QVariant entry = withoutEmpties(it.value());
        const bool empty = (entry.typeId() == QMetaType::QVariantList && entry.toList().isEmpty())
            || (entry.typeId() == QMetaType::QVariantMap && entry.toMap().isEmpty());
        if (!empty)
            map.insert(it.key(), entry);
    }
    return map;
}

TEST_F(ProfileStoreRoundTrip, SampleProfilesOfEveryFamilyComeBackFromTheStore)
{
    StoreController controller(*store);
    qint64 pid = 0x1000;
    for (const SampleProfile &sample : sampleProfiles()) {
        SCOPED_TRACE(std::string(sample.family) + " (" + sample.deviceName.toStdString() + ")");
        ASSERT_EQ(write([&](QvCoreDataContext &c) {
                      return store->addDeviceWithDetails(M{{"DeviceName", sample.deviceName},
                                                           {"DeviceType", sample.deviceType},
                                                           {"PID", ++pid},
                                                           {"VID", 0x1234}},
                                                         kUser, &c);
                  }),
                  0);
        storeProfile(controller, sample, true);
        EXPECT_TRUE(matches(withoutEmpties(readProfile(controller, sample)), withoutEmpties(expectedReadBack(sample))));
        // Updated with its tier lists in the store, it still reads back the same.
        storeProfile(controller, sample, false);
        EXPECT_TRUE(matches(withoutEmpties(readProfile(controller, sample)), withoutEmpties(expectedReadBack(sample))));
    }
}

} // namespace QvProfileStoreRoundTripTests
} // namespace qv::test
