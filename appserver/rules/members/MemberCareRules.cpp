// The small classes of member care: TSupplementAmountRule and TMemberCostRule (time-card
// purchases and consumption), TMemberIdeaRule (complaints; its SMS list and save are in
// MemberIdeaRule.cpp), TMemberImageRule (photos), TPhoneLogRule (the call log) and
// TDyeBurnRule (data cards).

#include "MemberReads.h"
#include "RuleTransaction.h"
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/DyeBurnRuleMethods.h"
#include "methods/MemberCostRuleMethods.h"
#include "methods/MemberIdeaRuleMethods.h"
#include "methods/MemberImageRuleMethods.h"
#include "methods/PhoneLogRuleMethods.h"
#include "methods/SupplementAmountRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/QueryPacket.h"
#include "store/Store.h"

using namespace Qt::StringLiterals;

namespace member_care_rules {
namespace {

using namespace MemberReads;
using T = CatalogueFieldType;

// The table name goes into the statement as text because it cannot be bound, so callers must pass
// a fixed name, as DyeDeleteByAutoID does. The id is bound. The number of deleted rows is not
// looked at: an id that matches nothing is no error here.
bool deleteByAutoID(ServerContext& ctx, const QString& aTable, int aAutoID, QString& oMessage)
{
    return RuleTransaction::save(ctx.store, oMessage, [&] {
        ctx.store.exec(u"DELETE FROM %1 WHERE F_AUTOID = ?"_s.arg(aTable), {aAutoID});
    });
}

// Time cards ---------------------------------------------------------------------------

OleVariant AmountGetByAutoID(ServerContext& ctx, int aAutoID)
{
    return packet(tableRows(ctx, u"T_SUPPLEMENTAMOUNT"_s, u"F_AUTOID = ?"_s, {aAutoID}));
}

// Purchases of a period with the sum and the member's, service's and worker's names.
OleVariant AmountGetVByBetweenDate(ServerContext& ctx, const QString& aStartDate,
                                   const QString& aEndDate)
{
    // The fields are filled by position from the SELECT below. Member, goods and worker all bring
    // a column called F_NAME, so each gets a name of its own here; a column added to one list must
    // be added at the same place in the other.
    static const CatalogueField fields[] = {
        queryTyped(u"F_AUTOID", T::Integer),
        queryTyped(u"F_DATE", T::Date),
        queryText(u"F_MEMBERID", 20),
        queryText(u"F_GOODSID", 30),
        queryTyped(u"F_PRICE", T::Decimal, 9, 2),
        queryTyped(u"F_AMOUNT", T::Decimal, 9, 2),
        queryTyped(u"F_ISPRESENT", T::SmallInt),
        queryTyped(u"F_DEDUCT", T::Decimal, 9, 2),
        queryText(u"F_WORKERID", 10),
        queryText(u"F_USERNAME", 20),
        queryText(u"F_SHOPID", 10),
        queryText(u"F_REMARK", 250),
        queryText(u"F_MEMBERNAME", 20),
        queryText(u"F_GOODSNAME", 100),
        queryText(u"F_WORKERNAME", 20),
    };
    // Left joins keep a purchase whose member, goods item or worker has no row any more; its name
    // is then Null. Inner joins would drop it from the list and from any total made of it.
    // F_AUTOID settles the order within one day.
    return queryPacket(
        ctx.store, fields,
        u"SELECT a.F_AUTOID, a.F_DATE, a.F_MEMBERID, a.F_GOODSID, a.F_PRICE, a.F_AMOUNT, "
        u"a.F_ISPRESENT, a.F_DEDUCT, a.F_WORKERID, a.F_USERNAME, a.F_SHOPID, a.F_REMARK, "
        u"c.F_NAME, g.F_NAME, w.F_NAME FROM T_SUPPLEMENTAMOUNT a LEFT JOIN T_CLIENT c ON "
        u"c.F_ID = a.F_MEMBERID LEFT JOIN T_GOODS g ON g.F_ID = a.F_GOODSID LEFT JOIN "
        u"T_WORKER w ON w.F_ID = a.F_WORKERID WHERE a.F_DATE >= ? AND a.F_DATE <= ? "
        u"ORDER BY a.F_DATE, a.F_AUTOID"_s,
        {day(ctx.store, aStartDate, false), day(ctx.store, aEndDate, true)});
}

// Reads the plain consumption row, without the joined names that CostGetVByBetweenDate adds.
OleVariant CostGetByAutoID(ServerContext& ctx, int aAutoID)
{
    return packet(tableRows(ctx, u"T_MEMBERCOST"_s, u"F_AUTOID = ?"_s, {aAutoID}));
}

// Built like the purchase list above, but a consumption row has no price, present flag or
// deduction here.
OleVariant CostGetVByBetweenDate(ServerContext& ctx, const QString& aStartDate,
                                 const QString& aEndDate)
{
    // The member's name is called F_NAME in this packet, while the purchase list calls it
    // F_MEMBERNAME. Code that reads both packets must use the right name for each.
    static const CatalogueField fields[] = {
        queryTyped(u"F_AUTOID", T::Integer),
        queryTyped(u"F_DATE", T::Date),
        queryText(u"F_MEMBERID", 20),
        queryText(u"F_GOODSID", 30),
        queryTyped(u"F_AMOUNT", T::Decimal, 9, 2),
        queryText(u"F_WORKERID", 10),
        queryText(u"F_USERNAME", 20),
        queryText(u"F_SHOPID", 10),
        queryText(u"F_REMARK", 250),
        queryText(u"F_NAME", 20),
        queryText(u"F_GOODSNAME", 100),
        queryText(u"F_WORKERNAME", 20),
    };
    // The two bound dates belong to the two question marks in order. Both comparisons include
    // their bound, so a period whose start and end are the same day still finds that day's rows.
    return queryPacket(
        ctx.store, fields,
        u"SELECT a.F_AUTOID, a.F_DATE, a.F_MEMBERID, a.F_GOODSID, a.F_AMOUNT, a.F_WORKERID, "
        u"a.F_USERNAME, a.F_SHOPID, a.F_REMARK, c.F_NAME, g.F_NAME, w.F_NAME FROM T_MEMBERCOST "
        u"a LEFT JOIN T_CLIENT c ON c.F_ID = a.F_MEMBERID LEFT JOIN T_GOODS g ON g.F_ID = "
        u"a.F_GOODSID LEFT JOIN T_WORKER w ON w.F_ID = a.F_WORKERID WHERE a.F_DATE >= ? AND "
        u"a.F_DATE <= ? ORDER BY a.F_DATE, a.F_AUTOID"_s,
        {day(ctx.store, aStartDate, false), day(ctx.store, aEndDate, true)});
}

// Complaints -------------------------------------------------------------------------------

OleVariant IdeaGetByAutoID(ServerContext& ctx, int aAutoID)
{
    return packet(tableRows(ctx, u"T_MEMBERIDEA"_s, u"F_AUTOID = ?"_s, {aAutoID}));
}

// Returns whole complaint rows, ordered by date and then by row number so that complaints of one
// day keep a fixed order.
OleVariant IdeaGetByBetweenDate(ServerContext& ctx, const QString& aStartDate,
                                const QString& aEndDate, const QString& aShopID)
{
    // binds starts with the two dates because their question marks come first. shops() then
    // receives the list along with the method's descriptor and the wanted shop, and the condition
    // it returns must stay at the end of the text to keep values and question marks in step.
    QVariantList binds{day(ctx.store, aStartDate, false), day(ctx.store, aEndDate, true)};
    const QString where = u"F_DATE >= ? AND F_DATE <= ? AND "_s +
                          shops(TMemberIdeaRule::GetByBetweenDate, u"F_SHOPID"_s, aShopID, binds);
    return packet(tableRows(ctx, u"T_MEMBERIDEA"_s, where, binds, u"F_DATE, F_AUTOID"_s));
}

// The complaint and the journal row of its deletion in one transaction.
bool IdeaDeleteByAutoID(ServerContext& ctx, int aAutoID, const OleVariant& aDelta,
                        QString& oMessage)
{
    // Both steps run in one callback: when the journal row cannot be stored, the exception leaves
    // the callback and the deletion does not stand alone. A delete moved out of the callback would
    // lose that tie.
    return RuleTransaction::save(ctx.store, oMessage, [&] {
        ctx.store.exec(u"DELETE FROM T_MEMBERIDEA WHERE F_AUTOID = ?"_s, {aAutoID});
        MemberWrites::apply(ctx.store, u"T_DATAUPLOADLOG"_s, aDelta);
    });
}

// Photos -----------------------------------------------------------------------------------

OleVariant ImageGetByMemberID(ServerContext& ctx, const QString& aMemberID)
{
    // The key is the member and not a row number, so a member with several photo rows gets all of
    // them, and one without a photo gets a packet with no rows.
    return packet(tableRows(ctx, u"T_MEMBERIMAGE"_s, u"F_MEMBERID = ?"_s, {aMemberID.trimmed()}));
}

void ImageSave(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    // The delta goes to the table as sent, with no check added here; saveDelta reports the outcome
    // through the two output arguments.
    DeltaSave::saveDelta(ctx.store, u"T_MEMBERIMAGE"_s, aDelta, oErrorCount, oMessage);
}

// The call log -----------------------------------------------------------------------------

// Calls of the period, of one shop when aID names one.
OleVariant PhoneGetByShopIDBetweenDate(ServerContext& ctx, const QString& aID,
                                       const QString& aStartDate, const QString& aEndDate)
{
    // aID is a shop number in spite of its name: it is handed to shops() for F_SHOPID. The dates
    // are bound first, in the order of their question marks.
    QVariantList binds{day(ctx.store, aStartDate, false), day(ctx.store, aEndDate, true)};
    const QString where = u"F_DATE >= ? AND F_DATE <= ? AND "_s +
                          shops(TPhoneLogRule::GetByShopIDBetweenDate, u"F_SHOPID"_s, aID, binds);
    // Calls have their time in a separate column, so the order needs both F_DATE and F_TIME to be
    // chronological.
    return packet(tableRows(ctx, u"T_PHONELOG"_s, where, binds, u"F_DATE, F_TIME"_s));
}

void PhoneSave(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    DeltaSave::saveDelta(ctx.store, u"T_PHONELOG"_s, aDelta, oErrorCount, oMessage);
}

OleVariant PhoneGetStruct(ServerContext& ctx)
{
    // The condition is never true, so the packet has the table's columns and no rows. A station
    // can use it as an empty set to add calls to and send the result to PhoneSave.
    return packet(tableRows(ctx, u"T_PHONELOG"_s, u"1 = 0"_s));
}

// Every call of the period at once.
bool PhoneDeleteByBetween(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                          QString& oMessage)
{
    return RuleTransaction::save(ctx.store, oMessage, [&] {
        // Uses the same day bounds as the list above but has no shop condition, so the calls of
        // all shops in the period go. When a shop filter is wanted, it has to be added to both the
        // method's arguments and this statement.
        ctx.store.exec(u"DELETE FROM T_PHONELOG WHERE F_DATE >= ? AND F_DATE <= ?"_s,
                       {day(ctx.store, aStartDate, false), day(ctx.store, aEndDate, true)});
    });
}

// Data cards -------------------------------------------------------------------------------

OleVariant DyeGetByAutoID(ServerContext& ctx, int aAutoID)
{
    // Data cards are read through the station layout cdsDyeBurn, unlike the other reads here that
    // name their table, whereas DyeSave and DyeDeleteByAutoID work on T_DYEBURN directly. A new
    // column therefore has to be known to both sides.
    return packet(layoutRows(ctx, u"cdsDyeBurn"_s, u"F_AUTOID = ?"_s, {aAutoID}));
}

OleVariant DyeGetByBetweenDate(ServerContext& ctx, const QString& aStartDate,
                               const QString& aEndDate, const QString& aShopID)
{
    // The same arrangement as for complaints: two dates first, then whatever the shop condition
    // needs. The descriptor passed must be this method's own, as it tells shops() which call it is
    // deciding for.
    QVariantList binds{day(ctx.store, aStartDate, false), day(ctx.store, aEndDate, true)};
    const QString where = u"F_DATE >= ? AND F_DATE <= ? AND "_s +
                          shops(TDyeBurnRule::GetByBetweenDate, u"F_SHOPID"_s, aShopID, binds);
    return packet(layoutRows(ctx, u"cdsDyeBurn"_s, where, binds, u"F_DATE, F_AUTOID"_s));
}

void DyeSave(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    DeltaSave::saveDelta(ctx.store, u"T_DYEBURN"_s, aDelta, oErrorCount, oMessage);
}

bool DyeDeleteByAutoID(ServerContext& ctx, int aAutoID, QString& oMessage)
{
    // The shared helper supplies the transaction and the message; the fixed table name is all that
    // this method adds.
    return deleteByAutoID(ctx, u"T_DYEBURN"_s, aAutoID, oMessage);
}

} // namespace
} // namespace member_care_rules

// One chain registers the handlers of six classes. Four of those classes have a GetByAutoID, so
// the handlers carry prefixes such as Amount, Cost, Idea and Dye, and each line must pair a
// descriptor with the handler of its own class. The Save methods of purchases and consumption are
// not listed here because they move counts: registerMemberMoneyRules registers them. Methods
// marked not supported have no handler, yet their names stay known to the dispatcher.
void registerMemberCareRules(RpcDispatcher& d)
{
    using namespace member_care_rules;
    ServerClass(d)
        .method(TSupplementAmountRule::GetByAutoID, &AmountGetByAutoID)
        .method(TSupplementAmountRule::GetVByBetweenDate, &AmountGetVByBetweenDate)
        .notSupported(TSupplementAmountRule::GetByDate)
        .notSupported(TSupplementAmountRule::DeleteByAutoID)
        .notSupported(TSupplementAmountRule::GetSupplementAmountInfo)
        .notSupported(TSupplementAmountRule::GetSupplementAmountTotalInfo)
        .method(TMemberCostRule::GetByAutoID, &CostGetByAutoID)
        .method(TMemberCostRule::GetVByBetweenDate, &CostGetVByBetweenDate)
        .notSupported(TMemberCostRule::DeleteByAutoID)
        .method(TMemberIdeaRule::GetByAutoID, &IdeaGetByAutoID)
        .method(TMemberIdeaRule::GetByBetweenDate, &IdeaGetByBetweenDate)
        .method(TMemberIdeaRule::DeleteByAutoID, &IdeaDeleteByAutoID)
        .notSupported(TMemberIdeaRule::GetDefineIdea)
        .notSupported(TMemberIdeaRule::GetByClientId)
        .notSupported(TMemberIdeaRule::Delete)
        .method(TMemberImageRule::GetByMemberID, &ImageGetByMemberID)
        .method(TMemberImageRule::Save, &ImageSave)
        .method(TPhoneLogRule::GetByShopIDBetweenDate, &PhoneGetByShopIDBetweenDate)
        .method(TPhoneLogRule::Save, &PhoneSave)
        .method(TPhoneLogRule::GetStruct, &PhoneGetStruct)
        .method(TPhoneLogRule::DeleteByBetween, &PhoneDeleteByBetween)
        .method(TDyeBurnRule::GetByAutoID, &DyeGetByAutoID)
        .method(TDyeBurnRule::GetByBetweenDate, &DyeGetByBetweenDate)
        .method(TDyeBurnRule::Save, &DyeSave)
        .method(TDyeBurnRule::DeleteByAutoID, &DyeDeleteByAutoID);
}
