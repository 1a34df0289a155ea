// Fuzzes the product property lists with whole files, put in a plug-in folder
// of their own under a private application-support folder. The plug-in scan
// gives at most that one registration request, naming the list it read, and
// a readable list gives the settings its product's manager is made with.
#include "engine/core/QvProductPropertyList.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> g_support;
QString g_listPath;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The scan warns of every unreadable list; fuzzing makes many.
    qputenv("QT_LOGGING_RULES", "*.warning=false");
    g_support = std::make_unique<QTemporaryDir>();
    if (!g_support->isValid())
        std::abort();
    qputenv("QV_APP_SUPPORT_DIR", QFile::encodeName(g_support->path()));
    const QString plugin = QvProductPropertyList::pluginsFolder() + QStringLiteral("/Fuzz");
    g_listPath = QvProductPropertyList::productListPath(plugin, QStringLiteral("Fuzz"));
    if (!QDir().mkpath(QFileInfo(g_listPath).path()))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    {
        QFile file(g_listPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
            std::abort();
    }
    const QVariantMap list = QvProductPropertyList::read(g_listPath);
    const QList<QVariantMap> requests = QvProductPropertyList::registrationRequests();
    if (requests.size() != (list.isEmpty() ? 0 : 1))
        std::abort();
    for (const QVariantMap &request : requests) {
        if (request.value(QLatin1String(QvRegistrationKey::defaultQvPlistPath)).toString() != g_listPath
            || !QvProductPropertyList::isInPluginsFolder(g_listPath))
            std::abort();
    }
    if (!list.isEmpty()) {
        const QVariantMap settings = QvProductPropertyList::managerSettings(list);
        if (!settings.contains(QLatin1String(QvProductKey::defaultSettings))
            || !settings.contains(QLatin1String(QvProductKey::deviceConfiguration)))
            std::abort();
    }
    return 0;
}
