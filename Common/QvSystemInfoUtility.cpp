#include "Common/QvSystemInfoUtility.h"

#include "Common/QvSystemInfoReport.h"

#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

constexpr qsizetype kReportCapacity = 30;
const QString kNotAvailable = QStringLiteral("Mac_NA");

bool isValueElement(QStringView name)
{
    return name == u"string" || name == u"integer";
}

// Parts of a text between single blanks, as the summary splits its values.
QStringList blankSeparatedParts(const QString &text)
{
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char(' '));
}

} // namespace

QvSystemInfoUtility::QvSystemInfoUtility()
    : QvSystemInfoUtility([] { return QString::fromUtf8(QvSystemInfoReport().reportXml()); })
{
}

QvSystemInfoUtility::QvSystemInfoUtility(ReportSource source)
    : source(std::move(source))
{
}

QString QvSystemInfoUtility::systemInfoFromSystemProfiler() const
{
    return source ? source() : QString();
}

const QHash<QString, QString> &QvSystemInfoUtility::systemReport()
{
    if (parserOutput.isEmpty()) {
        const QString text = systemInfoFromSystemProfiler();
        if (!text.isEmpty()) {
            parserOutput = {};
            parserOutput.reserve(kReportCapacity);
            xmlKeyString.reset();
            xmlValueString.reset();
            parse(text.toUtf8());
        }
    }
    return parserOutput;
}

void QvSystemInfoUtility::parse(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    reader.setNamespaceProcessing(false);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            parserDidStartElement(reader.qualifiedName());
            break;
        case QXmlStreamReader::EndElement:
            parserDidEndElement(reader.qualifiedName());
            break;
        case QXmlStreamReader::Characters:
            // CDATA sections have no callback of their own here: dropped.
            if (!reader.isCDATA())
                parserFoundCharacters(reader.text());
            break;
        case QXmlStreamReader::Invalid:
            parserParseErrorOccurred(reader.errorString());
            return;  // what was stored so far stays
        default:
            break;
        }
    }
}

void QvSystemInfoUtility::parserDidStartElement(QStringView elementName)
{
    if (elementName == u"key")
        xmlKeyString = QString();
    else if (isValueElement(elementName) && xmlKeyString)
        xmlValueString = QString();
}

void QvSystemInfoUtility::parserDidEndElement(QStringView elementName)
{
    if (!isValueElement(elementName) || !xmlKeyString || !xmlValueString)
        return;
    const QString value = xmlValueString->trimmed();
    if (!value.isEmpty())
        parserOutput.insert(xmlKeyString->trimmed(), value);
    xmlValueString.reset();
}

void QvSystemInfoUtility::parserFoundCharacters(QStringView characters)
{
    if (xmlValueString)
        xmlValueString->append(characters);
    else if (xmlKeyString)
        xmlKeyString->append(characters);
}

void QvSystemInfoUtility::parserParseErrorOccurred(const QString &)
{
}

QString QvSystemInfoUtility::reportValue(const char *key)
{
    return systemReport().value(QString::fromLatin1(key));
}

QString QvSystemInfoUtility::modelName() { return reportValue(QvSystemInfoKey::machineName); }
QString QvSystemInfoUtility::modelIdentifier() { return reportValue(QvSystemInfoKey::machineModel); }
QString QvSystemInfoUtility::processorName() { return reportValue(QvSystemInfoKey::cpuType); }
QString QvSystemInfoUtility::processorSpeed() { return reportValue(QvSystemInfoKey::currentProcessorSpeed); }
QString QvSystemInfoUtility::numberOfProcessors() { return reportValue(QvSystemInfoKey::numberProcessors); }
QString QvSystemInfoUtility::physicalMemory() { return reportValue(QvSystemInfoKey::physicalMemory); }
QString QvSystemInfoUtility::serialNumber() { return reportValue(QvSystemInfoKey::serialNumber); }
QString QvSystemInfoUtility::hardwareUUID() { return reportValue(QvSystemInfoKey::platformUUID); }
QString QvSystemInfoUtility::systemOsVersion() { return reportValue(QvSystemInfoKey::osVersion); }
QString QvSystemInfoUtility::startUpDisk() { return reportValue(QvSystemInfoKey::bootVolume); }
QString QvSystemInfoUtility::computerName() { return reportValue(QvSystemInfoKey::localHostName); }
QString QvSystemInfoUtility::userName() { return reportValue(QvSystemInfoKey::userName); }
QString QvSystemInfoUtility::graphicsProcessorName() { return reportValue(QvSystemInfoKey::sppciModel); }

QString QvSystemInfoUtility::systemManufacturer()
{
    return QStringLiteral("Apple Inc");
}

QByteArray QvSystemInfoUtility::formattedSystemInfoXMLForVelmora()
{
    const QStringList memory = blankSeparatedParts(physicalMemory());
    const QStringList speed = blankSeparatedParts(processorSpeed());
    const bool speedHasUnit = speed.size() >= 2;

    QByteArray document;
    QXmlStreamWriter writer(&document);
    writer.writeStartDocument(QStringLiteral("1.0"), false);
    writer.writeStartElement(QStringLiteral("SystemInfo"));
    writer.writeNamespace(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"), QStringLiteral("i"));
    const auto leaf = [&writer](const char *name, const QString &text) {
        writer.writeTextElement(QString::fromLatin1(name), text);
    };
    const auto group = [&writer](const char *name, auto &&children) {
        writer.writeStartElement(QString::fromLatin1(name));
        children();
        writer.writeEndElement();
    };

    group("General", [&] {
        leaf("SystemManufacturer", systemManufacturer());
        leaf("SystemModel", modelName());
        leaf("SystemName", computerName());
        leaf("SystemSerialNumber", serialNumber());
        leaf("SystemType", processorName());
    });
    group("GraphicsProcessorInfo", [&] {
        leaf("GraphicsCurrentRefreshRate", kNotAvailable);
        leaf("GraphicsDriverVersion", kNotAvailable);
        leaf("GraphicsMaxRefreshRate", kNotAvailable);
        leaf("GraphicsMinRefreshRate", kNotAvailable);
        leaf("GraphicsProcessorName", graphicsProcessorName());
        leaf("GraphicsProcessorType", kNotAvailable);
        leaf("GraphicsRefreshRateUnit", kNotAvailable);
    });
    group("MemoryInfo", [&] {
        leaf("AvailablePhysicalMemory", memory.isEmpty() ? kNotAvailable : memory.first());
        leaf("AvailableVirtualMemory", kNotAvailable);
        leaf("InstalledPhysicalMemory", kNotAvailable);
        leaf("MemoryUnit", memory.size() >= 2 ? memory.last() : kNotAvailable);
        leaf("PhysicalMemoryType", kNotAvailable);
        leaf("TotalPhysicalMemory", kNotAvailable);
        leaf("TotalVirtualMemory", kNotAvailable);
    });
    group("OSInfo", [&] {
        leaf("OSManufacturer", systemManufacturer());
        leaf("OSName", kNotAvailable);
        leaf("OSVersion", systemOsVersion());
    });
    group("ProcessorInfo", [&] {
        leaf("ProcessorName", processorName());
        leaf("ProcessorSpeed", speedHasUnit ? speed.first() : kNotAvailable);
        leaf("ProcessorSpeedUnit", speedHasUnit ? speed.last() : kNotAvailable);
        leaf("ProcessorType", kNotAvailable);
    });
    leaf("SystemId", hardwareUUID());

    writer.writeEndElement();
    writer.writeEndDocument();
    return document;
}
