#pragma once
// The row of a small-icon menu item, 24 points tall: the keymap image named
// by the path the row was created with, read from its file at every drawing
// and scaled into the size of "unknownkeymap", left of the label; drawn as
// the icon pop-ups' rows are. A row without a path draws no icon. Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvIconRowView.h"

class QvPopupWithSmallIconMenuItemView : public QvIconRowView
{
    Q_OBJECT

public:
    explicit QvPopupWithSmallIconMenuItemView(QWidget *parent = nullptr);
    ~QvPopupWithSmallIconMenuItemView() override;

    using QvIconRowView::initWithFrameAndTitle;
    void initWithFrameAndTitle(const QRectF &frame, const QString &title, quint64 mappingType, const QString &imagePath);

    [[nodiscard]] const QString &imagePath() const { return _imagePath; }
    void setImagePath(const QString &imagePath);

    [[nodiscard]] static int rowHeightOfClass();
    void drawMappingImage(QPainter &painter, const QRectF &rect) override;

private:
    QString _imagePath;
};
