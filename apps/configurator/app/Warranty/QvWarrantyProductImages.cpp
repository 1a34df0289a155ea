#include "apps/configurator/app/Warranty/QvWarrantyProductImages.h"

#include "apps/configurator/app/MainViewController.h"
#include "apps/configurator/app/QvConfiguratorResources.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFlatFallback.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/UserDefaults.h"

#include <QBuffer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPointer>
#include <QSaveFile>
#include <QSslCertificate>
#include <QSslConfiguration>

#include <cstdio>

namespace {

QString setting(const char *key, const char *fallback = "")
{
    const qv::UserDefaults defaults{QLatin1String(MainViewController::kDefaultsDomain)};
    return defaults.stringValue(QLatin1String(key), QLatin1String(fallback));
}

// Letters, digits, "-" and "_" only.
QString fileNameOf(const QString &code)
{
    QString name;
    for (const QChar c : code)
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_')
            name.append(c);
    return name;
}

} // namespace

QvWarrantyProductImages::QvWarrantyProductImages(QObject *parent)
    : QObject(parent)
{
}

QvWarrantyProductImages::~QvWarrantyProductImages() = default;

QString QvWarrantyProductImages::productCode(const QString &code)
{
    return code.left(kCodeLength);
}

QString QvWarrantyProductImages::cacheFolder()
{
    return qv::Paths::temporary() + QStringLiteral("/WarrantyProductImages");
}

QString QvWarrantyProductImages::cachePath(const QString &code)
{
    const QString name = fileNameOf(productCode(code));
    if (name.isEmpty())
        return {};
    return cacheFolder() + u'/' + name + QStringLiteral(".png");
}

QUrl QvWarrantyProductImages::imageUrl(const QString &code)
{
    QString service = setting(kServiceSetting, kDefaultService);
    while (service.endsWith(u'/'))
        service.chop(1);
    QUrl url(service);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
        return {};
    const QByteArray encoded = QUrl::toPercentEncoding(productCode(code));
    url.setPath(url.path() + u'/' + QString::fromLatin1(encoded) + QStringLiteral(".png"), QUrl::StrictMode);
    return url;
}

QImage QvWarrantyProductImages::scaled(const QImage &picture)
{
    QImage canvas(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QRect(0, 0, kWidth, kHeight), picture);
    return canvas;
}

QString QvWarrantyProductImages::placeholderPath()
{
    return QvConfiguratorResources::pathForResource(QStringLiteral("placeholder_noImage"), QStringLiteral("png"));
}

QImage QvWarrantyProductImages::placeholder()
{
    return QvConfiguratorResources::imageNamed(QStringLiteral("placeholder_noImage"), QvImageRole::Thumbnail,
                                               QSize(kWidth, kHeight));
}

std::optional<QImage> QvWarrantyProductImages::cached(const QString &code)
{
    const QString path = cachePath(code);
    if (path.isEmpty() || !QFile::exists(path))
        return std::nullopt;
    QImage picture(path);
    if (picture.isNull())
        return std::nullopt;
    return picture;
}

bool QvWarrantyProductImages::store(const QString &path, const QImage &picture)
{
    if (path.isEmpty() || !qv::Paths::ensureFolder(cacheFolder()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG"))
        return false;
    return file.commit();
}

void QvWarrantyProductImages::fetch(const QString &code, bool cachePlaceholder, Done done)
{
    const QString key = productCode(code);
    auto &waiters = mPending[key];
    waiters.push_back({cachePlaceholder, std::move(done)});
    if (waiters.size() > 1)
        return; // already on its way
    const QUrl url = imageUrl(key);
    if (url.isEmpty() || cachePath(key).isEmpty()) {
        QMetaObject::invokeMethod(this, [this, key] { finish(key, std::nullopt); }, Qt::QueuedConnection);
        return;
    }
    ++mFetchCount;
    QPointer<QvWarrantyProductImages> self(this);
    auto arrived = [self, key](std::optional<QByteArray> body) {
        if (!self)
            return;
        std::optional<QImage> picture;
        if (body) {
            const QImage image = QImage::fromData(*body);
            if (!image.isNull())
                picture = scaled(image);
        }
        self->finish(key, picture);
    };
    if (mFetcher)
        mFetcher(url, std::move(arrived));
    else
        networkFetch(url, std::move(arrived));
}

void QvWarrantyProductImages::finish(const QString &code, const std::optional<QImage> &picture)
{
    std::vector<Waiter> waiters;
    if (auto found = mPending.find(code); found != mPending.end()) {
        waiters = std::move(found->second);
        mPending.erase(found);
    }
    bool placeholderCached = false;
    if (picture) {
        if (!store(cachePath(code), *picture))
            std::fprintf(stderr, "QuorvikVelmora: could not cache a product picture\n");
    }
    for (Waiter &waiter : waiters) {
        if (picture) {
            waiter.done(picture);
        } else if (waiter.cachePlaceholder) {
            const QImage substitute = scaled(placeholder());
            if (!placeholderCached)
                placeholderCached = store(cachePath(code), substitute);
            waiter.done(substitute);
        } else {
            waiter.done(std::nullopt);
        }
    }
}

void QvWarrantyProductImages::networkFetch(const QUrl &url, std::function<void(std::optional<QByteArray>)> done)
{
    if (!mNetwork)
        mNetwork = new QNetworkAccessManager(this);
    QNetworkRequest request(url);
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    const QString caFile = setting(kTrustedCASetting);
    if (!caFile.isEmpty())
        ssl.addCaCertificates(QSslCertificate::fromPath(caFile, QSsl::Pem));
    request.setSslConfiguration(ssl);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(15000);
    QNetworkReply *reply = mNetwork->get(request);
    connect(reply, &QNetworkReply::finished, this, [reply, done = std::move(done)] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || status != 200)
            done(std::nullopt);
        else
            done(reply->readAll());
    });
}
