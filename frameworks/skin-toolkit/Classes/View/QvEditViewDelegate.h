#pragma once
// The selection reports of a QvEditView, both optional: the band's outline
// while dragging and at the end (none when no drag step happened). Not owned
// by the view. Main thread.

#include "frameworks/skin-toolkit/Classes/Utility/QvDelegate.h"

#include <QPainterPath>

#include <optional>

class QvEditViewDelegate : public QvDelegate
{
public:
    using QvDelegate::QvDelegate;
    virtual void selectionRectangle(const std::optional<QPainterPath> &path) { (void)path; }
    virtual void selectionRectangleEnded(const std::optional<QPainterPath> &path) { (void)path; }
};
