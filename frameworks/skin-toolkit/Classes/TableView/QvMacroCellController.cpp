#include "frameworks/skin-toolkit/Classes/TableView/QvMacroCellController.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinResources.h"
#include "frameworks/skin-toolkit/Classes/View/QvView.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QPixmap>

QV_SKIN_TOOLKIT_CLASS(QvMacroCellController)

QvMacroCellController::QvMacroCellController() = default;

QvMacroCellController::~QvMacroCellController() = default;

std::unique_ptr<QvMacroCellController> QvMacroCellController::init()
{
    auto view = QvSkinToolkit::create<QvView>(QString::fromLatin1(kViewName));
    if (!view)
        return nullptr;
    auto controller = std::make_unique<QvMacroCellController>();
    controller->_macroTypeLabel = view->findChild<QLabel *>(QStringLiteral("macroTypeLabel"));
    controller->_macroTypeImageView = view->findChild<QLabel *>(QStringLiteral("macroTypeImageView"));
    controller->_view = view.get();
    controller->_ownedView = std::move(view);
    controller->awakeFromNib();
    return controller;
}

std::unique_ptr<QvMacroCellController> QvMacroCellController::initWithType(int type)
{
    auto controller = std::make_unique<QvMacroCellController>();
    controller->_macroType = type;
    return controller;
}

void QvMacroCellController::awakeFromNib()
{
    if (!_macroTypeImageView)
        return;
    const QString path = QvSkinResources::pathForImageResource(QStringLiteral("keyuparrow.png"));
    _macroTypeImageView->setPixmap(path.isEmpty() ? QPixmap() : QPixmap(path));
}

void QvMacroCellController::drawInParentView(QWidget *parent, const QRectF &frame)
{
    QvView *shown = _view;
    if (!shown)
        return;
    shown->setGeometry(frame.toRect());
    if (parent && shown->parentWidget() != parent) {
        shown->setParent(parent);
        shown->show();
        (void)_ownedView.release(); // the parent owns it now
    }
}
