#include "testing/skin-gallery/QvGalleryCatalog.h"

#include <algorithm>
#include <cstdio>

namespace {

std::vector<QvGalleryCatalog::FamilyMaker> &makers()
{
    static std::vector<QvGalleryCatalog::FamilyMaker> list;
    return list;
}

} // namespace

bool QvGalleryCatalog::registerFamily(FamilyMaker maker)
{
    makers().push_back(std::move(maker));
    return true;
}

const std::vector<QvGalleryFamily> &QvGalleryCatalog::families()
{
    static const std::vector<QvGalleryFamily> all = [] {
        std::vector<QvGalleryFamily> made;
        for (const FamilyMaker &maker : makers())
            made.push_back(maker());
        std::stable_sort(made.begin(), made.end(),
                         [](const QvGalleryFamily &a, const QvGalleryFamily &b) { return a.order < b.order; });
        return made;
    }();
    return all;
}

void QvGalleryCatalog::log(const QString &line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
