#include "FakeSupplementPlatform.h"
#include "Kiv.SupplementLogicOnline.h"

#include "KivSystem.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <ctime>

using namespace Qt::StringLiterals;

namespace supplement_logic_online_test {

// The station's time zone for one test.
class TimeZone
{
public:
    explicit TimeZone(const char* aZone) : m_old(qgetenv("TZ"))
    {
        qputenv("TZ", aZone);
        tzset();
    }
    ~TimeZone()
    {
        m_old.isEmpty() ? qunsetenv("TZ") : qputenv("TZ", m_old);
        tzset();
    }

private:
    QByteArray m_old;
};

TAddSupplementDTO addDto()
{
    TAddSupplementDTO d;
    d.dateTime = TDateTime::fromDateTime(QDateTime(QDate(2026, 12, 19), QTime(10, 30, 5, 120)));
    d.money = Currency(500);
    d.canCostMoney = Currency(500);
    d.shopId = u"001"_s;
    d.clientId = u"A0000001"_s;
    d.cardTypeId = u"02"_s;
    d.paymentType = u"现金"_s;
    d.supplementType = u"普通"_s;
    return d;
}

} // namespace supplement_logic_online_test

using namespace supplement_logic_online_test;
using namespace fake_supplement_platform;

TEST(SupplementLogicOnline, TheSignatureFollowsThePlatformsRules)
{
    {
        const TimeZone zone("Asia/Shanghai");
        const TAddSupplementDTO d = addDto();
        const QString text = TSupplementLogicOnline::SignText(d, kKeys.signKey);
        // An empty remark is left out of the sign, the offset kept, the keys sorted without
        // case, the key last.
        EXPECT_FALSE(text.contains(u"remark="_s)) << text.toStdString();
        EXPECT_TRUE(text.contains(u"dateTime=2026-12-19T10:30:05.120+08:00&"_s))
            << text.toStdString();
        EXPECT_LT(text.indexOf(u"canCostMoney="_s), text.indexOf(u"cardTypeId="_s));
        EXPECT_LT(text.indexOf(u"supplementPaymentsDetail="_s), text.indexOf(u"supplementType="_s));
        EXPECT_LT(text.indexOf(u"supplementType="_s), text.indexOf(u"supplementWorkersDetail="_s));
        EXPECT_TRUE(text.endsWith(u"&key=907"_s));
        EXPECT_TRUE(text.contains(u"money=500&"_s));
        // The body keeps the empty remark.
        EXPECT_TRUE(TSupplementLogicOnline::BodyJson(d).contains(u"\"remark\":\"\""_s));
        EXPECT_EQ(
            TSupplementLogicOnline::Sign(u"a=1&key=907"_s),
            QString::fromLatin1(QCryptographicHash::hash("a=1&key=907", QCryptographicHash::Md5)
                                    .toHex()
                                    .toUpper()));
    }
    {
        const TimeZone zone("UTC");
        const TAddSupplementDTO add = addDto();
        EXPECT_TRUE(TSupplementLogicOnline::SignText(add, kKeys.signKey)
                        .contains(u"dateTime=2026-12-19T10:30:05.120&"_s));
        TEditSupplementDTO edit;
        edit.id = u"001-1"_s;
        edit.dateTime = add.dateTime;
        EXPECT_TRUE(TSupplementLogicOnline::SignText(edit, kKeys.signKey)
                        .contains(u"dateTime=2026-12-19T10:30:05&"_s));
    }
}

TEST(SupplementLogicOnline, SavesAreSignedAndSealedAndA401SendsNothingAgain)
{
    auto platform = std::make_shared<FakeSupplementPlatform>();
    TSupplementLogicOnline::SetPlatform(platform);
    TSupplementLogicOnline::SetKeys(kKeys);
    const TResultValue ok =
        TSupplementLogicOnline::SaveAdd(std::make_unique<TAddSupplementDTO>(addDto()));
    EXPECT_EQ(ok.ErrorType, etSuccessAndClose);
    EXPECT_TRUE(platform->signOk) << platform->bodies.value(0).toStdString();
    EXPECT_EQ(platform->paths.value(0), u"supplement/offline-system/add"_s);
    EXPECT_EQ(platform->relogins, 0);

    platform->answer = {401, u"Unauthorized"_s};
    const TResultValue lapsed =
        TSupplementLogicOnline::SaveAdd(std::make_unique<TAddSupplementDTO>(addDto()));
    EXPECT_EQ(lapsed.ErrorType, SaveWrong);
    EXPECT_EQ(lapsed.ErrorMsg, u"Unauthorized"_s);
    EXPECT_EQ(platform->relogins, 1);
    EXPECT_EQ(platform->paths.size(), 2);

    platform->answer = {200, u"{}"_s};
    TEditSupplementDTO edit;
    edit.id = u"001-7"_s;
    edit.dateTime = addDto().dateTime;
    edit.deduct = Currency(50);
    const TResultValue edited =
        TSupplementLogicOnline::SaveDataByEdit(std::make_unique<TEditSupplementDTO>(edit));
    EXPECT_EQ(edited.ErrorType, etSaveEditSuccess);
    EXPECT_TRUE(platform->signOk) << platform->bodies.last().toStdString();
    EXPECT_EQ(platform->paths.last(), u"supplement/offline-system/modify"_s);

    TCancelSupplementDTO cancel{u"001-7"_s, addDto().dateTime, u"admin"_s, u"001"_s};
    EXPECT_EQ(
        TSupplementLogicOnline::CancelSupplement(std::make_unique<TCancelSupplementDTO>(cancel)),
        u"撤销成功"_s);
    EXPECT_TRUE(platform->bodies.last().contains(u"\"id\":\"001-7\""_s));
    TSupplementLogicOnline::SetPlatform(nullptr);
}
