/*
 * Checks, completes and packs one edited item with its units, deduct rows, times and shop link, so
 * that they travel as one change set. Refusal and UnitRefusal only read the rows and return a
 * message, empty when there is no objection. Prepare then issues keys, stamps the item and drops
 * incomplete detail rows. ChangeText, ChangeLog and ChangeSet describe and collect the resulting
 * changes and belong before Merge, which folds the change logs away. The other methods keep the
 * links between items and touch categories, or convert area texts, trait bits and type filters.
 */
#include "GoodsSaveLogic.h"

#include "DefineUnt.h"
#include "Exception.h"
#include "GetSaveAllRule.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacket.h"
#include "proxies/AutoIDRuleClient.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// One number sizes the F_REMARK field and cuts the text in ChangeText and ChangeLog, which keeps
// the three in step.
constexpr int kRemarkLength = 8000;

// The dataset's cursor and controls as they were, once the walk over its rows is done.
class Walk
{
public:
    // Settles a pending edit before the bookmark is taken, since moving the cursor would otherwise
    // do so in the middle of the loop. The dataset is held by reference and must outlive the Walk.
    explicit Walk(TClientDataSet& aRows) : m_rows(aRows)
    {
        m_rows.CheckBrowseMode();
        m_at = m_rows.GetBookmark();
        m_rows.DisableControls();
    }
    ~Walk()
    {
        // An exception leaving a destructor ends the program, so a failed jump is swallowed. The
        // bookmarked row may have been deleted during the loop, hence the validity test.
        // EnableControls stands outside the try so that it balances DisableControls on both paths.
        try {
            if (m_rows.BookmarkValid(m_at))
                m_rows.GotoBookmark(m_at);
        } catch (...) {
            // The rows stay where the walk left them.
        }
        m_rows.EnableControls();
    }
    // A copy would call EnableControls a second time for a single DisableControls.
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

private:
    TClientDataSet& m_rows;
    TBookmark m_at;
};

// A missing field reads as empty text, the same as a blank one. Because the result is trimmed, a
// value compared with it has to be trimmed as well.
QString textOf(const TClientDataSet& aRows, const QString& aField)
{
    const TField* f = aRows.FindField(aField);
    return f ? f->AsString().trimmed() : QString();
}

bool nullOrEmpty(const TClientDataSet& aRows, const QString& aField)
{
    const TField* f = aRows.FindField(aField);
    return !f || f->IsNull() || f->AsString().trimmed().isEmpty();
}

// Unlike nullOrEmpty, this lets a zero count as filled in; CompleteDeduct and CompleteTime rely on
// the difference.
bool isNull(const TClientDataSet& aRows, const QString& aField)
{
    const TField* f = aRows.FindField(aField);
    return !f || f->IsNull();
}

// A row already in insert or edit state is left as it is, so several fields can be set before one
// post.
void editing(TClientDataSet& aRows)
{
    if (aRows.State() == dsBrowse)
        aRows.Edit();
}

// Sets a field only when its value is another: an unchanged row stays out of the change log.
void setIfOther(TClientDataSet& aRows, const QString& aField, const OleVariant& aValue)
{
    TField* f = aRows.FieldByName(aField);
    if (f->Value() == aValue)
        return;
    editing(aRows);
    f->SetValue(aValue);
}

void post(TClientDataSet& aRows)
{
    if (aRows.State() == dsEdit || aRows.State() == dsInsert)
        aRows.Post();
}

// Null and negative keys both count as temporary, which is why Prepare can give new unit rows
// -10000 and -9999 and leave the rest to keyNewRows. A key of 0 counts as issued.
bool temporaryKey(const TClientDataSet& aRows)
{
    const TField* key = aRows.FindField(u"F_AUTOID");
    return key && (key->IsNull() || key->AsInteger() < 0);
}

// Every row whose F_AUTOID is still temporary takes a server key, in row order, from one
// block; keys issued by an earlier, refused save stay.
void keyNewRows(TClientDataSet& aRows, int aTable, const TGoodsKeys& aKeys)
{
    post(aRows);
    if (!aRows.FindField(u"F_AUTOID"))
        return;
    const Walk walk(aRows);
    // Counting first lets the server be asked once for the whole block, and not at all when no row
    // needs a key.
    int count = 0;
    for (aRows.First(); !aRows.Eof(); aRows.Next())
        count += temporaryKey(aRows) ? 1 : 0;
    if (count == 0)
        return;
    // The result of autoIDs is read as the last key of the block: for 3 rows and a result of 120,
    // next starts at 118 and the rows get 118, 119 and 120.
    int next = aKeys.autoIDs(aTable, count) - count + 1;
    for (aRows.First(); !aRows.Eof(); aRows.Next()) {
        if (!temporaryKey(aRows))
            continue;
        aRows.Edit();
        aRows.FieldByName(u"F_AUTOID")->SetAsInteger(next++);
        aRows.Post();
    }
}

// The row under the cursor stays only when it is complete: a row not posted yet is
// cancelled, a posted one deleted. New rows elsewhere that were left incomplete never reached
// the server and go too. Then every new row names the item.
void keepCompleteRows(TClientDataSet& aRows, const QString& aGoodsID,
                      bool (*aComplete)(const TClientDataSet&))
{
    if (!aRows.Active())
        return;
    // Cancelling an insert puts the cursor on another row; the else keeps that row from being
    // judged and deleted in turn.
    if (aRows.State() == dsInsert && !aComplete(aRows))
        aRows.Cancel();
    else if (!aRows.IsEmpty() && !aComplete(aRows)) {
        aRows.Cancel();
        aRows.Delete();
    }
    post(aRows);
    const Walk walk(aRows);
    // The loop header has no step, because Delete already brings the cursor to the following row
    // and a Next after it would skip that one.
    for (aRows.First(); !aRows.Eof();) {
        if (aRows.UpdateStatus() == usInserted && !aComplete(aRows)) {
            aRows.Delete();
            continue;
        }
        if (aRows.UpdateStatus() == usInserted)
            setIfOther(aRows, u"F_GOODSID"_s, OleVariant(aGoodsID));
        post(aRows);
        aRows.Next();
    }
}

// The value as the change text writes it: a null stored value is the empty text.
QString shown(const OleVariant& aValue)
{
    return aValue.isNull() ? QString() : aValue.toString();
}

QString headshipName(const TClientDataSet* aHeadships, const QString& aID)
{
    if (!aHeadships || !aHeadships->Active() || aID.isEmpty())
        return {};
    // The search moves the cursor of a clone, so the caller's headship rows stay where they are.
    // An id that isn't found gives an empty name.
    TClientDataSet walk;
    walk.CloneCursor(const_cast<TClientDataSet*>(aHeadships), true);
    return walk.Locate(u"F_ID"_s, OleVariant(aID)) ? textOf(walk, u"F_NAME"_s) : QString();
}

// " 职务:<name> " and every field the row changed: "<label>:<stored>-><new> ", the field
// labelled "职务" by its headship's name.
QString differences(const TClientDataSet& aRows, const TClientDataSet* aHeadships)
{
    QString text = u" 职务:"_s + headshipName(aHeadships, textOf(aRows, u"F_HEADSHIPID"_s)) + u' ';
    for (int i = 0; i < aRows.FieldCount(); ++i) {
        const TField* f = aRows.Field(i);
        const OleVariant before = f->OldValue();
        const OleVariant now = f->Value();
        if (before == now)
            continue;
        const bool headship = f->DisplayLabel() == u"职务"_s;
        // A field labelled X that went from 10 to 12 adds "X:10->12 "; a null old value leaves
        // nothing before the arrow. For the headship field the ids on both sides are replaced by
        // names.
        text += f->DisplayLabel() + u':' +
                (headship ? headshipName(aHeadships, shown(before).trimmed()) : shown(before)) +
                u"->"_s + (headship ? headshipName(aHeadships, shown(now).trimmed()) : shown(now)) +
                u' ';
    }
    return text;
}

// Posts the pending row first, since only posted changes are part of the delta. A dataset that is
// null, closed or unchanged yields a default variant.
OleVariant deltaOf(TClientDataSet* aRows)
{
    if (!aRows || !aRows->Active())
        return {};
    post(*aRows);
    return aRows->ChangeCount() > 0 ? aRows->Delta() : OleVariant();
}

// Numbers the links of one category from 0 in the present row order, closing the gap a deleted
// link leaves: 0, 2, 3 become 0, 1, 2. Links whose number is already right stay out of the change
// log.
void renumberLinks(TClientDataSet& aDetails, const QString& aCategoryID)
{
    const Walk walk(aDetails);
    int index = 0;
    for (aDetails.First(); !aDetails.Eof(); aDetails.Next()) {
        if (textOf(aDetails, u"F_CATEGORYID"_s) != aCategoryID)
            continue;
        setIfOther(aDetails, u"F_INDEX"_s, OleVariant(index++));
        post(aDetails);
    }
}

// On success the cursor stays on the first match, and callers go on to read or delete that row;
// otherwise it ends past the last row. The comparison is exact and case-sensitive against trimmed
// field text, so aValue has to come in trimmed.
bool locateText(TClientDataSet& aRows, const QString& aField, const QString& aValue)
{
    for (aRows.First(); !aRows.Eof(); aRows.Next())
        if (textOf(aRows, aField) == aValue)
            return true;
    return false;
}

} // namespace

TGoodsKeys TGoodsKeys::Server(const QString& aShopID)
{
    // The shop id is captured by value because the functions are used after this call has
    // returned. Each request makes its own client.
    return {
        [aShopID](int aTable) { return TAutoIDRuleClient().GetNewStringIDByShop(aTable, aShopID); },
        [](int aTable, int aCount) { return TAutoIDRuleClient().GetNewAutoID(aTable, aCount); }};
}

// Reports the first rule that fails. The number is checked as passed in, because F_ShowID receives
// it only later, in Prepare, and only for a new item.
QString TGoodsSaveLogic::Refusal(const TGoodsRows& aRows, const QString& aNumber,
                                 const QString& aDefaultQueueGoodsId)
{
    if (aNumber.trimmed().isEmpty())
        return u"项目编号不能为空！"_s;
    if (nullOrEmpty(*aRows.goods, u"F_NAME"_s))
        return u"项目名称不能为空！"_s;
    // The default queue items: the parameter lists item keys, quoted or not.
    const QString id = textOf(*aRows.goods, u"F_ID"_s);
    // An item that has no key yet skips the test; otherwise an empty parameter, which splits into
    // one empty entry, would match its empty id.
    if (!id.isEmpty())
        for (QString entry : aDefaultQueueGoodsId.split(u',')) {
            entry = entry.trimmed();
            // In the list '11', '12' the second entry is trimmed and unquoted to 12, so item 12 is
            // refused just as it would be from a bare list.
            if (entry.size() >= 2 && entry.startsWith(u'\'') && entry.endsWith(u'\''))
                entry = entry.mid(1, entry.size() - 2).trimmed();
            if (entry == id)
                return u"此项目不能修改！"_s;
        }
    return {};
}

QString TGoodsSaveLogic::UnitRefusal(const TGoodsRows& aRows, const TGoodsEntries& aEntries)
{
    const QString second = aEntries.secondUnit.trimmed();
    // Equal units matter only when a rate is given, since Prepare appends a second unit row only
    // with a rate.
    if (!second.isEmpty() && second == textOf(*aRows.goods, u"F_UNITID"_s) &&
        !aEntries.rate.trimmed().isEmpty())
        return u"请不要设置相同的主副单位！"_s;
    return {};
}

bool TGoodsSaveLogic::CompleteDeduct(const TClientDataSet& aDeducts)
{
    // The numeric fields need only be non-null, so a deduct of 0 is complete, while the headship
    // and both type fields must hold visible text. Prepare hands this test to keepCompleteRows,
    // which removes rows that fail it.
    return !nullOrEmpty(aDeducts, u"F_HEADSHIPID"_s) && !isNull(aDeducts, u"F_MONEYFACTOR"_s) &&
           !isNull(aDeducts, u"F_DEDUCT"_s) && !isNull(aDeducts, u"F_NAMEDEDUCT"_s) &&
           !nullOrEmpty(aDeducts, u"F_DEDUCTTYPE"_s) &&
           !nullOrEmpty(aDeducts, u"F_NAMEDEDUCTTYPE"_s);
}

bool TGoodsSaveLogic::CompleteTime(const TClientDataSet& aTimes)
{
    // F_STARTTIMES may be 0, but both period fields need text.
    return !nullOrEmpty(aTimes, u"F_STARPERIODTTIME"_s) && !isNull(aTimes, u"F_STARTTIMES"_s) &&
           !nullOrEmpty(aTimes, u"F_ENDPERIODTIME"_s);
}

// Brings the datasets into their final form before the change set is built. It can run again after
// a refused save: an issued item id and issued row keys are kept, the shop link is added only
// while there is none, and existing unit rows are updated instead of added again.
void TGoodsSaveLogic::Prepare(const TGoodsRows& aRows, TGoodsEntries& aEntries, bool aIsNew,
                              const TGoodsKeys& aKeys, const TGoodsSaver& aSaver)
{
    TClientDataSet& goods = *aRows.goods;
    TClientDataSet& units = *aRows.units;
    const QString rateText = aEntries.rate.trimmed();
    // Parsed before any dataset is touched, so a bad number throws with the rows still unchanged.
    // An empty rate stays unset, and then no second unit row is added below.
    std::optional<Currency> rate;
    if (!rateText.isEmpty()) {
        rate = Currency::parse(rateText);
        if (!rate)
            throw EConvertError(u"\"%1\"不是有效的数字"_s.arg(rateText));
    }

    // A new item's key, once: a save the server refused keeps the key it was given.
    if (aIsNew) {
        if (nullOrEmpty(goods, u"F_ID"_s))
            setIfOther(goods, u"F_ID"_s, OleVariant(aKeys.shopStringID(int(T_GOODS))));
        setIfOther(goods, u"F_ShowID"_s, OleVariant(aEntries.number.trimmed()));
        // A station of no shop has no shop to link the item to.
        if (aRows.shopGoods && aRows.shopGoods->Active() && aRows.shopGoods->IsEmpty() &&
            !aSaver.shop.isEmpty()) {
            TClientDataSet& links = *aRows.shopGoods;
            links.Append();
            links.FieldByName(u"F_ID")->SetAsString(aKeys.shopStringID(int(T_SHOPGOODS)));
            links.FieldByName(u"F_GOODSID")->SetAsString(textOf(goods, u"F_ID"_s));
            links.FieldByName(u"F_SHOPID")->SetAsString(aSaver.shop);
            links.Post();
        }
    }
    // Read only here, because a new item gets its key just above; the unit, deduct and time rows
    // that follow are tied to this id.
    const QString id = textOf(goods, u"F_ID"_s);
    const QString mainUnit = textOf(goods, u"F_UNITID"_s);

    // Every save stamps the item, also one that changed nothing else.
    editing(goods);
    goods.FieldByName(u"F_MODIFYTIME")->SetValue(OleVariant(aSaver.now));
    goods.FieldByName(u"F_MODIFYUSERID")->SetAsString(aSaver.user);
    goods.Post();

    const QString second = aEntries.secondUnit.trimmed();
    // A new item without unit rows gets them from the entries. When the save is repeated the rows
    // already exist, and the other branch brings them up to date.
    if (aIsNew && units.IsEmpty()) {
        units.Append();
        // The placeholder keys are negative, so that keyNewRows replaces them, and differ from
        // each other, so that the two new rows don't share a key until then.
        units.FieldByName(u"F_AUTOID")->SetAsInteger(-10000);
        units.FieldByName(u"F_GOODID")->SetAsString(id);
        if (!aEntries.barCode.trimmed().isEmpty())
            units.FieldByName(u"F_BARCODE")->SetAsString(aEntries.barCode.trimmed());
        units.FieldByName(u"F_UNITID")->SetAsString(mainUnit);
        units.Post();
        if (rate && !second.isEmpty() && second != mainUnit) {
            units.Append();
            units.FieldByName(u"F_AUTOID")->SetAsInteger(-9999);
            if (!aEntries.secondBarCode.trimmed().isEmpty())
                units.FieldByName(u"F_BARCODE")->SetAsString(aEntries.secondBarCode.trimmed());
            units.FieldByName(u"F_GOODID")->SetAsString(id);
            units.FieldByName(u"F_UNITID")->SetAsString(second);
            units.FieldByName(u"F_RATE")->SetAsCurrency(*rate);
            units.Post();
        }
    } else {
        {
            const Walk walk(units);
            for (units.First(); !units.Eof(); units.Next()) {
                // The row that still holds the unit from before the edit is the main one, and any
                // other row is treated as the second unit. If unitBefore is A and the item now has
                // B, the A row becomes B while the others take the second unit's entries. A blank
                // second unit or bar code leaves the stored value alone.
                if (textOf(units, u"F_UNITID"_s) != aEntries.unitBefore) {
                    if (!second.isEmpty())
                        setIfOther(units, u"F_UNITID"_s, OleVariant(second));
                    if (!aEntries.secondBarCode.trimmed().isEmpty())
                        setIfOther(units, u"F_BARCODE"_s,
                                   OleVariant(aEntries.secondBarCode.trimmed()));
                } else {
                    setIfOther(units, u"F_UNITID"_s, OleVariant(mainUnit));
                    if (!aEntries.barCode.trimmed().isEmpty())
                        setIfOther(units, u"F_BARCODE"_s, OleVariant(aEntries.barCode.trimmed()));
                }
                post(units);
            }
        }
        // The scope above has ended, so its Walk has put the cursor back before a row is appended.
        // Only a lone row gains a second one, which keeps a repeated save from adding a third.
        if (units.RecordCount() == 1 && rate && !second.isEmpty()) {
            units.Append();
            units.FieldByName(u"F_AUTOID")->SetAsInteger(-10000);
            units.FieldByName(u"F_GOODID")->SetAsString(id);
            units.FieldByName(u"F_UNITID")->SetAsString(second);
            units.FieldByName(u"F_RATE")->SetAsCurrency(*rate);
            if (!aEntries.secondBarCode.trimmed().isEmpty())
                units.FieldByName(u"F_BARCODE")->SetAsString(aEntries.secondBarCode.trimmed());
            units.Post();
        }
    }
    keyNewRows(units, int(T_GoodUnit), aKeys);
    // The main row now carries the new unit, so the next run has to recognise it by that one.
    aEntries.unitBefore = mainUnit;

    goods.Edit();
    // No trait names store null rather than empty text; otherwise the names are joined without a
    // separator.
    if (aEntries.traitNames.isEmpty())
        goods.FieldByName(u"F_HEADSHIPFLAG")->Clear();
    else
        goods.FieldByName(u"F_HEADSHIPFLAG")->SetAsString(aEntries.traitNames.join(QString()));
    goods.Post();

    // Incomplete rows go before keys are requested, so no server key is spent on a row about to be
    // removed.
    keepCompleteRows(*aRows.deducts, id, &CompleteDeduct);
    keyNewRows(*aRows.deducts, int(T_GOODSDEDUCTDETAIL), aKeys);
    keepCompleteRows(*aRows.times, id, &CompleteTime);
    keyNewRows(*aRows.times, int(T_GOODSTIME), aKeys);
}

// Builds the remark from old and new field values and the deduct rows' change log. It therefore
// belongs after Prepare, which settles the rows, and before Merge, after which there are no
// differences left to describe.
QString TGoodsSaveLogic::ChangeText(const TGoodsRows& aRows)
{
    QString text;
    // A failure on the way leaves the text composed so far: the log row is a note.
    try {
        const TClientDataSet& goods = *aRows.goods;
        text = u"项目编号:"_s + textOf(goods, u"F_ShowID"_s) + u" 项目名:"_s +
               textOf(goods, u"F_NAME"_s) + u' ';
        for (const auto& [field, label] :
             {std::pair{u"F_PRICE", u"单价:"}, std::pair{u"F_VIPPRICE", u"会员价:"}}) {
            const TField* f = goods.FieldByName(QStringView(field));
            // Each price is compared with its stored value, so a change from 30 to 35 adds the
            // label followed by "30->35 ", and an unchanged price adds nothing.
            if (!(f->OldValue() == f->Value()))
                text += QString::fromUtf16(label) + shown(f->OldValue()) + u"->"_s +
                        shown(f->Value()) + u' ';
        }
        TClientDataSet& deducts = *aRows.deducts;
        if (deducts.Active() && deducts.ChangeCount() > 0) {
            text += u"提成删除:"_s + u' ';
            // Deleted rows can no longer be reached by stepping through the dataset, so they are
            // read from the delta packet. If the packet has no F_HEADSHIPID column, the index is
            // negative and the loop doesn't run.
            if (const auto delta = deducts.Delta().packet()) {
                const int headship = delta->fieldIndex(u"F_HEADSHIPID");
                for (int r = 0; headship >= 0 && r < delta->recordCount(); ++r)
                    if (delta->status(r) == dataset::RecordStatus::Deleted)
                        text += u"职务:"_s +
                                headshipName(aRows.headships,
                                             shown(delta->value(r, headship)).trimmed()) +
                                u' ';
            }
            const Walk walk(deducts);
            for (deducts.First(); !deducts.Eof(); deducts.Next()) {
                if (deducts.UpdateStatus() == usModified)
                    text += u"提成修改:"_s + u' ' + differences(deducts, aRows.headships);
                else if (deducts.UpdateStatus() == usInserted)
                    text += u"提成新增:"_s + u' ' + differences(deducts, aRows.headships);
            }
        }
    } catch (...) {
        // Kept as far as it went.
    }
    return text.left(kRemarkLength);
}

OleVariant TGoodsSaveLogic::ChangeLog(const TGoodsRows& aRows, const QString& aText,
                                      const TGoodsSaver& aSaver)
{
    // A dataset built in memory for a single row, whose delta is one insert for ChangeSet to pass
    // on. The fields have to be defined before CreateDataSet, and the row posted before Delta is
    // read.
    TClientDataSet log(u"cdsUpdateLog"_s);
    log.AddFieldDef(u"F_TABLENAME"_s, ftString, 50, true);
    log.AddFieldDef(u"F_KEYID"_s, ftString, 50, true);
    log.AddFieldDef(u"F_OPERATION"_s, ftString, 150);
    log.AddFieldDef(u"F_DATETIME"_s, ftDateTime, 0, true);
    log.AddFieldDef(u"F_USERNAME"_s, ftString, 20, true);
    log.AddFieldDef(u"F_TRANSMITGROUP"_s, ftString, 20);
    log.AddFieldDef(u"F_SHOPID"_s, ftString, 10);
    log.AddFieldDef(u"F_REMARK"_s, ftWideString, kRemarkLength);
    log.CreateDataSet();
    log.Append();
    log.FieldByName(u"F_TABLENAME")->SetAsString(u"T_GOODS"_s);
    log.FieldByName(u"F_KEYID")->SetAsString(textOf(*aRows.goods, u"F_ID"_s));
    log.FieldByName(u"F_OPERATION")->SetAsString(u"消费项目修改"_s);
    log.FieldByName(u"F_DATETIME")->SetValue(OleVariant(aSaver.now));
    log.FieldByName(u"F_USERNAME")->SetAsString(aSaver.user);
    // Without a shop the field is left unset rather than given empty text.
    if (!aSaver.shop.isEmpty())
        log.FieldByName(u"F_SHOPID")->SetAsString(aSaver.shop);
    log.FieldByName(u"F_REMARK")->SetAsString(aText.left(kRemarkLength));
    log.Post();
    return log.Delta();
}

OleVariant TGoodsSaveLogic::ChangeSet(const TGoodsRows& aRows, const OleVariant& aChangeLog)
{
    // The log row travels in the same set as the changes it describes. For the other five tables
    // deltaOf posts what is pending, so a row still being edited is included.
    return TGetSaveAllRule::AppendTables(OleVariant(),
                                         {{u"T_SHOPGOODS"_s, deltaOf(aRows.shopGoods)},
                                          {u"T_UPDATELOG"_s, aChangeLog},
                                          {u"T_GOODS"_s, deltaOf(aRows.goods)},
                                          {u"T_GOODUNIT"_s, deltaOf(aRows.units)},
                                          {u"T_GOODSDEDUCTDETAIL"_s, deltaOf(aRows.deducts)},
                                          {u"T_GOODSTIME"_s, deltaOf(aRows.times)}});
}

void TGoodsSaveLogic::Merge(const TGoodsRows& aRows)
{
    // Makes the present rows the new baseline, after which ChangeSet finds no changes in them.
    // Merging before the changes have been collected would lose them for the server. Null and
    // closed datasets are passed over.
    for (TClientDataSet* rows :
         {aRows.shopGoods, aRows.goods, aRows.units, aRows.deducts, aRows.times})
        if (rows && rows->Active()) {
            post(*rows);
            rows->MergeChangeLog();
        }
}

const QStringList& TGoodsSaveLogic::TouchKinds()
{
    // The position in this list is the number stored in F_TYPEID: 0, 1 and 2 in this order.
    // Reordering it would give existing categories another kind, so a new kind belongs at the end.
    static const QStringList kinds = {u"茶水"_s, u"药水"_s, u"服务"_s};
    return kinds;
}

int TGoodsSaveLogic::TouchKind(const QString& aText)
{
    // Text that isn't in the list gives -1, which TouchCategories, AddTouchCategory and
    // LinkTouchItem take as no kind.
    return int(TouchKinds().indexOf(aText.trimmed()));
}

QStringList TGoodsSaveLogic::TouchCategories(const TClientDataSet& aCategories, int aKind)
{
    QStringList names;
    if (aKind < 0 || !aCategories.Active())
        return names;
    TClientDataSet walk;
    walk.CloneCursor(const_cast<TClientDataSet*>(&aCategories), false);
    // Null is tested separately, because a null F_TYPEID read as an integer could pass for kind 0.
    for (walk.First(); !walk.Eof(); walk.Next())
        if (!isNull(walk, u"F_TYPEID"_s) && walk.FieldByName(u"F_TYPEID")->AsInteger() == aKind)
            names << textOf(walk, u"F_CATEGORYNAME"_s);
    return names;
}

TTouchChoice TGoodsSaveLogic::TouchChoiceOf(const TClientDataSet& aCategories,
                                            const TClientDataSet& aDetails, const QString& aGoodsID)
{
    if (aGoodsID.isEmpty() || !aCategories.Active() || !aDetails.Active())
        return {};
    TClientDataSet links;
    links.CloneCursor(const_cast<TClientDataSet*>(&aDetails), false);
    TClientDataSet categories;
    categories.CloneCursor(const_cast<TClientDataSet*>(&aCategories), false);
    // The first link of the item whose category still exists decides; a link to a category that is
    // gone is passed over. locateText leaves the clone on the category found, and kind and name
    // are read from there.
    for (links.First(); !links.Eof(); links.Next()) {
        if (textOf(links, u"F_GOODSID"_s) != aGoodsID)
            continue;
        if (locateText(categories, u"F_ID"_s, textOf(links, u"F_CATEGORYID"_s)))
            return {categories.FieldByName(u"F_TYPEID")->AsInteger(),
                    textOf(categories, u"F_CATEGORYNAME"_s)};
    }
    return {};
}

// Returns a refusal text when the name is taken. An empty result means there was no refusal:
// either the category was added, or the kind, the name or a closed dataset gave nothing to add and
// the rows are unchanged.
QString TGoodsSaveLogic::AddTouchCategory(TClientDataSet& aCategories, int aKind,
                                          const QString& aName,
                                          const std::function<QString()>& aNewID,
                                          const TGoodsSaver& aSaver)
{
    const QString name = aName.trimmed();
    if (aKind < 0 || aKind >= TouchKinds().size() || name.isEmpty() || !aCategories.Active())
        return {};
    {
        // The name is searched across all kinds, since LinkTouchItem looks a category up by name
        // alone. The inner scope ends this Walk before Append, so its return to the bookmark can't
        // disturb the new row.
        const Walk walk(aCategories);
        if (locateText(aCategories, u"F_CATEGORYNAME"_s, name)) {
            const int kind = aCategories.FieldByName(u"F_TYPEID")->AsInteger();
            return u"小类名已经存在了,在大类["_s + TouchKinds().value(kind) + u"]中."_s;
        }
    }
    aCategories.Append();
    aCategories.FieldByName(u"F_ID")->SetAsString(aNewID());
    aCategories.FieldByName(u"F_TYPEID")->SetAsInteger(aKind);
    aCategories.FieldByName(u"F_CATEGORYNAME")->SetAsString(name);
    aCategories.FieldByName(u"F_SHOPID")->SetAsString(aSaver.shop);
    aCategories.FieldByName(u"F_ADDDATETIME")->SetValue(OleVariant(aSaver.now));
    aCategories.Post();
    // Numbers this kind's categories from 0, the new one included; rows of other kinds keep their
    // index.
    const Walk walk(aCategories);
    int index = 0;
    for (aCategories.First(); !aCategories.Eof(); aCategories.Next()) {
        if (isNull(aCategories, u"F_TYPEID"_s) ||
            aCategories.FieldByName(u"F_TYPEID")->AsInteger() != aKind)
            continue;
        setIfOther(aCategories, u"F_INDEX"_s, OleVariant(index++));
        post(aCategories);
    }
    return {};
}

// Brings the item's link in line with the choice by deleting the old link and appending a new one
// rather than pointing the old one elsewhere. Kept means that no link was altered, Changed that
// aDetails now holds changes to be saved.
TGoodsSaveLogic::TTouchLink
TGoodsSaveLogic::LinkTouchItem(TClientDataSet& aCategories, TClientDataSet& aDetails,
                               const QString& aGoodsID, const QString& aGoodsName, bool aAvailable,
                               const TTouchChoice& aChoice, const std::function<QString()>& aNewID,
                               const TGoodsSaver& aSaver)
{
    if (!aCategories.Active() || !aDetails.Active() || aGoodsID.isEmpty())
        return TTouchLink::Kept;
    // An unavailable item counts as unlinked whatever was chosen, so making an item unavailable
    // takes its link away.
    const bool linked = aChoice.kind >= 0 && !aChoice.category.trimmed().isEmpty() && aAvailable;
    QString chosenID;
    int chosenKind = -1;
    {
        // A clone is searched so that aCategories keeps its cursor.
        TClientDataSet categories;
        categories.CloneCursor(&aCategories, false);
        if (locateText(categories, u"F_CATEGORYNAME"_s, aChoice.category.trimmed())) {
            chosenID = textOf(categories, u"F_ID"_s);
            chosenKind = categories.FieldByName(u"F_TYPEID")->AsInteger();
        }
    }
    TTouchLink result = TTouchLink::Kept;
    aDetails.CheckBrowseMode();
    if (locateText(aDetails, u"F_GOODSID"_s, aGoodsID)) {
        // Copied before the delete, because renumberLinks needs the old category once the row is
        // gone.
        const QString linkedTo = textOf(aDetails, u"F_CATEGORYID"_s);
        if (linked && linkedTo == chosenID && chosenKind == aChoice.kind)
            return TTouchLink::Kept;
        aDetails.Delete();
        renumberLinks(aDetails, linkedTo);
        result = TTouchLink::Changed;
    }
    if (!linked)
        return result;
    if (chosenID.isEmpty())
        return TTouchLink::CategoryNotFound;
    // The new link goes last: numbering starts at 0, so with two links already in the category it
    // gets index 2. Counting on a clone leaves the cursor of aDetails alone.
    int before = 0;
    {
        TClientDataSet links;
        links.CloneCursor(&aDetails, false);
        for (links.First(); !links.Eof(); links.Next())
            before += textOf(links, u"F_CATEGORYID"_s) == chosenID ? 1 : 0;
    }
    aDetails.Append();
    aDetails.FieldByName(u"F_ID")->SetAsString(aNewID());
    aDetails.FieldByName(u"F_CATEGORYID")->SetAsString(chosenID);
    aDetails.FieldByName(u"F_GOODSID")->SetAsString(aGoodsID);
    aDetails.FieldByName(u"F_INDEX")->SetAsInteger(before);
    aDetails.FieldByName(u"F_SHOPID")->SetAsString(aSaver.shop);
    aDetails.FieldByName(u"F_GOODSNAME")->SetAsString(aGoodsName);
    aDetails.FieldByName(u"F_ADDDATETIME")->SetValue(OleVariant(aSaver.now));
    aDetails.Post();
    renumberLinks(aDetails, chosenID);
    return TTouchLink::Changed;
}

// Each name is preceded by its length, so a name may itself contain digits or colons and AreaNames
// can still split the text. An empty list gives empty text, without the semicolon.
QString TGoodsSaveLogic::AreaText(const QStringList& aNames)
{
    if (aNames.isEmpty())
        return {};
    QString text = u";"_s;
    for (const QString& name : aNames)
        text += QString::number(name.size()) + u':' + name;
    return text;
}

QStringList TGoodsSaveLogic::AreaNames(const QString& aText)
{
    QStringList names;
    qsizetype at = aText.startsWith(u';') ? 1 : 0;
    // For ;2:AB3:C:D the first colon is at 2 and the length 2 gives AB; reading goes on at 5,
    // where the length 3 gives C:D, and then stops at the end, 10.
    while (at < aText.size()) {
        const qsizetype colon = aText.indexOf(u':', at);
        if (colon < 0)
            break;
        bool ok = false;
        const int length = QStringView(aText).mid(at, colon - at).toInt(&ok);
        // A length that is no number, is negative or runs past the end stops the reading; names
        // found before it are still returned.
        if (!ok || length < 0 || colon + 1 + length > aText.size())
            break;
        names << aText.mid(colon + 1, length);
        at = colon + 1 + length;
    }
    return names;
}

int TGoodsSaveLogic::TraitBits(const QList<bool>& aChecked)
{
    int bits = 0;
    // Bit i stands for entry i: checked, unchecked, checked gives 1 + 4 = 5. Stopping at 31
    // entries keeps the sign bit of a 32-bit int out of use, and later entries are ignored.
    for (qsizetype i = 0; i < aChecked.size() && i < 31; ++i)
        if (aChecked.at(i))
            bits |= 1 << i;
    return bits;
}

bool TGoodsSaveLogic::TraitChecked(int aBits, int aIndex)
{
    // Accepts the same range as TraitBits and reads an index outside it as unchecked. The range is
    // tested first because shifting by a negative or too large count is undefined.
    return aIndex >= 0 && aIndex < 31 && (aBits & (1 << aIndex)) != 0;
}

QString TGoodsSaveLogic::GoodsTypeFilter(const TCategorySwitches& aSwitches)
{
    QStringList off;
    // Each switch that is off adds one exclusion: with goods1 and serve off the result is F_ID <>
    // '6' and F_ID <> '1'. With every switch on the filter is empty.
    for (const auto& [on, id] :
         {std::pair{aSwitches.goods1, u"6"}, std::pair{aSwitches.serve1, u"3"},
          std::pair{aSwitches.serve2, u"4"}, std::pair{aSwitches.serve3, u"5"},
          std::pair{aSwitches.serve, u"1"}})
        if (!on)
            off << u"F_ID <> '"_s + QString::fromUtf16(id) + u'\'';
    return off.join(u" and "_s);
}
