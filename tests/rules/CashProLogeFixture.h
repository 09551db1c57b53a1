/*
 * Builds the inputs of TCashProLoge as small datasets and reads the priced lines back, so that a
 * test consists of a bill, a payment list and the expected numbers. A test puts members on the
 * server if it needs them, fills the goods list, calls bill() and pay(), then calc(), and looks at
 * the outcome through line() or lineText(). The calculation writes into the same consume dataset
 * that bill() filled. TCashProLoge is used through its class name and holds state between calls,
 * so Reset() stands at both ends of a test.
 */
#pragma once

// A bill of the newer checkout window in datasets of its own (receives, lines, technician
// rows, payment list), the shop's lists in the shared data module, members on an
// in-process server, and the clock fixed on Wednesday 2026-12-16 14:00.

#include "CashCalcFixture.h"

#include "Kiv.CashPro.Loge.h"

#include "../server/journal/InProcessServer.h"
#include "catalogue/CatalogueDataSets.h"

namespace protest {

using namespace Qt::StringLiterals;
using namespace calctest;

// Payment-list rows as the window writes them.
inline RowValues coupon(int aTicketType, const QString& aLine, const char* aRebate,
                        const char* aMoney = "0")
{
    // Type 4 is a coupon and aTicketType its kind: 0 takes off aMoney, 1 discounts the whole bill,
    // 2 discounts the line aLine. aRebate is the percentage still to be paid, so "80" leaves 80 of
    // a line of 100.
    return {{u"F_TYPE"_s, 4},
            {u"F_TICKETTYPE"_s, QString::number(aTicketType)},
            {u"F_CONSUMEID"_s, aLine},
            {u"F_RECEIVEID"_s, u"R1"_s},
            {u"F_REBATE"_s, money(aRebate)},
            {u"F_MONEY"_s, money(aMoney)}};
}
// A manual discount covers the lines of one receive and multiplies with other rebates: 90 on top
// of a coupon of 80 gives 72.
inline RowValues manual(const QString& aReceive, const char* aRebate)
{
    return {{u"F_TYPE"_s, 6}, {u"F_RECEIVEID"_s, aReceive}, {u"F_REBATE"_s, money(aRebate)}};
}
inline RowValues memberCard(const QString& aMember)
{
    return {{u"F_TYPE"_s, 1}, {u"F_CLIENTID"_s, aMember}};
}
// Carries no amount: the presence of a type 0 row is enough to make IsNoCashPayment() false.
inline RowValues cashRow()
{
    return {{u"F_TYPE"_s, 0}};
}

class CashProLogeFixture : public CashCalcFixture
{
public:
    void SetUp() override
    {
        CashCalcFixture::SetUp();
        TCashProLoge::Reset();
        fillRows(receive.get(), {{{u"F_ID"_s, u"R1"_s}, {u"F_USERID"_s, u"admin"_s}},
                                 {{u"F_ID"_s, u"R2"_s}, {u"F_USERID"_s, u"admin"_s}}});
        // The payment list is created bare, so its columns are defined here, before pay() writes
        // the first rows into them.
        payments.AddFieldDef(u"F_TYPE"_s, ftSmallint);
        for (const char16_t* f : {u"F_TICKETTYPE", u"F_CLIENTID", u"F_RECEIVEID", u"F_CONSUMEID",
                                  u"F_KEYID", u"F_TICKETCONSUMETYPE"})
            payments.AddFieldDef(QString::fromUtf16(f), ftString, 30);
        payments.AddFieldDef(u"F_MONEY"_s, ftCurrency);
        payments.AddFieldDef(u"F_REBATE"_s, ftCurrency);
        pay({});
        fillRows(worker.get(), {});
    }
    void TearDown() override
    {
        TCashProLoge::Reset();
        CashCalcFixture::TearDown();
    }

    // The goods list: service goods of VIP price 80 that may be discounted, unless a row
    // says otherwise.
    void proGoods(const QList<RowValues>& aRows)
    {
        QList<RowValues> rows;
        for (RowValues r : aRows) {
            // The default goes in front of the row's own values, so a test that names F_VIPPRICE
            // itself, even as null, has the last word.
            r.prepend({u"F_VIPPRICE"_s, money("80")});
            rows << r;
        }
        goods(rows);
    }
    // The bill's lines, numbered from 1, on R1, list price 100, entered at 14:00.
    void bill(const QList<RowValues>& aRows)
    {
        QList<RowValues> rows;
        int n = 0;
        for (RowValues r : aRows) {
            // Defaults are prepended for the same reason as in proGoods(): a row with its own
            // F_CANREBATE or F_ENTERDATETIME overrides them.
            r.prepend({u"F_ENTERDATETIME"_s, moment("14:00:00")});
            r.prepend({u"F_OLDPRICE"_s, money("100")});
            r.prepend({u"F_AMOUNT"_s, money("1")});
            r.prepend({u"F_USERID"_s, u"admin"_s});
            r.prepend({u"F_CANREBATE"_s, 1});
            r.prepend({u"F_RECEIVEID"_s, u"R1"_s});
            r.prepend({u"F_ID"_s, QString::number(++n)});
            rows << r;
        }
        fillRows(consume.get(), rows);
    }
    void pay(const QList<RowValues>& aRows) { fillRows(&payments, aRows); }
    // Technician rows, numbered W1, W2, ...
    void technicians(const QList<RowValues>& aRows)
    {
        QList<RowValues> rows;
        int n = 0;
        for (RowValues r : aRows) {
            r.prepend({u"F_ID"_s, QString(u"W"_s + QString::number(++n))});
            rows << r;
        }
        fillRows(worker.get(), rows);
    }

    // A member of card type aCardType on the server, with his card type's price switches.
    void serverMember(const QString& aID, const QString& aCardType, int aIsVipPrice,
                      int aIsVipPriceByNoCash, Currency aServeRebate)
    {
        // A card type row is inserted on every call, so two members in one test get different card
        // types. The product rebate is fixed at 100, which leaves aServeRebate as the rebate that
        // can change a price.
        Store& st = server.store();
        st.exec(u"INSERT INTO T_CARDTYPE (F_ID, F_NAME, F_ISVIPPRICE, F_ISVIPPRICEBYNOCASH) "
                u"VALUES (?, ?, ?, ?)"_s,
                {aCardType, aCardType, aIsVipPrice, aIsVipPriceByNoCash});
        st.exec(u"INSERT INTO T_CLIENT (F_ID, F_NAME, F_STATE, F_SHOPID, F_CARDTYPEID, "
                u"F_SERVEREBATE, F_GOODSREBATE) VALUES (?, '会员', '正常', '001', ?, ?, ?)"_s,
                {aID, aCardType, st.driver().moneyValue(aServeRebate),
                 st.driver().moneyValue(Currency(100))});
    }

    void calc()
    {
        TCashProLoge::Init();
        TCashProLoge::Calc(*receive, *consume, *worker, payments);
    }

    // Moves the cursor of consume, and line() and lineText() leave it there, so a test may read
    // further fields of that line directly.
    bool toLine(const QString& aID) { return consume->Locate(u"F_ID"_s, OleVariant(aID)); }
    Currency line(const QString& aID, const char16_t* aField)
    {
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(toLine(aID)) << aID.toStdString();
        return consume->FieldByName(QString::fromUtf16(aField))->AsCurrency();
    }
    QString lineText(const QString& aID, const char16_t* aField)
    {
        EXPECT_TRUE(toLine(aID)) << aID.toStdString();
        return consume->FieldByName(QString::fromUtf16(aField))->AsString();
    }
    Currency row(const QString& aID, const char16_t* aField)
    {
        EXPECT_TRUE(worker->Locate(u"F_ID"_s, OleVariant(aID))) << aID.toStdString();
        return worker->FieldByName(QString::fromUtf16(aField))->AsCurrency();
    }

    // Declared ahead of the datasets, so it is constructed before them and destroyed after them.
    InProcessServer server;
    std::unique_ptr<TClientDataSet> receive = createDataSet(u"TCdsDSSM"_s, u"cdsReceive"_s);
    std::unique_ptr<TClientDataSet> consume = createDataSet(u"TCdsDSSM"_s, u"cdsConsume"_s);
    std::unique_ptr<TClientDataSet> worker = createDataSet(u"TCdsDSSM"_s, u"cdsConsumeWorker"_s);
    TClientDataSet payments{u"cdsPaymentList"_s};
};

} // namespace protest
