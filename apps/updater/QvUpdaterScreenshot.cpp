#include "apps/updater/QvUpdaterScreenshot.h"

#include "apps/updater/LoginResources/QvLoginNavigationController.h"
#include "apps/updater/LoginResources/QvStatusItem.h"
#include "apps/updater/MainClasses/QvUpdaterAppDelegate.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace qv::updater {

namespace {

// Long enough for the queued menu build and the window's first paint.
constexpr int kSettleMilliseconds = 600;

bool save(QWidget &widget, const QString &path)
{
    const QPixmap grab = widget.grab();
    if (grab.isNull() || !grab.save(path, "PNG")) {
        std::fprintf(stderr, "QvUpdater: cannot save %s\n", qPrintable(path));
        return false;
    }
    std::printf("QvUpdater: saved %s\n", qPrintable(path));
    return true;
}

} // namespace

void QvUpdaterScreenshot::schedule(QvUpdaterAppDelegate &delegate, const QString &folder)
{
    QTimer::singleShot(0, qApp, [&delegate, folder] {
        delegate.showLoginUI();
        QTimer::singleShot(kSettleMilliseconds, qApp, [&delegate, folder] {
            bool saved = QDir().mkpath(folder);
            if (QWidget *window = delegate.window())
                saved = save(*window, QDir(folder).filePath(QLatin1String(kLoginWindowFile))) && saved;
            QvLoginNavigationController *navigation = delegate.navigationController();
            QMenu *menu = navigation && navigation->statusItem() ? navigation->statusItem()->menu() : nullptr;
            if (!menu) {
                std::fprintf(stderr, "QvUpdater: there is no status menu to grab\n");
                QApplication::exit(1);
                return;
            }
            menu->popup(navigation->statusItemFrame().bottomLeft());
            QTimer::singleShot(kSettleMilliseconds, qApp, [menu, folder, saved] {
                const bool both = save(*menu, QDir(folder).filePath(QLatin1String(kStatusMenuFile))) && saved;
                menu->hide();
                QApplication::exit(both ? 0 : 1);
            });
        });
    });
}

} // namespace qv::updater
