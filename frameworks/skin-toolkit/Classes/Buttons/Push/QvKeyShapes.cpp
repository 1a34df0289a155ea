#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvKeyShapes.h"

#include <QPolygonF>

#include <algorithm>
#include <array>
#include <initializer_list>

namespace QvKeyShapes {

namespace {

constexpr qreal kCornerRadius = 2.0;
constexpr qreal kSlimOutlineWidth = 0.9;

QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

QPainterPath rounded(const QRectF &rect)
{
    QPainterPath path;
    path.addRoundedRect(rect, kCornerRadius, kCornerRadius);
    return path;
}

QPainterPath trapezoid(const QRectF &f)
{
    const qreal w = f.width(), h = f.height();
    return polygon({{5, 1}, {1, h - 1}, {w - 1, h - 1}, {w - 5, 1}});
}

QPainterPath advancedEnter(const QRectF &f)
{
    const qreal w = f.width(), h = f.height();
    return polygon({{0, 0}, {0, 20}, {5, 20}, {5, h}, {w - 5, h}, {w - 5, 0}, {0, 0}});
}

QPainterPath ordinaryKey(const QRectF &f)
{
    return rounded(QRectF(f.x() + 0.5, f.y() + 0.5, f.width() - 0.5, f.height() - 0.5));
}

QPainterPath none(const QRectF &) { return {}; }

QPainterPath rightCorner(const QRectF &f)
{
    const qreal x = f.x(), y = f.y(), w = f.width(), h = f.height();
    return polygon({{x + w - 1, y + h - 7}, {x + w - 1, y + h - 1}, {x + w - 7, y + h - 1}});
}

QPainterPath thsCorner(const QRectF &f)
{
    const qreal x = f.x(), y = f.y(), w = f.width(), h = f.height();
    return polygon({{x + w - 3, y + h - 7}, {x + w - 1, y + h}, {x + w - 7, y + h}});
}

QPainterPath advancedEnterCorner(const QRectF &f)
{
    const qreal w = f.width(), h = f.height();
    return polygon({{w - 5, h - 7}, {w - 5, h - 1}, {w - 11, h - 1}});
}

QPainterPath leftCorner(const QRectF &f)
{
    const qreal x = f.x(), y = f.y(), h = f.height();
    return polygon({{1, y + h - 7}, {1, y + h - 1}, {x + 7, y + h - 1}});
}

Outline roundedSelection(const QRectF &f)
{
    return {rounded(QRectF(f.x() + 0.15, f.y() + 0.15, f.width() - 0.5, f.height() - 0.5)), 1.0};
}

Outline thsSelection(const QRectF &f) { return {trapezoid(f), kSlimOutlineWidth}; }

Outline advancedEnterSelection(const QRectF &f)
{
    const qreal w = f.width(), h = f.height();
    return {polygon({{1, 1}, {1, 20}, {5, 20}, {5, h - 1}, {w - 5, h - 1}, {w - 5, 1}, {1, 1}}), kSlimOutlineWidth};
}

struct Row
{
    Kind kind;
    QPainterPath (*fill)(const QRectF &);
    QPainterPath (*corner)(const QRectF &);
    Outline (*selection)(const QRectF &);
};

// The underglow row's corner depends on the tag (see cornerTriangle).
constexpr std::array kRows {
    Row {Kind::Ordinary, ordinaryKey, rightCorner, roundedSelection},
    Row {Kind::Enter, ordinaryKey, rightCorner, roundedSelection},
    Row {Kind::AdvancedEnter, advancedEnter, advancedEnterCorner, advancedEnterSelection},
    Row {Kind::Ths, trapezoid, thsCorner, thsSelection},
    Row {Kind::Underglow, none, rightCorner, roundedSelection},
    Row {Kind::SpaceBarOrFn, none, none, roundedSelection},
    Row {Kind::SelectionOnly, none, none, roundedSelection},
};

struct Name
{
    const char *identifier;
    Kind kind;
};

constexpr std::array kNames {
    Name {"ENTER", Kind::Enter},
    Name {"AdvancedENTER", Kind::AdvancedEnter},
    Name {"THS", Kind::Ths},
    Name {"UNDERGLOW", Kind::Underglow},
    Name {"SpaceBar", Kind::SpaceBarOrFn},
    Name {"FN", Kind::SpaceBarOrFn},
    Name {"SelectionOnlySpaceBar", Kind::SelectionOnly},
    Name {"SelectionOnlyFN", Kind::SelectionOnly},
    Name {"SelectionOnlyKey", Kind::SelectionOnly},
};

// The underglow pieces whose marking sits in the left corner.
constexpr std::array kLeftCornerTags {0, 100, 200, 400, 500};

const Row &keyShapesRowOf(Kind kind)
{
    for (const Row &row : kRows) {
        if (row.kind == kind)
            return row;
    }
    return kRows.front();
}

} // namespace

Kind kindOf(const QString &identifier)
{
    for (const Name &name : kNames) {
        if (identifier == QLatin1String(name.identifier))
            return name.kind;
    }
    return Kind::Ordinary;
}

QPainterPath enterOutline(const QRectF &f)
{
    const qreal w = f.width();
    return polygon({{-10, 2}, {0, 20}, {5, 20}, {5, 70}, {w - 5, 70}, {w - 5, 2}});
}

QPainterPath fillShape(Kind kind, const QRectF &frame) { return keyShapesRowOf(kind).fill(frame); }

QPainterPath cornerTriangle(Kind kind, const QRectF &frame, int tag)
{
    if (kind == Kind::Underglow && std::find(kLeftCornerTags.begin(), kLeftCornerTags.end(), tag) != kLeftCornerTags.end())
        return leftCorner(frame);
    return keyShapesRowOf(kind).corner(frame);
}

Outline selectionOutline(Kind kind, const QRectF &frame) { return keyShapesRowOf(kind).selection(frame); }

QPainterPath innerRoundedOutline(const QRectF &f)
{
    return rounded(QRectF(f.x() + 0.5, f.y() + 0.5, f.width() - 1, f.height() - 1));
}

} // namespace QvKeyShapes
