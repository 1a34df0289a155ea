#pragma once
// What the menu items of the icon, small-icon and share pop-ups share: a
// mapping type of their own (read by the button and the cell; the row view
// keeps the type it was created with) and a row view made by the matching
// initialiser. Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpFlavourItem.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpFlavourLook.h"

#include <QtGlobal>

template<class View>
class QvIconFlavourItem : public QvPopUpFlavourItem<View>
{
public:
    [[nodiscard]] quint64 mappingType() const { return _mappingType; }
    void setMappingType(quint64 mappingType) { _mappingType = mappingType; }

protected:
    // From a nib: the view shows "item" until a title is set.
    QvIconFlavourItem()
    {
        auto view = std::make_unique<View>();
        view->initWithFrame(itemFrame());
        this->keepView(std::move(view));
    }
    explicit QvIconFlavourItem(const QString &title)
        : QvPopUpFlavourItem<View>(title)
    {
        auto view = std::make_unique<View>();
        view->initWithFrameAndTitle(itemFrame(), title);
        this->keepView(std::move(view));
    }
    QvIconFlavourItem(const QString &title, quint64 mappingType)
        : QvPopUpFlavourItem<View>(title)
        , _mappingType(mappingType)
    {
        auto view = std::make_unique<View>();
        view->initWithFrameAndTitle(itemFrame(), title, mappingType);
        this->keepView(std::move(view));
    }

    [[nodiscard]] static QRectF itemFrame() { return {0, 0, QvPopUpFlavourLook::iconRowWidth, qreal(View::rowHeightOfClass())}; }

private:
    quint64 _mappingType = 0;
};
