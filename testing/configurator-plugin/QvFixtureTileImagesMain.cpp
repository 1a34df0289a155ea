// QvFixtureTileImages RESOURCES PRODUCT [--skin]: draws the fixture
// product's tile pictures (and its window background) into the folder.
#include "testing/configurator-plugin/QvFixtureTileImages.h"


#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: QvFixtureTileImages RESOURCES PRODUCT [--skin]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString product = QString::fromLocal8Bit(argv[2]);
    if (!QvFixtureTileImages::drawTiles(folder, product))
        return 1;
    if (argc > 3 && std::strcmp(argv[3], "--skin") == 0 && !QvFixtureTileImages::drawSkin(folder))
        return 1;
    return 0;
}
