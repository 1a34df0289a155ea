#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopupButtonWithSmallIcon.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpLook.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvPopupButtonWithSmallIcon)

QvPopupButtonWithSmallIcon::QvPopupButtonWithSmallIcon(QWidget *parent)
    : QvIconPopUpButton(parent)
{
}

QvPopupButtonWithSmallIcon::~QvPopupButtonWithSmallIcon() = default;

void QvPopupButtonWithSmallIcon::initWithFrame(const QRectF &frame)
{
    QvIconPopUpButton::initWithFrame(frame);
    _currentKeymapImagePath = QString();
}

void QvPopupButtonWithSmallIcon::initWithFrame(const QRectF &frame, bool pullsDown)
{
    QvIconPopUpButton::initWithFrame(frame, pullsDown);
    _currentKeymapImagePath = QString();
}

void QvPopupButtonWithSmallIcon::initWithCoder(const QVariantMap &values)
{
    QvIconPopUpButton::initWithCoder(values);
    _currentKeymapImagePath = QString();
}

qreal QvPopupButtonWithSmallIcon::heightFor(qreal asked) const
{
    return asked - QvPopUpLook::frameHeightLoss;
}

void QvPopupButtonWithSmallIcon::addItemWithTitle(const QString &title, quint64 mappingType, const QString &imagePath)
{
    addFlavourItem(std::make_unique<QvPopupWithSmallIconMenuItem>(title, mappingType, imagePath), numberOfItems());
    if (numberOfItems() != 1)
        return;
    if (const QvPopupButtonCellWithSmallIcon *cell = flavourCell())
        _currentKeymapImagePath = cell->imagePath();
}

void QvPopupButtonWithSmallIcon::selectItemWithKeymapImagePath(const QString &imagePath)
{
    for (int index = 0; index < numberOfItems(); ++index) {
        const auto *item = dynamic_cast<const QvPopupWithSmallIconMenuItem *>(itemAtIndex(index));
        if (item && !item->imagePath().isNull() && item->imagePath() == imagePath) {
            selectItemAtIndex(index);
            selectedByButton(*item);
            if (const QvPopupButtonCellWithSmallIcon *cell = flavourCell())
                _currentKeymapImagePath = cell->imagePath();
            update();
            return;
        }
    }
}
