#pragma once
// A plug-in library under another interface id, for the configurator's test
// of bundles it must not load. Main thread.

#include <QObject>

class QvOtherContractPlugin : public QObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.quorvik.SomethingElse/1")
};
