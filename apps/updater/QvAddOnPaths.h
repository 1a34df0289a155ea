#pragma once
// The one place where the game add-on's paths are built: every file or
// folder the add-on sync creates, writes, copies or removes under the game
// folder or the package store is joined here. A name that must be one path
// component (an account name, an add-on name) is refused when it is empty,
// "." or "..", or holds "/"; a relative path (the add-on list's "toc",
// "luapath" and device loader paths) is refused when a component is "..";
// and a path is refused when any part of it below the root is a symbolic
// link that leads out of the root (or nowhere). A refused path comes back
// empty and is logged. Stateless; any thread.
#include <QString>

#include <optional>

namespace qv::updater {

class QvAddOnPaths
{
public:
    // root/fixed/name/relative. fixed is the caller's own sub-folder
    // ("Interface/AddOns", "WTF/Account"), name a single component or none.
    // Leading and doubled "/" of relative are ignored ("luapath" begins
    // with one). Empty when refused or when root is empty.
    [[nodiscard]] static QString confined(const QString &root, const QString &fixed,
                                          const std::optional<QString> &name, const QString &relative = {});

    [[nodiscard]] static bool isPlainComponent(const QString &name);
};

} // namespace qv::updater
