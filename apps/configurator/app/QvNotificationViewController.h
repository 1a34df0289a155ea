#pragma once
// The list of available software updates in the update window: one row per
// update as the updater reported it (product, installed and offered
// version, an "UPDATE" check box kept in the row's entry), the change-log
// balloon of the row the pointer rests on, and the window's buttons. Its
// view is built in code by loadView(). Main thread.

#include "frameworks/skin-toolkit/Classes/TableView/QvNotificationTableViewDelegate.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvTableViewDataSource.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvTableViewDelegate.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>

#include <memory>

class MainViewController;
class QLabel;
class QWidget;
class QvBreathingButton;
class QvNotificationChangeLogWindow;
class QvNotificationTableView;
class QvPlainButton;

class QvNotificationViewController : public QObject,
                                     public QvTableViewDataSource,
                                     public QvTableViewDelegate,
                                     public QvNotificationTableViewDelegate
{
    Q_OBJECT

public:
    static constexpr int kViewWidth = 600;
    static constexpr int kViewHeight = 250;
    static constexpr qreal kRowHeight = 40;
    static constexpr int kUpdateColumn = 3;
    static constexpr int kChangeLogColumn = 2;

    QvNotificationViewController();
    ~QvNotificationViewController() override;

    // Builds the list's view (the table in its scroll view and the two
    // buttons) and the balloon's content; the caller places the view.
    QWidget *loadView(QWidget *parent);
    // Wires the table to this controller; the update-selected button starts disabled.
    void awakeFromNib();

    // QvTableViewDataSource.
    int numberOfRowsInTableView(QvPlainTableView *tableView) override;
    QVariant tableViewObjectValueForTableColumnRow(QvPlainTableView *tableView, QvTableColumn *column, int row) override;
    void tableViewSetObjectValueForTableColumnRow(QvPlainTableView *tableView, const QVariant &value,
                                                  QvTableColumn *column, int row) override;
    // QvTableViewDelegate.
    qreal tableViewHeightOfRow(QvPlainTableView *tableView, int row) override;
    bool tableViewShouldSelectTableColumn(QvPlainTableView *tableView, QvTableColumn *column) override;
    bool tableViewShouldSelectRow(QvPlainTableView *tableView, int row) override;
    bool tableViewShouldFocusCellAtColumnRow(QvPlainTableView *tableView, QvCell *cell, int column, int row) override;
    // QvNotificationTableViewDelegate.
    void mouseHoveredOnTableCellWithIdentifier(int row) override;

    void updateNow();
    void remindMeLater();
    void closeNotificationWindow();

    [[nodiscard]] QWidget *view() const { return _view; }
    void setView(QWidget *view) { _view = view; }
    // Replaces the rows (the table reloads).
    void setContentArray(const QVariantList &rows);
    [[nodiscard]] const QVariantList &contentArray() const { return _contentArray; }
    [[nodiscard]] MainViewController *mainViewController() const { return _mainViewController; }
    void setMainViewController(MainViewController *controller) { _mainViewController = controller; }
    void setUpdateButton(QvBreathingButton *button);

    [[nodiscard]] QvNotificationTableView *tableView() const;
    [[nodiscard]] QvPlainButton *updateSelectedButton() const;
    [[nodiscard]] QvNotificationChangeLogWindow *changeLogWindow() const;
    [[nodiscard]] QLabel *changeLogTextLabel() const;

private:
    QVariantList _contentArray;
    QPointer<QvNotificationTableView> _tableView;
    QPointer<QWidget> _view;
    QPointer<QvPlainButton> _updateSelectedButton;
    QPointer<QvPlainButton> _remindMeLaterButton;
    QPointer<QvNotificationChangeLogWindow> _changeLogWindow;
    QPointer<QWidget> _changeLogView;
    // The balloon's content until the balloon holds it.
    std::unique_ptr<QWidget> _changeLogViewOwned;
    QPointer<QLabel> _changeLogTextLabel;
    QPointer<QvBreathingButton> _updateButton;
    MainViewController *_mainViewController = nullptr; // not owned
};
