#include "apps/configurator/app/QvPromptParts.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvButtonCell.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/Classes/View/QvColoredView.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainButton.h"

#include <QLabel>

QColor QvPromptParts::messageColor()
{
    return QvSkinColors::srgb(255, 90, 90);
}

QFont QvPromptParts::regularFont(double size)
{
    if (auto face = QvFont::getDefaultRegularFont(size))
        return *face;
    return QvFont::systemFontOfSize(size);
}

QvColoredView *QvPromptParts::panel(int width, int height, QWidget *parent)
{
    auto *view = new QvColoredView(parent);
    view->initWithFrameAndColor(QRectF(0, 0, width, height), QvSkinColors::panelFill());
    view->setHasBorder(true);
    view->resize(width, height);
    return view;
}

QLabel *QvPromptParts::label(QWidget *parent, const QString &text, const QRect &frame, double size,
                             Qt::Alignment alignment, const QColor &colour)
{
    auto *result = new QLabel(text, parent);
    result->setFont(regularFont(size));
    QPalette palette = result->palette();
    palette.setColor(QPalette::WindowText, colour.isValid() ? colour : QvSkinColors::lightText());
    result->setPalette(palette);
    result->setAlignment(alignment);
    result->setGeometry(frame);
    return result;
}

QLabel *QvPromptParts::paragraph(QWidget *parent, const QString &text, const QRect &frame, double size,
                                 Qt::Alignment alignment)
{
    QLabel *result = label(parent, text, frame, size, alignment);
    result->setWordWrap(true);
    return result;
}

QvPlainButton *QvPromptParts::button(QWidget *parent, const QString &title, const QRect &frame)
{
    auto *result = new QvPlainButton(parent);
    auto cell = std::make_unique<QvButtonCell>();
    cell->initTextCell(title);
    result->setCell(std::move(cell));
    result->setGeometry(frame);
    return result;
}
