#pragma once
// The marking of one numbered button of a device picture: nothing while
// the button is enabled; while disabled, the button's greyed numbered image
// inside a dark ring. Each view keeps the image of its own button number.
// Main thread.

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinImage.h"
#include "frameworks/skin-toolkit/Classes/View/QvView.h"

#include <cstdint>

class QvButtonMappingHoverView : public QvView
{
    Q_OBJECT

public:
    // Enabled, with button 1's image.
    explicit QvButtonMappingHoverView(QWidget *parent = nullptr);
    ~QvButtonMappingHoverView() override;

    // The marking's own enabled flag (not the widget's, which would also
    // stop its events).
    [[nodiscard]] bool isEnabledForButton() const { return _isEnabled; }
    void setEnabledForButton(bool enabled, std::int32_t button);
    [[nodiscard]] const QvSkinImage &numberedImage() const { return _numberedImage; }

    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;

    // "QUORVIK11_GEN_NumBtn<n>Disb.png"
    [[nodiscard]] static QString imageNameForButton(std::int32_t button);

private:
    bool _isEnabled = true;
    QvSkinImage _numberedImage;
};
