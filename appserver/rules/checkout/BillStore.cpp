#include "BillStore.h"
#include "RuleTransaction.h"

#include "board/RoomBoard.h"
#include "core/AppServer.h"
#include "core/ServerContext.h"
#include "store/DeltaSave.h"
#include "store/InList.h"
#include "store/LayoutQuery.h"
#include "store/Store.h"

#include "Exception.h"
#include "dataset/DataPacket.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

const CatalogueDataSet& billStoreLayout(const QString& name)
{
    return LayoutQuery::layout(u"TCdsDSSM"_s, name);
}

OleVariant billStoreRows(ServerContext& ctx, const CatalogueDataSet& layout, const QString& where,
                         const QVariantList& binds, const QString& orderBy = u"F_ID"_s)
{
    return OleVariant(
        selectedPacket(ctx.store.database(), layout, where, binds, orderBy));
}

// The station's receive layout and the payment group, which checkout and the bill dialogs
// read from the same rows.
const QList<const CatalogueField*>& billStoreReceiveFields()
{
    static const CatalogueField payId{.name = u"F_PAYID"_s, .size = 20};
    static const QList<const CatalogueField*> fields = [] {
        QList<const CatalogueField*> f = billStoreLayout(u"cdsReceive"_s).dataFields();
        f << &payId;
        return f;
    }();
    return fields;
}

// Receives in the order they were opened: the first row of a room is the
// room's first bill, as the boards show it.
const QString kBillStoreReceiveOrder = u"F_DATETIME, F_ID"_s;

// The tables whose rows a board shows, and the field of each that names the
// receive a row belongs to.
QString billStoreReceiveField(const QString& table)
{
    static const QStringList byReceive = {u"T_CONSUME"_s, u"T_CONSUMEWORKER"_s, u"T_TEABILL"_s,
                                          u"T_GRATISTCONSUME"_s, u"T_DESTINE"_s};
    if (table.compare(u"T_RECEIVE", Qt::CaseInsensitive) == 0)
        return u"F_ID"_s;
    for (const QString& t : byReceive) {
        if (t.compare(table, Qt::CaseInsensitive) == 0)
            return u"F_RECEIVEID"_s;
    }
    return {};
}

} // namespace

namespace BillStore {

QString openBill(const QString& alias)
{
    const QString c = alias.isEmpty() ? u"F_CHECKOUTID"_s : alias + u".F_CHECKOUTID"_s;
    return u"(%1 IS NULL OR %1 = '')"_s.arg(c);
}

OleVariant receives(ServerContext& ctx, const QString& where, const QVariantList& binds,
                    bool withFlag)
{
    const QList<const CatalogueField*>& fields = billStoreReceiveFields();
    LayoutRows rows = LayoutQuery::select(ctx.store.database(), u"T_RECEIVE"_s, fields, where,
                                          binds, kBillStoreReceiveOrder);
    if (withFlag) {
        static const CatalogueField flag{.name = u"F_FLAG"_s, .type = CatalogueFieldType::Integer};
        rows.fields << &flag;
        for (QVariantList& row : rows.rows)
            row << 0;
    }
    return OleVariant(packetOf(rows));
}

OleVariant receivesForTransfer(ServerContext& ctx, const QString& where,
                               const QVariantList& binds)
{
    const QList<const CatalogueField*>& fields = billStoreReceiveFields();
    LayoutRows rows = LayoutQuery::select(ctx.store.database(), u"T_RECEIVE"_s, fields, where,
                                          binds, kBillStoreReceiveOrder);
    static const CatalogueField flag{.name = u"F_FLAG"_s, .type = CatalogueFieldType::Integer};
    static const CatalogueField turns{.name = u"f_turnamount"_s,
                                      .type = CatalogueFieldType::Integer};
    int idColumn = -1;
    for (int i = 0; i < rows.fields.size(); ++i) {
        if (rows.fields.at(i)->name == u"F_ID")
            idColumn = i;
    }
    rows.fields << &flag << &turns;
    // A pair (receive, line) counts once, whether the change log, the line's remark or both
    // tell of it.
    static const QString counted =
        u"SELECT COUNT(*) FROM (SELECT F_CONSUMEID FROM T_CONSUMECHANGELOG WHERE F_TYPE = "
        u"'转单' AND (F_NEWRECEIVEID = ? OR F_OLDRECEIVEID = ?) UNION SELECT F_ID FROM "
        u"T_CONSUME WHERE F_RECEIVEID = ? AND F_TURNREMARK IS NOT NULL AND F_TURNREMARK <> '') t"_s;
    for (QVariantList& row : rows.rows) {
        int count = 0;
        if (idColumn >= 0) {
            const QVariant id = row.at(idColumn);
            QSqlQuery q = ctx.store.exec(counted, {id, id, id});
            count = q.next() ? q.value(0).toInt() : 0;
        }
        row << 0 << count;
    }
    return OleVariant(packetOf(rows));
}

OleVariant lines(ServerContext& ctx, const QString& where, const QVariantList& binds)
{
    return billStoreRows(ctx, billStoreLayout(u"cdsConsume"_s), where, binds);
}

OleVariant technicianLines(ServerContext& ctx, const QString& where, const QVariantList& binds)
{
    return billStoreRows(ctx, billStoreLayout(u"cdsConsumeWorker"_s), where, binds);
}

QString marks(const QStringList& values, QVariantList& binds)
{
    if (values.isEmpty())
        return u"NULL"_s;
    QStringList m;
    for (const QString& v : values) {
        binds << v;
        m << u"?"_s;
    }
    return m.join(u", "_s);
}

QStringList idList(const QString& text)
{
    return parseInList(text);
}

QString idMarks(const QString& list, QVariantList& binds)
{
    return marks(idList(list), binds);
}

QString receiveTechniciansWhere(const QString& in, const QString& alias)
{
    const QString a = alias.isEmpty() ? QString() : alias + u'.';
    return u"(%1F_RECEIVEID IN (%2) OR %1F_CONSUMEID IN (SELECT F_ID FROM T_CONSUME WHERE "
           u"F_RECEIVEID IN (%2)))"_s.arg(a, in);
}

OleVariant linesOfReceives(ServerContext& ctx, const QString& ids)
{
    QVariantList binds;
    const QString in = idMarks(ids, binds);
    return lines(ctx, u"F_RECEIVEID IN ("_s + in + u')', binds);
}

OleVariant techniciansOfReceives(ServerContext& ctx, const QString& ids)
{
    QVariantList binds;
    const QStringList list = idList(ids);
    const QString in = marks(list, binds);
    marks(list, binds);
    return technicianLines(ctx, receiveTechniciansWhere(in), binds);
}

namespace {

// "yyyy-MM-dd" and "yyyy-MM-dd HH:mm:ss", the texts the stations send, read without the
// format parser (every read of a span parses its bounds); false for any other text.
bool plainDateTime(QStringView t, QDate& oDay, QTime& oTime)
{
    const qsizetype n = t.size();
    if (n != 10 && n != 19)
        return false;
    auto digits = [&](qsizetype from, qsizetype count) {
        int v = 0;
        for (qsizetype i = from; i < from + count; ++i) {
            const char16_t c = t[i].unicode();
            if (c < u'0' || c > u'9')
                return -1;
            v = v * 10 + (c - u'0');
        }
        return v;
    };
    if (t[4] != u'-' || t[7] != u'-')
        return false;
    const int y = digits(0, 4), mo = digits(5, 2), d = digits(8, 2);
    if (y < 0 || mo < 0 || d < 0 || !QDate::isValid(y, mo, d))
        return false;
    oDay = QDate(y, mo, d);
    if (n == 10) {
        oTime = QTime();
        return true;
    }
    if (t[10] != u' ' || t[13] != u':' || t[16] != u':')
        return false;
    const int h = digits(11, 2), mi = digits(14, 2), sec = digits(17, 2);
    if (h < 0 || mi < 0 || sec < 0 || !QTime::isValid(h, mi, sec))
        return false;
    oTime = QTime(h, mi, sec);
    return true;
}

} // namespace

QDateTime dateBound(const QString& text, bool end)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QDateTime(QDate(end ? 3000 : 1900, 1, 1), QTime(0, 0));
    QDate plainDay;
    QTime plainTime;
    if (plainDateTime(t, plainDay, plainTime)) {
        if (plainTime.isValid())
            return QDateTime(plainDay, plainTime);
        return QDateTime(plainDay, end ? QTime(23, 59, 59, 999) : QTime(0, 0));
    }
    for (const QString& f : {u"yyyy-MM-dd HH:mm:ss"_s, u"yyyy-MM-dd HH:mm"_s,
                             u"yyyy/MM/dd HH:mm:ss"_s, u"yyyy-MM-dd HH:mm:ss.zzz"_s}) {
        const QDateTime at = QDateTime::fromString(t, f);
        if (at.isValid())
            return at;
    }
    for (const QString& f : {u"yyyy-MM-dd"_s, u"yyyy/MM/dd"_s}) {
        const QDate day = QDate::fromString(t, f);
        if (day.isValid())
            return QDateTime(day, end ? QTime(23, 59, 59, 999) : QTime(0, 0));
    }
    throw EConvertError(u"日期格式错误: "_s + text.left(40));
}

void Changes::note(const QString& table, const DataPacket& delta)
{
    const QString receiveField = billStoreReceiveField(table);
    if (receiveField.isEmpty())
        return;
    const int receive = delta.fieldIndex(receiveField);
    const int shop = delta.fieldIndex(u"F_SHOPID");
    for (int r = 0; r < delta.recordCount(); ++r) {
        if (receive >= 0)
            noteReceive(delta.value(r, receive).toString());
        if (shop >= 0)
            noteShop(delta.value(r, shop).toString());
    }
}

void Changes::noteReceive(const QString& id)
{
    if (!id.isEmpty())
        m_receives.insert(id);
}

void Changes::noteShop(const QString& shop)
{
    if (!shop.isEmpty())
        m_shops.insert(shop);
}

void Changes::announce(ServerContext& ctx) const
{
    if (!ctx.board)
        return;
    QSet<QString> shops = m_shops;
    try {
        if (!m_receives.isEmpty()) {
            QVariantList binds;
            const QString in = marks(QStringList(m_receives.begin(), m_receives.end()), binds);
            QSqlQuery q = ctx.store.exec(
                u"SELECT DISTINCT F_SHOPID FROM T_RECEIVE WHERE F_ID IN ("_s + in + u')', binds);
            while (q.next())
                shops.insert(q.value(0).toString());
        }
    } catch (const Exception& e) {
        appServerLog(u"房态数据通知失败: "_s + e.message());
    }
    for (const QString& shop : shops) {
        if (!shop.isEmpty())
            boardChanged(ctx, shop);
    }
}

void apply(Store& store, Changes& changes, const QString& table, const OleVariant& delta)
{
    const auto packet = DeltaSave::packetIn(delta);
    if (!packet)
        return;
    DeltaSave::applyDelta(store, table, *packet);
    changes.note(table, *packet);
}

void save(ServerContext& ctx, int& oErrorCount, QString& oMessage,
          const std::function<void(Changes&)>& body)
{
    Changes changes;
    if (RuleTransaction::save(ctx.store, oErrorCount, oMessage, [&] { body(changes); }))
        changes.announce(ctx);
}

bool save(ServerContext& ctx, QString& oMessage, const std::function<void(Changes&)>& body)
{
    int errors = 0;
    save(ctx, errors, oMessage, body);
    return errors == 0;
}

void boardChanged(ServerContext& ctx, const QString& shop)
{
    if (ctx.board)
        ctx.board->roomsChanged(shop);
}

} // namespace BillStore
