#pragma once
// The scroll view of the notification list: the platform's (no border).
// Main thread.

#include "frameworks/skin-toolkit/Classes/TableView/QvPlainScrollView.h"

class QvNotificationScrollView : public QvPlainScrollView
{
    Q_OBJECT

public:
    using QvPlainScrollView::QvPlainScrollView;
};
