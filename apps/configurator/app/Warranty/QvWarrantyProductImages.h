#pragma once
// The warranty window's product pictures: fetched over HTTPS from the
// product image service (its address and an extra trusted CA file are
// settings of the configurator's domain), scaled to 85 x 65 and cached as
// PNG in a private folder under the product code cut to its first 13
// characters. The code comes from the cloud, so only its letters, digits,
// "-" and "_" name the cache file and it is percent-encoded in the URL.
// Fetches are asynchronous; one fetch a code at a time. Main thread.

#include <QImage>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <map>
#include <optional>
#include <vector>

class QNetworkAccessManager;

class QvWarrantyProductImages : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *kServiceSetting = "ProductImageServiceAddress";
    static constexpr const char *kDefaultService = "https://images.quorvikhub.com";
    static constexpr const char *kTrustedCASetting = "ProductImageServiceCAFile";
    static constexpr int kCodeLength = 13;
    static constexpr int kWidth = 85, kHeight = 65;

    // Hands the body of a GET (nothing on failure) to the callback, later.
    using Fetcher = std::function<void(const QUrl &, std::function<void(std::optional<QByteArray>)>)>;
    // The picture, or nothing when it could not be had.
    using Done = std::function<void(std::optional<QImage>)>;

    explicit QvWarrantyProductImages(QObject *parent = nullptr);
    ~QvWarrantyProductImages() override;

    // The code cut to its first 13 characters.
    [[nodiscard]] static QString productCode(const QString &code);
    // Where the code's picture is cached; empty when the code leaves no
    // name (nothing is cached for it).
    [[nodiscard]] static QString cachePath(const QString &code);
    [[nodiscard]] static QString cacheFolder();
    // The service's URL of the code; empty unless the service is HTTPS.
    [[nodiscard]] static QUrl imageUrl(const QString &code);
    [[nodiscard]] static QImage scaled(const QImage &picture);
    // The main bundle's placeholder, or a drawn one without the image set.
    [[nodiscard]] static QImage placeholder();
    [[nodiscard]] static QString placeholderPath();

    // The cached picture of the code, when there is one.
    [[nodiscard]] static std::optional<QImage> cached(const QString &code);
    // Fetches the code's picture, scales and caches it, and hands it on;
    // with cachePlaceholder a failed fetch caches (and hands on) the
    // placeholder instead.
    void fetch(const QString &code, bool cachePlaceholder, Done done);
    [[nodiscard]] int fetchCount() const { return mFetchCount; }

    // Tests put a fetcher of their own in.
    void setFetcher(Fetcher fetcher) { mFetcher = std::move(fetcher); }

private:
    void networkFetch(const QUrl &url, std::function<void(std::optional<QByteArray>)> done);
    void finish(const QString &code, const std::optional<QImage> &picture);
    static bool store(const QString &path, const QImage &picture);

    Fetcher mFetcher;
    QNetworkAccessManager *mNetwork = nullptr;
    struct Waiter
    {
        bool cachePlaceholder;
        Done done;
    };
    std::map<QString, std::vector<Waiter>> mPending;
    int mFetchCount = 0;
};
