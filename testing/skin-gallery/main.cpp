// QvSkinGallery: every skin toolkit control in each of its looks.
#include "testing/skin-gallery/QvSkinGallery.h"
#include "testing/skin-fixtures/QvSkinFixtures.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

constexpr auto kResourcesVariable = "QV_SKIN_TOOLKIT_RESOURCES_DIR";

} // namespace

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const QvSkinGallery::Options options = QvSkinGallery::parse(arguments);
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "QvSkinGallery: %s\n%s", qPrintable(options.error), qPrintable(QvSkinGallery::usage()));
        return 1;
    }
    if (options.help) {
        std::fputs(qPrintable(QvSkinGallery::usage()), stdout);
        return 0;
    }
    const bool offscreen = options.list || !options.grabFolder.isEmpty();
    if (offscreen && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // The resource folder is settled before any control loads its images.
    std::unique_ptr<QTemporaryDir> fixtures;
    if (options.fixtures) {
        fixtures = std::make_unique<QTemporaryDir>();
        QString error;
        if (!fixtures->isValid() || !QvSkinFixtures::write(fixtures->path(), &error)) {
            std::fprintf(stderr, "QvSkinGallery: no fixture folder: %s\n", qPrintable(error));
            return 1;
        }
        qputenv(kResourcesVariable, QFile::encodeName(fixtures->path()));
    } else if (!options.resources.isEmpty()) {
        qputenv(kResourcesVariable, QFile::encodeName(options.resources));
    }

    QApplication app(argc, argv);
    if (options.list)
        return QvSkinGallery::list(options);
    if (!options.grabFolder.isEmpty())
        return QvSkinGallery::grab(options);
    return QvSkinGallery::show();
}
