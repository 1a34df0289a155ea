#include "testing/skin-gallery/QvSkinGallery.h"

#include "frameworks/skin-toolkit/Classes/View/QvControl.h"
#include "testing/skin-gallery/QvGalleryCatalog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>

#include <cstdio>

namespace {

// The window colour behind every control, in the window and in the grabs.
const QColor kBackdrop(24, 24, 24);
const QColor kCaption(200, 200, 200);

bool selected(const QvGalleryEntry &entry, const QString &only)
{
    if (only.isEmpty())
        return true;
    const QRegularExpression pattern(QRegularExpression::wildcardToRegularExpression(only));
    return pattern.match(entry.fileName()).hasMatch() || pattern.match(entry.className).hasMatch();
}

std::unique_ptr<QWidget> makeEntry(const QvGalleryEntry &entry)
{
    std::unique_ptr<QWidget> widget = entry.make();
    if (entry.size.isValid())
        widget->resize(entry.size);
    else
        widget->adjustSize();
    return widget;
}

// Prints each action of a live control.
void logActions(QWidget *widget, const QString &className)
{
    if (auto *control = qobject_cast<QvControl *>(widget))
        QObject::connect(control, &QvControl::action, [className] { QvGalleryCatalog::log(className + ": action"); });
}

bool canWriteTo(const QString &folder)
{
    if (!QDir().mkpath(folder))
        return false;
    QFile probe(QDir(folder).filePath(QStringLiteral(".qv-gallery-probe")));
    if (!probe.open(QIODevice::WriteOnly))
        return false;
    probe.close();
    probe.remove();
    return true;
}

QScrollArea *makePage(const QvGalleryFamily &family)
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(10);
    // A row per class and a column per look; a page whose classes have one
    // look each is one column, the look named beside the class.
    QStringList classes;
    QStringList looks;
    for (const QvGalleryEntry &entry : family.entries) {
        if (!classes.contains(entry.className))
            classes.append(entry.className);
        if (!looks.contains(entry.look))
            looks.append(entry.look);
    }
    const bool oneColumn = classes.size() == qsizetype(family.entries.size());
    if (!oneColumn) {
        for (int column = 0; column < looks.size(); ++column)
            grid->addWidget(new QLabel(looks[column]), 0, column + 1, Qt::AlignCenter);
        for (int row = 0; row < classes.size(); ++row)
            grid->addWidget(new QLabel(classes[row]), row + 1, 0, Qt::AlignRight | Qt::AlignVCenter);
    }
    for (const QvGalleryEntry &entry : family.entries) {
        std::unique_ptr<QWidget> widget = makeEntry(entry);
        widget->setFixedSize(widget->size());
        logActions(widget.get(), entry.className);
        const int row = int(classes.indexOf(entry.className)) + 1;
        if (oneColumn)
            grid->addWidget(new QLabel(entry.className + u'\n' + entry.look), row, 0, Qt::AlignRight | Qt::AlignTop);
        grid->addWidget(widget.release(), row, oneColumn ? 1 : int(looks.indexOf(entry.look)) + 1,
                        oneColumn ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignCenter);
    }
    grid->setRowStretch(int(classes.size()) + 1, 1);
    grid->setColumnStretch(int(looks.size()) + 1, 1);
    auto *scroll = new QScrollArea;
    scroll->setWidget(page);
    scroll->setWidgetResizable(true);
    return scroll;
}

} // namespace

QvSkinGallery::Options QvSkinGallery::parse(const QStringList &arguments)
{
    Options options;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        const auto value = [&](QString *target) {
            if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty()) {
                options.error = argument + QStringLiteral(" needs a value");
                return;
            }
            *target = arguments[++i];
        };
        if (argument == u"--help" || argument == u"-h")
            options.help = true;
        else if (argument == u"--list")
            options.list = true;
        else if (argument == u"--grab")
            value(&options.grabFolder);
        else if (argument == u"--only")
            value(&options.only);
        else if (argument == u"--fixtures")
            options.fixtures = true;
        else if (argument == u"--resources")
            value(&options.resources);
        else
            options.error = QStringLiteral("unknown option ") + argument;
        if (!options.error.isEmpty())
            break;
    }
    if (options.error.isEmpty() && options.fixtures && !options.resources.isEmpty())
        options.error = QStringLiteral("--fixtures and --resources exclude each other");
    return options;
}

QString QvSkinGallery::usage()
{
    return QStringLiteral(
        "Usage: QvSkinGallery [options]\n"
        "Shows every skin toolkit control in each of its looks.\n"
        "  --help              this text\n"
        "  --list              one line per entry: \"<class> <look>\"\n"
        "  --grab DIR          draw every entry offscreen into DIR/<class>-<look>.png and exit\n"
        "  --only PATTERN      with --list or --grab: only entries whose \"<class>-<look>\" or class\n"
        "                      matches the wildcard pattern\n"
        "  --fixtures          use a fresh fixture resource folder (coloured images, stand-in fonts)\n"
        "  --resources DIR     use DIR as the toolkit's resource folder\n"
        "Without --fixtures or --resources the installed resource folder is used; where it is empty,\n"
        "the controls show their flat fallback.\n"
        "Actions and delegate calls of the live controls are printed one per line.\n");
}

int QvSkinGallery::list(const Options &options)
{
    for (const QvGalleryFamily &family : QvGalleryCatalog::families()) {
        for (const QvGalleryEntry &entry : family.entries) {
            if (selected(entry, options.only))
                QvGalleryCatalog::log(entry.className + u' ' + entry.look);
        }
    }
    return 0;
}

int QvSkinGallery::grab(const Options &options)
{
    const QString folder = options.grabFolder;
    if (!canWriteTo(folder)) {
        std::fprintf(stderr, "QvSkinGallery: cannot write to %s\n", qPrintable(folder));
        return 1;
    }
    for (const QvGalleryFamily &family : QvGalleryCatalog::families()) {
        for (const QvGalleryEntry &entry : family.entries) {
            if (!selected(entry, options.only))
                continue;
            std::unique_ptr<QWidget> widget = makeEntry(entry);
            widget->setAttribute(Qt::WA_DontShowOnScreen);
            widget->show();
            QImage image(widget->size(), QImage::Format_ARGB32);
            image.setDevicePixelRatio(1.0);
            image.fill(kBackdrop);
            widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
            const QString path = QDir(folder).filePath(entry.fileName() + QStringLiteral(".png"));
            if (!image.save(path, "PNG")) {
                std::fprintf(stderr, "QvSkinGallery: cannot write to %s\n", qPrintable(path));
                return 1;
            }
        }
    }
    return 0;
}

int QvSkinGallery::show()
{
    QTabWidget window;
    window.setWindowTitle(QStringLiteral("Skin toolkit gallery"));
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, kBackdrop);
    palette.setColor(QPalette::WindowText, kCaption);
    window.setPalette(palette);
    // Large enough for the largest page, as far as the screen allows.
    QSize wanted(640, 480);
    for (const QvGalleryFamily &family : QvGalleryCatalog::families()) {
        QScrollArea *page = makePage(family);
        wanted = wanted.expandedTo(page->widget()->sizeHint() + QSize(40, 60));
        window.addTab(page, family.title);
    }
    if (const QScreen *screen = window.screen())
        wanted = wanted.boundedTo(screen->availableSize());
    window.resize(wanted);
    window.show();
    return QApplication::exec();
}
