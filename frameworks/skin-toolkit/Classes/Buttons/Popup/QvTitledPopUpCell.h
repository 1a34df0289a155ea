#pragma once
// The face-title rules that the large and the statistics pop-up cells share
// with the pop-up cell: a title set from outside is drawn once, otherwise the
// selected item's; the flavour's background stretched over the face, then
// the title and the arrows; the title of the flavour's selected item taken
// when the menu closes. Each flavour gives its images, colours and sizes
// (faceLook) and places its own arrows. Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPlainPopUpButtonCell.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpDrawing.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpLook.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpSetUp.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinImage.h"

struct QvTitledFaceLook
{
    QvSkinImage arrow;
    QvSkinImage background;
    QvTextAttributes enabledTitle;
    QvTextAttributes disabledTitle;
    float attributesSize = 11; // the regular face of textAttributes()
    qreal menuDrop = 0;        // added to the platform's menu point
    qreal titleShiftLeft = 0;
};

template<class Item>
class QvTitledPopUpCell : public QvPlainPopUpButtonCell
{
public:
    void initWithCoder(const QVariantMap &values) override
    {
        QvPlainPopUpButtonCell::initWithCoder(values);
        setUsesItemFromMenu(false);
        _drawTempTitle = false;
    }

    [[nodiscard]] const QString &popupButtonTitle() const { return _popupButtonTitle; }
    void setPopupButtonTitle(const QString &title) { _popupButtonTitle = title; }
    [[nodiscard]] bool drawTempTitle() const { return _drawTempTitle; }
    void setDrawTempTitle(bool draw) { _drawTempTitle = draw; }

    void drawBorderAndBackgroundWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) override
    {
        faceLook().background.drawInRect(painter, frame);
        drawTitle(painter, _popupButtonTitle, frame, view);
        drawArrowInFrame(painter, frame);
    }
    // Draws popupButtonTitle (the given title is not used).
    QRectF drawTitle(QPainter &painter, const QString &, const QRectF &frame, QWidget *) override
    {
        if (_drawTempTitle)
            _drawTempTitle = false;
        else if (selectedItem())
            _popupButtonTitle = titleOfSelectedItem();
        const QvTitledFaceLook &look = faceLook();
        const QRectF rect = frame.adjusted(QvPopUpLook::titleInset, 0, -QvPopUpLook::titleInset, 0)
                                .translated(-look.titleShiftLeft, 0);
        QvPopUpDrawing::drawTextFromTop(painter, _popupButtonTitle, rect, isEnabled() ? look.enabledTitle : look.disabledTitle);
        return rect;
    }

    void selectItemAtIndex(int index) override
    {
        QvPlainPopUpButtonCell::selectItemAtIndex(index);
        setNeedsDisplay();
    }
    void dismissPopUp() override
    {
        if (const auto *item = dynamic_cast<const Item *>(selectedItem()))
            _popupButtonTitle = item->title();
        QvPlainPopUpButtonCell::dismissPopUp();
    }
    [[nodiscard]] QvTextAttributes textAttributes() const override
    {
        return QvPopUpSetUp::withRegularFont(QvPlainPopUpButtonCell::textAttributes(), textColor(), faceLook().attributesSize);
    }
    [[nodiscard]] QRectF titleRectForBounds(const QRectF &bounds) const override
    {
        return QvPopUpSetUp::insetTitleRect(QvPlainPopUpButtonCell::titleRectForBounds(bounds));
    }
    [[nodiscard]] QPointF menuLocationForEvent(QPointF eventPosition, const QRectF &cellFrame, QWidget *view) const override
    {
        const QPointF point = QvPlainPopUpButtonCell::menuLocationForEvent(eventPosition, cellFrame, view);
        return QvPopUpSetUp::movedMenuLocation(point, pullsDown(), faceLook().menuDrop);
    }

protected:
    [[nodiscard]] virtual const QvTitledFaceLook &faceLook() const = 0;

private:
    QString _popupButtonTitle;
    bool _drawTempTitle = false;
};
