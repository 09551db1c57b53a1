// The engine's answers before a bill is saved or settled, the commissions of the classic
// engine and the return of a saved line.

#include "Kiv.Cash.Behavior.h"
#include "Kiv.CashBehavior.h"

#include "Kiv.CashBehavior.Calc.Rows.h"
#include "Kiv.CashBehavior.Deduct.h"

#include "AppInfo.h"
#include "DataSetRoutines.h"
#include "DateTime.h"
#include "Exception.h"
#include "Kiv.Core.JsonDB.h"
#include "KivLunar.h"
#include "Log4Kiv.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "RuleTalk.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedMemoryDataUnt.h"
#include "dataset/ClientDataSet.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/ClientRuleClient.h"

#include <QHash>
#include <QSet>

#include <vector>

using namespace Qt::StringLiterals;
using namespace calcrows;

namespace {

// Empty until SetOnlineBirthdays fills it; CheckClientISBirthday tests it before the call and asks
// the client rule instead when it is empty.
TCashAssistBehavior::TOnlineBirthdays gOnlineBirthdays;

// Rows of a dataset by a field's value, on a cursor of its own.
QHash<QString, QString> fieldByKey(TClientDataSet* aSource, QStringView aKey, QStringView aField)
{
    // The first row wins when a key occurs twice. A source that is not open gives an empty map, so
    // callers read an empty text for each key.
    QHash<QString, QString> out;
    if (!crOpen(aSource))
        return out;
    TClientDataSet walk;
    walk.CloneCursor(aSource, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        const QString key = crStr(walk, aKey);
        if (!out.contains(key))
            out.insert(key, crStr(walk, aField));
    }
    return out;
}

// The list holds its ids in single quotes, so headship 3 is looked up as '3'. With an empty list
// no headship counts as a technician's.
bool techHeadShip(const QString& aHeadShip)
{
    const QString list = TCashBaseBehavior::TechHeadShipIDs();
    return !list.isEmpty() && IsInCommaList(list, u'\'' + aHeadShip + u'\'');
}

// The technician rows a line's worker text names: none for an empty text, else one more
// than its separators.
int namedRowCount(const QString& aWorkerDeduct)
{
    // "a|b|c" has two separators and so names three rows.
    return aWorkerDeduct.isEmpty() ? 0 : int(aWorkerDeduct.count(u'|')) + 1;
}

// A copy of every data field of the current row of aFrom into a new row of aTo.
std::vector<OleVariant> rowValues(const TClientDataSet& aFrom)
{
    // The value of each field is read, whatever its kind, so that position i here is field i of
    // the layout; appendValues then writes only the data fields.
    std::vector<OleVariant> values;
    for (int i = 0; i < aFrom.FieldCount(); ++i)
        values.push_back(aFrom.Field(i)->Value());
    return values;
}
// Leaves the new row unposted: the caller must still replace the ids copied from the old row and
// then post.
void appendValues(TClientDataSet& aTo, const TClientDataSet& aLayout,
                  const std::vector<OleVariant>& aValues)
{
    aTo.Append();
    for (int i = 0; i < aLayout.FieldCount(); ++i)
        if (aLayout.Field(i)->FieldKind() == fkData)
            aTo.Field(i)->SetValue(aValues[size_t(i)]);
}

} // namespace

void TCashCalcBehavior::CalcWorkerDeduct()
{
    if (TClientDataSet* rows = ConsumeWorkerCds())
        CalcWorkerDeduct(*rows);
}

void TCashCalcBehavior::CalcWorkerDeduct(TClientDataSet& aConsumeWorker)
{
    TClientDataSet* lines = ConsumeCds();
    if (!lines)
        return;
    // Both datasets are posted first so that the calculation reads what was just typed and does
    // not start on a row in edit.
    crPost(*lines);
    crPost(aConsumeWorker);
    const QHash<QString, calcdeduct::TDeductGoods> goods = calcdeduct::GoodsOfList();
    calcdeduct::TDeductRun run;
    run.techHeadShipIDs = TechHeadShipIDs();
    run.cutoffType = CutoffMode();
    // The run keeps only a pointer, so the goods map must live until the calculation has returned.
    run.goods = &goods;
    run.zeroUnknown = true;
    aConsumeWorker.DisableControls();
    try {
        calcdeduct::CalcWorkerDeducts(*lines, aConsumeWorker, run);
    } catch (...) {
        // Controls are enabled on the failing path as well; without this the grids would stay
        // frozen after an exception.
        aConsumeWorker.EnableControls();
        throw;
    }
    aConsumeWorker.EnableControls();
}

// Asks whether lines the member's card may not pay should move to another receive. False means
// only that the cashier declined; without a member, a card type or an open bill there is nothing
// to check. The move is only marked here, and MoveSplitLines carries it out later.
bool TCashAssistBehavior::CheckAllCanGoodsType()
{
    TClientDataSet* client = CdsDataSet(&TCdsDSSM::cdsClient);
    TClientDataSet* consume = TCashBaseBehavior::ConsumeCds();
    if (!crRows(client) || crStr(*client, u"F_CARDTYPEID").isEmpty() || !crOpen(consume))
        return true;
    // Item id to goods type name, read once for the whole bill. An item missing from the goods
    // view is checked with an empty type name.
    const QHash<QString, QString> classes =
        fieldByKey(CdsDataSet(&TCdsDSSM::cdsVGoods), u"F_ID", u"F_GOODSTYPENAME");
    const auto refused = [&](const TClientDataSet& aLine) {
        return !CheckCanGoodsType(classes.value(crStr(aLine, u"F_GOODSID")));
    };
    QStringList texts;
    {
        TClientDataSet walk;
        walk.CloneCursor(consume, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            if (crNum(walk, u"F_ISTIME") != 1 && crNum(walk, u"F_ISPRIOR") != 1 && refused(walk))
                texts << crStr(walk, u"F_GoodsName") + u"   "_s +
                             crCur(walk, u"F_AMOUNT").toString() + u'*' +
                             crCur(walk, u"F_OLDPRICE").toString();
    }
    if (texts.isEmpty())
        return true;
    QString question = u"此卡不能消费以下项目:"_s + u'\r';
    for (const QString& t : std::as_const(texts))
        question += t + u'\r';
    question += u"是否把能消费的项目先用此卡结账,不能消费的项目自动转到另一张接待单再结账?"_s;
    if (!ruleAsk(question, RuleDefault::No))
        return false;
    // Clears the id of an earlier split first, so that a bill where nothing moves does not inherit
    // it.
    TCashBaseBehavior::SetSplitReceiveID(QString());
    bool moved = false;
    TClientDataSet walk;
    walk.CloneCursor(consume, true);
    consume->DisableControls();
    for (walk.First(); !walk.Eof(); walk.Next()) {
        if (crNum(walk, u"F_ISTIME") == 1 || !refused(walk))
            continue;
        // "-2" is a mark, not a real receive id: MoveSplitLines replaces it once it has made the
        // new receive. The write goes through the clone, so the bill's own cursor stays on its
        // line.
        crPut(walk, u"F_RECEIVEID", u"-2"_s);
        crPost(walk);
        moved = true;
    }
    consume->EnableControls();
    if (moved)
        TCashBaseBehavior::SetSplitReceiveID(u"-2"_s);
    return true;
}

namespace {

// Quotes a value for a filter and doubles the quotes inside it: A'1 becomes 'A''1'.
QString splitQuoted(const QString& aText)
{
    QString t = aText;
    t.replace(u'\'', u"''"_s);
    return u'\'' + t + u'\'';
}

} // namespace

// Brings the lines marked with the split id, and their technician rows, onto one receive. For "-2"
// that receive is created at the first line and its id handed back through ioSplitReceiveID; with
// another id the lines already carry it and only their technician rows have to follow. On return
// both receive and lines may be filtered, so the caller sees just the original bill.
void TCashAssistBehavior::MoveSplitLines(TClientDataSet& aReceive, TClientDataSet& aConsume,
                                         TClientDataSet* aConsumeWorker, QString& ioSplitReceiveID,
                                         const QString& aMinisterID)
{
    if (!crOpen(&aConsume) || ioSplitReceiveID.isEmpty() || !crRows(&aReceive))
        return;
    crPost(aReceive);
    crPost(aConsume);
    // The ids are gathered before anything changes, because the loop below rewrites the very field
    // they are chosen by.
    QStringList lines;
    {
        TClientDataSet walk;
        walk.CloneCursor(&aConsume, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            if (crStr(walk, u"F_RECEIVEID") == ioSplitReceiveID)
                lines << crStr(walk, u"F_ID");
    }
    for (const QString& line : std::as_const(lines)) {
        if (ioSplitReceiveID == u"-2"_s) {
            // The receive that takes the lines the member's card may not pay.
            const QString room = crStr(aReceive, u"F_ROOMID");
            const QString tag = crStr(aReceive, u"F_HANDBRANDID");
            TClientDataSet* client = CdsDataSet(&TCdsDSSM::cdsClient);
            const QString member = crRows(client) ? crStr(*client, u"F_ID") : QString();
            bool keepRoom = !room.isEmpty();
            if (keepRoom && gSystemParameter.IsRoomCost) {
                TClientDataSet* rooms = CdsDataSet(&TCdsDSSM::cdsRoom);
                const OleVariant charge =
                    crOpen(rooms) ? rooms->Lookup(u"F_ID"_s, {OleVariant(room)}, u"F_ISCHARGE"_s)
                                  : OleVariant();
                // When rooms are charged, the new receive keeps the room only if its F_ISCHARGE is
                // 0, so that a charged room does not stand on two bills. A room that is not found
                // is left out as well.
                keepRoom = !charge.isNull() && charge.toInt() == 0;
            }
            // Taken before the Append, so that a call that throws leaves no half-filled receive
            // behind.
            const QString id = TAutoIDRuleClient().GetNewStringIDByShop(27, gShopID);
            aReceive.Append();
            aReceive.FieldByName(u"F_DATETIME"_s)->SetAsDateTime(Clock::now());
            if (TField* minister = aReceive.FindField(u"F_Ministerid");
                minister && !aMinisterID.isEmpty())
                minister->SetAsString(aMinisterID);
            aReceive.FieldByName(u"F_USERID"_s)->SetAsString(gUserName);
            if (keepRoom)
                aReceive.FieldByName(u"F_ROOMID"_s)->SetAsString(room);
            if (!tag.isEmpty())
                aReceive.FieldByName(u"F_HANDBRANDID"_s)->SetAsString(tag);
            aReceive.FieldByName(u"F_SHOPID"_s)->SetAsString(gShopID);
            aReceive.FieldByName(u"F_REMARK"_s)->SetAsString(u"拆单会员:"_s + member);
            aReceive.FieldByName(u"F_ID"_s)->SetAsString(id);
            aReceive.Post();
            // From here on the id is no longer "-2", so the block runs once and the remaining
            // lines join the same receive.
            ioSplitReceiveID = id;
            // Hides the new receive and puts the cursor back on the original one, which the rest
            // of the checkout goes on with.
            aReceive.SetFilter(u"F_ID <> "_s + splitQuoted(id));
            aReceive.SetFiltered(true);
            aReceive.First();
        }
        if (crOpen(aConsumeWorker)) {
            // Record numbers come from an unfiltered clone, so the filter of the real dataset must
            // be off before SetRecNo; otherwise the same number could mean another row.
            QList<int> rows;
            TClientDataSet walk;
            walk.CloneCursor(aConsumeWorker, true);
            for (walk.First(); !walk.Eof(); walk.Next())
                if (crStr(walk, u"F_CONSUMEID") == line)
                    rows << walk.RecNo();
            aConsumeWorker->SetFiltered(false);
            for (int r : std::as_const(rows)) {
                aConsumeWorker->SetRecNo(r);
                aConsumeWorker->Edit();
                aConsumeWorker->FieldByName(u"F_RECEIVEID"_s)->SetAsString(ioSplitReceiveID);
                aConsumeWorker->Post();
            }
        }
        if (aConsume.Locate(u"F_ID"_s, OleVariant(line))) {
            aConsume.Edit();
            aConsume.FieldByName(u"F_RECEIVEID"_s)->SetAsString(ioSplitReceiveID);
            aConsume.Post();
        }
    }
    // Set only after the last line has moved: while it is on, Locate could not find the lines
    // already taken over. It stays on, and VerifyCheckoutMoney relies on the moved lines being out
    // of sight.
    aConsume.SetFilter(u"F_ReceiveID <> "_s + splitQuoted(ioSplitReceiveID));
    aConsume.SetFiltered(true);
}

// Package items cannot be settled together with others. An empty bill may be checked out and does
// not count as all package.
void TCashAssistBehavior::CheckAllConsumeIsPackAge(bool& oIsCanCheckOut, bool& oIsAllPackAge)
{
    oIsCanCheckOut = true;
    oIsAllPackAge = false;
    TClientDataSet* consume = TCashBaseBehavior::ConsumeCds();
    if (!crRows(consume))
        return;
    const QHash<QString, QString> type1 =
        fieldByKey(CdsDataSet(&TCdsDSSM::cdsVGoods), u"F_ID", u"F_GOODSTYPE1ID");
    const QHash<QString, QString> package =
        fieldByKey(CdsDataSet(&TCdsDSSM::cdsGoodsType1), u"F_ID", u"F_ISPACKAGE");
    // Goes from the item to its first-level goods type and from there to that type's F_ISPACKAGE;
    // a gap on the way gives an empty text, which differs from "0" as well as from "1".
    const auto kindOf = [&](const TClientDataSet& aLine) {
        return package.value(type1.value(crStr(aLine, u"F_GOODSID"))).trimmed();
    };
    TClientDataSet walk;
    walk.CloneCursor(consume, true);
    walk.First();
    // The first line sets the measure for the others: "1", "1" is all package, while "1", "0"
    // stops at the second line with oIsCanCheckOut false.
    const QString reference = kindOf(walk);
    for (; !walk.Eof(); walk.Next()) {
        if (kindOf(walk) != reference) {
            oIsCanCheckOut = false;
            return;
        }
    }
    oIsAllPackAge = reference == u"1"_s;
}

// True only when the given member is in today's birthday list. The message is filled either way:
// with that member's name alone, or with the names of the whole list when the member is not in it.
bool TCashAssistBehavior::CheckClientISBirthday(const QString& aClientID, QString& oBirthdayMsg)
{
    oBirthdayMsg.clear();
    TClientDataSet* birthdays = CdsDataSet(&TCdsDSSM::cdsClientBirthday);
    if (!birthdays)
        return false;
    // The list is fetched only while the dataset is closed; later calls reuse it until someone
    // closes it.
    if (!birthdays->Active()) {
        const TDateTime today = Clock::now();
        const QString solar = today.date().toString(u"MMdd"_s);
        int year = 0;
        int month = 0;
        int day = 0;
        GetLunarDate(today, year, month, day);
        // Month and day are padded to two digits to match the solar form: lunar month 8, day 5
        // gives "0805".
        const QString lunar =
            QString::number(month).rightJustified(2, u'0') + QString::number(day).rightJustified(2, u'0');
        if (gShopWorkerQueueParameter.EnableOnlineMemberService && gOnlineBirthdays) {
            const QByteArray members = gOnlineBirthdays(solar, solar, lunar, lunar, gShopID);
            if (birthdays->FieldCount() > 0) {
                if (!birthdays->Active())
                    birthdays->CreateDataSet();
                birthdays->EmptyDataSet();
            }
            try {
                TJSONDB::JsonToCDS(QString::fromUtf8(members), *birthdays);
            } catch (const std::exception& e) {
                // A malformed answer of the platform shows no birthday rather than stop the
                // cashier.
                LogError(u"CheckClientISBirthday: "_s + exceptionMessage(e));
            }
        } else {
            QString shop = gShopID;
            shop.replace(u'\'', u"''"_s);
            // The member view's packet has more fields than the birthday list keeps: the
            // names and numbers are what the check reads.
            TClientDataSet members;
            members.SetData(TClientRuleClient().GetVBirthDayAwoke(solar, solar, lunar, lunar,
                                                                  u'\'' + shop + u'\''));
            if (!birthdays->Active())
                birthdays->CreateDataSet();
            birthdays->EmptyDataSet();
            // Only numbers and names are kept: the member layout's other required fields
            // have nothing to hold here.
            for (int i = 0; i < birthdays->FieldCount(); ++i)
                if (TField* f = birthdays->Field(i); f->FieldName() != u"F_ID"_s &&
                                                     f->FieldName() != u"F_NAME"_s)
                    f->SetRequired(false);
            for (members.First(); members.Active() && !members.Eof(); members.Next()) {
                birthdays->Append();
                for (const char16_t* f : {u"F_ID", u"F_NAME"})
                    if (TField* field = birthdays->FindField(f))
                        field->SetAsString(crStr(members, f));
                birthdays->Post();
            }
        }
    }
    bool result = false;
    QStringList names;
    if (birthdays->Active()) {
        TClientDataSet walk;
        walk.CloneCursor(birthdays, true);
        // An empty id is not looked up, so a bill without a member gets the list of names and
        // false.
        if (!aClientID.isEmpty() && walk.Locate(u"F_ID"_s, OleVariant(aClientID))) {
            names << crStr(walk, u"F_NAME");
            result = true;
        } else {
            for (walk.First(); !walk.Eof(); walk.Next())
                names << crStr(walk, u"F_NAME");
        }
    }
    const QString text = names.join(u',');
    // With no names the message stays empty and the template is not used.
    if (!text.isEmpty())
        oBirthdayMsg = TAppInfo().ClientBirthdayInfo().replace(u"%s"_s, text);
    // The shop's advert goes in front unless the member at the desk has the birthday; it is shown
    // even when there are no names.
    if (!result && !gClientAdvert.isEmpty())
        oBirthdayMsg = gClientAdvert + u"   "_s + oBirthdayMsg;
    return result;
}

// Compares each line's worker text with the technician rows that belong to it; the first
// difference gives false. The check is off, and so passes, unless the shop's parameter asks for
// it.
bool TCashAssistBehavior::CheckConsumeWorkerCount(TClientDataSet& aConsume,
                                                  TClientDataSet& aConsumeWorker)
{
    if (!gShopWorkerQueueParameter.IsCheckConsumewokerCount || !crOpen(&aConsume))
        return true;
    QHash<QString, int> counts;
    if (crOpen(&aConsumeWorker)) {
        // Takes the filter off the caller's own dataset and does not put it back.
        crClearFilter(aConsumeWorker);
        TClientDataSet rows;
        rows.CloneCursor(&aConsumeWorker, true);
        for (rows.First(); !rows.Eof(); rows.Next())
            ++counts[crStr(rows, u"F_CONSUMEID")];
    }
    TClientDataSet lines;
    // A line without rows counts 0, which agrees only with an empty worker text; "a|b" beside one
    // row fails.
    lines.CloneCursor(&aConsume, true);
    for (lines.First(); !lines.Eof(); lines.Next())
        if (namedRowCount(crStr(lines, u"F_WORKERDEDUCT")) !=
            counts.value(crStr(lines, u"F_ID")))
            return false;
    return true;
}

// Tells the cashier why before it answers false. The question concerns the current line of the
// bill, while aGoodsID names the item.
bool TCashAssistBehavior::CheckIsCanModifyConsume(const QString& aGoodsID)
{
    TClientDataSet* consume = TCashBaseBehavior::ConsumeCds();
    // A line not yet saved may be changed freely: it passes both the right and the package test.
    const bool inserted = crRows(consume) && crUnsaved(*consume);
    if (!inserted && !HasRight(185) &&
        !IsInCommaList(gShopWorkerQueueParameter.DefaultQueueGoodsId, aGoodsID)) {
        ruleTell(u"您没有修改该项目的权限!"_s);
        return false;
    }
    if (inserted)
        return true;
    TClientDataSet* goods = CdsDataSet(&TCdsDSSM::cdsVGoods);
    if (crOpen(goods)) {
        // Package items are refused even to users holding the right. An item missing from the
        // goods view passes.
        const OleVariant package =
            goods->Lookup(u"F_ID"_s, {OleVariant(aGoodsID)}, u"F_ISPACKAGE"_s);
        if (!package.isNull() && package.toString().trimmed() == u"1"_s) {
            ruleTell(u"套票项目不能修改"_s);
            return false;
        }
    }
    return true;
}

bool TCashAssistBehavior::CheckSaveByWorker()
{
    TClientDataSet* consume = TCashBaseBehavior::ConsumeCds();
    TClientDataSet* workers = TCashBaseBehavior::ConsumeWorkerCds();
    if (!consume || !workers)
        return true;
    return CheckSaveByWorker(*consume, *workers);
}

// True when each line has a row for each of its item's non-technician deduction rules. An item
// with rules 11 and 12 whose line has only a row for 11 gives false. Without open rules or lines
// there is nothing to demand.
bool TCashAssistBehavior::CheckSaveByWorker(TClientDataSet& aConsume,
                                            TClientDataSet& aConsumeWorker)
{
    TClientDataSet* rules = CdsDataSet(&TCdsDSSM::cdsVGoodsDeductDetailIsSale);
    if (!crOpen(rules) || !crOpen(&aConsume))
        return true;
    crClearFilter(aConsume);
    // The rules of every item and the rules every line's rows follow, technician headships
    // left out: a technician is chosen when the guest is served, the others belong to the
    // item.
    QHash<QString, std::vector<QString>> wanted;
    {
        TClientDataSet r;
        r.CloneCursor(rules, true);
        // Grouped by item here but by line below, because two lines of the same item must each be
        // staffed on their own.
        for (r.First(); !r.Eof(); r.Next())
            if (!techHeadShip(crStr(r, u"F_HEADSHIPID")))
                wanted[crStr(r, u"F_GOODSID")].push_back(crStr(r, u"F_AUTOID"));
    }
    QHash<QString, QSet<QString>> staffed;
    if (crOpen(&aConsumeWorker)) {
        crClearFilter(aConsumeWorker);
        TClientDataSet w;
        w.CloneCursor(&aConsumeWorker, true);
        // The same headships are left out on this side, so a technician's row never stands in for
        // a missing one.
        for (w.First(); !w.Eof(); w.Next())
            if (!techHeadShip(crStr(w, u"F_HEADSHIPID")))
                staffed[crStr(w, u"F_CONSUMEID")].insert(crStr(w, u"F_GOODSDEDUCTAUTOID"));
    }
    TClientDataSet c;
    c.CloneCursor(&aConsume, true);
    for (c.First(); !c.Eof(); c.Next()) {
        const QSet<QString> have = staffed.value(crStr(c, u"F_ID"));
        for (const QString& rule : wanted.value(crStr(c, u"F_GOODSID")))
            if (!have.contains(rule))
                return false;
    }
    return true;
}

// Checks that the lines still add up to the checkout row's F_CONSUME, to the exact amount. Without
// a checkout row the due is zero, so only a zero sum passes.
bool TCashAssistBehavior::VerifyCheckoutMoney()
{
    TClientDataSet* consume = TCashBaseBehavior::ConsumeCds();
    TClientDataSet* checkout = CdsDataSet(&TCdsDSSM::cdsCheckOut);
    Currency sum;
    if (crOpen(consume)) {
        TClientDataSet walk;
        // Cloned with false, unlike the other walks here, so that the filter of the bill applies:
        // lines MoveSplitLines has moved away must not count in this bill's sum.
        walk.CloneCursor(consume, false, false);
        for (walk.First(); !walk.Eof(); walk.Next())
            sum = sum + crCur(walk, u"F_RECEIVABLESUM");
    }
    const Currency due = crRows(checkout) ? crCur(*checkout, u"F_CONSUME") : Currency();
    return sum == due;
}

// Returns the current line by a counter line: the old line stays with a remark, and a copy with
// negated amounts points back to it through F_BACKCONSUMEID. Lines not yet saved are left alone.
// The old line must be finished and posted before it is copied, since the copy takes over its
// times and remark.
void TCashAssistBehavior::BackConsume()
{
    TClientDataSet* consume = TCashBaseBehavior::ConsumeCds();
    TClientDataSet* workers = TCashBaseBehavior::ConsumeWorkerCds();
    if (!crRows(consume) || crUnsaved(*consume))
        return;
    TClientDataSet& c = *consume;
    c.DisableControls();
    if (workers)
        workers->DisableControls();
    const QString id = crStr(c, u"F_ID");
    const TDateTime now = Clock::now();
    c.Edit();
    // Only missing times are filled; times already recorded stay as they are.
    for (const char16_t* f : {u"F_STARTDATETIME", u"F_ENDDATETIME"})
        if (TField* t = c.FindField(f); t && t->IsNull())
            t->SetAsDateTime(now);

    // A line still waiting for "any" technician has no one to take the return.
    std::vector<std::vector<OleVariant>> copies;
    if (crOpen(workers)) {
        crClearFilter(*workers);
        bool placeholder = false;
        for (workers->First(); !workers->Eof(); workers->Next()) {
            const QString who = crStr(*workers, u"F_WORKERID");
            if (crStr(*workers, u"F_CONSUMEID") == id && !who.isEmpty() &&
                u"男,女,随意"_s.contains(who))
                placeholder = true;
        }
        if (placeholder) {
            // Text and rows go together: CheckConsumeWorkerCount expects no rows for a line whose
            // worker text is empty.
            c.FieldByName(u"F_WORKERDEDUCT"_s)->Clear();
            crDeleteWhere(*workers, u"F_CONSUMEID", id);
        }
    }
    const QString remark = crStr(c, u"F_REMARK");
    c.FieldByName(u"F_REMARK"_s)
        ->SetAsString(remark + (remark.isEmpty() ? QString() : u"/"_s) + u"退消费:"_s + id);
    c.Post();

    if (TClientDataSet* tickets = TCashBaseBehavior::TicketEditCds(); crOpen(tickets)) {
        crClearFilter(*tickets);
        // One line may have several ticket rows, so the search is repeated after each deletion
        // until none is left.
        while (tickets->Locate(u"F_CONSUMEID"_s, OleVariant(id)))
            tickets->Delete();
    }

    std::vector<OleVariant> line = rowValues(c);
    const QString backID = TCashBaseBehavior::NextTemporaryID();
    // The rows are copied out before anything is appended, since new rows land in the same dataset
    // and carry the old line's id until it is replaced.
    if (crOpen(workers))
        for (workers->First(); !workers->Eof(); workers->Next())
            if (crStr(*workers, u"F_CONSUMEID") == id)
                copies.push_back(rowValues(*workers));

    appendValues(c, c, line);
    c.FieldByName(u"F_ID"_s)->SetAsString(backID);
    // A line of 2 for 196.00 gets a return of -2 for -196.00, so the pair adds up to zero. The
    // unit price is not touched.
    for (const char16_t* f : {u"F_AMOUNT", u"F_GATHERINGSUM", u"F_RECEIVABLESUM"})
        if (TField* t = c.FindField(f))
            t->SetAsCurrency(Currency() - crCur(c, f));
    c.FieldByName(u"F_USERID"_s)->SetAsString(gUserName);
    c.FieldByName(u"F_BACKCONSUMEID"_s)->SetAsString(id);
    c.Post();
    if (crOpen(workers)) {
        for (const auto& row : copies) {
            appendValues(*workers, *workers, row);
            // Each copied row needs an id of its own and the return line's id; otherwise it would
            // count as another technician of the old line.
            workers->FieldByName(u"F_ID"_s)->SetAsString(TCashBaseBehavior::NextConsumeWorkerID());
            workers->FieldByName(u"F_CONSUMEID"_s)->SetAsString(backID);
            workers->Post();
        }
        crClearFilter(*workers);
        workers->EnableControls();
    }
    // Leaves the cursor on the return line, so that is the line the window shows as current.
    c.Locate(u"F_ID"_s, OleVariant(backID));
    c.EnableControls();
}

// Replaces the lookup CheckClientISBirthday uses when the online member service is on; an empty
// one switches it back to the client rule. A list already loaded is not fetched again for it.
void TCashAssistBehavior::SetOnlineBirthdays(TOnlineBirthdays aLookup)
{
    gOnlineBirthdays = std::move(aLookup);
}
