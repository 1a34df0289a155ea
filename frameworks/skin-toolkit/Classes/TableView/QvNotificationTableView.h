#pragma once
// The software-update list: a transparent table whose columns are styled by
// their header titles ("PRODUCT" left-aligned, the rest centred, "UPDATE" a
// check box), with a header 20 points taller than the nib's, that reports
// the row the pointer rests on to its notification delegate (-1 at once,
// the row after the hover delay). Main thread; the delayed checks run on
// the main-thread timer and are dropped when the table goes away.

#include "frameworks/skin-toolkit/Classes/TableView/QvNotificationTableViewDelegate.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvPlainTableView.h"

#include <chrono>

class QvNotificationTableView : public QvPlainTableView
{
    Q_OBJECT

public:
    explicit QvNotificationTableView(QWidget *parent = nullptr);

    void initWithCoder(const QVariantMap &values) override;
    // Tracks the pointer over the visible part (0x283).
    void awakeFromNib() override;
    [[nodiscard]] std::optional<QColor> highlightColorForCell(QvCell *cell) const override;

    // Not owned; a destroyed delegate is never called.
    void setNotificationTableViewDelegate(QvNotificationTableViewDelegate *delegate) { _notificationTableViewDelegate = delegate; }
    [[nodiscard]] QvNotificationTableViewDelegate *notificationTableViewDelegate() const
    {
        return _notificationTableViewDelegate.get();
    }

    void mouseEntered(QPointF position) override;
    void mouseMoved(QPointF position) override;
    void mouseExited(QPointF position) override;
    // The delayed check: reports the row when the pointer is still on it.
    void notifyMouseHoverDelegateAfterDelay();

    [[nodiscard]] bool mouseOverView() const { return _mouseOverView; }
    [[nodiscard]] int mouseOverRow() const { return _mouseOverRow; }
    [[nodiscard]] int lastMouseOverRow() const { return _lastMouseOverRow; }

    static constexpr std::chrono::milliseconds kHoverDelay {2000};
    static constexpr qreal kHeaderGrowth = 20;

protected:
    enum class Styling { Notification, Warranty };
    // New header and data cells for every column by its header title.
    void styleColumnsByTitle(Styling styling);

private:
    void report(int row);

    bool _mouseOverView = false;
    int _mouseOverRow = -1;
    int _lastMouseOverRow = -1;
    QvDelegatePointer<QvNotificationTableViewDelegate> _notificationTableViewDelegate;
};
