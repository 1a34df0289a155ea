#pragma once
// What the two turn-table views share: the frame paths of a folder (each
// file read when its frame is shown), a black picture layer, the tick
// timer on a worker thread of its own whose ticks post one step each to the
// main thread, and the end of a turn (a 0.5-s fade, then the view hidden and
// its picture cleared). The subclasses give the step. Destroying a view
// ends its worker and drops the steps it has posted. Main thread; the
// worker only posts steps.

#include "frameworks/skin-toolkit/Classes/Utility/QvWorkerTimer.h"
#include "frameworks/skin-toolkit/Classes/View/QvView.h"

#include <QImage>
#include <QStringList>
#include <QVariantMap>

#include <memory>
#include <mutex>

class QvPictureLayer;

class QvTurnTableBase : public QvView
{
    Q_OBJECT

public:
    static constexpr const char *kLayerName = "QvTurnTableLayer";

    explicit QvTurnTableBase(QWidget *parent = nullptr);
    ~QvTurnTableBase() override;

    // A timer runs.
    [[nodiscard]] bool isAnimating() const { return _animateTimer.isValid(); }
    // Nothing (the turn tables have no activity animation of their own).
    void startActivityAnimation() {}
    // Stops the timer; the view stays as it is.
    void stopActivityAnimation();

    // Sorts the dictionaries by the text under the key, case-insensitively
    // in the user's locale; fewer than two stay as they are.
    static void sortArray(QList<QVariantMap> &array, const QString &key, bool ascending);

    [[nodiscard]] int frameCount() const { return static_cast<int>(_imageArray.size()); }
    [[nodiscard]] qint64 animateCounter() const;
    [[nodiscard]] float repeatTimeInterval() const { return _repeatTimeInterval; }
    [[nodiscard]] QString layerName() const;
    // The picture on screen; null while none is shown.
    [[nodiscard]] QImage currentPicture() const;
    // The layer's opacity as shown (it fades at the end of a turn).
    [[nodiscard]] double presentedOpacity() const;
    // Tests: workers started so far, and a wait until the worker has
    // nothing due.
    [[nodiscard]] int workersStarted() const { return _animateTimer.workersStarted(); }
    void waitUntilIdle() { _animateTimer.waitUntilIdle(); }

    // Black, until the view has its layer.
    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;

protected:
    // The shared part of initialising; false (nothing changed) when the
    // folder or the prefix is empty.
    bool initializeFrames(const QString &folder, const QString &prefix, float repeatTimeInterval);
    // Shows the view and starts a worker whose ticks post step().
    void startTurn();
    // One tick's work, on the main thread; called with the lock held.
    virtual void step() = 0;
    // Frame i on screen, read from its file now (an unreadable file shows
    // an empty picture); a frame that does not exist ends the turn instead.
    void showFrame(qint64 index);
    void endTurn();

    std::unique_ptr<QvPictureLayer> _turnTableLayer;
    QvWorkerTimer _animateTimer;
    QStringList _imageArray;
    qint64 _animateCounter = 0;
    mutable std::mutex _animateLock;
    float _repeatTimeInterval = 0.0f;

private:
    void runStep(int worker);
};
