#include "engine/storage/layerdoc/QvCoreDataFormatter.h"

#include "engine/storage/layerdoc/QvXmlElement.h"

#include <QVariantList>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace qv {

namespace {

struct TriggerWord {
    const char16_t *native;
    const char16_t *xml;
};

constexpr std::array kTriggerWords{
    TriggerWord{u"AUTO", u"AUTO"},
    TriggerWord{u"ONKEYPRESS", u"KEYPRESS"},
    TriggerWord{u"AFTER", u"ENDAFTER"},
    TriggerWord{u"NEVER", u"NEVER"},
};

const QString kRipple = QStringLiteral("RIPPLE");

bool isNumber(const QVariant &value)
{
    return QvCoreDataFormatter::isNumber(value);
}

bool isScalar(const QVariant &value)
{
    return value.metaType().id() == QMetaType::QString || isNumber(value);
}

QString scalarText(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QString)
        return value.toString();
    return QvCoreDataFormatter::numberText(value);
}

QString integerText(const QVariant &value)
{
    return QString::number(value.toLongLong());
}

// "Efx" + first character + the rest in lower case.
QString effectElementName(const QString &effect)
{
    if (effect.isEmpty())
        return {};
    return QStringLiteral("Efx") + effect.front() + effect.mid(1).toLower();
}

void addScalarChild(QvXmlElement &parent, const QString &key, const QVariant &value)
{
    if (!isScalar(value) || !QvXmlElement::isValidName(key))
        return;
    parent.addChild(key).setText(scalarText(value));
}

void addColorChildren(QvXmlElement &parent, const QVariantMap &color)
{
    for (const char *key : {"Red", "Green", "Blue"})
        parent.addChild(QString::fromLatin1(key)).setText(integerText(color.value(QString::fromLatin1(key))));
}

using LayerDialect = QvCoreDataFormatter::LayerDialect;

void writeGroup(QvXmlElement &groups, const QVariantMap &group, const QString &effect, const QString &elementName,
                LayerDialect dialect)
{
    // The engine's form counts colours from 1 and widens short ripples.
    const bool engine = dialect == LayerDialect::Engine;
    QvXmlElement &groupElement = groups.addChild(QStringLiteral("Group"));
    auto efx = std::make_unique<QvXmlElement>(elementName);
    std::unique_ptr<QvXmlElement> pattern;
    std::unique_ptr<QvXmlElement> end;
    if (group.contains(QStringLiteral("Pattern"))) {
        pattern = std::make_unique<QvXmlElement>(QStringLiteral("Pattern"));
        pattern->setText(group.value(QStringLiteral("Pattern")).toString());
    }
    if (group.contains(QStringLiteral("End"))) {
        end = std::make_unique<QvXmlElement>(QStringLiteral("End"));
        end->setText(group.value(QStringLiteral("End")).toString());
    }
    for (auto it = group.cbegin(); it != group.cend(); ++it) {
        const QString &key = it.key();
        const QVariant &value = it.value();
        if (key == u"id") {
            groupElement.setAttribute(QStringLiteral("id"), integerText(value));
        } else if (key == u"Colors" && value.metaType().id() == QMetaType::QVariantList) {
            for (const QVariant &entry : value.toList()) {
                const QVariantMap color = entry.toMap();
                QvXmlElement &colorElement = efx->addChild(QStringLiteral("Color"));
                for (auto c = color.cbegin(); c != color.cend(); ++c) {
                    if (c.key() == u"id")
                        colorElement.setAttribute(QStringLiteral("id"),
                                                  QString::number(c.value().toLongLong() + (engine ? 1 : 0)));
                    else if (c.key() == u"random")
                        colorElement.setAttribute(QStringLiteral("random"), integerText(c.value()));
                    else
                        addScalarChild(colorElement, c.key(), c.value());
                }
            }
        } else if (key == u"Stops" && value.metaType().id() == QMetaType::QVariantList) {
            if (!pattern)
                continue;
            QvXmlElement &stops = pattern->addChild(QStringLiteral("Stops"));
            for (const QVariant &entry : value.toList()) {
                const QVariantMap stop = entry.toMap();
                QvXmlElement &stopElement = stops.addChild(QStringLiteral("Stop"));
                if (stop.contains(QStringLiteral("marker")))
                    stopElement.setAttribute(QStringLiteral("marker"), integerText(stop.value(QStringLiteral("marker"))));
                addColorChildren(stopElement.addChild(QStringLiteral("Color")), stop);
            }
        } else if (key == u"Repeats") {
            if (end)
                end->addChild(QStringLiteral("Repeats")).setText(integerText(value));
        } else if (key == u"End" || key == u"Pattern") {
            continue;
        } else if (key == u"Width" && isNumber(value) && engine) {
            qint64 width = value.toLongLong();
            if (effect == kRipple && width <= 99)
                width *= 100;
            efx->addChild(key).setText(QString::number(width));
        } else {
            addScalarChild(*efx, key, value);
        }
    }
    efx->appendChild(std::move(pattern));
    efx->appendChild(std::move(end));
    groupElement.appendChild(std::move(efx));
}

QVariantMap readGroup(const QvXmlElement &groupElement, const QString &effect, const QString &elementName,
                      LayerDialect dialect)
{
    const bool engine = dialect == LayerDialect::Engine;
    QVariantMap group;
    if (const auto id = groupElement.attribute(QStringLiteral("id")))
        group.insert(QStringLiteral("id"), QvCoreDataFormatter::leadingInteger(*id));
    const QvXmlElement *efx = elementName.isEmpty() ? nullptr : groupElement.firstChild(elementName);
    if (!efx)
        return group;
    QVariantList colors;
    for (const auto &child : efx->children()) {
        const QString &name = child->name();
        const QString text = child->text();
        if (name == u"Color") {
            QVariantMap color;
            if (const auto random = child->attribute(QStringLiteral("random")))
                color.insert(QStringLiteral("random"), QvCoreDataFormatter::leadingInteger(*random));
            if (const auto id = child->attribute(QStringLiteral("id")))
                color.insert(QStringLiteral("id"), QvCoreDataFormatter::leadingInteger(*id) - (engine ? 1 : 0));
            for (const char *key : {"Red", "Green", "Blue"}) {
                if (const QvXmlElement *part = child->firstChild(QString::fromLatin1(key)))
                    color.insert(QString::fromLatin1(key), QvCoreDataFormatter::leadingInteger(part->text()));
            }
            if (!color.isEmpty())
                colors.append(color);
        } else if (name == u"Pattern") {
            QString pattern;
            for (const QChar c : child->allText()) {
                if ((c >= u'A' && c <= u'Z') || c == u'_')
                    pattern += c;
            }
            group.insert(QStringLiteral("Pattern"), pattern);
            QVariantList stops;
            if (const QvXmlElement *stopsElement = child->firstChild(QStringLiteral("Stops"))) {
                for (const auto &stopElement : stopsElement->children()) {
                    if (stopElement->name() != u"Stop")
                        continue;
                    QVariantMap stop;
                    if (const auto marker = stopElement->attribute(QStringLiteral("marker")))
                        stop.insert(QStringLiteral("marker"), QvCoreDataFormatter::leadingInteger(*marker));
                    if (const QvXmlElement *color = stopElement->firstChild(QStringLiteral("Color"))) {
                        for (const char *key : {"Red", "Green", "Blue"}) {
                            if (const QvXmlElement *part = color->firstChild(QString::fromLatin1(key)))
                                stop.insert(QString::fromLatin1(key), QvCoreDataFormatter::leadingInteger(part->text()));
                        }
                    }
                    stops.append(stop);
                }
            }
            if (!stops.isEmpty())
                group.insert(QStringLiteral("Stops"), stops);
        } else if (name == u"End") {
            QString word;
            for (const QChar c : child->allText()) {
                if (c.isLetter())
                    word += c;
            }
            group.insert(QStringLiteral("End"), word);
            if (const QvXmlElement *repeats = child->firstChild(QStringLiteral("Repeats")))
                group.insert(QStringLiteral("Repeats"), QvCoreDataFormatter::leadingInteger(repeats->text()));
        } else if (name == u"Speed" || name == u"Pause" || name == u"Angle" || name == u"Split") {
            group.insert(name, QvCoreDataFormatter::leadingInteger(text));
        } else if (name == u"Width") {
            qint64 width = QvCoreDataFormatter::leadingInteger(text);
            if (engine && effect == kRipple && width >= 100)
                width /= 100;
            group.insert(name, width);
        } else if (name == u"Duration") {
            group.insert(name, QvCoreDataFormatter::leadingDouble(text));
        } else if (name == u"Trigger") {
            group.insert(name, text);
        }
    }
    if (!colors.isEmpty())
        group.insert(QStringLiteral("Colors"), colors);
    return group;
}

} // namespace

QByteArray QvCoreDataFormatter::createXMLDataForRGBLayerDict(const QVariantMap &layer, LayerDialect dialect)
{
    QvXmlElement root(QStringLiteral("RGBLayer"));
    const QString effect = layer.value(QStringLiteral("effect")).toString();
    const QString elementName = effectElementName(effect);
    for (auto it = layer.cbegin(); it != layer.cend(); ++it) {
        const QString &key = it.key();
        const QVariant &value = it.value();
        if (key == u"LayerKeys") {
            QvXmlElement &keys = root.addChild(key);
            for (const QVariant &entry : value.toList()) {
                const QVariantMap record = entry.toMap();
                QvXmlElement &keyElement = keys.addChild(QStringLiteral("LayerKey"));
                for (auto r = record.cbegin(); r != record.cend(); ++r) {
                    if (QvXmlElement::isValidName(r.key()))
                        keyElement.setAttribute(r.key(), integerText(r.value()));
                }
            }
        } else if (key == u"Groups") {
            QvXmlElement &groups = root.addChild(key);
            // Groups cannot be named without an effect element; they would
            // not read back, so a layer without a usable effect has none.
            if (!QvXmlElement::isValidName(elementName))
                continue;
            for (const QVariant &entry : value.toList())
                writeGroup(groups, entry.toMap(), effect, elementName, dialect);
        } else if (key == u"effect" || (key == u"template" && dialect == LayerDialect::Engine)) {
            root.setAttribute(key, value.toString());
        } else if (key == u"enabled") {
            root.setAttribute(key, integerText(value));
        } else {
            addScalarChild(root, key, value);
        }
    }
    return root.toDocument();
}

std::optional<QString> QvCoreDataFormatter::createXMLForRGBLayerDict(const QVariantMap &layer)
{
    const QByteArray bytes = createXMLDataForRGBLayerDict(layer);
    if (bytes.isEmpty())
        return std::nullopt;
    return QString::fromUtf8(bytes);
}

namespace {

// The layer of a document; none when the text does not parse.
std::optional<QVariantMap> readLayerDocument(const QString &xml, LayerDialect dialect)
{
    const bool engine = dialect == LayerDialect::Engine;
    const auto root = QvXmlElement::fromDocument(
        xml, engine ? QvXmlElement::Doctype::Skipped : QvXmlElement::Doctype::Refused);
    if (!root)
        return std::nullopt;
    QVariantMap layer;
    if (const auto enabled = root->attribute(QStringLiteral("enabled")))
        layer.insert(QStringLiteral("enabled"), QvCoreDataFormatter::leadingInteger(*enabled));
    const auto effect = root->attribute(QStringLiteral("effect"));
    if (effect)
        layer.insert(QStringLiteral("effect"), *effect);
    if (const auto templateName = root->attribute(QStringLiteral("template")); templateName && engine)
        layer.insert(QStringLiteral("template"), *templateName);
    if (root->name() != u"RGBLayer" || !effect)
        return layer;
    const QString elementName = effectElementName(*effect);
    for (const auto &child : root->children()) {
        const QString &name = child->name();
        if (name == u"Version") {
            layer.insert(name, QvCoreDataFormatter::leadingDouble(child->text()));
        } else if (name == u"uuid" && engine) {
            layer.insert(name, child->text());
        } else if (name == u"template" && !engine) {
            layer.insert(name, child->text());
        } else if (name == u"LayerKeys") {
            QVariantList keys;
            for (const auto &keyElement : child->children()) {
                if (keyElement->name() != u"LayerKey")
                    continue;
                QVariantMap record;
                for (const char *key : {"row", "column", "id"}) {
                    if (const auto v = keyElement->attribute(QString::fromLatin1(key)))
                        record.insert(QString::fromLatin1(key), QvCoreDataFormatter::leadingInteger(*v));
                }
                if (!record.isEmpty())
                    keys.append(record);
            }
            layer.insert(name, keys);
        } else if (name == u"Groups") {
            QVariantList groups;
            for (const auto &groupElement : child->children()) {
                if (groupElement->name() != u"Group")
                    continue;
                const QVariantMap group = readGroup(*groupElement, *effect, elementName, dialect);
                if (!group.isEmpty())
                    groups.append(group);
            }
            layer.insert(name, groups);
        }
    }
    return layer;
}

} // namespace

QVariantMap QvCoreDataFormatter::convertRGBLayerXMLToDict(const QString &xml, LayerDialect dialect)
{
    return readLayerDocument(xml, dialect).value_or(QVariantMap());
}

std::optional<QVariantMap> QvCoreDataFormatter::convertRGBLayerXMLToDict(const std::optional<QString> &xml,
                                                                        const std::optional<QString> &uuid,
                                                                        LayerDialect dialect)
{
    if (dialect == LayerDialect::Updater) {
        std::optional<QVariantMap> layer = xml && uuid ? readLayerDocument(*xml, dialect) : std::nullopt;
        if (!layer)
            return QVariantMap();
        layer->insert(QStringLiteral("uuid"), *uuid);
        return layer;
    }
    if (!xml || !uuid)
        return std::nullopt;
    QVariantMap layer = convertRGBLayerXMLToDict(*xml);
    layer.insert(QStringLiteral("uuid"), *uuid);
    return layer;
}

std::optional<QString> QvCoreDataFormatter::getTriggerStringForXML(const QString &native)
{
    for (const auto &word : kTriggerWords) {
        if (native == QStringView(word.native))
            return QString::fromUtf16(word.xml);
    }
    return std::nullopt;
}

std::optional<QString> QvCoreDataFormatter::getTriggerStringForNative(const QString &xml)
{
    for (const auto &word : kTriggerWords) {
        if (xml == QStringView(word.xml))
            return QString::fromUtf16(word.native);
    }
    return std::nullopt;
}

QByteArray QvCoreDataFormatter::createXMLDataForRGBTierLayersDict(const QVariantMap &tiers)
{
    QvXmlElement root(QStringLiteral("Tiers"));
    for (const char *key : {"Version", "DeviceType", "PID"})
        root.addChild(QString::fromLatin1(key)).setText(tiers.value(QString::fromLatin1(key)).toString());
    const QVariantMap uuids = tiers.value(QStringLiteral("uuid")).toMap();
    for (qsizetype level = 0; level < uuids.size(); ++level) {
        QvXmlElement &tier = root.addChild(QStringLiteral("Tier"));
        tier.setAttribute(QStringLiteral("level"), QString::number(level));
        tier.addChild(QStringLiteral("UUID")).setText(uuids.value(QString::number(level)).toString());
    }
    return root.toDocument();
}

QVariantMap QvCoreDataFormatter::parseXMLDataToRGBTierDict(const QString &xml, const std::optional<QString> &uuid,
                                                           const QStringList &exclude)
{
    if (!uuid)
        return {};
    const auto root = QvXmlElement::fromDocument(xml);
    if (!root || root->name() != u"Tiers")
        return {};
    QVariantMap result;
    std::vector<std::pair<qint64, QString>> records;
    for (const auto &child : root->children()) {
        if (child->name() == u"Version") {
            result.insert(QStringLiteral("Version"), leadingDouble(child->text()));
        } else if (child->name() == u"Tier") {
            const qint64 level = leadingInteger(child->attribute(QStringLiteral("level")).value_or(QString()));
            const QvXmlElement *uuidElement = child->firstChild(QStringLiteral("UUID"));
            if (uuidElement && exclude.contains(uuidElement->text()))
                continue;
            records.emplace_back(level, uuidElement ? uuidElement->text() : QString());
        }
    }
    // Equal levels keep their document order.
    std::stable_sort(records.begin(), records.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QVariantList list;
    const auto count = static_cast<qint64>(records.size());
    for (qint64 i = 0; i < count; ++i) {
        list.append(QVariantMap{{QStringLiteral("level"), count - 1 - i},
                                {QStringLiteral("UUID"), records[static_cast<size_t>(i)].second}});
    }
    result.insert(QStringLiteral("tiers"), list);
    result.insert(QStringLiteral("uuid"), *uuid);
    return result;
}

qint64 QvCoreDataFormatter::leadingInteger(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    qint64 value = 0;
    constexpr qint64 kLimit = std::numeric_limits<qint64>::max() / 10 - 1;
    while (i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9') {
        if (value < kLimit)
            value = value * 10 + (text.at(i).unicode() - u'0');
        ++i;
    }
    return negative ? -value : value;
}

double QvCoreDataFormatter::leadingDouble(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    const qsizetype start = i;
    auto digits = [&] {
        const qsizetype from = i;
        while (i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9')
            ++i;
        return i - from;
    };
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-'))
        ++i;
    qsizetype count = digits();
    if (i < text.size() && text.at(i) == u'.') {
        ++i;
        count += digits();
    }
    if (count == 0)
        return 0.0;
    if (i < text.size() && (text.at(i) == u'e' || text.at(i) == u'E')) {
        const qsizetype mark = i;
        ++i;
        if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-'))
            ++i;
        if (digits() == 0)
            i = mark;
    }
    bool ok = false;
    const double value = text.mid(start, i - start).toDouble(&ok);
    return ok ? value : 0.0;
}

bool QvCoreDataFormatter::isNumber(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Float:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}


QString QvCoreDataFormatter::numberText(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Float:
        return QString::asprintf("%.7g", static_cast<double>(value.toFloat()));
    case QMetaType::Double:
        return QString::asprintf("%.16g", value.toDouble());
    case QMetaType::ULongLong:
    case QMetaType::ULong:
    case QMetaType::UInt:
    case QMetaType::UShort:
        return QString::number(value.toULongLong());
    default:
        return QString::number(value.toLongLong());
    }
}

} // namespace qv
