#pragma once
// The skinned pop-up (or pull-down) button: a QvPopUpButtonCell face and a
// menu of QvPopupMenuItems, kept left of and below the button's lower right
// corner (it is its menu's delegate). Made 2 points lower than asked; items
// are not enabled automatically. Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvMenuDelegate.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPlainPopUpButton.h"

class QvPopUpButtonCell;

class QvPopUpButton : public QvPlainPopUpButton, public QvMenuDelegate
{
    Q_OBJECT

public:
    explicit QvPopUpButton(QWidget *parent = nullptr);
    ~QvPopUpButton() override;

    void initWithFrame(const QRectF &frame);
    void initWithCoder(const QVariantMap &values) override;

    void addItemWithTitle(const QString &title);
    void addItemWithTitle(const QString &title, bool selectDefault);
    void insertItemWithTitle(const QString &title, int index);
    // Every item's action: the button's action to its target.
    void dummySelector() { sendActionToTarget(); }

    void setTitle(const QString &title);
    void setStringValue(const QString &value) { setTitle(value); }
    // The face title; null when the cell is another class's.
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString titleOfSelectedItem() const override;

    QRect confinementRectForMenu(QvPlainMenu *menu, QScreen *screen) override;

protected:
    std::unique_ptr<QvCell> makeDefaultCell() const override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    [[nodiscard]] QvPopUpButtonCell *skinCell() const;
    void addItem(const QString &title, int index, bool selectFirst);
};
