#include "frameworks/storage-sdk/Classes/QvUtility/QvComponentDocuments.h"

#include "frameworks/storage-sdk/Classes/QvUtility/ReplyTreeReader.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <iterator>

namespace qv::sdk {

namespace {

const QString kName = QStringLiteral("Name");
const QString kModule = QStringLiteral("Module");
const QString kDownloadURL = QStringLiteral("DownloadURL");
const QString kReleaseNotes = QStringLiteral("ReleaseNotes");

bool isRecordField(const QString &name)
{
    const auto matches = [&name](const char *field) { return name == QLatin1String(field); };
    return std::any_of(std::begin(QvComponentDocuments::kRecordFields),
                       std::end(QvComponentDocuments::kRecordFields), matches)
        || std::any_of(std::begin(QvComponentDocuments::kCheckFields),
                       std::end(QvComponentDocuments::kCheckFields), matches);
}

} // namespace

std::optional<QString> QvComponentDocuments::textOfTag(const QString &document, const QString &name)
{
    const QString open = QStringLiteral("<%1>").arg(name);
    const QString close = QStringLiteral("</%1>").arg(name);
    const qsizetype start = document.indexOf(open);
    if (start < 0)
        return std::nullopt;
    const qsizetype from = start + open.size();
    const qsizetype end = document.indexOf(close, from);
    if (end < 0)
        return std::nullopt;
    return document.mid(from, end - from);
}

QString QvComponentDocuments::getFileNameFromXML(const QString &document)
{
    return textOfTag(document, kName).value_or(QString());
}

QString QvComponentDocuments::getVersionFromXML(const QString &document)
{
    return textOfTag(document, QStringLiteral("PackageVersion")).value_or(QString());
}

QString QvComponentDocuments::getFileSizeFromXML(const QString &document)
{
    return textOfTag(document, QStringLiteral("FileSize")).value_or(QString());
}

QString QvComponentDocuments::getIsRebootRequiredFromXML(const QString &document)
{
    return textOfTag(document, QStringLiteral("RebootRequired")).value_or(QString());
}

QString QvComponentDocuments::getDownloadURLFromXML(const QString &document)
{
    return textOfTag(document, kDownloadURL).value_or(QString()).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

std::optional<QString> QvComponentDocuments::getReleaseNotesFromXML(const QString &document)
{
    return textOfTag(document, kReleaseNotes);
}

QVariantMap QvComponentDocuments::moduleRecord(const QString &document)
{
    QVariantMap record {
        {kName, getFileNameFromXML(document)},
        {QStringLiteral("PackageVersion"), getVersionFromXML(document)},
        {QStringLiteral("FileSize"), getFileSizeFromXML(document)},
        {QStringLiteral("RebootRequired"), getIsRebootRequiredFromXML(document)},
        {kDownloadURL, getDownloadURLFromXML(document)},
    };
    if (const std::optional<QString> notes = getReleaseNotesFromXML(document))
        record.insert(kReleaseNotes, *notes);
    for (const char *check : kCheckFields) {
        if (const std::optional<QString> value = textOfTag(document, QLatin1String(check)))
            record.insert(QLatin1String(check), *value);
    }
    return record;
}

std::optional<QVariantList> QvComponentDocuments::componentListRecords(const QByteArray &document,
                                                                                QString *error)
{
    QVariantList records;
    // The fields of the Module being read.
    std::optional<QVariantMap> module;
    QString currentElement;
    int depth = 0;
    QXmlStreamReader reader(document);
    reader.setNamespaceProcessing(true);
    reader.setEntityExpansionLimit(0);
    while (!reader.atEnd()) {
        switch (ReplyTreeReader::readNextStrictly(reader, depth)) {
        case QXmlStreamReader::StartElement:
            if (reader.hasError())
                break;
            ++depth;
            currentElement = reader.name().toString();
            if (currentElement == kModule) {
                module.emplace();
                for (const char *field : kRecordFields)
                    module->insert(QLatin1String(field), QString());
            } else if (module && isRecordField(currentElement) && !module->contains(currentElement)) {
                module->insert(currentElement, QString());
            }
            break;
        case QXmlStreamReader::Characters:
            // Text counts only inside the field's own element: the layout
            // between elements never joins a value.
            if (module && isRecordField(currentElement)) {
                QString text = reader.text().toString();
                if (currentElement != kReleaseNotes)
                    text.remove(u'\n');
                QVariant &field = (*module)[currentElement];
                field = field.toString() + text;
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            currentElement.clear();
            if (module && reader.name() == kModule) {
                if (!module->value(kName).toString().isEmpty())
                    records.append(*module);
                module.reset();
            }
            break;
        default:
            break;
        }
    }
    if (reader.hasError()) {
        if (error)
            *error = QStringLiteral("The component list is not well formed: %1 (line %2)")
                         .arg(reader.errorString())
                         .arg(reader.lineNumber());
        return std::nullopt;
    }
    return records;
}

} // namespace qv::sdk
