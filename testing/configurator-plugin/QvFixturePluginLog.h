#pragma once
// The call log of the fixture plug-ins: one line per call they get,
// "<product>: <operation>[ <argument>]", kept as a property of the
// application object so that the plug-in libraries and the test that loads
// them share it. Main thread.

#include <QCoreApplication>
#include <QStringList>
#include <QVariant>

namespace QvFixturePluginLog {

inline constexpr char kProperty[] = "qvFixturePluginCalls";

inline QStringList entries()
{
    return qApp ? qApp->property(kProperty).toStringList() : QStringList();
}

inline void append(const QString &product, const QString &call)
{
    if (!qApp)
        return;
    QStringList calls = entries();
    calls.append(product + QLatin1String(": ") + call);
    qApp->setProperty(kProperty, calls);
}

inline void clear()
{
    if (qApp)
        qApp->setProperty(kProperty, QStringList());
}

// The calls of one product, without the product's name.
inline QStringList callsOf(const QString &product)
{
    QStringList calls;
    const QString prefix = product + QLatin1String(": ");
    for (const QString &entry : entries()) {
        if (entry.startsWith(prefix))
            calls.append(entry.mid(prefix.size()));
    }
    return calls;
}

} // namespace QvFixturePluginLog
