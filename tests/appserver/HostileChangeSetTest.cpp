/*
 * Builds change sets by hand, sends them over TCP to a running test server, and checks both the
 * exact refusal text and that no table row changed. The row builders give a valid bill, insertOf
 * swaps in a bad cell and encodes the delta, and billSet wraps two such deltas into the set that
 * TConsumeRule.Save takes. All cases of kHostile run in one loop on one database, which works
 * because a refused set leaves nothing behind; the valid bill is therefore saved last. Another
 * test covers TBaseInfoRule.Save, and the last one goes the other way, reading back oversized
 * values written straight into the store.
 */
#include "DialectStore.h"

#include "catalogue/CatalogueSchema.h"
#include "proxies/ConsumeRuleClient.h"

#include "DateTime.h"
#include "DefineUnt.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacketCodec.h"
#include "rpc/RpcClient.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

// Change sets a station holding the server's login could send but no cashier
// may store: every one is refused whole, with a text that names where it came
// and what is wrong, and the database stays as it was.
namespace {

const QString kSave = u"TConsumeRule.Save"_s;

// One field of a hand-built delta and its value.
struct Cell
{
    QString name;
    TFieldType type;
    // Length for the string types; the number and date cells here pass 0.
    int size;
    OleVariant value;
};

TDateTime at(int hour)
{
    return TDateTime::fromDateTime(QDateTime(QDate(2026, 12, 1), QTime(hour, 0)));
}

// F_ID here is the value lineRow puts in F_RECEIVEID, so the two must be changed together.
std::vector<Cell> receiveRow()
{
    return {{u"F_ID"_s, ftString, 20, OleVariant(u"HX0001"_s)},
            {u"F_SHOPID"_s, ftString, 10, OleVariant(u"001"_s)},
            {u"F_ROOMID"_s, ftString, 10, OleVariant(u"0010001"_s)},
            {u"F_DATETIME"_s, ftDateTime, 0, OleVariant(at(20))},
            {u"F_AMOUNT"_s, ftInteger, 0, OleVariant(1)},
            {u"F_USERID"_s, ftString, 20, OleVariant(u"admin"_s)}};
}

std::vector<Cell> lineRow()
{
    return {{u"F_ID"_s, ftString, 20, OleVariant(u"HX00011"_s)},
            {u"F_RECEIVEID"_s, ftString, 20, OleVariant(u"HX0001"_s)},
            {u"F_GOODSID"_s, ftString, 30, OleVariant(u"0003"_s)},
            {u"F_PRICE"_s, ftCurrency, 0, OleVariant(Currency(88))},
            {u"F_AMOUNT"_s, ftCurrency, 0, OleVariant(Currency(1))},
            {u"F_USERID"_s, ftString, 20, OleVariant(u"admin"_s)},
            {u"F_ENTERDATETIME"_s, ftDateTime, 0, OleVariant(at(20))}};
}

// A delta of one inserted row; a cell of the same name replaces the row's own.
QByteArray insertOf(std::vector<Cell> row, const std::vector<Cell>& changed)
{
    for (const Cell& c : changed) {
        const auto it = std::find_if(row.begin(), row.end(),
                                     [&](const Cell& r) { return r.name == c.name; });
        // Names are matched exactly: a cell whose name the row lacks becomes an additional column,
        // so a misspelt name in a case would leave the valid value in place.
        if (it != row.end())
            *it = c;
        else
            row.push_back(c);
    }
    TClientDataSet ds;
    std::vector<OleVariant> values;
    // Definitions and values are filled in one pass because AppendRecord takes the values in the
    // order of the fields.
    for (const Cell& c : row) {
        ds.AddFieldDef(c.name, c.type, c.size);
        values.push_back(c.value);
    }
    ds.CreateDataSet();
    ds.AppendRecord(values);
    return DataPacketCodec::encode(*ds.Delta().packet());
}

// The consumption change set of a new bill with one line, as order entry
// builds it: the lines' row first, then the receive's.
OleVariant billSet(const std::vector<Cell>& lineCells, const std::vector<Cell>& receiveCells)
{
    TClientDataSet set;
    set.AddFieldDef(u"F_Table"_s, ftString, 50);
    set.AddFieldDef(u"F_Delta"_s, ftBlob);
    set.CreateDataSet();
    // The order of these rows shows in the refusals: T_CONSUME is row 1 and T_RECEIVE row 2 of the
    // message.
    set.AppendRecord({OleVariant(u"T_CONSUME"_s), OleVariant(insertOf(lineRow(), lineCells))});
    set.AppendRecord(
        {OleVariant(u"T_RECEIVE"_s), OleVariant(insertOf(receiveRow(), receiveCells))});
    return set.Data();
}

struct Hostile
{
    const char* name;
    // A function and not a finished packet, so that the datasets are built inside the running test
    // and not during static initialisation.
    std::function<RpcParams()> request; // of TConsumeRule.Save
    // Compared as a whole, so a change of wording on the server has to be repeated here.
    QString refusal;
};

// The set is parameter 0 and the flag parameter 3; the two places between them belong to the outs
// that save() reads from the reply.
RpcParams saveOf(RpcParam set)
{
    return {std::move(set), {3, RpcType::Bool, OleVariant(false)}};
}

RpcParams saveOf(const OleVariant& set)
{
    return saveOf(RpcParam{0, RpcType::DataPacket, set});
}

RpcParams lineWith(Cell c)
{
    return saveOf(billSet({std::move(c)}, {}));
}

// kHostile joins these texts during static initialisation, so they must stay above it: objects of
// one file are initialised in the order they are defined.
const QString kAt = u"服务器方法 TConsumeRule.Save 的参数不符: 序号 0"_s;
const QString kLine = kAt + u" 第 1 行: 表 T_CONSUME 字段"_s;

// Several cases change the field's type along with its value, such as a price sent as text, so the
// check has to go by the column and not by the type the delta declares. A number that is too large
// is reported bare as out of range, while a value that cannot become the column's type is reported
// in quotes.
const Hostile kHostile[] = {
    {"OversizeAmount",
     [] { return lineWith({u"F_PRICE"_s, ftCurrency, 0, OleVariant(Currency(10000000))}); },
     kLine + u"\"F_PRICE\"的值10000000超出范围"_s},
    {"AmountBeyondCurrency",
     [] { return lineWith({u"F_PRICE"_s, ftString, 40, OleVariant(u"99999999999999999999"_s)}); },
     kLine + u"\"F_PRICE\"的值\"99999999999999999999\"不是有效的数字"_s},
    {"TextAmountWithExponent",
     [] { return lineWith({u"F_PRICE"_s, ftString, 40, OleVariant(u"1e999"_s)}); },
     kLine + u"\"F_PRICE\"的值\"1e999\"不是有效的数字"_s},
    {"TextAmountThatIsNoNumber",
     [] { return lineWith({u"F_AMOUNT"_s, ftString, 40, OleVariant(u"两份"_s)}); },
     kLine + u"\"F_AMOUNT\"的值\"两份\"不是有效的数字"_s},
    {"WholeNumberIntoAnIntColumnBeyondItsRange",
     [] {
         // 1 << 40 is 1099511627776, far above 2147483647, the largest 32-bit integer. The qint64
         // is needed, as shifting a 32-bit 1 that far is undefined.
         return saveOf(billSet(
             {}, {{u"F_AMOUNT"_s, ftLargeint, 0, OleVariant(qint64(1) << 40)}}));
     },
     kAt + u" 第 2 行: 表 T_RECEIVE 字段\"F_AMOUNT\"的值1099511627776超出范围"_s},
    {"DecimalsIntoAnIntColumn",
     [] {
         // Currency counts in ten-thousandths, so the raw value 15000 is 1.5, the number the
         // refusal quotes.
         return saveOf(billSet(
             {}, {{u"F_AMOUNT"_s, ftCurrency, 0, OleVariant(Currency::fromRaw(15000))}}));
     },
     kAt + u" 第 2 行: 表 T_RECEIVE 字段\"F_AMOUNT\"的值\"1.5\"不是有效的整数"_s},
    {"TextLongerInGbkThanItsColumn",
     // Twelve characters, 24 bytes in GBK, for a column of 20.
     [] { return lineWith({u"F_USERID"_s, ftWideString, 50, OleVariant(u"收银员收银员收银员收银员"_s)}); },
     kLine + u"\"F_USERID\"的内容\"收银员收银员收银员收银员\"超过长度20"_s},
    {"DateBeyondTheStoredSpan",
     [] { return lineWith({u"F_ENTERDATETIME"_s, ftFloat, 0, OleVariant(3.0e6)}); },
     kLine + u"\"F_ENTERDATETIME\"的值\"3000000\"不是有效的日期时间"_s},
    {"TextThatIsNoDate",
     [] { return lineWith({u"F_ENTERDATETIME"_s, ftString, 30, OleVariant(u"昨天"_s)}); },
     kLine + u"\"F_ENTERDATETIME\"的值\"昨天\"不是有效的日期时间"_s},
    {"SetAsWideString",
     [] { return saveOf(RpcParam{0, RpcType::WideString, OleVariant(u"T_CONSUME"_s)}); },
     kAt + u": 应为 data packet 或 delta, 收到的是 wide string"_s},
    {"SetAsInt32",
     [] { return saveOf(RpcParam{0, RpcType::Int32, OleVariant(7)}); },
     kAt + u": 应为 data packet 或 delta, 收到的是 int32"_s},
    {"SetAsJson",
     [] {
         // The text names a real table, yet the parameter's type alone decides: the refusal speaks
         // of json and not of the content.
         return saveOf(RpcParam{0, RpcType::Json,
                                OleVariant(u"[{\"F_Table\":\"T_CONSUME\"}]"_s)});
     },
     kAt + u": 应为 data packet 或 delta, 收到的是 json"_s},
    {"SetRowWhoseDeltaIsText",
     [] {
         TClientDataSet set;
         set.AddFieldDef(u"F_Table"_s, ftString, 50);
         // F_Delta is a string field here where billSet declares a blob. The outer packet is
         // accepted as such, so the refusal names the row inside it.
         set.AddFieldDef(u"F_Delta"_s, ftString, 50);
         set.CreateDataSet();
         set.AppendRecord({OleVariant(u"T_CONSUME"_s), OleVariant(u"F_PRICE=0.01"_s)});
         return saveOf(set.Data());
     },
     kAt + u" 第 1 行: 应为 data packet 或 delta, 收到的是 wide string"_s},
};

class HostileChangeSetTest : public DialectServerTest
{
protected:
    void SetUp() override
    {
        DialectServerTest::SetUp();
        // A skip raised in the base's SetUp only returns from that function; without this check
        // the lines below would go on to use the server.
        if (IsSkipped())
            return;
        conn = std::make_unique<RpcClient>(
            std::make_unique<RpcTcpTransport>(server->clientSettings()));
        conn->open();
        server->logIn(*conn);
    }

    // Every row of every table, as text, each table's rows sorted.
    QStringList dump()
    {
        Store& store = server->server().store();
        QStringList out;
        // The table list comes from the schema, so a table added there is compared without a
        // change here.
        for (const SchemaTable& t : CatalogueSchema::instance().tables()) {
            QSqlQuery q = store.exec(u"SELECT * FROM "_s + t.name);
            QStringList rows;
            while (q.next()) {
                QStringList cells;
                // NULL gets its own mark, so a change between NULL and an empty text shows in the
                // comparison.
                for (int i = 0; i < q.record().count(); ++i)
                    cells << (q.isNull(i) ? u"<null>"_s : q.value(i).toString());
                rows << cells.join(u'|');
            }
            // A SELECT without ORDER BY promises no order, so unsorted rows could differ between
            // two dumps of the same data.
            rows.sort();
            out << t.name << rows;
        }
        return out;
    }

    // oErrorCount and oMessage of a save.
    std::pair<int, QString> save(const QString& method, const RpcParams& request)
    {
        const RpcParams reply = conn->call(method, request);
        // The outs follow the request's leading parameters: TConsumeRule.Save has only the set
        // before them, so they are 1 and 2, while TBaseInfoRule.Save has table and delta, so they
        // are 2 and 3. Any other method passed in is read like the latter.
        const RpcParam* count = rpcFind(reply, method == kSave ? 1 : 2);
        const RpcParam* message = rpcFind(reply, method == kSave ? 2 : 3);
        // A reply without the outs gives -1, a count no test expects, so it fails as a comparison
        // instead of dereferencing null.
        if (!count || !message)
            return {-1, u"no outs"_s};
        return {count->value.toInt(), message->value.toString()};
    }

    std::unique_ptr<RpcClient> conn;
};

} // namespace

TEST_P(HostileChangeSetTest, EveryHostileSetIsRefusedByNameAndNothingChanges)
{
    if (IsSkipped())
        return;
    const QStringList before = dump();
    for (const Hostile& h : kHostile) {
        SCOPED_TRACE(h.name);
        const auto [errors, message] = save(kSave, h.request());
        EXPECT_EQ(errors, 1);
        EXPECT_EQ(message, h.refusal);
        // Compared after each case, so a set that was partly stored is blamed on the case that
        // sent it.
        EXPECT_EQ(dump(), before);
    }
    // The same bill with honest values goes in: the refusals were the values'.
    const auto [errors, message] = save(kSave, saveOf(billSet({}, {})));
    EXPECT_EQ(errors, 0) << message.toStdString();
    // Also proves that dump() notices a saved bill, without which the equal dumps above would mean
    // little.
    EXPECT_NE(dump(), before);
}

TEST_P(HostileChangeSetTest, EveryTableIsCheckedNotOnlyTheBills)
{
    if (IsSkipped())
        return;
    const QStringList before = dump();
    // Eleven characters, 22 bytes in GBK, for a depot name of 20.
    const QByteArray delta = insertOf({{u"F_ID"_s, ftString, 10, OleVariant(u"HX1"_s)},
                                       {u"F_AVAILABLE"_s, ftInteger, 0, OleVariant(1)}},
                                      {{u"F_NAME"_s, ftWideString, 50,
                                        OleVariant(u"第一号总仓库第二号仓库"_s)}});
    // This method takes the table as a number and the bare delta as bytes, with no F_Table/F_Delta
    // set around it, so the refusal names parameter 1 and no row.
    const auto [errors, message] =
        save(u"TBaseInfoRule.Save"_s, {{0, RpcType::Int32, OleVariant(int(T_DEPOT))},
                                       {1, RpcType::Bytes, OleVariant(delta)}});
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(message, u"服务器方法 TBaseInfoRule.Save 的参数不符: 序号 1: 表 T_DEPOT "
                       "字段\"F_NAME\"的内容\"第一号总仓库第二号仓库\"超过长度20"_s);
    EXPECT_EQ(dump(), before);
}

KIV_INSTANTIATE_FOR_DIALECTS(HostileChangeSetTest);

// A value stored before the server checked values, too large for its field,
// still reads: the shop's board and order entry must never stop on it.
TEST(StoredValueBeyondItsFieldTest, StillReads)
{
    TestServer server;
    Store& store = server.server().store();
    // Written through the store itself, which bypasses the checks a save by a client goes through.
    store.exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_AMOUNT) "
               "VALUES ('HX0002', '001', '0010001', 1)"_s);
    // The price and the user are the values that OversizeAmount and TextLongerInGbkThanItsColumn
    // above see refused on a save.
    store.exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_PRICE, F_AMOUNT, F_USERID) "
               "VALUES ('HX00021', 'HX0002', '0003', ?, ?, ?)"_s,
               {store.driver().moneyValue(Currency(10000000)), store.driver().moneyValue(Currency(1)),
                u"收银员收银员收银员收银员"_s});
    RpcClient conn(std::make_unique<RpcTcpTransport>(server.clientSettings()));
    conn.open();
    server.logIn(conn);
    TConsumeRuleClient proxy(&conn);
    TClientDataSet lines;
    lines.SetData(proxy.GetByReceiveID(u"HX0002"_s));
    // Asserted, because the field reads below need a current record.
    ASSERT_EQ(lines.RecordCount(), 1);
    EXPECT_EQ(lines.FieldByName(u"F_PRICE")->AsCurrency(), Currency(10000000));
    EXPECT_EQ(lines.FieldByName(u"F_USERID")->AsString(), u"收银员收银员收银员收银员"_s);
}
