#pragma once
// The one place that makes the uninstaller's buttons: plain push buttons
// until the skin toolkit's skinned push button takes their place. Main thread.

#include <QAbstractButton>
#include <QString>

class QWidget;

namespace qv {

class QvUninstallerButtons
{
public:
    static QAbstractButton *makeButton(const QString &title, QWidget *parent);
};

} // namespace qv
