#include "tools/uninstaller/QvUninstallerButtons.h"

#include <QPushButton>

namespace qv {

namespace {
constexpr int kMinimumWidth = 110;
}

QAbstractButton *QvUninstallerButtons::makeButton(const QString &title, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    button->setMinimumWidth(kMinimumWidth);
    button->setAutoDefault(false);
    return button;
}

} // namespace qv
