#include "BackOfficeRules.h"

#include "../server/journal/InProcessServer.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "catalogue/CatalogueDataSets.h"
#include "dataset/ClientDataSet.h"
#include "journal/KivLog.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(BackOfficeRules, OnlyOneTrailingCommaIsDroppedFromTheWeiXinCardNumber)
{
    const std::pair<QString, QString> cases[] = {
        {u"A0000001,"_s, u"A0000001"_s},    // the card number and one comma
        {u"A0000001"_s, u"A0000001"_s},     // no comma: unchanged
        {u"A0000001,,"_s, u"A0000001,,"_s}, // two commas: unchanged
        {u"A1,B2"_s, u"A1,B"_s},            // one comma not at the end: its last character goes
        {u","_s, QString()},                // a lone comma leaves nothing: the attempt ends
        {QString(), QString()},
    };
    for (const auto& [answer, card] : cases)
        EXPECT_EQ(TPayOrderLogic::CardNumberOfWeiXin(answer), card) << answer.toStdString();
}

TEST(BackOfficeRules, APromotionEndingOnFifteenMarchWithTwoInstalmentsIsListedThroughJune)
{
    const QDate end(2026, 3, 15);
    const std::pair<QDate, bool> cases[] = {
        {QDate(2026, 3, 1), true},  {QDate(2026, 6, 1), true},   {QDate(2026, 6, 30), true},
        {QDate(2026, 7, 1), false}, {QDate(2027, 1, 10), false},
    };
    for (const auto& [today, listed] : cases)
        EXPECT_EQ(TClientPromotionLogic::IsListed(end, 2, today), listed)
            << today.toString(Qt::ISODate).toStdString();
    EXPECT_TRUE(TClientPromotionLogic::IsRemindDay(17, QDate(2026, 12, 17)));
    EXPECT_FALSE(TClientPromotionLogic::IsRemindDay(16, QDate(2026, 12, 17)));
}

TEST(BackOfficeRules, TeaTypesBecomeAQuotedListWithoutEmptyEntriesAndQuotesDoubled)
{
    EXPECT_EQ(TClientUsedStatLogic::QuotedList(u"01,,02"_s), u"'01','02'"_s);
    EXPECT_EQ(TClientUsedStatLogic::QuotedList(u"0'1"_s), u"'0''1'"_s);
    EXPECT_EQ(TClientUsedStatLogic::QuotedList(QString()), QString());
}

TEST(BackOfficeRules, AFeeChargedOnTwentyNinthFebruaryIsDueOneMonthAfterTheTwentyEighth)
{
    const QDateTime leap(QDate(2028, 2, 29), QTime(9, 30));
    EXPECT_EQ(TSMSMonthFeeLogic::NextDue(leap), QDateTime(QDate(2028, 3, 28), QTime(9, 30)));
    EXPECT_FALSE(TSMSMonthFeeLogic::IsDue(leap, QDate(2028, 3, 27)));
    EXPECT_TRUE(TSMSMonthFeeLogic::IsDue(leap, QDate(2028, 3, 28)));
    EXPECT_TRUE(TSMSMonthFeeLogic::IsDue(QDateTime(), QDate(2028, 3, 1)));
    const QDateTime plain(QDate(2026, 1, 31), QTime(8, 0));
    EXPECT_EQ(TSMSMonthFeeLogic::NextDue(plain).date(), QDate(2026, 2, 28));
    EXPECT_EQ(TSMSMonthFeeLogic::LastAfterDelete(QDateTime()),
              QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    EXPECT_EQ(TSMSMonthFeeLogic::LastAfterDelete(leap),
              QDateTime(QDate(2028, 2, 28), QTime(9, 30)));
    EXPECT_EQ(TSMSMonthFeeLogic::MoneyOfSetting(5), *Currency::parse(u"5.0000"_s));
}

namespace {

// The bill's payment list as the newer checkout keeps it.
void payments(TClientDataSet& ds, const QString& aName)
{
    ds.AddFieldDef(u"F_NAME"_s, ftString, 50);
    ds.AddFieldDef(u"F_PAYID"_s, ftString, 30);
    ds.AddFieldDef(u"F_CLIENTID"_s, ftString, 30);
    ds.AddFieldDef(u"F_MONEY"_s, ftCurrency);
    ds.CreateDataSet();
    ds.AppendRecord(
        {OleVariant(u"现金"_s), OleVariant(u"PAY1"_s), OleVariant(), OleVariant(Currency(5))});
    ds.AppendRecord({OleVariant(aName), OleVariant(u"PAY1"_s), OleVariant(u"A0000001"_s),
                     OleVariant(*Currency::parse(u"12.3456"_s))});
}

} // namespace

TEST(BackOfficeRules, AnUnconfirmedStoredValuePaymentIsRenamedOnlyWhenTheLogHoldsIt)
{
    InProcessServer server;
    auto sent = std::make_shared<std::vector<RpcParams>>();
    auto answer = std::make_shared<bool>(true);
    server.replace(u"TMoneyLogRule.CheckMoneyLogByPayIDAndClientID"_s,
                   [sent, answer](RpcSession&, const RpcParams& in, RpcParams& out) {
                       sent->push_back(in);
                       out = {rpcParam(3, *answer)};
                   });
    RecordingMessageBox box;
    int saves = 0;
    auto save = [&] { ++saves; };
    using O = TUnconfirmedStoredValueLogic::TOutcome;
    {
        TClientDataSet ds;
        payments(ds, u"储值卡"_s);
        EXPECT_EQ(TUnconfirmedStoredValueLogic::Settle(ds, save), O::None);
        EXPECT_TRUE(sent->empty()); // no such row: no call, no question
        EXPECT_TRUE(box.shown().isEmpty());
    }
    TClientDataSet ds;
    payments(ds, u"储值卡-未扣款"_s);
    box.answerNext(IDNO);
    EXPECT_EQ(TUnconfirmedStoredValueLogic::Settle(ds, save), O::Stopped);
    EXPECT_TRUE(sent->empty());
    EXPECT_EQ(box.lastText(), u"存在一条[储值卡-未扣款]的异常记录, 是否处理?"_s);

    *answer = false;
    box.answerNext(IDYES);
    EXPECT_EQ(TUnconfirmedStoredValueLogic::Settle(ds, save), O::Stopped);
    EXPECT_EQ(saves, 0);
    ASSERT_EQ(sent->size(), 1u);
    EXPECT_EQ(rpcFind(sent->at(0), 2)->value.exactCurrency(), Currency::parse(u"12.3456"_s));

    *answer = true;
    box.answerNext(IDYES);
    EXPECT_EQ(TUnconfirmedStoredValueLogic::Settle(ds, save), O::Confirmed);
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(ds.Locate(u"F_NAME"_s, OleVariant(u"储值卡-未扣款"_s)));
    // The repeated action then goes the ordinary road.
    EXPECT_EQ(TUnconfirmedStoredValueLogic::Settle(ds, save), O::None);

    TClientDataSet failing;
    payments(failing, u"储值卡-未扣款"_s);
    box.answerNext(IDYES);
    EXPECT_EQ(
        TUnconfirmedStoredValueLogic::Settle(failing, [] { throw EDatabaseError(u"网络中断"_s); }),
        O::Stopped);
    EXPECT_EQ(box.lastText(), u"[更新正式储值卡记录]处理失败:网络中断\n\n请关闭本界面重新打开"_s);
}

// A rename that fails after the log confirmed the deduction leaves one journal line for the
// hand settling, only while the installation journals.
TEST(BackOfficeRules, AFailedConfirmationOfAStoredValuePaymentIsJournalledWhenUploadIsOn)
{
    InProcessServer server;
    server.replace(
        u"TMoneyLogRule.CheckMoneyLogByPayIDAndClientID"_s,
        [](RpcSession&, const RpcParams&, RpcParams& out) { out = {rpcParam(3, true)}; });
    const std::unique_ptr<TClientDataSet> journal =
        createDataSet(u"TCdsDSSM"_s, u"cdsDataUpLoadLog"_s);
    SetKivLogDataSet(journal.get());
    RecordingMessageBox box;
    const bool wasOn = gSystemParameter.IsDataUpLoad;
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        gSystemParameter.IsDataUpLoad = on;
        TClientDataSet ds;
        payments(ds, u"储值卡-未扣款"_s);
        box.answerNext(IDYES);
        EXPECT_EQ(
            TUnconfirmedStoredValueLogic::Settle(ds, [] { throw EDatabaseError(u"网络中断"_s); }),
            TUnconfirmedStoredValueLogic::TOutcome::Stopped);
        EXPECT_EQ(server.count(u"T_DATAUPLOADLOG"_s), on ? 1 : 0);
    }
    gSystemParameter.IsDataUpLoad = wasOn;
    SetKivLogDataSet(nullptr);
    QSqlQuery q = server.store().exec(
        u"SELECT F_TABLENAME, F_KEYID, F_OPERATION, F_REMARK FROM T_DATAUPLOADLOG"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"T_RECEIVE"_s);
    EXPECT_EQ(q.value(1).toString(), u"PAY1"_s);
    EXPECT_EQ(q.value(2).toString(), u"手动更新正式储值卡记录"_s);
    EXPECT_EQ(q.value(3).toString(),
              u" PAYID为[PAY1] 会员[A0000001] 金额[12.3456] 异常:网络中断"_s);
}

TEST(BackOfficeRules, ThePrepayListAlwaysHoldsCashAndTheRechargeKindsStartWithCashAndCard)
{
    TClientDataSet types;
    types.AddFieldDef(u"F_ID"_s, ftString, 10);
    types.AddFieldDef(u"F_NAME"_s, ftString, 20);
    types.AddFieldDef(u"F_IsStop"_s, ftSmallint);
    types.CreateDataSet();
    TCheckOutTypeLogic::AddPrepayCash(types); // the server answered no type
    ASSERT_EQ(types.RecordCount(), 1);
    types.First();
    EXPECT_EQ(types.FieldByName(u"F_ID")->AsString(), u"-999"_s);
    EXPECT_EQ(types.FieldByName(u"F_NAME")->AsString(), u"现金"_s);

    TClientDataSet recharge;
    recharge.AddFieldDef(u"F_NAME"_s, ftString, 20);
    recharge.CreateDataSet();
    for (const QString& name : {u"微信"_s, u"银行卡"_s, u"支付宝"_s})
        recharge.AppendRecord({OleVariant(name)});
    EXPECT_EQ(TCheckOutTypeLogic::RechargePayKinds(recharge),
              (QStringList{u"现金"_s, u"银行卡"_s, u"微信"_s, u"支付宝"_s}));
    const std::pair<int, int> pages[] = {{0, 0}, {1, 1}, {7, 1}, {8, 2}, {14, 2}, {15, 3}};
    for (const auto& [count, expected] : pages)
        EXPECT_EQ(TCheckOutTypeLogic::ButtonPages(count), expected) << count;
}
