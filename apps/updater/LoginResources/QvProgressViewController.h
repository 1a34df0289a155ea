#pragma once
// The progress view: the toolkit's spinner over one centred message
// ("VERIFYING YOUR ACCOUNT . . ." and the sync messages). Built in code;
// main thread.
#include <QObject>
#include <QString>

#include <memory>

class QLabel;
class QWidget;
class QvCircularProgressView;

namespace qv::updater {

class QvAccountViewDelegate;

class QvProgressViewController : public QObject
{
    Q_OBJECT

public:
    static constexpr char kVerifying[] = "VERIFYING YOUR ACCOUNT . . .";
    static constexpr char kSyncingFromCloud[] = "SYNCING SETTINGS FROM THE CLOUD . . .";
    static constexpr char kSyncingToCloud[] = "SYNCING SETTINGS TO THE CLOUD . . .";

    explicit QvProgressViewController(QvAccountViewDelegate *delegate = nullptr);
    ~QvProgressViewController() override;

    [[nodiscard]] QWidget *view() const { return _view.get(); }
    void updateProgressMsgWithString(const QString &text);
    [[nodiscard]] QString progressMessage() const;
    void stopAnimation();

    QLabel *_txtProgressMessage = nullptr;
    QvCircularProgressView *_circularProgressView = nullptr;

private:
    void awakeFromNib();

    QvAccountViewDelegate *progressDelegate; // not owned
    std::unique_ptr<QWidget> _view;
};

} // namespace qv::updater
