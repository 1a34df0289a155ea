#include "AddOnFixture.h"

#include "apps/updater/QvUpdateNotice.h"

#include <gtest/gtest.h>

namespace QvUpdateEntryTests {
namespace {

using namespace qv::updater;
using addon_fixture::AddOnFixture;

const QString kSuiteSentence = QStringLiteral("This is an update for Quorvik Velmora to improve features and performance.");

QString sameName(const QString &name)
{
    return name;
}

QVariantMap group(const QString &name, bool update, const QStringList &notes = {})
{
    QVariantMap components;
    for (qsizetype i = 0; i < notes.size(); ++i)
        components.insert(QStringLiteral("part%1").arg(i), QVariantMap {{QStringLiteral("ReleaseNotes"), notes[i]}});
    components.insert(QStringLiteral("silent"), QVariantMap {});
    return {{QStringLiteral("Name"), name},
            {QStringLiteral("PELLUX_NEW_UPDATE_FLAG"), update},
            {QStringLiteral("Version"), QStringLiteral("1.0")},
            {QStringLiteral("PELLUX_NEW_UPDATE_LATEST_VERSION"), QStringLiteral("2.0")},
            {QStringLiteral("component"), components}};
}

TEST(UpdateEntry, CarriesTheGroupsVersionsNotesAndProduct)
{
    QVariantMap skarn = group(QStringLiteral("skarn"), true, {QStringLiteral("One"), QStringLiteral("Two")});
    skarn.insert(QStringLiteral("ProductID"), 513);
    const QVariantMap entry = QvUpdateNotice::updateEntry(skarn, [](const QString &n) { return n.toUpper(); });
    EXPECT_EQ(entry, (QVariantMap {{"PELLUX_NEW_UPDATE_PRODUCT_NAME", "SKARN"},
                                   {"PELLUX_NEW_UPDATE_CURRENT_VERSION", "1.0"},
                                   {"PELLUX_NEW_UPDATE_CHANGE_LOG", "This is an update for SKARN"},
                                   {"PELLUX_NEW_UPDATE_LATEST_VERSION", "2.0"},
                                   {"PELLUX_NEW_UPDATE_PRODUCT_FLAG", 0},
                                   {"PELLUX_NEW_UPDATE_RELEASE_NOTES", "One\nTwo"},
                                   {"ProductID", 513}}));
    const QVariantMap suite = QvUpdateNotice::updateEntry(group(QStringLiteral("QUORVIK velmora"), true), sameName);
    EXPECT_EQ(suite.value(QStringLiteral("PELLUX_NEW_UPDATE_CHANGE_LOG")), kSuiteSentence);
    EXPECT_FALSE(suite.contains(QStringLiteral("PELLUX_NEW_UPDATE_RELEASE_NOTES")));
    EXPECT_FALSE(suite.contains(QStringLiteral("ProductID")));
}

TEST(UpdateEntry, ThePatchNoteListsNotesTheSuiteAndFirmware)
{
    const QVariantList entries = QvUpdateNotice::updateEntries(
        {{QStringLiteral("a"), group(QStringLiteral("Skarn"), true, {QStringLiteral("Faster")})},
         {QStringLiteral("b"), group(QStringLiteral("Quorvik Velmora"), true)},
         {QStringLiteral("c"), group(QStringLiteral("Vardel Firmware"), true)},
         {QStringLiteral("d"), group(QStringLiteral("Mirrel"), true)},
         {QStringLiteral("e"), group(QStringLiteral("Dravecoil"), false)}},
        sameName, true);
    EXPECT_EQ(entries.size(), 4);
    EXPECT_EQ(QvUpdateNotice::patchNote(entries),
              QStringLiteral("Skarn v2.0 \nFaster \n\nQuorvik Velmora v2.0 \n - %1 \n\n"
                             "Vardel Firmware v2.0 \n - This is an update for Vardel Firmware \n\n")
                  .arg(kSuiteSentence));
    EXPECT_EQ(QvUpdateNotice::patchNote({}), QStringLiteral("Quorvik Velmora \n - ") + kSuiteSentence);
}

TEST(UpdateEntry, AnAddOnsUpdateCountsOnlyWithTheGame)
{
    AddOnFixture fixture;
    ASSERT_TRUE(fixture.isValid());
    const QVariantMap groups {{QStringLiteral("g"), group(QStringLiteral("Felgrim Guide"), true)},
                              {QStringLiteral("s"), group(QStringLiteral("Skarn"), true)}};
    EXPECT_EQ(QvUpdateNotice::updateEntries(groups, sameName, true).size(), 2);
    const QVariantList without = QvUpdateNotice::updateEntries(groups, sameName, false);
    ASSERT_EQ(without.size(), 1);
    EXPECT_EQ(without.first().toMap().value(QStringLiteral("PELLUX_NEW_UPDATE_PRODUCT_NAME")), QStringLiteral("Skarn"));
}

} // namespace
} // namespace QvUpdateEntryTests
