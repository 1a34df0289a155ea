#include "testing/cloud-server/CloudRoutes.h"

namespace qv::cloudserver {

void CloudRoutes::add(const QString &path, Handler handler, const QString &method)
{
    _handlers.insert(path, std::move(handler));
    _methods.insert(path, method);
}

QString CloudRoutes::method(const QString &path) const
{
    return _methods.value(path);
}

const CloudRoutes::Handler *CloudRoutes::find(const QString &path) const
{
    const auto found = _handlers.constFind(path);
    return found == _handlers.cend() ? nullptr : &found.value();
}

void CloudRoutes::addDocuments(const QString &prefix, Handler handler)
{
    _documents.insert(prefix, std::move(handler));
}

const CloudRoutes::Handler *CloudRoutes::findDocument(const QString &path) const
{
    for (auto entry = _documents.cbegin(); entry != _documents.cend(); ++entry) {
        if (path.startsWith(entry.key()))
            return &entry.value();
    }
    return nullptr;
}

const QStringList &CloudRoutes::copPaths()
{
    static const QStringList kPaths {
        QStringLiteral("/1/login/get"),          QStringLiteral("/1/login/delete"),
        QStringLiteral("/1/user/put"),           QStringLiteral("/1/user/post"),
        QStringLiteral("/1/user/get"),           QStringLiteral("/1/sync/get"),
        QStringLiteral("/1/firmware/get"),       QStringLiteral("/1/deviceinfo/get"),
        QStringLiteral("/1/product/get"),        QStringLiteral("/1/deviceprofile/get"),
        QStringLiteral("/1/deviceprofile/put"),  QStringLiteral("/1/deviceprofile/post"),
        QStringLiteral("/1/deviceprofile/delete"), QStringLiteral("/1/macro/get"),
        QStringLiteral("/1/macro/put"),          QStringLiteral("/1/macro/post"),
        QStringLiteral("/1/macro/delete"),       QStringLiteral("/1/setting/get"),
        QStringLiteral("/1/setting/put"),        QStringLiteral("/1/setting/post"),
        QStringLiteral("/1/setting/delete"),     QStringLiteral("/1/settingslist/get"),
        QStringLiteral("/1/deviceplugin/get"),   QStringLiteral("/1/deviceplugin/delete"),
        QStringLiteral("/1/register/put"),       QStringLiteral("/1/register/get"),
        QStringLiteral("/1/register/delete"),
    };
    return kPaths;
}

} // namespace qv::cloudserver
