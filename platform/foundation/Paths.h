#pragma once
// The one place that knows where things live. Every fixed folder of the
// suite maps to a root under the XDG folders; every root can be overridden by
// an environment variable, so that tests run in a temporary folder.
//
//   root                       default                               override
//   shared support             $XDG_DATA_HOME/quorvik                QV_SHARED_SUPPORT_DIR
//     (store, shared files, device folders)
//   user application support   $XDG_DATA_HOME                        QV_APP_SUPPORT_DIR
//     (plug-ins under "Quorvik/PlugIns")
//   user preferences           $XDG_CONFIG_HOME                      QV_PREFERENCES_DIR
//   user logs                  $XDG_STATE_HOME/quorvik/Logs          QV_USER_LOGS_DIR
//     (crash reports under "DiagnosticReports")
//   temporary files            $XDG_RUNTIME_DIR/quorvik              QV_TMP_DIR
//   launch agents              $XDG_CONFIG_HOME/systemd/user         QV_LAUNCH_AGENTS_DIR
//   install prefix             the build's install prefix            QV_PREFIX
//     (bin/, share/quorvik/)
//   updater resources          <prefix>/share/quorvik/QvUpdater      QV_UPDATER_RESOURCES_DIR
//   skin toolkit resources     <prefix>/share/quorvik/skin-toolkit   QV_SKIN_TOOLKIT_RESOURCES_DIR
//     (the toolkit's images and font files)
//   configurator resources     <prefix>/share/quorvik/QuorvikVelmora QV_CONFIGURATOR_RESOURCES_DIR
//     (the configurator's images and documents)
// Below the install prefix also: helper programs (<prefix>/libexec/quorvik,
// the updater's component tools in QvUpdater/ there), the driver host's
// user unit and udev rule, and the uninstaller's polkit action.
// The XDG variables fall back to ~/.local/share, ~/.config and
// /tmp/quorvik-<uid> as usual. Roots and folders made by this module are
// mode 0700.

#include <QString>

namespace qv {

class Paths
{
public:
    static QString sharedSupport();
    static QString userApplicationSupport();
    static QString userPreferences();
    static QString userLogs();
    static QString temporary();
    static QString launchAgents();
    static QString installPrefix();
    static QString binaries();          // <prefix>/bin
    static QString resources();         // <prefix>/share/quorvik
    static QString updaterResources();
    static QString installedProgram(const QString &name); // binaries()/<name>; empty unless a plain name
    static QString helperPrograms();    // <prefix>/libexec/quorvik
    static QString updaterSharedSupport(); // helperPrograms()/QvUpdater
    static QString packagedUserUnits(); // <prefix>/lib/systemd/user
    static QString udevRules();         // <prefix>/lib/udev/rules.d
    static QString polkitActions();     // <prefix>/share/polkit-1/actions
    static QString skinToolkitResources();
    static QString configuratorResources();

    // Maps a fixed path in its original form to this machine:
    //   "/Library/Application Support/Quorvik/QvUpdater.app/Contents/Resources/<rest>"
    //                                                   -> updaterResources()/<rest>
    //   "/Library/Application Support/Quorvik/QvUpdater.app/Contents/SharedSupport/<rest>"
    //                                                   -> updaterSharedSupport()/<rest>
    //   "/Library/Application Support/Quorvik/<rest>"   -> sharedSupport()/<rest>
    //   "~/Library/Application Support/<rest>"          -> userApplicationSupport()/<rest>
    //   "~/Library/Preferences/<rest>"                  -> userPreferences()/<rest>
    //   "~/Library/Logs/<rest>"                         -> userLogs()/<rest>
    //   "/tmp/<rest>"                                   -> temporary()/<rest>
    //   "/Library/LaunchAgents/<name>.plist"            -> launchAgents()/<name>.service
    //   "/Applications/Quorvik Velmora.app/Contents/Resources/<rest>"
    //                                                   -> configuratorResources()/<rest>
    //   "/Applications/<rest>"                          -> binaries()/<rest>
    //   "/Library/Frameworks/QvSkinToolkit.framework/Resources/<rest>"
    //                                                   -> skinToolkitResources()/<rest>
    // Any other path comes back unchanged. A path with a ".." component is
    // refused (empty result), so a mapped path never leaves its root.
    static QString map(const QString &fixedPath);

    // Creates the folder and its missing parents with mode 0700.
    [[nodiscard]] static bool ensureFolder(const QString &path);
    // A fresh, private working folder <prefix>XXXXXX under temporary()
    // (mkdtemp); empty on failure, on a prefix that is not a plain name, or
    // when temporary() is not ours or others may write in it. The caller
    // removes it.
    [[nodiscard]] static QString makeWorkingFolder(const QString &prefix);
};

} // namespace qv
