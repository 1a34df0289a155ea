// The foundation page: the 21 faces and the version dictionary.
#include "Common/QvOSVersionChecker.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "testing/skin-gallery/QvGalleryCatalog.h"

#include <QLabel>
#include <QVBoxLayout>

namespace QvGalleryFoundation {
namespace {

const QString kLabelStyle = QStringLiteral("color: rgb(200, 200, 200);");
const QString kMissingStyle = QStringLiteral("color: rgb(255, 80, 80);");

std::unique_ptr<QWidget> facesPage()
{
    auto page = std::make_unique<QWidget>();
    auto *column = new QVBoxLayout(page.get());
    column->setSpacing(2);
    for (const QString &face : QvFont::faceNames()) {
        auto *label = new QLabel;
        if (const auto font = QvFont::fontWithName(face, 15)) {
            label->setText(face + QStringLiteral("  The quick brown fox 0123456789"));
            label->setFont(*font);
            label->setStyleSheet(kLabelStyle);
        } else {
            label->setText(face + QStringLiteral("  (unavailable)"));
            label->setStyleSheet(kMissingStyle);
        }
        column->addWidget(label);
    }
    return page;
}

QString yesNo(bool value)
{
    return value ? QStringLiteral("YES") : QStringLiteral("NO");
}

std::unique_ptr<QWidget> versionPage()
{
    const QVariantMap version = QvOSVersionChecker::getOperatingSystemVersion();
    auto label = std::make_unique<QLabel>(
        QStringLiteral("getOperatingSystemVersion: {MajorVer: %1, MinorVer: %2}\n"
                       "isOperatingSystemVersionBelow_10_10: %3\n"
                       "isOperatingSystemVersionBelow_10_11: %4")
            .arg(version.value(QvOSVersionKey::majorVer).toInt())
            .arg(version.value(QvOSVersionKey::minorVer).toInt())
            .arg(yesNo(QvOSVersionChecker::isOperatingSystemVersionBelow_10_10()),
                 yesNo(QvOSVersionChecker::isOperatingSystemVersionBelow_10_11())));
    label->setStyleSheet(kLabelStyle);
    label->setMargin(8);
    return label;
}

QvGalleryFamily foundation()
{
    QvGalleryFamily family;
    family.order = 10;
    family.title = QStringLiteral("Fonts and version");
    family.entries.push_back({QStringLiteral("QvFont"), QStringLiteral("faces"), QSize(), facesPage});
    family.entries.push_back({QStringLiteral("QvOSVersionChecker"), QStringLiteral("version"), QSize(), versionPage});
    return family;
}

QV_GALLERY_FAMILY(foundation)

} // namespace
} // namespace QvGalleryFoundation
