#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpPatternMenuItem.h"

#include "frameworks/skin-toolkit/Classes/View/QvNibKeys.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvPopUpPatternMenuItem)

namespace {
const QRectF kPopUpPatternMenuItemItemFrame(0, 0, 140, 30);
} // namespace

QvPopUpPatternMenuItem::QvPopUpPatternMenuItem(const QString &title)
    : QvPlainMenuItem(title)
{
    auto view = std::make_unique<QvPopUpPatternMenuItemView>();
    view->initWithFrameAndTitle(kPopUpPatternMenuItemItemFrame, title);
    view->setItem(this);
    _itemView = view.get();
    setView(std::move(view));
}

QvPopUpPatternMenuItem::~QvPopUpPatternMenuItem() = default;

void QvPopUpPatternMenuItem::initWithCoder(const QVariantMap &values)
{
    if (const auto title = QvNibKey::nibValue(values, QvNibKey::title))
        setTitle(title->toString());
}

void QvPopUpPatternMenuItem::setWidth(double width)
{
    _itemView->setWidth(width);
}
