#include "testing/skin-fixtures/QvSkinFixtures.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>

namespace {

// Colours the skin draws itself: a fixture colour near one of them would
// make a grab ambiguous.
bool nearSkinColour(const QColor &c)
{
    const bool grey = std::abs(c.red() - c.green()) < 20 && std::abs(c.green() - c.blue()) < 20;
    const bool green = c.green() > 150 && c.red() < 100 && c.blue() < 100;
    return grey || green;
}

TEST(QvSkinFixturesTest, EveryImageIsASolidColourOfItsOwnAndEveryFaceHasAFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString error;
    ASSERT_TRUE(QvSkinFixtures::write(dir.path(), &error)) << error.toStdString();

    QSet<QRgb> seen;
    for (const QvSkinFixtureImage &fixture : QvSkinFixtures::images()) {
        SCOPED_TRACE(fixture.name);
        EXPECT_FALSE(nearSkinColour(fixture.color));
        EXPECT_FALSE(seen.contains(fixture.color.rgb()));
        seen.insert(fixture.color.rgb());
        const QImage image(dir.filePath(QString::fromLatin1(fixture.name) + ".png"));
        ASSERT_EQ(image.size(), fixture.size);
        EXPECT_EQ(image.pixelColor(0, 0), fixture.color);
        const bool halves = fixture.bottomColor.isValid();
        EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() - 1), halves ? fixture.bottomColor : fixture.color);
        if (halves) {
            EXPECT_FALSE(nearSkinColour(fixture.bottomColor));
            EXPECT_FALSE(seen.contains(fixture.bottomColor.rgb()));
            seen.insert(fixture.bottomColor.rgb());
            EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() / 2 - 1), fixture.color);
        }
    }
    for (const char *face : {"DINPro-Regular", "DINPro-Bold", "Titillium-ThinUpright"})
        EXPECT_GT(QFileInfo(dir.filePath(QString::fromLatin1(face) + ".otf")).size(), 0) << face;
}

TEST(QvSkinFixturesTest, TheSpinnerFramesAreNumberedAndEachHasAColourOfItsOwn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QvSkinFixtures::write(dir.path()));

    QSet<QRgb> seen;
    for (const QvSkinFixtureImage &fixture : QvSkinFixtures::images()) {
        seen.insert(fixture.color.rgb());
        if (fixture.bottomColor.isValid())
            seen.insert(fixture.bottomColor.rgb());
    }
    const auto colors = QvSkinFixtures::frameColors();
    ASSERT_GE(colors.size(), 10u);
    for (std::size_t i = 0; i < colors.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_FALSE(nearSkinColour(colors[i]));
        EXPECT_FALSE(seen.contains(colors[i].rgb()));
        seen.insert(colors[i].rgb());
        const QImage frame(dir.filePath(QStringLiteral("%1/load_%2.png").arg(QvSkinFixtures::frameFolderName()).arg(i + 1)));
        ASSERT_FALSE(frame.isNull());
        EXPECT_EQ(frame.pixelColor(frame.width() / 2, frame.height() / 2), colors[i]);
    }
}

TEST(QvSkinFixturesTest, AFolderThatCannotBeMadeIsNamed)
{
    QString error;
    EXPECT_FALSE(QvSkinFixtures::write("/proc/qv-no-such-folder", &error));
    EXPECT_TRUE(error.contains("/proc/qv-no-such-folder"));
}

} // namespace
