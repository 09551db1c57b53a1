#include "CashPro/CheckoutProLogic.h"

#include "dataset/ClientDataSet.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace checkoutprologictest {

Currency m(const char* text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

// A dataset of text fields (names ending in "!" are money, "?" Boolean) and its rows.
void rows(TClientDataSet& ds, const QStringList& fields, const QList<QStringList>& values)
{
    for (QString f : fields) {
        if (f.endsWith(u'!'))
            ds.AddFieldDef(f.chopped(1), ftCurrency);
        else if (f.endsWith(u'?'))
            ds.AddFieldDef(f.chopped(1), ftBoolean);
        else if (f == u"F_TYPE"_s)
            ds.AddFieldDef(f, ftInteger);
        else
            ds.AddFieldDef(f, ftString, 30);
    }
    ds.CreateDataSet();
    for (const QStringList& row : values) {
        ds.Append();
        for (int i = 0; i < fields.size(); ++i) {
            if (row[i].isEmpty())
                continue;
            TField* f = ds.Field(i);
            if (f->DataType() == ftCurrency)
                f->SetAsCurrency(m(row[i].toLatin1().constData()));
            else if (f->DataType() == ftBoolean)
                f->SetAsBoolean(row[i] == u"1"_s);
            else if (f->DataType() == ftInteger)
                f->SetAsInteger(row[i].toInt());
            else
                f->SetAsString(row[i]);
        }
        ds.Post();
    }
    ds.MergeChangeLog();
}

TEST(CheckoutProLogic, TypeButtonsGoEightAPage)
{
    QStringList shop;
    for (int i = 1; i <= 8; ++i)
        shop << u"类型%1"_s.arg(i);
    const QStringList ten = TCheckoutProLogic::CheckoutTypes(shop);
    ASSERT_EQ(ten.size(), 10);
    EXPECT_EQ(ten.mid(0, 2), (QStringList{u"现金"_s, u"储值卡"_s}));

    const auto first = TCheckoutProLogic::TypePage(ten, 1);
    EXPECT_EQ(first.More, u"更多"_s);
    EXPECT_EQ(first.Captions[7], u"类型6"_s);
    const auto second = TCheckoutProLogic::TypePage(ten, TCheckoutProLogic::NextPage(1, 10));
    EXPECT_EQ(second.Page, 2);
    EXPECT_EQ(second.More, u"回首页"_s);
    EXPECT_EQ(second.Captions[0], u"类型7"_s);
    EXPECT_EQ(second.Captions[1], u"类型8"_s);
    EXPECT_TRUE(second.Captions[2].isEmpty());
    EXPECT_EQ(TCheckoutProLogic::NextPage(2, 10), 1);

    // Up to eight types: one page that stays where it is.
    const QStringList five = TCheckoutProLogic::CheckoutTypes(shop.mid(0, 3));
    const auto only = TCheckoutProLogic::TypePage(five, 3);
    EXPECT_EQ(only.Page, 1);
    EXPECT_EQ(only.More, u"回首页"_s);
    EXPECT_EQ(TCheckoutProLogic::NextPage(1, 5), 1);
}

TEST(CheckoutProLogic, ContinueModeTakesThePayIdThenTheGroup)
{
    struct Case
    {
        const char* name;
        QList<QStringList> open; // F_ID, F_PAYID, F_JOINID
        bool single;
        QStringList want;
    };
    const Case cases[] = {
        {"a later bill's pay id takes its bills",
         {{u"R1"_s, u""_s, u"J1"_s}, {u"R2"_s, u"P1"_s, u""_s}}, false,
         {u"'R2'"_s, u"'R8'"_s}},
        {"the group replaces the bills", {{u"R1"_s, u""_s, u""_s}, {u"R2"_s, u""_s, u"J1"_s}},
         false, {u"'R5'"_s, u"'R6'"_s}},
        {"alone", {{u"R1"_s, u""_s, u""_s}, {u"R2"_s, u""_s, u"J1"_s}}, true,
         {u"'R1'"_s, u"'R2'"_s}},
        {"nothing open", {}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TClientDataSet open;
        rows(open, {u"F_ID"_s, u"F_PAYID"_s, u"F_JOINID"_s}, c.open);
        const QStringList got = TCheckoutProLogic::ContinueReceives(
            open,
            [](const QString& pay) {
                return pay == u"P1"_s ? QStringList{u"R8"_s, u"R2"_s} : QStringList{};
            },
            [](const QString& join) {
                return join == u"J1"_s ? QStringList{u"R6"_s, u"R5"_s} : QStringList{};
            },
            c.single);
        EXPECT_EQ(got, c.want);
    }
    EXPECT_EQ(TCheckoutProLogic::NothingOpenText(1), u"房间未开单, 请重试!"_s);
    EXPECT_EQ(TCheckoutProLogic::NothingOpenText(2), u"手牌无接待信息, 请重试!"_s);
}

TEST(CheckoutProLogic, PriorCheckoutMixesAreRefusedInEitherOrder)
{
    using P = TCheckoutProLogic::TPriorCheck;
    struct Case
    {
        QStringList priors;
        P want;
        QString id;
    };
    const Case cases[] = {{{u"K1"_s, u""_s}, P::Mixed, {}},
                          {{u""_s, u"K1"_s}, P::Mixed, {}},
                          {{u"K1"_s, u"K2"_s}, P::Different, {}},
                          {{u"K1"_s, u"K1"_s}, P::Ok, u"K1"_s},
                          {{u""_s, u""_s}, P::Ok, {}}};
    for (const Case& c : cases) {
        TClientDataSet bills;
        QList<QStringList> values;
        for (const QString& p : c.priors)
            values << QStringList{u"R"_s + QString::number(values.size()), p};
        rows(bills, {u"F_ID"_s, u"F_PRIORCHECKOUTID"_s}, values);
        QString id = u"old"_s;
        EXPECT_EQ(TCheckoutProLogic::CheckPrior(bills, id), c.want) << c.priors.join(u'/').toStdString();
        EXPECT_EQ(id, c.id);
    }
}

TEST(CheckoutProLogic, TotalsAndTheOddmentComeFromTheRestDue)
{
    TClientDataSet lines;
    rows(lines,
         {u"F_ID"_s, u"F_CHECKED?"_s, u"F_RECEIVABLESUM!"_s, u"F_GATHERINGSUM!"_s,
          u"F_TICKETMONEY!"_s, u"F_SOURCERECEIVEID"_s},
         {{u"L1"_s, u"1"_s, u"100"_s, u"80"_s, u"0"_s, u""_s},
          {u"L2"_s, u"1"_s, u"20.5"_s, u"20.5"_s, u"10"_s, u""_s},
          {u"L3"_s, u"0"_s, u"50"_s, u"50"_s, u"0"_s, u""_s},
          {u"L4"_s, u"1"_s, u"30"_s, u"30"_s, u"0"_s, u"R0"_s}});
    const auto open = TCheckoutProLogic::Sum(lines, false, m("100"));
    EXPECT_EQ(open.Checked, (QStringList{u"L1"_s, u"L2"_s, u"L4"_s}));
    EXPECT_EQ(open.Receivable, m("150.5"));
    EXPECT_EQ(open.Gathering, m("130.5"));
    EXPECT_EQ(open.Rebate, m("20"));
    EXPECT_EQ(open.Ticket, m("10"));
    EXPECT_EQ(open.Rest, m("30.5"));
    // Under a prior checkout a line moved in from another bill is not this bill's.
    const auto prior = TCheckoutProLogic::Sum(lines, true, m("100"));
    EXPECT_EQ(prior.Checked, (QStringList{u"L1"_s, u"L2"_s}));
    EXPECT_EQ(prior.Rest, m("0.5"));

    struct Hint
    {
        const char* rest;
        const char* max;
        const char* want;
    };
    for (const Hint& h : {Hint{"0.5", "1", "0.5"}, Hint{"0.5", "0", "0"}, Hint{"0", "5", "0"},
                          Hint{"-2", "5", "0"}, Hint{"5", "5", "0"}})
        EXPECT_EQ(TCheckoutProLogic::OddmentHint(m(h.rest), m(h.max)), m(h.want))
            << h.rest << " " << h.max;

    QString message;
    EXPECT_TRUE(TCheckoutProLogic::CheckOddment(m("0.5"), m("5"), m("0.5"), message));
    EXPECT_FALSE(TCheckoutProLogic::CheckOddment(m("6"), m("5"), m("10"), message));
    EXPECT_EQ(message, u"零头不能大于5"_s);
    EXPECT_FALSE(TCheckoutProLogic::CheckOddment(m("3"), m("5"), m("2"), message));
    EXPECT_EQ(message, u"零头不能大于5"_s);
    EXPECT_FALSE(TCheckoutProLogic::CheckOddment(m("0"), m("5"), m("2"), message));
    EXPECT_TRUE(message.isEmpty());
}

TEST(CheckoutProLogic, PaymentRowsAndTheHandDiscount)
{
    TClientDataSet list;
    rows(list, {u"F_TYPE"_s, u"F_NAME"_s, u"F_MONEY!"_s},
         {{u"0"_s, u"现金"_s, u"0"_s}, {u"0"_s, u"银行卡"_s, u"10"_s}});
    EXPECT_TRUE(TCheckoutProLogic::IsRepeatedZero(list, u"现金"_s, Currency()));
    EXPECT_FALSE(TCheckoutProLogic::IsRepeatedZero(list, u"银行卡"_s, Currency()));
    EXPECT_FALSE(TCheckoutProLogic::IsRepeatedZero(list, u"现金"_s, m("5")));
    EXPECT_EQ(TCheckoutProLogic::RepeatedZeroText(u"现金"_s), u"不允许输入多次0金额[现金]"_s);

    EXPECT_EQ(TCheckoutProLogic::PaymentRemark(u"现金"_s, m("30.50")), u"现金付款30.5元"_s);
    EXPECT_EQ(TCheckoutProLogic::RebateRemark(m("80")), u"手工折扣80"_s);
    EXPECT_EQ(TCheckoutProLogic::OddmentRemark(m("0.5")), u"抹去零头[0.5]"_s);
    EXPECT_EQ(TCheckoutProLogic::PromotionRemark(u"周三"_s), u"促销活动[周三]"_s);

    using A = TCheckoutProLogic::TRebateAction;
    struct Case
    {
        const char* typed;
        bool hasRow;
        A want;
        const char* kept;
    };
    for (const Case& c : {Case{"150", false, A::Nothing, "100"}, Case{"150", true, A::Remove, "100"},
                          Case{"100", true, A::Remove, "100"}, Case{"-1", false, A::Nothing, "100"},
                          Case{"80", true, A::Record, "80"}, Case{"0", false, A::Record, "0"}}) {
        Currency r = m(c.typed);
        EXPECT_EQ(TCheckoutProLogic::RebateAction(r, c.hasRow), c.want) << c.typed;
        EXPECT_EQ(r, m(c.kept));
    }
}

TEST(CheckoutProLogic, CheckoutTimeAndEditGuard)
{
    const QDateTime now(QDate(2026, 12, 16), QTime(14, 0));
    EXPECT_EQ(TCheckoutProLogic::ClampCheckoutTime(now.addSecs(60), now), now);
    EXPECT_EQ(TCheckoutProLogic::ClampCheckoutTime(now.addMonths(-7), now), now.addMonths(-6));
    EXPECT_EQ(TCheckoutProLogic::ClampCheckoutTime(now.addDays(-3), now), now.addDays(-3));

    EXPECT_TRUE(TCheckoutProLogic::LockedForEditText(true, false, false).isEmpty());
    EXPECT_TRUE(TCheckoutProLogic::LockedForEditText(false, true, true).startsWith(u"提成明细不正确"_s));
    EXPECT_TRUE(TCheckoutProLogic::LockedForEditText(true, true, true).startsWith(u"当前订单已预结账"_s));
    EXPECT_EQ(TCheckoutProLogic::LockedForEditText(true, false, true), u"手牌已锁定, 请解锁后再进行操作"_s);
}

} // namespace checkoutprologictest
