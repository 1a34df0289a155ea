#pragma once
// The gallery's entries: every toolkit control in each of its looks. Each
// family of controls keeps its entries in a file of its own that registers
// them with QV_GALLERY_FAMILY; a family's entries form one page of the
// gallery, pages in the order of their numbers. Main thread.

#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

struct QvGalleryEntry
{
    QString className;
    QString look; // "normal", "pressed", "disabled", "image", ...
    // The control in that look. An empty size keeps the widget's own.
    QSize size;
    std::function<std::unique_ptr<QWidget>()> make;

    // "<class>-<look>", the name of its grab.
    [[nodiscard]] QString fileName() const { return className + u'-' + look; }
};

struct QvGalleryFamily
{
    int order = 0;
    QString title;
    std::vector<QvGalleryEntry> entries;
};

class QvGalleryCatalog
{
public:
    using FamilyMaker = std::function<QvGalleryFamily()>;

    static bool registerFamily(FamilyMaker maker);
    // Every family, in page order (made at the first call, once the
    // toolkit's resource folder is settled).
    [[nodiscard]] static const std::vector<QvGalleryFamily> &families();

    // One line on standard output, at once (actions and delegate calls of
    // the live controls).
    static void log(const QString &line);
};

#define QV_GALLERY_FAMILY(maker)                                                                         \
    namespace {                                                                                        \
    [[maybe_unused]] const bool kGalleryFamilyRegistered = QvGalleryCatalog::registerFamily(maker);     \
    }
