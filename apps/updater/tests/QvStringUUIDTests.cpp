#include "apps/updater/UtilityClasses/QvStringUUID.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QRegularExpression>

namespace QvStringUUIDTests {
namespace {

using qv::updater::QvStringUUID;

TEST(QvUpdaterStringUUID, FreshUpperCaseUUIDs)
{
    static const QRegularExpression form(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    const QString first = QvStringUUID::UUIDString();
    EXPECT_TRUE(form.match(first).hasMatch()) << first.toStdString();
    EXPECT_NE(first, QvStringUUID::UUIDString());
}

TEST(QvUpdaterStringUUID, TextMeasures)
{
    QFont font;
    font.setPixelSize(13);
    const QFontMetricsF metrics(font);
    const QString word = QStringLiteral("Signing");
    const QString sentence = QStringLiteral("Your settings are kept in your cloud account and come back on every computer");

    EXPECT_EQ(QvStringUUID::sizeForWidth(QString(), 200, 100, font), QSizeF(0, 0));

    const QSizeF one = QvStringUUID::sizeForWidth(word, 500, 100, font);
    EXPECT_NEAR(one.width(), metrics.horizontalAdvance(word), 1.0);
    EXPECT_GT(one.height(), 0);

    // Narrow: several whole lines, none wider than the box.
    const qreal height = QvStringUUID::heightForWidth(sentence, 120, font);
    const QSizeF wrapped = QvStringUUID::sizeForWidth(sentence, 120, 10000, font);
    EXPECT_EQ(wrapped.height(), height);
    EXPECT_LE(wrapped.width(), 120);
    EXPECT_GE(height, 4 * one.height() - 0.5);

    // A box one and a half lines high holds one line.
    EXPECT_EQ(QvStringUUID::sizeForWidth(sentence, 120, one.height() * 1.5, font).height(), one.height());
}

} // namespace
} // namespace QvStringUUIDTests
