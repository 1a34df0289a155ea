#pragma once
// The gallery program: shows every toolkit control in each of its looks,
// page by page, lists them, or grabs each into a PNG offscreen. Runs on the
// main thread; parse() needs no application object, everything else does.

#include <QString>
#include <QStringList>

class QvSkinGallery
{
public:
    struct Options
    {
        bool help = false;
        bool list = false;
        QString grabFolder;
        QString only; // a wildcard pattern over "<class>-<look>"
        bool fixtures = false;
        QString resources;
        QString error; // set when the command line is not understood
    };

    [[nodiscard]] static Options parse(const QStringList &arguments);
    [[nodiscard]] static QString usage();

    // One line per entry: "<class> <look>".
    static int list(const Options &options);
    // Every entry into "<folder>/<class>-<look>.png" at a device pixel ratio of 1.
    static int grab(const Options &options);
    // The window of live controls; returns when it closes.
    static int show();
};
