#pragma once
// The vertical slider control (with a QvVerticalSliderCell or an
// NSNoBarVerticalSliderCell): no delegate, changes go out through the
// action; a nib-made one grows 50 wider for its labels. Main thread.

#include "frameworks/skin-toolkit/Classes/Slider/QvPlainSlider.h"

class QvVerticalSlider : public QvPlainSlider
{
    Q_OBJECT

public:
    explicit QvVerticalSlider(QWidget *parent = nullptr);
    ~QvVerticalSlider() override;

    [[nodiscard]] static QString cellClass() { return QStringLiteral("QvVerticalSliderCell"); }

    void initWithCoder(const QVariantMap &values) override;
    void setNeedsDisplayInRect(const QRectF &rect) override;
    // Sets the QvVerticalSliderCell's hasNumberLabels, then redraws.
    void setShowNumberLabels(bool show);

protected:
    [[nodiscard]] std::unique_ptr<QvCell> makeDefaultCell() const override;
};
