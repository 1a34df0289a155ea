#include "apps/configurator/app/QvPlaceholderPopUp.h"

void QvPlaceholderPopUp::showPopup()
{
    emit menuWillOpen();
    QComboBox::showPopup();
}
