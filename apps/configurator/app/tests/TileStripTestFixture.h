#pragma once
// The tile strip's controller in a shown window, with a recording updater
// poster, a manual clock (which also drives the animations), the plug-in
// folder in a temporary folder and tile pictures drawn for the tests.

#include "apps/configurator/app/QvProductItem.h"
#include "apps/configurator/app/QvProductSelectorKeys.h"
#include "apps/configurator/app/QvProductSelectorView.h"
#include "apps/configurator/app/QvProductSelectorViewController.h"
#include "apps/configurator/app/QvTileAnimation.h"
#include "platform/foundation/ClockAnimationDriver.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/MainQueueTimer.h"
#include "testing/configurator-fakes/QvRecordingUpdaterPoster.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QTemporaryDir>

#include <memory>

class TileStripTest : public ::testing::Test
{
protected:
    TileStripTest() : installedClock(clock)
    {
        saved = qgetenv("QV_APP_SUPPORT_DIR");
        qputenv("QV_APP_SUPPORT_DIR", QFile::encodeName(roots.filePath(QStringLiteral("support"))));
        QDir().mkpath(roots.filePath(QStringLiteral("support")));
        QvTileAnimation::setEnabled(false);
        window.resize(600, 200);
        controller = std::make_unique<QvProductSelectorViewController>(poster);
        controller->view()->setParent(&window);
        controller->view()->move(0, 0);
        window.show();
    }

    ~TileStripTest() override
    {
        controller.reset();
        QvTileAnimation::setEnabled(true);
        settle();
        if (saved.isNull())
            qunsetenv("QV_APP_SUPPORT_DIR");
        else
            qputenv("QV_APP_SUPPORT_DIR", saved);
    }

    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            qv::MainQueueTimer::waitUntilIdle();
            QCoreApplication::processEvents();
        }
    }

    // A tile picture as the image set draws them: the device in grey on a
    // dark field, a light band for the dark name; "on" keeps the band dark
    // for the green name and lights the device.
    QString picture(const QString &name, bool on)
    {
        QImage image(113, 115, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(30, 30, 30));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.fillRect(QRectF(0, 68, 113, 47), on ? QColor(20, 20, 20) : QColor(205, 205, 205));
        painter.setBrush(on ? QColor(120, 200, 120) : QColor(110, 110, 110));
        painter.drawRoundedRect(QRectF(44, 8, 25, 14), 6, 6);
        painter.drawRoundedRect(QRectF(40, 10, 33, 52), 15, 15);
        painter.end();
        const QString path = roots.filePath(name + (on ? QStringLiteral("_ON.png") : QStringLiteral(".png")));
        image.save(path);
        return path;
    }

    QvTileInfo tile(const QString &name, const QString &pid, bool withPictures = true)
    {
        using namespace QvProductSelectorKeys;
        auto info = std::make_shared<QVariantMap>(QVariantMap {
            {kItemName, name}, {kPid, pid}, {kItemState, false}, {kIsEnabled, true},
            {kIsUpdating, false}, {kNeedsUpdate, false}});
        if (withPictures) {
            info->insert(kImageOn, picture(name, true));
            info->insert(kImageOff, picture(name, false));
        }
        return info;
    }

    QvProductSelectorView &strip() { return *controller->productSelectorView(); }

    QList<QString> holderNames()
    {
        QList<QString> names;
        for (QvProductItemHolder *holder : strip().holders())
            names.append(holder->itemInfo()->value(QvProductSelectorKeys::kItemName).toString());
        return names;
    }

    QTemporaryDir roots;
    QByteArray saved;
    qv::ManualClock clock;
    qv::ScopedClock installedClock;
    std::shared_ptr<QvRecordingUpdaterPoster> poster = std::make_shared<QvRecordingUpdaterPoster>();
    QWidget window;
    std::unique_ptr<QvProductSelectorViewController> controller;
};
