/*
 * Checks the short link request against a local HTTP server: how the long link is put into the
 * address, which answers give a link, and how failures are worded. The fixture sets the global
 * KIVShortURL to the fake's "/short", and tests change it to reach other paths.
 * ParseShortUrlAnswer and UrlEncodeText are also tested directly with tables of cases.
 */
#include "ShortUrl.h"

#include "../server/FakeHttpServer.h"

#include "Exception.h"
#include "ParameterRecord.h"

#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// KIVShortURL sits in global parameters, so they are saved and restored around each test, which
// lets a test change the address freely.
class ShortUrlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved = gShopWorkerQueueParameter;
        gShopWorkerQueueParameter.KIVShortURL = http.base(u"/short"_s);
    }
    void TearDown() override { gShopWorkerQueueParameter = saved; }

    // The error text of a failed request; empty when it answered.
    QString failure(const QString& aLongUrl)
    {
        try {
            RequestShortUrl(aLongUrl);
        } catch (const Exception& e) {
            return e.message();
        }
        return {};
    }

    FakeHttpServer http;
    TShopWorkerQueueParameter saved;
};

} // namespace

TEST_F(ShortUrlTest, TheLongLinkTravelsWholeAsOneValue)
{
    // The link has its own "?", "&", space and "#". Put in unencoded, "&order_sid" would start a
    // second query item and "#B" would be cut off as a fragment.
    const QString longUrl =
        u"https://order.example/hoomi/wap/order/scan?ulevel=3&order_sid=R 1&sign=A#B"_s;
    http.answer("/short", "{\"url\": \"https://s.example/a\"}");
    EXPECT_EQ(RequestShortUrl(longUrl), u"https://s.example/a"_s);
    ASSERT_EQ(http.requests().size(), 1);
    const QUrl asked(QString::fromLatin1(http.base().toLatin1() + http.requests()[0].target));
    EXPECT_EQ(asked.path(), u"/short"_s);
    const QUrlQuery query(asked);
    // Exactly one item shows that the link's own "&" did not split the query.
    ASSERT_EQ(query.queryItems().size(), 1);
    EXPECT_EQ(query.queryItemValue(u"url"_s, QUrl::FullyDecoded), longUrl);
}

TEST_F(ShortUrlTest, AnswersWithoutAShortLinkFailTheRequest)
{
    struct Case
    {
        QByteArray path;
        FakeHttpServer::Canned answer;
        QString error; // empty: answered
    };
    // The line end after a plain link is trimmed. The "/big" answer is one byte over the limit of
    // 65536, the smallest size that has to fail.
    const Case cases[] = {
        {"/plain", {200, "https://s.example/b\r\n"}, QString()},
        {"/ftp", {200, "ftp://s.example/b"}, u"短链接服务失败: 应答中没有短链接"_s},
        {"/gone", {404, "no"}, u"短链接服务失败: HTTP 404"_s},
        {"/big",
         {200, QByteArray(ShortUrlService::MaxAnswerBytes + 1, 'a')},
         u"短链接服务失败: 应答超过 65536 字节"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        http.answer(c.path, c.answer);
        gShopWorkerQueueParameter.KIVShortURL = http.base(QString::fromLatin1(c.path));
        EXPECT_EQ(failure(u"https://a.example/x"_s), c.error);
    }
    // A blank address is treated as not set and fails with an error naming the parameter.
    gShopWorkerQueueParameter.KIVShortURL = u"  "_s;
    EXPECT_EQ(failure(u"https://a.example/x"_s), u"短链接服务失败: 参数 KIVShortURL 未设置"_s);
    EXPECT_EQ(ShortUrlService::TimeoutMs, 5000);
}

TEST_F(ShortUrlTest, AnAnswerGivesAWebAddressOrNothing)
{
    const std::pair<QByteArray, QString> cases[] = {
        {"{\"url\":\"https://s.example/a\"}", u"https://s.example/a"_s},
        {"{\"shortUrl\":\"http://s.example/c\"}", u"http://s.example/c"_s},
        {"{\"url\":\"\",\"shortUrl\":\"http://s.example/d\"}", u"http://s.example/d"_s},
        {"  https://s.example/e  ", u"https://s.example/e"_s},
        {"[\"https://s.example/a\"]", QString()},
        {"{\"url\":5}", QString()},
        {"javascript:alert(1)", QString()},
        {"https://", QString()},
        {"https://s.example/" + QByteArray(2040, 'x'), QString()},
        {"", QString()},
    };
    for (const auto& [answer, link] : cases)
        EXPECT_EQ(ParseShortUrlAnswer(answer), link) << answer.left(60).toStdString();
}

TEST(UrlEncodeText, KeepsTheSafeCharactersAndWritesTheOthersAsTheirCodes)
{
    // A character outside the safe set is written as its Unicode code and not as UTF-8 bytes: 中 is
    // U+4E2D and gives %4E2D, a line feed gives %0A. The flag chooses "+" or "%20" for a space.
    const struct
    {
        QString text;
        bool plus;
        QString encoded;
    } cases[] = {
        {u"a b中"_s, true, u"a+b%4E2D"_s},
        {u"a b中"_s, false, u"a%20b%4E2D"_s},
        {u"Az09-._{}"_s, true, u"Az09-._{}"_s},
        {u"https://x/?a=1&b"_s, true, u"https%3A%2F%2Fx%2F%3Fa%3D1%26b"_s},
        {u"\n"_s, true, u"%0A"_s},
        {QString(), true, QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UrlEncodeText(c.text, c.plus), c.encoded) << c.text.toStdString();
}

// With such a base the link is appended as it stands encoded, without a "url=" item of its own.
// The space in "x y" becomes "+".
TEST_F(ShortUrlTest, ABaseEndingInEqualsOrSlashTakesTheEncodedLinkDirectly)
{
    http.answer("/direct", "https://s.example/d");
    http.answer("/path/https%3A%2F%2Fa.example%2Fx+y", "https://s.example/p");
    gShopWorkerQueueParameter.KIVShortURL = http.base(u"/direct?long="_s);
    EXPECT_EQ(RequestShortUrl(u"https://a.example/x y"_s), u"https://s.example/d"_s);
    gShopWorkerQueueParameter.KIVShortURL = http.base(u"/path/"_s);
    EXPECT_EQ(RequestShortUrl(u"https://a.example/x y"_s), u"https://s.example/p"_s);
    ASSERT_EQ(http.requests().size(), 2);
    EXPECT_EQ(http.requests()[0].target, "/direct?long=https%3A%2F%2Fa.example%2Fx+y");
}
