#pragma once
// The warranty form over a recording poster, a host whose offline state the
// test sets, a fixed "now" and a resource folder of its own holding the
// test's "Warranty-Info".

#include "apps/configurator/app/Warranty/QvWarrantyNib.h"
#include "apps/configurator/app/Warranty/QvWarrantyViewController.h"
#include "apps/configurator/app/Warranty/QvWarrantyViewControllerHost.h"
#include "platform/foundation/PropertyList.h"
#include "testing/configurator-fakes/QvRecordingUpdaterPoster.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <memory>

class FakeWarrantyHost final : public QvWarrantyViewControllerHost
{
public:
    bool getOfflineState() const override { return offline; }
    void refreshWarrantyStatus() override { ++refreshes; }

    bool offline = false;
    int refreshes = 0;
};

// Category -> {layout kind, help kind}.
inline QVariantMap warrantyInfo(bool withSingapore = true)
{
    QVariantMap countries {{QStringLiteral("Germany"), QStringLiteral("DE")},
                           {QStringLiteral("Japan"), QStringLiteral("JP")},
                           {QStringLiteral("United States"), QStringLiteral("US")}};
    if (withSingapore)
        countries.insert(QStringLiteral("Singapore"), QStringLiteral("SG"));
    QVariantList days, years;
    for (int day = 1; day <= 31; ++day)
        days.append(day);
    for (int year = 2024; year <= 2027; ++year)
        years.append(year);
    const char *names[] = {"January", "February", "March",     "April",   "May",      "June",
                           "July",    "August",   "September", "October", "November", "December"};
    QVariantMap months;
    for (int month = 1; month <= 12; ++month)
        months.insert(QString::number(month), QLatin1String(names[month - 1]));
    return {
        {QStringLiteral("Countries"), countries},
        {QStringLiteral("Date"), days},
        {QStringLiteral("Year"), years},
        {QStringLiteral("Month"), months},
        {QStringLiteral("Products"),
         QVariantMap {{QStringLiteral("Mice"), 1}, {QStringLiteral("Mouse Mats"), 2}, {QStringLiteral("Systems"), 3},
                      {QStringLiteral("Pads"), 1}, {QStringLiteral("Cables"), 1}}},
        {QStringLiteral("Product_Serial_Number"),
         QVariantMap {{QStringLiteral("Mice"), 1}, {QStringLiteral("Mouse Mats"), 3}, {QStringLiteral("Systems"), 4},
                      {QStringLiteral("Pads"), 3}, {QStringLiteral("Cables"), 6}}},
    };
}

class WarrantyFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(resources.isValid());
        savedFolder = qgetenv("QV_CONFIGURATOR_RESOURCES_DIR");
        qputenv("QV_CONFIGURATOR_RESOURCES_DIR", resources.path().toUtf8());
        writeInfo(warrantyInfo());
        controller = std::make_unique<QvWarrantyViewController>(poster);
        controller->setMainViewController(&host);
        controller->setCurrentTime([this] { return now; });
        controller->awakeFromNib();
    }

    void TearDown() override
    {
        controller.reset();
        if (savedFolder.isNull())
            qunsetenv("QV_CONFIGURATOR_RESOURCES_DIR");
        else
            qputenv("QV_CONFIGURATOR_RESOURCES_DIR", savedFolder);
    }

    void writeInfo(const QVariantMap &info)
    {
        ASSERT_TRUE(qv::PropertyList::writeFile(resources.filePath(QStringLiteral("Warranty-Info.plist")), info,
                                                qv::PlistFormat::Xml));
    }

    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    QvWarrantyNib &nib() { return controller->nib(); }

    // The personal page filled in and its country chosen.
    void fillPersonalPage()
    {
        controller->updateUserInfoFromServerWithDetails(QVariantMap {
            {QStringLiteral("FirstName"), QStringLiteral("Ada")},
            {QStringLiteral("LastName"), QStringLiteral("Lim")},
            {QStringLiteral("PhoneNumber"), QStringLiteral("+65 6123-4567")},
            {QStringLiteral("Address1"), QStringLiteral("1 Harbour Road")},
            {QStringLiteral("Address2"), QString()},
            {QStringLiteral("City"), QStringLiteral("Singapore")},
            {QStringLiteral("State"), QString()},
            {QStringLiteral("Zipcode"), QStringLiteral("049315")},
            {QStringLiteral("Country"), QStringLiteral("SG")},
            {QStringLiteral("Gender"), QStringLiteral("male")},
            {QStringLiteral("LoginID"), QStringLiteral("ada@example.com")},
        });
    }

    // The list row of a connected device.
    void addRow(const QString &key, const QString &serialNumber, const QString &pid,
                const QString &productCode = QString())
    {
        controller->contentDictionary().insert(key, QVariantMap {
                                                        {QStringLiteral("DeviceSerialNumber"), serialNumber},
                                                        {QStringLiteral("Product name"), QStringLiteral("SKARN PRO")},
                                                        {QStringLiteral("Product id"), pid},
                                                        {QStringLiteral("ProdCode"), productCode},
                                                        {QStringLiteral("DeviceRegistrationStatus"),
                                                         QStringLiteral("Not Registered")},
                                                    });
    }

    void clickNext()
    {
        controller->clickNextInRegisterationBtn(nullptr);
        settle();
    }

    void addProduct()
    {
        controller->clickAddProductBtn(nullptr);
        settle();
        clickNext();
    }

    static void select(QComboBox *popup, const QString &title)
    {
        const int index = popup->findText(title);
        ASSERT_GE(index, 0) << title.toStdString();
        popup->setCurrentIndex(index);
    }

    void chooseCategory(const QString &category)
    {
        select(nib().mProductRegCategoryPopupBtn, category);
        controller->clickProductRegCategory(nib().mProductRegCategoryPopupBtn);
    }

    // The records posted with an operation.
    QList<QVariantMap> records(int operation) const
    {
        QList<QVariantMap> found;
        for (const QVariantMap &message : poster->posted()) {
            if (message.value(QStringLiteral("PELLUX_UI_OPERATION")).toInt() == operation)
                found.append(message.value(QStringLiteral("userInfo")).toMap());
        }
        return found;
    }

    QTemporaryDir resources;
    QByteArray savedFolder;
    std::shared_ptr<QvRecordingUpdaterPoster> poster = std::make_shared<QvRecordingUpdaterPoster>();
    FakeWarrantyHost host;
    QDateTime now {QDate(2026, 6, 15), QTime(12, 0), QTimeZone::systemTimeZone()};
    std::unique_ptr<QvWarrantyViewController> controller;
};
