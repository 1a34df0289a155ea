#include "apps/configurator/app/QvTileAnimation.h"

#include <QPointer>
#include <QPropertyAnimation>

namespace {

bool sEnabled = true;

QByteArray animationName(const QByteArray &property)
{
    return "qvTileAnimation." + property;
}

} // namespace

bool QvTileAnimation::enabled()
{
    return sEnabled;
}

void QvTileAnimation::setEnabled(bool enabled)
{
    sEnabled = enabled;
}

void QvTileAnimation::animate(QObject *target, const QByteArray &property, const QVariant &value, int ms,
                              std::function<void()> finished)
{
    if (!target)
        return;
    const QByteArray name = animationName(property);
    if (auto *running = target->findChild<QPropertyAnimation *>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly)) {
        running->stop();
        delete running;
    }
    if (!sEnabled || ms <= 0) {
        target->setProperty(property.constData(), value);
        if (finished)
            finished();
        return;
    }
    auto *animation = new QPropertyAnimation(target, property, target);
    animation->setObjectName(QString::fromLatin1(name));
    animation->setDuration(ms);
    animation->setEndValue(value);
    QObject::connect(animation, &QPropertyAnimation::finished, target,
                     [animation, finished = std::move(finished)] {
                         animation->deleteLater();
                         if (finished)
                             finished();
                     });
    animation->start();
}
