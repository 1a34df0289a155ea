#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpPatternButton.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpPatternButtonCell.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpPatternMenuItem.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpSetUp.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QMouseEvent>

QV_SKIN_TOOLKIT_CLASS(QvPopUpPatternButton)

QvPopUpPatternButton::QvPopUpPatternButton(QWidget *parent)
    : QvPlainPopUpButton(parent)
{
    setCell(makeDefaultCell());
    setAutoenablesItems(false);
    QvPopUpSetUp::switchOffPadding(*menu());
}

QvPopUpPatternButton::~QvPopUpPatternButton() = default;

void QvPopUpPatternButton::initWithCoder(const QVariantMap &values)
{
    QvPlainPopUpButton::initWithCoder(values);
    QvPopUpSetUp::lowerCodedFrame(*this, values);
    setAutoenablesItems(false);
}

std::unique_ptr<QvCell> QvPopUpPatternButton::makeDefaultCell() const
{
    return std::make_unique<QvPopUpPatternButtonCell>();
}

QvPopUpPatternButtonCell *QvPopUpPatternButton::patternCell() const
{
    return dynamic_cast<QvPopUpPatternButtonCell *>(cell());
}

std::unique_ptr<QvPopUpPatternMenuItem> QvPopUpPatternButton::makeItem(const QString &title)
{
    auto item = std::make_unique<QvPopUpPatternMenuItem>(title);
    item->setTarget(this);
    item->setAction([button = QPointer<QvPopUpPatternButton>(this)](QvPlainMenuItem *) {
        if (button)
            button->dummySelector();
    });
    item->setWidth(width());
    return item;
}

void QvPopUpPatternButton::selectLoneItem(const QString &title)
{
    if (numberOfItems() != 1)
        return;
    selectItemAtIndex(0);
    if (auto *cell = patternCell())
        cell->setPopupButtonTitle(title);
}

void QvPopUpPatternButton::addItemWithTitle(const QString &title)
{
    addItemWithTitle(title, true);
}

void QvPopUpPatternButton::addItemWithTitle(const QString &title, bool selectDefault)
{
    menu()->addItem(makeItem(title));
    if (selectDefault)
        selectLoneItem(title);
}

void QvPopUpPatternButton::insertItemWithTitle(const QString &title, int index)
{
    menu()->insertItem(makeItem(title), index);
    selectLoneItem(title);
}

void QvPopUpPatternButton::addItemWithTitle(const QString &title, const QList<QColor> &colors,
                                            const QList<double> &locations, bool selectDefault)
{
    _colorsArray = colors;
    _locationsArray = locations;
    if (selectDefault) {
        menu()->addItem(makeItem(title));
        if (numberOfItems() == 1)
            selectItemAtIndex(0);
    }
    if (auto *cell = patternCell()) {
        cell->setPopupButtonTitle(title);
        cell->setColorsArray(colors);
        cell->setLocationsArray(locations);
    }
    setNeedsDisplay();
}

void QvPopUpPatternButton::setStringValue(const QString &value)
{
    if (auto *cell = patternCell()) {
        cell->setPopupButtonTitle(value);
        cell->setDrawTempTitle(true);
        setNeedsDisplay();
    }
}

void QvPopUpPatternButton::setTitle(const QString &title)
{
    setStringValue(title);
}

QString QvPopUpPatternButton::title() const
{
    const auto *cell = patternCell();
    return cell ? cell->popupButtonTitle() : QString();
}

QString QvPopUpPatternButton::titleOfSelectedItem() const
{
    return title();
}

void QvPopUpPatternButton::dummySelector()
{
    sendActionToTarget();
}

void QvPopUpPatternButton::mousePressEvent(QMouseEvent *event)
{
    // No field keeps the focus while the menu is open.
    QvView::makeFirstResponder(window(), nullptr);
    QvPlainPopUpButton::mousePressEvent(event);
}
