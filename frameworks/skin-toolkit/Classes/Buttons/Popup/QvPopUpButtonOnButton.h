#pragma once
// A pop-up laid over another control: it draws nothing of its own and
// contributes the menu of base items. Its title is the one set from outside
// or the chosen item's. Items are not enabled automatically; the menu opens
// where the platform puts it. Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPlainPopUpButton.h"

class QvPopUpButtonOnButtonCell;

class QvPopUpButtonOnButton : public QvPlainPopUpButton
{
    Q_OBJECT

public:
    explicit QvPopUpButtonOnButton(QWidget *parent = nullptr);

    void initWithFrame(const QRectF &frame);
    void initWithCoder(const QVariantMap &values) override;

    void addItemWithTitle(const QString &title);
    void insertItemWithTitle(const QString &title, int index);
    void dummySelector() { sendActionToTarget(); }

    void setTitle(const QString &title);
    void setStringValue(const QString &value) { setTitle(value); }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString titleOfSelectedItem() const override { return title(); }

protected:
    std::unique_ptr<QvCell> makeDefaultCell() const override;

private:
    [[nodiscard]] QvPopUpButtonOnButtonCell *onButtonCell() const;
};
