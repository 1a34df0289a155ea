#pragma once
// A turn table that plays the frames of a turn forward (0 to N - 1) or
// backward (N - 1 down to 1), one per tick, then fades away. A turn asked
// for during a turn only changes the direction, so the picture turns back
// from where it is. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvTurnTableBase.h"

class QvTurnTableView : public QvTurnTableBase
{
    Q_OBJECT

public:
    explicit QvTurnTableView(QWidget *parent = nullptr);
    ~QvTurnTableView() override;

    // Nothing happens when the folder or the prefix is empty; otherwise the
    // view is hidden until it turns.
    void initializeViewWithImagePath(const QString &folder, const QString &prefix, float repeatTimeInterval);
    void animateForward();
    void animateBackward();

    [[nodiscard]] bool isAnimatingForward() const;

protected:
    void step() override;

private:
    bool _isAnimatingForward = true;
};
