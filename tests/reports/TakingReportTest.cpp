/*
 * Checks the takings list from its pure rules up to the whole window. The logic tests feed
 * hand-made packets and texts to the period, pivot, guard and wording functions. The window tests
 * store an evening of three checkouts, load it in the background, and then delete, modify,
 * reprint, filter or export the row the dataset and grid stand on. Dialogs, printing, the order
 * entry and the relay are replaced by recorders or fakes. Many of these replacements, like the
 * rights and shop parameters, are global, so they are set before the action they affect and scope
 * guards take back the installed handlers.
 */
#include "TakingCorrection.h"
#include "TakingReportFrm.h"
#include "TakingReportLogic.h"

#include "DemoShopWindowTest.h"
#include "FakeRelay.h"
#include "Screenshot.h"

#include "CheckoutGateway.h"
#include "DateTime.h"
#include "Gbk.h"
#include "Kiv.CashBehavior.Print.h"
#include "MemberGateway.h"
#include "OrderEntryGateway.h"
#include "ParameterRecord.h"
#include "ReportsGateway.h"
#include "SearchFrm.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "proxies/ShopRuleClient.h"
#include "relay/KivServiceDefineUnt.h"
#include "relay/KivSpeakOption.h"
#include "relay/KivTcpClientUnt.h"
#include "report/Report.h"
#include "report/ReportOutput.h"
#include "report/ReportPrint.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace taking_report_test {

// The server's rows of a packet: one per checkout and payment type.
struct TrPay
{
    QString id;
    QString type;
    Currency paid;
    // The defaults let a row name just its checkout, type and payment. 125 and 300 are chosen so
    // that 80 % gives a round figure and an unscaled balance stands out.
    Currency consume = Currency(125);
    Currency balance = Currency(300);
    Currency practice = Currency();
};

// Builds the rows in memory in the shape the pivot reads. Values of the checkout are repeated on
// each of its payment rows; the type, the payment and the practice sum belong to the row.
OleVariant trPacket(const QList<TrPay>& aRows)
{
    TClientDataSet ds;
    ds.AddFieldDef(u"F_ID"_s, ftString, 20);
    ds.AddFieldDef(u"F_DATETIME"_s, ftDateTime);
    for (const QString& f :
         {u"F_CONSUME"_s, u"F_GATHERING"_s, u"F_GATHERINGSUM"_s, u"F_CLIENTCANCOSTMONEY"_s,
          u"F_EARNEST"_s, u"F_PRACTICESUM"_s, u"F_PAYMONEY"_s})
        ds.AddFieldDef(f, ftCurrency);
    ds.AddFieldDef(u"F_PAYTYPE"_s, ftString, 20);
    ds.AddFieldDef(u"F_ISSTROKECARD"_s, ftInteger);
    ds.AddFieldDef(u"F_ROOMID"_s, ftString, 100);
    ds.CreateDataSet();
    for (const TrPay& r : aRows) {
        ds.Append();
        ds.FieldByName(u"F_ID"_s)->SetAsString(r.id);
        ds.FieldByName(u"F_DATETIME"_s)
            ->SetAsDateTime(TDateTime::fromDateTime(QDateTime(QDate(2026, 12, 1), QTime(20, 0))));
        // The three business figures share one value, so one expected number serves for whichever
        // of them a test reads.
        ds.FieldByName(u"F_CONSUME"_s)->SetAsCurrency(r.consume);
        ds.FieldByName(u"F_GATHERING"_s)->SetAsCurrency(r.consume);
        ds.FieldByName(u"F_GATHERINGSUM"_s)->SetAsCurrency(r.consume);
        ds.FieldByName(u"F_CLIENTCANCOSTMONEY"_s)->SetAsCurrency(r.balance);
        ds.FieldByName(u"F_EARNEST"_s)->SetAsCurrency(Currency(20));
        ds.FieldByName(u"F_PRACTICESUM"_s)->SetAsCurrency(r.practice);
        ds.FieldByName(u"F_PAYMONEY"_s)->SetAsCurrency(r.paid);
        ds.FieldByName(u"F_PAYTYPE"_s)->SetAsString(r.type);
        // A number here, which the pivot turns into the text "√".
        ds.FieldByName(u"F_ISSTROKECARD"_s)->SetAsInteger(1);
        ds.FieldByName(u"F_ROOMID"_s)->SetAsString(u"101 102"_s);
        ds.Post();
    }
    return ds.Data();
}

Currency trCell(TClientDataSet& aList, const QString& aField)
{
    return aList.FieldByName(aField)->AsCurrency();
}

} // namespace taking_report_test

using namespace taking_report_test;

// Period answers with the two texts to send, or with nothing when a day lock has no period. The
// cases also pin the exact text, because the separators and the .998 reach the server as they
// stand.
TEST(TakingReportLogicTest, ThePeriodSentFollowsTheModeAndIsSwapped)
{
    struct Case
    {
        const char* what;
        bool dayLock;
        QString lock, start, end, wantStart, wantEnd;
    };
    // The end gets .998 so that its last second is included. In the last case it is added before
    // the swap and travels with its text: 05-02 02:00:00.998 becomes the start and the end has no
    // fraction. The business-time case mixes "/" and "-", where "2024/05/01" sorts after
    // "2024-05-02" as text, so the order has to be decided by time.
    const Case cases[] = {
        {"day lock",
         true,
         u"2024-05-01 10:00:00 -> 2024-05-02 06:00:00"_s,
         {},
         {},
         u"2024-05-01 10:00:00"_s,
         u"2024-05-02 06:00:00"_s},
        {"business time",
         false,
         {},
         u"2024/05/01 10:00:00"_s,
         u"2024-05-02 02:00:00"_s,
         u"2024/05/01 10:00:00"_s,
         u"2024-05-02 02:00:00.998"_s},
        {"empty editors",
         false,
         {},
         {},
         {},
         u"1900-01-01 00:00:00"_s,
         u"3000-01-01 00:00:00.998"_s},
        {"start after end",
         false,
         {},
         u"2024/05/03 10:00:00"_s,
         u"2024-05-02 02:00:00"_s,
         u"2024-05-02 02:00:00.998"_s,
         u"2024/05/03 10:00:00"_s},
    };
    for (const Case& c : cases) {
        const auto p = TTakingReportLogic::Period(c.dayLock, c.lock, c.start, c.end);
        // A fatal check, since the next lines read through the result.
        ASSERT_TRUE(p) << c.what;
        EXPECT_EQ(p->Start, c.wantStart) << c.what;
        EXPECT_EQ(p->End, c.wantEnd) << c.what;
    }
    // A day-lock mode without a period loads nothing.
    EXPECT_FALSE(TTakingReportLogic::Period(true, {}, {}, {}));
    // With the right no skip number is sent, even if one is set (5 gives an empty text). Without
    // it the number goes out, and 0 is sent as "0", not left empty.
    EXPECT_EQ(TTakingReportLogic::SkipNumText(true, 5), QString());
    EXPECT_EQ(TTakingReportLogic::SkipNumText(false, 0), u"0"_s);
}

// Half cash, half bank card: one row with both columns and the card swipes summed; the reduced
// view scales the business figures and leaves the balance and the deposit.
TEST(TakingReportLogicTest, ThePivotSetsEachPaymentAndTheReducedViewScalesTheFigures)
{
    // The three built-in types come first and in their own order, then the shop's further ones. 现金
    // is in both and gets one column.
    const QStringList types = TTakingReportLogic::PayTypeFields({u"微信"_s, u"现金"_s});
    EXPECT_EQ(types, (QStringList{u"现金"_s, u"储值卡"_s, u"银行卡"_s, u"微信"_s}));
    TClientDataSet list;
    TTakingReportLogic::CreateList(list, types);
    EXPECT_EQ(list.FieldByName(u"F_GATHERING"_s)->DisplayLabel(), u"实收"_s);
    EXPECT_EQ(list.FieldByName(u"F_MONTH"_s)->DisplayLabel(), u"月份"_s);
    // Five payment rows of three checkouts. For K1 the practice sums add up (10 + 5 = 15), while
    // its consumption of 125 is repeated on both rows and must not become 250.
    const OleVariant rows = trPacket({
        {u"K1"_s, u"现金"_s, Currency(60), Currency(125), Currency(300), Currency(10)},
        {u"K1"_s, u"银行卡"_s, Currency(65), Currency(125), Currency(300), Currency(5)},
        {u"K2"_s, u"微信"_s, Currency(40), Currency(40)},
        // A repeated type of one checkout sets its column again.
        {u"K2"_s, u"微信"_s, Currency(45), Currency(40)},
        {u"K3"_s, {}, Currency(), Currency(10)},
    });
    // The third argument is the right to see full figures; with it the 80 is ignored and 125 stays
    // 125.
    TTakingReportLogic::Build(list, rows, true, 80);
    ASSERT_EQ(list.RecordCount(), 3);
    ASSERT_TRUE(list.Locate(u"F_ID"_s, OleVariant(u"K1"_s)));
    EXPECT_EQ(trCell(list, u"现金"_s), Currency(60));
    EXPECT_EQ(trCell(list, u"银行卡"_s), Currency(65));
    EXPECT_EQ(trCell(list, u"F_PRACTICESUM"_s), Currency(15));
    EXPECT_EQ(trCell(list, u"F_CONSUME"_s), Currency(125));
    EXPECT_EQ(list.FieldByName(u"F_ISSTROKECARD"_s)->AsString(), u"√"_s);
    EXPECT_EQ(list.FieldByName(u"F_ROOMID"_s)->AsString(), u"101 102"_s);
    ASSERT_TRUE(list.Locate(u"F_ID"_s, OleVariant(u"K2"_s)));
    // The later 45 replaces the 40; adding them would show 85.
    EXPECT_EQ(trCell(list, u"微信"_s), Currency(45));

    // Without right 108 at 80 %: 125.0000 becomes 100.0000, the balance and deposit stay.
    TTakingReportLogic::Build(list, rows, false, 80);
    ASSERT_TRUE(list.Locate(u"F_ID"_s, OleVariant(u"K1"_s)));
    EXPECT_EQ(trCell(list, u"F_CONSUME"_s).toString(4), u"100.0000"_s);
    // 60 at 80 % is 48, and the practice sum of 10 + 5 at 80 % is 12.
    EXPECT_EQ(trCell(list, u"现金"_s), Currency(48));
    EXPECT_EQ(trCell(list, u"F_PRACTICESUM"_s), Currency(12));
    EXPECT_EQ(trCell(list, u"F_CLIENTCANCOSTMONEY"_s), Currency(300));
    EXPECT_EQ(trCell(list, u"F_EARNEST"_s), Currency(20));
    // Without the right but at 100 % the figures are unchanged. Building again into the same list
    // gives the figures of this run and does not scale those of the last one.
    TTakingReportLogic::Build(list, rows, false, 100);
    ASSERT_TRUE(list.Locate(u"F_ID"_s, OleVariant(u"K1"_s)));
    EXPECT_EQ(trCell(list, u"F_CONSUME"_s), Currency(125));

    // A payment type no column knows is found for a column of its own.
    EXPECT_EQ(
        TTakingReportLogic::UnknownPayTypes(trPacket({{u"K9"_s, u"美团"_s, Currency(1)}}), types),
        QStringList{u"美团"_s});
}

// The rules around a correction: how old a checkout may be, which right is missing when it is
// refused, and the wording of the questions, messages and remarks. Texts are compared literally,
// with their carriage returns and mixed punctuation.
TEST(TakingReportLogicTest, TheCorrectionsTextsAndGuards)
{
    const QDateTime now(QDate(2026, 12, 10), QTime(15, 0));
    // DisableCancelCheckOutDay 0: today's business start; a checkout of last evening is older.
    const QDateTime limit = TTakingReportLogic::ModifyLimit(now, u"10:00:00"_s, 0);
    EXPECT_EQ(limit, QDateTime(QDate(2026, 12, 10), QTime(10, 0)));
    // The time may come without seconds. Two days back from the 10th at 10:00 is the 8th at 10:00.
    EXPECT_EQ(TTakingReportLogic::ModifyLimit(now, u"10:00"_s, 2),
              QDateTime(QDate(2026, 12, 8), QTime(10, 0)));
    const QDateTime lastEvening(QDate(2026, 12, 9), QTime(22, 0));
    const QDateTime thisNoon(QDate(2026, 12, 10), QTime(12, 0));
    struct Case
    {
        // The rights 305 and 32 as held by the user; right is the number of the one that is
        // missing, 0 when the correction may go on.
        bool r305, r32;
        QDateTime at;
        int right;
    };
    // The limit is the 10th at 10:00. Right 305 alone opens last evening's checkout, right 32 is
    // enough for this noon's. With neither, noon's asks for 32; with 32 alone, last evening's asks
    // for 305.
    for (const Case& c : {Case{true, false, lastEvening, 0}, Case{false, true, thisNoon, 0},
                          Case{false, false, thisNoon, 32}, Case{false, true, lastEvening, 305}})
        EXPECT_EQ(TTakingReportLogic::ModifyGuard(c.r305, c.r32, c.at, limit).Right, c.right);
    EXPECT_EQ(TTakingReportLogic::ModifyGuard(false, true, lastEvening, limit).Origin,
              u"营业流水不限期限改单"_s);

    // Blank-separated numbers become a quoted list, as an SQL IN clause takes it.
    EXPECT_EQ(TTakingReportLogic::ReceiveList(u"R1 R2"_s), u"'R1','R2'"_s);
    EXPECT_EQ(TTakingReportLogic::FirstReceive(u" R1 R2"_s), u"R1"_s);
    // 101 occurs twice and is listed once; the callback turns a shown room number into its ID.
    EXPECT_EQ(TTakingReportLogic::RoomList(u"101 102 101"_s,
                                           [](const QString& s) { return u"RM"_s + s; }),
              u"'RM101','RM102'"_s);
    // Four digits leave the tail with its prefix. Eight is the whole length of the card number, so
    // nothing is cut and the prefix is left out.
    EXPECT_EQ(TTakingReportLogic::CardText(u"A0000021"_s, 4), u"尾号0021"_s);
    EXPECT_EQ(TTakingReportLogic::CardText(u"A0000021"_s, 8), u"A0000021"_s);
    TTakingReportLogic::TMessageValues v;
    v.Card = u"尾号0021"_s;
    // A member's name that looks like a placeholder. It must come out as it is, so a value already
    // put in is not searched again: the message keeps "[余额]" for the name and shows 88.00 for the
    // balance.
    v.Name = u"[余额]"_s;
    v.Balance = u"88.00"_s;
    v.Action = u"删单"_s;
    EXPECT_EQ(TTakingReportLogic::MemberMessage(u"[姓名]的卡[卡号]已[操作方式]，余额[余额]"_s, v),
              u"[余额]的卡尾号0021已删单，余额88.00"_s);
    const QString ask = TTakingReportLogic::ConfirmText(true, u"K1"_s, u"储值卡"_s, Currency(5),
                                                        {{u"T1"_s, u"10.00"_s}});
    EXPECT_TRUE(ask.startsWith(u"您真的要对[K1]改单吗？\r\r改单后您可以在[未结帐单]中找到"_s));
    EXPECT_TRUE(ask.contains(u"该帐单是储值卡结帐,会员余额将自动加回!"_s));
    EXPECT_TRUE(ask.contains(u"补充金额将自动扣除!"_s));
    EXPECT_TRUE(ask.contains(u"消费券号:[T1] 金额:[10.00]\r将还原为未使用状态！"_s));
    EXPECT_EQ(TTakingReportLogic::TypeChangeRemark(u"现金"_s, u"银行卡"_s),
              u"/营业流水改结账类型:现金->银行卡"_s);
}

namespace taking_report_test {

// Polls while the event loop runs, which a background load needs to hand its result to the window.
// The condition is called many times and once more after the time is up, so it must have no side
// effects and may still succeed at the end.
bool trWaitFor(const std::function<bool()>& aDone, int aMs = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!aDone() && timer.elapsed() < aMs)
        QTest::qWait(5);
    return aDone();
}

// An evening of shop 001: a cash and bank-card checkout, a member's stored-value checkout and
// one that still stands as the pre-checkout of an open bill.
class TakingReportWindowTest : public DemoShopWindowTest
{
protected:
    // Puts the store, the shop dataset, the business hours and the list's template in place before
    // a test makes a window. The amounts are 125, 80 and 30, together 235.
    void SetUp() override
    {
        DemoShopWindowTest::SetUp();
        gShopList = u"'001'"_s;
        CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(true));
        gSystemParameter.BusinessStartTime = u"10:00:00"_s;
        gSystemParameter.BusinessEndTime = u"02:00:00"_s;
        QDir(dir.path()).mkpath(u"Report"_s);
        QFile::copy(QStringLiteral(KIV_REPORT_TEMPLATES_DIR) + u"/Taking.frf"_s,
                    dir.filePath(u"Report/Taking.frf"_s));
        checkout(u"TK1"_s, u"现金,银行卡"_s, {{u"现金"_s, 60}, {u"银行卡"_s, 65}}, {});
        checkout(u"TK2"_s, u"储值卡"_s, {{u"储值卡"_s, 80}}, u"A0000001"_s);
        checkout(u"TK3"_s, u"现金"_s, {{u"现金"_s, 30}}, {});
        // This bill names TK3 as its prior checkout and has no checkout of its own, which is what
        // makes TK3 a pre-checkout.
        exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_DATETIME, F_PRIORCHECKOUTID) VALUES "
             u"('TKP', '001', ?, 'TK3')"_s,
             {t(day(20))});
    }
    void TearDown() override
    {
        // Task bodies may still be reading the store, so they have to end before the base takes it
        // down.
        TBackgroundTaskMonitor::waitForAllBodies(15000);
        gShopList.clear();
        DemoShopWindowTest::TearDown();
    }
    static QDateTime day(int hour, int minute = 0)
    {
        return QDateTime(QDate(2026, 12, 1), QTime(hour, minute));
    }
    void exec(const QString& sql, const QVariantList& binds = {}) { store().exec(sql, binds); }
    // Dates and amounts are bound in the form the current driver stores, so the same inserts work
    // on whichever database the store uses.
    QVariant t(const QDateTime& at)
    {
        return storeValue(store().driver(), OleVariant(TDateTime::fromDateTime(at)),
                          CatalogueFieldType::DateTime);
    }
    QVariant m(int yuan) { return store().driver().moneyValue(Currency(yuan)); }
    // Writes a checkout at 21:00, its bill "R" + id at 19:00 and one payment row per pair. The
    // total is the sum of the payments, so the two levels agree: 60 and 65 give 125. An empty
    // member leaves the checkout without one.
    void checkout(const QString& id, const QString& type,
                  const QList<std::pair<QString, int>>& pays, const QString& member)
    {
        int total = 0;
        for (const auto& p : pays)
            total += p.second;
        exec(u"INSERT INTO T_CHECKOUT (F_ID, F_SHOPID, F_DATETIME, F_USERID, F_TYPE, F_CONSUME, "
             u"F_REBATEMONEY, F_TICKET, F_EARNEST, F_ODDMENT, F_GATHERINGSUM, F_GATHERING, "
             u"F_CLIENTID, F_CLIENTCANCOSTMONEY, F_REBATE, F_INTEGRAL, F_INTRODUCERINTEGRAL, "
             u"F_ISCHECKED, F_ISDATAUPLOAD, F_ISPACKAGE, F_ISSTROKECARD) VALUES (?, '001', ?, "
             u"'admin', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0)"_s,
             {id, t(day(21)), type, m(total), m(0), m(0), m(0), m(0), m(total), m(total), member,
              m(0), m(100), m(0), m(0)});
        exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_DATETIME, F_CHECKOUTID) VALUES (?, "
             u"'001', ?, ?)"_s,
             {QString(u"R"_s + id), t(day(19)), id});
        // Numbers the payments from 1, so TK1 has the rows TK1-P1 and TK1-P2.
        int n = 0;
        for (const auto& [payType, amount] : pays)
            exec(u"INSERT INTO T_CHECKOUTPAYMENT (F_ID, F_CHECKOUTID, F_TYPE, F_GATHERING) VALUES "
                 u"(?, ?, ?, ?)"_s,
                 {QString(id + u"-P"_s + QString::number(++n)), id, payType, m(amount)});
    }
    // From opening at 10:00 to closing at 02:00 the next day, which takes in the checkouts of
    // 21:00. The mode is chosen first, as the editors count in business-time mode.
    static void evening(TTakingReporTForm& f)
    {
        f.rbBusinessTime->setChecked(true);
        f.dbdtehStart->SetText(u"2026-12-01 10:00:00"_s);
        f.dbdtehEnd->SetText(u"2026-12-02 02:00:00"_s);
    }
    // Starts a load and waits for its end. The end of loading alone does not prove success, so the
    // dataset must be open as well.
    static bool loaded(TTakingReporTForm& f)
    {
        f.Refresh();
        return trWaitFor([&] { return !f.IsLoading(); }) && f.cdsCheckOut.Active();
    }
    static QString footer(TTakingReporTForm& f, const QString& aField)
    {
        return f.dxgdbbtvMain->model()->footerText(f.dxgdbbtvMain->model()->columnOf(aField));
    }
    // Moves the dataset and the grid together, because handlers may read either. RecNo counts from
    // 1 and model rows from 0. A failed Locate ends just this helper; the calling test runs on.
    static void onRow(TTakingReporTForm& f, const QString& aID)
    {
        ASSERT_TRUE(f.cdsCheckOut.Locate(u"F_ID"_s, OleVariant(aID)));
        f.dxgdbbtvMain->view()->setCurrentIndex(
            f.dxgdbbtvMain->model()->index(f.cdsCheckOut.RecNo() - 1, 0));
    }
};

} // namespace taking_report_test

// The evening as the manager sees it: one row per checkout, its payments in their columns,
// the footers, the pre-checkout highlighted, the printed list.
TEST_F(TakingReportWindowTest, TheEveningsCheckoutsShowWithTheirPaymentsAndFooters)
{
    TTakingReporTForm f(nullptr, false);
    f.resize(1366, 768);
    f.show();
    evening(f);
    ASSERT_TRUE(loaded(f));
    // The start goes out with slashes and the end with dashes and .998, as the period rule makes
    // them.
    EXPECT_EQ(f.Sent.value(u"StartDate"_s).toString(), u"2026/12/01 10:00:00"_s);
    EXPECT_EQ(f.Sent.value(u"EndDate"_s).toString(), u"2026-12-02 02:00:00.998"_s);
    // The fixture's user has right 108, so no skip number is sent.
    EXPECT_EQ(f.Sent.value(u"SkipNum"_s).toString(), QString());
    ASSERT_EQ(f.cdsCheckOut.RecordCount(), 3);
    onRow(f, u"TK1"_s);
    EXPECT_EQ(trCell(f.cdsCheckOut, u"现金"_s), Currency(60));
    EXPECT_EQ(trCell(f.cdsCheckOut, u"银行卡"_s), Currency(65));
    EXPECT_EQ(f.cdsCheckOut.FieldByName(u"F_RECEIVEID"_s)->AsString(), u"RTK1"_s);
    EXPECT_EQ(footer(f, u"F_ID"_s), u"数量:3"_s);
    // 125 + 80 + 30 = 235; the cash column below holds 60 of TK1 and 30 of TK3.
    EXPECT_EQ(footer(f, u"F_GATHERING"_s), u"235.00"_s);
    EXPECT_EQ(footer(f, u"现金"_s), u"90.00"_s);
    EXPECT_EQ(footer(f, u"储值卡"_s), u"80.00"_s);
    // "实刷" adds what every payment row charged: the evening's takings, not its card part.
    EXPECT_EQ(footer(f, u"F_PRACTICESUM"_s), u"235.00"_s);
    // The pre-checkout's row is drawn on its colour, the others are not.
    const auto background = [&](const QString& id) {
        // Looking a row up moves the dataset's current record, so a test that needs a certain row
        // afterwards has to select it again.
        EXPECT_TRUE(f.cdsCheckOut.Locate(u"F_ID"_s, OleVariant(id)));
        return f.dxgdbbtvMain->model()
            ->data(f.dxgdbbtvMain->model()->index(f.cdsCheckOut.RecNo() - 1, 0), Qt::BackgroundRole)
            .value<QColor>();
    };
    EXPECT_EQ(background(u"TK3"_s), QColor(0xF1, 0xC7, 0x6D));
    EXPECT_NE(background(u"TK1"_s), QColor(0xF1, 0xC7, 0x6D));
    EXPECT_FALSE(f.RowMenu()->actions().isEmpty());
    ASSERT_TRUE(f.CurrentCheckoutID().has_value());
    saveScreenshot(f, u"TakingReporTForm"_s);

    // Takes the place of the printer and the preview window. Nothing else prepares the report
    // then, so the handler does it, or there would be no pages to read below.
    TReportOutput::SetOutput([](TReport& aReport, const TReportJob& aJob) {
        if (aJob.preview && !aReport.IsPrepared())
            aReport.PrepareReport();
        return true;
    });
    // The handler is static and would stay for later tests, so the guard removes it even if an
    // assertion ends this one early.
    const auto reset = qScopeGuard([] { TReportOutput::SetOutput({}); });
    ASSERT_TRUE(f.PrintTemplate());
    ASSERT_NE(f.ShownReport(), nullptr);
    QStringList texts;
    for (const TPreparedObject& o : f.ShownReport()->Prepared().pages.front().objects)
        texts << o.text;
    EXPECT_TRUE(texts.contains(u"2026/12/01 10:00:00"_s)) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(u"TK2"_s)) << texts.join(u'|').toStdString();
    if (const QString shots = qEnvironmentVariable("KIV_SCREENSHOTS"); !shots.isEmpty()) {
        TReportPrintOptions pdf;
        pdf.outputFileName = shots + u"/Taking.pdf"_s;
        EXPECT_TRUE(PrintPreparedReport(f.ShownReport()->Prepared(), pdf));
    }
}

// Without right 108: the figures reduced by BusinessPercentage, no corrections offered.
TEST_F(TakingReportWindowTest, WithoutRight108TheFiguresAreReducedAndNothingIsCorrected)
{
    // A right is one character of this text, and right n stands at index n - 1; '0' takes it away.
    // It is set before the window is made and loaded.
    gPopedomValue[108 - 1] = u'0';
    gShopWorkerQueueParameter.BusinessPercentage = 80;
    gShopWorkerQueueParameter.SkipNum = 0;
    TTakingReporTForm f(nullptr, false);
    evening(f);
    ASSERT_TRUE(loaded(f));
    // "0" is sent although nothing is skipped, while a user with the right sends an empty text.
    EXPECT_EQ(f.Sent.value(u"SkipNum"_s).toString(), u"0"_s);
    // The window is never shown, so isVisible would be false for any button. isVisibleTo asks
    // whether the button would show along with its window.
    EXPECT_FALSE(f.bbtnDelete->isVisibleTo(&f));
    EXPECT_FALSE(f.bbtnCancel->isVisibleTo(&f));
    onRow(f, u"TK1"_s);
    // 125 at 80 % is 100, and the cash part of 60 is 48.
    EXPECT_EQ(trCell(f.cdsCheckOut, u"F_GATHERING"_s), Currency(100));
    EXPECT_EQ(trCell(f.cdsCheckOut, u"现金"_s), Currency(48));
}

// A delete: the question, the server's take-back, the row gone; the pre-checkout is refused
// before any question; a locked day refuses both.
TEST_F(TakingReportWindowTest, ADeleteTakesTheCheckoutBackAndRemovesItsRow)
{
    TTakingCorrection::ForgetRuns();
    TTakingReporTForm f(nullptr, false);
    evening(f);
    ASSERT_TRUE(loaded(f));
    onRow(f, u"TK3"_s);
    // Cleared so that the count of 1 below means the refusal was the sole box and no question
    // followed it.
    boxes.clear();
    f.bbtnDeleteClick();
    EXPECT_EQ(boxes.lastText(), u"请先把预结账单转为结账单再进行改单删单操作！"_s);
    EXPECT_EQ(boxes.shown().size(), 1);

    onRow(f, u"TK2"_s);
    boxes.clear();
    // Queued before the click, because the question is asked and answered inside the handler.
    boxes.answerNext(IDYES);
    f.bbtnDeleteClick();
    ASSERT_FALSE(boxes.shown().isEmpty());
    EXPECT_TRUE(boxes.shown().front().text.startsWith(u"您真的要删除单号为[TK2]的结帐单吗？"_s));
    EXPECT_TRUE(boxes.shown().front().text.contains(u"该帐单是储值卡结帐,会员余额将自动加回!"_s));
    // Asks the store itself: a row gone from the list does not prove that the server took the
    // checkout back.
    QSqlQuery gone = store().exec(u"SELECT COUNT(*) FROM T_CHECKOUT WHERE F_ID = 'TK2'"_s);
    ASSERT_TRUE(gone.next());
    EXPECT_EQ(gone.value(0).toInt(), 0);
    EXPECT_EQ(f.cdsCheckOut.RecordCount(), 2);
    EXPECT_FALSE(f.cdsCheckOut.Locate(u"F_ID"_s, OleVariant(u"TK2"_s)));
}

// A modify reopens the bill in the order entry with the backup as its change remark; the
// type change goes through the members area's dialog and loads the list again.
TEST_F(TakingReportWindowTest, AModifyReopensTheBillAndATypeChangeReloads)
{
    TTakingCorrection::ForgetRuns();
    gShopWorkerQueueParameter.EnableNewCheckout = true;
    // Stands in for the order entry and has to exist before the click, so that the calls made by
    // the reopened bill are recorded.
    TRecordingOrderEntry entry;
    TTakingReporTForm f(nullptr, false);
    evening(f);
    ASSERT_TRUE(loaded(f));
    onRow(f, u"TK1"_s);
    boxes.answerNext(IDYES);
    f.bbtnCancelClick();
    // The bill of TK1 is RTK1, found through the row's receive number and not through the
    // checkout's.
    EXPECT_TRUE(entry.Calls.contains(u"SetReceiveID:RTK1"_s))
        << entry.Calls.join(u',').toStdString();
    EXPECT_TRUE(entry.ChangeRemark.startsWith(u"/改单记录备份 - 房间:"_s));
    EXPECT_TRUE(entry.ChangeRemark.contains(u"结账单号:TK1 "_s));
    // An empty checkout number on the bill is what makes it open again.
    QSqlQuery open = store().exec(u"SELECT F_CHECKOUTID FROM T_RECEIVE WHERE F_ID = 'RTK1'"_s);
    ASSERT_TRUE(open.next());
    EXPECT_TRUE(open.value(0).toString().isEmpty());
    open.finish();

    TMemberGateway windows;
    QString askedType;
    // Answers in place of the dialog with 银行卡 and notes what it was asked with. It is set before
    // the gateway is moved into the scoped installer.
    windows.ChangeCheckoutType = [&](QWidget*, const QString& aCaption, const QString&,
                                     const QString& aCurrent) {
        askedType = aCaption + u'|' + aCurrent;
        return u"银行卡"_s;
    };
    TScopedMemberGateway scoped(std::move(windows));
    // TK3 is still a pre-checkout. That stops a delete but not a change of type.
    onRow(f, u"TK3"_s);
    f.mniEdittypeClick();
    EXPECT_EQ(askedType, u"单号:TK3|现金"_s);
    // The change starts a load in the background. The row is looked up again afterwards because
    // the list has been filled anew.
    ASSERT_TRUE(trWaitFor([&] { return !f.IsLoading(); }));
    ASSERT_TRUE(f.cdsCheckOut.Locate(u"F_ID"_s, OleVariant(u"TK3"_s)));
    EXPECT_EQ(f.cdsCheckOut.FieldByName(u"F_TYPE"_s)->AsString(), u"银行卡"_s);
}

// The member history's entry: the list kept to its checkout, or told that it is not there.
TEST_F(TakingReportWindowTest, TheMemberHistoryOpensTheListOnOneCheckout)
{
    // -1 stays if the window is never opened, so an unopened window cannot pass for an empty list.
    int shownRows = -1;
    // Reads the row count at the moment the window would appear and returns at once; a real exec
    // would block the test.
    TTakingReporTForm::ModalShow() = [&](QDialog& w) {
        shownRows = static_cast<TTakingReporTForm&>(w).dxgdbbtvMain->model()->rowCount();
    };
    const auto reset =
        qScopeGuard([] { TTakingReporTForm::ModalShow() = [](QDialog& w) { w.exec(); }; });
    // The period of 20:00 to 23:00 holds all three checkouts, so the single row counted below
    // comes from narrowing to TK2 and not from the dates.
    EXPECT_EQ(TTakingReporTForm::ShowCheckOut(nullptr, day(20), day(23), u"TK2"_s),
              TReportsGateway::TCheckOutShown::Shown);
    EXPECT_EQ(shownRows, 1);
    EXPECT_EQ(TTakingReporTForm::ShowCheckOut(nullptr, day(20), day(23), u"NOPE"_s),
              TReportsGateway::TCheckOutShown::NotFound);
}

namespace taking_report_test {

// The texts of a menu, "-" for a separator.
QStringList trMenuTexts(const QMenu& aMenu)
{
    QStringList texts;
    // Hidden and disabled items are listed too, which lets a test check the order of the menu
    // apart from what is offered.
    for (const QAction* a : aMenu.actions())
        texts << (a->isSeparator() ? u"-"_s : a->text());
    return texts;
}

// The memo of that name on the first prepared page, its lines joined.
QString trMemo(const TReport& aReport, const QString& aName)
{
    // The report must be prepared and have a page. Without an object of that name the result is
    // empty, the same as for an empty memo.
    for (const TPreparedObject& o : aReport.Prepared().pages.front().objects)
        if (o.name == aName)
            return o.lines.join(u' ');
    return {};
}

} // namespace taking_report_test

// The grid's menu in the cashiers' order, each item by its right or shop parameter.
TEST_F(TakingReportWindowTest, TheRowMenuOffersItsItemsByRightAndParameter)
{
    // Set before the window is made. The full list is still expected with the view card switched
    // off: its item is in the menu but hidden.
    gShopWorkerQueueParameter.IsUseViewCard = false;
    gShopWorkerQueueParameter.IsUseVODMode = true;
    TTakingReporTForm f(nullptr, false);
    EXPECT_EQ(
        trMenuTexts(*f.RowMenu()),
        (QStringList{u"导出Excel"_s, u"打印表格"_s, u"结账单补打"_s, u"可视卡补打"_s,
                     u"鞋吧结账单补打"_s, u"修改结账类型"_s, u"-"_s, u"全选"_s, u"复制"_s, u"-"_s,
                     u"设置"_s, u"还原表格"_s, u"-"_s, u"青鸾瞭望"_s, u"-"_s, u"查看发票"_s}));
    // This window words its layout reset its own way; No keeps it open.
    boxes.answerNext(IDNO);
    f.ResetLayout();
    EXPECT_EQ(boxes.lastText(), u"你真的要还原表格吗？\r还原后窗体会自动关闭!"_s);
    EXPECT_TRUE(f.miCheckOutFillPrint->isEnabled());
    EXPECT_FALSE(f.miViewCardPrint->isVisible());
    EXPECT_TRUE(f.pmmiInvoice->isVisible());
    EXPECT_TRUE(f.pmiShoesCheckout->isVisible() && f.pmiCapture->isVisible());

    // The rights and parameters are turned round and a second window is made under them, so an
    // item is seen both offered and withheld.
    gPopedomValue[92 - 1] = u'0';
    gPopedomValue[207 - 1] = u'0';
    gShopWorkerQueueParameter.IsUseViewCard = true;
    gShopWorkerQueueParameter.IsUseVODMode = false;
    TTakingReporTForm without(nullptr, false);
    EXPECT_FALSE(without.miCheckOutFillPrint->isEnabled());
    EXPECT_FALSE(without.mniEdittype->isEnabled());
    EXPECT_TRUE(without.miViewCardPrint->isVisible());
    EXPECT_FALSE(without.pmmiInvoice->isVisible());
    // A disabled item's handler reached another way does nothing either.
    evening(without);
    ASSERT_TRUE(loaded(without));
    int reprints = 0;
    // Counts the jobs that reach the output. It must stay at 0, so the handler checks the right
    // itself and does not rely on its item being disabled.
    TReportOutput::SetOutput([&reprints](TReport&, const TReportJob&) { return ++reprints > 0; });
    const auto reset = qScopeGuard([] { TReportOutput::SetOutput({}); });
    without.miCheckOutFillPrintClick(false);
    EXPECT_EQ(reprints, 0);
}

// "结账单补打" on the current row: the stored checkout's receipt previewed as a reprint, the
// count the server's; with the newer checkout its receipt window; the shoe-bar slip to the
// relay; the snapshots and the invoices of the row.
TEST_F(TakingReportWindowTest, TheRowActionsWorkOnTheCurrentCheckout)
{
    // The old checkout goes first, whose receipt is a report that can be read here. It is switched
    // over further down, where a gateway takes the receipt.
    gShopWorkerQueueParameter.EnableNewCheckout = false;
    gShopWorkerQueueParameter.IsUseReportPrintCount = true;
    gShopWorkerQueueParameter.IsUseVODMode = true;
    QFile::copy(QStringLiteral(KIV_REPORT_TEMPLATES_DIR "/CheckOut.frf"),
                dir.filePath(u"Report/CheckOut.frf"_s));
    // The receipt code finds its templates under this path, so it is pointed to the temporary
    // folder with CheckOut.frf.
    TCashPrintBehavior::SetAppPath(dir.path());
    const auto noApp = qScopeGuard([] { TCashPrintBehavior::SetAppPath({}); });
    // Added before the load so that the list holds an on-account row for the snapshot part.
    checkout(u"TK4"_s, u"挂账"_s, {{u"挂账"_s, 40}}, {});
    TTakingReporTForm f(nullptr, false);
    f.resize(1366, 768);
    f.show();
    evening(f);
    ASSERT_TRUE(loaded(f));

    QList<std::pair<bool, QString>> previews;
    // Keeps, per job, the preview flag and the two memos that tell a first print from a repeat,
    // joined by "|".
    TReportOutput::SetOutput([&previews](TReport& aReport, const TReportJob& aJob) {
        if (!aReport.IsPrepared())
            aReport.PrepareReport();
        previews.append({aJob.preview, trMemo(aReport, u"PrintCount"_s) + u'|' +
                                           trMemo(aReport, u"MemoTitle"_s)});
        return true;
    });
    const auto reset = qScopeGuard([] { TReportOutput::SetOutput({}); });
    onRow(f, u"TK1"_s);
    // Printed twice on purpose: the first run shows no count, the second "第2次打印".
    f.miCheckOutFillPrintClick(false);
    f.miCheckOutFillPrintClick(false);
    ASSERT_EQ(previews.size(), 2) << boxes.lastText().toStdString();
    EXPECT_TRUE(previews[0].first);
    // The first reprint is the checkout's first print: the template's own text.
    EXPECT_FALSE(previews[0].second.startsWith(u"第"_s)) << previews[0].second.toStdString();
    // The shop's own title replaces the template's, and with it the reprint's mark.
    QSqlQuery title = store().exec(u"SELECT F_TITLE FROM T_SHOP WHERE F_ID = '001'"_s);
    ASSERT_TRUE(title.next());
    // Nothing stands before the "|", so the count memo is empty on the first print, and the title
    // is the shop's own.
    EXPECT_EQ(previews[0].second, u'|' + title.value(0).toString());
    title.finish();
    EXPECT_TRUE(previews[1].second.startsWith(u"第2次打印|"_s)) << previews[1].second.toStdString();
    // The count comes from the store's log, which has to show both prints as one row with 2.
    QSqlQuery counted = store().exec(
        u"SELECT F_Count FROM T_REPORTPRINTLOG WHERE F_CheckOutID = 'TK1' AND F_ShopID = '001'"_s);
    ASSERT_TRUE(counted.next());
    EXPECT_EQ(counted.value(0).toInt(), 2);
    counted.finish();

    // The newer checkout's receipt window: count 1, following, Shift designs, no auto print.
    gShopWorkerQueueParameter.EnableNewCheckout = true;
    QStringList opened;
    TCheckoutReceiptGateway::Install(
        [&](const QString& aID, int aCount, bool aFollow, bool aDesign, bool aAuto) {
            // The flags are written as 1 or 0, so "TK1 1 1 1 0" is the checkout, count 1, follow,
            // design and no automatic print. Design is the true passed to the click below.
            opened << u"%1 %2 %3 %4 %5"_s.arg(aID).arg(aCount).arg(aFollow).arg(aDesign).arg(aAuto);
        });
    const auto noReceipt = qScopeGuard([] { TCheckoutReceiptGateway::Install({}); });
    f.miCheckOutFillPrintClick(true);
    EXPECT_EQ(opened, QStringList{u"TK1 1 1 1 0"_s});
    // Still the two earlier previews: the newer way does not also print the old receipt.
    EXPECT_EQ(previews.size(), 2);

    // The shoe-bar slip: the row's checkout, its room and hand tag or their placeholders.
    FakeRelay relay;
    TKivTcpClient station;
    TKivTcpClientTiming timing;
    // A short tick makes the client connect and send within milliseconds, so the waits end
    // quickly.
    timing.TickMs = 5;
    station.setTiming(timing);
    station.setAddr(u"127.0.0.1"_s);
    station.setPort(QString::number(relay.port()));
    station.Start();
    // Both ends must see the connection first; a slip sent earlier could be missed by the relay.
    ASSERT_TRUE(trWaitFor([&] { return station.isConnected() && relay.connected(); }));
    gKivTcpClient = &station;
    // Declared after the client, so it runs before the client is destroyed and the global pointer
    // never points to a dead object.
    const auto noRelay = qScopeGuard([] {
        gKivTcpClient = nullptr;
        gPrinterList.load({});
        gPrinterSetUpList.load({});
    });
    gProjectType = TProjectType::MainEXE;
    // The slip finds its printer in two steps: the setup row for 鞋吧结账单 names printer "1", and the
    // printer list gives that number the name 鞋吧.
    gPrinterList.load({{u"1"_s, u"鞋吧"_s}});
    gPrinterSetUpList.load({{u"鞋吧结账单"_s, {}, {}, {}, u"1"_s, 1}});
    f.pmiShoesCheckoutClick();
    ASSERT_TRUE(trWaitFor([&] { return !relay.messages().isEmpty(); }, 5000));
    // The message is unpacked in layers: GBK bytes to text, the service envelope, then the
    // checkout data in its content.
    const TSevicePrintCheckOutData slip = TKivService::DecCheckOut(
        TKivService::DecKivServiceData(Gbk::decode(relay.messages().last())).Content);
    EXPECT_EQ(slip.CheckOutID, u"TK1"_s);
    // The fixture's bill has neither a room nor a hand tag, so the slip carries the placeholder
    // words and no empty fields.
    EXPECT_EQ(slip.RoomID, u"无房间号"_s);
    EXPECT_EQ(slip.HandBrandID, u"无手牌号"_s);

    // The invoices of the row's checkout, bill and member.
    QStringList invoices;
    TScopedInvoiceGateway gateway([&](QWidget*, const QString& aCheckOut, const QString& aBill,
                                      const QString& aSupplement, const QString& aClient) {
        invoices << aCheckOut + u'/' + aBill + u'/' + aSupplement + u'/' + aClient;
    });
    onRow(f, u"TK2"_s);
    f.pmmiInvoiceClick();
    // Nothing stands between the two slashes, as this checkout has no supplement. The last part is
    // the member of TK2.
    EXPECT_EQ(invoices, QStringList{u"TK2/RTK2//A0000001"_s});

    // The snapshots: right 273 first; an on-account row is sent to the credit window and the
    // viewer opens on the nearest row before it that is not on account.
    QStringList viewed;
    // Notes the row the viewer would open on, read from the dataset's current record at the time
    // of the call, with the kind and the key field.
    TSnapshotGateway::Install([&](QWidget*, TClientDataSet& aRows, const TDataSetGrid&, int aKind,
                                  const QString& aKey) {
        viewed << u"%1 %2 %3"_s.arg(aRows.FieldByName(u"F_ID"_s)->AsString()).arg(aKind).arg(aKey);
    });
    const auto noViewer = qScopeGuard([] { TSnapshotGateway::Install({}); });
    onRow(f, u"TK4"_s);
    // Without the right there is one message and no viewer, even though the row is also on
    // account.
    gPopedomValue[273 - 1] = u'0';
    boxes.clear();
    f.pmiCaptureClick();
    EXPECT_TRUE(viewed.isEmpty());
    EXPECT_EQ(boxes.shown().size(), 1);
    // A character other than '0' gives the right back, and the same click now gets as far as the
    // on-account check.
    gPopedomValue[273 - 1] = u'6';
    boxes.clear();
    f.pmiCaptureClick();
    EXPECT_EQ(boxes.lastText(), u"[青鸾瞭望]挂账相关抓拍记录请从挂账管理处进入"_s);
    ASSERT_EQ(viewed.size(), 1);
    // The viewer still opens, but on another row than the on-account one.
    EXPECT_FALSE(viewed[0].startsWith(u"TK4 "_s)) << viewed[0].toStdString();
    EXPECT_TRUE(viewed[0].endsWith(u" 1 F_ID"_s)) << viewed[0].toStdString();
}

// F12 opens the export panel where the cashier types; "导  出" writes the listed checkouts
// into the mall's file of the day and keeps the panel's texts for the next opening.
TEST_F(TakingReportWindowTest, F12OpensTheMallExportAndItsTextsAreKept)
{
    // 01:30 on the 2nd still belongs to the evening's business day. The export takes its date and
    // time from this clock, so the file name and lines say the 2nd although the checkouts are of
    // the 1st.
    const ScopedFixedClock clock(QDateTime(QDate(2026, 12, 2), QTime(1, 30)));
    TTakingReporTForm f(nullptr, false);
    f.resize(1366, 768);
    f.show();
    evening(f);
    ASSERT_TRUE(loaded(f));
    EXPECT_FALSE(f.pnlExport->isVisibleTo(&f));
    // Sent to the grid, where the cashier's focus is, so the key has to work from inside the list.
    QTest::keyClick(f.dxgdbbtvMain->view(), Qt::Key_F12);
    ASSERT_TRUE(f.pnlExport->isVisibleTo(&f));
    EXPECT_EQ(f.focusWidget(), f.edtShopID);
    EXPECT_EQ(f.btnExport->text(), u"导  出"_s);
    QTest::keyClicks(f.edtShopID, u"MALL01"_s);
    f.edtWorkID->setText(u"POS2"_s);
    f.edtGoodsId->setText(u"G100"_s);

    onRow(f, u"TK1"_s);
    // The menu is never popped up, so it has to be given its size before its picture is taken.
    f.RowMenu()->adjustSize();
    if (const QString shots = qEnvironmentVariable("KIV_SCREENSHOTS"); !shots.isEmpty()) {
        // The window with its export panel and the row's menu open over the list.
        QApplication::sendPostedEvents();
        QPixmap picture = f.grab();
        const QRect row =
            f.dxgdbbtvMain->view()->visualRect(f.dxgdbbtvMain->view()->currentIndex());
        // The row's rectangle is in viewport coordinates; it is mapped to the window, whose
        // picture the menu is painted on.
        const QPoint at = f.dxgdbbtvMain->view()->viewport()->mapTo(&f, row.center());
        QPainter painter(&picture);
        painter.drawPixmap(at, f.RowMenu()->grab());
        painter.end();
        QDir().mkpath(shots);
        picture.save(shots + u"/TakingReporTForm-actions.png"_s);
    }

    const QString folder = dir.filePath(u"mall"_s);
    QDir().mkpath(folder);
    // Answers in place of the folder dialog, which would otherwise wait for a user.
    TTakingReporTForm::ChooseFolder() = [&](QWidget*, const QString& aCaption) {
        EXPECT_EQ(aCaption, u"请指定文件夹"_s);
        return folder;
    };
    const auto noFolder = qScopeGuard([] { TTakingReporTForm::ChooseFolder() = {}; });
    QTest::mouseClick(f.btnExport, Qt::LeftButton);
    EXPECT_EQ(boxes.lastText(), u"导出完成!"_s);
    // The name is the shop text typed above and the day of the clock: MALL01 and 20261202.
    QFile file(folder + u"/MALL0120261202.txt"_s);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The stored-value checkout TK2 is not the mall's; the row's "实刷" goes in the first amount
    // for cash, in the second for a type with 银行卡.
    const auto practice = [&f](const QString& aID) {
        EXPECT_TRUE(f.cdsCheckOut.Locate(u"F_ID"_s, OleVariant(aID)));
        return f.cdsCheckOut.FieldByName(u"F_PRACTICESUM"_s)->AsCurrency().toString(2);
    };
    const QString tk1 = practice(u"TK1"_s);
    const QString tk3 = practice(u"TK3"_s);
    // A line has five amounts and then their total. TK1 contains 银行卡, so its sum is in the second
    // place; TK3 is cash and has it in the first. The number is the checkout's with an "S" before
    // it, and a line ends with a carriage return and a line feed.
    EXPECT_EQ(Gbk::decode(file.readAll()),
              u"MALL01\tPOS2\t2026/12/02\t0130\tSTK1\tG100\t\t0.00\t"_s + tk1 +
                  u"\t0.00\t0.00\t0.00\t"_s + tk1 +
                  u"\r\n"
                  u"MALL01\tPOS2\t2026/12/02\t0130\tSTK3\tG100\t\t"_s +
                  tk3 + u"\t0.00\t0.00\t0.00\t0.00\t"_s + tk3 + u"\r\n"_s);
    // The query bar's filter holds: only the cash checkout is listed, and exported.
    TClientDataSet conditions;
    for (const QString& c : {u"F_TABLE"_s, u"F_FIELDNAME"_s, u"F_SHOWCAPTION"_s, u"F_TYPE"_s,
                             u"F_BASEFIELD"_s, u"F_BASETABLE"_s})
        conditions.AddFieldDef(c, ftString, 50);
    conditions.CreateDataSet();
    // One condition is enough: the checkout type, compared as a text.
    conditions.AppendRecord(
        {u"T_CHECKOUT"_s, u"F_TYPE"_s, u"结账类型"_s, u"STRING"_s, QString(), QString()});
    f.SearchFrame1->SetTable(u"T_CHECKOUT"_s, &f.cdsCheckOut, conditions);
    f.SearchFrame1->dblcSearchCondition->setCurrentIndex(0);
    // Choosing an entry from code does not run the click handler, so it is called by hand before
    // the text is entered.
    f.SearchFrame1->dblcSearchConditionClick();
    f.SearchFrame1->edtContent->setText(u"现金"_s);
    f.SearchFrame1->bbtnFilterClick();
    // TK1 has the type "现金,银行卡" and is not kept, so the filter compares the whole text and does
    // not look for a part of it.
    ASSERT_EQ(f.dxgdbbtvMain->model()->rowCount(), 1);
    QTest::mouseClick(f.btnExport, Qt::LeftButton);
    // Closed and opened again to read from the start. A single line then shows that the second
    // export replaced the file and did not add to it.
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = Gbk::decode(file.readAll()).split(u"\r\n"_s, Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains(u"\tSTK3\t"_s)) << lines[0].toStdString();

    // The key also works from an edit of the panel, where the focus is after typing.
    QTest::keyClick(f.edtShopID, Qt::Key_F12);
    EXPECT_FALSE(f.pnlExport->isVisibleTo(&f));

    // Made while the first window still exists, so the texts must have been stored by the export
    // or by closing the panel, not when the window is destroyed.
    TTakingReporTForm again(nullptr, false);
    EXPECT_EQ(again.edtShopID->text(), u"MALL01"_s);
    EXPECT_EQ(again.edtWorkID->text(), u"POS2"_s);
    EXPECT_EQ(again.edtGoodsId->text(), u"G100"_s);
}
