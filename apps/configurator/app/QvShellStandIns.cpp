#include "apps/configurator/app/QvShellStandIns.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainButton.h"

#include <QLabel>

namespace {

QFont regularFont(double size)
{
    if (auto font = QvFont::getDefaultRegularFont(size))
        return *font;
    return QvFont::systemFontOfSize(size);
}

QLabel *greyLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setFont(regularFont(10.5));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QvSkinColors::enabledText());
    label->setPalette(palette);
    return label;
}

} // namespace

QvPlainButton *QvShellStandIns::makeLoginPopUpButton(QWidget *parent)
{
    // The pull-down's arrow stays when the title is cleared at sign-in.
    auto *button = new QvPlainButton(parent);
    auto *arrow = greyLabel(button);
    arrow->setText(QStringLiteral("\u25BE"));
    arrow->setAlignment(Qt::AlignCenter);
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    arrow->setGeometry(0, 0, kLoginPopUpWidth, kLoginPopUpHeight);
    button->resize(kLoginPopUpWidth, kLoginPopUpHeight);
    return button;
}

QLabel *QvShellStandIns::makeClickableLabelTextField(QWidget *parent)
{
    auto *label = greyLabel(parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QWidget *QvShellStandIns::makeCircularProgressView(QWidget *parent)
{
    auto *view = greyLabel(parent);
    view->setAlignment(Qt::AlignCenter);
    view->setText(QStringLiteral("LOADING\u2026"));
    return view;
}

QvPlainButton *QvShellStandIns::makeBreathingButton(const QString &title, QWidget *parent)
{
    auto *button = new QvPlainButton(parent);
    button->setTitle(title);
    return button;
}

QLabel *QvShellStandIns::makeFlashingView(QWidget *parent)
{
    auto *view = new QLabel(parent);
    view->setScaledContents(true);
    return view;
}
