#pragma once
// What the large and the statistics pop-up buttons share with the pop-up
// button, apart from menu placement (their menus are placed by the
// platform): items of the flavour's class added by title, the first one
// selected and shown; a title from outside shown once; items not enabled
// automatically and no menu padding. Each flavour says how its frame's
// height differs from the one asked for. Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPlainPopUpButton.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpSetUp.h"
#include "frameworks/skin-toolkit/Classes/View/QvNibKeys.h"

#include <QMouseEvent>

template<class Cell, class Item>
class QvTitledPopUpButton : public QvPlainPopUpButton
{
public:
    explicit QvTitledPopUpButton(QWidget *parent = nullptr)
        : QvPlainPopUpButton(parent)
    {
        setCell(std::make_unique<Cell>());
        setAutoenablesItems(false);
        QvPopUpSetUp::switchOffPadding(*menu());
    }

    void initWithFrame(const QRectF &frame)
    {
        QvPlainPopUpButton::initWithFrame(QRectF(frame.topLeft(), QSizeF(frame.width(), heightFor(frame.height()))));
    }
    void initWithCoder(const QVariantMap &values) override
    {
        QvPlainPopUpButton::initWithCoder(values);
        if (QvNibKey::nibValue(values, QvNibKey::frame))
            resize(width(), int(heightFor(height())));
    }

    void addItemWithTitle(const QString &title) { addItem(title, numberOfItems(), true); }
    void addItemWithTitle(const QString &title, bool selectDefault) { addItem(title, numberOfItems(), selectDefault); }
    void insertItemWithTitle(const QString &title, int index) { addItem(title, index, true); }
    // Every item's action: the button's action to its target.
    void dummySelector() { sendActionToTarget(); }

    void setTitle(const QString &title)
    {
        Cell *cell = flavourCell();
        if (!cell)
            return;
        cell->setPopupButtonTitle(title);
        cell->setDrawTempTitle(true);
        update();
    }
    void setStringValue(const QString &value) { setTitle(value); }
    // The face title; null when the cell is another class's.
    [[nodiscard]] QString title() const
    {
        const Cell *cell = flavourCell();
        return cell ? cell->popupButtonTitle() : QString();
    }
    [[nodiscard]] QString titleOfSelectedItem() const override
    {
        return flavourCell() ? QvPlainPopUpButton::titleOfSelectedItem() : QString();
    }

protected:
    // The height a frame asked with that height gets.
    [[nodiscard]] virtual qreal heightFor(qreal asked) const = 0;
    [[nodiscard]] std::unique_ptr<QvCell> makeDefaultCell() const override { return std::make_unique<Cell>(); }
    void mousePressEvent(QMouseEvent *event) override
    {
        // Editing in the window ends before the menu opens.
        QvView::makeFirstResponder(window(), nullptr);
        QvPlainPopUpButton::mousePressEvent(event);
    }
    [[nodiscard]] Cell *flavourCell() const { return dynamic_cast<Cell *>(cell()); }

private:
    void addItem(const QString &title, int index, bool selectFirst)
    {
        auto item = std::make_unique<Item>(title);
        item->setAction([this](QvPlainMenuItem *) { dummySelector(); });
        item->setTarget(this);
        item->setWidth(rect().width());
        menu()->insertItem(std::move(item), index);
        if (!selectFirst || numberOfItems() != 1)
            return;
        selectItemAtIndex(0);
        if (Cell *cell = flavourCell())
            cell->setPopupButtonTitle(title);
    }
};
