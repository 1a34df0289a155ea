// The tab views page: each toolkit tab view with its items (one selected),
// the themed view with a disabled tab, the settings view's marker, hidden
// labels, view colours, and the plain role.
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/Classes/View/QvBorderlessTabCompressedItem.h"
#include "frameworks/skin-toolkit/Classes/View/QvSkinnedTabView.h"
#include "frameworks/skin-toolkit/Classes/View/QvThemedTabViewItem.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"
#include "testing/skin-gallery/QvGalleryCatalog.h"

#include <QLabel>

namespace QvGalleryTabViews {
namespace {

struct Pairing
{
    const char *view;
    const char *item;
    const char *entryClass; // the class the entry shows
    QSize size;
};

const Pairing kPairings[] = {
    {"QvTabView", "QvTabViewItem", "QvTabView", {460, 110}},
    {"QvTabView", "QvTabViewItem", "QvTabViewItem", {460, 110}},
    {"QvTabView", "QvTabViewItemWithTitilliumFont", "QvTabViewItemWithTitilliumFont", {460, 110}},
    {"QvBorderlessWithCustomHeightTabView", "QvRegularTabViewItem", "QvBorderlessWithCustomHeightTabView", {420, 90}},
    {"QvBorderlessWithCustomHeightTabView", "QvRegularTabViewItem", "QvRegularTabViewItem", {420, 90}},
    {"QvBorderlessTabView", "QvBorderlessTabViewItem", "QvBorderlessTabView", {420, 80}},
    {"QvBorderlessTabView", "QvBorderlessTabViewItem", "QvBorderlessTabViewItem", {420, 80}},
    {"QvBorderlessTabView", "QvBorderlessTabViewItemWithTitilliumFont", "QvBorderlessTabViewItemWithTitilliumFont", {420, 80}},
    {"QvBorderlessTabViewCompressed", "QvBorderlessTabCompressedItem", "QvBorderlessTabViewCompressed", {340, 80}},
    {"QvBorderlessTabViewCompressed", "QvBorderlessTabCompressedItem", "QvBorderlessTabCompressedItem", {340, 80}},
    {"QvThemedTabView", "QvThemedTabViewItem", "QvThemedTabView", {420, 90}},
    {"QvThemedTabView", "QvThemedTabViewItem", "QvThemedTabViewItem", {420, 90}},
    {"QvTablessTabView", "QvPlainTabViewItem", "QvTablessTabView", {300, 80}},
    {"QvPlainTabView", "QvPlainTabViewItem", "QvPlainTabView", {300, 80}},
    {"QvBorderlessTabViewWithColoredBackground", "QvBorderlessTabViewItem", "QvBorderlessTabViewWithColoredBackground", {300, 80}},
};

const char *const kLabels[] = {"KEYS", "LIGHTS", "MACROS"};

// The view with three items, the second selected, each showing a page that
// names it.
std::unique_ptr<QWidget> makeTabs(const Pairing &pairing, const std::function<void(QvPlainTabView &)> &change = {})
{
    auto view = QvSkinToolkit::create<QvPlainTabView>(QString::fromLatin1(pairing.view));
    view->resize(pairing.size);
    for (const char *label : kLabels) {
        auto item = QvSkinToolkit::create<QvPlainTabViewItem>(QString::fromLatin1(pairing.item));
        item->setIdentifier(QString::fromLatin1(label).toLower());
        item->setLabel(QString::fromLatin1(label));
        auto *page = new QLabel(QStringLiteral("%1 page").arg(QString::fromLatin1(label).toLower()));
        page->setStyleSheet(QStringLiteral("color: rgb(200, 200, 200); background: transparent;"));
        page->setAlignment(Qt::AlignCenter);
        item->setView(page);
        view->addTabViewItem(std::move(item));
    }
    view->selectTabViewItemAtIndex(1);
    const QString name = QString::fromLatin1(pairing.view);
    QObject::connect(view.get(), &QvPlainTabView::didSelectTabViewItem,
                     [name](int index) { QvGalleryCatalog::log(QStringLiteral("%1: selected %2").arg(name).arg(index)); });
    if (change)
        change(*view);
    return view;
}

QvGalleryFamily tabViews()
{
    QvGalleryFamily family;
    family.order = 50;
    family.title = QStringLiteral("Tab views");
    for (const Pairing &pairing : kPairings) {
        family.entries.push_back({QString::fromLatin1(pairing.entryClass), QStringLiteral("normal"), pairing.size,
                                  [&pairing] { return makeTabs(pairing); }});
    }
    const Pairing &themed = kPairings[11];
    family.entries.push_back({QStringLiteral("QvThemedTabViewItem"), QStringLiteral("disabled"), themed.size, [] {
                                  return makeTabs(themed, [](QvPlainTabView &view) {
                                      dynamic_cast<QvThemedTabViewItem *>(view.tabViewItemAtIndex(1))->setDisabled(true);
                                  });
                              }});
    family.entries.push_back({QStringLiteral("QvThemedTabViewItem"), QStringLiteral("hidden"), themed.size, [] {
                                  return makeTabs(themed, [](QvPlainTabView &view) {
                                      dynamic_cast<QvThemedTabViewItem *>(view.tabViewItemAtIndex(0))->hideText(true);
                                  });
                              }});
    const Pairing &compressed = kPairings[9];
    family.entries.push_back({QStringLiteral("QvBorderlessTabCompressedItem"), QStringLiteral("hidden"), compressed.size,
                              [] {
                                  return makeTabs(compressed, [](QvPlainTabView &view) {
                                      dynamic_cast<QvBorderlessTabCompressedItem *>(view.tabViewItemAtIndex(2))->hideText(true);
                                  });
                              }});
    const Pairing &large = kPairings[0];
    family.entries.push_back({QStringLiteral("QvTabView"), QStringLiteral("colours"), large.size, [] {
                                  return makeTabs(large, [](QvPlainTabView &view) {
                                      auto &skinned = dynamic_cast<QvSkinnedTabView &>(view);
                                      skinned.setSelectedTextColor(QvSkinColors::orangeColor());
                                      skinned.setNormalTextColor(QvSkinColors::lightText());
                                  });
                              }});
    return family;
}

QV_GALLERY_FAMILY(tabViews)

} // namespace
} // namespace QvGalleryTabViews
