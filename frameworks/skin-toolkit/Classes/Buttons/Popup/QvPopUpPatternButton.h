#pragma once
// A pop-up button for choosing a lighting pattern: its menu rows are
// pattern swatches without text and its face shows the selected item's
// swatch (QvPopUpPatternButtonCell). Items are pattern names; "CUSTOM"
// takes the stops kept with the cell. Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPlainPopUpButton.h"

#include <QColor>
#include <QList>

class QvPopUpPatternButtonCell;

class QvPopUpPatternButton : public QvPlainPopUpButton
{
    Q_OBJECT

public:
    explicit QvPopUpPatternButton(QWidget *parent = nullptr);
    ~QvPopUpPatternButton() override;

    // As a nib makes it: 2 points lower than coded.
    void initWithCoder(const QVariantMap &values) override;

    void addItemWithTitle(const QString &title);
    void addItemWithTitle(const QString &title, bool selectDefault);
    void insertItemWithTitle(const QString &title, int index);
    // Keeps the stops with the button and its cell; with selectDefault NO the
    // item is not added.
    void addItemWithTitle(const QString &title, const QList<QColor> &colors, const QList<double> &locations,
                          bool selectDefault);

    void setStringValue(const QString &value);
    void setTitle(const QString &title);
    // The cell's title; null with a cell of another class.
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString titleOfSelectedItem() const override;

    [[nodiscard]] const QList<QColor> &colorsArray() const { return _colorsArray; }
    void setColorsArray(const QList<QColor> &colors) { _colorsArray = colors; }
    [[nodiscard]] const QList<double> &locationsArray() const { return _locationsArray; }
    void setLocationsArray(const QList<double> &locations) { _locationsArray = locations; }

    // The items' action: the button's own action, with the button.
    void dummySelector();

protected:
    std::unique_ptr<QvCell> makeDefaultCell() const override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    [[nodiscard]] QvPopUpPatternButtonCell *patternCell() const;
    [[nodiscard]] std::unique_ptr<class QvPopUpPatternMenuItem> makeItem(const QString &title);
    void selectLoneItem(const QString &title);

    QList<QColor> _colorsArray;
    QList<double> _locationsArray;
};
