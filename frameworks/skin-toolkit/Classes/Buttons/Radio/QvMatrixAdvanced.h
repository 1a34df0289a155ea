#pragma once
// The hover matrix: a one-column radio matrix of 200 by 40 cells, 3 points
// apart, that follows the pointer row by row. The hovered row is drawn in
// its selected look by its cells, and the delegate hears each change of row
// once. Hovering needs the tracking that awakeFromNib adds (a matrix made
// in code without it never hovers). Only column 0 is consulted. Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Radio/QvMatrixAdvancedDelegate.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvDelegatePointer.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainMatrix.h"

class QvMatrixAdvanced : public QvPlainMatrix
{
    Q_OBJECT

public:
    static constexpr int kTrackingOptions = 0x283;

    explicit QvMatrixAdvanced(QWidget *parent = nullptr);
    ~QvMatrixAdvanced() override;

    void initWithCoder(const QVariantMap &values) override;
    void awakeFromNib() override;

    void mouseEntered(QPointF position) override;
    void mouseMoved(QPointF position) override;
    void mouseExited(QPointF position) override;

    // 0-based; -1 for none.
    [[nodiscard]] int mouseOverRow() const { return int(_mouseOverRow); }
    // 1-based (0 clears); redraws the old and new rows, tells no delegate.
    void setMouseOverRow(int row);
    [[nodiscard]] bool isMouseOverView() const { return _mouseOverView; }

    [[nodiscard]] QvMatrixAdvancedDelegate *matrixAdvancedDelegate() const { return _matrixAdvancedDelegate.get(); }
    void setMatrixAdvancedDelegate(QvMatrixAdvancedDelegate *delegate) { _matrixAdvancedDelegate = delegate; }

protected:
    // The spacing of the class's rows.
    [[nodiscard]] virtual QSizeF rowSpacing() const;
    void setUpHover();

private:
    void report(int identifier) const;
    void redrawRow(qint64 row);

    bool _mouseOverView = false;
    qint64 _mouseOverRow = -1;
    qint64 _lastMouseOverRow = -1;
    QvDelegatePointer<QvMatrixAdvancedDelegate> _matrixAdvancedDelegate;
};
