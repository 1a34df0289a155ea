#pragma once
// The import/export list's scroll view: the platform's (no border).
// Main thread.

#include "frameworks/skin-toolkit/Classes/TableView/QvPlainScrollView.h"

class QvImportExportScrollView : public QvPlainScrollView
{
    Q_OBJECT

public:
    using QvPlainScrollView::QvPlainScrollView;
};
