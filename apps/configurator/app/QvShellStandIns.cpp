#include "apps/configurator/app/QvShellStandIns.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvLoginPopUpButton.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvButtonCell.h"
#include "frameworks/skin-toolkit/Classes/View/QvBreathingButton.h"
#include "frameworks/skin-toolkit/Classes/Progress/QvCircularProgressView.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvClickableLabelTextField.h"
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

} // namespace

QvLoginPopUpButton *QvShellStandIns::makeLoginPopUpButton(QWidget *parent)
{
    // A pull-down: its face keeps the account arrow when the title is
    // cleared at sign-in.
    auto *button = new QvLoginPopUpButton(parent);
    button->setPullsDown(true);
    button->resize(kLoginPopUpWidth, kLoginPopUpHeight);
    return button;
}

QvClickableLabelTextField *QvShellStandIns::makeClickableLabelTextField(QWidget *parent)
{
    auto *label = new QvClickableLabelTextField(parent);
    label->setEditable(false);
    label->setSelectable(false);
    label->setFont(regularFont(kNameFontSize));
    label->setTextColor(QvSkinColors::enabledText());
    if (QvCell *cell = label->cell())
        cell->setAlignment(Qt::AlignRight);
    return label;
}

QvCircularProgressView *QvShellStandIns::makeCircularProgressView(QWidget *parent)
{
    return new QvCircularProgressView(parent);
}

QvBreathingButton *QvShellStandIns::makeBreathingButton(const QString &title, QWidget *parent)
{
    // The skin's push-button face, so that the title reads without the
    // image set; the image breathes over it.
    auto *button = new QvBreathingButton(parent);
    auto cell = std::make_unique<QvButtonCell>();
    cell->initTextCell(title);
    button->setCell(std::move(cell));
    return button;
}

QLabel *QvShellStandIns::makeFlashingView(QWidget *parent)
{
    auto *view = new QLabel(parent);
    view->setScaledContents(true);
    return view;
}

QvTileProgressIndicator *QvShellStandIns::makeProgressIndicator(const QRectF &frame, QWidget *parent)
{
    auto *bar = new QvTileProgressIndicator(parent);
    bar->initWithFrame(frame);
    bar->setIndeterminate(false);
    bar->setMinValue(0);
    bar->setMaxValue(0);
    return bar;
}
