#pragma once
// The transparency slider control: always a QvTransparencySliderCell once
// loaded, its five images forwarded to the cell, a weak delegate, and 10
// taller when made from a nib. Its cell sends no reports: changes go out
// through the action. Main thread.

#include "frameworks/skin-toolkit/Classes/Slider/QvReportingSlider.h"
#include "frameworks/skin-toolkit/Classes/Slider/QvTransparencySliderCell.h"
#include "frameworks/skin-toolkit/Classes/Slider/QvTransparencySliderDelegate.h"

class QvTransparencySlider : public QvReportingSlider<QvTransparencySlider, QvTransparencySliderDelegate>
{
    Q_OBJECT

public:
    explicit QvTransparencySlider(QWidget *parent = nullptr);
    ~QvTransparencySlider() override;

    [[nodiscard]] static QString cellClass() { return QStringLiteral("QvTransparencySliderCell"); }

    // As a plain slider, the images handed to the cell.
    [[nodiscard]] static std::unique_ptr<QvTransparencySlider> initWithKnobImage(const QvSkinImage &knob);
    [[nodiscard]] static std::unique_ptr<QvTransparencySlider>
    initWithKnobImage(const QvSkinImage &knob, const QvSkinImage &barFill, const QvSkinImage &barLeftAge,
                      const QvSkinImage &barRightAge);
    [[nodiscard]] static std::unique_ptr<QvTransparencySlider>
    initWithKnobImage(const QvSkinImage &knob, const QvSkinImage &barFill, const QvSkinImage &barFillBeforeKnob,
                      const QvSkinImage &barLeftAge, const QvSkinImage &barRightAge);

    void initWithCoder(const QVariantMap &values) override;
    // A cell of another class is replaced by a plain transparency cell.
    void awakeFromNib() override;

    [[nodiscard]] QvTransparencySliderCell *transparencyCell() const;
    [[nodiscard]] QvSkinImage knobImage() const;
    void setKnobImage(const QvSkinImage &image);
    [[nodiscard]] QvSkinImage barFillImage() const;
    void setBarFillImage(const QvSkinImage &image);
    [[nodiscard]] QvSkinImage barFillBeforeKnobImage() const;
    void setBarFillBeforeKnobImage(const QvSkinImage &image);
    [[nodiscard]] QvSkinImage barLeftAgeImage() const;
    void setBarLeftAgeImage(const QvSkinImage &image);
    [[nodiscard]] QvSkinImage barRightAgeImage() const;
    void setBarRightAgeImage(const QvSkinImage &image);

protected:
    [[nodiscard]] std::unique_ptr<QvCell> makeDefaultCell() const override;

private:
    // Hands a cell's images to this slider's cell.
    void takeImagesOf(std::unique_ptr<QvTransparencySliderCell> made);
};
