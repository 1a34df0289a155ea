#pragma once
// A label that shows the pointing-hand cursor anywhere over its bounds, also
// outside the drawn text: the web link of the warranty form's completion
// page. Main thread.

#include <QLabel>

class CustomTextFieldWithPointingCursor : public QLabel
{
    Q_OBJECT

public:
    explicit CustomTextFieldWithPointingCursor(QWidget *parent = nullptr);

    // The pointing-hand cursor over the whole bounds.
    void resetCursorRects();
};
