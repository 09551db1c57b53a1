#pragma once

// Shared by the units of the checkout engine only: reading the bill's rows tolerantly and
// writing a field only when its value differs, so that pricing a bill twice changes nothing.

#include "Currency.h"
#include "DateTime.h"
#include "Kiv.Logger.h"
#include "dataset/ClientDataSet.h"

#include <QSet>
#include <QString>
#include <QStringView>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace calcrows {

inline bool crOpen(const TClientDataSet* ds)
{
    return ds && ds->Active();
}
inline bool crRows(const TClientDataSet* ds)
{
    return ds && ds->Active() && !ds->IsEmpty();
}
inline bool crNull(const TClientDataSet& ds, QStringView f)
{
    const TField* field = ds.FindField(f);
    return !field || field->IsNull();
}
inline Currency crCur(const TClientDataSet& ds, QStringView f, Currency fallback = Currency())
{
    const TField* field = ds.FindField(f);
    return field && !field->IsNull() ? field->AsCurrency() : fallback;
}
inline QString crStr(const TClientDataSet& ds, QStringView f)
{
    const TField* field = ds.FindField(f);
    return field ? field->AsString() : QString();
}
inline int crNum(const TClientDataSet& ds, QStringView f)
{
    const TField* field = ds.FindField(f);
    return field && !field->IsNull() ? field->AsInteger() : 0;
}
inline TDateTime crWhen(const TClientDataSet& ds, QStringView f)
{
    const TField* field = ds.FindField(f);
    return field && !field->IsNull() ? field->AsDateTime() : TDateTime();
}
// A date-time that is set: not null and not the empty date 1899-12-30.
inline bool crIsSet(const TClientDataSet& ds, QStringView f)
{
    const TField* field = ds.FindField(f);
    return field && !field->IsNull() && !field->AsDateTime().isZero();
}

// The same reads through a field found beforehand (null when the layout has none).
inline bool crNull(const TField* f)
{
    return !f || f->IsNull();
}
inline Currency crCur(const TField* f, Currency fallback = Currency())
{
    return f && !f->IsNull() ? f->AsCurrency() : fallback;
}
inline QString crStr(const TField* f)
{
    return f ? f->AsString() : QString();
}
inline int crNum(const TField* f)
{
    return f && !f->IsNull() ? f->AsInteger() : 0;
}
inline TDateTime crWhen(const TField* f)
{
    return f && !f->IsNull() ? f->AsDateTime() : TDateTime();
}
inline bool crIsSet(const TField* f)
{
    return f && !f->IsNull() && !f->AsDateTime().isZero();
}

// The fields of a bill row that pricing and rebates read and write on every row, found once
// per run on the dataset it walks: looking each up by name on every row cost a tenth of
// pricing a bill. Valid while that dataset keeps its fields (a run never changes them).
struct TConsumeRowFields
{
    explicit TConsumeRowFields(const TClientDataSet& ds)
        : id(ds.FindField(u"F_ID")), receiveID(ds.FindField(u"F_RECEIVEID")),
          goodsID(ds.FindField(u"F_GOODSID")), price(ds.FindField(u"F_PRICE")),
          amount(ds.FindField(u"F_AMOUNT")), oldPrice(ds.FindField(u"F_OLDPRICE")),
          canRebate(ds.FindField(u"F_CANREBATE")), isToGo(ds.FindField(u"F_ISTOGO")),
          isPresent(ds.FindField(u"F_ISPRESENT")), isTime(ds.FindField(u"F_ISTIME")),
          isOnlineDestine(ds.FindField(u"F_ISONLINEDESTINE")),
          startDateTime(ds.FindField(u"F_STARTDATETIME")),
          endDateTime(ds.FindField(u"F_ENDDATETIME")),
          enterDateTime(ds.FindField(u"F_ENTERDATETIME")),
          packetPreferential(ds.FindField(u"F_PACKETPREFERENTIAL")),
          destinePrice(ds.FindField(u"F_DESTINEPRICE")),
          destineGoodsID(ds.FindField(u"F_DESTINEGOODSID")),
          backConsumeID(ds.FindField(u"F_BACKCONSUMEID")), cost(ds.FindField(u"F_COST")),
          oldSum(ds.FindField(u"F_OLDSUM")), receivableSum(ds.FindField(u"F_RECEIVABLESUM")),
          gatheringSum(ds.FindField(u"F_GATHERINGSUM")),
          ticketMoney(ds.FindField(u"F_TICKETMONEY")), rebate(ds.FindField(u"F_REBATE")),
          clientRebate(ds.FindField(u"F_CLIENTREBATE")),
          isPromotion(ds.FindField(u"F_ISPROMOTION")),
          checkoutRebate(ds.FindField(u"F_CHECKOUTREBATE")),
          clientGoodsRebate(ds.FindField(u"F_CLIENTGOODSREBATE")),
          promotionRebate(ds.FindField(u"F_PROMOTIONREBATE")),
          ticketRebate(ds.FindField(u"F_TICKETREBATE")), remark(ds.FindField(u"F_REMARK"))
    {
    }
    TField *id, *receiveID, *goodsID, *price, *amount, *oldPrice, *canRebate, *isToGo, *isPresent,
        *isTime, *isOnlineDestine, *startDateTime, *endDateTime, *enterDateTime,
        *packetPreferential, *destinePrice, *destineGoodsID, *backConsumeID, *cost, *oldSum,
        *receivableSum, *gatheringSum, *ticketMoney, *rebate, *clientRebate, *isPromotion,
        *checkoutRebate, *clientGoodsRebate, *promotionRebate, *ticketRebate, *remark;
};

// A field of a bill row in plain memory, read once per pass: reads and writes go by the
// rules of crCur, crPut and their kin (a layout without the field reads the fallback and
// drops writes; a write that changes nothing is no write), and a pass writes the row back
// once, with the fields a write changed.
struct TMoneyCell
{
    const TField* field = nullptr;
    bool null = true;
    bool dirty = false;
    Currency v;

    void read(const TField* f)
    {
        field = f;
        null = !f || f->IsNull();
        v = null ? Currency() : f->AsCurrency();
        dirty = false;
    }
    bool isNull() const { return !field || null; }
    Currency get(Currency fallback = Currency()) const { return field && !null ? v : fallback; }
    void put(Currency x)
    {
        if (!field || (!null && v == x))
            return;
        v = x;
        null = false;
        dirty = true;
    }
};
struct TIntCell
{
    const TField* field = nullptr;
    bool null = true;
    bool dirty = false;
    int v = 0;

    void read(const TField* f)
    {
        field = f;
        null = !f || f->IsNull();
        v = null ? 0 : f->AsInteger();
        dirty = false;
    }
    bool isNull() const { return !field || null; }
    int get() const { return field && !null ? v : 0; }
    void put(int x)
    {
        if (!field || (!null && v == x))
            return;
        v = x;
        null = false;
        dirty = true;
    }
};
struct TTextCell
{
    const TField* field = nullptr;
    bool dirty = false;
    QString v;

    void read(const TField* f)
    {
        field = f;
        v = f ? f->AsString() : QString();
        dirty = false;
    }
    const QString& get() const { return v; }
    void put(const QString& x)
    {
        if (!field || v == x)
            return;
        v = x;
        dirty = true;
    }
};
struct TWhenCell
{
    bool null = true;
    TDateTime v;

    void read(const TField* f)
    {
        null = !f || f->IsNull();
        v = null ? TDateTime() : f->AsDateTime();
    }
    bool isNull() const { return null; }
    TDateTime get() const { return null ? TDateTime() : v; }
    // Not null and not the empty date 1899-12-30.
    bool isSet() const { return !null && !v.isZero(); }
};

// A bill row as the rebate and the pricing passes see it.
struct TBillLine
{
    TTextCell id, receiveID, goodsID, destineGoodsID, backConsumeID, remark;
    TMoneyCell price, amount, oldPrice, packetPreferential, destinePrice, cost, oldSum,
        receivableSum, gatheringSum, ticketMoney, rebate, clientRebate, checkoutRebate,
        clientGoodsRebate, promotionRebate, ticketRebate;
    TIntCell canRebate, isToGo, isPresent, isTime, isOnlineDestine, isPromotion;
    TWhenCell startDateTime, endDateTime, enterDateTime;
    bool prior = false;
    // Left out of the pass (see readLines): only its id and item are read.
    bool skipped = false;

    void read(const TConsumeRowFields& f, const TField* aPrior)
    {
        id.read(f.id);
        receiveID.read(f.receiveID);
        goodsID.read(f.goodsID);
        destineGoodsID.read(f.destineGoodsID);
        backConsumeID.read(f.backConsumeID);
        remark.read(f.remark);
        price.read(f.price);
        amount.read(f.amount);
        oldPrice.read(f.oldPrice);
        packetPreferential.read(f.packetPreferential);
        destinePrice.read(f.destinePrice);
        cost.read(f.cost);
        oldSum.read(f.oldSum);
        receivableSum.read(f.receivableSum);
        gatheringSum.read(f.gatheringSum);
        ticketMoney.read(f.ticketMoney);
        rebate.read(f.rebate);
        clientRebate.read(f.clientRebate);
        checkoutRebate.read(f.checkoutRebate);
        clientGoodsRebate.read(f.clientGoodsRebate);
        promotionRebate.read(f.promotionRebate);
        ticketRebate.read(f.ticketRebate);
        canRebate.read(f.canRebate);
        isToGo.read(f.isToGo);
        isPresent.read(f.isPresent);
        isTime.read(f.isTime);
        isOnlineDestine.read(f.isOnlineDestine);
        isPromotion.read(f.isPromotion);
        startDateTime.read(f.startDateTime);
        endDateTime.read(f.endDateTime);
        enterDateTime.read(f.enterDateTime);
        prior = crNum(aPrior) == 1;
    }
    bool dirty() const
    {
        for (const TMoneyCell* c :
             {&price, &amount, &cost, &oldSum, &receivableSum, &gatheringSum, &ticketMoney, &rebate,
              &clientRebate, &checkoutRebate, &clientGoodsRebate, &promotionRebate, &ticketRebate})
            if (c->dirty)
                return true;
        for (const TIntCell* c : {&canRebate, &isToGo, &isPromotion})
            if (c->dirty)
                return true;
        return remark.dirty;
    }
};

// Reads the rows of aRows (a cursor on the bill, from its first row) into plain lines; with
// aWanted, only the rows it takes (by their id and item) are read whole, the others keep
// their id and item alone and are marked skipped.
struct TLineFilter
{
    const QSet<QString>* ids = nullptr;
    bool withTimed = false;
    // Whether an item is timed; asked only for rows not in ids, with withTimed.
    std::function<bool(const QString&)> timed;
};
inline std::vector<TBillLine> readLines(TClientDataSet& aRows, const TConsumeRowFields& f,
                                        const TLineFilter* aWanted = nullptr)
{
    std::vector<TBillLine> lines;
    lines.reserve(size_t(aRows.RecordCount()));
    const TField* prior = aRows.FindField(u"F_ISPRIOR");
    for (aRows.First(); !aRows.Eof(); aRows.Next()) {
        lines.emplace_back();
        TBillLine& line = lines.back();
        if (aWanted && aWanted->ids) {
            line.id.read(f.id);
            if (!aWanted->ids->contains(line.id.get())) {
                line.goodsID.read(f.goodsID);
                if (!aWanted->withTimed || !aWanted->timed(line.goodsID.get())) {
                    line.skipped = true;
                    continue;
                }
            }
        }
        line.read(f, prior);
    }
    return lines;
}

inline void crEdit(TClientDataSet& ds);

// Writes the lines a pass changed back to the rows they were read from (the same cursor, the
// same rows, in the same order), one edit per changed row.
inline void writeLines(TClientDataSet& aRows, const TConsumeRowFields& f,
                       const std::vector<TBillLine>& aLines)
{
    size_t i = 0;
    for (aRows.First(); !aRows.Eof() && i < aLines.size(); aRows.Next(), ++i) {
        const TBillLine& l = aLines[i];
        if (!l.dirty())
            continue;
        crEdit(aRows);
        const auto money = [](TField* field, const TMoneyCell& c) {
            if (c.dirty)
                field->SetAsCurrency(c.v);
        };
        const auto number = [](TField* field, const TIntCell& c) {
            if (c.dirty)
                field->SetAsInteger(c.v);
        };
        number(f.canRebate, l.canRebate);
        number(f.isToGo, l.isToGo);
        number(f.isPromotion, l.isPromotion);
        money(f.price, l.price);
        money(f.amount, l.amount);
        money(f.cost, l.cost);
        money(f.oldSum, l.oldSum);
        money(f.receivableSum, l.receivableSum);
        money(f.ticketMoney, l.ticketMoney);
        money(f.gatheringSum, l.gatheringSum);
        money(f.clientRebate, l.clientRebate);
        money(f.checkoutRebate, l.checkoutRebate);
        money(f.clientGoodsRebate, l.clientGoodsRebate);
        money(f.promotionRebate, l.promotionRebate);
        money(f.ticketRebate, l.ticketRebate);
        money(f.rebate, l.rebate);
        if (l.remark.dirty) {
            if (l.remark.v.isEmpty())
                f.remark->Clear();
            else
                f.remark->SetAsString(l.remark.v);
        }
        aRows.Post();
    }
}

// Counts the rows a run put into edit: a whole-bill run loads cdsConsume back only when its
// working copy changed.
inline int gEditCount = 0;
// Counts the rows the fee routines added: the pricing run prices them before it ends.
inline int gAppendCount = 0;

// While a step runs under a TTouchedRows, the ids of the rows it edits or adds: the pricing
// then prices those rows again, never the whole bill. A row noted that is no bill row (a
// ticket's, a bath amount's) costs a look-up and nothing else.
inline QSet<QString>* gTouchedRows = nullptr;
inline void noteTouched(const QString& aID)
{
    if (gTouchedRows)
        gTouchedRows->insert(aID);
}
// A row added by a fee routine.
inline void noteAppended(const QString& aID)
{
    ++gAppendCount;
    noteTouched(aID);
}
class TTouchedRows
{
public:
    TTouchedRows() : m_outer(gTouchedRows) { gTouchedRows = &ids; }
    ~TTouchedRows()
    {
        gTouchedRows = m_outer;
        if (m_outer)
            m_outer->unite(ids);
    }
    TTouchedRows(const TTouchedRows&) = delete;
    TTouchedRows& operator=(const TTouchedRows&) = delete;
    QSet<QString> ids;

private:
    QSet<QString>* m_outer;
};

// While a pricing pass runs under a collector, the rows whose rebate inputs it changed (the
// item's "may be discounted" flag): a settling round gives those rows their rebates again.
inline QSet<QString>* gRebateAgain = nullptr;

inline void crEdit(TClientDataSet& ds)
{
    if (ds.State() != dsEdit && ds.State() != dsInsert) {
        if (gTouchedRows)
            if (const TField* id = ds.FindField(u"F_ID"))
                gTouchedRows->insert(id->AsString());
        ds.Edit();
        ++gEditCount;
    }
}
inline void crPut(TClientDataSet& ds, TField* field, Currency v)
{
    if (!field || (!field->IsNull() && field->AsCurrency() == v))
        return;
    crEdit(ds);
    field->SetAsCurrency(v);
}
inline void crPut(TClientDataSet& ds, QStringView f, Currency v)
{
    crPut(ds, ds.FindField(f), v);
}
inline void crPut(TClientDataSet& ds, TField* field, const QString& v)
{
    if (!field || field->AsString() == v)
        return;
    crEdit(ds);
    if (v.isEmpty())
        field->Clear();
    else
        field->SetAsString(v);
}
inline void crPut(TClientDataSet& ds, QStringView f, const QString& v)
{
    crPut(ds, ds.FindField(f), v);
}
inline void crPutInt(TClientDataSet& ds, TField* field, int v)
{
    if (!field || (!field->IsNull() && field->AsInteger() == v))
        return;
    crEdit(ds);
    field->SetAsInteger(v);
}
inline void crPutInt(TClientDataSet& ds, QStringView f, int v)
{
    crPutInt(ds, ds.FindField(f), v);
}
inline void crPost(TClientDataSet& ds)
{
    if (ds.State() == dsEdit || ds.State() == dsInsert)
        ds.Post();
}

// Seconds since midnight of a time of day, as "HH:NN:SS" texts compare.
inline int crSeconds(TDateTime t)
{
    return t.time().isValid() ? t.time().msecsSinceStartOfDay() / 1000 : 0;
}

// Whether a window of the day [aStart, aEnd] (seconds since midnight) holds t; a start later
// than the end passes midnight. A start equal to its end holds the whole day for a card
// type's price window and that one instant for a promotion's daily window. Times compare as
// times, whatever format the station shows them in.
enum class TEqualEnds { WholeDay, Instant };
inline bool dayWindowHolds(int aStart, int aEnd, int t, TEqualEnds aEqual)
{
    if (aStart < aEnd || (aStart == aEnd && aEqual == TEqualEnds::Instant))
        return aStart <= t && t <= aEnd;
    return t >= aStart || t <= aEnd;
}

// A promotion's daily window (F_STARTPERIODTIME, F_ENDPERIODTIME) at t; a missing end
// leaves that side open.
inline bool promotionValidAt(const TClientDataSet& aPromotion, int t)
{
    const bool hasStart = !crNull(aPromotion, u"F_STARTPERIODTIME");
    const bool hasEnd = !crNull(aPromotion, u"F_ENDPERIODTIME");
    const int start = crSeconds(crWhen(aPromotion, u"F_STARTPERIODTIME"));
    const int end = crSeconds(crWhen(aPromotion, u"F_ENDPERIODTIME"));
    if (!hasStart && !hasEnd)
        return true;
    if (!hasStart)
        return t <= end;
    if (!hasEnd)
        return t >= start;
    return dayWindowHolds(start, end, t, TEqualEnds::Instant);
}

// The six goods classes that carry rebates: class name, the rebate field shared by the
// member row and the promotion, the promotion's switch, and the card-type class code.
struct TGoodsClass
{
    const char16_t* name;
    const char16_t* rebate;
    const char16_t* useSwitch;
    const char16_t* code;
};
inline constexpr std::array<TGoodsClass, 6> kRebateClasses = {{
    {u"产品", u"F_GOODSREBATE", u"F_ISUSEGOODSREBATE", u"2"},
    {u"产品1", u"F_GOODSREBATE1", u"F_ISUSEGOODSREBATE1", u"6"},
    {u"服务项目", u"F_SERVEREBATE", u"F_ISUSESERVEREBATE", u"1"},
    {u"服务项目1", u"F_SERVEREBATE1", u"F_ISUSESERVEREBATE1", u"3"},
    {u"服务项目2", u"F_SERVEREBATE2", u"F_ISUSESERVEREBATE2", u"4"},
    {u"服务项目3", u"F_SERVEREBATE3", u"F_ISUSESERVEREBATE3", u"5"},
}};
// The class of a goods type name; -1 for a type of none of the six.
inline int rebateClassIndex(const QString& aName)
{
    for (size_t i = 0; i < kRebateClasses.size(); ++i)
        if (aName == QStringView(kRebateClasses[i].name))
            return int(i);
    return -1;
}

// Rounds the absolute value to whole units by the rounding mode and puts the sign back.
Currency roundAbsByMode(int aMode, Currency aValue);

// Restores a dataset's filter, record and controls when a walk ends, also on failure.
class WalkGuard
{
public:
    explicit WalkGuard(TClientDataSet& ds) : m_ds(ds), m_rec(ds.RecNo())
    {
        m_ds.DisableControls();
    }
    ~WalkGuard()
    {
        try {
            if (m_rec > 0 && m_ds.Active() && !m_ds.IsEmpty())
                m_ds.SetRecNo(std::min(m_rec, m_ds.RecordCount()));
        } catch (const std::exception& e) {
            // Only the cursor's place is lost, never a row; a destructor must not throw.
            TKivLogger::LogException(e, QStringLiteral("WalkGuard"));
        }
        m_ds.EnableControls();
    }
    WalkGuard(const WalkGuard&) = delete;
    WalkGuard& operator=(const WalkGuard&) = delete;

private:
    TClientDataSet& m_ds;
    int m_rec;
};

// A line entered on this bill and never saved: inserted since the last save, or still
// carrying a temporary id.
inline bool crUnsaved(const TClientDataSet& ds)
{
    return ds.UpdateStatus() == usInserted || ds.State() == dsInsert ||
           crStr(ds, u"F_ID").startsWith(u'-');
}

// Deletes every row whose aField holds aValue (under the dataset's current filter).
inline void crDeleteWhere(TClientDataSet& ds, QStringView aField, const QString& aValue)
{
    for (ds.First(); !ds.Eof();) {
        if (crStr(ds, aField) == aValue)
            ds.Delete();
        else
            ds.Next();
    }
}

// Switches a dataset's filter off and clears its text.
inline void crClearFilter(TClientDataSet& ds)
{
    if (ds.Filtered())
        ds.SetFiltered(false);
    if (!ds.Filter().isEmpty())
        ds.SetFilter(QString());
}

// A cursor of its own on the records of aSource (as CloneCursor with reset gives one), taken
// from the cursors kept between runs: a pricing run walks the bill, its receives and its
// lists in a dozen steps, and binding the fields of a fresh clone for each step cost a fifth
// of the run. A kept cursor is handed out again only while it is on its source's very
// records, in browse state, without filter or index; otherwise it is cloned afresh. The
// source must be open and stay so while the cursor is in use.
class TKeptCursor
{
public:
    explicit TKeptCursor(TClientDataSet* aSource);
    ~TKeptCursor();
    TKeptCursor(const TKeptCursor&) = delete;
    TKeptCursor& operator=(const TKeptCursor&) = delete;
    TClientDataSet& operator*() const { return *m_cursor; }
    TClientDataSet* operator->() const { return m_cursor; }

private:
    TClientDataSet* m_cursor;
    bool* m_busy;
};

// Opens the working copy on cdsConsume's records, change log included, without a filter.
void loadClone(TClientDataSet& aClone, TClientDataSet& aConsume);
// Ends a run on the working copy: its edits are cdsConsume's pending changes already.
void loadBack(TClientDataSet& aConsume, TClientDataSet& aClone);

// Look-ups of one run on cursors of their own, so that the windows' cursors stay where they
// are; each look-up uses the dataset's index, never a walk.
class TCalcLookups
{
public:
    // The goods' row (cdsVGoods) of aGoodsID; null when it is not there.
    const TClientDataSet* goods(const QString& aGoodsID);
    // The receive's row of the bill, null when it is not there.
    const TClientDataSet* receive(const QString& aReceiveID);

private:
    bool m_goodsOpen = false;
    bool m_receiveOpen = false;
    bool m_goodsReady = false;
    bool m_receiveReady = false;
    std::optional<TKeptCursor> m_goods;
    std::optional<TKeptCursor> m_receive;
};

// The ticket evaluation of a consume row at rebate aRebate: ticket money, consume mode, the
// row's ticket rate and whether the rate is the bill's discount.
struct TRowTickets
{
    Currency money;
    int consumeType = 0;
    Currency rate = Currency(100);
    bool isBillRebate = false;
};
TRowTickets evaluateRowTickets(const TClientDataSet& aRow, Currency aRebate);
// The same for the row of aID on the receive aReceiveID.
TRowTickets evaluateRowTickets(const QString& aID, const QString& aReceiveID, Currency aRebate);

// Sets a field of the current record when the dataset has it (layouts differ between the
// shared bill and the windows' own copies of it).
inline void crSet(TClientDataSet& ds, QStringView f, const OleVariant& v)
{
    if (TField* field = ds.FindField(f))
        field->SetValue(v);
}

// The member price of a goods item for a card type, by the time of day in seconds (-1: no
// time), from the card-type prices (cdsVClientPrice); aBase when none applies.
Currency cardTypePrice(const QString& aGoodsID, const QString& aCardType, Currency aBase,
                       int aSecondsOfDay);

// A row moved in from another receive ("原接待单..."), which the hand-tag charges leave out
// when HandBrandExpensesCalType is not 0.
inline bool crMovedIn(const TClientDataSet& ds)
{
    return crStr(ds, u"F_TURNREMARK").startsWith(QStringLiteral("原接待单"));
}

// The shown number of the hand tag of the receive on aCursor (a cursor of aSource): the
// field's own value, or the tag's F_SHOWID in the list its look-up reads (cursors of their
// own do not carry look-ups).
QString receiveHandBrandShowID(const TClientDataSet& aCursor, const TClientDataSet& aSource);

// Rows of the make-up and fee items these routines add themselves (room and hand-tag
// minimum, overtime, bath and overnight fee): they never count toward a minimum, so that a
// bill priced again owes what it owed.
bool isMakeUpFeeItem(const QString& aGoodsID);
// Those rows and the room charge: their price is worked out from the bill (the amount short
// of a minimum, a fee by the hour), so a member's prices never replace it.
bool keepsComputedPrice(const QString& aGoodsID);

// The rebates of the rows of aIDs alone (the other rows keep theirs).
void rebateRowsOf(const QSet<QString>& aIDs);
// The room-fee row aID was added or changed: its rebate and price and the timed rows'
// prices, then the make-up charges, as a pricing run of that row does. With goods packets the
// rows the packet matching changes are priced too, the fees are left to the pricing of the
// whole bill, and the rest of the bill is not priced again.
void repriceRoomFeeRow(const QString& aID);

// The checkout row's time when cdsCheckOut is open with a row, else now.
TDateTime checkoutTimeOrNow();
bool checkoutIsOpen();
bool checkoutHasRow();
QString checkoutType();

} // namespace calcrows
