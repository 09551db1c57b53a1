/*
 * Works out a shop's board data from the database and turns it into the forms the answers use.
 * prepare() loads the open bills, lets further queries add lines, technicians, tea and money to
 * them, and groups them by room and by hand tag in Fold objects, from which the rows are filled.
 * The rows end as packets, encoded bytes, texts and JSON in one BoardSnapshot. readStamp() and
 * touch() read and move the shop's mark, which the caller reads before prepare(). fastRoomJson()
 * filters a finished snapshot without going back to the database.
 */
#include "RoomBoardData.h"

#include "store/DeltaSave.h"
#include "store/InList.h"
#include "store/Store.h"
#include "store/StoreSchema.h"

#include "DateTime.h"
#include "Exception.h"
#include "Gbk.h"
#include "dataset/DataPacket.h"
#include "dataset/DataPacketCodec.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

using T = CatalogueFieldType;

const QString kTimeFormat = u"yyyy-MM-dd HH:mm:ss"_s;
// A bill is open while it has no checkout id, null or empty. The text names the alias r, so each
// query that uses it must call T_RECEIVE r.
const QString kOpenBill = u"(r.F_CHECKOUTID IS NULL OR r.F_CHECKOUTID = '')"_s;

// The columns of a room row, in the order of roomFieldDefs().
enum RoomColumn
{
    // Rows are filled by these numbers but read by the position in the field list. A column added
    // in one place and not at the same position in the other shifts the values after it into wrong
    // fields.
    RoomId,
    RoomShowId,
    RoomTypeId,
    RoomTypeName,
    FloorAutoId,
    RoomAmount,
    Remark,
    State,
    StatePlus,
    IsTake,
    IsAudioMuting,
    IsRemindStop,
    ReceiveId,
    HandBrandId,
    JoinId,
    MinisterShowId,
    Amount,
    CheckIn,
    NoDoAmount,
    OverAmount,
    IsPriorCheckout,
    NoDoTime,
    RoomAwokeTime,
    EndDateTime,
    WorkerStr,
    WorkerVacancyStr,
    Vacancy,
    WaitNamedId,
    TeaBillStr,
    DestineInfo,
    CheckoutDateTime,
    CheckoutMinutes,
    IsDirty,
    DepurateStr,
    PrepayState,
    RoomAreaName,
    // Not a column: it gives the length of a row and the bound of the loops that write the JSON.
    RoomColumnCount
};

// The columns of a hand tag row, in the order of handBrandFieldDefs(); both have to change
// together.
enum HandBrandColumn
{
    TagId,
    TagShopId,
    TagShowId,
    TagCardId,
    TagState,
    TagActivated,
    TagJoinId,
    TagCheckIn,
    TagNoDoAmount,
    TagOverAmount,
    TagIsPriorCheckout,
    TagNoDoTime,
    TagAwoke,
    TagWaitNamedId,
    TagVacancy,
    TagVacancyIds,
    TagTeaBillStr,
    HandBrandColumnCount
};

// The columns of a room-state row, in the order of roomStateFieldDefs(). Several are copied from
// the finished room row, so that row has to be filled first.
enum RoomStateColumn
{
    RsId,
    RsShowId,
    RsState,
    RsAmount,
    RsCheckInAmount,
    RsCheckIn,
    RsNoDoAmount,
    RsOverAmount,
    RsIsTake,
    RsWorkerId,
    RsDestineDateTime,
    RsAwoke,
    RsNoDoTime,
    RsFinishDate,
    RsWorkerAwoke,
    RsIsRemindStop,
    RoomStateColumnCount
};

CatalogueField field(const char16_t* name, T type, int size = 0)
{
    CatalogueField f;
    f.name = QString::fromUtf16(name);
    f.type = type;
    f.size = size;
    return f;
}

// The result points into the given list, which therefore has to outlive it unchanged. The callers
// pass the static lists of the functions below.
QList<const CatalogueField*> pointers(const QList<CatalogueField>& fields)
{
    QList<const CatalogueField*> out;
    for (const CatalogueField& f : fields)
        out << &f;
    return out;
}

const QList<CatalogueField>& roomFieldDefs()
{
    // The sizes of the text fields matter to prepare(), which passes the same numbers to fitted().
    // Changing one here means changing it there too.
    static const QList<CatalogueField> fields = {
        field(u"F_ROOMID", T::String, 10),
        field(u"F_ROOMSHOWID", T::String, 10),
        field(u"F_ROOMTYPEID", T::String, 10),
        field(u"F_ROOMTYPENAME", T::String, 20),
        field(u"F_FLOORAUTOID", T::Integer),
        field(u"F_ROOMAMOUNT", T::Integer),
        field(u"F_Remark", T::String, 250),
        field(u"F_STATE", T::String, 10),
        field(u"F_StatePlus", T::String, 50),
        field(u"F_ISTAKE", T::Integer),
        field(u"F_ISAUDIOMUTING", T::Integer),
        field(u"F_ISREMINDSTOP", T::Integer),
        field(u"F_RECEIVEID", T::String, 20),
        field(u"F_HANDBRANDID", T::String, 10),
        field(u"F_JOINID", T::String, 10),
        field(u"F_MINISTERSHOWID", T::String, 10),
        field(u"F_AMOUNT", T::Integer),
        field(u"F_CheckIn", T::Integer),
        field(u"F_NODOAMOUNT", T::Integer),
        field(u"F_OVERAMOUNT", T::Integer),
        field(u"F_ISPRIORCHECKOUT", T::Integer),
        field(u"F_NODOTIME", T::String, 10),
        field(u"F_RoomAwokeTime", T::Integer),
        field(u"F_ENDDATETIME", T::String, 20),
        field(u"F_WORKERSTR", T::String, 200),
        field(u"F_WorkerVancacyStr", T::String, 30),
        field(u"F_VANCACY", T::String, 10),
        field(u"F_WAITNAMEDID", T::String, 100),
        field(u"F_TEABILLSTR", T::String, 20),
        field(u"F_DESTINEINFO", T::String, 100),
        field(u"F_CheckoutDateTime", T::String, 20),
        field(u"F_CHECKOUTMINUTES", T::String, 10),
        field(u"F_ISDIRTY", T::Integer),
        field(u"F_DEPURATESTR", T::String, 50),
        field(u"F_PREPAYSTATE", T::Integer),
        // The room's area, which the tea screen filters by.
        field(u"F_ROOMAREANAME", T::String, 50),
    };
    return fields;
}

const QList<CatalogueField>& handBrandFieldDefs()
{
    static const QList<CatalogueField> fields = {
        field(u"F_ID", T::String, 10),
        field(u"F_SHOPID", T::String, 10),
        field(u"F_SHOWID", T::String, 10),
        field(u"F_CARDID", T::String, 50),
        field(u"F_STATE", T::String, 10),
        field(u"F_ACTIVATED", T::Integer),
        field(u"F_JOINID", T::String, 10),
        field(u"F_CheckIn", T::Integer),
        field(u"F_NODOAMOUNT", T::Integer),
        field(u"F_OVERAMOUNT", T::Integer),
        field(u"F_ISPRIORCHECKOUT", T::SmallInt),
        field(u"F_NODOTIME", T::String, 10),
        field(u"F_Awoke", T::String, 10),
        field(u"F_WAITNAMEDID", T::String, 100),
        field(u"F_VANCACY", T::Integer),
        field(u"F_VANCACYIDS", T::String, 200),
        field(u"F_TEABILLSTR", T::String, 20),
    };
    return fields;
}

const QList<CatalogueField>& roomStateFieldDefs()
{
    static const QList<CatalogueField> fields = {
        field(u"F_ID", T::String, 10),
        field(u"F_SHOWID", T::String, 10),
        field(u"F_State", T::String, 10),
        field(u"F_AMOUNT", T::Integer),
        field(u"F_CHECKINAMOUNT", T::Integer),
        field(u"F_CheckIn", T::Integer),
        field(u"F_NODOAMOUNT", T::Integer),
        field(u"F_OVERAMOUNT", T::Integer),
        field(u"F_ISTAKE", T::Integer),
        field(u"F_WORKERID", T::String, 10),
        field(u"F_DESTINEDATETIME", T::DateTime),
        field(u"F_Awoke", T::Integer),
        field(u"F_NODOTIME", T::String, 10),
        field(u"F_FINISHDATE", T::DateTime),
        field(u"F_workerAwoke", T::String, 200),
        field(u"F_ISREMINDSTOP", T::Integer),
    };
    return fields;
}

// Whole minutes, cut toward zero, negative when the second time is earlier: 119 seconds give 1,
// -30 seconds give 0, -90 seconds give -1.
qint64 minutesBetween(const QDateTime& from, const QDateTime& to)
{
    return from.secsTo(to) / 60;
}

// A minute begun counts in full: 60 seconds give 1, 61 seconds give (61 + 59) / 60 = 2. A time
// that is not yet reached gives 0, not a negative number.
qint64 minutesRoundedUp(const QDateTime& from, const QDateTime& to)
{
    const qint64 secs = from.secsTo(to);
    return secs <= 0 ? 0 : (secs + 59) / 60;
}

// Text cut to what a field of that many GBK bytes holds.
QVariant fitted(const QString& text, int size)
{
    // Empty text becomes null, so a field with nothing to show is unset instead of holding an
    // empty string.
    if (text.isEmpty())
        return {};
    return Gbk::leftBytes(text, size);
}

// Makes null and empty text the same for the receiver: both become null.
QVariant textOrNull(const QVariant& v)
{
    return v.isNull() || v.toString().isEmpty() ? QVariant() : QVariant(v.toString());
}

// Adds the raw integers, so no rounding comes in. A sum beyond 64 bits throws and ends the
// preparation; it would otherwise wrap round to a false amount.
Currency checkedSum(Currency a, Currency b)
{
    qint64 raw = 0;
    if (__builtin_add_overflow(a.raw(), b.raw(), &raw))
        throw EConvertError(u"房间的金额合计超出范围"_s);
    return Currency::fromRaw(raw);
}

// A shop parameter list: comma-separated entries, a quote around one dropped.
QStringList parameterList(const QString& text)
{
    // For example "'A', B,,''" gives A and B: the space and the quotes go, and the two entries
    // that are empty afterwards are left out.
    QStringList out;
    for (QString e : text.split(u',')) {
        e = e.trimmed();
        if (e.size() >= 2 && e.startsWith(u'\'') && e.endsWith(u'\''))
            e = e.mid(1, e.size() - 2);
        if (!e.isEmpty())
            out << e;
    }
    return out;
}

// What one open bill contributes to its room and its hand tag.
struct Bill
{
    // The first query of prepare() fills the fields down to prior, except for the counts and times
    // added later from the lines, technicians, tea bills and sums.
    QString id;
    QString room;
    QString tag;
    QString joinId;
    QString ministerShowId;
    QDateTime opened;
    int persons = 0;
    bool prior = false;
    // Lines whose goods type is not one of the tea types. A bill with tea alone keeps 0 here and
    // still counts as not ordered.
    int orderedLines = 0;
    int orderedOpen = 0; // ordered lines not ended
    // The latest real end among the ordered lines; invalid while none has ended.
    QDateTime latestEnd;
    // Reckoned from start, amount and minutes of lines not ended; unset when no such line has both
    // a start and a duration.
    std::optional<QDateTime> earliestExpected;
    std::optional<QDateTime> latestExpected;
    QDateTime teaStart;
    Currency lines;
    // Unset means that there is no prepayment at all, which prepayState() tells apart from a
    // prepayment of zero.
    std::optional<Currency> prepaid;
    QStringList workers;
    QStringList waitNamed;
    QStringList vacancyWords;
    // The ids of the T_CONSUMEWORKER rows behind vacancyWords, in the same order.
    QStringList vacancyIds;
    QStringList workerAwoke;
};

// The bills of one room or tag, folded.
struct Fold
{
    // Points into the bill list of prepare(), in opening order. A Fold is usable while that list
    // lives and does not change.
    QList<const Bill*> bills;

    bool any() const { return !bills.isEmpty(); }
    int noDo() const
    {
        return int(std::count_if(bills.begin(), bills.end(),
                                 [](const Bill* b) { return b->orderedLines == 0; }));
    }
    // A bill is over when it has ordered lines and all of them have ended. One without ordered
    // lines belongs to noDo(), so no bill counts in both.
    int over() const
    {
        return int(std::count_if(bills.begin(), bills.end(), [](const Bill* b) {
            return b->orderedLines > 0 && b->orderedOpen == 0;
        }));
    }
    // An empty fold is not prior: std::all_of alone would answer true for no bills.
    bool allPrior() const
    {
        return any() &&
               std::all_of(bills.begin(), bills.end(), [](const Bill* b) { return b->prior; });
    }
    // One bill without an order decides the word for the whole room, then one line still open.
    // With bills of 0 ordered lines and of 2 open ones the answer is 未点单. An empty fold would come
    // out as 已完成, so callers ask any() first.
    QString word() const
    {
        if (noDo() > 0)
            return u"未点单"_s;
        for (const Bill* b : bills) {
            if (b->orderedOpen > 0)
                return u"使用中"_s;
        }
        return u"已完成"_s;
    }
    // Takes the first bill that has one, which need not be the first bill of the room.
    QString joinId() const
    {
        for (const Bill* b : bills) {
            if (!b->joinId.isEmpty())
                return b->joinId;
        }
        return {};
    }
    int persons() const
    {
        int n = 0;
        for (const Bill* b : bills)
            n += b->persons;
        return n;
    }
    QDateTime earliestNoDoOpened() const
    {
        // Starts invalid and takes the first valid time it meets; bills without a readable opening
        // time are passed over.
        QDateTime t;
        for (const Bill* b : bills) {
            if (b->orderedLines == 0 && b->opened.isValid() && (!t.isValid() || b->opened < t))
                t = b->opened;
        }
        return t;
    }
    std::optional<QDateTime> earliestExpected() const
    {
        std::optional<QDateTime> t;
        for (const Bill* b : bills) {
            if (b->earliestExpected && (!t || *b->earliestExpected < *t))
                t = b->earliestExpected;
        }
        return t;
    }
    std::optional<QDateTime> latestExpected() const
    {
        std::optional<QDateTime> t;
        for (const Bill* b : bills) {
            if (b->latestExpected && (!t || *b->latestExpected > *t))
                t = b->latestExpected;
        }
        return t;
    }
    QDateTime latestEnd() const
    {
        QDateTime t;
        for (const Bill* b : bills) {
            if (b->latestEnd.isValid() && (!t.isValid() || b->latestEnd > t))
                t = b->latestEnd;
        }
        return t;
    }
    QDateTime teaStart() const
    {
        QDateTime t;
        for (const Bill* b : bills) {
            if (b->teaStart.isValid() && (!t.isValid() || b->teaStart < t))
                t = b->teaStart;
        }
        return t;
    }
    // The argument picks which list of Bill to string together, for example &Bill::workers. The
    // order of the bills and of the entries within each is kept.
    QStringList joined(QStringList Bill::*list) const
    {
        QStringList out;
        for (const Bill* b : bills)
            out << b->*list;
        return out;
    }
    // "女2,随意1": each requested kind with its count, in order of first request.
    QString vacancyText() const
    {
        // QHash has no fixed order, so the order of first request is kept beside the counts.
        QStringList order;
        QHash<QString, int> counts;
        for (const QString& w : joined(&Bill::vacancyWords)) {
            if (!counts.contains(w))
                order << w;
            ++counts[w];
        }
        QStringList parts;
        for (const QString& w : std::as_const(order))
            parts << w + QString::number(counts.value(w));
        return parts.join(u',');
    }
    // 0 none, 1 prepaid less than the lines, 2 at least the lines.
    int prepayState() const
    {
        // Prepayments and lines are summed over all bills before they are compared, so one bill's
        // surplus covers another's shortfall. With lines of 100 and 50 and prepayments of 120 and
        // none, 120 is less than 150 and the state is 1; with 150 prepaid it is 2.
        std::optional<Currency> prepaid;
        Currency lines;
        for (const Bill* b : bills) {
            lines = checkedSum(lines, b->lines);
            if (b->prepaid)
                prepaid = checkedSum(prepaid.value_or(Currency()), *b->prepaid);
        }
        if (!prepaid)
            return 0;
        return *prepaid >= lines ? 2 : 1;
    }
};

// Runs the queries of one shop. It puts the shop id in front of the other binds, so in each
// statement the first question mark has to be the shop.
class Reader
{
public:
    Reader(Store& store, const QString& shop) : m_store(store), m_shop(shop) {}

    QSqlQuery run(const QString& sql, QVariantList binds = {})
    {
        binds.prepend(m_shop);
        return m_store.exec(sql, binds);
    }
    std::optional<Currency> money(const QVariant& v) const { return m_store.driver().readMoney(v); }

private:
    Store& m_store;
    QString m_shop;
};

// The optional room columns that other operations own; a name the schema
// lacks reads as null.
QString roomColumnOrNull(const QString& column)
{
    // The NULL in place of a missing column keeps the number of selected columns, so the positions
    // read by q.value() stay right.
    const SchemaTable* t = StoreSchema::table(u"T_ROOM"_s);
    return t && t->column(column) ? u"rm."_s + t->column(column)->name : u"NULL"_s;
}

// Goods that were not found have an empty type. parameterList() never yields an empty entry, so
// under the shop's own options such a line counts as ordered; without tea types every line does.
bool isOrdered(const BoardOptions& o, const QString& goodsType)
{
    return !o.teaTypes.contains(goodsType);
}

} // namespace

// The time at which the data was prepared, not the time of the last touch().
QString BoardSnapshot::lastModifyTime() const
{
    return preparedAt.toString(kTimeFormat);
}

namespace RoomBoardData {

const QList<const CatalogueField*>& roomFields()
{
    // Built once at the first call; the initialisation of a local static is guarded by the
    // language, so session threads may call this together.
    static const QList<const CatalogueField*> list = pointers(roomFieldDefs());
    return list;
}

const QList<const CatalogueField*>& handBrandFields()
{
    static const QList<const CatalogueField*> list = pointers(handBrandFieldDefs());
    return list;
}

const QList<const CatalogueField*>& roomStateFields()
{
    static const QList<const CatalogueField*> list = pointers(roomStateFieldDefs());
    return list;
}

qint64 readStamp(Store& store, const QString& shop)
{
    // A shop without a row reads as 0. The first touch() stores 1, so a snapshot stamped 0 is out
    // of date from then on.
    QSqlQuery q = store.exec(u"SELECT F_STAMP FROM KIV_BOARDSTAMP WHERE F_SHOPID = ?"_s, {shop});
    return q.next() ? q.value(0).toLongLong() : 0;
}

void touch(Store& store, const QString& shop)
{
    // One statement inserts or counts up, so two servers touching a shop at the same time do not
    // lose a step. The mark only grows, which is what RoomBoard's comparison with >= relies on.
    store.exec(u"INSERT INTO KIV_BOARDSTAMP (F_SHOPID, F_STAMP) VALUES (?, 1) "
               u"ON CONFLICT (F_SHOPID) DO UPDATE SET F_STAMP = KIV_BOARDSTAMP.F_STAMP + 1"_s,
               {shop});
}

bool shopExists(Store& store, const QString& shop)
{
    QSqlQuery q = store.exec(u"SELECT COUNT(*) FROM T_SHOP WHERE F_ID = ?"_s, {shop});
    return q.next() && q.value(0).toInt() > 0;
}

BoardOptions shopOptions(Store& store, const QString& shop)
{
    // Without the parameter row the list stays empty and tea lines count as ordered goods too.
    BoardOptions o;
    QSqlQuery q = store.exec(u"SELECT F_VALUE FROM T_WORKERQUEUEPARAMETER WHERE F_SHOPID = ? "
                             u"AND F_ID = 'DefaultTeaType'"_s,
                             {shop});
    if (q.next())
        o.teaTypes = parameterList(q.value(0).toString());
    return o;
}

// The given stamp is stored as it is, not read here. It must have been read before this call: a
// change that comes in between then leaves the snapshot with an older mark, and the next read
// prepares again. An exception from any step leaves no partial result.
BoardSnapshot prepare(Store& store, const QString& shop, const BoardOptions& options, qint64 stamp)
{
    BoardSnapshot out;
    out.shopId = shop;
    out.stamp = stamp;
    out.options = options;
    out.preparedAt = Clock::currentDateTime();
    // One instant for the whole snapshot, so that the minutes of all rows refer to the same
    // moment.
    const QDateTime now = out.preparedAt;
    Reader db(store, shop);

    // Open bills.
    QList<Bill> bills;
    // Holds positions, not pointers, because the list may move its elements while bills are still
    // being appended.
    QHash<QString, qsizetype> billIndex;
    {
        // The order by opening time carries over into each Fold, whose first bill is therefore the
        // oldest. The join to T_WORKER can repeat a bill, which the check below catches.
        QSqlQuery q = db.run(
            u"SELECT r.F_ID, r.F_ROOMID, r.F_HANDBRANDID, r.F_JOINID, r.F_DATETIME, r.F_AMOUNT, "
            u"r.F_PRIORCHECKOUTID, m.F_ID FROM T_RECEIVE r "
            u"LEFT JOIN T_WORKER m ON m.F_ARCHIVESID = r.F_Ministerid "
            u"WHERE r.F_SHOPID = ? AND "_s +
            kOpenBill + u" ORDER BY r.F_DATETIME, r.F_ID"_s);
        while (q.next()) {
            const QString id = q.value(0).toString();
            if (billIndex.contains(id))
                continue; // a manager number held twice
            Bill b;
            b.id = id;
            b.room = q.value(1).toString();
            b.tag = q.value(2).toString();
            b.joinId = q.value(3).toString();
            b.opened = storedDateTime(q.value(4));
            b.persons = q.value(5).toInt();
            b.prior = !q.value(6).toString().isEmpty();
            b.ministerShowId = q.value(7).toString();
            billIndex.insert(id, bills.size());
            bills << b;
        }
    }
    // Answers null for an id that the first query did not bring, and the callers skip such rows.
    // The pointers hold because no bill is appended after this point.
    auto billOf = [&](const QVariant& id) -> Bill* {
        const auto it = billIndex.constFind(id.toString());
        return it == billIndex.constEnd() ? nullptr : &bills[*it];
    };
    // Shared by the query of the lines and the sum of their amounts, so both cover the same lines.
    // StopClock entries stay out of the order counts, the expected ends and the money.
    const QString lineJoin = u" FROM T_CONSUME c JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID "
                             u"LEFT JOIN T_GOODS g ON g.F_ID = c.F_GOODSID "
                             u"WHERE r.F_SHOPID = ? AND "_s +
                             kOpenBill + u" AND c.F_GOODSID <> 'StopClock'"_s;
    // Start plus amount times minutes: a line started at 10:00 with amount 2 and 45 minutes ends
    // at 11:30. A missing amount counts as 1; without a valid start or with minutes of zero or
    // less there is no expected end. Fractions of a second are dropped.
    auto expectedEnd = [&](const QDateTime& start, const QVariant& amount,
                           const QVariant& minutes) -> std::optional<QDateTime> {
        const std::optional<Currency> m = db.money(minutes);
        if (!start.isValid() || !m || *m <= Currency())
            return std::nullopt;
        const Currency total = db.money(amount).value_or(Currency(1)) * *m;
        return start.addSecs((total * 60).raw() / Currency::Scale);
    };

    // Lines.
    {
        QSqlQuery q =
            db.run(u"SELECT c.F_RECEIVEID, c.F_GOODSID, g.F_GOODSTYPEID, c.F_STARTDATETIME, "
                   u"c.F_ENDDATETIME, c.F_AMOUNT, g.F_STARTTIMES"_s +
                   lineJoin);
        while (q.next()) {
            Bill* b = billOf(q.value(0));
            if (!b)
                continue;
            const QDateTime start = storedDateTime(q.value(3));
            const QDateTime end = storedDateTime(q.value(4));
            if (isOrdered(options, q.value(2).toString())) {
                ++b->orderedLines;
                if (!end.isValid())
                    ++b->orderedOpen;
                else if (!b->latestEnd.isValid() || end > b->latestEnd)
                    b->latestEnd = end;
            }
            // An ended line has no expected end. The lines that go on from here include tea, since
            // this check stands outside the one for ordered goods.
            if (end.isValid())
                continue;
            if (const auto e = expectedEnd(start, q.value(5), q.value(6))) {
                // Both ends of the range are kept: the earliest drives the minutes until the room
                // needs attention, the latest the time at which it is finished.
                if (!b->earliestExpected || *e < *b->earliestExpected)
                    b->earliestExpected = e;
                if (!b->latestExpected || *e > *b->latestExpected)
                    b->latestExpected = e;
            }
        }
    }
    // Technicians of the lines not ended.
    {
        // The order by line and entry id keeps the joined worker texts the same from one
        // preparation to the next.
        QSqlQuery q = db.run(
            u"SELECT c.F_RECEIVEID, w.F_ID, w.F_WORKERID, w.F_ISNAMED, k.F_ID, c.F_STARTDATETIME, "
            u"c.F_AMOUNT, g.F_STARTTIMES, c.F_ENDDATETIME FROM T_CONSUMEWORKER w "
            u"JOIN T_CONSUME c ON c.F_ID = w.F_CONSUMEID "
            u"JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID "
            u"LEFT JOIN T_GOODS g ON g.F_ID = c.F_GOODSID "
            u"LEFT JOIN T_WORKER k ON k.F_ARCHIVESID = w.F_WORKERID "
            u"WHERE r.F_SHOPID = ? AND "_s +
            kOpenBill + u" AND c.F_GOODSID <> 'StopClock' ORDER BY c.F_ID, w.F_ID"_s);
        while (q.next()) {
            Bill* b = billOf(q.value(0));
            // Uses the same reading of the end time as the lines above, so a line counts as open
            // in both places or in neither.
            if (!b || storedDateTime(q.value(8)).isValid())
                continue;
            const QString worker = q.value(2).toString();
            // These three words stand where a worker id would: a technician of that kind is asked
            // for but not yet assigned. They go to the vacancies and not to the worker text.
            if (worker == u"男"_s || worker == u"女"_s || worker == u"随意"_s) {
                b->vacancyWords << worker;
                b->vacancyIds << q.value(1).toString();
                continue;
            }
            // The number from T_WORKER when the id is found there, otherwise the id as stored.
            const QString number = q.value(4).isNull() ? worker : q.value(4).toString();
            const bool named = q.value(3).toInt() == 1;
            const QDateTime start = storedDateTime(q.value(5));
            // "@" marks a line not started and "+" a technician asked for by name: "@+12" is
            // number 12, named and still awaited, while a plain "12" is at work and was not named.
            b->workers << (start.isValid() ? QString() : u"@"_s) + (named ? u"+"_s : QString()) +
                              number;
            if (named && !start.isValid())
                b->waitNamed << number;
            // Minutes left until the expected end, for example "12:25"; they turn negative once
            // the time is exceeded, as in "12:-5".
            if (const auto e = expectedEnd(start, q.value(6), q.value(7)))
                b->workerAwoke << u"%1:%2"_s.arg(number).arg(minutesBetween(now, *e));
        }
    }
    // Open tea bills.
    {
        QSqlQuery q = db.run(u"SELECT b.F_RECEIVEID, b.F_STARTDATETIME FROM T_TEABILL b "
                             u"JOIN T_RECEIVE r ON r.F_ID = b.F_RECEIVEID "
                             u"WHERE r.F_SHOPID = ? AND "_s +
                             kOpenBill + u" AND b.F_ENDDATETIME IS NULL"_s);
        while (q.next()) {
            Bill* b = billOf(q.value(0));
            const QDateTime start = storedDateTime(q.value(1));
            // Of several open tea bills the one that has waited longest counts.
            if (b && start.isValid() && (!b->teaStart.isValid() || start < b->teaStart))
                b->teaStart = start;
        }
    }
    // Amounts of the lines and prepayments, summed exactly in SQL.
    {
        const StoreDriver& driver = store.driver();
        // A bill without lines has no group in the result and keeps its initial amount of zero.
        QSqlQuery lines =
            db.run(u"SELECT c.F_RECEIVEID, "_s + driver.moneySum(u"c.F_GATHERINGSUM"_s) + lineJoin +
                   u" GROUP BY c.F_RECEIVEID"_s);
        while (lines.next()) {
            if (Bill* b = billOf(lines.value(0)))
                b->lines = db.money(lines.value(1)).value_or(Currency());
        }
        // A bill without prepayment rows does not appear here and its prepaid stays unset, which
        // gives state 0.
        QSqlQuery prepaid =
            db.run(u"SELECT p.F_RECEIVEID, "_s + driver.moneySum(u"p.F_GATHERING"_s) +
                   u" FROM T_RECEIVE_PREPAY p JOIN T_RECEIVE r ON r.F_ID = p.F_RECEIVEID "
                   u"WHERE r.F_SHOPID = ? AND "_s +
                   kOpenBill + u" GROUP BY p.F_RECEIVEID"_s);
        while (prepaid.next()) {
            if (Bill* b = billOf(prepaid.value(0)))
                b->prepaid = db.money(prepaid.value(1)).value_or(Currency());
        }
    }

    // From here on the folds hold pointers into bills, so the list must not change until the rows
    // are done. A bill with both a room and a tag goes into both maps.
    QHash<QString, Fold> byRoom;
    QHash<QString, Fold> byTag;
    for (const Bill& b : std::as_const(bills)) {
        // Counted over the open bills directly, so persons on a bill without a room are included
        // and nobody is counted twice.
        out.totalCheckInAmount += b.persons;
        if (!b.room.isEmpty())
            byRoom[b.room].bills << &b;
        if (!b.tag.isEmpty())
            byTag[b.tag].bills << &b;
    }

    // The next reservation of each room, within a day.
    QHash<QString, QDateTime> reservations;
    {
        QSqlQuery q = db.run(u"SELECT F_ROOMID, F_STARTDATETIME, F_ENDDATETIME FROM T_DESTINE "
                             u"WHERE F_SHOPID = ? AND F_STATE = ? AND F_ROOMID IS NOT NULL "
                             u"AND (F_RECEIVEID IS NULL OR F_RECEIVEID = '')"_s,
                             {u"正常"_s});
        while (q.next()) {
            const QDateTime start = storedDateTime(q.value(1));
            const QDateTime end = storedDateTime(q.value(2));
            // At 10:00 a reservation from 09:30 to 11:00 still counts, one from 09:30 to 09:50 is
            // past, and one for 10:01 tomorrow is too far off. Without an end time a past start
            // still counts.
            if (!start.isValid() || start > now.addDays(1) || (end.isValid() && end < now))
                continue;
            // The lookup creates an invalid time for a room met for the first time, which the next
            // check then replaces.
            QDateTime& next = reservations[q.value(0).toString()];
            if (!next.isValid() || start < next)
                next = start;
        }
    }

    // Rooms.
    QList<QVariantList> roomRows;
    QList<QVariantList> stateRows;
    QStringList checkedOutRooms;
    {
        // The values below are read by position. The optional columns come last, from 13 to 16,
        // each present as a column or as NULL.
        QSqlQuery q = db.run(
            u"SELECT rm.F_ID, rm.F_SHOWID, rm.F_ROOMTYPEID, t.F_NAME, rm.F_FLOORAUTOID, "
            u"rm.F_AMOUNT, "
            u"rm.F_REMARK, rm.F_STATE, rm.F_ISTAKE, rm.F_ISAUDIOMUTING, rm.F_WORKERID, "
            u"rm.F_DESTINEDATETIME, k.F_ID, "_s +
            roomColumnOrNull(u"F_STATEPLUS"_s) + u", "_s + roomColumnOrNull(u"F_ISREMINDSTOP"_s) +
            u", "_s + roomColumnOrNull(u"F_CHECKOUTDATETIME"_s) + u", "_s +
            roomColumnOrNull(u"F_ROOMAREANAME"_s) +
            u" FROM T_ROOM rm LEFT JOIN T_ROOMTYPE t ON t.F_ID = rm.F_ROOMTYPEID "
            u"LEFT JOIN T_WORKER k ON k.F_ARCHIVESID = rm.F_WORKERID "
            u"WHERE rm.F_SHOPID = ? ORDER BY rm.F_SHOWID, rm.F_ID"_s);
        QSet<QString> seen;
        while (q.next()) {
            const QString id = q.value(0).toString();
            if (seen.contains(id))
                continue; // a worker number held twice
            seen.insert(id);
            // A room without open bills gets an empty fold, whose counts are 0 and whose texts are
            // empty.
            const Fold fold = byRoom.value(id);
            QVariantList row(RoomColumnCount);
            row[RoomId] = id;
            row[RoomShowId] = q.value(1);
            row[RoomTypeId] = q.value(2);
            row[RoomTypeName] = q.value(3);
            row[FloorAutoId] = q.value(4);
            row[RoomAmount] = q.value(5);
            row[Remark] = textOrNull(q.value(6));
            const QString stored = q.value(7).toString();
            // Open bills outrank the stored state, so a room still stored as free shows the word
            // worked out from its bills.
            const QString word = fold.any() ? fold.word() : stored;
            row[State] = word;
            row[StatePlus] = textOrNull(q.value(13));
            row[IsTake] = q.value(8).toInt();
            row[IsAudioMuting] = q.value(9).toInt();
            row[IsRemindStop] = q.value(14).toInt();
            row[CheckoutDateTime] = q.value(15).isNull()
                                        ? QVariant()
                                        : QVariant(storedDateTime(q.value(15)).toString(kTimeFormat));
            row[IsDirty] = 0;
            row[RoomAreaName] = textOrNull(q.value(16));
            row[PrepayState] = fold.prepayState();
            // The taker's number from T_WORKER when the join found one, otherwise the stored
            // worker id.
            const QString takenBy =
                q.value(12).isNull() ? q.value(10).toString() : q.value(12).toString();
            const QDateTime reserved = reservations.value(id);
            if (reserved.isValid())
                row[DestineInfo] = reserved.toString(u"HH:mm"_s);

            std::optional<QDateTime> earliest;
            QDateTime finish;
            if (fold.any()) {
                // The oldest open bill stands for the room in the columns that can name one bill
                // only; the counts and lists below cover all of them.
                const Bill* first = fold.bills.first();
                row[ReceiveId] = first->id;
                row[HandBrandId] = textOrNull(first->tag);
                row[MinisterShowId] = textOrNull(first->ministerShowId);
                row[JoinId] = textOrNull(fold.joinId());
                row[Amount] = fold.persons();
                // The number of open bills, whereas Amount above is the number of persons on them.
                row[CheckIn] = int(fold.bills.size());
                row[NoDoAmount] = fold.noDo();
                row[OverAmount] = fold.over();
                row[IsPriorCheckout] = fold.allPrior() ? 1 : 0;
                // Minutes the oldest bill without an order has waited: opened at 10:00 and read at
                // 10:07 it gives "7".
                if (const QDateTime t = fold.earliestNoDoOpened(); t.isValid() && fold.noDo() > 0)
                    row[NoDoTime] = QString::number(minutesBetween(t, now));
                earliest = fold.earliestExpected();
                // Stays null when no line has an expected end; a negative number means that the
                // earliest end has passed.
                if (earliest)
                    row[RoomAwokeTime] = int(minutesBetween(now, *earliest));
                const std::optional<QDateTime> latest = fold.latestExpected();
                // A finished room shows when its last ordered line really ended, the others when
                // the last running line is expected to end.
                finish = word == u"已完成"_s ? fold.latestEnd() : latest.value_or(QDateTime());
                if (finish.isValid())
                    row[EndDateTime] = finish.toString(kTimeFormat);
                // The limits 200, 30 and 100 are the sizes of these fields in roomFieldDefs().
                row[WorkerStr] = fitted(fold.joined(&Bill::workers).join(u','), 200);
                row[WorkerVacancyStr] = fitted(fold.vacancyText(), 30);
                const qsizetype vacancies = fold.joined(&Bill::vacancyWords).size();
                if (vacancies > 0)
                    row[Vacancy] = QString::number(vacancies);
                row[WaitNamedId] = fitted(fold.joined(&Bill::waitNamed).join(u','), 100);
                // Tea requested 61 seconds ago reads as "茶水:2", since a minute begun counts.
                if (const QDateTime tea = fold.teaStart(); tea.isValid())
                    row[TeaBillStr] = u"茶水:%1"_s.arg(minutesRoundedUp(tea, now));
            } else {
                row[CheckIn] = 0;
                row[NoDoAmount] = 0;
                row[OverAmount] = 0;
                row[IsPriorCheckout] = 0;
                // In a room that is taken but has no bill yet, the worker column shows who took
                // it.
                if (q.value(8).toInt() == 1)
                    row[WorkerStr] = textOrNull(takenBy);
                // Collected here and looked up later in one query, instead of one query for each
                // room.
                if (word == u"已结账"_s)
                    checkedOutRooms << id;
            }
            roomRows << row;

            QVariantList state(RoomStateColumnCount);
            state[RsId] = id;
            state[RsShowId] = q.value(1);
            // These rows know one word for any room with open bills, 占用, where the room row tells
            // the three stages apart.
            state[RsState] = fold.any() ? u"占用"_s : stored;
            state[RsAmount] = q.value(5);
            state[RsCheckInAmount] = fold.persons();
            state[RsCheckIn] = row[CheckIn];
            state[RsNoDoAmount] = row[NoDoAmount];
            state[RsOverAmount] = row[OverAmount];
            state[RsIsTake] = row[IsTake];
            state[RsWorkerId] = textOrNull(takenBy);
            // The value is passed on as stored; the conversion only tests that it is a date.
            state[RsDestineDateTime] = storedDateTime(q.value(11)).isValid() ? q.value(11) : QVariant();
            state[RsAwoke] = row[RoomAwokeTime];
            state[RsNoDoTime] = row[NoDoTime];
            // The same time RoomAwokeTime was reckoned from, here as a date instead of minutes.
            if (earliest)
                state[RsFinishDate] = *earliest;
            state[RsWorkerAwoke] = fitted(fold.joined(&Bill::workerAwoke).join(u','), 200);
            state[RsIsRemindStop] = row[IsRemindStop];
            stateRows << state;
        }
    }
    // Minutes since the last checkout of rooms that wait as checked out.
    if (!checkedOutRooms.isEmpty()) {
        // One question mark for each room, so the ids are bound and not written into the SQL.
        // Three rooms give "?, ?, ?", and run() binds the shop before them.
        QStringList marks(checkedOutRooms.size(), u"?"_s);
        QVariantList binds;
        for (const QString& r : std::as_const(checkedOutRooms))
            binds << r;
        QSqlQuery q = db.run(u"SELECT r.F_ROOMID, MAX(k.F_DATETIME) FROM T_RECEIVE r "
                             u"JOIN T_CHECKOUT k ON k.F_ID = r.F_CHECKOUTID "
                             u"WHERE r.F_SHOPID = ? AND r.F_ROOMID IN ("_s +
                                 marks.join(u", "_s) + u") GROUP BY r.F_ROOMID"_s,
                             binds);
        QHash<QString, QDateTime> last;
        while (q.next())
            last.insert(q.value(0).toString(), storedDateTime(q.value(1)));
        for (QVariantList& row : roomRows) {
            // Rooms that were not asked for, or have no checkout on record, give an invalid time
            // and keep a null column.
            const QDateTime t = last.value(row[RoomId].toString());
            if (t.isValid())
                row[CheckoutMinutes] = QString::number(minutesBetween(t, now));
        }
    }

    // Hand tags (hidden ones stand for consumption cards).
    QList<QVariantList> tagRows;
    {
        QSqlQuery q = db.run(u"SELECT F_ID, F_SHOPID, F_SHOWID, F_CARDID, F_STATE, F_ACTIVATED "
                             u"FROM T_HANDBRAND WHERE F_SHOPID = ? "
                             u"AND (F_ISHIDE IS NULL OR F_ISHIDE <> 1) ORDER BY F_SHOWID, F_ID"_s);
        while (q.next()) {
            const QString id = q.value(0).toString();
            // The same folding as for rooms, by tag: a bill in a room with a tag shows in both
            // lists.
            const Fold fold = byTag.value(id);
            QVariantList row(HandBrandColumnCount);
            row[TagId] = id;
            row[TagShopId] = q.value(1);
            row[TagShowId] = q.value(2);
            row[TagCardId] = textOrNull(q.value(3));
            row[TagState] = fold.any() ? u"占用"_s : q.value(4).toString();
            // Null is kept apart from 0 here, unlike the flags of the room rows.
            row[TagActivated] = q.value(5).isNull() ? QVariant() : QVariant(q.value(5).toInt());
            row[TagCheckIn] = int(fold.bills.size());
            row[TagNoDoAmount] = fold.noDo();
            row[TagOverAmount] = fold.over();
            row[TagIsPriorCheckout] = fold.allPrior() ? 1 : 0;
            row[TagVacancy] = int(fold.joined(&Bill::vacancyWords).size());
            if (fold.any()) {
                row[TagJoinId] = textOrNull(fold.joinId());
                if (const QDateTime t = fold.earliestNoDoOpened(); t.isValid() && fold.noDo() > 0)
                    row[TagNoDoTime] = QString::number(minutesBetween(t, now));
                if (const auto e = fold.earliestExpected())
                    row[TagAwoke] = QString::number(minutesBetween(now, *e));
                row[TagWaitNamedId] = fitted(fold.joined(&Bill::waitNamed).join(u','), 100);
                row[TagVacancyIds] = fitted(fold.joined(&Bill::vacancyIds).join(u','), 200);
                // The bare number of minutes, without the word that the room row puts in front.
                if (const QDateTime tea = fold.teaStart(); tea.isValid())
                    row[TagTeaBillStr] = QString::number(minutesRoundedUp(tea, now));
            }
            tagRows << row;
        }
    }

    const StoreDriver& driver = store.driver();
    out.rooms = packetOf(driver, roomFields(), roomRows);
    out.handBrands = packetOf(driver, handBrandFields(), tagRows);
    out.roomStates = packetOf(driver, roomStateFields(), stateRows);
    // Encoded once here, so the answers made from this snapshot can reuse the bytes.
    out.roomBytes = DataPacketCodec::encode(*out.rooms);
    out.handBrandBytes = DataPacketCodec::encode(*out.handBrands);
    QJsonArray all;
    for (const QVariantList& row : std::as_const(roomRows)) {
        QStringList texts;
        QJsonObject o;
        for (int i = 0; i < RoomColumnCount; ++i) {
            // Every value becomes text and null becomes an empty string, so the JSON has the same
            // names in each object.
            const QString text = row[i].isNull() ? QString() : row[i].toString();
            texts << text;
            o.insert(roomFieldDefs()[i].name, text);
        }
        // Keeps the texts in column order, so fastRoomJson() can pick them by RoomColumn.
        out.roomTexts << texts;
        all.append(o);
    }
    out.roomJson = QString::fromUtf8(QJsonDocument(all).toJson(QJsonDocument::Compact));
    return out;
}

} // namespace RoomBoardData

FastRoomFilter FastRoomFilter::parse(const QString& states, const QString& roomTypeIds,
                                     const QString& floorAutoIds, const QString& roomAmounts)
{
    // The lists stay text, because they are compared with the texts of the snapshot: floor 3 is
    // matched by "3" and not by "03".
    FastRoomFilter f;
    f.states = parseInList(states, u"房间状态"_s);
    f.roomTypeIds = parseInList(roomTypeIds, u"房间类型"_s);
    f.floorAutoIds = parseInList(floorAutoIds, u"楼层"_s);
    f.roomAmounts = parseInList(roomAmounts, u"房间人数"_s);
    return f;
}

bool FastRoomFilter::isEmpty() const
{
    return states.isEmpty() && roomTypeIds.isEmpty() && floorAutoIds.isEmpty() &&
           roomAmounts.isEmpty();
}

QString fastRoomJson(const BoardSnapshot& snapshot, const FastRoomFilter& filter)
{
    // Without a filter the JSON made by prepare() goes out as it is.
    if (filter.isEmpty())
        return snapshot.roomJson;
    // An empty list lets everything pass. A room must pass all four lists, but within a list one
    // match is enough: states 使用中 and 已完成 with floor 3 give the rooms of floor 3 in either state.
    auto passes = [](const QStringList& allowed, const QString& value) {
        return allowed.isEmpty() || allowed.contains(value);
    };
    QJsonArray out;
    for (const QStringList& texts : snapshot.roomTexts) {
        // The state compared is the word the board shows, worked out from the bills where there
        // are any, not the one stored with the room.
        if (!passes(filter.states, texts[State]) ||
            !passes(filter.roomTypeIds, texts[RoomTypeId]) ||
            !passes(filter.floorAutoIds, texts[FloorAutoId]) ||
            !passes(filter.roomAmounts, texts[RoomAmount]))
            continue;
        // Built with the same names and texts as in prepare(), so a filtered answer has the same
        // form as the full one.
        QJsonObject o;
        for (int i = 0; i < RoomColumnCount; ++i)
            o.insert(roomFieldDefs()[i].name, texts[i]);
        out.append(o);
    }
    return QString::fromUtf8(QJsonDocument(out).toJson(QJsonDocument::Compact));
}
