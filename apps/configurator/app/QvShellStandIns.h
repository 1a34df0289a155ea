#pragma once
// Plain widgets in the place of the skin controls the main window uses and
// the toolkit does not have yet: the account pull-down, the clickable name
// label, the circular progress view, the breathing button and the flashing
// view. One factory each, so that the real class replaces its stand-in in
// one line. Main thread.

#include <QString>

class QLabel;
class QWidget;
class QvPlainButton;

class QvShellStandIns
{
public:
    static constexpr int kLoginPopUpWidth = 32;
    static constexpr int kLoginPopUpHeight = 24;

    static QvPlainButton *makeLoginPopUpButton(QWidget *parent);
    static QLabel *makeClickableLabelTextField(QWidget *parent);
    static QWidget *makeCircularProgressView(QWidget *parent);
    static QvPlainButton *makeBreathingButton(const QString &title, QWidget *parent);
    static QLabel *makeFlashingView(QWidget *parent);
};
