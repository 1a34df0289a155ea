#pragma once
// The warranty form's reference data, the property list "Warranty-Info" of
// the configurator's resource folder (a built-in copy when the folder has
// none), read anew by load() at each use: country names and codes, the day,
// month and year lists, and per product category its page layout kind and
// its serial-number help kind. A missing or malformed file gives empty
// lists. Any thread.

#include <QString>
#include <QStringList>
#include <QVariantMap>

class QvWarrantyInfo
{
public:
    static constexpr const char *kResourceName = "Warranty-Info";
    static constexpr const char *kBuiltInCopy = ":/QvConfiguratorWarranty/Warranty-Info.plist";
    // Where a country code or name is missing.
    static constexpr const char *kFallbackCountryCode = "SG";
    static constexpr const char *kFallbackCountryName = "Singapore";

    [[nodiscard]] static QvWarrantyInfo load();
    explicit QvWarrantyInfo(QVariantMap contents);

    // Country names sorted by plain character comparison.
    [[nodiscard]] QStringList sortedCountryNames() const;
    // The code of a name; empty when there is none.
    [[nodiscard]] QString countryCode(const QString &name) const;
    // The first name (in name order) mapped to the code; empty when none.
    [[nodiscard]] QString countryName(const QString &code) const;
    // "%d" of each "Date" and "Year" entry.
    [[nodiscard]] QStringList dayTitles() const;
    [[nodiscard]] QStringList yearTitles() const;
    // The "Month" names of the keys "1", "2", ... up to their number.
    [[nodiscard]] QStringList monthTitles() const;
    // The "Month" name of a month number, "January" when none matches.
    [[nodiscard]] QString monthTitle(int month) const;
    // Product category names, sorted.
    [[nodiscard]] QStringList sortedCategoryNames() const;
    // A category's page layout kind and serial-number help kind (0 when
    // it has none).
    [[nodiscard]] int layoutKind(const QString &category) const;
    [[nodiscard]] int serialNumberHelpKind(const QString &category) const;

private:
    [[nodiscard]] QVariantMap dictionary(const char *key) const;
    [[nodiscard]] QStringList integerTitles(const char *key) const;

    QVariantMap mContents;
};
