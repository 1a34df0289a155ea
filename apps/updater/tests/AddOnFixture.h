#pragma once
// A temporary root for the game add-on tests: the updater's resources with a
// test "addon.plist" (the fictional add-on "FelgrimGuide" for the products
// 275, 513, 519 and 520), the download folder, the package store and a game
// folder ("Interface/AddOns/", "WTF/Account/Hero/SavedVariables/") named by
// the updater's setting. The older add-on "FelgrimOld" (product 300) is
// replaced by "FelgrimGuide". Add-on packages are zipped at test time.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QVariantMap>

#include <sys/stat.h>
#include <vector>

namespace addon_fixture {

// The cloud paths of the add-ons' items: an account's tick and
// saved-variables items lie under the specific path (the account name in
// place of "%@"), which is not below the generic path of the account item.
inline constexpr char kGuideGenericPath[] = R"(C:\ProgramData\Quorvik\Velmora\Accounts\WoWSync\FelgrimGuide)";
inline constexpr char kGuideSpecificPath[] = R"(C:\ProgramData\Quorvik\Velmora\Accounts\WoWSync\%@\FelgrimGuide)";
inline constexpr char kOldGenericPath[] = R"(C:\ProgramData\Quorvik\Velmora\Accounts\WoWSync\FelgrimOld)";
inline constexpr char kOldSpecificPath[] = R"(C:\ProgramData\Quorvik\Velmora\Accounts\WoWSync\%@\FelgrimOld)";

struct ZipEntry
{
    const char *name;
    QByteArray data;
    quint32 type = S_IFREG; // S_IFLNK: data is the link target
};

class AddOnFixture
{
public:
    // withGame: the setting names an existing game folder.
    explicit AddOnFixture(bool withGame = true);

    [[nodiscard]] bool isValid() const { return root.isValid(); }
    [[nodiscard]] QString path(const QString &relative) const { return root.filePath(relative); }
    [[nodiscard]] QString game() const { return path(QStringLiteral("game")); }
    [[nodiscard]] QString addOns(const QString &relative = {}) const;
    [[nodiscard]] QString account(const QString &relative = {}) const;
    [[nodiscard]] QString store(const QString &relative = {}) const;
    [[nodiscard]] QString downloads() const;

    // The add-on record as the configurator chooses it, with the account.
    [[nodiscard]] static QVariantMap chosenRecord(bool checkBox = true, const QString &account = QStringLiteral("Hero"));
    // A package "FelgrimGuideWOWAddOn<suffix>.zip" in the download folder
    // holding the add-on folder with its table of contents at the version.
    [[nodiscard]] QString package(const QString &version, const QString &suffix = {}) const;
    // An archive of exactly these entries, names unchecked.
    static bool writeZip(const QString &path, const std::vector<ZipEntry> &entries);
    static bool writeFile(const QString &path, const QByteArray &data);
    [[nodiscard]] static QByteArray readFile(const QString &path);

    QTemporaryDir root;
};

} // namespace addon_fixture
