#pragma once
// What the icon, small-icon and share pop-up buttons share: items of the
// flavour's class added with a mapping type, the first one selected and
// shown with its icon; selection by mapping type (items of other classes
// are passed over); the mapping type of the last choice or selection in
// currentMappingType, brought from the chosen item before the button's
// action is sent; no menu padding. Each flavour says how tall its frame is.
// Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPlainPopUpButton.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpSetUp.h"
#include "frameworks/skin-toolkit/Classes/View/QvNibKeys.h"

template<class Cell, class Item>
class QvIconPopUpButton : public QvPlainPopUpButton
{
public:
    explicit QvIconPopUpButton(QWidget *parent = nullptr)
        : QvPlainPopUpButton(parent)
    {
        setCell(std::make_unique<Cell>());
        QvPopUpSetUp::switchOffPadding(*menu());
    }

    void initWithFrame(const QRectF &frame)
    {
        QvPlainPopUpButton::initWithFrame(QRectF(frame.topLeft(), QSizeF(frame.width(), heightFor(frame.height()))));
        _currentMappingType = 0;
    }
    void initWithFrame(const QRectF &frame, bool pullsDown)
    {
        initWithFrame(frame);
        setPullsDown(pullsDown);
    }
    void initWithCoder(const QVariantMap &values) override
    {
        QvPlainPopUpButton::initWithCoder(values);
        if (QvNibKey::nibValue(values, QvNibKey::frame))
            resize(width(), int(heightFor(height())));
        _currentMappingType = 0;
    }

    void addItemWithTitle(const QString &title, quint64 mappingType)
    {
        addFlavourItem(std::make_unique<Item>(title, mappingType), numberOfItems());
    }
    void insertItemWithTitle(const QString &title, int index, quint64 mappingType)
    {
        addFlavourItem(std::make_unique<Item>(title, mappingType), index);
    }

    // The first item of the flavour with that type: selected, its title and
    // type on the face and in currentMappingType. Nothing when none has it.
    void selectItemWithMappingType(quint64 mappingType)
    {
        for (int index = 0; index < numberOfItems(); ++index) {
            auto *item = dynamic_cast<Item *>(itemAtIndex(index));
            if (item && item->mappingType() == mappingType) {
                selectItemAtIndex(index);
                selectedByButton(*item);
                update();
                return;
            }
        }
    }

    // The face title until the next drawing with an item selected; no redraw.
    void setStringValue(const QString &value)
    {
        if (Cell *cell = flavourCell())
            cell->setPopupButtonTitle(value);
    }
    // The face title; null when the cell is another class's.
    [[nodiscard]] QString title() const
    {
        const Cell *cell = flavourCell();
        return cell ? cell->popupButtonTitle() : QString();
    }
    [[nodiscard]] QString titleOfSelectedItem() const override { return title(); }

    // Every item's action: the cell's mapping type into currentMappingType,
    // then the button's action to its target.
    void dummySelector()
    {
        if (const Cell *cell = flavourCell()) {
            _currentMappingType = cell->mappingType();
            choiceCopied();
        }
        sendActionToTarget();
    }

    [[nodiscard]] quint64 currentMappingType() const { return _currentMappingType; }
    void setCurrentMappingType(quint64 mappingType) { _currentMappingType = mappingType; }

protected:
    // The height a frame asked with that height gets.
    [[nodiscard]] virtual qreal heightFor(qreal asked) const = 0;
    // dummySelector has copied the cell's type.
    virtual void choiceCopied() {}
    // The button's operations selected the item: the face takes it.
    virtual void selectedByButton(const Item &item)
    {
        if (Cell *cell = flavourCell()) {
            cell->takeItem(item);
            _currentMappingType = cell->mappingType();
        }
    }

    [[nodiscard]] std::unique_ptr<QvCell> makeDefaultCell() const override { return std::make_unique<Cell>(); }
    [[nodiscard]] Cell *flavourCell() const { return dynamic_cast<Cell *>(cell()); }

    // Adds the item with the button's action and width; the first one is
    // selected and shown.
    void addFlavourItem(std::unique_ptr<Item> item, int index)
    {
        item->setAction([this](QvPlainMenuItem *sender) {
            // The chosen item's title and type reach the face before the action.
            if (Cell *cell = flavourCell(); cell && dynamic_cast<Item *>(sender))
                cell->takeItem(*static_cast<Item *>(sender));
            dummySelector();
        });
        item->setTarget(this);
        item->setWidth(rect().width());
        Item *added = item.get();
        menu()->insertItem(std::move(item), index);
        if (numberOfItems() != 1)
            return;
        selectItemAtIndex(0);
        selectedByButton(*added);
    }

    quint64 _currentMappingType = 0;
};
