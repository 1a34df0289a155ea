#pragma once
// The account pull-down: a QvLoginPopUpButtonCell face (the account's name,
// set from outside) over a menu of base items. Adding items never selects
// one or changes the face; titleOfSelectedItem is always null. The menu
// opens where the platform puts it. Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPlainPopUpButton.h"

class QvLoginPopUpButtonCell;

class QvLoginPopUpButton : public QvPlainPopUpButton
{
    Q_OBJECT

public:
    explicit QvLoginPopUpButton(QWidget *parent = nullptr);

    void initWithFrame(const QRectF &frame);
    void initWithCoder(const QVariantMap &values) override;

    void addItemWithTitle(const QString &title);
    void insertItemWithTitle(const QString &title, int index);
    void dummySelector() { sendActionToTarget(); }

    void setTitle(const QString &title);
    void setStringValue(const QString &value) { setTitle(value); }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString titleOfSelectedItem() const override { return {}; }

    void setUserIsLogin(bool login);
    [[nodiscard]] bool getUserIsLogin() const;

protected:
    std::unique_ptr<QvCell> makeDefaultCell() const override;

private:
    [[nodiscard]] QvLoginPopUpButtonCell *loginCell() const;
};
