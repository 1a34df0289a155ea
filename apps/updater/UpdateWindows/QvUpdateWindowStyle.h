#pragma once
// The look the two update windows share: a frameless dark window with a
// title, a two-line message, the progress bar and its percentage, placed as
// a nib would, and the percentage text. Main thread.
#include <QRect>
#include <QString>

#include <memory>

class QLabel;
class QWidget;
class QvPlainButton;
class QvPlainProgressIndicator;

namespace qv::updater {

class QvUpdateWindowStyle
{
public:
    static constexpr int kWidth = 560;
    static constexpr int kHeight = 270;

    struct Parts
    {
        std::unique_ptr<QWidget> window;
        QvPlainProgressIndicator *progress = nullptr;
        QLabel *percentage = nullptr;
        QLabel *title = nullptr;
        QLabel *message = nullptr;
    };

    // floating: kept above the other windows.
    [[nodiscard]] static Parts makeWindow(const QString &windowTitle, bool floating);
    [[nodiscard]] static QvPlainButton *button(QWidget *parent, const QRect &frame, const QString &title);
    // A small title-bar button ("x", "-") in the window's top right corner;
    // place 0 is the rightmost.
    [[nodiscard]] static QvPlainButton *cornerButton(QWidget *parent, int place, const QString &title);

    // The value to the nearest whole number (halves away from zero) with "%".
    [[nodiscard]] static QString percentageText(double value);
};

} // namespace qv::updater
