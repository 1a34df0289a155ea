// Every reader of outside documents on text that is not well formed, on
// the wrong root and on documents with a document type or entities.
#include "apps/updater/Documents/QvCalibrationDocument.h"
#include "apps/updater/Documents/QvDataTrackingService.h"
#include "apps/updater/Documents/QvInterDeviceDocument.h"
#include "apps/updater/Documents/QvMacroDocument.h"
#include "apps/updater/Documents/QvProfileDocument.h"
#include "apps/updater/Documents/QvRGBLayerDocument.h"
#include "apps/updater/Documents/QvTierListDocument.h"

#include <gtest/gtest.h>

#include <functional>

namespace QvDocumentReadingTests {
namespace {

using namespace qv::updater;

struct Reader
{
    const char *name;
    const char *root;
    std::function<QVariantMap(const QString &)> read;
    bool rootChecked = true;
};

const Reader kReaders[] = {
    {"profile", "Profile", [](const QString &t) { return QvProfileDocument::convertProfileXMLToDict(t, "U.xml"); }},
    {"macro", "Macro", [](const QString &t) { return QvMacroDocument::parseXMLDataToMacroDict(t); }},
    {"macro (always events)", "Macro",
     [](const QString &t) { return QvMacroDocument::parseXMLDataToMacroDict(t, QvMacroDocument::Events::Always); }},
    {"interdevice", "InterDevice", [](const QString &t) { return QvInterDeviceDocument::parseXMLDataToInterDeviceDict(t); }},
    {"calibration", "CalibrationList",
     [](const QString &t) { return QvCalibrationDocument::convertCalibrationXMLToDict(t); }},
    // Any root gives the exported layer's UUID.
    {"exported layer", "RGBLayer",
     [](const QString &t) { return QvRGBLayerDocument::parseXMLDataToRGBLayerDict(t, QString("U")); }, false},
    {"statistics", "DataTracking", [](const QString &t) { return QvDataTrackingService().dictForDataXML(t); }, false},
};

// A document of the reader's root with a child that would carry the text.
QString document(const char *root, const QString &prolog, const QString &content)
{
    return QStringLiteral("<?xml version=\"1.0\"?>\n%1<%2 effect=\"WAVE\"><UUID>%3</UUID><Calibration><UUID>%3</UUID>"
                          "</Calibration><Mouse/></%2>")
        .arg(prolog, QLatin1String(root), content);
}

TEST(QvDocumentReading, BadTextWrongRootsAndDocumentTypesGiveNothing)
{
    for (const Reader &reader : kReaders) {
        SCOPED_TRACE(reader.name);
        // The well-formed document reads as something, so the empty results
        // below are the refusals.
        EXPECT_FALSE(reader.read(document(reader.root, {}, "X")).isEmpty());

        const QString root = QLatin1String(reader.root);
        for (const QString &bad : {QStringLiteral("<%1><UUID>x</%1>").arg(root), QStringLiteral("<%1").arg(root),
                                   QString(), QStringLiteral("plain text"), QStringLiteral("<%1/><%1/>").arg(root),
                                   QStringLiteral("<%1><UUID>&undeclared;</UUID></%1>").arg(root)})
            EXPECT_TRUE(reader.read(bad).isEmpty()) << bad.toStdString();
        if (reader.rootChecked)
            EXPECT_TRUE(reader.read(document("Other", {}, "X")).isEmpty());

        const QString external = document(reader.root, "<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n", "&x;");
        const QString laughs = document(reader.root,
                                        "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;\">"
                                        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]>\n",
                                        "&c;");
        const QString internal = document(reader.root, "<!DOCTYPE r [<!ENTITY x \"inside\">]>\n", "&x;");
        const QString dtdOnly = document(reader.root, "<!DOCTYPE r SYSTEM \"http://example.invalid/r.dtd\">\n", "X");
        for (const QString &refused : {external, laughs, internal, dtdOnly})
            EXPECT_TRUE(reader.read(refused).isEmpty()) << refused.toStdString();
    }
}

TEST(QvDocumentReading, TheSharedTierReaderRefusesBadText)
{
    for (const char *bad : {"<Tiers><Tier></Tiers>", "<Tiers", "", "<Other/>"})
        EXPECT_TRUE(QvTierListDocument::parseXMLDataToRGBTierDict(QLatin1String(bad), QString("T")).isEmpty()) << bad;
    // Entities are never resolved, whatever the document declares.
    const QVariantMap read = QvTierListDocument::parseXMLDataToRGBTierDict(
        "<!DOCTYPE Tiers [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><Tiers><Tier level=\"0\"><UUID>&x;</UUID></Tier>"
        "</Tiers>",
        QString("T"));
    EXPECT_FALSE(read.value("tiers").toList().value(0).toMap().value("UUID").toString().contains("root"));
}

} // namespace
} // namespace QvDocumentReadingTests
