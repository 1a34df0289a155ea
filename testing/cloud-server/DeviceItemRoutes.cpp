#include "testing/cloud-server/DeviceItemRoutes.h"

#include "testing/cloud-server/AccountRoutes.h"
#include "testing/cloud-server/CloudStore.h"
#include "testing/cloud-server/CopStatusRoutes.h"

#include <QSqlQuery>
#include <QXmlStreamWriter>

namespace qv::cloudserver {

namespace {

enum class Action { Get, Put, Post, Delete };

struct Device
{
    QString pid;
    QString vid;
};

Device deviceOf(const CopElement &document)
{
    const QStringList device {QStringLiteral("DeviceList"), QStringLiteral("Device")};
    return {AccountRoutes::text(document, device + QStringList {QStringLiteral("PID")}),
            AccountRoutes::text(document, device + QStringList {QStringLiteral("VID")})};
}

const CopElement *entryOf(const CopElement &document, const DeviceItemRoutes::Kind &kind)
{
    return document.find({QStringLiteral("DeviceList"), QStringLiteral("Device"), QLatin1String(kind.list),
                          QLatin1String(kind.entry)});
}

void writeDictionary(QXmlStreamWriter &writer, const CopElement &element)
{
    writer.writeStartElement(QStringLiteral("dict"));
    writer.writeCharacters(QString());  // "<dict></dict>", never "<dict/>"
    for (const auto &child : element.children()) {
        const QString id = child->attribute(QStringLiteral("id"));
        writer.writeTextElement(QStringLiteral("key"), id.isEmpty() ? child->name() : child->name() + u' ' + id);
        if (child->children().empty())
            writer.writeTextElement(QStringLiteral("string"), child->text());
        else
            writeDictionary(writer, *child);
    }
    writer.writeEndElement();
}

// The raw list element of a download.
QByteArray listElement(const QString &owner, const Device &device, const DeviceItemRoutes::Kind &kind,
                       const CloudStore &store)
{
    QByteArray list = "<" + QByteArray(kind.list) + ">";
    QSqlQuery query(store.database());
    query.prepare(QStringLiteral("SELECT name, content FROM device_items WHERE owner = ? AND kind = ? AND pid = ?"
                                 " AND vid = ? ORDER BY rowid"));
    query.addBindValue(owner);
    query.addBindValue(QLatin1String(kind.name));
    query.addBindValue(device.pid);
    query.addBindValue(device.vid);
    if (query.exec()) {
        while (query.next()) {
            QByteArray entry = "<" + QByteArray(kind.entry) + "><Name>"
                + query.value(0).toString().toHtmlEscaped().toUtf8() + "</Name><Content>"
                + DeviceItemRoutes::contentDictionary(query.value(1).toString()) + "</Content></"
                + QByteArray(kind.entry) + ">";
            list += entry;
        }
    }
    return list + "</" + QByteArray(kind.list) + ">";
}

CloudAnswer handle(const CloudRequest &request, CloudStore &store, const DeviceItemRoutes::Kind &kind, Action action)
{
    if (!request.document || request.document->name() != QLatin1String("COP"))
        return CopStatusRoutes::answer(request);
    const QString owner = AccountRoutes::ownerOf(*request.document, store);
    const Device device = deviceOf(*request.document);
    if (action == Action::Get) {
        CloudAnswer answer = CloudAnswer::cop(CloudAnswer::copReply(QStringLiteral("0"), QStringLiteral("OK")));
        const qsizetype end = answer.body.lastIndexOf("</COP>");
        answer.body.insert(end, listElement(owner, device, kind, store) + "\n");
        return answer;
    }
    const CopElement *entry = entryOf(*request.document, kind);
    const QString name = entry ? AccountRoutes::text(*entry, {QStringLiteral("Name")}) : QStringLiteral("");
    QSqlQuery query(store.database());
    if (action == Action::Delete) {
        query.prepare(QStringLiteral("DELETE FROM device_items WHERE owner = ? AND kind = ? AND pid = ? AND vid = ?"
                                     " AND name = ?"));
    } else {
        query.prepare(QStringLiteral("INSERT OR REPLACE INTO device_items (owner, kind, pid, vid, name, content)"
                                     " VALUES (?, ?, ?, ?, ?, ?)"));
    }
    query.addBindValue(owner);
    query.addBindValue(QLatin1String(kind.name));
    query.addBindValue(device.pid);
    query.addBindValue(device.vid);
    query.addBindValue(name);
    if (action != Action::Delete)
        query.addBindValue(entry ? AccountRoutes::text(*entry, {QStringLiteral("Content")}) : QStringLiteral(""));
    if (!query.exec())
        return CloudAnswer::errorPage(QStringLiteral("Internal Server Error"), 500);
    if (action == Action::Delete && query.numRowsAffected() != 1)
        return CloudAnswer::cop(CloudAnswer::copReply(QStringLiteral("2"), QStringLiteral("Not found"),
                                                      QLatin1String(DeviceItemRoutes::kNotFoundCode)));
    return CloudAnswer::cop(CloudAnswer::copReply(QStringLiteral("0"), QStringLiteral("OK")));
}

} // namespace

void DeviceItemRoutes::install(CloudRoutes &routes, CloudStore &store)
{
    for (const Kind *kind : {&kProfiles, &kMacros}) {
        const QString prefix = QLatin1String(kind->prefix);
        for (const auto &[suffix, action] : {std::pair {"get", Action::Get}, {"put", Action::Put},
                                             {"post", Action::Post}, {"delete", Action::Delete}}) {
            routes.add(prefix + QLatin1String(suffix), [&store, kind, action = action](const CloudRequest &r) {
                return handle(r, store, *kind, action);
            });
        }
    }
}

QByteArray DeviceItemRoutes::contentDictionary(const QString &base64)
{
    const std::unique_ptr<CopElement> content = CopElement::fromDocument(QByteArray::fromBase64(base64.toLatin1()));
    if (!content || content->name() != QLatin1String("Content"))
        return {};
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    writeDictionary(writer, *content);
    return bytes;
}

} // namespace qv::cloudserver
