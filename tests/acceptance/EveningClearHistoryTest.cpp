/*
 * Seeds stock-in lines on both sides of a year's end, clears the older ones through the window,
 * and checks what stays, what is moved and what is journalled. Both windows are driven by lambdas
 * queued before the menu commands run, so control passes from the dispatcher into a lambda and
 * back. The clearing command has to run before the browsing one, because the browser counts the
 * journal row that the clearing leaves.
 */
#include "EveningDesk.h"

#include "MainCommandDispatcher.h"
#include "Setup/ClearHistoryFrm.h"
#include "store/Store.h"

#include "DateTime.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace EveningClearHistorySteps {

class EveningClearHistory : public EveningDesk
{
protected:
    // Stock-in lines of shop 001: two of last year, one of today.
    void stockIn()
    {
        Store& store = server->server().store();
        const QDate today = Clock::currentDate();
        // Braced initialisers are evaluated left to right, so ++id takes effect before arg(id)
        // reads it. The first line gets 9101 and RKE9101, and the three dates end up as 9101, 9102
        // and 9103 in that order.
        int id = 9100;
        for (const QDate& at :
             {QDate(today.year() - 1, 2, 1), QDate(today.year() - 1, 12, 31), today})
            store.exec(u"INSERT INTO T_STOCKINDETAIL (F_AUTOID, F_ID, F_MONTH, F_DATE, F_GOODSID, "
                       u"F_AMOUNT, F_PRICE, F_USERNAME, F_SHOPID, F_DEPOTID) VALUES (?, ?, ?, ?, "
                       u"'0001', 2, 3, 'admin', '001', '01')"_s,
                       {++id, u"RKE%1"_s.arg(id), at.toString(u"yyyyMM"_s),
                        storeValue(store.driver(), OleVariant(TDateTime::fromDate(at)),
                                   CatalogueFieldType::Date)});
    }
};

} // namespace EveningClearHistorySteps

using EveningClearHistorySteps::EveningClearHistory;

// The owner opens "清除历史数据", ticks the end of the period at the last day of last year and
// "清空入库单", and clears: last year's stock-in lines of shop 001 leave the books, this year's
// stay, and the journal holds one row "清空\入库单" of the owner; "数据清空记录查询" shows it.
TEST_F(EveningClearHistory, TheOwnerClearsLastYearsStockInVouchers)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    stockIn();
    const int lastYear = Clock::currentDate().year() - 1;
    answer({u"ClearHistoryDataForm"_s, u"99-ClearHistoryDataForm"_s,
            [this, lastYear](QWidget& aWindow) {
                auto* w = qobject_cast<TClearHistoryDataForm*>(&aWindow);
                // A failed ASSERT in here returns from the lambda only; the test body carries on
                // to its own checks.
                ASSERT_NE(w, nullptr);
                QTest::mouseClick(w->Period.cbEnd, Qt::LeftButton);
                // The last second of 31 December takes in the line dated that very day, the later
                // of the two that must go.
                w->Period.dtpEnd->setDateTime(
                    QDateTime(QDate(lastYear, 12, 31), QTime(23, 59, 59)));
                QTest::mouseClick(w->cbKind[ClearHistory::kStockIn], Qt::LeftButton);
                shot(*w, u"99-ClearHistoryDataForm"_s);
                // The reply to the confirmation is queued first, because the question is asked
                // while the click is being handled.
                boxes.answerNext(IDYES);
                QTest::mouseClick(w->btnClear, Qt::LeftButton);
                EXPECT_EQ(boxes.lastText(), u"清除成功!"_s);
                QTest::mouseClick(w->btnReturn, Qt::LeftButton);
            }});
    // Starts at -1, so a browser that never opened can't be mistaken for one that listed no rows.
    int shown = -1;
    answer(
        {u"ClearHistoryBrowseForm"_s, u"99-ClearHistoryBrowseForm"_s, [&shown](QWidget& aWindow) {
             auto* w = qobject_cast<TClearHistoryBrowseForm*>(&aWindow);
             ASSERT_NE(w, nullptr);
             shown = w->cdsLog.RecordCount();
             shot(*w, u"99-ClearHistoryBrowseForm"_s);
             QTest::mouseClick(w->btnReturn, Qt::LeftButton);
         }});
    // Declared before the dispatcher that receives its address, so it is destroyed after it.
    QWidget desk;
    TMainCommandDispatcher menu{&desk};
    menu.Run(u"mmiClearDataClick"_s, u"清除历史数据"_s);
    menu.Run(u"mmiClearHistoryBrowseClick"_s, u"清空记录查询"_s);
    EXPECT_TRUE(answered());
    // The bound 9100 limits the query to the lines seeded here; only today's, 9103, may remain.
    EXPECT_EQ(column(u"SELECT F_AUTOID FROM T_STOCKINDETAIL WHERE F_AUTOID > 9100 ORDER BY "
                     u"F_AUTOID"_s),
              QStringList{u"9103"_s});
    EXPECT_EQ(column(u"SELECT F_AUTOID FROM KIV_CLEARED_T_STOCKINDETAIL ORDER BY F_AUTOID"_s),
              (QStringList{u"9101"_s, u"9102"_s}));
    // The doubled backslash is a C++ escape: the stored note holds a single one.
    EXPECT_EQ(column(u"SELECT F_NOTE || '|' || F_USERNAME || '|' || F_SHOPID FROM "
                     u"T_CLEARHISTORY"_s),
              QStringList{u"清空\\入库单|admin|001"_s});
    EXPECT_EQ(shown, 1);
}
