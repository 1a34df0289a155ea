#pragma once
// The base of the controllers whose view a table cell places over itself:
// drawInParentView(parent, frame) does nothing here; a subclass puts its
// view there. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvNibObject.h"

#include <QRectF>

class QWidget;

class QvTableViewCellController : public QvNibObject
{
public:
    QvTableViewCellController() = default;
    QvTableViewCellController(const QvTableViewCellController &) = delete;
    QvTableViewCellController &operator=(const QvTableViewCellController &) = delete;

    virtual void drawInParentView(QWidget *parent, const QRectF &frame) { (void)parent, (void)frame; }
};
