#pragma once
// The platform's tab view item: a label, an identifier and the view shown
// while the item is selected, in a QvPlainTabView. The item measures and
// draws its tab through hooks (tabRect, sizeOfLabel, drawLabel) that the
// skinned items override; its standard rectangle is the view's layout.
// Items draw their labels with one centred label cell shared by the items.
// Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvNibObject.h"

#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

class QPainter;
class QvCell;
class QvPlainTabView;

enum class QvTabState : int { Selected = 0, Background = 1, Pressed = 2 };

class QvPlainTabViewItem : public QvNibObject
{
public:
    QvPlainTabViewItem();
    explicit QvPlainTabViewItem(const QString &identifier);
    ~QvPlainTabViewItem() override;
    QvPlainTabViewItem(const QvPlainTabViewItem &) = delete;
    QvPlainTabViewItem &operator=(const QvPlainTabViewItem &) = delete;

    void initWithIdentifier(const QString &identifier) { _identifier = identifier; }
    // "identifier" and "title" (the label).
    void initWithCoder(const QVariantMap &values) override;

    [[nodiscard]] const QString &label() const { return _label; }
    void setLabel(const QString &label);
    [[nodiscard]] const QString &identifier() const { return _identifier; }
    void setIdentifier(const QString &identifier) { _identifier = identifier; }
    // The view shown while selected; the tab view's page holds it.
    [[nodiscard]] QWidget *view() const { return _view; }
    void setView(QWidget *view);

    [[nodiscard]] QvPlainTabView *tabView() const;
    [[nodiscard]] QvTabState tabState() const;
    [[nodiscard]] bool isSelected() const { return tabState() == QvTabState::Selected; }

    // Where the view lays the tab out (the platform's standard rectangle).
    [[nodiscard]] QRectF standardTabRect() const;
    [[nodiscard]] virtual QRectF tabRect() const { return standardTabRect(); }
    [[nodiscard]] virtual QSizeF sizeOfLabel(bool computeMinimum) const;
    virtual void drawLabel(QPainter &painter, const QRectF &rect);

    // The centred cell every item draws its label with.
    [[nodiscard]] static QvCell &labelCell();

    // Asks the tab view to redraw.
    void setNeedsDisplay() const;

private:
    friend class QvPlainTabView;
    void setTabView(QvPlainTabView *view);

    QString _label;
    QString _identifier;
    QPointer<QWidget> _view;
    QPointer<QvPlainTabView> _tabView;
};
