#include "apps/updater/LoginResources/QvProgressViewController.h"

#include "apps/updater/LoginResources/QvAccountViewStyle.h"
#include "frameworks/skin-toolkit/Classes/Progress/QvCircularProgressView.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinResources.h"

#include <QLabel>

namespace qv::updater {

namespace {
using Style = QvAccountViewStyle;
}

QvProgressViewController::QvProgressViewController(QvAccountViewDelegate *delegate)
    : progressDelegate(delegate)
    , _view(Style::makeView())
{
    QWidget *view = _view.get();
    _circularProgressView = new QvCircularProgressView(view);
    _circularProgressView->setGeometry((Style::kWidth - 64) / 2, 170, 64, 64);
    _txtProgressMessage = Style::label(view, {40, 260, Style::kWidth - 80, 60}, {}, Style::regularFont(14),
                                       Style::lightGrey(), Qt::AlignHCenter | Qt::AlignTop);
    awakeFromNib();
}

QvProgressViewController::~QvProgressViewController() = default;

void QvProgressViewController::awakeFromNib()
{
    const QString folder = QvSkinResources::resourceFolder() + QStringLiteral("/CircularProgressIndicator");
    _circularProgressView->initializeViewWithImagePath(folder, QStringLiteral("load"), 0.07f);
    _circularProgressView->startAnimation();
    updateProgressMsgWithString(QLatin1String(kVerifying));
}

void QvProgressViewController::updateProgressMsgWithString(const QString &text)
{
    _txtProgressMessage->setText(text);
}

QString QvProgressViewController::progressMessage() const
{
    return _txtProgressMessage->text();
}

void QvProgressViewController::stopAnimation()
{
    if (_circularProgressView)
        _circularProgressView->stopAnimation();
}

} // namespace qv::updater
