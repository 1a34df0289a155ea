// The tables page: every skinned table in its scroll view with realistic
// rows (long names, more rows than fit), one row selected and, where the
// table edits, one being edited; the view-based hover rows with one row
// hovered and one selected. The live tables print their data source's,
// delegates' and hover reports' calls.
#include "frameworks/skin-toolkit/Classes/TableView/QvHoverEffectLayersTableRowView.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvHoverTableRowView.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvImportExportTableCheckboxCell.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvImportExportTableViewTextFieldCell.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvMacroTableView.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvMacroTextFieldCell.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvNotificationTableButtonCell.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvNotificationTableView.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvPlainRowListView.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvPlainScrollView.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvSettingsHighlight.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvTableWithIconTextFieldCell.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/Classes/View/QvNibKeys.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"
#include "testing/skin-gallery/QvGalleryCatalog.h"

#include <QCursor>
#include <QFontMetrics>
#include <QLabel>

#include <vector>

namespace QvGalleryTables {
namespace {

struct Column
{
    const char *title;
    qreal width;
};

// The rows of a table by column title; prints every value the table sets.
class SampleRows final : public QvTableViewDataSource
{
public:
    explicit SampleRows(QString table)
        : QvTableViewDataSource({QStringLiteral("numberOfRowsInTableView"),
                                 QStringLiteral("tableViewObjectValueForTableColumnRow"),
                                 QStringLiteral("tableViewSetObjectValueForTableColumnRow")})
        , _table(std::move(table))
    {
    }
    int numberOfRowsInTableView(QvPlainTableView *) override { return int(rows.size()); }
    QVariant tableViewObjectValueForTableColumnRow(QvPlainTableView *, QvTableColumn *column, int row) override
    {
        return rows[size_t(row)].value(column->title());
    }
    void tableViewSetObjectValueForTableColumnRow(QvPlainTableView *, const QVariant &value, QvTableColumn *column,
                                                  int row) override
    {
        rows[size_t(row)].insert(column->title(), value);
        QvGalleryCatalog::log(QStringLiteral("%1: setObjectValue %2 for %3, row %4")
                                  .arg(_table, value.toString(), column->title())
                                  .arg(row));
    }
    std::vector<QVariantMap> rows;

private:
    QString _table;
};

// Prints the selection questions; answers the per-row cells and looks a
// table asks for (the warranty list's status buttons, the macro types, the
// icons, the import/export section rows).
class SampleDelegate final : public QvTableViewDelegate
{
public:
    explicit SampleDelegate(QString table)
        : QvTableViewDelegate({QStringLiteral("tableViewShouldSelectRow"), QStringLiteral("tableViewShouldSelectTableColumn"),
                               QStringLiteral("tableViewDataCellForTableColumnRow"),
                               QStringLiteral("tableViewWillDisplayCellForTableColumnRow")})
        , _table(std::move(table))
    {
        registerNow.initTextCell(QStringLiteral("REGISTER NOW"));
        disabledButton.initTextCell(QStringLiteral("REGISTER"));
        disabledButton.setEnabled(false);
    }
    bool tableViewShouldSelectRow(QvPlainTableView *, int row) override
    {
        QvGalleryCatalog::log(QStringLiteral("%1: shouldSelectRow %2").arg(_table).arg(row));
        return true;
    }
    bool tableViewShouldSelectTableColumn(QvPlainTableView *, QvTableColumn *column) override
    {
        QvGalleryCatalog::log(QStringLiteral("%1: shouldSelectTableColumn %2").arg(_table, column->title()));
        return true;
    }
    QvCell *tableViewDataCellForTableColumnRow(QvPlainTableView *, QvTableColumn *column, int row) override
    {
        if (column->title() == u"STATUS" && statusButtonRows.contains(row))
            return &registerNow;
        if (column->title() == u"ACTION" && disabledRows.contains(row))
            return &disabledButton;
        return nullptr;
    }
    void tableViewWillDisplayCellForTableColumnRow(QvPlainTableView *, QvCell *cell, QvTableColumn *, int row) override
    {
        if (auto *macro = dynamic_cast<QvMacroTextFieldCell *>(cell)) {
            macro->setMacroType(row < int(macroTypes.size()) ? macroTypes[size_t(row)] : 7);
            macro->setIsMatched(matchedRows.contains(row));
        } else if (auto *icon = dynamic_cast<QvTableWithIconTextFieldCell *>(cell)) {
            icon->setIconImage(QvSkinImage::imageNamed(QStringLiteral("QvGalleryFieldIcon"), QvImageRole::Outline));
        } else if (auto *checkbox = dynamic_cast<QvImportExportTableCheckboxCell *>(cell)) {
            checkbox->setShouldDrawCheckbox(!sectionRows.contains(row));
        } else if (auto *text = dynamic_cast<QvImportExportTableViewTextFieldCell *>(cell)) {
            text->setShouldDrawDivider(sectionRows.contains(row));
        }
    }

    QList<int> statusButtonRows;
    QList<int> disabledRows;
    std::vector<int> macroTypes;
    QList<int> matchedRows;
    QList<int> sectionRows;
    QvNotificationTableButtonCell registerNow;
    QvNotificationTableButtonCell disabledButton;

private:
    QString _table;
};

class HoverReports final : public QvNotificationTableViewDelegate
{
public:
    explicit HoverReports(QString table)
        : QvNotificationTableViewDelegate({QStringLiteral("mouseHoveredOnTableCellWithIdentifier")})
        , _table(std::move(table))
    {
    }
    void mouseHoveredOnTableCellWithIdentifier(int row) override
    {
        QvGalleryCatalog::log(QStringLiteral("%1: mouseHoveredOnTableCellWithIdentifier %2").arg(_table).arg(row));
    }

private:
    QString _table;
};

// A table made from its nib values inside a scroll view, with the sample's
// data source and delegates (declared first, so the table, a child widget,
// outlives neither: it never calls them once they are gone).
class TableSample final : public QWidget
{
public:
    TableSample(const QString &tableClass, const QString &scrollClass, const std::vector<Column> &columns, QSize size)
        : rows(tableClass)
        , delegate(tableClass)
        , hover(tableClass)
    {
        resize(size);
        QVariantList nibColumns;
        qreal width = 0;
        for (const Column &column : columns) {
            nibColumns.append(QVariantMap {{QvNibKey::identifier, QString::fromLatin1(column.title)},
                                           {QvNibKey::title, QString::fromLatin1(column.title)},
                                           {QvNibKey::width, column.width}});
            width += column.width;
        }
        auto madeScroll = QvSkinToolkit::createWithCoder<QvPlainScrollView>(scrollClass,
                                                                            {{QvNibKey::frame, QRectF(0, 0, size.width(), size.height())}});
        auto madeTable = QvSkinToolkit::createWithCoder<QvPlainTableView>(
            tableClass, {{QvNibKey::frame, QRectF(0, 0, width, size.height())}, {QvNibKey::columns, nibColumns},
                         {QvNibKey::rowHeight, 24.0}, {QvNibKey::headerViewFrame, QRectF(0, 0, width, 17)},
                         {QvNibKey::cornerViewFrame, QRectF(0, 0, 15, 17)}});
        scroll = madeScroll.release();
        scroll->setParent(this); // owned by the sample
        table = madeTable.release();
        scroll->setDocumentView(table); // owned by the scroll view
        table->setDataSource(&rows);
        table->setDelegate(&delegate);
        if (auto *notification = qobject_cast<QvNotificationTableView *>(table))
            notification->setNotificationTableViewDelegate(&hover);
        QObject::connect(table, &QvPlainTableView::action, table, [this] {
            QvGalleryCatalog::log(QStringLiteral("%1: action, row %2, column %3")
                                      .arg(table->metaObject()->className())
                                      .arg(table->clickedRow())
                                      .arg(table->clickedColumn()));
        });
    }
    void addRow(QVariantMap row) { rows.rows.push_back(std::move(row)); }
    void finish(int selectedRow, int editedColumn = -1, int editedRow = -1)
    {
        table->reloadData();
        table->selectRow(selectedRow);
        _editedColumn = editedColumn;
        _editedRow = editedRow;
    }

    SampleRows rows;
    SampleDelegate delegate;
    HoverReports hover;
    QvPlainScrollView *scroll = nullptr;
    QvPlainTableView *table = nullptr;

protected:
    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        // The field editor belongs to a window: edit once the sample is one.
        if (_editedRow >= 0 && !table->isEditing())
            table->editColumn(_editedColumn, _editedRow);
    }

private:
    int _editedColumn = -1;
    int _editedRow = -1;
};

const QStringList kDevices = {
    "Velmora Pro Wireless Gaming Mouse with Interchangeable Side Panels",
    "Velmora TKL Mechanical Keyboard",
    "Velmora Surround Headset 7.1",
    "Velmora Control Mouse Mat, Extended Edition",
    "Velmora Ultralight",
    "Velmora Arena Keypad",
    "Velmora Stream Microphone",
    "Velmora Classic",
};

std::unique_ptr<QWidget> plainTable(bool editing)
{
    auto sample = std::make_unique<TableSample>("QvTableView", "QvPlainScrollView",
                                                std::vector<Column>{{"NAME", 240}, {"DPI", 80}, {"COLOUR", 100}}, QSize(440, 180));
    for (int row = 0; row < kDevices.size(); ++row)
        sample->addRow({{"NAME", kDevices[row]}, {"DPI", QString::number(400 * (row + 1))}, {"COLOUR", row % 2 ? "Green" : "Red"}});
    sample->finish(1, editing ? 0 : -1, editing ? 3 : -1);
    return sample;
}

std::unique_ptr<QWidget> notificationTable()
{
    auto sample = std::make_unique<TableSample>("QvNotificationTableView", "QvNotificationScrollView",
                                                std::vector<Column>{{"PRODUCT", 220}, {"CURRENT", 70}, {"LATEST", 70}, {"UPDATE", 80}},
                                                QSize(460, 170));
    for (int row = 0; row < 6; ++row)
        sample->addRow({{"PRODUCT", kDevices[row]}, {"CURRENT", QStringLiteral("1.%1.0").arg(row)},
                        {"LATEST", QStringLiteral("1.%1.2").arg(row + 1)}, {"UPDATE", row % 3 == 0 ? 1 : 0}});
    sample->finish(1);
    return sample;
}

std::unique_ptr<QWidget> warrantyTable()
{
    auto sample = std::make_unique<TableSample>("QvWarrantyTableView", "QvNotificationScrollView",
                                                std::vector<Column>{{"PRODUCT", 190}, {"SERIAL", 100}, {"STATUS", 120}, {"ACTION", 90}},
                                                QSize(520, 170));
    for (int row = 0; row < 5; ++row)
        sample->addRow({{"PRODUCT", kDevices[row]}, {"SERIAL", QStringLiteral("QV%1-2291-A").arg(4400 + row * 37)},
                        {"STATUS", row == 1 ? "Registered" : "Pending"}});
    sample->delegate.statusButtonRows = {0, 3};
    sample->delegate.disabledRows = {1};
    // The status buttons are 110 wide within their 120-point column.
    sample->finish(2);
    return sample;
}

std::unique_ptr<QWidget> macroTable(bool editing)
{
    auto sample = std::make_unique<TableSample>("QvMacroTableView", "QvMacroScrollView",
                                                std::vector<Column>{{"EVENT", 260}, {"DELAY", 120}}, QSize(400, 170));
    const char *events[] = {"Key Down  Left Shift", "Key Up  Left Shift", "Delay", "Mouse  Left Button Down and Up",
                            "Unknown event from an older profile", "Key Down  F13", "Key Up  F13", "Delay"};
    for (int row = 0; row < 8; ++row)
        sample->addRow({{"EVENT", QString::fromLatin1(events[row])}, {"DELAY", QStringLiteral("%1 ms").arg(25 * (row + 1))}});
    sample->delegate.macroTypes = {2, 1, 3, 4, 0, 2, 1, 3};
    sample->delegate.matchedRows = {5};
    sample->finish(1, editing ? 1 : -1, editing ? 2 : -1);
    return sample;
}

std::unique_ptr<QWidget> selectionTable(bool editing)
{
    auto sample = std::make_unique<TableSample>("QvTableViewWithSelection", "QvPlainScrollView",
                                                std::vector<Column>{{"SURFACE", 300}}, QSize(320, 150));
    const char *surfaces[] = {"Cloth, control weave", "Hard plastic, speed coating with a very long name to cut",
                              "Glass", "Aluminium, anodised", "Custom surface 1", "Custom surface 2"};
    for (const char *surface : surfaces)
        sample->addRow({{"SURFACE", QString::fromLatin1(surface)}});
    sample->finish(1, editing ? 0 : -1, editing ? 4 : -1);
    return sample;
}

std::unique_ptr<QWidget> iconTable()
{
    auto sample = std::make_unique<TableSample>("QvTableWithIconView", "QvPlainScrollView",
                                                std::vector<Column>{{"PROFILE", 300}}, QSize(320, 170));
    const char *profiles[] = {"Default", "Shooter, low sensitivity for long-range aiming", "Strategy", "Office", "Streaming"};
    for (const char *profile : profiles)
        sample->addRow({{"PROFILE", QString::fromLatin1(profile)}});
    sample->finish(1);
    return sample;
}

std::unique_ptr<QWidget> addOnTable()
{
    auto sample = std::make_unique<TableSample>("QvWowTableView", "QvPlainScrollView",
                                                std::vector<Column>{{"ADD-ON", 220}, {"VERSION", 90}}, QSize(330, 150));
    const char *addOns[] = {"Velmora Action Bars", "Velmora Key Bindings for every class and specialisation",
                            "Velmora Lights", "Velmora Cooldowns", "Velmora Chat"};
    for (int row = 0; row < 5; ++row)
        sample->addRow({{"ADD-ON", QString::fromLatin1(addOns[row])}, {"VERSION", QStringLiteral("3.%1").arg(row)}});
    sample->finish(1);
    return sample;
}

std::unique_ptr<QWidget> importExportTable()
{
    auto sample = std::make_unique<TableSample>("QvImportExportTableView", "QvImportExportScrollView",
                                                std::vector<Column>{{"SETTING", 260}, {"EXPORT", 80}}, QSize(360, 170));
    const char *settings[] = {"Profiles", "Default profile", "Shooter profile with a long name", "Macros", "Lighting layers",
                              "Key assignments"};
    for (int row = 0; row < 6; ++row)
        sample->addRow({{"SETTING", QString::fromLatin1(settings[row])}, {"EXPORT", row % 2}});
    sample->delegate.sectionRows = {0, 3};
    sample->finish(1);
    return sample;
}

// View-based rows with a label each; one selected and the one under the
// pointer hovered. In a grab the pointer is put over that row.
template<class Row>
class RowSample final : public QWidget
{
public:
    RowSample(const QStringList &titles, int selected, int hovered, bool settingsCells)
        : _hovered(hovered)
    {
        resize(320, 160);
        list = new QvPlainRowListView(this); // owned by the sample
        list->setGeometry(0, 0, 320, 160);
        list->setRowHeight(36);
        QObject::connect(list, &QvPlainRowListView::selectionDidChange, list, [this] {
            QvGalleryCatalog::log(QStringLiteral("%1: selectionDidChange %2").arg(className()).arg(list->selectedRow()));
        });
        for (const QString &title : titles) {
            auto row = std::make_unique<Row>();
            QWidget *cell = settingsCells ? makeSettingsCell(row.get(), title) : makeLabel(row.get(), title);
            cell->setGeometry(12, 0, 290, 36);
            list->addRowView(std::move(row));
        }
        list->selectRow(selected);
    }
    QvPlainRowListView *list = nullptr;

protected:
    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        if (testAttribute(Qt::WA_DontShowOnScreen) && _hovered >= 0) {
            QCursor::setPos(list->viewport()->mapToGlobal(QPoint(150, _hovered * 36 + 18)));
            list->updateRowsUnderPointer();
        }
    }

private:
    [[nodiscard]] QString className() const { return QString::fromLatin1(Row::staticMetaObject.className()); }
    static QWidget *makeLabel(QWidget *row, const QString &title)
    {
        auto *label = new QLabel(row); // owned by the row
        QPalette colors = label->palette();
        colors.setColor(QPalette::WindowText, QvSkinColors::enabledText());
        label->setPalette(colors);
        if (auto font = QvFont::getDefaultRegularFont(12))
            label->setFont(*font);
        label->setText(QFontMetrics(label->font()).elidedText(title, Qt::ElideRight, 190));
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        return label;
    }
    static QWidget *makeSettingsCell(QWidget *row, const QString &title)
    {
        auto *cell = new QvSettingsHighlight(row); // owned by the row
        cell->setAttribute(Qt::WA_TransparentForMouseEvents);
        QLabel *label = static_cast<QLabel *>(makeLabel(cell, title));
        label->setGeometry(0, 0, 200, 36);
        auto *edit = new QvPlainButton(cell); // owned by the cell view
        edit->setTitle(QStringLiteral("EDIT"));
        edit->setGeometry(220, 8, 60, 20);
        cell->setModifyEffectBtn(edit);
        return cell;
    }
    int _hovered;
};

const QStringList kRowTitles = {"Lighting: breathing, slow", "Key press ripple with a long name that runs on",
                                "Static colour", "Spectrum cycle"};

QvGalleryFamily tables()
{
    QvGalleryFamily family;
    family.order = 70;
    family.title = QStringLiteral("Tables");
    family.entries = {
        {"QvTableView", "normal", {}, [] { return plainTable(false); }},
        {"QvTableView", "editing", {}, [] { return plainTable(true); }},
        {"QvNotificationTableView", "normal", {}, notificationTable},
        {"QvWarrantyTableView", "normal", {}, warrantyTable},
        {"QvMacroTableView", "normal", {}, [] { return macroTable(false); }},
        {"QvMacroTableView", "editing", {}, [] { return macroTable(true); }},
        {"QvTableViewWithSelection", "normal", {}, [] { return selectionTable(false); }},
        {"QvTableViewWithSelection", "editing", {}, [] { return selectionTable(true); }},
        {"QvTableWithIconView", "normal", {}, iconTable},
        {"QvWowTableView", "normal", {}, addOnTable},
        {"QvImportExportTableView", "normal", {}, importExportTable},
        {"QvHoverTableRowView", "hovered", {},
         [] { return std::make_unique<RowSample<QvHoverTableRowView>>(kRowTitles, 1, 2, false); }},
        {"QvHoverEffectLayersTableRowView", "hovered", {},
         [] { return std::make_unique<RowSample<QvHoverEffectLayersTableRowView>>(kRowTitles, 0, 2, true); }},
    };
    return family;
}

QV_GALLERY_FAMILY(tables)

} // namespace
} // namespace QvGalleryTables
