#pragma once
// Shortcut preferences that tests set directly. Any thread.

#include "platform/input/ShortcutPreferences.h"

#include <mutex>

namespace qv::input {

class FixedShortcutPreferences final : public ShortcutPreferences
{
public:
    explicit FixedShortcutPreferences(std::optional<QVariantMap> hotKeys = std::nullopt,
                                      QStringList watched = {})
        : _hotKeys(std::move(hotKeys)), _watched(std::move(watched))
    {
    }

    [[nodiscard]] std::optional<QVariantMap> symbolicHotKeys() const override
    {
        std::lock_guard guard(_lock);
        return _hotKeys;
    }
    [[nodiscard]] QStringList watchedPaths() const override { return _watched; }
    void setHotKeys(std::optional<QVariantMap> hotKeys)
    {
        std::lock_guard guard(_lock);
        _hotKeys = std::move(hotKeys);
    }

private:
    mutable std::mutex _lock;
    std::optional<QVariantMap> _hotKeys;
    QStringList _watched;
};

} // namespace qv::input
