#pragma once
// The menu item of the small-icon pop-up: its mapping type, the path of its
// keymap image and its row view, a QvPopupWithSmallIconMenuItemView 150 by
// 24 (which keeps the path it was created with). Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvIconFlavourItem.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopupWithSmallIconMenuItemView.h"

class QvPopupWithSmallIconMenuItem : public QvIconFlavourItem<QvPopupWithSmallIconMenuItemView>
{
public:
    QvPopupWithSmallIconMenuItem();
    explicit QvPopupWithSmallIconMenuItem(const QString &title);
    QvPopupWithSmallIconMenuItem(const QString &title, quint64 mappingType);
    QvPopupWithSmallIconMenuItem(const QString &title, quint64 mappingType, const QString &imagePath);
    ~QvPopupWithSmallIconMenuItem() override;

    [[nodiscard]] const QString &imagePath() const { return _imagePath; }
    void setImagePath(const QString &imagePath) { _imagePath = imagePath; }

private:
    QString _imagePath;
};
