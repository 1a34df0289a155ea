#include "frameworks/skin-toolkit/Classes/Buttons/Radio/QvMatrixAdvanced.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvMatrixAdvanced)

namespace {

constexpr QSizeF kCellSize(200.0, 40.0);
constexpr QSizeF kSpacing(0.0, 3.0);
const QString kHoverCallback = QStringLiteral("mouseHoveredOnCellWithIdentifier");

} // namespace

QvMatrixAdvanced::QvMatrixAdvanced(QWidget *parent)
    : QvPlainMatrix(parent)
{
    setUpHover();
}

QvMatrixAdvanced::~QvMatrixAdvanced() = default;

void QvMatrixAdvanced::initWithCoder(const QVariantMap &values)
{
    QvPlainMatrix::initWithCoder(values);
    setUpHover();
}

QSizeF QvMatrixAdvanced::rowSpacing() const
{
    return kSpacing;
}

void QvMatrixAdvanced::setUpHover()
{
    setCellSize(kCellSize);
    setIntercellSpacing(rowSpacing());
    setMode(Mode::Radio);
    setAllowsEmptySelection(true);
    selectCellAtRow(-1, -1);
    for (QvCell *cell : cells())
        cell->setState(QvOffState);
    _mouseOverRow = -1;
    _lastMouseOverRow = -1;
    _mouseOverView = false;
}

void QvMatrixAdvanced::awakeFromNib()
{
    QvPlainMatrix::awakeFromNib();
    setTrackingOptions(kTrackingOptions);
}

void QvMatrixAdvanced::mouseEntered(QPointF)
{
    _mouseOverView = true;
}

void QvMatrixAdvanced::report(int identifier) const
{
    if (QvMatrixAdvancedDelegate *delegate = _matrixAdvancedDelegate.implementing(kHoverCallback))
        delegate->mouseHoveredOnCellWithIdentifier(identifier);
}

void QvMatrixAdvanced::redrawRow(qint64 row)
{
    update(cellFrameAtRow(int(row), 0).toAlignedRect());
}

void QvMatrixAdvanced::mouseMoved(QPointF position)
{
    if (!_mouseOverView)
        return;
    int row = -1;
    int column = -1;
    getRow(&row, &column, position);
    if (row < 0) {
        _mouseOverRow = -1;
        if (_lastMouseOverRow == -1)
            return;
        _lastMouseOverRow = -1;
        report(-1);
        update();
        return;
    }
    _mouseOverRow = row;
    if (_mouseOverRow == _lastMouseOverRow)
        return;
    if (_lastMouseOverRow != -1)
        redrawRow(_lastMouseOverRow);
    _lastMouseOverRow = _mouseOverRow;
    if (const QvCell *cell = cellAtRow(row, 0))
        report(cell->isEnabled() ? cell->tag() : -1);
    redrawRow(_mouseOverRow);
}

void QvMatrixAdvanced::mouseExited(QPointF)
{
    _mouseOverView = false;
    _mouseOverRow = -1;
    _lastMouseOverRow = -1;
    report(-1);
    update();
}

void QvMatrixAdvanced::setMouseOverRow(int row)
{
    _mouseOverRow = qint64(row) - 1;
    if (_lastMouseOverRow != -1)
        redrawRow(_lastMouseOverRow);
    _lastMouseOverRow = _mouseOverRow;
    redrawRow(_mouseOverRow);
}
