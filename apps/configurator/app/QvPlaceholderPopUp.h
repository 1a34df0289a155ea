#pragma once
// A pop-up button (combo box) that tells before its list opens, so the
// owner can take away a placeholder item first. Main thread.

#include <QComboBox>

class QvPlaceholderPopUp : public QComboBox
{
    Q_OBJECT

public:
    using QComboBox::QComboBox;
    void showPopup() override;

signals:
    void menuWillOpen();
};
