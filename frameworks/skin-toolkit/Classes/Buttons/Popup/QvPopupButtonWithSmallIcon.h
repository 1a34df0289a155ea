#pragma once
// The small-icon pop-up (or pull-down) button: 2 points lower than asked, a
// QvPopupButtonCellWithSmallIcon face and a menu of
// QvPopupWithSmallIconMenuItem rows whose icons are keymap image files. The
// path of the last selection made by path is in currentKeymapImagePath; a
// choice in the menu clears it. Its callers are the device plug-ins.
// Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvIconPopUpButton.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopupButtonCellWithSmallIcon.h"

class QvPopupButtonWithSmallIcon : public QvIconPopUpButton<QvPopupButtonCellWithSmallIcon, QvPopupWithSmallIconMenuItem>
{
    Q_OBJECT

public:
    explicit QvPopupButtonWithSmallIcon(QWidget *parent = nullptr);
    ~QvPopupButtonWithSmallIcon() override;

    void initWithFrame(const QRectF &frame);
    void initWithFrame(const QRectF &frame, bool pullsDown);
    void initWithCoder(const QVariantMap &values) override;

    using QvIconPopUpButton::addItemWithTitle;
    void addItemWithTitle(const QString &title, quint64 mappingType, const QString &imagePath);
    // The first item of that path: selected and shown, its path in
    // currentKeymapImagePath. Nothing when none has it.
    void selectItemWithKeymapImagePath(const QString &imagePath);

    [[nodiscard]] const QString &currentKeymapImagePath() const { return _currentKeymapImagePath; }
    void setCurrentKeymapImagePath(const QString &imagePath) { _currentKeymapImagePath = imagePath; }

protected:
    [[nodiscard]] qreal heightFor(qreal asked) const override;
    void choiceCopied() override { _currentKeymapImagePath = QString(); }

private:
    QString _currentKeymapImagePath;
};
