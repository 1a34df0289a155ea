#pragma once
// The fixture plug-in's editor view, drawn in code: a panel with the
// product's display name, its id, the active profile and a status line.
// Main thread.

#include <QString>
#include <QVariantMap>
#include <QWidget>

class QvFixturePluginView : public QWidget
{
    Q_OBJECT

public:
    explicit QvFixturePluginView(const QVariantMap &productInfo, QWidget *parent = nullptr);

    void setStatus(const QString &status);
    [[nodiscard]] const QString &status() const { return mStatus; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const QString mTitle;
    const QString mProductId;
    QString mStatus;
};
