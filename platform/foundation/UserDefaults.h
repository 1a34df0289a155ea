#pragma once
// User defaults of one application domain: a dictionary kept in one XML
// property-list file, Paths::userPreferences()/<domain>.plist, written
// atomically on every change. Values written by another process are seen on
// the next read (the file is re-read when it changed). Thread-safe.

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

namespace qv {

class UserDefaults
{
public:
    explicit UserDefaults(const QString &domain);
    ~UserDefaults();
    UserDefaults(const UserDefaults &) = delete;
    UserDefaults &operator=(const UserDefaults &) = delete;

    QString domain() const;
    QString filePath() const;

    // The typed getters convert between booleans, numbers and number texts
    // ("YES"/"NO" and "true"/"false" count as booleans); any other value, or
    // none, gives the fallback (an empty container or data).
    QVariant value(const QString &key) const;
    bool contains(const QString &key) const;
    bool boolValue(const QString &key, bool fallback = false) const;
    qint64 integerValue(const QString &key, qint64 fallback = 0) const;
    double doubleValue(const QString &key, double fallback = 0.0) const;
    QString stringValue(const QString &key, const QString &fallback = {}) const;
    QVariantMap dictionaryValue(const QString &key) const;
    QVariantList arrayValue(const QString &key) const;
    QByteArray dataValue(const QString &key) const;
    QVariantMap dictionaryRepresentation() const;

    // False when the value has no property-list form or the file cannot be
    // written (the value is then not kept).
    [[nodiscard]] bool setValue(const QString &key, const QVariant &value);
    [[nodiscard]] bool remove(const QString &key);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace qv
