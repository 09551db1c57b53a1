/*
 * Gives pricing tests a small bill in a known state: global parameters, shop, user, clock and
 * engine context are set before a test and undone after it. A test fills goods, bill lines and,
 * where needed, a member or tickets through short helpers, prices the bill with priceAll and reads
 * the results back by line id. The engine is handed pointers to objects the fixture owns, so its
 * context is reset at both ends of a test.
 */
#pragma once

// A bill in the shared datasets, filled from small code tables, with the clock fixed on
// Wednesday 2026-12-16 14:00 and the engine's context on the data module.

#include "Kiv.Cash.Behavior.h"
#include "Kiv.CashBehavior.Calc.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "ParameterRecord.h"
#include "../server/routines/RoutinesFixture.h"
#include "datamodules/SharedDataModules.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// gtest shows texts as text.
inline void PrintTo(const QString& aText, std::ostream* aOut)
{
    *aOut << '"' << aText.toStdString() << '"';
}
// Both overloads stand in the global namespace, as QString does, because gtest finds PrintTo
// through the argument's namespace. A list prints as [1:P1; 2:P1].
inline void PrintTo(const QStringList& aTexts, std::ostream* aOut)
{
    *aOut << '[' << aTexts.join(QStringLiteral("; ")).toStdString() << ']';
}

namespace calctest {

using namespace Qt::StringLiterals;

// Day 16 is the fixed clock's day, so at("13:00:00") lies one hour before the test's "now".
inline QDateTime at(const char* aTime, int aDay = 16)
{
    return QDateTime(QDate(2026, 12, aDay), QTime::fromString(QString::fromLatin1(aTime)));
}
inline OleVariant moment(const char* aTime, int aDay = 16)
{
    return OleVariant(TDateTime::fromDateTime(at(aTime, aDay)));
}
inline OleVariant timeOfDay(const char* aTime)
{
    return OleVariant(TDateTime::fromTime(QTime::fromString(QString::fromLatin1(aTime))));
}
// The parse result is dereferenced directly, so the text has to be a valid amount such as "50" or
// "-50".
inline OleVariant money(const char* aText)
{
    return OleVariant(*Currency::parse(QString::fromLatin1(aText)));
}
inline Currency cash(const char* aText)
{
    return *Currency::parse(QString::fromLatin1(aText));
}

class CashCalcFixture : public ::testing::Test
{
public:
    void SetUp() override
    {
        savedSystem = gSystemParameter;
        savedShop = gShopWorkerQueueParameter;
        gSystemParameter = TSystemParameter();
        gShopWorkerQueueParameter = TShopWorkerQueueParameter();
        // Tests that look at newly made ids expect them to start with this shop id and a dash.
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        Clock::setFixed(at("14:00:00"));
        TCashBaseBehavior::ResetContext();
        counter = -10000;
        TCashBaseBehavior::SetConsumeAutoIDRef(&counter);
        fillRows(modules.Base().cdsT_TICKETTYPE, {{{u"F_ID"_s, u"M"_s}, {u"F_FACTORTYPE"_s, 0}},
                                                  {{u"F_ID"_s, u"D2"_s}, {u"F_FACTORTYPE"_s, 2}}});
        // The one receive of the bill; lines() books its rows on R1 by default.
        fillRows(cds().cdsReceive, {{{u"F_USERID"_s, u"admin"_s},
                                     {u"F_ID"_s, u"R1"_s},
                                     {u"F_SHOPID"_s, u"001"_s},
                                     {u"F_ROOMID"_s, u"0101"_s},
                                     {u"F_DATETIME"_s, moment("13:00:00")}}});
    }
    // gtest calls this before it destroys the fixture, so the context is reset while the counter
    // and the datasets given to the engine still exist.
    void TearDown() override
    {
        TCashBaseBehavior::ResetContext();
        Clock::setSource({});
        gSystemParameter = savedSystem;
        gShopWorkerQueueParameter = savedShop;
        gShopID.clear();
        gUserName.clear();
    }

    TCdsDSSM& cds() { return modules.Cds(); }
    TClientDataSet& consume() { return *cds().cdsConsume; }

    // The goods list; every item may be discounted unless its row says otherwise.
    void goods(const QList<RowValues>& aRows)
    {
        QList<RowValues> rows;
        for (RowValues r : aRows) {
            r.prepend({u"F_CANREBATE"_s, OleVariant(1)});
            r.prepend({u"F_GOODSTYPENAME"_s, u"服务项目"_s});
            r.prepend({u"F_COSTTYPE"_s, u"元"_s});
            rows << r;
        }
        fillRows(cds().cdsVGoods, rows);
    }
    // The bill's lines, as loaded from the server (no pending changes).
    void lines(const QList<RowValues>& aRows)
    {
        // Defaults are prepended, so a value named by the row itself comes after its default: a
        // row with F_AMOUNT 2 counts as two, and one with its own F_ID keeps it. Otherwise ids run
        // "1", "2", "3" in list order, which is how tests address lines.
        QList<RowValues> rows;
        int n = 0;
        for (RowValues r : aRows) {
            r.prepend({u"F_AMOUNT"_s, money("1")});
            r.prepend({u"F_USERID"_s, u"admin"_s});
            r.prepend({u"F_CANREBATE"_s, 1});
            r.prepend({u"F_RECEIVEID"_s, u"R1"_s});
            r.prepend({u"F_ID"_s, QString::number(++n)});
            rows << r;
        }
        fillRows(cds().cdsConsume, rows);
    }
    // Moves the cursor of the bill itself, so a following Edit or Delete acts on the line found;
    // value() and text() move it too.
    bool to(const QString& aID) { return consume().Locate(u"F_ID"_s, OleVariant(aID)); }
    Currency value(const QString& aID, const char16_t* aField)
    {
        EXPECT_TRUE(to(aID)) << aID.toStdString();
        return consume().FieldByName(QString::fromUtf16(aField))->AsCurrency();
    }
    QString text(const QString& aID, const char16_t* aField)
    {
        EXPECT_TRUE(to(aID)) << aID.toStdString();
        return consume().FieldByName(QString::fromUtf16(aField))->AsString();
    }
    // A member of card type aCardType with the given class rebates and balance.
    void member(const QString& aCardType, const RowValues& aValues,
                const RowValues& aCardTypeValues = {})
    {
        // Client M1 points at this card type through F_CARDTYPEID. Extra values are appended to
        // both rows, after the defaults such as the balance of 500.
        RowValues type = {{u"F_ID"_s, aCardType}, {u"F_CANGOODSTYPE"_s, u"123456"_s}};
        type += aCardTypeValues;
        fillRows(cds().cdsVCardType, {type});
        RowValues client = {{u"F_ID"_s, u"M1"_s},
                            {u"F_CARDTYPEID"_s, aCardType},
                            {u"F_CANCOSTMONEY"_s, money("500")}};
        client += aValues;
        fillRows(cds().cdsClient, {client});
    }
    // Tickets in use on the bill, registered with the engine; their other required fields
    // do not matter here.
    void useTickets(const QList<RowValues>& aRows)
    {
        TClientDataSet& tickets = *cds().cdsTicketEdit;
        fillRows(&tickets, aRows);
        for (int i = 0; i < tickets.FieldCount(); ++i)
            tickets.Field(i)->SetRequired(false);
        // Registered after filling and relaxing the fields, so the engine gets a dataset that is
        // ready to be posted to. An empty list still sets up the dataset, without tickets.
        TCashBaseBehavior::SetTicketEditCds(&tickets);
    }
    void priceAll()
    {
        TCashCalcBehavior::CalcConsumeRebate(u"-1"_s);
        TCashCalcBehavior::CalcConsumeSumPrice(u"-1"_s, false);
    }

    // Declared before modules, which opens on its path; members are destroyed in reverse order, so
    // the modules are gone before the directory is removed.
    QTemporaryDir dir;
    TSharedDataModules modules{dir.path()};
    TSystemParameter savedSystem;
    TShopWorkerQueueParameter savedShop;
    int counter = -10000;
};

} // namespace calctest
