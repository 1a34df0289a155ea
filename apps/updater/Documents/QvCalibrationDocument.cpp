#include "apps/updater/Documents/QvCalibrationDocument.h"

#include "apps/updater/Documents/QvDocumentXml.h"
#include "apps/updater/Documents/QvNumberForms.h"

#include <QVariantList>

namespace qv::updater {
namespace {

const QString kCalibrationList = QStringLiteral("CalibrationList");
const QString kCalibration = QStringLiteral("Calibration");
const QString kPresetCalibration = QStringLiteral("PresetCalibration");
const QString kPhilips = QStringLiteral("Philips");
const QString kSQual = QStringLiteral("SQual");
const QString kSQualParams = QStringLiteral("SQualParams");

// Sensor values kept with their fractions; the others are hexadecimal.
bool isFractionalSensorValue(const QString &name)
{
    return name == u"Mean" || name == u"StdDev" || name == u"SurfaceDist";
}

void addValues(qv::QvXmlElement &parent, const QString &name, const QVariantMap &values)
{
    qv::QvXmlElement *element = QvDocumentXml::addElement(parent, name);
    if (!element)
        return;
    const bool sensor = name == kPhilips;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (!it.value().isValid())
            continue;
        const NumberForm form = sensor && !isFractionalSensorValue(it.key()) ? NumberForm::Philips
                                                                            : NumberForm::Decimal;
        QvDocumentXml::addText(*element, it.key(), QvNumberForms::text(it.value(), form));
    }
}

QVariantMap readSensorValues(const qv::QvXmlElement &element)
{
    QVariantMap values;
    for (const auto &child : element.children()) {
        if (isFractionalSensorValue(child->name()))
            values.insert(child->name(), QvNumberForms::real(child->text()));
        else
            values.insert(child->name(), QvNumberForms::philips(child->text()));
    }
    return values;
}

QVariantMap readCalibration(const qv::QvXmlElement &element)
{
    QVariantMap calibration;
    for (const auto &child : element.children()) {
        const QString &name = child->name();
        if (name == kSQual) {
            calibration.insert(name, QvNumberForms::decimal32(child->text()));
        } else if (name == kSQualParams) {
            QVariantMap params;
            for (const auto &param : child->children())
                params.insert(param->name(), QvNumberForms::decimal32(param->text()));
            if (!params.isEmpty())
                calibration.insert(name, params);
        } else if (name == kPhilips) {
            const QVariantMap values = readSensorValues(*child);
            if (!values.isEmpty())
                calibration.insert(name, values);
        } else {
            calibration.insert(name, child->text());
        }
    }
    return calibration;
}

} // namespace

QByteArray QvCalibrationDocument::createXMLDataForCalibrationList(const QVariantMap &list)
{
    qv::QvXmlElement root(kCalibrationList);
    for (auto it = list.cbegin(); it != list.cend(); ++it) {
        if (QvDocumentXml::isList(it.value())) {
            for (const QVariant &entry : it.value().toList()) {
                qv::QvXmlElement *element = QvDocumentXml::addElement(root, it.key());
                if (!element)
                    break;
                const QVariantMap calibration = entry.toMap();
                for (auto c = calibration.cbegin(); c != calibration.cend(); ++c) {
                    if (QvDocumentXml::isMap(c.value()))
                        addValues(*element, c.key(), c.value().toMap());
                    else if (!QvDocumentXml::isList(c.value()))
                        QvDocumentXml::addText(*element, c.key(), QvNumberForms::text(c.value()));
                }
            }
        } else if (QvDocumentXml::isMap(it.value())) {
            qv::QvXmlElement *element = QvDocumentXml::addElement(root, it.key());
            if (!element)
                continue;
            const QVariantMap values = it.value().toMap();
            for (auto v = values.cbegin(); v != values.cend(); ++v) {
                if (QvDocumentXml::isMap(v.value()))
                    addValues(*element, v.key(), v.value().toMap());
                else if (v.value().isValid())
                    QvDocumentXml::addText(*element, v.key(), QvNumberForms::text(v.value()));
            }
        }
    }
    return root.toDocument();
}

std::optional<QString> QvCalibrationDocument::convertCalibrationDictToXML(const QVariantMap &list)
{
    return QvDocumentXml::base64(createXMLDataForCalibrationList(list));
}

QVariantMap QvCalibrationDocument::convertCalibrationXMLToDict(const QString &xml)
{
    const auto root = QvDocumentXml::parse(xml);
    if (!root || root->name() != kCalibrationList || root->children().empty())
        return {};
    QVariantMap result;
    QVariantList calibrations;
    for (const auto &child : root->children()) {
        if (child->name() == kCalibration) {
            calibrations.append(readCalibration(*child));
            result.insert(kCalibration, calibrations);
        } else if (child->name() == kPresetCalibration) {
            QVariantMap preset;
            if (const qv::QvXmlElement *sensor = child->firstChild(kPhilips)) {
                if (const QVariantMap values = readSensorValues(*sensor); !values.isEmpty())
                    preset.insert(kPhilips, values);
            }
            if (!preset.isEmpty())
                result.insert(kPresetCalibration, preset);
        }
    }
    return result;
}

} // namespace qv::updater
