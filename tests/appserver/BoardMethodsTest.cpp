/*
 * Calls the room board's server methods through the two room proxies and checks what a station
 * reads back. Each test writes its bill straight into the server's store, which tells the board
 * nothing, then announces the change or asks for a preparation, and reads the rooms again. Room
 * data comes back as a packet in a named parameter, as a JSON array, or as a variant with a
 * separate total. The order of bill, announcement and read matters, because a read answers from
 * data prepared earlier.
 */
#include "DialectStore.h"

#include "../server/TestServer.h"
#include "proxies/RoomRuleClient.h"
#include "proxies/RoomStateRuleClient.h"

#include "DateTime.h"
#include "Exception.h"
#include "dataset/DataPacket.h"
#include "dataset/DataPacketCodec.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kBoardShop = u"001"_s;
const QString kBoardRoom = u"0010001"_s;

// The board methods as a station reaches them: the real server on loopback,
// its demo chain on SQLite or PostgreSQL.
class BoardMethodsTest : public DialectPooledServerTest
{
protected:

    Store& store() { return server->server().store(); }

    // A bill opened on the first room, as a station's save leaves it.
    void openBill()
    {
        store().exec(
            u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_DATETIME, F_AMOUNT, F_EARNEST, "
            u"F_USERID, F_ISSTROKECARD) VALUES ('R1', ?, ?, ?, 2, 0, 'admin', 0)"_s,
            {kBoardShop, kBoardRoom, Clock::currentDateTime()});
    }

    // An unknown room records a failure without ending the test and returns an empty string, so a
    // caller that expects an empty field still fails when the room itself is missing.
    static QString field(const TParams& list, const QString& room, const QString& name)
    {
        const auto rooms = DataPacketCodec::decode(list.ParamByName(u"ROOMDATA").AsBytes());
        const int id = rooms->fieldIndex(u"F_ROOMID");
        for (int r = 0; r < rooms->recordCount(); ++r) {
            if (rooms->value(r, id).toString() == room)
                return rooms->value(r, rooms->fieldIndex(name)).toString();
        }
        ADD_FAILURE() << "no room " << room.toStdString();
        return {};
    }

    // Text that is not a JSON array records a failure and comes back as an empty array, so the
    // size checks of the callers fail as well.
    static QJsonArray rooms(const QString& json)
    {
        const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8());
        EXPECT_TRUE(doc.isArray()) << json.toStdString();
        return doc.array();
    }
};

bool isStationTime(const QString& text)
{
    // Checks the shape alone, so "2025-13-99 99:99:99" would match too. The anchors keep out
    // milliseconds or a zone after the seconds.
    static const QRegularExpression format(u"^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"_s);
    return format.match(text).hasMatch();
}

} // namespace

TEST_P(BoardMethodsTest, AChangeNoticedShowsInTheNextRoomRead)
{
    const TParams before = TRoomStateRuleClient().GetOnlyRoomForShow(kBoardShop);
    EXPECT_TRUE(isStationTime(before.ParamByName(u"ROOMLASTMODIFYTIME").AsString()));
    EXPECT_EQ(before.FindParam(u"HANDBRANDDATA"), nullptr);
    EXPECT_EQ(field(before, kBoardRoom, u"F_RECEIVEID"_s), QString());

    openBill();
    TRoomRuleClient().AsyncNotifyGenerateRoom(kBoardShop);
    // No wait stands between the notice and this read, so the read itself has to bring the
    // announced change.
    const TParams after = TRoomStateRuleClient().GetOnlyRoomForShow(kBoardShop);
    EXPECT_EQ(field(after, kBoardRoom, u"F_STATE"_s), u"未点单"_s);
    EXPECT_EQ(field(after, kBoardRoom, u"F_RECEIVEID"_s), u"R1"_s);
    EXPECT_EQ(field(after, kBoardRoom, u"F_AMOUNT"_s), u"2"_s);

    const TParams all = TRoomStateRuleClient().GetRoomForShow(kBoardShop);
    const auto tags = DataPacketCodec::decode(all.ParamByName(u"HANDBRANDDATA").AsBytes());
    EXPECT_GT(tags->recordCount(), 0);
    EXPECT_EQ(field(all, kBoardRoom, u"F_STATE"_s), u"未点单"_s);
}

TEST_P(BoardMethodsTest, PreparingForShowReturnsWithTheNewData)
{
    // This first read gets the rooms prepared while no bill exists. Without it the read after
    // openBill could be the first one and show the bill although no preparation was asked for.
    TRoomStateRuleClient().GetOnlyRoomForShow(kBoardShop);
    // A change nobody announced stays out of the prepared data ...
    openBill();
    EXPECT_EQ(
        field(TRoomStateRuleClient().GetOnlyRoomForShow(kBoardShop), kBoardRoom, u"F_RECEIVEID"_s),
        QString());
    // ... until a preparation, which is over when the call returns.
    TRoomRuleClient().GenerateRoomFastForShow(kBoardShop);
    EXPECT_EQ(
        field(TRoomStateRuleClient().GetOnlyRoomForShow(kBoardShop), kBoardRoom, u"F_RECEIVEID"_s),
        u"R1"_s);
}

TEST_P(BoardMethodsTest, FastRoomFiltersAreValueListsAndNothingMatchingIsAnEmptyArray)
{
    openBill();
    TRoomRuleClient p;
    p.AsyncNotifyGenerateRoom(kBoardShop);
    const int roomCount = int(rooms(p.GetFastRoomJsonByShopID(kBoardShop, {}, {}, {}, {})).size());
    // With a single room the state filter below would prove nothing, since one row would come back
    // filtered or not.
    ASSERT_GT(roomCount, 1);

    const QJsonArray ordered =
        rooms(p.GetFastRoomJsonByShopID(kBoardShop, u" ('未点单')"_s, {}, {}, {}));
    ASSERT_EQ(ordered.size(), 1);
    EXPECT_EQ(ordered[0].toObject().value(u"F_ROOMID").toString(), kBoardRoom);
    EXPECT_EQ(ordered[0].toObject().value(u"F_STATE").toString(), u"未点单"_s);

    // The one bill turns one room to 未点单 and the others stay 空闲, so both states together must give
    // the full count again.
    const QJsonArray both =
        rooms(p.GetFastRoomJsonByShopID(kBoardShop, u" ('空闲','未点单')"_s, {}, {}, {}));
    EXPECT_EQ(both.size(), roomCount);
    EXPECT_EQ(p.GetFastRoomJsonByShopID(kBoardShop, u"'已结账'"_s, {}, {}, {}), u"[]"_s);
    EXPECT_EQ(p.GetFastRoomJsonByShopID(kBoardShop, {}, {}, u"999"_s, {}), u"[]"_s);
    EXPECT_EQ(p.GetFastRoomJsonByShopID(u"不存在"_s, {}, {}, {}, {}), u"[]"_s);
    EXPECT_TRUE(isStationTime(p.GetFastLastFreshTimeByShopID(kBoardShop)));

    // Text that is no value list is refused; it never reaches the database.
    struct Case
    {
        QString states, types, floors, amounts, refusal;
    };
    const Case bad[] = {
        {u"'空闲') OR ('1'='1"_s, {}, {}, {}, u"房间状态列表格式错误"_s},
        {{}, u"'01'; DELETE FROM T_ROOM; --"_s, {}, {}, u"房间类型列表格式错误"_s},
        {{}, {}, u"1) UNION SELECT F_PASSWORD FROM T_USER --"_s, {}, u"楼层列表格式错误"_s},
        {{}, {}, {}, u"'4"_s, u"房间人数列表格式错误"_s},
    };
    for (const Case& c : bad) {
        try {
            p.GetFastRoomJsonByShopID(kBoardShop, c.states, c.types, c.floors, c.amounts);
            ADD_FAILURE() << c.refusal.toStdString();
        } catch (const EKivException& e) {
            EXPECT_TRUE(e.message().contains(c.refusal)) << e.message().toStdString();
        }
    }
    // The second refused text holds a DELETE on this table, so an unchanged count shows that it
    // did not run.
    QSqlQuery q = store().exec(u"SELECT COUNT(*) FROM T_ROOM WHERE F_SHOPID = ?"_s, {kBoardShop});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), roomCount);
}

TEST_P(BoardMethodsTest, RoomStatesCarryTheGuestsCheckedInAtTheirOwnOrdinal)
{
    openBill();
    TRoomRuleClient p;
    p.AsyncNotifyGenerateRoom(kBoardShop);
    // Starts at a value that is no guest count, so the 2 expected below, the bill's F_AMOUNT, must
    // have been written by the call.
    int total = -1;
    const OleVariant rows = p.GetVByShopIDForRoomState(kBoardShop, u"'11','12'"_s, {}, total);
    EXPECT_EQ(total, 2);
    ASSERT_NE(rows.packet(), nullptr);
    EXPECT_GT(rows.packet()->recordCount(), 1);
    EXPECT_THROW(p.GetVByShopIDForRoomState(kBoardShop, u"'11"_s, {}, total), EKivException);
}

KIV_INSTANTIATE_FOR_DIALECTS(BoardMethodsTest);
