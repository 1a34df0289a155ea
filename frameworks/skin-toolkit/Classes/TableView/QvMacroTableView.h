#pragma once
// The macro editor's list of events: black, rows 22 points, every column a
// QvMacroTextFieldCell, green (0, 150, 0) behind the selected row and the
// cell being edited. A first click in an inactive window acts and makes the
// window key; while a macro is being recorded every key equivalent that
// reaches the table is taken, so recorded keys fire no shortcut.
// Main thread.

#include "frameworks/skin-toolkit/Classes/TableView/QvPlainTableView.h"

class QvMacroTableView : public QvPlainTableView
{
    Q_OBJECT

public:
    explicit QvMacroTableView(QWidget *parent = nullptr);

    void initWithCoder(const QVariantMap &values) override;
    [[nodiscard]] std::optional<QColor> highlightColorForCell(QvCell *cell) const override;
    [[nodiscard]] bool acceptsFirstMouse() const override { return true; }
    void mouseDown(QMouseEvent *event) override;
    QRectF drawEditingRectWhileCurrentlyEditing(QPainter &painter, bool editing) override;
    bool performKeyEquivalent(QKeyEvent *event) override;

    [[nodiscard]] bool isRecording() const { return _isRecording; }
    void setIsRecording(bool recording) { _isRecording = recording; }

    static constexpr qreal kRowHeight = 22;
    // The class-wide selection green.
    [[nodiscard]] static QColor highlightColor();

private:
    bool _isRecording = false;
};
