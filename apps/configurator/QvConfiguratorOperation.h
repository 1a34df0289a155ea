#pragma once
// One reply operation: a message dictionary and the delegate it is for.
// Run once on the engine client's reply queue, it calls the delegate's one
// callback of its kind with the dictionary, when the delegate is set and
// implements that callback; otherwise the message is dropped. The delegate
// is not owned and must outlive the operation.

#include <QString>
#include <QVariant>
#include <QVariantMap>

class QvConfiguratorOperationDelegate;

class QvConfiguratorOperation
{
public:
    // What an operation class calls.
    struct Kind
    {
        const char *className = "";
        const char *callback = "";
    };

    // An operation without data or callback: running it does nothing.
    QvConfiguratorOperation() = default;
    QvConfiguratorOperation(Kind kind, const QVariantMap &data, QvConfiguratorOperationDelegate *delegate,
                            const QVariant &param1 = {});

    // Delivers the dictionary; true when the delegate took it.
    bool main();

    QvConfiguratorOperationDelegate *delegate() const { return m_delegate; }
    void setDelegate(QvConfiguratorOperationDelegate *delegate) { m_delegate = delegate; }
    QString className() const { return QString::fromLatin1(m_kind.className); }
    QString callback() const { return QString::fromLatin1(m_kind.callback); }
    const QVariantMap &data() const { return mDictData; }

private:
    Kind m_kind;
    QVariantMap mDictData;
    QvConfiguratorOperationDelegate *m_delegate = nullptr;
    QVariant mParam1; // kept as given; no operation reads it
};
