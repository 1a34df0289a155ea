#pragma once
// Facts about this computer: the system report (QvSystemInfoReport) is
// flattened into one dictionary of texts, read through named accessors, and
// summarised in a fixed XML document. The report is produced on first use
// and kept for the object's life (produced again only while it is empty).
// One thread at a time; producing the report blocks the caller.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

class QvSystemInfoUtility
{
public:
    // Gives the report's XML text; empty when there is none.
    using ReportSource = std::function<QString()>;

    // This computer's report (QvSystemInfoReport).
    QvSystemInfoUtility();
    explicit QvSystemInfoUtility(ReportSource source);

    QvSystemInfoUtility(const QvSystemInfoUtility &) = delete;
    QvSystemInfoUtility &operator=(const QvSystemInfoUtility &) = delete;

    // The report's XML text as the source gives it.
    [[nodiscard]] QString systemInfoFromSystemProfiler() const;

    // The flattened report: every key followed by a non-empty string or
    // integer value, at any depth, with its trimmed text. Empty when the
    // source gave nothing.
    [[nodiscard]] const QHash<QString, QString> &systemReport();

    // The text stored under each report key; a null QString when the report
    // has no such entry.
    [[nodiscard]] QString modelName();
    [[nodiscard]] QString modelIdentifier();
    [[nodiscard]] QString processorName();
    [[nodiscard]] QString processorSpeed();
    [[nodiscard]] QString numberOfProcessors();
    [[nodiscard]] QString physicalMemory();
    [[nodiscard]] QString serialNumber();
    [[nodiscard]] QString hardwareUUID();
    [[nodiscard]] QString systemOsVersion();
    [[nodiscard]] QString startUpDisk();
    [[nodiscard]] QString computerName();
    [[nodiscard]] QString userName();
    [[nodiscard]] QString graphicsProcessorName();
    [[nodiscard]] static QString systemManufacturer();

    // The "SystemInfo" summary document (UTF-8).
    [[nodiscard]] QByteArray formattedSystemInfoXMLForVelmora();

    // Event callbacks of the report parser.
    void parserDidStartElement(QStringView elementName);
    void parserDidEndElement(QStringView elementName);
    void parserFoundCharacters(QStringView characters);
    void parserParseErrorOccurred(const QString &error);

private:
    void parse(const QByteArray &xml);
    [[nodiscard]] QString reportValue(const char *key);

    std::optional<QString> xmlKeyString;
    std::optional<QString> xmlValueString;
    QHash<QString, QString> parserOutput;
    ReportSource source;
};
