#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <map>

namespace {

std::map<QString, QvSkinToolkit::Factory> &factories()
{
    static std::map<QString, QvSkinToolkit::Factory> table; // filled while the library loads
    return table;
}

} // namespace

bool QvSkinToolkit::registerClass(const QString &name, Factory factory)
{
    if (name.isEmpty() || !factory)
        return false;
    return factories().emplace(name, std::move(factory)).second;
}

std::unique_ptr<QvNibObject> QvSkinToolkit::create(const QString &name)
{
    const auto found = factories().find(name);
    return found == factories().end() ? nullptr : found->second();
}

std::unique_ptr<QvNibObject> QvSkinToolkit::createWithCoder(const QString &name, const QVariantMap &values)
{
    return createWithCoder<QvNibObject>(name, values);
}

QStringList QvSkinToolkit::classNames()
{
    QStringList names;
    for (const auto &entry : factories())
        names.append(entry.first);
    return names;
}
