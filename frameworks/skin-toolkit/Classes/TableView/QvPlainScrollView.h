#pragma once
// The platform's scroll view around a table: the table is the document view
// (as wide and as tall as its columns and rows, at least the visible part),
// its header view stands above the visible rows and follows their horizontal
// scroll, and its corner view is the scroll area's corner widget. The border
// and the vertical scroller's width are set here. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvNibObject.h"

#include <QPointer>
#include <QScrollArea>

class QvPlainTableView;

class QvPlainScrollView : public QScrollArea, public QvNibObject
{
    Q_OBJECT

public:
    enum class BorderType { None = 0, Line = 1 };

    explicit QvPlainScrollView(QWidget *parent = nullptr);
    ~QvPlainScrollView() override;

    // The frame.
    void initWithCoder(const QVariantMap &values) override;

    // Shows the table (owned through Qt's parent), its header and corner views.
    void setDocumentView(QvPlainTableView *table);
    [[nodiscard]] QvPlainTableView *documentView() const;

    void setBorderType(BorderType type, const QColor &color = {});
    [[nodiscard]] BorderType borderType() const { return _borderType; }
    // The vertical scroller's width: the platform's, less what the class takes off.
    [[nodiscard]] virtual int verticalScrollerWidth() const;

    // Lays out the header, the corner and the table again.
    void tile();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void showEvent(QShowEvent *event) override;

private:
    QPointer<QvPlainTableView> _table;
    BorderType _borderType = BorderType::None;
};
