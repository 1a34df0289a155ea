#pragma once
// A resizable, movable frameless main window, black, with an optional
// image stretched over it when its backdrop is built; a resize does not
// rebuild it. Made by the registry it tracks the pointer's moves. Main
// thread.

#include "frameworks/skin-toolkit/Classes/Window/QvTopLevelWindow.h"

#include <QImage>

class QvFlatMainWindow : public QvTopLevelWindow
{
    Q_OBJECT

public:
    explicit QvFlatMainWindow(QWidget *parent = nullptr);

    // There is no default image: a null image leaves the window black.
    void setBackgroundImage(const QImage &image);
    [[nodiscard]] const QImage &backgroundImage() const { return _backgroundImage; }

    void awakeFromNib() override;

protected:
    [[nodiscard]] QColor creationColor() const override;
    [[nodiscard]] QPixmap _drawBackgroundPattern() const override;

private:
    QImage _backgroundImage;
};
