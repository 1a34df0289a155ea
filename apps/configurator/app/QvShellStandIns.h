#pragma once
// The skin controls of the main window that come through one factory each:
// the account pull-down, the clickable name label, the circular progress
// view, the breathing buttons and the tile strip's progress bar (the
// toolkit's own), and a plain widget in the place of the flashing view.
// Main thread.

#include "frameworks/skin-toolkit/Classes/Progress/QvProgressIndicator.h"

#include <QRectF>
#include <QString>

// The tile strip's progress bar.
using QvTileProgressIndicator = QvProgressIndicator;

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
