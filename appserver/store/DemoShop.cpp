/*
 * Builds a demonstration chain of shops in a database, inside one transaction that either commits
 * whole or leaves nothing behind. The entry point walks from the chain's common data (parameters,
 * units, goods, card types, coupons) to each shop's own rows, then the members, the card stock and
 * the users, and hands every row to one writer. The writer checks names against the schema, turns
 * amounts into the driver's form, reuses prepared statements and remembers the highest automatic
 * id of each table. Ids are computed from positions and shop ids instead of being read back, so
 * functions that refer to each other's rows must build them by the same pattern. The id counters
 * are raised last, once every row has been written.
 */
#include "DemoShop.h"

#include "Exception.h"
#include "ParameterRecord.h"
#include "StoreDriver.h"
#include "StoreSchema.h"
#include "UserPassword.h"
#include "catalogue/CatalogueSchema.h"

#include <QDate>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <QSqlError>
#include <QSqlQuery>

#include "DateTime.h"

using namespace Qt::StringLiterals;

namespace {

// Inserts rows through one prepared statement per table and column list; the
// columns are checked against the schema, so a misspelt one fails loudly.
class RowWriter
{
public:
    // Keeps references to the connection and its driver, not copies, so both must outlive the
    // writer. The driver is looked up once here because it decides the stored form of every amount
    // written later.
    explicit RowWriter(QSqlDatabase& db) : m_db(db), m_driver(StoreDriver::of(db)) {}

    // Checks the table and each column, converts the money values, then binds the row to a cached
    // statement and executes it. A failure throws before the row counts for the id bookkeeping.
    // The order of the pairs matters only for finding the cached statement; the columns are named
    // in the SQL, so callers need not follow the table's own order.
    void insert(const QString& table, const QList<std::pair<QString, QVariant>>& row)
    {
        // The catalogue's tables and the server's own, as every statement's table is checked.
        const SchemaTable* t = StoreSchema::table(table);
        // Table and column names cannot be bound as parameters and end up in the SQL text itself.
        // This check and the one for each column let through only names the schema knows.
        if (!t)
            throw EDatabaseError(u"演示数据: 没有表 %1"_s.arg(table));
        QStringList columns;
        QVariantList values;
        for (const auto& [name, value] : row) {
            const SchemaColumn* c = t->column(name);
            if (!c)
                throw EDatabaseError(u"演示数据: 表 %1 没有字段 %2"_s.arg(table, name));
            columns << name;
            // The schema's column decides about the conversion, not the type of the value: a plain
            // integer passed for a money column is converted too. In a column that is not money
            // the value is bound just as the caller gave it.
            values << (c->isMoney() ? moneyOf(table, name, value) : value);
        }
        // The column list is part of the key because rows of one table may differ in their
        // columns. The card stock, for instance, is written once without F_INTERNALCARDID and once
        // with it, which makes two statements. The same columns in another order also make a new
        // one, which keeps the binding by position right.
        const QString key = table + u':' + columns.join(u',');
        auto it = m_queries.find(key);
        if (it == m_queries.end()) {
            // One question mark per column: a unit row becomes INSERT INTO T_UNIT (F_ID, F_NAME,
            // F_ORDERINDEX, F_AVAILABLE) VALUES (?, ?, ?, ?). The query enters the cache only
            // after a successful prepare, so whatever the cache returns is ready to be bound.
            QSqlQuery q(m_db);
            QStringList marks(columns.size(), u"?"_s);
            if (!q.prepare(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(table, columns.join(u", "_s),
                                                                  marks.join(u", "_s))))
                fail(q);
            it = m_queries.insert(key, q);
        }
        // A reference into the cache, usable because nothing is inserted into the hash until this
        // call ends. Each placeholder is bound again for every row, so no value of the previous
        // row can linger in the reused statement.
        QSqlQuery& q = it.value();
        for (qsizetype i = 0; i < values.size(); ++i)
            q.bindValue(int(i), values[i]);
        if (!q.exec())
            fail(q);
        // Runs only after the insert succeeded. The maximum is kept, not the last value, so rows
        // may arrive in any order of ids: 1, 3, 2 leaves 3. A table whose rows carry no F_AUTOID
        // gets no entry here and therefore no counter from seedCounters().
        for (const auto& [name, value] : row)
            if (name == u"F_AUTOID"_s && value.canConvert<qint64>())
                m_lastAutoId[table] = std::max(m_lastAutoId.value(table), value.toLongLong());
    }

    // The tables' integer keys were written here, not drawn from their counters: each
    // counter starts after the highest, or the first rows a window adds would collide.
    void seedCounters()
    {
        // A bare database of a test has no counters to seed.
        if (!m_db.tables().contains(u"KIV_IDCOUNTER"_s, Qt::CaseInsensitive))
            return;
        // An insert that turns into an update when the counter row exists. The WHERE clause lets a
        // counter only rise: with a highest id of 12, a counter at 5 becomes 12 and one at 50
        // stays at 50, so numbers already handed out are not handed out again.
        QSqlQuery q(m_db);
        if (!q.prepare(u"INSERT INTO KIV_IDCOUNTER (F_NAME, F_SHOPID, F_VALUE) VALUES (?, '', ?) "
                       u"ON CONFLICT (F_NAME, F_SHOPID) DO UPDATE SET F_VALUE = excluded.F_VALUE "
                       u"WHERE KIV_IDCOUNTER.F_VALUE < excluded.F_VALUE"_s))
            fail(q);
        // One execution per table that received an F_AUTOID. The counter's name is the table's
        // name as the callers of insert() spelt it. A call made before the last insert would leave
        // the later ids out of the counters.
        for (auto it = m_lastAutoId.cbegin(); it != m_lastAutoId.cend(); ++it) {
            q.bindValue(0, it.key());
            q.bindValue(1, it.value());
            if (!q.exec())
                fail(q);
        }
    }

private:
    // The highest F_AUTOID written to each table, by table name; insert() fills it and
    // seedCounters() reads it.
    QHash<QString, qint64> m_lastAutoId;
    // An amount (or a whole number) as the driver keeps money.
    QVariant moneyOf(const QString& table, const QString& column, const QVariant& value) const
    {
        // A null stays null, so an amount that is not set reaches the database as NULL and not as
        // zero, and it is not reported as an invalid amount.
        if (value.isNull())
            return value;
        // A Currency, as money() makes it, is taken as it is. Anything else goes through its text,
        // so the integer 3000 is parsed from "3000"; text that is no amount gives an empty
        // optional and ends the whole creation with an exception.
        const std::optional<Currency> amount = value.metaType() == QMetaType::fromType<Currency>()
                                                   ? value.value<Currency>()
                                                   : Currency::parse(value.toString());
        if (!amount)
            throw EDatabaseError(u"演示数据: 表 %1 字段 %2 的金额无效"_s.arg(table, column));
        // The driver has the last word on the bound form, so the callers can stay the same
        // whichever database is behind the connection.
        return m_driver.moneyValue(*amount);
    }

    // The common way out for a statement that could not be prepared or executed. It always throws,
    // and create() answers the exception with a rollback; the attribute tells the compiler that
    // the code after a call is reached only on success.
    [[noreturn]] static void fail(const QSqlQuery& q)
    {
        throw EDatabaseError(u"演示数据写入失败: %1"_s.arg(q.lastError().text()));
    }

    // The connection the transaction was opened on. The statements must run on this same
    // connection, or their rows would lie outside the transaction that create() commits or rolls
    // back.
    QSqlDatabase& m_db;
    const StoreDriver& m_driver;
    // Prepared statements by table and column list. They live as long as the writer, so a table
    // with thousands of rows, such as the bill lines of a large run, is prepared once per column
    // list.
    QHash<QString, QSqlQuery> m_queries;
};

using Row = QList<std::pair<QString, QVariant>>;

// Pads with leading zeros to at least the width: pad(7, 4) is "0007". A number that needs more
// digits is not cut, so pad(12345, 4) is "12345" and an id built from it becomes one character
// longer.
QString pad(int n, int width)
{
    return u"%1"_s.arg(n, width, 10, QChar(u'0'));
}

// Whole units of money; the writer stores them as the driver keeps money.
QVariant money(qint64 units)
{
    // Wrapping the amount as a Currency lets the writer recognise it by its type and skip the way
    // through text.
    return QVariant::fromValue(Currency(units));
}

// The value of a parameter that the tables of values do not name: an empty text for a string, "0"
// for the other types. A Boolean that is not listed is thus switched off.
QString parameterDefault(ParameterType type)
{
    return type == ParameterType::String ? QString() : u"0"_s;
}

// The word stored in F_TYPE beside the parameter's value, which is itself kept as text whatever
// its type.
QString parameterTypeText(ParameterType type)
{
    // Without a default label a compiler can warn when an enumerator is added and has no case
    // here. A value outside the cases falls through to the empty text at the end.
    switch (type) {
    case ParameterType::Boolean: return u"Boolean"_s;
    case ParameterType::Integer: return u"Integer"_s;
    case ParameterType::Currency: return u"Currency"_s;
    case ParameterType::String: return u"String"_s;
    }
    return {};
}

// The parameter record decides which rows exist: one for each of its fields, with the value listed
// here or else the default of its type. A name in the list that is no field of the record, or is
// spelt with other capitals, produces no row and no error, so check new entries against
// TSystemParameter.
void writeSystemParameters(RowWriter& w, const QString& month)
{
    const QHash<QString, QString> values = {
        {u"ProjectCaption"_s, u"悦心保健沐足会所"_s},
        {u"CurMonth"_s, month},
        {u"ClockNamed"_s, u"点钟"_s},
        {u"ClockRank"_s, u"轮钟"_s},
        {u"BusinessStartTime"_s, u"08:00"_s},
        {u"BusinessEndTime"_s, u"03:00"_s},
        {u"Chain"_s, u"1"_s},
        {u"IsChain"_s, u"1"_s},
        {u"OddmentType"_s, u"3"_s},
        {u"PriceOddmentType"_s, u"3"_s},
        {u"DeductOddmentType"_s, u"3"_s},
        {u"MoneyOddmentType"_s, u"3"_s},
        {u"IsUseCredit"_s, u"1"_s},
        // The item a completed reservation's technicians work on: 足疗, paid to the foot
        // technicians' headship.
        {u"DefaultGoodsId"_s, u"0001"_s},
        // What the cashier reads for the six goods classes (the member's rebates per class).
        {u"GTServe"_s, u"足浴"_s},
        {u"GTServe1"_s, u"推拿"_s},
        {u"GTServe2"_s, u"修脚"_s},
        {u"GTServe3"_s, u"房费"_s},
        {u"GTGoods"_s, u"吧台"_s},
        {u"GTGoods1"_s, u"商品"_s},
        {u"ShowGTServe"_s, u"1"_s},
        {u"ShowGTServe1"_s, u"1"_s},
        {u"ShowGTServe2"_s, u"1"_s},
        {u"ShowGTServe3"_s, u"1"_s},
        {u"ShowGTGoods1"_s, u"1"_s},
        // A guest may pay while a technician is still on the clock; the checkout ends it.
        {u"CanCheckBeforeEndConsume"_s, u"1"_s},
        {u"ReConnectTime"_s, u"30"_s},
        {u"ReadCardWaitMillisecond"_s, u"500"_s},
        {u"DefaultPassWord"_s, QString()},
        // What the users window's "重设密码" gives.
        {u"UserResetPassword"_s, u"888888"_s},
        {u"Version"_s, u"1.0"_s},
    };
    // Walking the record's fields instead of the list of values gives every parameter a row,
    // including those the demo has no opinion on; they can then be edited like the others.
    for (const auto& f : ParameterRecord<TSystemParameter>::fields()) {
        w.insert(u"T_SYSTEMPARAMETERS"_s, {{u"F_ID"_s, f.name},
                                           {u"F_VALUE"_s, values.value(f.name, parameterDefault(f.type))},
                                           {u"F_REMARK"_s, QString()},
                                           {u"F_TYPE"_s, parameterTypeText(f.type)}});
    }
}

void writeShopParameters(RowWriter& w, const QString& shop,
                         const QHash<QString, QString>& aMore = {})
{
    // The values that all demo shops start from. The map is not const because the caller's
    // differences for one shop are laid over it below.
    QHash<QString, QString> values = {
        {u"IsUseWorkerQueue"_s, u"1"_s},
        {u"WorkerQueueType"_s, u"1"_s},
        // The demo's technician numbers are four digits, the shop's digit first: a shorter
        // length would show the first technician of either shop as "001" on every tile.
        {u"WorkerIDDefaultLength"_s, u"4"_s},
        {u"WorkerQueueStartTime"_s, u"08:00"_s},
        {u"WorkerQueueEndTime"_s, u"03:00"_s},
        {u"IsUseHandbrand"_s, u"1"_s},
        {u"IsAllowChooseWorker"_s, u"1"_s},
        {u"IsAllowNamedAddClock"_s, u"1"_s},
        {u"IsAllowAddAllClock"_s, u"1"_s},
        {u"DestinePresetMinutes"_s, u"30"_s},
        {u"DestineDelayMinutes"_s, u"15"_s},
        {u"OneRowsWorkerAmount"_s, u"10"_s},
        {u"DefaultColWidth"_s, u"80"_s},
        {u"DefaultRowHeight"_s, u"60"_s},
        {u"DefaultQueueGoodsId"_s, u"0001"_s},
        {u"DefaultTeaType"_s, u"'T04'"_s},
        {u"IsUseRoomStateWithFilter"_s, u"1"_s},
        {u"EnableOptimizationDraw"_s, u"1"_s},
        {u"EnableNewCheckout"_s, u"1"_s},
        // A technician coming off the clock is offered the next waiting item, decided by the
        // station's own rules (no worker-queue service in the demo).
        {u"IsUseWalkthrough"_s, u"1"_s},
        {u"IsAutoRedeploymentWalkthrough"_s, u"1"_s},
        {u"IsHTTPWorkerQueue"_s, u"0"_s},
        // The front desk hears which room or hand tag has settled (through the relay's voice).
        {u"CheckOutTTS"_s, u"[房间]号房[手牌]号手牌已结账"_s},
        {u"CheckOutTTSNoRoom"_s, u"[手牌]号手牌已结账"_s},
        {u"CheckOutTTSNoHandBrand"_s, u"[房间]号房已结账"_s},
        // The cash desk closes its days (日结).
        {u"IsUseDayReport"_s, u"1"_s},
        // Users without the right to the real figures see them at this percentage; unset it
        // reads 0 and every report showed them nothing but zeros.
        {u"BusinessPercentage"_s, u"100"_s},
    };
    // Inserting a map replaces the values of keys already present, so the caller wins:
    // EnableNewCheckout is "1" above and becomes "0" for a shop whose aMore says so. This has to
    // stand after the common values and before the loop that writes them.
    values.insert(aMore);
    // As with the system parameters, the record's fields decide the rows, so an entry of aMore
    // takes effect only when its name is a field of TShopWorkerQueueParameter. Each shop gets its
    // own full set, told apart by F_SHOPID.
    for (const auto& f : ParameterRecord<TShopWorkerQueueParameter>::fields()) {
        w.insert(u"T_WORKERQUEUEPARAMETER"_s,
                 {{u"F_ID"_s, f.name},
                  {u"F_VALUE"_s, values.value(f.name, parameterDefault(f.type))},
                  {u"F_REMARK"_s, QString()},
                  {u"F_SHOPID"_s, shop},
                  {u"F_ISHIDE"_s, 0},
                  {u"F_TYPE"_s, parameterTypeText(f.type)}});
    }
}

// One entry of the goods table below. The position of an entry is part of its meaning: the goods
// ids are numbered in this order, and other rows name items by such an id, so new entries belong
// at the end.
struct GoodsKind
{
    const char16_t* name;
    // In whole units of money. The member's price, the cost and the commissions are derived from
    // it with integer arithmetic.
    qint64 price;
    const char16_t* category; // T_GOODSTYPE1, the shop's own word for it
    const char16_t* type;     // T_GOODSTYPE, its rebate class
    const char16_t* unit;
    // The length of a timed service; 0 marks an item sold by the piece. It decides the charging
    // type, the timekeeping flag and whether commission rows are written for the item.
    int minutes;
};

// Services and goods of a foot-bath club; larger runs repeat them with numbers.
const GoodsKind kGoods[] = {
    {u"足疗", 98, u"C01", u"T01", u"U01", 60},        {u"中药泡脚", 68, u"C01", u"T01", u"U01", 45},
    {u"全身推拿", 168, u"C02", u"T02", u"U01", 90},   {u"肩颈理疗", 88, u"C02", u"T02", u"U01", 45},
    {u"修脚", 58, u"C03", u"T03", u"U01", 30},        {u"采耳", 48, u"C03", u"T03", u"U01", 30},
    {u"拔罐", 38, u"C02", u"T02", u"U01", 20},        {u"刮痧", 38, u"C02", u"T02", u"U01", 20},
    {u"艾灸", 78, u"C02", u"T02", u"U01", 40},        {u"泰式按摩", 198, u"C02", u"T02", u"U01", 90},
    {u"精油开背", 128, u"C02", u"T02", u"U01", 60},   {u"头部按摩", 58, u"C02", u"T02", u"U01", 30},
    {u"足部护理", 88, u"C03", u"T03", u"U01", 45},    {u"去角质", 48, u"C03", u"T03", u"U01", 30},
    {u"沐足套餐", 238, u"C01", u"T01", u"U01", 120},  {u"贵宾足疗", 138, u"C01", u"T01", u"U01", 70},
    {u"绿茶", 18, u"C04", u"T04", u"U02", 0},         {u"菊花茶", 15, u"C04", u"T04", u"U02", 0},
    {u"铁观音", 28, u"C04", u"T04", u"U02", 0},       {u"普洱", 28, u"C04", u"T04", u"U02", 0},
    {u"矿泉水", 6, u"C05", u"T05", u"U03", 0},        {u"可乐", 8, u"C05", u"T05", u"U03", 0},
    {u"橙汁", 12, u"C05", u"T05", u"U03", 0},         {u"啤酒", 15, u"C05", u"T05", u"U03", 0},
    {u"水果拼盘", 38, u"C06", u"T06", u"U04", 0},     {u"瓜子", 10, u"C06", u"T06", u"U04", 0},
    {u"花生", 10, u"C06", u"T06", u"U04", 0},         {u"牛肉面", 28, u"C06", u"T06", u"U04", 0},
    {u"炒饭", 22, u"C06", u"T06", u"U04", 0},         {u"小吃拼盘", 32, u"C06", u"T06", u"U04", 0},
    {u"香烟", 25, u"C07", u"T07", u"U05", 0},         {u"一次性拖鞋", 5, u"C07", u"T07", u"U05", 0},
    {u"足浴盐", 20, u"C07", u"T07", u"U05", 0},       {u"按摩精油", 68, u"C07", u"T07", u"U05", 0},
    {u"护足霜", 48, u"C07", u"T07", u"U05", 0},       {u"艾草包", 30, u"C07", u"T07", u"U05", 0},
    {u"包间费", 50, u"C08", u"T08", u"U06", 60},      {u"过夜费", 80, u"C08", u"T08", u"U06", 0},
    {u"加钟", 58, u"C01", u"T01", u"U01", 30},        {u"茶位费", 5, u"C08", u"T08", u"U06", 0},
};

// The make-up item of the bath house's hand-tag minimum, after the chain's goods.
const GoodsKind kMinimumGoods = {u"最低消费补差", 0, u"C08", u"T08", u"U06", 0};

// Two open hand-tag bills of the bath-house shop: tag 001 since two hours with a foot bath,
// tag 002 since 20:00 the evening before with a herbal soak; both owe a minimum of 300.
void writeBathHouseBills(RowWriter& w, const QString& shop, const QStringList& goodsIds)
{
    // The clock is read once so that all times relate to the same moment. Run at 14:00, the first
    // tag opens at 12:00 and the second at 20:00 the day before; the second is at least four hours
    // old even just after midnight.
    const QDateTime now = Clock::currentDateTime();
    const QDateTime yesterdayEvening(now.date().addDays(-1), QTime(20, 0));
    const struct
    {
        int tag;
        QDateTime opened;
        // An index used for both kGoods and goodsIds, so the caller's list needs at least two ids
        // and must begin in the order of the goods table.
        int goods;
    } bills[] = {{1, now.addSecs(-2 * 3600), 0}, {2, yesterdayEvening, 1}};
    for (const auto& b : bills) {
        // The letters "BH" with four digits keep these bills apart from the "B" bills with six
        // digits that writeOpenBills() makes for the same shop. The tag's id, the shop and five
        // digits, repeats the pattern create() uses for T_HANDBRAND, which is how the bill finds
        // its tag. No room is named, since these guests have none.
        const QString receive = u"%1BH%2"_s.arg(shop, pad(b.tag, 4));
        w.insert(u"T_RECEIVE"_s, {{u"F_ID"_s, receive},
                                  {u"F_SHOPID"_s, shop},
                                  {u"F_HANDBRANDID"_s, u"%1%2"_s.arg(shop, pad(b.tag, 5))},
                                  {u"F_DATETIME"_s, b.opened},
                                  {u"F_AMOUNT"_s, 1},
                                  {u"F_MALEAMOUNT"_s, 1},
                                  {u"F_EARNEST"_s, money(0)},
                                  {u"F_USERID"_s, u"admin"_s},
                                  {u"F_ISSTROKECARD"_s, 0},
                                  {u"F_CASHTYPE"_s, 0},
                                  {u"F_IsContinuous"_s, 0}});
        const GoodsKind& k = kGoods[b.goods];
        // The end is the start plus the service's length, so both services are already over: a
        // foot bath begun at 12:00 ended at 13:00, and the 45-minute soak begun at 20:00 ended at
        // 20:45. What remains open is the bill, which gives the checkout a minimum to compare with
        // the 98 or 68 consumed.
        w.insert(u"T_CONSUME"_s, {{u"F_ID"_s, u"%1CH%2"_s.arg(shop, pad(b.tag, 6))},
                                  {u"F_RECEIVEID"_s, receive},
                                  {u"F_GOODSID"_s, goodsIds.at(b.goods)},
                                  {u"F_STARTDATETIME"_s, b.opened},
                                  {u"F_ENDDATETIME"_s, b.opened.addSecs(60 * k.minutes)},
                                  {u"F_ENTERDATETIME"_s, b.opened},
                                  {u"F_AMOUNT"_s, money(1)},
                                  {u"F_PRICE"_s, money(k.price)},
                                  {u"F_OLDPRICE"_s, money(k.price)},
                                  {u"F_GATHERINGSUM"_s, money(k.price)},
                                  {u"F_RECEIVABLESUM"_s, money(k.price)},
                                  {u"F_OLDSUM"_s, money(k.price)},
                                  {u"F_USERID"_s, u"admin"_s}});
    }
}

// Bills, lines and technician lines of the options' sizes; ids with a "B",
// "C" or "W" in them stay clear of the ids the counters hand out.
void writeOpenBills(RowWriter& w, const QString& shop, const DemoShopOptions& options,
                    const QStringList& goodsIds)
{
    // Both numbers are divisors further down: bills are spread over the rooms and lines over the
    // bills by remainder. A zero in either would divide by zero, so nothing at all is written
    // then, even when lines are asked for.
    if (options.openBillsPerShop <= 0 || options.roomsPerShop <= 0)
        return;
    const QDateTime now = Clock::currentDateTime();
    // Bills go round the rooms: with 20 rooms, bills 1 and 21 both take room 0001. Opening times
    // run from one to 120 minutes ago and then start again, and the guests alternate between one
    // and two, so the boards show varied but repeatable data.
    for (int b = 0; b < options.openBillsPerShop; ++b) {
        w.insert(u"T_RECEIVE"_s,
                 {{u"F_ID"_s, u"%1B%2"_s.arg(shop, pad(b + 1, 6))},
                  {u"F_SHOPID"_s, shop},
                  {u"F_ROOMID"_s, u"%1%2"_s.arg(shop, pad(b % options.roomsPerShop + 1, 4))},
                  {u"F_DATETIME"_s, now.addSecs(-60 * (b % 120 + 1))},
                  {u"F_AMOUNT"_s, 1 + b % 2},
                  {u"F_MALEAMOUNT"_s, b % 2},
                  {u"F_EARNEST"_s, money(0)},
                  {u"F_USERID"_s, u"admin"_s},
                  {u"F_ISSTROKECARD"_s, 0},
                  {u"F_CASHTYPE"_s, 0},
                  {u"F_IsContinuous"_s, 0}});
    }
    // The timed services are the first sixteen goods.
    const int services = int(std::min<qsizetype>(16, goodsIds.size()));
    // When there are no goods the loop is skipped altogether, which also protects the remainder by
    // the number of services.
    for (int l = 0; l < options.linesPerShop && services > 0; ++l) {
        const int bill = l % options.openBillsPerShop;
        // The same index picks the price here and the id from goodsIds below, so both lists have
        // to describe the same item at that position.
        const GoodsKind& k = kGoods[l % services];
        const QString id = u"%1C%2"_s.arg(shop, pad(l + 1, 8));
        const QDateTime start = now.addSecs(-60 * (l % 90));
        const bool ended = l % 7 == 0;
        const bool waiting = l % 11 == 0;
        // A time that is not known yet is passed as a null value, not by leaving out its column.
        // All lines then share one column list and with it one prepared statement, which counts in
        // the runs with many lines.
        w.insert(u"T_CONSUME"_s, {{u"F_ID"_s, id},
                                  {u"F_RECEIVEID"_s, u"%1B%2"_s.arg(shop, pad(bill + 1, 6))},
                                  {u"F_GOODSID"_s, goodsIds.at(l % services)},
                                  {u"F_STARTDATETIME"_s, waiting ? QVariant() : QVariant(start)},
                                  {u"F_ENDDATETIME"_s, ended && !waiting ? QVariant(now) : QVariant()},
                                  {u"F_ENTERDATETIME"_s, start},
                                  {u"F_AMOUNT"_s, money(1)},
                                  {u"F_PRICE"_s, money(k.price)},
                                  {u"F_OLDPRICE"_s, money(k.price)},
                                  {u"F_GATHERINGSUM"_s, money(k.price)},
                                  {u"F_RECEIVABLESUM"_s, money(k.price)},
                                  {u"F_OLDSUM"_s, money(k.price)},
                                  {u"F_USERID"_s, u"admin"_s}});
        // Technicians take the lines in turn. The test avoids a remainder by zero when the shop
        // has none; the technician line is written all the same, with "随意" in place of a
        // technician.
        const int worker = options.workersPerShop > 0 ? l % options.workersPerShop : 0;
        // Each consumption line gets exactly one technician line with the same running number, "W"
        // instead of "C". F_WORKERID holds the shop, a dash and four digits, which is the
        // technician's F_ARCHIVESID and not the short number in F_ID. Every third line counts as
        // asked for by name.
        w.insert(u"T_CONSUMEWORKER"_s,
                 {{u"F_ID"_s, u"%1W%2"_s.arg(shop, pad(l + 1, 8))},
                  {u"F_CONSUMEID"_s, id},
                  {u"F_RECEIVEID"_s, u"%1B%2"_s.arg(shop, pad(bill + 1, 6))},
                  {u"F_HEADSHIPID"_s, u"01"_s},
                  {u"F_WORKERID"_s, options.workersPerShop > 0
                                        ? u"%1-%2"_s.arg(shop, pad(worker + 1, 4))
                                        : u"随意"_s},
                  {u"F_ISNAMED"_s, l % 3 == 0 ? 1 : 0},
                  {u"F_MONEYFACTOR"_s, money(1)},
                  {u"F_DEDUCTFACTOR"_s, money(1)},
                  {u"F_DEDUCTTYPE"_s, u"1"_s},
                  {u"F_ENTERDATETIME"_s, start}});
    }
}

// The member who buys on account ("挂账"): A0000021.
constexpr int kCreditMember = 21;
// A0000022, of the second shop (the classic cashier's), buys on account up to 2000 too.
constexpr int kClassicCreditMember = 22;

// The first shop's consumption cards: a master card with 500 and its slave, the master
// bound to the shop's last hand tag (written with the tags), and a package ticket that goes
// with the first card type.
void writeExpenseCards(RowWriter& w, const QString& shop, const QStringList& goodsIds)
{
    // Both cards get this same F_UniqueCode, while their ids and card numbers differ.
    const QString code = shop + u"U000001"_s;
    // The money of a card fills both its balance and its total of top-ups, so a card with 500
    // looks topped up once and unspent. The slave card starts at 0 and reaches the master through
    // the relation row.
    const struct
    {
        const char16_t* number;
        const char16_t* name;
        qint64 money;
    } cards[] = {{u"C10001", u"主卡演示", 500}, {u"C10002", u"从卡演示", 0}};
    // Raised before use in the loop, so the ids end in E00001 and E00002.
    int n = 0;
    for (const auto& c : cards)
        w.insert(u"T_EXPENSECARD"_s, {{u"F_ID"_s, u"%1-E%2"_s.arg(shop, pad(++n, 5))},
                                      {u"F_CARDID"_s, QString::fromUtf16(c.number)},
                                      {u"F_NAME"_s, QString::fromUtf16(c.name)},
                                      {u"F_TYPE"_s, u"消费卡"_s},
                                      {u"F_CANCOSTMONEY"_s, money(c.money)},
                                      {u"F_CURRENTUSEDMONEY"_s, money(0)},
                                      {u"F_SUPPLEMENTTOTALMONEY"_s, money(c.money)},
                                      {u"F_STATE"_s, u"可用"_s},
                                      {u"F_SHOPID"_s, shop},
                                      {u"F_IsAvaliable"_s, 1},
                                      {u"F_Version"_s, 0},
                                      {u"F_UniqueCode"_s, code},
                                      {u"F_MoneyIn"_s, money(0)},
                                      {u"F_MoneyOut"_s, money(0)}});
    // The relation names the cards by their card numbers, F_CARDID, and not by the F_ID of their
    // rows. Change a number in the list above and it must change here too, as well as in the hand
    // tag that is bound to C10001.
    w.insert(u"T_MASTERSLAVERELATION"_s, {{u"F_ID"_s, QString(shop + u"-R00001"_s)},
                                          {u"F_MasterCARDID"_s, u"C10001"_s},
                                          {u"F_SlaveCARDID"_s, u"C10002"_s},
                                          {u"F_LimitMoney"_s, 999999},
                                          {u"F_SHOPID"_s, shop}});
    // The two cards stand on their own, but the package ticket needs an item to refer to; in a run
    // without goods it is left out together with its coupon row.
    if (goodsIds.isEmpty())
        return;
    // Ties the first item of the goods list to card type 01. Both must be written by create(),
    // which makes the card types before the shops.
    w.insert(u"T_PackageTicket"_s, {{u"F_ID"_s, QString(shop + u"-P00001"_s)},
                                    {u"F_GOODSID"_s, goodsIds.first()},
                                    {u"F_CARDTYPEID"_s, u"01"_s},
                                    {u"F_TYPE"_s, u"套票"_s},
                                    {u"F_ValidityDay"_s, 30},
                                    {u"F_AVAILABLE"_s, 1},
                                    {u"F_SHOPID"_s, shop}});
    // The ticket's content: five coupons of type 01, the cash coupon from writeCoupons(). The
    // package ticket's id is spelt out a second time and has to match the row above.
    w.insert(u"T_PackageTicketType"_s, {{u"F_ID"_s, QString(shop + u"-PT0001"_s)},
                                        {u"F_PackageTicketID"_s, QString(shop + u"-P00001"_s)},
                                        {u"F_TicketTypeID"_s, u"01"_s},
                                        {u"F_Amount"_s, 5}});
}

// The chain's coupon types, open to every shop, and a few coupons of each sold and not yet
// used, valid from today for three years: a cash coupon of 50 (also the coupon of the first
// card type's package ticket) and a whole-bill discount of 88 %. Their numbers are what the
// cashier types; they carry no separate printed code.
void writeCoupons(RowWriter& w, const QString& shop)
{
    const struct
    {
        const char16_t* id;
        const char16_t* name;
        qint64 value;
        int kind; // 0 cash, 1 whole-bill discount
        const char16_t* firstNumber;
    } types[] = {{u"01", u"50元抵用券", 50, 0, u"8800001"},
                 {u"02", u"整单88折券", 88, 1, u"8900001"}};
    // One reading of the clock serves the sale date and the whole validity period. It runs from
    // today's first second to the last second of the same date three years on; from 29 February
    // the end falls on 28 February, as QDate moves a day that does not exist back to the month's
    // last.
    const QDateTime now = Clock::currentDateTime();
    const QDateTime from(now.date(), QTime(0, 0));
    const QDateTime until(now.date().addYears(3), QTime(23, 59, 59));
    for (const auto& t : types) {
        w.insert(u"T_TICKETTYPE"_s, {{u"F_ID"_s, QString::fromUtf16(t.id)},
                                     {u"F_NAME"_s, QString::fromUtf16(t.name)},
                                     {u"F_ISCHECKSHOPID"_s, 0},
                                     {u"F_MONEY"_s, money(t.value)},
                                     // The value printed on the coupon may not be changed.
                                     {u"F_COSTTYPE"_s, 1},
                                     {u"F_FACTORTYPE"_s, t.kind},
                                     {u"F_CONSUMETYPE"_s, 0},
                                     {u"F_ISMONEYCANREBATE"_s, 0},
                                     {u"F_ISGIFTVOUCHER"_s, 0},
                                     {u"F_GoodsType1ID"_s, u""_s},
                                     {u"F_MONEYREBATETYPE"_s, 0},
                                     {u"F_IsStop"_s, 0},
                                     {u"F_ShopID"_s, QVariant()},
                                     {u"F_GivingCount"_s, 0},
                                     {u"F_OnceMore"_s, 0},
                                     {u"F_SelfApply"_s, 0},
                                     {u"F_FollowAdd"_s, 0},
                                     {u"F_IsVirtualCard"_s, 0}});
        // The first number is turned into an integer so that it can be counted up: 8800001 gives
        // 8800001, 8800002 and 8800003. Writing it back as text restores the original only because
        // it has no leading zero; a first number starting with 0 would lose it. The ranges of the
        // types must also not overlap.
        const qint64 first = QString::fromUtf16(t.firstNumber).toLongLong();
        for (qint64 n = first; n < first + 3; ++n)
            w.insert(u"T_TICKET"_s, {{u"F_ID"_s, QString::number(n)},
                                     {u"F_TYPE"_s, QString::fromUtf16(t.id)},
                                     {u"F_MONEY"_s, money(t.value)},
                                     {u"F_OLDMONEY"_s, money(t.value)},
                                     {u"F_STATE"_s, 0},
                                     {u"F_STARTDATE"_s, from},
                                     {u"F_ENDDATE"_s, until},
                                     {u"F_SENDUSER"_s, u"admin"_s},
                                     {u"F_SENDDATE"_s, now},
                                     {u"F_SENDSHOPID"_s, shop},
                                     {u"F_GivingCount"_s, 0},
                                     {u"F_IsECoupon"_s, 0},
                                     {u"F_BUYERPAYMONEY"_s, money(0)},
                                     {u"F_REMARK"_s, u"演示券"_s}});
    }
}

// The shop's commission options: the ladder script tiers the pay per clock by the month's
// clocks and adds a tenth after a year of service; the message script lists the hand-over's
// takings by item. The parameter rows are common to every shop.
const char16_t* const kDemoLadderScript =
    u"// 阶梯提成: 点钟越多每钟提成越高, 工龄满一年再加一成, 不超过最大提成\n"
    u"var\n"
    u"  Clocks, Turns, Amount, PerClock, ClockDeduct, Total, MaxDeduct: Currency;\n"
    u"\n"
    u"function ParamValue(const aVarName: string): Currency;\n"
    u"begin\n"
    u"  Result := 0;\n"
    u"  if cds.Locate('F_FIELDVARNAME', aVarName, [loCaseInsensitive]) then\n"
    u"    Result := cds.FieldByName('F_VALUEDEC').AsCurrency;\n"
    u"end;\n"
    u"\n"
    u"procedure SetResult(const aVarName: string; aValue: Currency);\n"
    u"begin\n"
    u"  if cds.Locate('F_FIELDVARNAME', aVarName, [loCaseInsensitive]) then\n"
    u"  begin\n"
    u"    cds.Edit;\n"
    u"    cds.FieldByName('F_VALUEDEC').AsCurrency := aValue;\n"
    u"    cds.Post;\n"
    u"  end;\n"
    u"end;\n"
    u"\n"
    u"begin\n"
    u"  Clocks := ParamValue('VarClock');\n"
    u"  Turns := ParamValue('VarTurn');\n"
    u"  Amount := ParamValue('VarAmount');\n"
    u"  MaxDeduct := ParamValue('VarMaxDeduct');\n"
    u"  if Clocks >= 60 then PerClock := 12\n"
    u"  else if Clocks >= 30 then PerClock := 10\n"
    u"  else if Clocks >= 10 then PerClock := 8\n"
    u"  else PerClock := 5;\n"
    u"  ClockDeduct := Clocks * PerClock;\n"
    u"  Total := ClockDeduct + Turns * 3 + Amount * 0.02;\n"
    u"  if ParamValue('VarSeniority') >= 12 then\n"
    u"    Total := Total * 1.1;\n"
    u"  if (MaxDeduct > 0) and (Total > MaxDeduct) then\n"
    u"    Total := MaxDeduct;\n"
    u"  SetResult('VarLadderClockDeduct', ClockDeduct);\n"
    u"  SetResult('VarLadderDeduct', Total);\n"
    u"end.\n";

// Script text that is stored as data with each shop's function row. It tolerates data sets that
// are not there, adds one phrase per row of cdsConsume and appends the sum only for more than one
// row: two shops with 100 and 50 end in "合计150.00", a single shop shows no sum. The field names
// with bars must equal the report's column names.
const char16_t* const kDemoMessageScript =
    u"// 交班短信: 实收现金和各店消费 (cdsConsume: 每店一行, 列为 项目|限定|度量)\n"
    u"var\n"
    u"  Total: Currency;\n"
    u"  Items: Integer;\n"
    u"begin\n"
    u"  if (cdsMainData <> nil) and not cdsMainData.IsEmpty then\n"
    u"    FResult := Format('交班提示: %s 实收%.2f元', "
    u"[cdsMainData.FieldByName('F_ShopName').AsString,\n"
    u"      cdsMainData.FieldByName('F_NORMAL').AsCurrency]);\n"
    u"  if cdsConsume <> nil then\n"
    u"  begin\n"
    u"    cdsConsume.First;\n"
    u"    while not cdsConsume.Eof do\n"
    u"    begin\n"
    u"      FResult := FResult + Format(', %s消费%.2f', [cdsConsume.FieldByName('店名').AsString,\n"
    u"        cdsConsume.FieldByName('合计|合计|金额').AsCurrency]);\n"
    u"      Total := Total + cdsConsume.FieldByName('合计|合计|金额').AsCurrency;\n"
    u"      Inc(Items);\n"
    u"      cdsConsume.Next;\n"
    u"    end;\n"
    u"  end;\n"
    u"  if Items > 1 then\n"
    u"    FResult := FResult + Format(', 合计%.2f', [Total]);\n"
    u"end.\n";

// Writes the list of variables that the ladder script reads and fills. The script finds a row by
// F_FIELDVARNAME and takes 0 when there is none, so a renamed variable would not fail but quietly
// count as nothing. The rows carry no shop, so the function is called once and not per shop.
void writeCommissionParameters(RowWriter& w)
{
    struct Parameter
    {
        const char16_t* name; // F_FIELDDISPLAYNAME, some with fixed roles
        const char16_t* var;
        const char16_t* type;
        const char16_t* link; // the report column, after the category prefix
        // Set to 1 on the two variables the ladder script fills through SetResult; the others are
        // its input or are only offered to scripts.
        int isResult;
    };
    const Parameter parameters[] = {
        {u"性别", u"VarSex", u"文字", u"性别", 0},
        {u"工龄", u"VarSeniority", u"数值", u"", 0},
        {u"小类名称", u"VarServiceName", u"文字", u"小类名称", 0},
        {u"最大提成", u"VarMaxDeduct", u"数值", u"最大提成", 0},
        {u"点钟数", u"VarClock", u"数值", u"点钟数", 0},
        {u"轮钟数", u"VarTurn", u"数值", u"轮钟数", 0},
        {u"业绩", u"VarAmount", u"数值", u"业绩", 0},
        {u"阶梯点钟提成", u"VarLadderClockDeduct", u"数值", u"阶梯点钟提成", 1},
        {u"阶梯总提成", u"VarLadderDeduct", u"数值", u"阶梯总提成", 1},
    };
    // The ids follow the order of the list, starting at 1, and the loop takes its length from the
    // array, so a variable can be added without touching anything else.
    for (int i = 0; i < int(std::size(parameters)); ++i) {
        const Parameter& p = parameters[i];
        w.insert(u"T_CALMONEYPARAMETERLIST"_s, {{u"F_AUTOID"_s, i + 1},
                                                {u"F_FIELDDISPLAYNAME"_s, QString::fromUtf16(p.name)},
                                                {u"F_FIELDVARNAME"_s, QString::fromUtf16(p.var)},
                                                {u"F_VARTYPE"_s, QString::fromUtf16(p.type)},
                                                {u"F_LINKFIELDNAME"_s, QString::fromUtf16(p.link)},
                                                {u"F_VALUEDEC"_s, money(0)},
                                                {u"F_ISRESULT"_s, p.isResult},
                                                {u"F_ISVIEW"_s, 1}});
    }
}

// Gives one shop its row with both scripts. The caller supplies the id, which has to be different
// for each shop. In the ladder script 40 clocks fall in the tier of 10 each, giving 400; with 10
// turns and an amount of 5000 the total is 400 + 30 + 100 = 530, and from 12 months of seniority
// 583. The maximum is applied last, so the seniority bonus cannot lift the result above it.
void writeCommissionFunction(RowWriter& w, const QString& shop, int autoId)
{
    w.insert(u"T_CALMONEYFUNCTION"_s, {{u"F_AUTOID"_s, autoId},
                                       {u"F_SHOPID"_s, shop},
                                       {u"F_ISLADDERDEDUCT"_s, 1},
                                       {u"F_LADDERMAXDEDUCT"_s, 3000},
                                       {u"F_DEFAULTSERVERTYPE"_s, 0},
                                       {u"F_TYPE"_s, u"自定义"_s},
                                       {u"F_FUNCTION"_s, QString::fromUtf16(kDemoLadderScript)},
                                       {u"F_MSGFUNCTION"_s, QString::fromUtf16(kDemoMessageScript)}});
}

} // namespace

// Judges by the shops alone: rows in other tables do not count. create() does not ask this itself,
// so a caller that wants to spare a database in use has to ask first.
bool DemoShop::isEmpty(const QSqlDatabase& db)
{
    QSqlQuery q(db);
    // A query that fails throws instead of answering. A database without the table, or one that
    // cannot be read, is therefore not mistaken for an empty one. The call of next() is needed
    // because a result starts before its first row.
    if (!q.exec(u"SELECT COUNT(*) FROM T_SHOP"_s) || !q.next())
        throw EDatabaseError(u"读取分店失败: %1"_s.arg(q.lastError().text()));
    return q.value(0).toInt() == 0;
}

// Writes the whole demonstration and returns the names and passwords of its two users. The
// passwords come back in plain text because the database receives only their hashes, so the result
// is the one place to learn a generated one. An exception of any kind means that nothing was kept.
DemoShopResult DemoShop::create(QSqlDatabase& db, const DemoShopOptions& options,
                                const QString& adminPassword)
{
    // Everything after this depends on the transaction being open: without it each insert would
    // stand on its own and a failure halfway would leave a partial chain. So a refusal ends the
    // call before the first row.
    if (!db.transaction())
        throw EDatabaseError(u"演示数据: 不能开始事务: %1"_s.arg(db.lastError().text()));
    DemoShopResult result;
    result.adminUser = u"admin"_s;
    result.adminPassword = adminPassword;
    // An empty password asks for a generated one. The flag tells the caller that the password is
    // new to the user and has to be shown.
    if (result.adminPassword.isEmpty()) {
        result.adminPassword = generateUserPassword();
        result.passwordGenerated = true;
    }
    result.cashierUser = u"cashier"_s;
    // The cashier's password is generated in every case; there is no parameter for it.
    result.cashierPassword = generateUserPassword();
    try {
        // The writer lives only inside the try block. Its prepared statements are thus gone before
        // the commit below, and in the case of an exception before the handler rolls back.
        RowWriter w(db);
        // Today's month goes both into the month table and into the parameter CurMonth. It is
        // worked out once, so the two agree even when the run passes midnight at the end of a
        // month.
        const QDate today = Clock::currentDate();
        const QString month = today.toString(u"yyyy-MM"_s);
        // Going back a month by date also handles the year and the short months: January 2025
        // gives "2024-12", and 31 March gives February, since QDate moves to the last valid day.
        w.insert(u"T_MONTH"_s, {{u"F_NAME"_s, month},
                                {u"F_ISCURMONTH"_s, 1},
                                {u"F_LASTMONTH"_s, today.addMonths(-1).toString(u"yyyy-MM"_s)}});
        writeSystemParameters(w, month);
        writeCommissionParameters(w);

        // The only group, with the fixed id 1 that the detail row of every shop below refers to.
        w.insert(u"T_SHOPGROUP"_s, {{u"F_AUTOID"_s, 1},
                                    {u"F_NAME"_s, u"悦心连锁"_s},
                                    {u"F_UNIVERSALLYTYPE"_s, 0},
                                    {u"F_REMARK"_s, QString()}});
        // Base information shared by the chain.
        const QList<std::pair<QString, QString>> units = {
            {u"U01"_s, u"钟"_s}, {u"U02"_s, u"壶"_s}, {u"U03"_s, u"瓶"_s},
            {u"U04"_s, u"份"_s}, {u"U05"_s, u"个"_s}, {u"U06"_s, u"次"_s}};
        for (int i = 0; i < units.size(); ++i)
            w.insert(u"T_UNIT"_s, {{u"F_ID"_s, units[i].first}, {u"F_NAME"_s, units[i].second},
                                   {u"F_ORDERINDEX"_s, i}, {u"F_AVAILABLE"_s, 1}});
        // Member rebates and the goods a card type may pay key on the goods type's name, one
        // of the six classes; the shop's own words live in the small categories, one under
        // each type. The type ids are the shop's own, which its tea parameter names.
        struct GoodsType
        {
            const char16_t* id;
            const char16_t* goodsClass;
            const char16_t* category;
            int storage;
        };
        // The position gives the category its id: the first entry is C01, the fifth C05. The types
        // name theirs directly and in the same order. The goods table uses both kinds of id, so an
        // entry may not be moved or taken out without changing the goods.
        const GoodsType types[] = {
            {u"T01", u"服务项目", u"足浴", 0},  {u"T02", u"服务项目1", u"推拿", 0},
            {u"T03", u"服务项目2", u"修脚", 0}, {u"T04", u"产品", u"茶水", 1},
            {u"T05", u"产品", u"饮料", 1},      {u"T06", u"产品", u"小吃", 1},
            {u"T07", u"产品1", u"商品", 1},     {u"T08", u"服务项目3", u"房费", 0}};
        // A bare database of a test may lack the server's own tables.
        const bool hasUnitRows = db.tables().contains(u"T_GOODUNIT"_s, Qt::CaseInsensitive);
        // Collects the categories with a stock, here C04 to C07, while they are written. The goods
        // loop asks this set whether an item needs a unit row, so the categories have to come
        // first.
        QSet<QString> storageCategories;
        for (int i = 0; i < int(std::size(types)); ++i) {
            const GoodsType& t = types[i];
            if (t.storage)
                storageCategories.insert(u"C%1"_s.arg(pad(i + 1, 2)));
            w.insert(u"T_GOODSTYPE"_s, {{u"F_ID"_s, QString::fromUtf16(t.id)},
                                        {u"F_NAME"_s, QString::fromUtf16(t.goodsClass)},
                                        {u"F_ORDERINDEX"_s, i},
                                        {u"F_AVAILABLE"_s, 1}});
            w.insert(u"T_GOODSTYPE1"_s, {{u"F_ID"_s, u"C%1"_s.arg(pad(i + 1, 2))},
                                         {u"F_NAME"_s, QString::fromUtf16(t.category)},
                                         {u"F_STATE"_s, u"正常"_s},
                                         {u"F_INTEGRAL"_s, money(0)},
                                         {u"F_ISSTORAGE"_s, t.storage},
                                         {u"F_ISSALE"_s, 1},
                                         {u"F_ISPACKAGE"_s, 0},
                                         {u"F_ORDERINDEX"_s, i + 1},
                                         {u"F_AVAILABLE"_s, 1}});
        }
        // Type 1 marks a foreman headship: the boards leave its lines out of the clock
        // commands and the statistics, so the technicians' own headships are type 0.
        struct Headship { const char16_t* id; const char16_t* name; int type; };
        // The ids are used again further down: the commission rows choose one by goods type, and
        // the technicians take them in turn by their position in this array.
        const Headship headships[] = {
            {u"01", u"足疗技师", 0}, {u"02", u"推拿技师", 0}, {u"03", u"修脚师", 0}};
        for (int i = 0; i < 3; ++i) {
            w.insert(u"T_HEADSHIP"_s, {{u"F_ID"_s, QString::fromUtf16(headships[i].id)},
                                       {u"F_NAME"_s, QString::fromUtf16(headships[i].name)},
                                       {u"F_ISQUEUE"_s, 1},
                                       {u"F_ATTENDANCE"_s, 1},
                                       {u"F_TYPE"_s, headships[i].type},
                                       {u"F_ORDERINDEX"_s, i},
                                       {u"F_AVAILABLE"_s, 1}});
        }
        struct Named { const char16_t* id; const char16_t* name; };
        for (const Named& a : {Named{u"01", u"本市"}, Named{u"02", u"外地"}})
            w.insert(u"T_AREA"_s, {{u"F_ID"_s, QString::fromUtf16(a.id)},
                                   {u"F_NAME"_s, QString::fromUtf16(a.name)}, {u"F_AVAILABLE"_s, 1}});
        for (const Named& s : {Named{u"01", u"朋友介绍"}, Named{u"02", u"网络"}, Named{u"03", u"路过"}})
            w.insert(u"T_SOURCE"_s, {{u"F_ID"_s, QString::fromUtf16(s.id)},
                                     {u"F_NAME"_s, QString::fromUtf16(s.name)}, {u"F_AVAILABLE"_s, 1}});
        struct PayType { const char16_t* id; const char16_t* name; int checkout; int recharge; };
        // Raised before each use, so F_OrderID runs from "01" to "06" in the order of the list.
        int order = 0;
        // A member's card pays through 储值卡, which takes his money and logs it; the old type
        // "会员卡" is kept for the bills that named it but stopped, so nothing is paid with it.
        for (const PayType& p : {PayType{u"01", u"现金", 1, 1}, PayType{u"02", u"会员卡", 0, 0},
                                 PayType{u"03", u"银联卡", 1, 1}, PayType{u"04", u"微信", 1, 1},
                                 PayType{u"05", u"支付宝", 1, 1}, PayType{u"06", u"挂账", 1, 0}}) {
            // A type that cannot be used at the checkout is marked as stopped: 会员卡, with 0, gets
            // F_IsStop 1. The recharge flag is separate, so 挂账 can settle a bill but cannot put
            // money on a card.
            w.insert(u"T_CHECKOUTTYPE"_s, {{u"F_ID"_s, QString::fromUtf16(p.id)},
                                           {u"F_NAME"_s, QString::fromUtf16(p.name)},
                                           {u"F_OrderID"_s, pad(++order, 2)},
                                           {u"F_IsStop"_s, p.checkout == 0 ? 1 : 0},
                                           {u"F_IsCheckout"_s, p.checkout},
                                           {u"F_IsSupplent"_s, p.recharge},
                                           {u"F_IsNeedAuthorize"_s, 0}});
        }
        // What the cash desk's book of entries can be searched by.
        struct Condition
        {
            const char16_t* field;
            const char16_t* caption;
            const char16_t* type;
        };
        for (const Condition& c :
             {Condition{u"F_ACCOUNTTYPENAME", u"收支类型", u""}, Condition{u"F_TYPE", u"收支", u""},
              Condition{u"F_DATE", u"日期", u"DATE"}, Condition{u"F_USERNAME", u"经手人", u""},
              Condition{u"F_REMARK", u"备注", u""}})
            w.insert(u"T_SEARCHCONDITION"_s, {{u"F_TABLE"_s, u"V_ACCOUNTDETAIL"_s},
                                              {u"F_FIELDNAME"_s, QString::fromUtf16(c.field)},
                                              {u"F_SHOWCAPTION"_s, QString::fromUtf16(c.caption)},
                                              {u"F_TYPE"_s, QString::fromUtf16(c.type)}});
        // And the suppliers' list.
        for (const Condition& c :
             {Condition{u"F_NAME", u"名称", u""}, Condition{u"F_LINKMAN", u"联系人", u""},
              Condition{u"F_TELEPHONE", u"电话", u""}, Condition{u"F_MOVETEL", u"手机", u""}})
            w.insert(u"T_SEARCHCONDITION"_s, {{u"F_TABLE"_s, u"V_SUPPLIER"_s},
                                              {u"F_FIELDNAME"_s, QString::fromUtf16(c.field)},
                                              {u"F_SHOWCAPTION"_s, QString::fromUtf16(c.caption)},
                                              {u"F_TYPE"_s, QString::fromUtf16(c.type)}});
        w.insert(u"T_DEPOT"_s, {{u"F_ID"_s, u"01"_s}, {u"F_NAME"_s, u"总仓"_s},
                                {u"F_ORDERINDEX"_s, 0}, {u"F_AVAILABLE"_s, 1},
                                {u"F_SHOPID"_s, shopId(0)}});

        // Goods of the chain, linked to every shop.
        const int kinds = int(std::size(kGoods));
        // Maps a goods number to its entry. The number just past the ordinary goods stands for the
        // minimum's make-up item; the rest wrap round the 40 entries, so number 40 is the first
        // entry again. The comparison has to come first, or the make-up item would be taken for a
        // repeated one.
        const auto kindOf = [&options, kinds](int g) -> const GoodsKind& {
            return g == options.goods ? kMinimumGoods : kGoods[g % kinds];
        };
        QStringList goodsIds;
        // The bath house adds one item at the end, whose id is options.goods + 1. The shop
        // parameter HandBrandLeastGoodsID is computed from the same number.
        const int goodsCount = options.goods + (options.bathHouseBills ? 1 : 0);
        for (int g = 0; g < goodsCount; ++g) {
            const GoodsKind& k = kindOf(g);
            const QString id = pad(g + 1, 4);
            // Repeated entries get a number after their name: with 45 goods, number 40 is 足疗2 with
            // the id 0041. The first round keeps the plain names, and so does the make-up item
            // even when its number lies beyond the table.
            const QString name = g < kinds || g == options.goods
                                     ? QString::fromUtf16(k.name)
                                     : u"%1%2"_s.arg(QString::fromUtf16(k.name)).arg(g / kinds + 1);
            goodsIds << id;
            // Fees (room, overnight, tea seat, the minimum's make-up) cost a member what they
            // cost anybody, and no card rebate comes off them.
            const bool fee = QStringView(k.category) == u"C08";
            // The derived amounts are integers cut down to whole units: a service at 98 has a
            // member's price of 98 * 8 / 10 = 78 and a cost of 98 / 3 = 32. The multiplication
            // comes before the division, since 8 / 10 alone would be 0.
            w.insert(u"T_GOODS"_s, {{u"F_ID"_s, id},
                                    {u"F_NAME"_s, name},
                                    {u"F_ShowID"_s, id},
                                    {u"F_PRICE"_s, money(k.price)},
                                    {u"F_VIPPRICE"_s, money(fee ? k.price : k.price * 8 / 10)},
                                    {u"F_COST"_s, money(k.price / 3)},
                                    {u"F_UNITID"_s, QString::fromUtf16(k.unit)},
                                    {u"F_GOODSTYPEID"_s, QString::fromUtf16(k.type)},
                                    {u"F_GOODSTYPE1ID"_s, QString::fromUtf16(k.category)},
                                    {u"F_COSTTYPE"_s, k.minutes > 0 ? u"计时"_s : u"计件"_s},
                                    {u"F_STARTTIMES"_s, money(k.minutes)},
                                    {u"F_STARTTIMESPRICE"_s, money(k.price)},
                                    {u"F_TIMES"_s, money(0)},
                                    {u"F_TIMESPRICE"_s, money(0)},
                                    {u"F_FALLTIME"_s, k.minutes},
                                    {u"F_CANREBATE"_s, fee ? 0 : 1},
                                    {u"F_TIMEKEEPING"_s, k.minutes > 0 ? 1 : 0},
                                    {u"F_ISOVERTIME"_s, 1},
                                    {u"F_HEADSHIPTRAIT"_s, 0},
                                    {u"F_HUMANAMOUNT"_s, 1},
                                    {u"F_ISSHOW"_s, 1},
                                    {u"F_AVAILABLE"_s, 1},
                                    {u"F_ISPACKAGE"_s, 0}});
            // A stocked item has its own unit row at rate 1, as the item editor makes one for
            // every new item: the stock vouchers pick items by their unit rows.
            if (hasUnitRows && storageCategories.contains(QString::fromUtf16(k.category)))
                w.insert(u"T_GOODUNIT"_s, {{u"F_AUTOID"_s, g + 1},
                                           {u"F_GOODID"_s, id},
                                           {u"F_UNITID"_s, QString::fromUtf16(k.unit)},
                                           {u"F_RATE"_s, 1},
                                           {u"F_UNITPRICE"_s, money(k.price)}});
        }

        struct CardType { const char16_t* id; const char16_t* name; qint64 price; int rebate; };
        // Price and rebate by card type; the rebate is the percentage still to be paid, so 100
        // means no reduction. The members below read this same array for their type, balance and
        // rebates, which keeps a member in line with his card.
        const CardType cards[] = {{u"01", u"普通卡", 0, 100}, {u"02", u"银卡", 1000, 90},
                                  {u"03", u"金卡", 3000, 80}, {u"04", u"钻石卡", 10000, 70}};
        for (const CardType& c : cards) {
            Row row = {{u"F_ID"_s, QString::fromUtf16(c.id)},
                       {u"F_NAME"_s, QString::fromUtf16(c.name)},
                       {u"F_PRICE"_s, money(c.price)},
                       {u"F_CANCOSTMONEY"_s, money(c.price)},
                       {u"F_DEDUCT"_s, money(0)},
                       {u"F_CANCHANGEMONEY"_s, 1},
                       {u"F_ISVIPPRICE"_s, c.rebate < 100 ? 1 : 0},
                       {u"F_STATE"_s, 0}, // in use; 1 stops the card type
                       {u"F_ISGENERAL"_s, 1},
                       // Every goods class may be paid with the card.
                       {u"F_CANGOODSTYPE"_s, u"123456"_s},
                       {u"F_ISCOPYMONEY"_s, 0}};
            // Every kind of rebate gets the same percentage. The columns are appended in a fixed
            // order, so all card types share one prepared statement.
            for (const char16_t* f : {u"F_REBATE", u"F_SERVEREBATE", u"F_SERVEREBATE1",
                                      u"F_SERVEREBATE2", u"F_SERVEREBATE3", u"F_GOODSREBATE",
                                      u"F_GOODSREBATE1"})
                row << std::pair{QString::fromUtf16(f), money(c.rebate)};
            w.insert(u"T_CARDTYPE"_s, row);
        }

        // Called once and outside the loop over the shops, because the coupon types and numbers
        // are fixed and a second call would write the same ids again. The first shop only appears
        // as the one that sold them.
        writeCoupons(w, shopId(0));

        static const char16_t* const surnames[] = {u"王", u"李", u"张", u"刘", u"陈", u"杨", u"黄",
                                                   u"赵", u"周", u"吴", u"徐", u"孙", u"马", u"朱"};
        static const char16_t* const given[] = {u"芳", u"丽", u"娜", u"静", u"敏", u"强", u"磊",
                                                u"军", u"洋", u"勇", u"艳", u"杰", u"涛", u"明"};
        // Makes 196 different names out of 14 surnames and 14 given names. The extra n / 14 shifts
        // the given names by one after each round: number 0 takes given name 0 and number 14, with
        // the same surname, takes given name 1. Without it both parts would move in step and only
        // 14 names would come out.
        auto personName = [](int n) -> QString {
            return QString::fromUtf16(surnames[n % 14]) + QString::fromUtf16(given[(n / 14 + n) % 14]);
        };

        // These three counters stand outside the loop over the shops and go on from one shop to
        // the next. The floors and commission rows use theirs as F_AUTOID, which would repeat if
        // each shop started at 1 again.
        int floorId = 0;
        int detailId = 0;
        int deductId = 0;
        for (int s = 0; s < options.shops; ++s) {
            const QString shop = shopId(s);
            // The card prefix is a letter by position, A for the first shop and B for the second;
            // after 26 shops it starts at A again.
            w.insert(u"T_SHOP"_s, {{u"F_ID"_s, shop},
                                   {u"F_NAME"_s, s == 0 ? u"悦心总店"_s : u"悦心%1分店"_s.arg(s)},
                                   {u"F_CANVIP"_s, 1},
                                   {u"F_CANREBATE"_s, 1},
                                   {u"F_CARDIDPREFIX"_s, QString(QChar(u'A' + s % 26))},
                                   {u"F_ADDRESS"_s, u"人民路%1号"_s.arg(88 + s)},
                                   {u"F_PHONE"_s, u"0755-8800%1"_s.arg(pad(s, 4))},
                                   // The name the receipts head their page with: the
                                   // venue's whole name, as the main window's title.
                                   {u"F_TITLE"_s, u"悦心保健沐足会所"_s},
                                   {u"F_GENERALCARDTYPE"_s, 1},
                                   {u"F_GENERALGOODS"_s, 1},
                                   {u"F_ALLOWRECHARGED"_s, 1}});
            w.insert(u"T_SHOPGROUPDETAIL"_s, {{u"F_AUTOID"_s, s + 1},
                                              {u"F_SHOPGROUPAUTOID"_s, 1},
                                              {u"F_SHOPID"_s, shop}});
            // The id follows the shop's position, which makes it different for each call.
            writeCommissionFunction(w, shop, s + 1);
            // Only the first shop becomes the bath house. This one flag governs its parameters,
            // the type and state of its tags and its two extra bills, so that these fit together.
            const bool bathHouse = options.bathHouseBills && s == 0;
            // The differences of the shop in hand, in spite of the name: the second shop uses it
            // as well, for its checkout. It is made anew in each round and stays empty from the
            // third shop on.
            QHash<QString, QString> firstShop;
            // The second shop's desk walks the classic cashier, whose 挂账 takes a credit
            // member's bill; the first shop's the newer checkout (unless told otherwise).
            if ((s == 0 && options.classicCheckout) || s == 1)
                firstShop.insert(u"EnableNewCheckout"_s, u"0"_s);
            // The link and the switch are set together, and only when a link was given; otherwise
            // both keep the default of their type.
            if (s == 0 && !options.payLink.isEmpty()) {
                firstShop.insert(u"WeChatClientPayScanQRCodeURI"_s, options.payLink);
                firstShop.insert(u"IsClientCashWeChatCode"_s, u"1"_s);
            }
            // The first shop keeps a card stock ("发卡管理"): a new member's card is taken from
            // it when it is there, and a card not in it is still sold.
            if (s == 0)
                firstShop.insert(u"IsUseCardManger"_s, u"2"_s);
            if (s == 0 && !options.kivPayUri.isEmpty())
                firstShop.insert(u"KivPayBaseURI"_s, options.kivPayUri);
            if (bathHouse) {
                // A bath house's guests wear a hand tag and need no room.
                firstShop.insert({{u"IsAllowSetRoomNull"_s, u"1"_s},
                                  {u"HandBrandIsLeast"_s, u"1"_s},
                                  {u"HandBrandLeastGoodsID"_s, pad(options.goods + 1, 4)},
                                  {u"OverNightGoodsID"_s, u"0038"_s},
                                  {u"OverNighTimeInterval"_s, u"02"_s},
                                  {u"OverNighTimeOut"_s, u"2"_s}});
                // The make-up item has the number after the ordinary goods, so 40 goods give
                // "0041". "0038" is 过夜费 by its place in the goods table, which presumes at least
                // 38 goods and the present order of the table.
                writeShopParameters(w, shop, firstShop);
                // The minimum of 300 that a tag of this type owes. Every tag of the shop refers to
                // this row by the same id below.
                w.insert(u"T_HANDBRANDTYPE"_s, {{u"F_ID"_s, u"%1-HT1"_s.arg(shop)},
                                                {u"F_SHOPID"_s, shop},
                                                {u"F_NAME"_s, u"浴资手牌"_s},
                                                {u"F_MONEY"_s, money(300)}});
            } else {
                writeShopParameters(w, shop, firstShop);
            }
            // The front desk's sound card, which plays the reminders (the checkout voice
            // among them) the relay service hands it.
            w.insert(u"T_SOUND"_s, {{u"F_AUTOID"_s, s + 1},
                                    {u"F_NAME"_s, u"前台"_s},
                                    {u"F_COMPUTERNAME"_s, u"前台"_s},
                                    {u"F_SOUNDNAME"_s, u"默认声卡"_s},
                                    {u"F_SHOPID"_s, shop}});
            // F_SOUNDS holds the sound card's F_AUTOID as text, so it must name the row written
            // just before.
            w.insert(u"T_SOUNDSETUP"_s, {{u"F_AUTOID"_s, s + 1},
                                         {u"F_TYPE"_s, u"提醒"_s},
                                         {u"F_SOUNDS"_s, QString::number(s + 1)},
                                         {u"F_SHOPID"_s, shop},
                                         {u"F_REMARK"_s, QString()},
                                         {u"F_TIME"_s, 1},
                                         {u"F_PALYTYPE"_s, 0}});
            // Two shifts, each with an afternoon or evening window in which its technicians
            // may go out for a while (外出) and must be back by its end.
            struct Shift
            {
                const char16_t* name;
                QTime on, off, outFrom, outTo;
            };
            // The times carry no date. The late shift's end at 2:00 is smaller than its start at
            // 14:00 and means the following morning.
            const Shift shifts[] = {
                {u"早班", QTime(9, 0), QTime(18, 0), QTime(13, 0), QTime(15, 0)},
                {u"晚班", QTime(14, 0), QTime(2, 0), QTime(19, 0), QTime(20, 30)}};
            // The ids end in S01 and S02; the technicians' queue rows build the same ids to name
            // their shift.
            for (int k = 0; k < 2; ++k)
                w.insert(u"T_SCHEDULE"_s, {{u"F_ID"_s, u"%1S%2"_s.arg(shop, pad(k + 1, 2))},
                                           {u"F_NAME"_s, QString::fromUtf16(shifts[k].name)},
                                           {u"F_TYPE"_s, u"上下班"_s},
                                           {u"F_TIME"_s, shifts[k].on},
                                           {u"F_TIMEOFF"_s, shifts[k].off},
                                           {u"F_OUTTIME"_s, shifts[k].outFrom},
                                           {u"F_OUTTIMEOFF"_s, shifts[k].outTo},
                                           {u"F_DISTANCEMINUTE"_s, 0},
                                           {u"F_OUTDISTANCEMINUTE"_s, 0},
                                           {u"F_SHOPID"_s, shop},
                                           {u"F_QUEUEINDEX"_s, k + 1}});
            // Every shop offers every item, the make-up item included. The running number does not
            // start again per shop.
            for (const QString& g : std::as_const(goodsIds))
                w.insert(u"T_SHOPGOODS"_s, {{u"F_ID"_s, u"%1-%2"_s.arg(shop, pad(++detailId, 8))},
                                            {u"F_SHOPID"_s, shop},
                                            {u"F_GOODSID"_s, g}});
            // Each service pays its technician's headship: the whole performance and a fixed
            // commission per clock.
            for (int g = 0; g < int(goodsIds.size()); ++g) {
                // Goes through kindOf() as the goods themselves did, so that the number of a
                // repeated item or of the make-up item leads to the same entry and price.
                const GoodsKind& k = kindOf(g);
                // Items without a duration are sold by the piece and have no technician to pay.
                if (k.minutes <= 0)
                    continue;
                const QString type = QString::fromUtf16(k.type);
                // Type T02 goes to headship 02 and T03 to 03; any other timed type falls to 01. A
                // new timed type with technicians of its own needs a branch here.
                const QString headship = type == u"T02"_s   ? u"02"_s
                                         : type == u"T03"_s ? u"03"_s
                                                            : u"01"_s;
                // Fixed amounts per clock, cut down to whole units: a price of 98 pays 98 * 3 / 10
                // = 29, and 98 * 4 / 10 = 39 when the guest asked for the technician by name. The
                // factor 100 counts the full price as his performance.
                w.insert(u"T_GOODSDEDUCTDETAIL"_s,
                         {{u"F_AUTOID"_s, ++deductId},
                          {u"F_GOODSID"_s, goodsIds[g]},
                          {u"F_HEADSHIPID"_s, headship},
                          {u"F_SHOPID"_s, shop},
                          {u"F_MONEYFACTOR"_s, money(100)},
                          {u"F_DEDUCT"_s, money(k.price * 3 / 10)},
                          {u"F_DEDUCTTYPE"_s, u"元"_s},
                          {u"F_NAMEDEDUCT"_s, money(k.price * 4 / 10)},
                          {u"F_NAMEDEDUCTTYPE"_s, u"元"_s},
                          {u"F_ADDDEDUCT"_s, money(k.price * 3 / 10)},
                          {u"F_ADDDEDUCTTYPE"_s, u"元"_s},
                          {u"F_SelDeduct"_s, money(k.price * 3 / 10)},
                          {u"F_SelDeductType"_s, u"元"_s}});
            }

            struct RoomType { const char16_t* name; int beds; };
            // The rooms take these types in turn by position, and the number of beds becomes the
            // capacity of the room.
            const RoomType roomTypes[] = {{u"沐足大厅", 6}, {u"双人房", 2}, {u"豪华包间", 4},
                                          {u"贵宾房", 1}};
            for (int t = 0; t < 4; ++t)
                w.insert(u"T_ROOMTYPE"_s, {{u"F_ID"_s, u"%1%2"_s.arg(shop, pad(t + 1, 2))},
                                           {u"F_NAME"_s, QString::fromUtf16(roomTypes[t].name)},
                                           {u"F_ORDERINDEX"_s, t},
                                           {u"F_AVAILABLE"_s, 1},
                                           {u"F_SHOPID"_s, shop}});
            // Twenty rooms to a floor, rounded up: 45 rooms give 64 / 20 = 3 floors, and 20 rooms
            // give 39 / 20 = 1. A shop without rooms still gets one floor.
            const int floors = std::max(1, (options.roomsPerShop + 19) / 20);
            // Has to be taken before the loop raises floorId. The rooms add their floor's position
            // to it: if the shops before have used 3 floors, this one starts at 4 and a room on
            // its second floor refers to 5.
            const int firstFloor = floorId + 1;
            for (int f = 0; f < floors; ++f)
                w.insert(u"T_FLOOR"_s, {{u"F_AUTOID"_s, ++floorId},
                                        {u"F_NAME"_s, u"%1楼"_s.arg(f + 1)},
                                        {u"F_IndependentVoice"_s, 0},
                                        {u"F_SHOPID"_s, shop}});
            for (int r = 0; r < options.roomsPerShop; ++r) {
                const int type = r % 4;
                const int floor = r / 20;
                // The number on the door is the floor followed by the place on it: room 25,
                // counted from 0, is on floor 2 in place 6 and shows "206". Its id keeps counting
                // through the shop and ends in 0026.
                const QString show = u"%1%2"_s.arg(floor + 1).arg(pad(r % 20 + 1, 2));
                // The last two room types are charged for. "0037" is 包间费 by its place in the goods
                // table, so this also depends on the order of that table and on at least 37 goods.
                w.insert(u"T_ROOM"_s, {{u"F_ID"_s, u"%1%2"_s.arg(shop, pad(r + 1, 4))},
                                       {u"F_ROOMTYPEID"_s, u"%1%2"_s.arg(shop, pad(type + 1, 2))},
                                       {u"F_STATE"_s, u"空闲"_s},
                                       {u"F_AMOUNT"_s, roomTypes[type].beds},
                                       {u"F_CHECKINAMOUNT"_s, 0},
                                       {u"F_SHOPID"_s, shop},
                                       {u"F_FLOORAUTOID"_s, firstFloor + floor},
                                       {u"F_SHOWID"_s, show},
                                       {u"F_ISCHARGE"_s, type >= 2 ? 1 : 0},
                                       {u"F_GOODSID"_s, type >= 2 ? u"0037"_s : QString()},
                                       {u"F_ISTAKE"_s, 0},
                                       {u"F_ISLEAST"_s, 0},
                                       {u"F_LEAST"_s, money(0)},
                                       {u"F_ISAUDIOMUTING"_s, 0},
                                       {u"F_ISAUTOTEAREMIND"_s, 1},
                                       {u"F_ISCHECKOUTALL"_s, 0}});
            }
            for (int h = 0; h < options.handTagsPerShop; ++h) {
                const QString show = pad(h + 1, 3);
                // The bath house's tags 001 and 002 are held by its two open bills.
                const bool held = bathHouse && h < 2;
                // The id has five digits after the shop, the pattern the bath house's bills use.
                // The card number fills up what the shop's id leaves of ten characters: an id of
                // two characters is followed by eight digits. The last tag of the first shop is
                // the one bound to the master card C10001, which writeExpenseCards() creates.
                Row tag = {{u"F_ID"_s, u"%1%2"_s.arg(shop, pad(h + 1, 5))},
                           {u"F_SHOPID"_s, shop},
                           {u"F_STATE"_s, held ? u"占用"_s : u"空闲"_s},
                           // Hand-tag cards carry exactly ten characters.
                           {u"F_CARDID"_s, u"%1%2"_s.arg(shop, pad(h + 1, 10 - shop.size()))},
                           {u"F_SHOWID"_s, show},
                           {u"F_TYPE"_s, h % 2 == 0 ? u"男"_s : u"女"_s},
                           {u"F_ISHIDE"_s, 0},
                           {u"F_BindExpenseCardID"_s,
                            s == 0 && h + 1 == options.handTagsPerShop ? QVariant(u"C10001"_s)
                                                                       : QVariant()}};
                // Only the bath house's tags have this column. They thus have a longer column list
                // and a prepared statement of their own.
                if (bathHouse)
                    tag << std::pair{u"F_HANDBRANDTYPEID"_s, QVariant(u"%1-HT1"_s.arg(shop))};
                w.insert(u"T_HANDBRAND"_s, tag);
            }
            // The master card is bound to the shop's last tag, so without tags there are no such
            // cards either.
            if (s == 0 && options.handTagsPerShop > 0)
                writeExpenseCards(w, shop, goodsIds);
            for (int n = 0; n < options.workersPerShop; ++n) {
                // Counts through all shops, so that technicians of different shops get different
                // names for as long as the 196 combinations last. The names start at an offset of
                // 3, as the members take theirs from 0.
                const int serial = s * options.workersPerShop + n;
                const Headship& hs = headships[n % 3];
                // Each technician has two identities. F_ID is the short number, the shop's digit
                // and three more: the fifth of the first shop is "1005". F_ARCHIVESID is the
                // shop's id, a dash and four digits, and it is this one that the queue and the
                // bill lines refer to.
                w.insert(u"T_WORKER"_s, {{u"F_ID"_s, u"%1%2"_s.arg(s + 1).arg(pad(n + 1, 3))},
                                         {u"F_ARCHIVESID"_s, u"%1-%2"_s.arg(shop, pad(n + 1, 4))},
                                         {u"F_NAME"_s, personName(serial + 3)},
                                         {u"F_SEX"_s, n % 3 == 1 ? u"男"_s : u"女"_s},
                                         {u"F_HEADSHIPID"_s, QString::fromUtf16(hs.id)},
                                         {u"F_STATE"_s, u"正常"_s},
                                         {u"F_WORKSTATE"_s, u"上班"_s},
                                         {u"F_SHOPID"_s, shop},
                                         {u"F_INDEX"_s, n + 1},
                                         {u"F_INDEXTYPE"_s, 0},
                                         {u"F_DEDUCTQUOTIETY"_s, money(1)},
                                         {u"F_NAMEDEDUCTQUOTIETY"_s, money(1)},
                                         {u"F_SALARY"_s, money(0)},
                                         {u"F_ISDEDUCTENABLE"_s, 1},
                                         {u"F_ISCONTRACT"_s, 0},
                                         {u"F_ISARCHIVES"_s, 0},
                                         {u"F_HEADSHIPFLAG"_s, QString::fromUtf16(hs.id)}});
                // Every technician starts the day waiting in his headship's rotation, in
                // the order of his number.
                const int place = n / 3 + 1;
                // Technicians 0, 1 and 2 are each first in their own headship, 3, 4 and 5 second,
                // and so on. The shift changes with the place and not with the technician: the
                // first three have the early shift and the next three the late one, so every
                // headship is present in both.
                w.insert(u"T_WORKERQUEUE"_s,
                         {{u"F_ID"_s, u"%1-WQ%2"_s.arg(shop, pad(n + 1, 4))},
                          {u"F_WORKERID"_s, u"%1-%2"_s.arg(shop, pad(n + 1, 4))},
                          {u"F_HEADSHIPID"_s, QString::fromUtf16(hs.id)},
                          {u"F_SHOPID"_s, shop},
                          {u"F_CURRENTINDEX"_s, place},
                          {u"F_ORIGINALINDEX"_s, place},
                          {u"F_TRUNTIMES"_s, 0},
                          {u"F_WORKERSTATE"_s, 1},
                          {u"F_QUEUESTATE"_s, 2},
                          {u"F_ISOVERTIME"_s, 0},
                          {u"F_LASTINDEX"_s, 0},
                          {u"F_NEXTINDEX"_s, place},
                          {u"F_BEFORESPELLINDEX"_s, 0},
                          {u"F_ISOUT"_s, 0},
                          {u"F_ISTHEWATCH"_s, 0},
                          {u"F_SCHEDULEID"_s, u"%1S%2"_s.arg(shop, pad(n / 3 % 2 + 1, 2))}});
            }
            // Comes after the rooms and technicians because the bills name them by position; the
            // numbers in the options therefore have to be the same ones used above.
            writeOpenBills(w, shop, options, goodsIds);
            // In addition to the ordinary open bills. The two tags they hold were already written
            // as occupied above.
            if (bathHouse)
                writeBathHouseBills(w, shop, goodsIds);
        }

        for (int m = 0; m < options.members; ++m) {
            // The members take the four card types in turn, so every fourth has the same one.
            const CardType& c = cards[m % 4];
            // The shops also take turns: with two of them, A0000001, A0000003 and A0000005 belong
            // to the first, and the card stock below steps by the same number to pick just those.
            // The balance is the card's price plus up to 400. Member 21 has position 20, which
            // gives the card type priced 0 and no extra, hence an empty card that must buy on
            // account.
            Row row = {{u"F_AUTOID"_s, m + 1},
                       {u"F_ID"_s, u"A%1"_s.arg(pad(m + 1, 7))},
                       {u"F_NAME"_s, personName(m)},
                       {u"F_SEX"_s, m % 2 == 0 ? u"女"_s : u"男"_s},
                       {u"F_MOVETEL"_s, u"1380000%1"_s.arg(pad(m, 4))},
                       {u"F_STATE"_s, u"正常"_s},
                       {u"F_CARDTYPEID"_s, QString::fromUtf16(c.id)},
                       {u"F_SHOPID"_s, shopId(m % std::max(1, options.shops))},
                       {u"F_AREAID"_s, u"01"_s},
                       {u"F_SOURCEID"_s, u"01"_s},
                       {u"F_CANCOSTMONEY"_s, money(c.price + (m % 5) * 100)},
                       {u"F_INTEGRAL"_s, money(m * 10)},
                       {u"F_ISSMSAWOKE"_s, 1},
                       {u"F_ISSMSMONTHFEE"_s, 0},
                       {u"F_LIMITMONEY"_s, money(0)},
                       // A0000021, of the first shop and with nothing on the card, buys on
                       // account up to 2000.
                       {u"F_CANDEBTMONEY"_s,
                        money(m + 1 == kCreditMember || m + 1 == kClassicCreditMember ? 2000 : 0)}};
            // A member carries his own copy of the card type's percentages, under the same column
            // names as in T_CARDTYPE.
            for (const char16_t* f : {u"F_REBATE", u"F_SERVEREBATE", u"F_SERVEREBATE1",
                                      u"F_SERVEREBATE2", u"F_SERVEREBATE3", u"F_GOODSREBATE",
                                      u"F_GOODSREBATE1"})
                row << std::pair{QString::fromUtf16(f), money(c.rebate)};
            w.insert(u"T_CLIENT"_s, row);
        }
        // The first shop's card stock ("发卡管理"): the cards of its first members, given out,
        // and five ID cards not given out yet.
        for (int m = 0; m < std::min(options.members, 6); m += std::max(1, options.shops))
            w.insert(u"T_CARDMANGER"_s, {{u"F_ID"_s, u"A%1"_s.arg(pad(m + 1, 7))},
                                         {u"F_TYPE"_s, u"IC卡"_s},
                                         {u"F_STATE"_s, u"使用"_s},
                                         {u"F_SHOPID"_s, shopId(0)},
                                         {u"F_USERID"_s, result.adminUser}});
        // These carry an internal number that the member cards above do not have. Their "C" ids do
        // not meet the "A" ids of the members.
        for (int n = 1; n <= 5; ++n)
            w.insert(u"T_CARDMANGER"_s, {{u"F_ID"_s, u"C%1"_s.arg(pad(n, 7))},
                                         {u"F_INTERNALCARDID"_s, u"00C0FFEE%1"_s.arg(pad(n, 2))},
                                         {u"F_TYPE"_s, u"ID卡"_s},
                                         {u"F_STATE"_s, u"正常"_s},
                                         {u"F_SHOPID"_s, shopId(0)},
                                         {u"F_USERID"_s, result.adminUser}});

        // Rights: one character per right, "6" granted. The administrator holds every
        // right; the cashier what the front desk needs: reservations (1), bills and their
        // lines (3, 4, 33, 35, 80, 156, 164, 165, 176), members found, added and recharged
        // (6, 7, 9, 68; 152: a card number of his own shop typed rather than swiped), the room
        // board and the queue (27, 31, 231, 268), the checkout and its payments (34, 194, 228, 294,
        // 303) and the shift (141). Deleting, reversing, other shops, setup and the back office are
        // the administrator's.
        constexpr int rights = 307;
        // The position in the text is the number of the right, so the text must have a character
        // for each of them, granted or not.
        const QString all(rights, u'6');
        // Starts with every right withheld; the list below then grants the exceptions. A right
        // that is not listed stays withheld.
        QString cashier(rights, u'5');
        // Rights are counted from 1 and characters from 0, hence the minus one: right 1 is the
        // first character. A number in the list may not exceed the length of the text.
        for (const int granted : {1,   3,   4,   6,   7,   9,   27,  31,  33,  34,  35,  68, 80,
                                  141, 152, 156, 164, 165, 176, 194, 228, 231, 268, 294, 303})
            cashier[granted - 1] = u'6';
        // Only the hash is stored. The role name has to equal the F_USERNAME of a role row written
        // below, as the rights of a login come from there.
        w.insert(u"T_USER"_s, {{u"F_USERNAME"_s, result.adminUser},
                               {u"F_PASSWORD"_s, hashUserPassword(result.adminPassword)},
                               {u"F_POPEDOMVALUE"_s, all},
                               {u"F_USEFULSTATE"_s, 0},
                               // The chain's administrator, of every shop.
                               {u"F_SHOPID"_s, QVariant()},
                               {u"F_ROLENAME"_s, u"管理员"_s},
                               {u"F_CHECKOUTREBATEMAX"_s, money(100)}});
        // Unlike the administrator the cashier belongs to one shop, the first. The highest rebate
        // is 90 against the administrator's 100.
        w.insert(u"T_USER"_s, {{u"F_USERNAME"_s, result.cashierUser},
                               {u"F_PASSWORD"_s, hashUserPassword(result.cashierPassword)},
                               {u"F_POPEDOMVALUE"_s, cashier},
                               {u"F_USEFULSTATE"_s, 0},
                               {u"F_SHOPID"_s, shopId(0)},
                               {u"F_ROLENAME"_s, u"收银员"_s},
                               {u"F_CHECKOUTREBATEMAX"_s, money(90)}});
        // The roles the users name (state 2): their rights are what a login grants. A role
        // has no password and cannot log in.
        for (const auto& [role, roleRights] : {std::pair{u"管理员"_s, all}, std::pair{u"收银员"_s, cashier}})
            w.insert(u"T_USER"_s, {{u"F_USERNAME"_s, role},
                                   {u"F_PASSWORD"_s, QString()},
                                   {u"F_POPEDOMVALUE"_s, roleRights},
                                   {u"F_USEFULSTATE"_s, 2}});
        // Stands after the last insert, so that all ids are known, and still inside the
        // transaction, so that the counters are taken back together with the rows if anything
        // fails.
        w.seedCounters();
    } catch (...) {
        // Catches whatever was thrown, not only database errors, because an open transaction would
        // otherwise outlive the call. The bare throw passes the original exception on with its
        // type and message.
        db.rollback();
        throw;
    }
    if (!db.commit()) {
        // The message is fetched before the rollback, since the rollback is another operation on
        // the connection and can replace its last error.
        const QString error = db.lastError().text();
        db.rollback();
        throw EDatabaseError(u"演示数据: 提交失败: %1"_s.arg(error));
    }
    return result;
}
