// Reply status: the three status forms, "Message", the error-page title and
// the error-page reply of a body that is not XML.
#include "frameworks/storage-sdk/Classes/QvUtility/QvReplyStatus.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace qv::sdk {
namespace {

using Status = QvReplyStatus;

// Indented by tabs, which the reader drops: indentation by spaces would stay
// in the values.
const char *const kSuccess = "<?xml version=\"1.0\"?>\n<COP>\n\t<Status>\n\t\t<Errno>1</Errno>\n"
                             "\t\t<Message>Done</Message>\n\t</Status>\n</COP>\n";
const char *const kFailure = "<COP><Status><Errno>3</Errno><Message>Refused</Message></Status>"
                             "<RequestStatus><ErrorList><Error><ErrorCode>E12</ErrorCode></Error>"
                             "<Error><ErrorCode>E13</ErrorCode></Error></ErrorList></RequestStatus></COP>";
const char *const kSingleError = "<COP><Status><Errno>3</Errno></Status><RequestStatus><ErrorList><Error>"
                                 "<ErrorCode>E12</ErrorCode></Error></ErrorList></RequestStatus></COP>";
const char *const kSpacedErrno = "<COP><Status><Errno>  0</Errno></Status></COP>";
const char *const kNoErrno = "<COP><Status/></COP>";

struct ReplyCase
{
    const char *name;
    int operation;
    const char *body;
    QVariantMap reply;
};

QVariantMap reply(std::initializer_list<std::pair<QString, QVariant>> entries)
{
    QVariantMap map;
    for (const auto &[key, value] : entries)
        map.insert(key, value);
    return map;
}

const QString kOperation = u"Operation"_qs;
const QString kMessage = u"Message"_qs;

const ReplyCase kReplies[] = {
    {"PlainStatusWithMessage", 5, kSuccess, reply({{kOperation, 5}, {u"Profiles-Status"_qs, u"1"_qs}, {kMessage, u"Done"_qs}})},
    {"PlainStatusKeepsAFailure", 13, kFailure,
     reply({{kOperation, 13}, {u"Setting-Status"_qs, u"3"_qs}, {kMessage, u"Refused"_qs}})},
    {"ErrorCodeStatusOnSuccessIsErrno", 2, kSuccess,
     reply({{kOperation, 2}, {u"Registration-Status"_qs, u"1"_qs}, {kMessage, u"Done"_qs}})},
    {"ErrorCodeStatusTakesTheFirstError", 2, kFailure,
     reply({{kOperation, 2}, {u"Registration-Status"_qs, u"E12"_qs}, {kMessage, u"Refused"_qs}})},
    {"ErrorCodeStatusOfASingleError", 1, kSingleError, reply({{kOperation, 1}, {u"Login-Status"_qs, u"E12"_qs}})},
    {"LoginSetsNoMessage", 1, kSuccess, reply({{kOperation, 1}, {u"Login-Status"_qs, u"1"_qs}})},
    {"AccountUpdateMessageOnSuccess", 3, kSuccess,
     reply({{kOperation, 3}, {u"UpdateUser-Status"_qs, u"1"_qs}, {kMessage, u"Done"_qs}})},
    {"AccountUpdateNoMessageOnFailure", 3, kFailure, reply({{kOperation, 3}, {u"UpdateUser-Status"_qs, u"E12"_qs}})},
    {"AccountDetailsSetNoMessage", 21, kSuccess, reply({{kOperation, 21}, {u"GetUser-Status"_qs, u"1"_qs}})},
    {"SpacedErrnoIsKeptAndIsNoSuccess", 2, kSpacedErrno, reply({{kOperation, 2}})},
    {"SpacedErrnoPlain", 18, kSpacedErrno, reply({{kOperation, 18}, {u"Logout-Status"_qs, u"  0"_qs}})},
    {"MissingValuesAreLeftOut", 24, kNoErrno, reply({{kOperation, 24}})},
    {"FeedbackTakesTheWholeText", 23, kFailure, reply({{kOperation, 23}, {u"SendFeedback-Status"_qs, QString::fromLatin1(kFailure)}})},
    {"HTMLPageTakesTheErrorPagePath", 19,
     "<!DOCTYPE html>\n<html><head><title>Service Unavailable</title></head><body>No</body></html>",
     reply({{kOperation, 19}, {u"Server-Status"_qs, u"Service Unavailable"_qs}})},
    {"EmptyBodyTakesTheErrorPagePathWithAnEmptyTitle", 6, "",
     reply({{kOperation, 6}, {u"Server-Status"_qs, u""_qs}})},
};

std::string json(const QVariantMap &map)
{
    return QJsonDocument(QJsonObject::fromVariantMap(map)).toJson(QJsonDocument::Compact).toStdString();
}

void PrintTo(const ReplyCase &row, std::ostream *os)
{
    *os << row.name;
}

class ReplyTable : public ::testing::TestWithParam<ReplyCase>
{
};

TEST_P(ReplyTable, BuildsTheReply)
{
    const ReplyCase &row = GetParam();
    const Status::ServiceStatus *service = Status::serviceStatusForOperation(row.operation);
    ASSERT_NE(service, nullptr);
    const Status::Reply result = Status::readReply(QString::fromUtf8(row.body), *service, row.operation);
    EXPECT_EQ(json(result.reply), json(row.reply));
    EXPECT_EQ(result.errorPage, result.reply.contains(u"Server-Status"_qs));
}

INSTANTIATE_TEST_SUITE_P(QvReplyStatus, ReplyTable, ::testing::ValuesIn(kReplies),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(QvReplyStatus, NoTextGivesAnEmptyTreeNotAnErrorPage)
{
    const Status::Reply result = Status::readReply(QString(), *Status::serviceStatusForOperation(5), 5);
    EXPECT_FALSE(result.errorPage);
    EXPECT_TRUE(result.tree.isEmpty());
    EXPECT_EQ(result.reply, reply({{kOperation, 5}}));
}

TEST(QvReplyStatus, KeepsTheTreeForTheServiceParse)
{
    const Status::Reply result = Status::readReply(QString::fromUtf8(kFailure), *Status::serviceStatusForOperation(9), 9);
    EXPECT_EQ(Status::textAtPath(result.tree, {u"COP"_qs, u"Status"_qs, u"Message"_qs}), u"Refused"_qs);
    // A path through a repeated element meets a list.
    EXPECT_EQ(Status::textAtPath(result.tree, {u"COP"_qs, u"RequestStatus"_qs, u"ErrorList"_qs, u"Error"_qs,
                                               u"ErrorCode"_qs}),
              std::nullopt);
}

struct TitleCase
{
    const char *name;
    const char *page;
    const char *title;
};

void PrintTo(const TitleCase &row, std::ostream *os)
{
    *os << row.name;
}

class TitleTable : public ::testing::TestWithParam<TitleCase>
{
};

TEST_P(TitleTable, FindsTheTitle)
{
    EXPECT_EQ(Status::getServerErrorResponse(QString::fromUtf8(GetParam().page)).toStdString(), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(
    QvReplyStatus, TitleTable,
    ::testing::Values(TitleCase {"Title", "<html><head><title>Service Unavailable</title></head></html>",
                                 "Service Unavailable"},
                      TitleCase {"FirstTitleAsWritten", "<title> Bad Gateway </title><title>x</title>", " Bad Gateway "},
                      TitleCase {"NoTitle", "<html><body>down</body></html>", ""},
                      TitleCase {"EmptyBody", "", ""},
                      TitleCase {"NoClosingTag", "<title>Service", ""},
                      TitleCase {"ClosingTagBeforeOpening", "</title>x<title>y", ""},
                      TitleCase {"UpperCaseIsNoTitle", "<TITLE>Gone</TITLE>", ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(QvReplyStatus, ServiceTableCoversTheOperations)
{
    EXPECT_EQ(Status::serviceStatusForOperation(0), nullptr);
    EXPECT_EQ(Status::serviceStatusForOperation(28), nullptr);
    EXPECT_STREQ(Status::serviceStatusForOperation(4)->statusKey, "Device_Info-Status");
    EXPECT_STREQ(Status::serviceStatusForOperation(22)->statusKey, "Setting-Status");
    EXPECT_STREQ(Status::serviceStatusForOperation(27)->statusKey, "SendWarranty-Status");
    EXPECT_EQ(Status::serviceStatusForOperation(1)->form, Status::StatusForm::ErrorCode);
    EXPECT_EQ(Status::serviceStatusForOperation(23)->form, Status::StatusForm::Text);
}

} // namespace
} // namespace qv::sdk
