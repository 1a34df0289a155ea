#pragma once
// The skin controls of the main window that come through one factory each:
// the account pull-down, the clickable name label and the circular progress
// view and the breathing buttons (the toolkit's own), and plain widgets in
// the place of the flashing view and the tile strip's progress bar until
// they are moved to the toolkit's, so that the real class replaces its
// stand-in in one line. Main thread.

#include "apps/configurator/app/QvProgressIndicatorStandIn.h"

#include <QRectF>
#include <QString>

// The tile strip's progress bar.
using QvTileProgressIndicator = QvProgressIndicatorStandIn;

class QLabel;
class QWidget;
class QvBreathingButton;
class QvCircularProgressView;
class QvClickableLabelTextField;
class QvLoginPopUpButton;
class QvPlainButton;

class QvShellStandIns
{
public:
    static constexpr int kLoginPopUpWidth = 32;
    static constexpr int kLoginPopUpHeight = 24;
    static constexpr double kNameFontSize = 12;

    static QvLoginPopUpButton *makeLoginPopUpButton(QWidget *parent);
    static QvClickableLabelTextField *makeClickableLabelTextField(QWidget *parent);
    static QvCircularProgressView *makeCircularProgressView(QWidget *parent);
    static QvBreathingButton *makeBreathingButton(const QString &title, QWidget *parent);
    static QLabel *makeFlashingView(QWidget *parent);
    // Determinate, minimum 0 and maximum 0 until the first progress.
    static QvTileProgressIndicator *makeProgressIndicator(const QRectF &frame, QWidget *parent);
};
