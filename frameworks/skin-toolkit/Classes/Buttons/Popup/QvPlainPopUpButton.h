#pragma once
// The platform's pop-up button: a control that owns one pop-up cell and one
// menu. A press opens the menu at the cell's menuLocationForEvent point; the
// action goes to the target with the button as the sender. The skinned
// pop-up flavours derive from it. Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPlainMenu.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPlainPopUpButtonCell.h"
#include "frameworks/skin-toolkit/Classes/View/QvControl.h"

#include <QPointer>

#include <functional>
#include <memory>

class QvPlainPopUpButton : public QvControl
{
    Q_OBJECT

public:
    using Action = std::function<void(QvPlainPopUpButton *sender)>;

    explicit QvPlainPopUpButton(QWidget *parent = nullptr);
    ~QvPlainPopUpButton() override;

    void initWithCoder(const QVariantMap &values) override;
    // Takes the cell (null keeps the current one) and gives it the menu.
    void setCell(std::unique_ptr<QvCell> cell);
    // Null when the cell is not a pop-up cell.
    [[nodiscard]] QvPlainPopUpButtonCell *popUpCell() const;
    [[nodiscard]] QvPlainMenu *menu() const { return _menu.get(); }

    [[nodiscard]] bool pullsDown() const;
    void setPullsDown(bool pullsDown);
    void setAutoenablesItems(bool on) { _menu->setAutoenablesItems(on); }
    [[nodiscard]] bool autoenablesItems() const { return _menu->autoenablesItems(); }

    [[nodiscard]] QObject *target() const { return _target; }
    void setTarget(QObject *target) { _target = target; }
    void setAction(Action action) { _action = std::move(action); }
    [[nodiscard]] bool hasAction() const { return static_cast<bool>(_action); }
    // With both a target and an action: the action with this button, and action().
    void sendActionToTarget();

    virtual void selectItemAtIndex(int index);
    [[nodiscard]] int indexOfSelectedItem() const;
    [[nodiscard]] int numberOfItems() const { return _menu->numberOfItems(); }
    [[nodiscard]] QvPlainMenuItem *itemAtIndex(int index) const { return _menu->itemAtIndex(index); }
    [[nodiscard]] virtual QString titleOfSelectedItem() const;

    // Opens the menu as a press does.
    void openMenu();

protected:
    std::unique_ptr<QvCell> makeDefaultCell() const override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void menuClosed();

    std::unique_ptr<QvPlainMenu> _menu;
    QPointer<QObject> _target;
    Action _action;
};
