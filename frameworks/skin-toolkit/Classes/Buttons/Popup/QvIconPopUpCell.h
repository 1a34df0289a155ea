#pragma once
// What the faces of the icon, small-icon and share pop-ups share: the face
// title, which always follows the selected item of the flavour; the mapping
// type that chooses the face icon; the chosen item's title and type taken
// when the menu closes; the text colour, title attributes and rectangle and
// the menu point. Icon and small-icon faces draw "popup_longbox", the title
// u + 22 points in, the arrows and the icon; each flavour gives its images
// and its icon drawing. Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPlainPopUpButtonCell.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpDrawing.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpFlavourLook.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpLook.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpSetUp.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinImage.h"

struct QvIconFaceLook
{
    QvSkinImage arrow;
    QvSkinImage background;
    QvTextAttributes title;
    QSizeF iconSize; // u x v
    qreal titleDrop = QvPopUpFlavourLook::iconTitleDrop;
    QColor disabledTextColour = QvPopUpFlavourLook::iconFaceTitle();
};

template<class Item>
class QvIconPopUpCell : public QvPlainPopUpButtonCell
{
public:
    void initWithCoder(const QVariantMap &values) override
    {
        QvPlainPopUpButtonCell::initWithCoder(values);
        setUsesItemFromMenu(false);
        _mappingType = 0;
    }

    [[nodiscard]] const QString &popupButtonTitle() const { return _popupButtonTitle; }
    void setPopupButtonTitle(const QString &title) { _popupButtonTitle = title; }
    [[nodiscard]] quint64 mappingType() const { return _mappingType; }
    void setMappingType(quint64 mappingType) { _mappingType = mappingType; }

    // The item's title and mapping type become the face's.
    virtual void takeItem(const Item &item)
    {
        _mappingType = item.mappingType();
        _popupButtonTitle = item.title();
    }

    void drawBorderAndBackgroundWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) override
    {
        faceLook().background.drawInRect(painter, frame);
        drawTitle(painter, _popupButtonTitle, frame, view);
        drawArrowInFrame(painter, frame);
        drawIconInFrame(painter, frame);
    }
    // Draws the selected item's title (the given title is not used).
    QRectF drawTitle(QPainter &painter, const QString &, const QRectF &frame, QWidget *) override
    {
        followSelectedTitle();
        const QvIconFaceLook &look = faceLook();
        const qreal left = frame.x() + look.iconSize.width() + QvPopUpFlavourLook::iconTitleGap;
        // Cut before the arrows rather than run under them.
        const qreal right = frame.x() + frame.width() - QvPopUpFlavourLook::iconArrowRightInset - 2;
        const QRectF rect(left, frame.y() + look.titleDrop, std::max(right - left, 0.0), frame.height() - look.titleDrop);
        QvPopUpDrawing::drawTextFromTop(painter, _popupButtonTitle, rect, look.title);
        return rect;
    }
    void drawArrowInFrame(QPainter &painter, const QRectF &frame) override
    {
        const QvSkinImage &arrow = faceLook().arrow;
        const qreal ax = frame.x() + frame.width() - QvPopUpFlavourLook::iconArrowRightInset;
        const QSizeF missing = QvPopUpLook::arrowMissingSize;
        if (pullsDown()) {
            QvPopUpDrawing::drawFaceArrow(painter, arrow, frame, ax, -4, false, missing);
            return;
        }
        QvPopUpDrawing::drawFaceArrow(painter, arrow, frame, ax, -7, false, missing);
        QvPopUpDrawing::drawFaceArrow(painter, arrow, frame, ax, -8, true, missing);
    }
    // The icon of the face, at (x + 10, y + 5) in the u x v box.
    virtual void drawIconInFrame(QPainter &painter, const QRectF &frame) = 0;

    void dismissPopUp() override
    {
        if (const auto *item = dynamic_cast<const Item *>(selectedItem()))
            takeItem(*item);
        QvPlainPopUpButtonCell::dismissPopUp();
    }
    [[nodiscard]] QColor textColor() const override
    {
        return isEnabled() ? QvSkinColors::grayColor() : faceLook().disabledTextColour;
    }
    [[nodiscard]] QvTextAttributes textAttributes() const override
    {
        return QvPopUpSetUp::withRegularFont(QvPlainPopUpButtonCell::textAttributes(), textColor(), 11);
    }
    [[nodiscard]] QRectF titleRectForBounds(const QRectF &bounds) const override
    {
        const qreal inset = faceLook().iconSize.width() + QvPopUpFlavourLook::titleRectInset;
        return QvPlainPopUpButtonCell::titleRectForBounds(bounds).adjusted(inset, 0, -inset, 0);
    }
    [[nodiscard]] QPointF menuLocationForEvent(QPointF eventPosition, const QRectF &cellFrame, QWidget *view) const override
    {
        const QPointF point = QvPlainPopUpButtonCell::menuLocationForEvent(eventPosition, cellFrame, view);
        return pullsDown() ? QvPopUpSetUp::movedMenuLocation(point, true, QvPopUpFlavourLook::iconMenuDrop) : point;
    }

protected:
    [[nodiscard]] virtual const QvIconFaceLook &faceLook() const = 0;
    // The title of a selected item of the flavour becomes the face's.
    void followSelectedTitle()
    {
        if (const auto *item = dynamic_cast<const Item *>(selectedItem()); item && item->title() != _popupButtonTitle)
            _popupButtonTitle = item->title();
    }
    // The icon's box on the face.
    [[nodiscard]] QRectF iconRect(const QRectF &frame) const
    {
        return {frame.topLeft() + QvPopUpFlavourLook::iconOrigin, faceLook().iconSize};
    }

private:
    QString _popupButtonTitle;
    quint64 _mappingType = 0;
};
