#include "testing/cloud-server/DeviceInfoRoutes.h"

#include "testing/cloud-server/CloudStore.h"
#include "testing/cloud-server/ComponentSigner.h"
#include "testing/cloud-server/CopStatusRoutes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlQuery>
#include <QVariant>

namespace qv::cloudserver {

namespace {

const QString kCOP = QStringLiteral("COP");

struct Product
{
    QString pid, vid, name, sn, code;
    QStringList components;
    std::optional<QStringList> moduleURLs;
    QString componentListURL, softwareURL, firmwareURL;
};

struct Component
{
    QString name, version, reboot;
    std::optional<QString> notes;
    QByteArray file;
    QString fileName; // the name the file is served under
};

QStringList stringList(const QString &json)
{
    QStringList list;
    for (const QJsonValue &value : QJsonDocument::fromJson(json.toUtf8()).array())
        list.append(value.toString());
    return list;
}

std::optional<Product> product(const CloudStore &store, const QString &column, const QString &value)
{
    QSqlQuery query(store.database());
    // The column is one of this file's names, never request text.
    query.prepare(QStringLiteral("SELECT pid, vid, name, sn, code, components, module_urls, component_list_url, "
                                 "software_url, firmware_url FROM products WHERE %1 = ?")
                      .arg(column));
    query.addBindValue(value);
    if (!query.exec() || !query.next())
        return std::nullopt;
    Product found {query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                   query.value(3).toString(), query.value(4).toString(), stringList(query.value(5).toString()),
                   std::nullopt, query.value(7).toString(), query.value(8).toString(), query.value(9).toString()};
    if (!query.value(6).isNull())
        found.moduleURLs = stringList(query.value(6).toString());
    return found;
}

// The component of that name, or, with byFileName, of that served file name
// (the component's name when it has no file name of its own).
std::optional<Component> component(const CloudStore &store, const QString &name, bool byFileName = false)
{
    QSqlQuery query(store.database());
    query.prepare(byFileName ? QStringLiteral("SELECT name, version, reboot, notes, file, file_name FROM components "
                                              "WHERE COALESCE(file_name, name) = ?")
                             : QStringLiteral("SELECT name, version, reboot, notes, file, file_name FROM components "
                                              "WHERE name = ?"));
    query.addBindValue(name);
    if (!query.exec() || !query.next())
        return std::nullopt;
    Component found {query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                     std::nullopt, query.value(4).toByteArray(),
                     query.value(5).isNull() ? query.value(0).toString() : query.value(5).toString()};
    if (!query.value(3).isNull())
        found.notes = query.value(3).toString();
    return found;
}

QString absolute(const CloudRequest &request, const QString &url)
{
    if (!url.startsWith(u'/'))
        return url;
    return QStringLiteral("https://") + QString::fromLatin1(request.header("Host")) + url;
}

void addModule(CopElement &parent, const CloudRequest &request, const Component &entry, const ComponentSigner &signer)
{
    CopElement &module = parent.add(QStringLiteral("Module"));
    module.add(QStringLiteral("Name"), entry.name);
    module.add(QStringLiteral("PackageVersion"), entry.version);
    module.add(QStringLiteral("FileSize"), QString::number(entry.file.size()));
    module.add(QStringLiteral("RebootRequired"), entry.reboot);
    module.add(QStringLiteral("DownloadURL"), absolute(request, QStringLiteral("/file/") + entry.fileName));
    if (entry.notes)
        module.add(QStringLiteral("ReleaseNotes"), *entry.notes);
    module.add(QStringLiteral("SHA256"), ComponentSigner::sha256(entry.file));
    if (signer.isOpen())
        module.add(QStringLiteral("Signature"), signer.signature(entry.file));
}

CloudAnswer notFound()
{
    return CloudAnswer::errorPage(QStringLiteral("Not Found"), 404);
}

CloudAnswer xmlDocument(const QByteArray &body)
{
    return {200, QByteArrayLiteral("application/xml"), body, {}};
}

// "/<prefix><name><suffix>" to its name.
QString nameIn(const QString &path, const QString &prefix, const QString &suffix)
{
    if (!path.startsWith(prefix) || !path.endsWith(suffix))
        return {};
    return path.mid(prefix.size(), path.size() - prefix.size() - suffix.size());
}

CloudAnswer softwareOrSync(const CloudRequest &request, const CloudStore &store)
{
    const CopElement *deviceList = request.document->child(QStringLiteral("DeviceList"));
    const CopElement *first = deviceList ? deviceList->child(QStringLiteral("Device")) : nullptr;
    if (first && first->child(QStringLiteral("Driver"))) {
        const std::optional<Product> offered =
            product(store, QStringLiteral("pid"), first->textAt({QStringLiteral("PID")}).value_or(QString()));
        if (!offered || offered->softwareURL.isEmpty())
            return CloudAnswer::cop(CloudAnswer::copReply(QStringLiteral("0"), QStringLiteral("No update")));
        CopElement reply = CloudAnswer::copReply(QStringLiteral("1"), QStringLiteral("1"));
        reply.add(QStringLiteral("DeviceList")).add(QStringLiteral("Device")).add(QStringLiteral("Firmware"))
            .add(QStringLiteral("DownloadURL"), absolute(request, offered->softwareURL));
        return CloudAnswer::cop(reply);
    }
    CopElement reply = CloudAnswer::copReply(QStringLiteral("1"), QStringLiteral("OK"));
    CopElement &devices = reply.add(QStringLiteral("DeviceList"));
    if (deviceList) {
        for (const auto &asked : deviceList->children()) {
            const QString pid = asked->textAt({QStringLiteral("PID")}).value_or(QString());
            const std::optional<Product> known = product(store, QStringLiteral("pid"), pid);
            CopElement &device = devices.add(QStringLiteral("Device"));
            device.add(QStringLiteral("Name"), known ? known->name : QString());
            device.add(QStringLiteral("PID"), pid);
            device.add(QStringLiteral("VID"), known ? known->vid : asked->textAt({QStringLiteral("VID")}).value_or(QString()));
            CopElement &modules = device.add(QStringLiteral("ModuleList"));
            if (!known)
                continue;
            QStringList urls;
            for (const QString &name : known->components)
                urls.append(QStringLiteral("/module/%1.xml").arg(name));
            for (const QString &url : known->moduleURLs.value_or(urls))
                modules.add(QStringLiteral("Module")).add(QStringLiteral("DownloadURL"), absolute(request, url));
        }
    }
    return CloudAnswer::cop(reply);
}

CloudAnswer firmware(const CloudRequest &request, const CloudStore &store)
{
    const std::optional<Product> offered = product(
        store, QStringLiteral("pid"),
        request.document->textAt({QStringLiteral("DeviceList"), QStringLiteral("Device"), QStringLiteral("PID")})
            .value_or(QString()));
    if (!offered || offered->firmwareURL.isEmpty())
        return CloudAnswer::cop(CloudAnswer::copReply(QStringLiteral("0"), QStringLiteral("No update")));
    CopElement reply = CloudAnswer::copReply(QStringLiteral("1"), QStringLiteral("1"));
    reply.add(QStringLiteral("DeviceList")).add(QStringLiteral("Device")).add(QStringLiteral("Firmware"))
        .add(QStringLiteral("DownloadURL"), absolute(request, offered->firmwareURL));
    return CloudAnswer::cop(reply);
}

CloudAnswer deviceInfo(const CloudRequest &request, const CloudStore &store)
{
    const QStringList device {QStringLiteral("DeviceList"), QStringLiteral("Device")};
    const QString pid = request.document->textAt(device + QStringList {QStringLiteral("PID")}).value_or(QString());
    const QString sn = request.document->textAt(device + QStringList {QStringLiteral("SN")}).value_or(QString());
    const std::optional<Product> known = product(store, QStringLiteral("pid"), pid);
    if (!known || known->sn != sn)
        return CloudAnswer::cop(CloudAnswer::copReply(QStringLiteral("0"), QStringLiteral("Unknown device")));
    CopElement reply = CloudAnswer::copReply(QStringLiteral("1"), QStringLiteral("OK"));
    CopElement &answer = reply.add(QStringLiteral("DeviceList")).add(QStringLiteral("Device"));
    answer.add(QStringLiteral("PID"), known->pid);
    answer.add(QStringLiteral("VID"), known->vid);
    answer.add(QStringLiteral("SN"), known->sn);
    answer.add(QStringLiteral("Data")).add(QStringLiteral("Code"), known->code);
    return CloudAnswer::cop(reply);
}

CloudAnswer productGet(const CloudRequest &request, const CloudStore &store)
{
    const std::optional<Product> known = product(
        store, QStringLiteral("name"),
        request.document->textAt({QStringLiteral("Product"), QStringLiteral("Name")}).value_or(QString()));
    if (!known)
        return CloudAnswer::cop(CloudAnswer::copReply(QStringLiteral("0"), QStringLiteral("Unknown product")));
    CopElement reply = CloudAnswer::copReply(QStringLiteral("1"), QStringLiteral("OK"));
    CopElement &product = reply.add(QStringLiteral("Product"));
    product.add(QStringLiteral("Name"), known->name);
    // Several lists (one a line) are offered as several Modules.
    const QStringList lists = known->componentListURL.isEmpty()
        ? QStringList {QStringLiteral("/componentlist/%1.xml").arg(known->pid)}
        : known->componentListURL.split(u'\n');
    CopElement &modules = product.add(QStringLiteral("ModuleList"));
    for (const QString &list : lists)
        modules.add(QStringLiteral("Module")).add(QStringLiteral("DownloadURL"), absolute(request, list));
    return CloudAnswer::cop(reply);
}

CloudAnswer document(const CloudRequest &request, const CloudStore &store, const ComponentSigner &signer)
{
    QSqlQuery seeded(store.database());
    seeded.prepare(QStringLiteral("SELECT body FROM documents WHERE path = ?"));
    seeded.addBindValue(request.path);
    if (seeded.exec() && seeded.next())
        return xmlDocument(seeded.value(0).toByteArray());
    if (const QString name = nameIn(request.path, QStringLiteral("/module/"), QStringLiteral(".xml")); !name.isEmpty()) {
        const std::optional<Component> entry = component(store, name);
        if (!entry)
            return notFound();
        CopElement holder;
        addModule(holder, request, *entry, signer);
        return xmlDocument(holder.children().front()->toDocument());
    }
    if (const QString pid = nameIn(request.path, QStringLiteral("/componentlist/"), QStringLiteral(".xml")); !pid.isEmpty()) {
        const std::optional<Product> known = product(store, QStringLiteral("pid"), pid);
        if (!known)
            return notFound();
        CopElement list(QStringLiteral("ComponentList"));
        for (const QString &name : known->components) {
            if (const std::optional<Component> entry = component(store, name))
                addModule(list, request, *entry, signer);
        }
        return xmlDocument(list.toDocument());
    }
    if (const QString name = nameIn(request.path, QStringLiteral("/file/"), QString()); !name.isEmpty()) {
        if (const std::optional<Component> entry = component(store, name, true))
            return {200, QByteArrayLiteral("application/octet-stream"), entry->file, {}};
    }
    return notFound();
}

using Route = CloudAnswer (*)(const CloudRequest &, const CloudStore &);

} // namespace

void DeviceInfoRoutes::install(CloudRoutes &routes, CloudStore &store, const ComponentSigner &signer)
{
    const std::pair<const char *, Route> kRoutes[] = {
        {"/1/sync/get", &softwareOrSync},
        {"/1/firmware/get", &firmware},
        {"/1/deviceinfo/get", &deviceInfo},
        {"/1/product/get", &productGet},
    };
    for (const auto &[path, route] : kRoutes) {
        routes.add(QLatin1String(path), [&store, route = route](const CloudRequest &request) {
            if (!request.document || request.document->name() != kCOP)
                return CopStatusRoutes::answer(request);
            return route(request, store);
        });
    }
    const auto documents = [&store, &signer](const CloudRequest &request) { return document(request, store, signer); };
    for (const char *prefix : {"/module/", "/componentlist/", "/file/", "/documents/"})
        routes.addDocuments(QLatin1String(prefix), documents);
}

std::optional<QString> DeviceInfoRoutes::loadSeed(CloudStore &store, const QJsonObject &seed)
{
    for (const QJsonValue &entry : seed.value(QStringLiteral("products")).toArray()) {
        const QJsonObject offered = entry.toObject();
        QSqlQuery insert(store.database());
        insert.prepare(QStringLiteral("INSERT OR REPLACE INTO products (pid, vid, name, sn, code, components, "
                                      "module_urls, component_list_url, software_url, firmware_url) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const char *key : {"PID", "VID", "Name", "SN", "Code"})
            insert.addBindValue(offered.value(QLatin1String(key)).toString());
        insert.addBindValue(QString::fromUtf8(
            QJsonDocument(offered.value(QStringLiteral("components")).toArray()).toJson(QJsonDocument::Compact)));
        insert.addBindValue(offered.contains(QStringLiteral("moduleURLs"))
                                ? QVariant(QString::fromUtf8(QJsonDocument(offered.value(QStringLiteral("moduleURLs")).toArray())
                                                                 .toJson(QJsonDocument::Compact)))
                                : QVariant(QMetaType(QMetaType::QString)));
        const QJsonValue lists = offered.value(QStringLiteral("componentListURL"));
        QStringList listURLs;
        for (const QJsonValue &url : lists.isArray() ? lists.toArray() : QJsonArray {lists})
            listURLs.append(url.toString());
        insert.addBindValue(listURLs.join(u'\n'));
        for (const char *key : {"softwareURL", "firmwareURL"})
            insert.addBindValue(offered.value(QLatin1String(key)).toString());
        if (!insert.exec())
            return QStringLiteral("cannot store the product %1").arg(offered.value(QStringLiteral("PID")).toString());
    }
    for (const QJsonValue &entry : seed.value(QStringLiteral("components")).toArray()) {
        const QJsonObject offered = entry.toObject();
        QSqlQuery insert(store.database());
        insert.prepare(QStringLiteral(
            "INSERT OR REPLACE INTO components (name, version, reboot, notes, file, file_name) VALUES (?, ?, ?, ?, ?, ?)"));
        insert.addBindValue(offered.value(QStringLiteral("Name")).toString());
        insert.addBindValue(offered.value(QStringLiteral("PackageVersion")).toString());
        insert.addBindValue(offered.value(QStringLiteral("RebootRequired")).toString(QStringLiteral("NO")));
        insert.addBindValue(offered.contains(QStringLiteral("ReleaseNotes"))
                                ? QVariant(offered.value(QStringLiteral("ReleaseNotes")).toString())
                                : QVariant(QMetaType(QMetaType::QString)));
        // "fileBase64" carries binary files (packages made by a test).
        const QString binary = offered.value(QStringLiteral("fileBase64")).toString();
        insert.addBindValue(offered.contains(QStringLiteral("fileBase64"))
                                ? QByteArray::fromBase64(binary.toLatin1())
                                : offered.value(QStringLiteral("file")).toString().toUtf8());
        // "fileName": the name the file is served under, when not the component's.
        insert.addBindValue(offered.contains(QStringLiteral("fileName"))
                                ? QVariant(offered.value(QStringLiteral("fileName")).toString())
                                : QVariant(QMetaType(QMetaType::QString)));
        if (!insert.exec())
            return QStringLiteral("cannot store the component %1").arg(offered.value(QStringLiteral("Name")).toString());
    }
    const QJsonObject documents = seed.value(QStringLiteral("documents")).toObject();
    for (auto entry = documents.begin(); entry != documents.end(); ++entry) {
        QSqlQuery insert(store.database());
        insert.prepare(QStringLiteral("INSERT OR REPLACE INTO documents (path, body) VALUES (?, ?)"));
        insert.addBindValue(entry.key());
        insert.addBindValue(entry.value().toString().toUtf8());
        if (!insert.exec())
            return QStringLiteral("cannot store the document %1").arg(entry.key());
    }
    return std::nullopt;
}

} // namespace qv::cloudserver
