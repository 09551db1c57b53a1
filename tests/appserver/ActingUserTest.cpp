#include "DialectStore.h"

#include "../server/TestServer.h"
#include "core/AccessGate.h"
#include "core/AppServer.h"
#include "core/LoginTokens.h"
#include "dataset/ClientDataSet.h"
#include "methods/AttendanceRuleMethods.h"
#include "methods/ClientRuleMethods.h"
#include "methods/ConsumeRuleMethods.h"
#include "methods/DayLockRuleMethods.h"
#include "methods/FloorRuleMethods.h"
#include "methods/LoginLogRuleMethods.h"
#include "methods/ServerMethods.h"
#include "methods/SupplementRuleMethods.h"
#include "methods/TempAccreditRuleMethods.h"
#include "methods/UserRuleMethods.h"
#include "methods/WorkerQueueParameterRuleMethods.h"

#include "ConnectionPool.h"
#include "DateTime.h"
#include "Rights.h"
#include "rpc/RpcScram.h"

#include <QSet>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <tuple>

using namespace Qt::StringLiterals;

namespace acting_user_test {

const QString kAdminPw = u"admin-pw"_s;
const QString kCashierPw = u"cash-pw"_s;

// What a call answers: the server's refusal text, or empty when it was not refused (the
// handler ran, whatever it answered).
QString refusalOf(RpcClient& c, const QString& method, const RpcParams& params)
{
    try {
        c.call(method, params);
        return {};
    } catch (const ERpcServerError& e) {
        return e.className() == u"EAccessDenied"_s ? e.message() : QString();
    }
}

// A change set that adds floors (id, name, shop).
OleVariant newFloors(const QList<std::tuple<int, QString, QString>>& rows)
{
    TClientDataSet floors;
    floors.AddFieldDef(u"F_AUTOID"_s, ftInteger);
    floors.AddFieldDef(u"F_NAME"_s, ftString, 30);
    floors.AddFieldDef(u"F_SHOPID"_s, ftString, 10);
    floors.CreateDataSet();
    for (const auto& [id, name, shop] : rows)
        floors.AppendRecord({OleVariant(id), OleVariant(name), OleVariant(shop)});
    return floors.Delta();
}

// The words the station's own check would show for the entry, without the rights
// catalogue (the demo chain's is empty).
QString expectedRefusal(const RpcAccess& a)
{
    switch (a.refusal) {
    case RpcAccess::Refusal::Text:
        return a.text.toString();
    case RpcAccess::Refusal::Named:
        return u"对不起，您没有该权限！"_s;
    case RpcAccess::Refusal::Default:
        break;
    }
    return u"您没有此操作的权限!"_s;
}

// The real server on the demo chain, on both databases; the administrator holds every
// right, the cashier the front desk's.
class ActingUserTest : public DialectServerTest
{
public:
    void SetUp() override
    {
        DialectServerTest::SetUp();
        if (IsSkipped())
            return;
        server->setPassword(u"admin"_s, kAdminPw);
        server->setPassword(u"cashier"_s, kCashierPw);
    }
    void TearDown() override { TestServer::removePool(); }

    Store& store() { return server->server().store(); }
    QVariant value(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0) : QVariant();
    }
    std::unique_ptr<RpcClient> bare()
    {
        auto c = std::make_unique<RpcClient>(
            std::make_unique<RpcTcpTransport>(server->clientSettings()));
        c->open();
        return c;
    }
    QString cashierRights()
    {
        return value(u"SELECT F_POPEDOMVALUE FROM T_USER WHERE F_USERNAME = '收银员'"_s).toString();
    }
    // A member with nothing on the card, whom a right holder may delete.
    void addEmptyMember(int autoId, const QString& id)
    {
        store().exec(u"INSERT INTO T_CLIENT (F_AUTOID, F_ID, F_NAME, F_STATE, F_CANCOSTMONEY, "
                     u"F_INTEGRAL, F_REBATE, F_SERVEREBATE, F_SERVEREBATE1, F_SERVEREBATE2, "
                     u"F_SERVEREBATE3, F_GOODSREBATE, F_GOODSREBATE1, F_ISSMSAWOKE, "
                     u"F_ISSMSMONTHFEE, F_LIMITMONEY, F_CANDEBTMONEY, F_SHOPID) VALUES "
                     u"(?, ?, '空卡', '正常', 0, 0, 100, 100, 100, 100, 100, 100, 100, 0, 0, 0, "
                     u"0, '001')"_s,
                     {autoId, id});
    }
    // Whether a read that needs a login is served to a connection of its own presenting
    // the station and token.
    bool served(const RpcActor& actor)
    {
        return presenting(actor.station, actor.token, TUserRule::GetAll, {rpcParam(0, false)}).ok;
    }
    // A call on a connection of its own that presents the given station and token.
    RpcReply presenting(const QByteArray& station, const QByteArray& token, const RpcMethodInfo& m,
                        const RpcParams& params)
    {
        RpcTcpTransport t(server->clientSettings());
        t.open();
        RpcRequest r{1, m.fullName(), params};
        r.actor = {station, token, false};
        return t.exchange(r);
    }
};

// Every method of the tables that asks a right: a user without it is refused in the
// window's words before the handler runs, and a connection that never logged in is told
// to log in, whatever it sends.
TEST_P(ActingUserTest, EveryRightOfTheTablesRefusesAUserWithoutItAndAConnectionWithoutALogin)
{
    auto cashier = server->openClient(u"cashier"_s, kCashierPw);
    auto nobody = bare();
    const QString rights = cashierRights();
    const std::shared_ptr<const RpcDispatcher> d = server->server().dispatcher();
    int checked = 0;
    for (const RpcAccess* a : allServerAccess()) {
        const QString name = a->method->fullName();
        if (a->kind != RpcAccess::Kind::Right || !d->has(name) || d->isNotSupported(name))
            continue;
        SCOPED_TRACE(name.toStdString());
        const RpcParams params = plainInputs(*a->method);
        EXPECT_EQ(refusalOf(*nobody, name, params), AccessGate::notLoggedInText());
        bool held = a->allOf;
        for (const int r : a->rightsFor(params)) {
            if (r > 0)
                held = a->allOf ? held && HasRightChar(rights, r) : held || HasRightChar(rights, r);
        }
        if (held)
            continue;
        EXPECT_EQ(refusalOf(*cashier, name, params), expectedRefusal(*a));
        ++checked;
    }
    EXPECT_GT(checked, 50);
}

TEST_P(ActingUserTest, AConnectionThatNeverLoggedInIsServedOnlyTheOpenMethods)
{
    auto nobody = bare();
    const std::shared_ptr<const RpcDispatcher> d = server->server().dispatcher();
    for (const RpcMethodInfo* m : allServerMethods()) {
        const QString name = m->fullName();
        if (!d->has(name) || d->isNotSupported(name))
            continue;
        const RpcAccess* a = d->access(name);
        if (a && a->kind == RpcAccess::Kind::Open)
            continue;
        EXPECT_EQ(refusalOf(*nobody, name, plainInputs(*m)), AccessGate::notLoggedInText())
            << name.toStdString();
    }
}

struct StoredCase
{
    const char* name;
    std::function<void(ActingUserTest&)> prepare;
    std::function<QString(RpcClient&)> call; // the refusal, or empty
    QString refusal;
    std::function<bool(ActingUserTest&)> stored;
};

// A money, delete or setup call as a user with the right is carried out; without it, it
// is refused with the window's words and nothing is stored.
TEST_P(ActingUserTest, ARightHolderStoresAndAUserWithoutTheRightStoresNothing)
{
    QList<StoredCase> cases = {
        {"DeleteAMember", [](ActingUserTest& t) { t.addEmptyMember(999, u"A0000999"_s); },
         [](RpcClient& c) {
             return refusalOf(c, TClientRule::DeleteByID.fullName(), {rpcParam(0, u"A0000999"_s)});
         },
         u"对不起，您没有该权限！"_s,
         [](ActingUserTest& t) {
             return t.value(u"SELECT COUNT(*) FROM T_CLIENT WHERE F_ID = 'A0000999'"_s).toInt() ==
                    0;
         }},
        {"SaveAFloor", [](ActingUserTest&) {},
         [](RpcClient& c) {
             return refusalOf(c, TFloorRule::Save.fullName(),
                              {rpcParam(0, newFloors({{990, u"九楼"_s, u"001"_s}}))});
         },
         u"对不起，您没有该权限！"_s,
         [](ActingUserTest& t) {
             return t.value(u"SELECT COUNT(*) FROM T_FLOOR WHERE F_AUTOID = 990"_s).toInt() == 1;
         }},
        {"ChangeARechargesPayment",
         [](ActingUserTest& t) {
             t.store().exec(u"INSERT INTO T_SUPPLEMENT (F_AUTOID, F_ID, F_TYPE, F_CLIENTID, "
                            u"F_USERID, F_DATETIME, F_SHOPID) VALUES (990, 'S990', '现金', "
                            u"'A0000001', 'admin', ?, '001')"_s,
                            {Clock::currentDateTime()});
         },
         [](RpcClient& c) {
             return refusalOf(
                 c, TSupplementRule::UpDateSupplementType.fullName(),
                 {rpcParam(0, u"S990"_s), rpcParam(1, u"银联卡"_s), rpcParam(2, u"OP990"_s)});
         },
         u"您没有此操作的权限!"_s,
         [](ActingUserTest& t) {
             return t.value(u"SELECT F_TYPE FROM T_SUPPLEMENT WHERE F_AUTOID = 990"_s).toString() ==
                    u"银联卡"_s;
         }},
    };
    // Copying every parameter of one shop over another's is the parameter editor's (20).
    cases.append(
        {"CopyShopParameters",
         [](ActingUserTest& t) {
             t.store().exec(u"DELETE FROM T_WORKERQUEUEPARAMETER WHERE F_ID = 'CopyMark'"_s);
             t.store().exec(u"INSERT INTO T_WORKERQUEUEPARAMETER (F_ID, F_VALUE, F_SHOPID, "
                            u"F_ISHIDE) VALUES ('CopyMark', 'x', '001', 1)"_s);
         },
         [](RpcClient& c) {
             return refusalOf(c, TWorkerQueueParameterRule::CopyParameterBetweenShops.fullName(),
                              {rpcParam(0, u"001"_s), rpcParam(1, u"002"_s)});
         },
         u"对不起，您没有该权限！"_s,
         [](ActingUserTest& t) {
             return t.value(u"SELECT COUNT(*) FROM T_WORKERQUEUEPARAMETER WHERE F_ID = "
                            u"'CopyMark' AND F_SHOPID = '002'"_s)
                        .toInt() == 1;
         }});
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cashier of this case lacks the floors' right too.
        store().exec(u"UPDATE T_USER SET F_POPEDOMVALUE = ? WHERE F_USERNAME = '收银员'"_s,
                     {QString(307, u'5').replace(0, 4, u"6666"_s)});
        c.prepare(*this);
        auto cashier = server->openClient(u"cashier"_s, kCashierPw);
        EXPECT_EQ(c.call(*cashier), c.refusal);
        EXPECT_FALSE(c.stored(*this));
        auto admin = server->openClient(u"admin"_s, kAdminPw);
        EXPECT_EQ(c.call(*admin), QString());
        EXPECT_TRUE(c.stored(*this));
    }
}

// A token the server did not issue, one that lapsed, and one of another station are no
// login: the call is refused and runs nothing.
TEST_P(ActingUserTest, AForgedLapsedOrBorrowedTokenIsNoLogin)
{
    auto a = server->openClient(u"admin"_s, kAdminPw);
    quint64 generation = 0;
    const RpcActor own = a->station()->actor(generation);
    ASSERT_FALSE(own.token.isEmpty());
    ASSERT_GE(own.token.size(), 16) << "at least 128 bits";
    const auto refusal = [](const RpcReply& r) { return r.ok ? QString() : r.errorMessage; };

    EXPECT_TRUE(served(own)) << "the station's own token on another of its connections";
    EXPECT_EQ(refusal(presenting(own.station, RpcScram::randomBytes(32), TUserRule::GetAll,
                                 {rpcParam(0, false)})),
              AccessGate::lapsedText());
    EXPECT_EQ(refusal(presenting(RpcScram::randomBytes(16), own.token, TUserRule::GetAll,
                                 {rpcParam(0, false)})),
              AccessGate::lapsedText())
        << "station A's token presented by station B";

    // Unused for longer than the idle limit, it lapses.
    LoginTokens& logins = *server->server().logins();
    const qint64 later = logins.nowMs() + logins.idleMs() + 1000;
    logins.setClock([later] { return later; });
    EXPECT_EQ(refusal(presenting(own.station, own.token, TUserRule::GetAll, {rpcParam(0, false)})),
              AccessGate::lapsedText());
    logins.setClock({});
}

TEST_P(ActingUserTest, ANewLoginOfTheStationOrItsPoolGoingEndsItsToken)
{
    auto a = server->openClient(u"admin"_s, kAdminPw);
    quint64 generation = 0;
    const RpcActor first = a->station()->actor(generation);
    server->logIn(*a, u"cashier"_s, kCashierPw);
    const RpcActor second = a->station()->actor(generation);
    ASSERT_NE(first.token, second.token);
    EXPECT_FALSE(served(first));
    EXPECT_TRUE(served(second));

    // The station's pool ends its login when it goes.
    server->installPool(2, 5000);
    const RpcActor pooled = GetConnectionPool().Station()->actor(generation);
    ASSERT_FALSE(pooled.token.isEmpty());
    EXPECT_TRUE(served(pooled));
    TestServer::removePool();
    EXPECT_FALSE(served(pooled));
}

// The one-time authorisation: another user's check lends the right to the station's next
// call that needs it, once and within a minute; the journal takes one row per grant.
TEST_P(ActingUserTest, AGrantIsTakenByExactlyOneCallWithinAMinute)
{
    auto cashier = server->openClient(u"cashier"_s, kCashierPw);
    const auto lend = [&] {
        int state = -1;
        ASSERT_TRUE(
            cashier->invoke(TUserRule::CheckUserAccredit, u"admin"_s, kAdminPw, 116, false, state));
    };
    const auto deleteMember = [&](const QString& id) {
        return refusalOf(*cashier, TClientRule::DeleteByID.fullName(), {rpcParam(0, id)});
    };
    addEmptyMember(901, u"A0000901"_s);
    addEmptyMember(902, u"A0000902"_s);

    EXPECT_FALSE(deleteMember(u"A0000901"_s).isEmpty()) << "no grant yet";
    lend();
    EXPECT_EQ(deleteMember(u"A0000901"_s), QString());
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_CLIENT WHERE F_ID = 'A0000901'"_s).toInt(), 0);
    EXPECT_FALSE(deleteMember(u"A0000902"_s).isEmpty()) << "the grant was taken";

    // A grant lapses after a minute unused.
    lend();
    LoginTokens& logins = *server->server().logins();
    const qint64 later = logins.nowMs() + LoginTokens::GrantMs + 1000;
    logins.setClock([later] { return later; });
    EXPECT_FALSE(deleteMember(u"A0000902"_s).isEmpty());
    logins.setClock({});

    // Another station's grant lends nothing here.
    auto other = server->openClient(u"cashier"_s, kCashierPw);
    int state = -1;
    ASSERT_TRUE(
        other->invoke(TUserRule::CheckUserAccredit, u"admin"_s, kAdminPw, 116, false, state));
    EXPECT_FALSE(deleteMember(u"A0000902"_s).isEmpty());
}

// The board's clock start asks right 216 of the acting user, its clock end 217; a manager's
// grant of 216 serves one start.
TEST_P(ActingUserTest, TheBoardsClockStartAndEndAskTheirOwnRights)
{
    // The cashier holds 217 (clock end) and not 216 (clock start).
    QString rights(307, u'5');
    rights[216] = u'6';
    store().exec(u"UPDATE T_USER SET F_POPEDOMVALUE = ? WHERE F_USERNAME = '收银员'"_s, {rights});
    auto cashier = server->openClient(u"cashier"_s, kCashierPw);
    const auto clock = [&](bool aStart) {
        return refusalOf(*cashier, TConsumeRule::UpdateTimeByAutoIdList.fullName(),
                         {rpcParam(0, u"'none'"_s), rpcParam(1, u"1001"_s), rpcParam(2, aStart),
                          rpcParam(3, false)});
    };
    EXPECT_EQ(clock(true), u"您没有此操作的权限!"_s);
    EXPECT_EQ(clock(false), QString());
    int state = -1;
    ASSERT_TRUE(
        cashier->invoke(TUserRule::CheckUserAccredit, u"admin"_s, kAdminPw, 216, false, state));
    EXPECT_EQ(clock(true), QString()) << "the grant serves one start";
    EXPECT_EQ(clock(true), u"您没有此操作的权限!"_s) << "and only one";
}

// The room board records a technician going out and back with the queue state in one call:
// the going-out right (214) serves, as do the clocking rights; without any of them it is
// refused.
TEST_P(ActingUserTest, GoingOutFromTheBoardTakesTheGoingOutRight)
{
    const auto callAs = [&](int aRight) {
        QString rights(307, u'5');
        if (aRight > 0)
            rights[aRight - 1] = u'6';
        store().exec(u"UPDATE T_USER SET F_POPEDOMVALUE = ? WHERE F_USERNAME = '收银员'"_s,
                     {rights});
        auto cashier = server->openClient(u"cashier"_s, kCashierPw);
        return refusalOf(*cashier, TAttendanceRule::SaveAttenDance.fullName(),
                         plainInputs(TAttendanceRule::SaveAttenDance));
    };
    EXPECT_EQ(callAs(0), u"您没有此操作的权限!"_s);
    for (int right : {15, 243, 214})
        EXPECT_EQ(callAs(right), QString()) << right;
}

TEST_P(ActingUserTest, TheJournalTakesOneRowPerGrantAndNamesTheStationsUser)
{
    store().exec(u"INSERT INTO T_POPEDOM (F_ID, F_NAME, F_VALUE) VALUES (116, '删除会员', 116)"_s);
    auto cashier = server->openClient(u"cashier"_s, kCashierPw);
    const auto journal = [&](const QString& id, const QString& grantor, const QString& right) {
        TClientDataSet row;
        for (const char16_t* f : {u"F_ID", u"F_SHOPID", u"F_USERID", u"F_USERNAME",
                                  u"F_POPEDOMNAME", u"F_ACCREDITTYPE"})
            row.AddFieldDef(QString::fromUtf16(f), ftString, 50);
        row.AddFieldDef(u"F_DATETIME"_s, ftDateTime);
        row.CreateDataSet();
        row.AppendRecord({OleVariant(id), OleVariant(u"001"_s), OleVariant(u"admin"_s),
                          OleVariant(grantor), OleVariant(right), OleVariant(u"用户授权"_s),
                          OleVariant(Clock::now())});
        int errors = -1;
        QString message;
        cashier->invoke(TTempAccreditRule::Save, row.Delta(), errors, message);
        return errors;
    };
    EXPECT_EQ(journal(u"J1"_s, u"admin"_s, u"删除会员"_s), 1) << "no grant given";
    int state = -1;
    ASSERT_TRUE(
        cashier->invoke(TUserRule::CheckUserAccredit, u"admin"_s, kAdminPw, 116, false, state));
    EXPECT_EQ(journal(u"J2"_s, u"admin"_s, u"结帐信息"_s), 1) << "another right";
    EXPECT_EQ(journal(u"J3"_s, u"admin"_s, u"删除会员"_s), 0);
    EXPECT_EQ(journal(u"J4"_s, u"admin"_s, u"删除会员"_s), 1) << "one row per grant";
    EXPECT_EQ(value(u"SELECT F_USERID FROM T_TEMPACCREDIT WHERE F_ID = 'J3'"_s).toString(),
              u"cashier"_s)
        << "the station's user, not the row's word";
}

// Two stations, two users, their calls interleaved over two connections each: every row
// the server writes names the user of its own station.
TEST_P(ActingUserTest, InterleavedStationsEachActAsTheirOwnUser)
{
    const auto pool = [&] {
        TFixedConnectionPool::SetLogFunction([](const QString&) {});
        return std::make_unique<TFixedConnectionPool>(
            u"127.0.0.1"_s, QString::fromUtf16(TestServer::User),
            QString::fromUtf16(TestServer::Password), server->port(), 2, 60000, 600000, 5000,
            server->transportFactory());
    };
    auto a = pool();
    auto b = pool();
    {
        IConnection c = a->GetConnection();
        server->logIn(c.Connection(), u"admin"_s, kAdminPw);
    }
    {
        IConnection c = b->GetConnection();
        server->logIn(c.Connection(), u"cashier"_s, kCashierPw);
    }
    const auto logRow = [](int n) {
        TClientDataSet row;
        row.AddFieldDef(u"F_USERNAME"_s, ftString, 50);
        row.AddFieldDef(u"F_OPERATION"_s, ftString, 50);
        row.AddFieldDef(u"F_DATETIME"_s, ftDateTime);
        row.AddFieldDef(u"F_SHOPID"_s, ftString, 10);
        row.AddFieldDef(u"F_REMARK"_s, ftString, 200);
        row.CreateDataSet();
        // The row claims somebody else.
        row.AppendRecord({OleVariant(u"mallory"_s), OleVariant(u"登录"_s), OleVariant(Clock::now()),
                          OleVariant(u"001"_s), OleVariant(QString::number(n))});
        return row.Delta();
    };
    int n = 0;
    for (int round = 0; round < 3; ++round) {
        IConnection a1 = a->GetConnection();
        IConnection b1 = b->GetConnection();
        IConnection a2 = a->GetConnection();
        IConnection b2 = b->GetConnection();
        for (RpcClient* c :
             {&a1.Connection(), &b1.Connection(), &a2.Connection(), &b2.Connection()}) {
            int errors = -1;
            QString message;
            c->invoke(TLoginLogRule::Save, logRow(n++), errors, message);
            ASSERT_EQ(errors, 0) << message.toStdString();
        }
    }
    QSqlQuery q = store().exec(u"SELECT F_REMARK, F_USERNAME FROM T_LOGINLOG"_s);
    int rows = 0;
    while (q.next()) {
        ++rows;
        // Rows 0, 2, 4, ... came from station A.
        EXPECT_EQ(q.value(1).toString(), q.value(0).toInt() % 2 == 0 ? u"admin"_s : u"cashier"_s);
    }
    EXPECT_EQ(rows, 12);
}

// A user acts on the shops of his shop group: a row of another shop is refused whole.
TEST_P(ActingUserTest, ARowOfAShopOutsideTheUsersGroupIsRefused)
{
    store().exec(u"INSERT INTO T_USER (F_USERNAME, F_PASSWORD, F_POPEDOMVALUE, F_USEFULSTATE, "
                 u"F_SHOPID) VALUES ('far', ?, ?, 0, '009')"_s,
                 {hashUserPassword(u"far-pw"_s), QString(307, u'6')});
    auto far = server->openClient(u"far"_s, u"far-pw"_s);
    int errors = -1;
    QString message;
    far->invoke(TFloorRule::Save,
                newFloors({{991, u"他店"_s, u"001"_s}, {992, u"本店"_s, u"009"_s}}), errors,
                message);
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(message.contains(u"您不能对其它店数据进行操作!"_s)) << message.toStdString();
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_FLOOR WHERE F_AUTOID IN (991, 992)"_s).toInt(), 0);
}

// The card clocking judged on the server stores a row and moves a queue for the shop the
// station names: a user outside that shop's group is refused and nothing is stored.
TEST_P(ActingUserTest, ACardClockingOfAShopOutsideTheUsersGroupIsRefused)
{
    store().exec(u"INSERT INTO T_USER (F_USERNAME, F_PASSWORD, F_POPEDOMVALUE, F_USEFULSTATE, "
                 u"F_SHOPID) VALUES ('far', ?, ?, 0, '009')"_s,
                 {hashUserPassword(u"far-pw"_s), QString(307, u'6')});
    auto far = server->openClient(u"far"_s, u"far-pw"_s);
    const QString worker =
        value(u"SELECT F_ARCHIVESID FROM T_WORKER WHERE F_SHOPID = '001' ORDER BY F_ID"_s)
            .toString();
    QString message, number, name, photo, schedule, caption, queueState, rowState;
    int refusal = 0, leave = 0, onDuty = 0, late = 0;
    try {
        far->invoke(TAttendanceRule::ClockAttendance, u"001"_s, worker, QString(),
                    u"2026-06-01 09:58:00"_s, u"2026-06-01"_s, 0,
                    int(TAttendanceRule::ClockCheckWorker | TAttendanceRule::ClockDecide),
                    u"001S01"_s, u"08:00:00"_s, u"03:00:00"_s, 0, message, refusal, number, name,
                    photo, leave, schedule, caption, queueState, rowState, onDuty, late);
        ADD_FAILURE() << "stored for another shop: " << message.toStdString();
    } catch (const ERpcServerError& e) {
        EXPECT_EQ(e.message(), u"您不能对其它店数据进行操作!"_s);
    }
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_ATTENDANCE WHERE F_WORKERID = ?"_s, {worker}).toInt(),
              0);
}

// The users window's reset sets a password without the old one; nobody else can.
TEST_P(ActingUserTest, OnlyTheUsersRightResetsAnotherUsersPassword)
{
    auto cashier = server->openClient(u"cashier"_s, kCashierPw);
    EXPECT_FALSE(
        cashier->invoke(TUserRule::UpdatePassword, u"admin"_s, u"taken-over"_s, u"guess"_s));
    auto admin = server->openClient(u"admin"_s, kAdminPw);
    EXPECT_TRUE(admin->invoke(TUserRule::UpdatePassword, u"cashier"_s, u"123456"_s, QString()));
    EXPECT_NO_THROW(server->openClient(u"cashier"_s, u"123456"_s));
    EXPECT_TRUE(checkUserPassword(
        value(u"SELECT F_PASSWORD FROM T_USER WHERE F_USERNAME = 'admin'"_s).toString(), kAdminPw));
}

// Every method declared to change nothing, and every one served before a login (but the
// login's own, which journal it), called over the demo shop with the plainest inputs and
// with the demo shop's id for every text: the store finds no row changed. The calls run in
// process on this thread, so the store's count of this thread's connection is the call's.
TEST_P(ActingUserTest, EveryReadAndEveryOpenMethodChangesNoRowOverTheDemoShop)
{
    const QSet<QString> openThatWrite = {u"TUserRule.Login"_s, u"TUserRule.LoginWithFingerPrint"_s,
                                         u"TUserRule.UpdatePassword"_s,
                                         u"TSystemRule.SynchDateTime"_s};
    const std::shared_ptr<const RpcDispatcher> d = server->server().dispatcher();
    RpcSession session;
    d->startSession(session);
    quint32 seq = 0;
    const RpcReply login = d->dispatch(
        session,
        {++seq, TUserRule::Login.fullName(), {rpcParam(0, u"admin"_s), rpcParam(1, kAdminPw)}});
    ASSERT_TRUE(login.ok) << login.errorMessage.toStdString();
    QStringList changed;
    int called = 0;
    for (const RpcAccess* a : allServerAccess()) {
        const QString name = a->method->fullName();
        const bool read = a->kind == RpcAccess::Kind::Read;
        const bool open = a->kind == RpcAccess::Kind::Open && !openThatWrite.contains(name);
        if ((!read && !open) || !d->has(name) || d->isNotSupported(name))
            continue;
        for (const QString& text : {QString(), u"001"_s}) {
            const StoreChanges before = store().changesOnThisThread();
            const RpcReply r = d->dispatch(session, {++seq, name, plainInputs(*a->method, text)});
            const StoreChanges after = store().changesOnThisThread();
            ++called;
            if (r.errorClass == u"EReadChangedRows"_s)
                changed << r.errorMessage;
            else if (after.rows != before.rows)
                changed << name + u" ("_s + after.table + u')';
            else
                continue;
            break;
        }
    }
    changed.removeDuplicates();
    changed.sort();
    EXPECT_TRUE(changed.isEmpty()) << changed.join(u'\n').toStdString();
    EXPECT_GT(called, 1000);
}

KIV_INSTANTIATE_FOR_DIALECTS(ActingUserTest);

} // namespace acting_user_test
