// The test service's own COP reading and writing, checked against the
// client's documents and reader.
#include "testing/cloud-server/CloudExchange.h"
#include "testing/cloud-server/CopElement.h"

#include "frameworks/storage-sdk/Classes/QvUtility/QvReplyStatus.h"
#include "frameworks/storage-sdk/Classes/QvUtility/XMLDocWrapper.h"

#include <gtest/gtest.h>

namespace qv::cloudserver {
namespace {

TEST(CopElement, ReadsTheClientsRequestDocuments)
{
    const QVariantMap request {{u"ID"_qs, u"a@b.c"_qs}, {u"Token"_qs, u"t&k"_qs}, {u"PID"_qs, 7}, {u"VID"_qs, 8},
                               {u"SN"_qs, u"S 1"_qs}};
    const auto document = CopElement::fromDocument(sdk::XMLDocWrapper::createXMLDocumentForDevicePlugin(request).XMLData());
    ASSERT_TRUE(document);
    EXPECT_EQ(document->name(), u"COP"_qs);
    EXPECT_EQ(document->textAt({u"User"_qs, u"Token"_qs}), u"t&k"_qs);
    EXPECT_EQ(document->textAt({u"DeviceList"_qs, u"Device"_qs, u"SN"_qs}), u"S 1"_qs);
    EXPECT_EQ(document->textAt({u"DeviceList"_qs, u"Device"_qs, u"Missing"_qs}), std::nullopt);
}

TEST(CopElement, ItsRepliesReadAsTheClientReadsThem)
{
    const QByteArray reply = CloudAnswer::cop(CloudAnswer::copReply(u"2"_qs, u"No such user"_qs, u"E-4"_qs)).body;
    const auto read = sdk::QvReplyStatus::readReply(QString::fromUtf8(reply),
                                                    *sdk::QvReplyStatus::serviceStatusForOperation(2), 2);
    ASSERT_FALSE(read.errorPage);
    EXPECT_EQ(read.reply.value(u"Registration-Status"_qs), u"E-4"_qs);
    EXPECT_EQ(read.reply.value(u"Message"_qs), u"No such user"_qs);
    EXPECT_EQ(sdk::QvReplyStatus::plainStatus(read.tree), u"2"_qs);
}

TEST(CopElement, RefusesBodiesThatAreNotStrictXML)
{
    QByteArray deep;
    for (int i = 0; i <= CopElement::kMaxDepth; ++i)
        deep += "<a>";
    for (const QByteArray &body : {QByteArray(), QByteArray("<COP>"), QByteArray("<!DOCTYPE COP><COP/>"),
                                   QByteArray("<COP>&x;</COP>"), deep})
        EXPECT_FALSE(CopElement::fromDocument(body)) << body.constData();
}

TEST(CloudAnswer, ErrorPageCarriesItsTitleForTheClient)
{
    const CloudAnswer page = CloudAnswer::errorPage(u"Service Unavailable"_qs, 503);
    EXPECT_EQ(page.httpStatus, 503);
    EXPECT_EQ(sdk::QvReplyStatus::getServerErrorResponse(QString::fromUtf8(page.body)), u"Service Unavailable"_qs);
    const auto read = sdk::QvReplyStatus::readReply(QString::fromUtf8(page.body),
                                                    *sdk::QvReplyStatus::serviceStatusForOperation(5), 5);
    EXPECT_TRUE(read.errorPage);
}

} // namespace
} // namespace qv::cloudserver
