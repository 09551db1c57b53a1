#include "WaitingTimeOutWatch.h"

#include "DateTime.h"
#include "dataset/ClientDataSet.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QDateTime kTen(QDate(2026, 12, 17), QTime(10, 0));

struct Item
{
    QString id;
    int estimate;
};

// The board's waiting list: the items with their estimates, entered at 9:30.
void waiting(TClientDataSet& ds, const QList<Item>& aItems)
{
    ds.Close();
    ds.FieldDefs().clear();
    for (const char16_t* f : {u"F_CONSUMEWORKERID", u"F_GOODSID", u"F_ROOMSHOWID", u"F_WORKERID"})
        ds.AddFieldDef(QString::fromUtf16(f), ftWideString, 20);
    ds.AddFieldDef(u"F_PRIORCOSTTIME"_s, ftFloat);
    ds.AddFieldDef(u"F_ENTERDATETIME"_s, ftDateTime);
    ds.CreateDataSet();
    for (const Item& i : aItems)
        ds.AppendRecord({OleVariant(i.id), OleVariant(u"G1"_s), OleVariant(u"101"_s),
                         OleVariant(u"女"_s), OleVariant(double(i.estimate) + 0.6),
                         OleVariant(TDateTime::fromDateTime(kTen.addSecs(-1800)))});
}

// The item's remembered values; aReported: only when the snapshot's filter reports it.
QString row(TClientDataSet& s, const QString& aId, bool aReported = false)
{
    TClientDataSet walk;
    walk.CloneCursor(&s, !aReported);
    if (!walk.Locate(u"F_CONSUMEWORKERID"_s, OleVariant(aId)))
        return u"none"_s;
    const auto t = [&walk](const char16_t* f) {
        const TField* field = walk.FieldByName(QStringView(f));
        return field->IsNull() ? u"-"_s : field->AsString();
    };
    return t(u"F_CURTIME") + u'/' + t(u"F_LASTTIME") + u'/' + t(u"F_ADDTIME");
}

} // namespace

// 10:00 estimate 5, 10:03 estimate 20: 3 minutes passed, so 8 were expected and 12 were added.
TEST(WaitingTimeOutWatchTest, AGrowthBeyondThePassingTimeIsReportedAtTheThreshold)
{
    TClientDataSet snapshot, list;
    waiting(list, {{u"W1"_s, 5}, {u"W2"_s, 30}});
    EXPECT_EQ(TWaitingTimeOutWatch::Update(snapshot, list, 10, kTen), 0)
        << "first sight is never reported above 0";
    EXPECT_EQ(row(snapshot, u"W1"_s), u"-/5/0"_s);
    // W2 falls from 30 to 20: a shorter wait is never reported.
    waiting(list, {{u"W1"_s, 20}, {u"W2"_s, 20}});
    EXPECT_EQ(TWaitingTimeOutWatch::Update(snapshot, list, 10, kTen.addSecs(180)), 1);
    EXPECT_EQ(row(snapshot, u"W1"_s, true), u"8/20/12"_s);
    EXPECT_EQ(row(snapshot, u"W2"_s, true), u"none"_s) << "not reported";
    EXPECT_EQ(row(snapshot, u"W2"_s), u"33/20/-13"_s);
    // The next refresh starts from the new estimate: the growth is reported once.
    EXPECT_EQ(TWaitingTimeOutWatch::Update(snapshot, list, 10, kTen.addSecs(240)), 0);
    EXPECT_EQ(row(snapshot, u"W1"_s), u"21/20/-1"_s);
}

TEST(WaitingTimeOutWatchTest, WholeMinutesOnlyAndGoneItemsLeave)
{
    TClientDataSet snapshot, list;
    waiting(list, {{u"W1"_s, 10}, {u"W2"_s, 10}});
    TWaitingTimeOutWatch::Update(snapshot, list, 1, kTen);
    // 59 seconds add nothing: the same estimate is no growth and no loss.
    waiting(list, {{u"W1"_s, 10}});
    EXPECT_EQ(TWaitingTimeOutWatch::Update(snapshot, list, 0, kTen.addSecs(59)), 1);
    EXPECT_EQ(row(snapshot, u"W1"_s), u"10/10/0"_s);
    snapshot.SetFiltered(false);
    EXPECT_EQ(snapshot.RecordCount(), 1) << "W2 left the waiting list";
    // A threshold of 0 reports a new item at once.
    waiting(list, {{u"W1"_s, 10}, {u"W3"_s, 4}});
    EXPECT_EQ(TWaitingTimeOutWatch::Update(snapshot, list, 0, kTen.addSecs(60)), 2);
    EXPECT_EQ(row(snapshot, u"W3"_s), u"-/4/0"_s);
}

TEST(WaitingTimeOutWatchTest, AClosedListEmptiesTheSnapshotAndItemsStartAgain)
{
    TClientDataSet snapshot, list;
    waiting(list, {{u"W1"_s, 5}});
    TWaitingTimeOutWatch::Update(snapshot, list, 10, kTen);
    TClientDataSet closed;
    EXPECT_EQ(TWaitingTimeOutWatch::Update(snapshot, closed, 10, kTen.addSecs(60)), 0);
    snapshot.SetFiltered(false);
    EXPECT_EQ(snapshot.RecordCount(), 0);
    waiting(list, {{u"W1"_s, 40}});
    EXPECT_EQ(TWaitingTimeOutWatch::Update(snapshot, list, 10, kTen.addSecs(120)), 0);
    EXPECT_EQ(row(snapshot, u"W1"_s), u"-/40/0"_s) << "new again after the closed list";
}
