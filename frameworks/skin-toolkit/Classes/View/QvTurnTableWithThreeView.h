#pragma once
// A turn table over one sequence that holds three views: frame 0 is the
// left view, the centre index the centre view and the last frame the right
// view. A turn plays the frames from where the picture stands up to, but
// not including, the target view's frame, then fades away; a turn asked for
// during a turn only changes the target. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvTurnTableBase.h"

class QvTurnTableWithThreeView : public QvTurnTableBase
{
    Q_OBJECT

public:
    // The target views, as _animationDirection holds them.
    enum Direction { Left = 0, Center = 1, Right = 2 };

    explicit QvTurnTableWithThreeView(QWidget *parent = nullptr);
    ~QvTurnTableWithThreeView() override;

    // Nothing happens when the folder or the prefix is empty; otherwise the
    // view stands at the centre, hidden until it turns.
    void initializeViewWithImagePath(const QString &folder, qint64 centerIndex, const QString &prefix,
                                     float repeatTimeInterval);
    void animateToLeftView();
    void animateToCenterView();
    void animateToRightView();

    [[nodiscard]] int animationDirection() const;
    [[nodiscard]] qint64 centerIndex() const { return _centerIndex; }

protected:
    void step() override;

private:
    qint64 _centerIndex = 0;
    int _animationDirection = Center;
};
