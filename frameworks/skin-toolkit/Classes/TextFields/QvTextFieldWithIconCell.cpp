#include "frameworks/skin-toolkit/Classes/TextFields/QvTextFieldWithIconCell.h"

#include "frameworks/skin-toolkit/Classes/TextFields/QvTextFieldLooks.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvTextFieldWithIconCell)

using namespace QvTextFieldLooks;

namespace {

const QRectF kIconRect(5, 5, 15, 15);

} // namespace

QvTextFieldWithIconCell::QvTextFieldWithIconCell()
{
    setUp(true, std::nullopt, 0);
}

void QvTextFieldWithIconCell::setTextFieldIcon(const QvSkinImage &icon)
{
    _textFieldIcon = icon;
    setNeedsDisplay();
}

void QvTextFieldWithIconCell::drawIcon(QPainter &painter, QWidget *)
{
    if (!_textFieldIcon.isNull())
        _textFieldIcon.drawInRect(painter, kIconRect);
}

const QvTextFieldLook &QvTextFieldWithIconCell::look() const
{
    static const QvTextFieldLook classLook = [] {
        QvTextFieldLook look = withColors(grey150());
        look.background = background("EditableTextBackground");
        look.focusRing = focusRing("boxring");
        setRegularFont(look, 11);
        look.textRect = [](const QRectF &r) { return QRectF(25, r.y(), r.width() - 50, r.height()); };
        look.recoloursInInactiveWindow = false;
        look.drawing = QvTextFieldLook::Drawing::Icon;
        return look;
    }();
    return classLook;
}
