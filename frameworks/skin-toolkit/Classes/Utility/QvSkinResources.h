#pragma once
// Finds the toolkit's resource files (images, fonts) in its resource folder,
// a root of qv::Paths. Names are case-sensitive file names: a name with a
// "/" or a ".." component is refused and counts as missing, so no caller can
// reach outside the folder. Main thread.

#include <QString>

class QvSkinResources
{
public:
    // The folder that holds the toolkit's images and font files.
    [[nodiscard]] static QString resourceFolder();
    // "<folder>/<name>.<type>" when that file exists; empty otherwise.
    [[nodiscard]] static QString pathForResource(const QString &name, const QString &type);
    // "<folder>/<fileName>" ("button.png") when that file exists; empty otherwise.
    [[nodiscard]] static QString pathForImageResource(const QString &fileName);
    // A plain file name: not empty, no "/", not "." or "..", no NUL.
    [[nodiscard]] static bool isPlainName(const QString &name);
};
