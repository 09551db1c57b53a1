#include "DialectStore.h"

#include "methods/ClientRuleMethods.h"
#include "methods/ServerMethods.h"
#include "methods/ShopLists.h"
#include "methods/SupplementRuleMethods.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/SupplementRuleClient.h"
#include "store/InList.h"
#include "store/ShopArgument.h"

#include "DateTime.h"
#include "Exception.h"
#include "dataset/ClientDataSet.h"
#include "rpc/RpcFrame.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

#include <utility>

using namespace Qt::StringLiterals;

// Whatever a station sends as a shop or a shop list, no served method reads more shops
// into it than it names: a malformed list is refused, an empty one stands for every shop
// only where its method declares so, and a write never acts on every shop.
namespace shop_lists_test {

using ShopLists::Argument;
using ShopLists::Use;

// Lists a hostile station might send: every one names no shop, or a shop and garbage.
const QStringList kHostile = {u"''"_s,       u"','"_s,          u"' '"_s,
                              u"'001',''"_s, u"'001' OR 1=1"_s, u"001'--"_s};
const QString kNoSuchShop = u"999"_s;

// What a well-behaved station would send for a parameter it has nothing to say about;
// other shop arguments of the method name a real shop, aOtherShops.
RpcParams request(const RpcMethodInfo& m, int ordinal, const QString& shop,
                  const QString& aOtherShops = QStringLiteral("001"))
{
    RpcParams params;
    for (int i = 0; i < m.paramCount; ++i) {
        const RpcKinds k = m.params[i].kinds;
        if (m.params[i].direction == RpcDirection::Out)
            continue;
        if (i == ordinal)
            params.push_back(rpcParam(i, shop));
        else if (ShopLists::find(m, i))
            params.push_back(rpcParam(i, aOtherShops));
        else if (k == RpcAnyKind || (k & rpcKind(RpcType::Null)))
            params.push_back({i, RpcType::Null, {}});
        else if (k & rpcKind(RpcType::WideString))
            params.push_back(rpcParam(i, QString()));
        else if (k & rpcKind(RpcType::Int32))
            params.push_back(rpcParam(i, 0));
        else if (k & rpcKind(RpcType::Int64))
            params.push_back(rpcParam(i, qint64(0)));
        else if (k & rpcKind(RpcType::Bool))
            params.push_back(rpcParam(i, false));
        else if (k & rpcKind(RpcType::Currency))
            params.push_back(rpcParam(i, Currency()));
        else if (k & rpcKind(RpcType::DateTime))
            params.push_back(rpcParam(i, TDateTime(0.0)));
        else
            params.push_back(rpcParam(i, 0.0));
    }
    return params;
}

// A write says no by failing, by a false or empty result or by a message in an out.
bool refused(const RpcMethodInfo& m, const RpcReply& r)
{
    if (!r.ok)
        return true;
    for (const RpcParam& p : r.params) {
        if (m.hasResult && p.ordinal == m.resultOrdinal() &&
            ((p.type == RpcType::Bool && !p.value.toBool()) ||
             (p.type == RpcType::WideString && p.value.toString().isEmpty())))
            return true;
        if (p.ordinal < m.paramCount && m.params[p.ordinal].direction != RpcDirection::In &&
            p.type == RpcType::WideString && !p.value.toString().isEmpty())
            return true;
    }
    return false;
}

QByteArray answer(RpcReply r)
{
    r.seq = 0;
    return RpcFrame::encodeReply(r);
}

// Each proxy call of the station, as "TClientRule.GetVByShopID" to the names of the
// arguments it passes, in ordinal order.
QHash<QString, QStringList> proxyCalls()
{
    static const QRegularExpression call(
        uR"(\bcall\w*\(\s*(T?\w+)::(\w+)\s*((?:,[^;]*)?)\)\s*;)"_s);
    QHash<QString, QStringList> calls;
    const QDir dir(QStringLiteral(KIV_PROXY_SOURCE_DIR));
    for (const QString& name : dir.entryList({u"*.cpp"_s}, QDir::Files)) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        for (auto it = call.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            QStringList args;
            for (QString a : m.captured(3).split(u',', Qt::SkipEmptyParts)) {
                a = a.trimmed();
                a.remove(QRegularExpression(u"^RpcVar<[^>]*>\\{|[{}]"_s));
                args << a.trimmed();
            }
            calls.insert(m.captured(1) + u'.' + m.captured(2), args);
        }
    }
    return calls;
}

class ShopListsTest : public DialectServerTest
{
protected:
    void SetUp() override
    {
        DialectServerTest::SetUp();
        if (IsSkipped())
            return;
        AppServer& s = server->server();
        dispatcher = AppServer::makeDispatcher(s.settings(), s.store(), s.board());
        dispatcher->setLog({});
        session.user = QString::fromUtf16(TestServer::User);
        dispatcher->startSession(session);
        // As the administrator of every shop: a refusal the walk sees is then the shop
        // argument's, never a missing login's or right's.
        const RpcReply login = dispatcher->dispatch(
            session, {0,
                      u"TUserRule.Login"_s,
                      {rpcParam(0, u"admin"_s), rpcParam(1, server->adminPassword())}});
        ASSERT_TRUE(login.ok) << login.errorMessage.toStdString();
        const RpcParam* loggedIn = rpcFind(login.params, TUserRule::Login.resultOrdinal());
        ASSERT_TRUE(loggedIn && loggedIn->value.toBool());
        businessOfTheFirstShop();
    }

    // The demo chain has no bills: shop 001 gets a member's open bill with a line, a
    // checked-out one and a recharge, so that a read widened to every shop shows them.
    void businessOfTheFirstShop()
    {
        auto first = [&](const QString& sql) {
            QSqlQuery q = exec(sql);
            return q.next() ? q.value(0).toString() : QString();
        };
        const QString member = first(u"SELECT MIN(F_ID) FROM T_CLIENT WHERE F_SHOPID = '001'"_s);
        const QString room = first(u"SELECT MIN(F_ID) FROM T_ROOM WHERE F_SHOPID = '001'"_s);
        const QString goods = first(u"SELECT MIN(F_ID) FROM T_GOODS"_s);
        ASSERT_FALSE(member.isEmpty() || room.isEmpty() || goods.isEmpty());
        const QDateTime now = QDateTime::currentDateTime();
        const QVariant price = server->server().store().driver().moneyValue(Currency(98));
        for (const auto& [id, checkout] :
             {std::pair{u"G13R1"_s, QString()}, std::pair{u"G13R2"_s, u"G13K1"_s}}) {
            exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_CLIENTID, F_DATETIME, "
                 u"F_AMOUNT, F_EARNEST, F_USERID, F_ISSTROKECARD, F_CHECKOUTID) "
                 u"VALUES (?, '001', ?, ?, ?, 1, ?, 'admin', 0, ?)"_s,
                 {id, room, member, now.addSecs(-3600), price,
                  checkout.isEmpty() ? QVariant() : QVariant(checkout)});
            exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_STARTDATETIME, "
                 u"F_ENTERDATETIME, F_AMOUNT, F_PRICE, F_GATHERINGSUM, F_USERID) "
                 u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'admin')"_s,
                 {QString(id + u'C'), id, goods, now.addSecs(-3000), now.addSecs(-3000),
                  server->server().store().driver().moneyValue(Currency(1)), price, price});
        }
        exec(u"INSERT INTO T_CHECKOUT (F_ID, F_DATETIME, F_SHOPID, F_CLIENTID, F_CONSUME, "
             u"F_GATHERING, F_GATHERINGSUM) VALUES ('G13K1', ?, '001', ?, ?, ?, ?)"_s,
             {now.addSecs(-600), member, price, price, price});
        exec(u"INSERT INTO T_SUPPLEMENT (F_AUTOID, F_ID, F_CLIENTID, F_DATETIME, F_SHOPID, "
             u"F_MONEY) VALUES (91301, 'G13S1', ?, ?, '001', ?)"_s,
             {member, now.addSecs(-1200), price});
    }

    RpcReply call(const RpcMethodInfo& m, const RpcParams& params)
    {
        return dispatcher->dispatch(session, {1, m.fullName(), params});
    }
    // Shop 002 in a shop group of its own, and its clerk, who holds every right, logged in on
    // a session of his own.
    void clerkOfALoneShop(RpcSession& oClerk)
    {
        exec(u"INSERT INTO T_SHOPGROUP (F_AUTOID, F_NAME, F_UNIVERSALLYTYPE) VALUES (2, '独立店', "
             u"0)"_s);
        exec(u"UPDATE T_SHOPGROUPDETAIL SET F_SHOPGROUPAUTOID = 2 WHERE F_SHOPID = '002'"_s);
        exec(u"INSERT INTO T_USER (F_USERNAME, F_PASSWORD, F_POPEDOMVALUE, F_USEFULSTATE, "
             u"F_SHOPID) VALUES ('clerk2', ?, ?, 0, '002')"_s,
             {hashUserPassword(u"clerk2-pw"_s), QString(307, u'6')});
        oClerk.user = QString::fromUtf16(TestServer::User);
        dispatcher->startSession(oClerk);
        const RpcReply login = dispatcher->dispatch(
            oClerk,
            {0, u"TUserRule.Login"_s, {rpcParam(0, u"clerk2"_s), rpcParam(1, u"clerk2-pw"_s)}});
        ASSERT_TRUE(login.ok) << login.errorMessage.toStdString();
        const RpcParam* loggedIn = rpcFind(login.params, TUserRule::Login.resultOrdinal());
        ASSERT_TRUE(loggedIn && loggedIn->value.toBool());
    }
    QSqlQuery exec(const QString& sql, const QVariantList& binds = {})
    {
        return server->server().store().exec(sql, binds);
    }

    // Every row of every table of the database, the server's own ones included, as text.
    QStringList dump()
    {
        QStringList out;
        QStringList tables = server->server().store().database().tables();
        tables.sort();
        for (const QString& t : std::as_const(tables)) {
            QSqlQuery q = exec(u"SELECT * FROM "_s + t);
            QStringList rows;
            while (q.next()) {
                QStringList cells;
                for (int i = 0; i < q.record().count(); ++i)
                    cells << (q.isNull(i) ? u"<null>"_s : q.value(i).toString());
                rows << t + u": "_s + cells.join(u'|');
            }
            rows.sort();
            out << rows;
        }
        return out;
    }

    // Sends the argument every hostile text; a read must answer as for a shop that does
    // not exist or refuse, a write must refuse.
    void walk(const Argument& a)
    {
        const RpcMethodInfo& m = *a.method;
        const std::string name = m.fullName().toStdString() + " #" + std::to_string(a.ordinal);
        // An empty text names no shop unless declared otherwise; a write over every row of
        // the shops refuses it.
        QStringList texts = kHostile;
        if (a.use == Use::EveryRow || (a.use == Use::Read && !a.emptyIsEveryShop))
            texts << QString();
        const QByteArray none =
            a.use == Use::Read ? answer(call(m, request(m, a.ordinal, kNoSuchShop))) : QByteArray();
        for (const QString& text : texts) {
            const RpcReply reply = call(m, request(m, a.ordinal, text));
            if (a.use == Use::Read)
                EXPECT_TRUE(!reply.ok || answer(reply) == none)
                    << name << " answers [" << text.toStdString() << "] as more than no shop";
            else
                EXPECT_TRUE(refused(m, reply)) << name << " takes [" << text.toStdString() << "]";
        }
    }

    std::shared_ptr<RpcDispatcher> dispatcher;
    RpcSession session;
};

} // namespace shop_lists_test

using namespace shop_lists_test;

TEST(ShopLists, AShopArgumentIsOneIdOrAQuotedListOfIds)
{
    struct Case
    {
        QString text;
        bool onlyOne;
        QStringList ids; // empty with refused: the text is refused
        bool refused = false;
    };
    const Case cases[] = {
        {u"001"_s, true, {u"001"_s}},
        {u" 001 "_s, true, {u"001"_s}},
        {QString(), true, {}},
        {u"  "_s, false, {}},
        {u"'001'"_s, false, {u"001"_s}},
        {u"001"_s, false, {u"001"_s}},
        {u"'001', '002','001'"_s, false, {u"001"_s, u"002"_s}},
        {u"('001','002')"_s, false, {u"001"_s, u"002"_s}},
        {u"'001'"_s, true, {}, true},
        {u"'001','002'"_s, true, {}, true},
        {u"001 002"_s, true, {}, true},
        {u"12345678901"_s, true, {}, true},
        {u"00\u00011"_s, true, {}, true},
        {u"'12345678901'"_s, false, {}, true},
        {u"'001',"_s, false, {}, true},
        {u"'00 1'"_s, false, {}, true},
        {u"'0''01'"_s, false, {}, true},
    };
    for (const QString& hostile : kHostile) {
        EXPECT_THROW(parseShopIds(hostile, true), EConvertError) << hostile.toStdString();
        EXPECT_THROW(parseShopIds(hostile, false), EConvertError) << hostile.toStdString();
    }
    for (const Case& c : cases) {
        if (c.refused) {
            EXPECT_THROW(parseShopIds(c.text, c.onlyOne), EConvertError) << c.text.toStdString();
            continue;
        }
        EXPECT_EQ(parseShopIds(c.text, c.onlyOne), c.ids) << c.text.toStdString();
    }
    try {
        parseShopIds(u"'001',''"_s, false);
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.message(), u"门店列表格式错误: '001',''"_s);
    }
}

TEST(ShopLists, EveryRowIsAServedShopArgumentAndNoWriteStandsForEveryShop)
{
    TestServer server;
    const auto d = AppServer::makeDispatcher(server.server().settings(), server.server().store());
    QSet<QPair<const RpcMethodInfo*, int>> seen;
    for (const Argument& a : ShopLists::all()) {
        const std::string name = a.method->fullName().toStdString();
        EXPECT_FALSE(seen.contains({a.method, a.ordinal})) << name << " twice";
        seen.insert({a.method, a.ordinal});
        EXPECT_TRUE(d->has(a.method->fullName()) && !d->isNotSupported(a.method->fullName()))
            << name << " is not served";
        ASSERT_LT(a.ordinal, a.method->paramCount) << name;
        EXPECT_EQ(a.method->params[a.ordinal].direction, RpcDirection::In) << name;
        EXPECT_EQ(a.method->params[a.ordinal].kinds, rpcKind(RpcType::WideString)) << name;
        EXPECT_TRUE(a.use != Use::EveryRow || !a.emptyIsEveryShop) << name;
    }
    // A served method whose station passes it a shop has its row, so a new one is walked
    // by the test below as soon as it is declared.
    const QHash<QString, QStringList> calls = proxyCalls();
    ASSERT_FALSE(calls.isEmpty());
    for (const RpcMethodInfo* m : allServerMethods()) {
        const QString name = m->fullName();
        if (!d->has(name) || d->isNotSupported(name))
            continue;
        const QStringList args = calls.value(name);
        for (int i = 0; i < args.size() && i < m->paramCount; ++i) {
            if (m->params[i].direction != RpcDirection::In ||
                m->params[i].kinds != rpcKind(RpcType::WideString) ||
                !args[i].contains(u"shop"_s, Qt::CaseInsensitive))
                continue;
            EXPECT_TRUE(ShopLists::find(*m, i))
                << name.toStdString() << " takes " << args[i].toStdString() << " at " << i;
        }
    }
}

TEST_P(ShopListsTest, NoShopArgumentNamesMoreShopsThanItSays)
{
    if (IsSkipped())
        return;
    const QStringList before = dump();
    // Answers carry the moment they were prepared (the room board's last change): one moment
    // for the whole walk, so that two reads of no shop can only differ in what they found.
    const ScopedFixedClock fixed(QDateTime::currentDateTime());
    for (const Argument& a : ShopLists::all())
        walk(a);
    if (dump() == before)
        return;
    // Something changed the database: walk again, one argument at a time, to name it.
    ADD_FAILURE() << "the database changed";
    for (const Argument& a : ShopLists::all()) {
        const QStringList start = dump();
        walk(a);
        const QStringList end = dump();
        QStringList changed;
        for (const QString& row : end)
            if (!start.contains(row))
                changed << row;
        if (end != start)
            ADD_FAILURE() << a.method->fullName().toStdString() << " changed the database: "
                          << changed.mid(0, 3).join(u"; "_s).toStdString();
    }
}

TEST_P(ShopListsTest, ClearingThePointsOfAShopClearsThoseOfItsMembersOnly)
{
    if (IsSkipped())
        return;
    exec(u"UPDATE T_CLIENT SET F_INTEGRAL = ?"_s,
         {server->server().store().driver().moneyValue(Currency(120))});
    auto points = [&](const QString& shop) {
        QSqlQuery q = exec(u"SELECT COUNT(*) FROM T_CLIENT WHERE F_SHOPID = ? AND "
                           u"COALESCE(F_INTEGRAL, 0) <> 0"_s,
                           {shop});
        return q.next() ? q.value(0).toInt() : -1;
    };
    const int first = points(u"001"_s);
    const int second = points(u"002"_s);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    const RpcMethodInfo& m = TClientRule::UpdateAllIntegral;
    struct Case
    {
        QString shops;
        QString refusal; // empty: done
        int firstLeft;
    };
    const Case cases[] = {
        {QString(), u"门店不能为空"_s, first},
        {u"''"_s, u"门店列表格式错误: ''"_s, first},
        {u"'001',''"_s, u"门店列表格式错误: '001',''"_s, first},
        {u"'001','999'"_s, u"门店不存在: 999"_s, first},
        {u"'001'"_s, QString(), 0},
    };
    for (const Case& c : cases) {
        const QStringList before = dump();
        const RpcReply r = call(m, {rpcParam(0, c.shops)});
        ASSERT_TRUE(r.ok) << r.errorMessage.toStdString();
        const bool done = rpcFind(r.params, 2)->value.toBool();
        EXPECT_EQ(done, c.refusal.isEmpty()) << c.shops.toStdString();
        EXPECT_EQ(rpcFind(r.params, 1)->value.toString(), c.refusal) << c.shops.toStdString();
        EXPECT_EQ(points(u"001"_s), c.firstLeft) << c.shops.toStdString();
        EXPECT_EQ(points(u"002"_s), second) << c.shops.toStdString();
        if (!done) {
            EXPECT_EQ(dump(), before) << c.shops.toStdString();
        }
    }
}

KIV_INSTANTIATE_FOR_DIALECTS(ShopListsTest);

// A user of one shop reads and changes within his shop group: shop 002 stands alone in a
// group of its own, and its clerk holds every right.
TEST_P(ShopListsTest, AUserOfOneShopReadsAndChangesOnlyTheShopsOfHisGroup)
{
    if (IsSkipped())
        return;
    RpcSession session2;
    clerkOfALoneShop(session2);
    const auto clerk = server->openClient(u"clerk2"_s, u"clerk2-pw"_s);
    const auto admin = server->openClient();

    // The recharge list of "every shop" is every shop of the reader's group.
    const QString from = Clock::currentDateTime().addDays(-1).toString(u"yyyy-MM-dd hh:mm:ss"_s);
    const QString to = Clock::currentDateTime().addDays(1).toString(u"yyyy-MM-dd hh:mm:ss"_s);
    const auto recharges = [&](RpcClient& c) {
        TClientDataSet rows;
        rows.SetData(TSupplementRuleClient(&c).GetVByDate(from, to, QString()));
        QStringList shops;
        for (rows.First(); !rows.Eof(); rows.Next())
            shops << rows.FieldByName(u"F_SHOPID"_s)->AsString();
        return shops;
    };
    EXPECT_TRUE(recharges(*admin).contains(u"001"_s));
    const QStringList seen = recharges(*clerk);
    EXPECT_FALSE(seen.contains(u"001"_s)) << seen.join(u',').toStdString();

    // A change of every member of another group's shop is refused, nothing changed.
    const QStringList before = dump();
    QString message;
    bool done = false;
    try {
        done = TClientRuleClient(clerk.get()).UpdateAllIntegral(u"'001'"_s, message);
    } catch (const std::exception& e) {
        message = exceptionMessage(e);
    }
    EXPECT_FALSE(done);
    EXPECT_TRUE(message.contains(u"您不能对其它店数据进行操作!"_s)) << message.toStdString();
    EXPECT_EQ(dump(), before);
}

// Whatever shop a station names, a user of one shop reads the figures of his shop group only:
// every read that names a shop of another group is refused, and the every shop of a read is
// his group, here his one shop.
TEST_P(ShopListsTest, EveryReadOfAUserOfOneShopIsKeptToHisShopGroup)
{
    if (IsSkipped())
        return;
    RpcSession clerk;
    clerkOfALoneShop(clerk);
    const ScopedFixedClock fixed(QDateTime::currentDateTime());
    const auto callAsClerk = [&](const RpcMethodInfo& m, int ordinal, const QString& shop) {
        return dispatcher->dispatch(clerk, {1, m.fullName(), request(m, ordinal, shop, u"002"_s)});
    };
    for (const Argument& a : ShopLists::all()) {
        if (a.use != Use::Read)
            continue;
        const RpcMethodInfo& m = *a.method;
        const std::string name = m.fullName().toStdString() + " #" + std::to_string(a.ordinal);
        const QString other = a.form == ShopLists::Form::One ? u"001"_s : u"'002','001'"_s;
        const RpcReply refused = callAsClerk(m, a.ordinal, other);
        EXPECT_FALSE(refused.ok) << name << " reads another group's shop";
        EXPECT_TRUE(refused.errorMessage.contains(u"您不能对其它店数据进行操作!"_s))
            << name << ": " << refused.errorMessage.toStdString();
        if (a.emptyIsEveryShop) {
            const QByteArray own = answer(callAsClerk(m, a.ordinal, u"002"_s));
            EXPECT_EQ(answer(callAsClerk(m, a.ordinal, QString())), own)
                << name << " reads more than the clerk's group for every shop";
        }
    }
    // The administrator, a user of every shop, still reads any shop.
    const RpcReply admin = call(TSupplementRule::GetVByDate,
                                {rpcParam(0, u"2000-01-01 00:00:00"_s),
                                 rpcParam(1, u"3000-01-01 00:00:00"_s), rpcParam(2, u"'001'"_s)});
    EXPECT_TRUE(admin.ok) << admin.errorMessage.toStdString();
}
