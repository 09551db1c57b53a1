/*
 * Keeps a working copy of the coupons on one bill line, changes that copy, then writes it back to
 * the bill. Open loads the coupon types and the line's coupons and has to run first, because the
 * other operations use the line id, the type list and the payment rule it sets. Type, number and
 * online entry each edit m_items or m_found and end in commit, which matches the copy against the
 * bill and recalculates the line prices. Online codes also pass through a tracking row stored by
 * the ticket service, so an interrupted redemption can be resumed.
 */
#include "FastInputTicketLogic.h"
#include "InputTicketLogic.h"

#include "AppInfo.h"
#include "Kiv.CashBehavior.Calc.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "TicketRecord.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/TicketRuleClient.h"

#include "DateTime.h"
#include "DefineUnt.h"

using namespace Qt::StringLiterals;

namespace fast_input_ticket_logic {

QString fitText(const TClientDataSet& d, QStringView aField)
{
    return TInputTicketLogic::Text(d, aField);
}

// The dataset must already be in edit or insert state. A field the dataset lacks is skipped
// silently, so the same calls serve the bill, the working copy and the tracking rows although
// their layouts may differ. Null clears the field instead of storing a value.
void fitSet(TClientDataSet& d, QStringView aField, const OleVariant& aValue)
{
    if (TField* f = d.FindField(aField)) {
        if (aValue.isNull())
            f->Clear();
        else
            f->SetValue(aValue);
    }
}

void fitMoney(TClientDataSet& d, QStringView aField, const QString& aText)
{
    if (TField* f = d.FindField(aField))
        f->SetAsCurrency(Currency::fromString(aText, Currency()));
}

// A null, closed or browsing dataset is left alone, so callers can use this before a step without
// checking whether an edit is pending.
void fitPost(TClientDataSet* d)
{
    if (d && d->Active() && d->State() != TDataSetState::dsBrowse)
        d->Post();
}

void fitInfo(const QString& aText)
{
    MsgBox(aText, msgBoxCaption(), MB::OK | MB::ICONINFORMATION);
}

// DEFBUTTON2 puts the focus on "No", so pressing Enter by habit declines.
bool fitAskWarning(const QString& aText, const QString& aCaption)
{
    return MsgBox(aText, aCaption, MB::YESNO | MB::ICONWARNING | MB::DEFBUTTON2) == IDYES;
}

// Copies every data field of the cursor row of aFrom into aTo's cursor row by name.
void fitCopyRow(const TClientDataSet& aFrom, TClientDataSet& aTo)
{
    // The target row must be in edit or insert state. Fields missing from the target or read-only
    // there are passed over, and target fields the source lacks keep their value.
    for (int i = 0; i < aFrom.FieldCount(); ++i) {
        const TField* from = aFrom.Field(i);
        if (TField* to = aTo.FindField(from->FieldName()); to && !to->ReadOnly())
            to->SetValue(from->Value());
    }
}

QString fitRemark(int aKind)
{
    if (aKind == int(TicketRecord::TKind::BillDiscount))
        return u"开单录入整单折扣劵"_s;
    if (aKind == int(TicketRecord::TKind::ItemDiscount))
        return u"开单录入单品折扣劵"_s;
    return u"开单录入抵金劵"_s;
}

// The two answers that the callers word as "already redeemed" and may continue from a tracking
// row. With another error code the attempt simply ends as failed.
bool fitRecoverable(const TTicketInfo& aInfo)
{
    return aInfo.ErrorCode == u"255"_s || aInfo.ErrorCode == u"USED"_s;
}

} // namespace fast_input_ticket_logic

using namespace fast_input_ticket_logic;

// Gathers what differs between the online services: the coupon type to book, the store id to send
// and the message texts. The values are positional, so their order must follow the members of
// TSource. The parameters are read at each call, not kept from the opening of the window.
TFastInputTicketLogic::TSource TFastInputTicketLogic::Source(TVerityECouponType aType)
{
    const TShopWorkerQueueParameter& p = gShopWorkerQueueParameter;
    switch (aType) {
    case TVerityECouponType::KouBei:
        return {aType,
                p.KouBeiTicketTypeId,
                p.KivPayExtendedAliStoreId,
                u"该口碑券已经被核销"_s,
                u"口碑券核销失败,请重试: \r\n"_s,
                u"口碑核销流水号:"_s,
                u"该口碑券已线上核销, 并发生操作中断 \r\n点击\"是\"可以继续操作"_s,
                u"核销口碑券失败, 更新线上券信息失败: \r\n"_s,
                u"该口碑券已核销:\r\n"_s};
    case TVerityECouponType::MeiTuan:
        return {aType,
                p.MeiTuanTicketTypeId,
                p.OnlineDestineTenantCode,
                u"该美团券已经被核销"_s,
                u"美团核销失败,请重试: \r\n"_s,
                u"美团核销流水号:"_s,
                u"该美团券已线上核销, 并发生操作中断 \r\n点击\"是\"可以继续操作"_s,
                u"核销美团券失败, 更新线上券信息失败: \r\n"_s,
                u"该美团券已核销:\r\n"_s};
    case TVerityECouponType::KivTicket:
        // Leaves the switch for the return below, which therefore also answers for a value outside
        // the listed cases.
        break;
    }
    return {TVerityECouponType::KivTicket,
            p.KivTicketTypeId,
            p.OnlineDestineTenantCode,
            u"该岚朔券已经被核销"_s,
            u"核销失败,请重试: \r\n"_s,
            u"岚朔核销流水号:"_s,
            u"该券已线上核销, 并发生操作中断 \r\n点击\"是\"可以继续操作"_s,
            u"核销失败, 更新线上券信息失败: \r\n"_s,
            u"该券已核销:\r\n"_s};
}

// The payment rule made here is a placeholder that Open replaces, so no online query or redemption
// may come before Open.
TFastInputTicketLogic::TFastInputTicketLogic(TFastInputTicketRequest aRequest)
    : m_request(std::move(aRequest)), m_kivPay(QString(), QString(), QString())
{
}

// The cash behaviour's dataset wins over the data module's. It is looked up at each use instead of
// being stored, and it may be null, which the callers check.
TClientDataSet* TFastInputTicketLogic::billCoupons() const
{
    TClientDataSet* t = TCashBaseBehavior::TicketEditCds();
    return t ? t : (CdsDSSM ? CdsDSSM->cdsTicketEdit : nullptr);
}

void TFastInputTicketLogic::Open(const QString& aFolder)
{
    m_kivPay = TKivPayRule::ForCoupons(aFolder, gShopWorkerQueueParameter.KivPayBaseURI);
    TClientDataSet* consume = TCashBaseBehavior::ConsumeCds();
    if (!consume && CdsDSSM)
        consume = CdsDSSM->cdsConsume;
    // Without a current consume row the line id stays empty, and LoadItemCoupons then keeps no
    // coupon at all.
    m_item = consume && consume->Active() && !consume->IsEmpty() ? fitText(*consume, u"F_ID")
                                                                 : QString();
    // Whole-bill discounts are never offered here.
    TClientDataSet* all = BaseDSSM ? BaseDSSM->cdsT_TICKETTYPE : nullptr;
    if (all && all->Active()) {
        // The window works on its own copy of the types, so the filter and cursor moves below do
        // not disturb the shared table.
        m_types.SetData(all->Data());
        QString shop = gShopID;
        // Doubling the quote keeps the filter's string literal closed: a shop id A'1 goes in as
        // 'A''1'.
        shop.replace(u'\'', u"''"_s);
        m_types.SetFilter(u"F_IsStop = 0 and F_FACTORTYPE<>1 and (F_ShopID='' or F_ShopID is "
                          u"null or F_ShopID = '"_s +
                          shop + u"')"_s);
        m_types.SetFiltered(true);
        m_types.First();
    }
    // The answer table is built once. Opening again finds it active and does not define its fields
    // a second time.
    if (!m_answer.Active()) {
        m_answer.AddFieldDef(u"F_GOODSNAME"_s, ftString, 50);
        m_answer.AddFieldDef(u"F_ORIGINMONEY"_s, ftCurrency);
        m_answer.AddFieldDef(u"F_BUYMONEY"_s, ftCurrency);
        m_answer.AddFieldDef(u"F_TYPE"_s, ftString, 50);
        m_answer.CreateDataSet();
    }
    TClientDataSet* bill = billCoupons();
    // A closed bill list has to be opened before coupons can be appended. Existing field
    // definitions are used as they are; without them the empty coupon list supplies the layout.
    if (bill && !bill->Active()) {
        if (bill->FieldCount() > 0)
            bill->CreateDataSet();
        else
            bill->SetData(TInputTicketLogic::EmptyList());
    }
    // Comes last because it needs both the line id and an opened bill list.
    LoadItemCoupons();
}

// Rebuilds the working copy from the bill and takes the starting type and count that
// SaveTypeCoupons compares with later.
void TFastInputTicketLogic::LoadItemCoupons()
{
    TClientDataSet* bill = billCoupons();
    m_items.SetData(bill && bill->Active() && bill->FieldCount() > 0
                        ? bill->Data()
                        : TInputTicketLogic::EmptyList());
    // Logging is off while foreign rows are dropped, so their removal does not show up as
    // deletions in the copy's change log.
    m_items.SetLogChanges(false);
    // Only the item's coupons stay in the copy.
    for (int r = m_items.RecordCount(); r >= 1; --r) {
        m_items.SetRecNo(r);
        if (m_item.isEmpty() || fitText(m_items, u"F_ConsumeID") != m_item)
            m_items.Delete();
    }
    m_items.MergeChangeLog();
    m_items.SetLogChanges(true);
    m_items.First();
    if (!m_items.IsEmpty()) {
        // The first row's type stands for all, since the coupons of a line share one type.
        m_oldType = fitText(m_items, u"F_TYPE");
        m_oldAmount = m_items.RecordCount();
    } else {
        m_oldType.clear();
        m_oldAmount = 0;
    }
}

bool TFastInputTicketLogic::OnlineCoupon(QString& oNumber, QString& oType) const
{
    TClientDataSet walk;
    // The walk uses a cloned cursor, so m_items keeps its current row. When nothing is found the
    // output arguments are left untouched.
    walk.CloneCursor(const_cast<TClientDataSet*>(&m_items), true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        if (TInputTicketLogic::Integer(walk, u"F_IsECoupon") == 1) {
            oNumber = fitText(walk, u"F_SNID");
            oType = fitText(walk, u"F_TYPE");
            return true;
        }
    }
    return false;
}

QString TFastInputTicketLogic::SystemCouponNumber() const
{
    TClientDataSet walk;
    // Also walks on a clone to leave the current row of m_items alone. Coupons made out by type
    // have no number and are passed over; an empty result means none has one.
    walk.CloneCursor(const_cast<TClientDataSet*>(&m_items), true);
    for (walk.First(); !walk.Eof(); walk.Next())
        if (!fitText(walk, u"F_SNID").isEmpty())
            return fitText(walk, u"F_SNID");
    return {};
}

int TFastInputTicketLogic::kindOf(const QString& aTypeID) const
{
    return TInputTicketLogic::KindOf(const_cast<TClientDataSet*>(&m_types), aTypeID);
}

QString TFastInputTicketLogic::typeName(const QString& aTypeID) const
{
    const OleVariant v =
        const_cast<TClientDataSet&>(m_types).Lookup(u"F_ID"_s, {OleVariant(aTypeID)}, u"F_NAME"_s);
    // An unknown type id is returned as it is, so the caller still has something to show.
    return v.isNull() ? aTypeID : v.toString();
}

// Writes what follows from the type into the current row, which must be in edit or insert state.
// Key, number, dates and line binding are not touched. The type's amount goes into both money
// fields: a type worth 50 gives 50 and 50, one without an amount gives zero. Because it overwrites
// the money, online prices have to be set after it.
void TFastInputTicketLogic::setCouponValues(TClientDataSet& d, const QString& aTypeID)
{
    const int kind = kindOf(aTypeID);
    const OleVariant money = m_types.Lookup(u"F_ID"_s, {OleVariant(aTypeID)}, u"F_MONEY"_s);
    const OleVariant giving = m_types.Lookup(u"F_ID"_s, {OleVariant(aTypeID)}, u"F_GivingCount"_s);
    fitSet(d, u"F_TYPE", aTypeID);
    fitSet(d, u"F_REMARK", fitRemark(kind < 0 ? 0 : kind));
    fitSet(d, u"F_MONEY", money.isNull() ? OleVariant(Currency()) : money);
    fitSet(d, u"F_OLDMONEY", money.isNull() ? OleVariant(Currency()) : money);
    fitSet(d, u"F_GivingCount", giving.isNull() ? OleVariant(0) : giving);
}

// Adds one coupon to the working copy and posts it; the bill sees it only at the next commit. The
// new row stays current, which VerifyOnlineCoupon relies on when it edits the row straight
// afterwards.
void TFastInputTicketLogic::AppendItemCoupon(const QString& aTypeID, const QString& aNumber)
{
    fitPost(&m_items);
    // The caller's counter is advanced through the pointer, so keys continue across calls that
    // share it.
    int* counter = m_request.TicketAutoId;
    int local = TicketRecord::kFirstTemporaryKey;
    if (!counter)
        counter = &local;
    // A key the bill already holds is passed over.
    TClientDataSet* bill = billCoupons();
    // With the counter at 7 and keys 7 and 8 in the bill, the coupon gets 9 and the counter is
    // left at 10.
    while (bill && bill->Active() && bill->Locate(u"F_ID"_s, OleVariant(QString::number(*counter))))
        ++*counter;
    const QString key = QString::number(*counter);
    ++*counter;
    const int kind = kindOf(aTypeID);
    const QDate today = Clock::currentDate();
    m_items.Append();
    fitSet(m_items, u"F_ID", key);
    fitSet(m_items, u"F_SNID", aNumber.isEmpty() ? OleVariant() : OleVariant(aNumber));
    setCouponValues(m_items, aTypeID);
    // The date is read once, so both ends agree even around midnight. A coupon made on 31 December
    // runs from 0:00 that day to 0:00 on 1 January.
    fitSet(m_items, u"F_STARTDATE", TDateTime::fromDateTime(QDateTime(today, QTime(0, 0))));
    fitSet(m_items, u"F_ENDDATE",
           TDateTime::fromDateTime(QDateTime(today.addDays(1), QTime(0, 0))));
    // A whole-bill discount belongs to the receive record and has no line; other kinds are bound
    // to the line. commit finds the line's coupons by F_ConsumeID.
    if (kind == int(TicketRecord::TKind::BillDiscount)) {
        fitSet(m_items, u"F_RECEIVEID", m_request.ReceiveID);
        fitSet(m_items, u"F_ConsumeID", OleVariant());
    } else {
        fitSet(m_items, u"F_RECEIVEID", OleVariant());
        fitSet(m_items, u"F_ConsumeID", m_item);
    }
    fitSet(m_items, u"F_STATE", 0);
    fitSet(m_items, u"F_SENDUSER", gUserName);
    fitSet(m_items, u"F_SENDDATE", Clock::now());
    fitSet(m_items, u"F_SENDSHOPID", gShopID);
    fitSet(m_items, u"F_IsECoupon", 0);
    m_items.Post();
}

// Gives the rows of the working copy another type and keeps their keys and numbers. The amounts
// return to those of the type, and the cursor ends behind the loop, so a caller wanting a certain
// row must position again.
void TFastInputTicketLogic::RetypeItemCoupons(const QString& aTypeID)
{
    fitPost(&m_items);
    for (m_items.First(); !m_items.Eof(); m_items.Next()) {
        m_items.Edit();
        setCouponValues(m_items, aTypeID);
        fitSet(m_items, u"F_RECEIVEID", m_request.ReceiveID);
        m_items.Post();
    }
}

// Works on whatever row the bill's cursor stands on, so the caller has to locate the coupon first.
void TFastInputTicketLogic::RetypeBillCoupon(const QString& aTypeID)
{
    TClientDataSet* bill = billCoupons();
    if (!bill || !bill->Active() || bill->IsEmpty())
        return;
    bill->Edit();
    setCouponValues(*bill, aTypeID);
    fitSet(*bill, u"F_RECEIVEID", m_request.ReceiveID);
    bill->Post();
}

// Makes the bill's coupons for this line equal to m_items; coupons of other lines are not touched.
// With 11 and 12 in the copy and 10 and 11 on the line, 10 is deleted, 11 is overwritten and 12 is
// appended. aByNumber changes only how rows are matched in the second pass; the deletions go by
// F_ID in both modes.
void TFastInputTicketLogic::commit(bool aByNumber)
{
    fitPost(&m_items);
    TClientDataSet* bill = billCoupons();
    if (!bill || !bill->Active())
        return;
    // Pending edits are posted first, because the passes below move the bill's cursor.
    fitPost(bill);
    QStringList kept;
    for (m_items.First(); !m_items.Eof(); m_items.Next())
        kept << fitText(m_items, u"F_ID");
    const QStringView key = aByNumber ? u"F_SNID" : u"F_ID";
    // The line's coupons that are no longer the line's go.
    for (int r = bill->RecordCount(); r >= 1; --r) {
        bill->SetRecNo(r);
        if (fitText(*bill, u"F_ConsumeID") == m_item && !kept.contains(fitText(*bill, u"F_ID")))
            bill->Delete();
    }
    for (m_items.First(); !m_items.Eof(); m_items.Next()) {
        const QString value = fitText(m_items, key);
        bool found = false;
        // Ends as soon as a match is found, leaving the cursor on it for the Edit below. The line
        // id is part of the match, so an equal value on another line is not overwritten.
        for (int r = 1; r <= bill->RecordCount() && !found; ++r) {
            bill->SetRecNo(r);
            found = fitText(*bill, key) == value && fitText(*bill, u"F_ConsumeID") == m_item;
        }
        if (found)
            bill->Edit();
        else
            bill->Append();
        fitCopyRow(m_items, *bill);
        bill->Post();
    }
    // The rebate and the total depend on the coupons, so both are recalculated after the last row
    // is posted.
    TCashCalcBehavior::CalcConsumeRebate(u"-1"_s);
    TCashCalcBehavior::CalcConsumeSumPrice(u"-1"_s, false);
}

void TFastInputTicketLogic::CommitItemCoupons()
{
    commit(false);
}

void TFastInputTicketLogic::CommitItemCouponsByNumber()
{
    commit(true);
}

// Brings the line to the wanted type and count by adding or removing the difference from the
// starting count, then commits. The count text is also an output: an item discount writes 1 back
// to it.
bool TFastInputTicketLogic::SaveTypeCoupons(const QString& aTypeID, QString& ioCount)
{
    bool ok = false;
    int n = ioCount.trimmed().toInt(&ok);
    // Text that is no number and negative numbers count as 0, which takes all coupons off the
    // line.
    if (!ok || n < 0)
        n = 0;
    if (aTypeID.isEmpty()) {
        fitInfo(u"消费券类型不能为空~！"_s);
        return false;
    }
    if (kindOf(aTypeID) == int(TicketRecord::TKind::ItemDiscount)) {
        ioCount = u"1"_s;
        n = 1;
    }
    // Retyping is for coupons that were there at the start; an empty line has nothing to convert.
    const bool retype = !m_oldType.isEmpty() && aTypeID != m_oldType;
    if (n > m_oldAmount) {
        // Done before appending, since new rows already get the right type. Going from 2 to 5, two
        // rows are retyped and the loop adds three, for i = 2, 3 and 4.
        if (retype)
            RetypeItemCoupons(aTypeID);
        for (int i = m_oldAmount; i < n; ++i)
            AppendItemCoupon(aTypeID, QString());
    } else {
        // Fewer: the surplus goes (the line's coupons are all of one type).
        for (int i = n; i < m_oldAmount && !m_items.IsEmpty(); ++i) {
            // Removes from the end. From 5 down to 2 the loop runs three times and the first two
            // coupons stay, to be retyped afterwards if the type changed.
            m_items.Last();
            m_items.Delete();
        }
        if (retype)
            RetypeItemCoupons(aTypeID);
    }
    CommitItemCoupons();
    return true;
}

// Reads the coupon into m_found and tells the cashier why it is refused. On success m_found holds
// the row that VerifySystemCoupon goes on to use. oMoveOn turns false in two cases, a used coupon
// and one already on the bill; other refusals leave it true.
bool TFastInputTicketLogic::FindItemCouponByNumber(const QString& aItem, const QString& aNumber,
                                                   bool& oMoveOn)
{
    oMoveOn = true;
    m_found.SetData(TInputTicketLogic::FindByNumber(aNumber));
    TClientDataSet* bill = billCoupons();
    if (!m_found.Active() || m_found.IsEmpty() || !bill) {
        fitInfo(u"【消费券:"_s + aNumber + u"】不存在，请检查！"_s);
        return false;
    }
    QString refusal;
    const TInputTicketLogic::TRefusal r =
        TInputTicketLogic::CheckFound(m_found, TInputTicketLogic::EnteredElsewhere(aNumber),
                                      Clock::currentDateTime(), &m_types, *bill, gShopID, refusal);
    if (r == TInputTicketLogic::TRefusal::Used) {
        fitInfo(refusal);
        oMoveOn = false;
        return false;
    }
    if (r == TInputTicketLogic::TRefusal::Rules) {
        fitInfo(u"折扣类消费券不需要加入项目！"_s + refusal);
        return false;
    }
    if (r != TInputTicketLogic::TRefusal::None) {
        fitInfo(refusal);
        fitInfo(u"【消费券:"_s + aNumber + u"】不存在，请检查！"_s);
        return false;
    }
    // Compared by key over the whole bill, so a coupon on another line of the same bill is refused
    // as well.
    if (bill->Active() && bill->Locate(u"F_ID"_s, OleVariant(fitText(m_found, u"F_ID")))) {
        fitInfo(u"【消费券:"_s + aNumber + u"】已加入，请不要重复使用消费券！"_s);
        oMoveOn = false;
        return false;
    }
    Q_UNUSED(aItem);
    return true;
}

QString TFastInputTicketLogic::CheckItemCouponRules(const QString& aTypeID, bool aByNumber,
                                                    const QString& aSentShop,
                                                    const QString& aCouponID)
{
    TClientDataSet* bill = billCoupons();
    // Without a bill list there is nothing to check against, and the empty text means no
    // objection.
    if (!bill)
        return {};
    return TInputTicketLogic::CheckCouponRules(&m_types, aTypeID, aByNumber, aSentShop, aCouponID,
                                               *bill, gShopID);
}

// Handles three cases by comparing the entered number with the line's first coupon: the same
// number changes nothing, an empty one unbinds the coupon, and another one replaces it.
bool TFastInputTicketLogic::VerifySystemCoupon(const QString& aNumber)
{
    const QString number = aNumber.trimmed();
    m_items.First();
    const QString current = m_items.IsEmpty() ? QString() : fitText(m_items, u"F_SNID");
    if (!number.isEmpty() && number == current)
        return true;
    if (number.isEmpty() && m_items.IsEmpty())
        return false;
    TClientDataSet* bill = billCoupons();
    if (number.isEmpty()) {
        // Unbinding: the coupon leaves the line, the bill is saved and read again.
        const QString ticket = current.isEmpty() ? fitText(m_items, u"F_ID") : current;
        if (bill && bill->Active()) {
            for (int r = 1; r <= bill->RecordCount(); ++r) {
                bill->SetRecNo(r);
                if (fitText(*bill, u"F_ConsumeID") == m_item) {
                    bill->Delete();
                    // Stops after the first deletion, as one coupon is unbound at a time.
                    break;
                }
            }
        }
        TCashCalcBehavior::CalcConsumeRebate(u"-1"_s);
        TCashCalcBehavior::CalcConsumeSumPrice(u"-1"_s, false);
        TCashCalcBehavior::RemovePackageTicketFromConsume(ticket);
        // The callbacks are optional and run in order: the bill is read again only after saving
        // reported success, otherwise a reload could drop the unsaved change.
        if (m_request.SaveBill && m_request.SaveBill() && m_request.ReloadBill)
            m_request.ReloadBill(m_request.ReceiveID);
        return true;
    }
    bool moveOn = true;
    if (!FindItemCouponByNumber(m_item, number, moveOn))
        return false;
    TClientDataSet* clone = TCashBaseBehavior::TicketCloneCds();
    if (!clone && CdsDSSM)
        clone = CdsDSSM->cdsTicketClone;
    if (clone) {
        if (clone->Active() && clone->FieldCount() > 0) {
            // The found coupon comes from the store, so it is added without logging an insert. An
            // empty clone without fields takes its layout from the found data instead.
            clone->SetLogChanges(false);
            for (m_found.First(); !m_found.Eof(); m_found.Next()) {
                clone->Append();
                fitCopyRow(m_found, *clone);
                clone->Post();
            }
            clone->SetLogChanges(true);
        } else {
            clone->SetData(m_found.Data());
        }
    }
    // The old coupon leaves the bill before the new one enters.
    if (!current.isEmpty() && bill && bill->Active()) {
        for (int r = 1; r <= bill->RecordCount(); ++r) {
            bill->SetRecNo(r);
            if (fitText(*bill, u"F_ConsumeID") == m_item) {
                bill->Delete();
                break;
            }
        }
    }
    // The found coupon becomes the line's only one, as read from the store.
    m_found.First();
    // The binding is set in m_found first, so the copies into m_items and the bill both carry it.
    // Merging then makes the row count as unchanged.
    m_found.Edit();
    fitSet(m_found, u"F_ConsumeID", m_item);
    m_found.Post();
    m_found.MergeChangeLog();
    takeFoundAsOnlyCoupon();
    if (bill && bill->Active()) {
        // The coupon exists in the store already; with logging off it does not enter the bill's
        // change log as a new record. The commit below then finds it by key and edits it instead
        // of appending a second one.
        bill->SetLogChanges(false);
        bill->Append();
        fitCopyRow(m_found, *bill);
        bill->Post();
        bill->SetLogChanges(true);
    }
    CommitItemCoupons();
    return true;
}

// Replaces the whole working copy with the current row of m_found, which must be positioned
// beforehand. Nothing is logged, so the row counts as read and not as entered.
void TFastInputTicketLogic::takeFoundAsOnlyCoupon()
{
    m_items.SetLogChanges(false);
    m_items.EmptyDataSet();
    m_items.Append();
    fitCopyRow(m_found, m_items);
    m_items.Post();
    m_items.MergeChangeLog();
    m_items.SetLogChanges(true);
}

// The result may come back closed, so callers check Active before using the rows.
void TFastInputTicketLogic::loadTracking(const QString& aCode, TClientDataSet& aRows)
{
    aRows.SetData(TTicketRuleClient().GetOnlineECouponByCode(aCode));
}

// Posts first, because a row still being edited is not yet part of the delta. No changes counts as
// success without a call. The log is merged only after the service accepted it, so after a failure
// the changes stay pending in the dataset.
bool TFastInputTicketLogic::saveTracking(TClientDataSet& aRows, QString& oMessage)
{
    fitPost(&aRows);
    if (aRows.ChangeCount() == 0)
        return true;
    if (!TTicketRuleClient().SaveOnlineECoupon(aRows.Delta(), oMessage))
        return false;
    aRows.MergeChangeLog();
    return true;
}

void TFastInputTicketLogic::showAnswer(const TTicketInfo& aInfo)
{
    // The table holds just the latest answer. The name is cut to 50 characters, the size Open gave
    // the field.
    m_answer.EmptyDataSet();
    m_answer.Append();
    fitSet(m_answer, u"F_GOODSNAME", aInfo.itemName.left(50));
    fitMoney(m_answer, u"F_ORIGINMONEY", aInfo.currentPrice);
    fitMoney(m_answer, u"F_BUYMONEY", aInfo.originalPrice);
    fitSet(m_answer, u"F_TYPE", aInfo.itemId);
    m_answer.Post();
}

// Asks the service about a code without redeeming it, shows the answer and records it in the
// code's tracking row. The coupons of the line are not changed.
void TFastInputTicketLogic::QueryOnlineCoupon(TVerityECouponType aType, const QString& aCode)
{
    const QString code = aCode.trimmed();
    if (code.isEmpty())
        return;
    const TSource s = Source(aType);
    const TTicketInfo info = m_kivPay.QueryECoupon(aType, s.storeId, code, gUserName);
    TClientDataSet rows;
    // Shared by both outcomes: appends a row with a new key or rewrites the current one, and marks
    // it as not done. It must therefore not run on a row whose isDone is 1, which the callers rule
    // out first.
    const auto update = [&](bool aNew) {
        if (aNew) {
            rows.Append();
            fitSet(rows, u"F_ID",
                   TAutoIDRuleClient().GetNewStringIDByShop(int(T_ONLINEECoupon), gShopID));
            fitSet(rows, u"ticketType", TKivPayRule::TypeName(aType));
        } else {
            rows.Edit();
        }
        fitMoney(rows, u"currentPrice", info.currentPrice);
        fitSet(rows, u"itemId", info.itemId);
        fitSet(rows, u"itemName", info.itemName);
        fitMoney(rows, u"originalPrice", info.originalPrice);
        fitSet(rows, u"ticketCode", code);
        fitSet(rows, u"datetime", Clock::now());
        fitSet(rows, u"userId", gUserName);
        fitSet(rows, u"isDone", 0);
        rows.Post();
    };
    if (info.isSuccess) {
        showAnswer(info);
        loadTracking(code, rows);
        if (!rows.Active())
            return;
        // A row already used is only shown: it stays as the checkout left it.
        if (rows.RecordCount() == 1 && TInputTicketLogic::Integer(rows, u"isDone") == 1)
            return;
        // One existing row is updated; any other number of rows leads to a new one.
        update(rows.RecordCount() != 1);
        QString message;
        if (!saveTracking(rows, message))
            fitInfo(u"查询券信息失败, 存储线上券信息失败: \r\n"_s + message);
        return;
    }
    if (!fitRecoverable(info)) {
        fitInfo(u"查询券信息失败,请重试：\r\n"_s + info.ErrorDescribe);
        return;
    }
    loadTracking(code, rows);
    // The code was redeemed but its single local row is not done, so the interrupted operation can
    // still be finished: the row is refreshed and shown. A done row is shown below without being
    // written.
    if (rows.Active() && rows.RecordCount() == 1 &&
        TInputTicketLogic::Integer(rows, u"isDone") != 1) {
        update(false);
        QString message;
        if (!saveTracking(rows, message))
            fitInfo(u"查询券信息失败, 更新线上券信息失败: \r\n"_s + message);
        showAnswer(info);
        return;
    }
    if (rows.Active() && rows.RecordCount() == 1) {
        showAnswer(info);
        return;
    }
    fitInfo(u"该券已核销:\r\n"_s + info.ErrorDescribe);
}

// Redeems a code and books it on the line. A first attempt creates the tracking row, calls the
// service and commits on success. If the service says the code was already redeemed, a first
// attempt stops with that message; a later one finds the row and, if it is not done, offers to
// continue.
bool TFastInputTicketLogic::VerifyOnlineCoupon(TVerityECouponType aType, const QString& aCode)
{
    const QString code = aCode.trimmed();
    if (code.isEmpty()) {
        // An empty code succeeds only when the working copy is empty too. That is the state after
        // CancelECouponTicket, and the commit then takes the coupon off the bill.
        if (m_items.Active() && m_items.IsEmpty()) {
            CommitItemCoupons();
            return true;
        }
        return false;
    }
    const TSource s = Source(aType);
    // The code's tracking row first: without it a code redeemed at the service and lost on
    // the way back would leave no trace here.
    TClientDataSet rows;
    loadTracking(code, rows);
    if (!rows.Active())
        return false;
    // Noted before the row is appended, since afterwards a first attempt could no longer be told
    // from a repeat.
    const bool fresh = rows.IsEmpty();
    if (fresh) {
        rows.Append();
        fitSet(rows, u"F_ID",
               TAutoIDRuleClient().GetNewStringIDByShop(int(T_ONLINEECoupon), gShopID));
        fitSet(rows, u"ticketCode", code);
        fitSet(rows, u"ticketType", TKivPayRule::TypeName(aType));
        fitSet(rows, u"userId", gUserName);
        fitSet(rows, u"datetime", Clock::now());
        fitSet(rows, u"isDone", 0);
        rows.Post();
        QString message;
        // Without a stored row the service is not called, so nothing gets redeemed untracked.
        if (!saveTracking(rows, message)) {
            fitInfo(s.trackingFailed + message);
            return false;
        }
    }
    rows.First();
    // The row's key serves as request id, so a repeated attempt on the same row sends the same id
    // as the first.
    const QString requestId = fitText(rows, u"F_ID");
    const TTicketInfo info = m_kivPay.VerityECoupon(aType, s.storeId, code, gUserName, requestId);
    // Prices, item and transaction number are written only on success, so a failed repeat does not
    // wipe what an earlier answer left there. Success clears the error fields, and a failure
    // stores at most 200 characters of its text.
    const auto noteAnswer = [&] {
        if (rows.RecordCount() != 1)
            return;
        rows.Edit();
        fitSet(rows, u"datetime", Clock::now());
        fitSet(rows, u"userId", gUserName);
        if (info.isSuccess) {
            fitMoney(rows, u"currentPrice", info.currentPrice);
            fitMoney(rows, u"originalPrice", info.originalPrice);
            fitSet(rows, u"itemId", info.itemId);
            fitSet(rows, u"itemName", info.itemName);
            fitSet(rows, u"ticketTransId", info.ticketTransId);
        }
        fitSet(rows, u"error_code", info.isSuccess ? OleVariant() : OleVariant(info.ErrorCode));
        fitSet(rows, u"error_describe",
               info.isSuccess ? OleVariant() : OleVariant(info.ErrorDescribe.left(200)));
        rows.Post();
    };
    if (info.isSuccess) {
        // The service's answer is kept on the row before anything else can fail.
        noteAnswer();
        QString message;
        if (!saveTracking(rows, message))
            fitInfo(s.trackingFailed + message);
        // A code already stored as a coupon is not booked a second time, though the redemption
        // stays noted on its tracking row.
        if (TTicketRuleClient().CheckIDByID(code)) {
            fitInfo(s.exists);
            return false;
        }
        AppendItemCoupon(s.typeId, QString());
        // The append filled in the type's amounts; the prices the service returned replace them,
        // so this edit has to follow it.
        m_items.Edit();
        fitSet(m_items, u"F_SNID", code);
        fitMoney(m_items, u"F_OLDMONEY", info.originalPrice);
        fitMoney(m_items, u"F_MONEY", info.originalPrice);
        fitMoney(m_items, u"F_BUYERPAYMONEY", info.receiptAmount);
        fitSet(m_items, u"F_IsECoupon", 1);
        fitSet(m_items, u"F_REMARK", QString(s.remark + info.ticketTransId));
        m_items.Post();
        CommitItemCoupons();
        return true;
    }
    // For example, "USED" on a first attempt is saved on the new row and ends here. Entering the
    // code again finds that row, so fresh is false and the recovery below is reached.
    if (!fitRecoverable(info) || fresh) {
        // A first attempt keeps the service's words on its row for the recovery.
        noteAnswer();
        QString message;
        saveTracking(rows, message);
        fitInfo((fitRecoverable(info) ? s.alreadyUsed : s.failed) + info.ErrorDescribe);
        return false;
    }
    // Recovery needs exactly one tracking row that is not done; otherwise the code counts as
    // spent.
    if (rows.RecordCount() != 1 || TInputTicketLogic::Integer(rows, u"isDone") == 1) {
        fitInfo(s.alreadyUsed + info.ErrorDescribe);
        return false;
    }
    if (!fitAskWarning(s.recover, msgBoxCaption()))
        return false;
    // For the own service the recovery takes item and price from this answer; for the others it
    // uses what the tracking row already holds.
    const bool own = aType == TVerityECouponType::KivTicket;
    rows.Edit();
    fitSet(rows, u"datetime", Clock::now());
    fitSet(rows, u"userId", gUserName);
    fitSet(rows, u"isDone", 0);
    if (own) {
        fitMoney(rows, u"currentPrice", info.currentPrice);
        fitSet(rows, u"error_code", info.ErrorCode);
        fitSet(rows, u"error_describe", info.ErrorDescribe.left(200));
        fitSet(rows, u"itemId", info.itemId);
        fitSet(rows, u"itemName", info.itemName);
        fitMoney(rows, u"originalPrice", info.originalPrice);
        fitSet(rows, u"ticketCode", code);
    }
    rows.Post();
    QString message;
    if (!saveTracking(rows, message)) {
        fitInfo(s.trackingFailed + message);
        if (own)
            return false;
    }
    const QString price =
        own ? info.originalPrice : TInputTicketLogic::Money(rows, u"originalPrice").toString(2);
    const QString paid = TInputTicketLogic::Money(rows, u"currentPrice").toString(2);
    // Puts the code and the online prices on a row in edit state. It serves the bill and the
    // working copy alike, so both get the same values.
    const auto setOnline = [&](TClientDataSet& d, bool aBind) {
        if (aBind)
            fitSet(d, u"F_ConsumeID", m_item);
        fitSet(d, u"F_SNID", code);
        fitMoney(d, u"F_OLDMONEY", price);
        fitMoney(d, u"F_MONEY", price);
        fitSet(d, u"F_IsECoupon", 1);
        if (!own) {
            fitSet(d, u"F_REMARK", u"岚朔核销流水号:失败核销"_s);
            fitMoney(d, u"F_BUYERPAYMONEY", paid);
        }
    };
    if (TTicketRuleClient().CheckIDByID(code)) {
        // The coupon of the code is stored already: it is bound to this line again.
        m_found.SetData(TTicketRuleClient().GetByID(code));
        TClientDataSet* bill = billCoupons();
        if (m_found.Active() && m_found.RecordCount() == 1 && bill && bill->Active()) {
            takeFoundAsOnlyCoupon();
            // Appended without logging because the coupon is already stored. If the bill holds the
            // code, that row is reused.
            if (!bill->Locate(u"F_SNID"_s, OleVariant(code))) {
                bill->SetLogChanges(false);
                bill->Append();
                fitCopyRow(m_found, *bill);
                bill->Post();
                bill->SetLogChanges(true);
            }
            // Positions the bill on the coupon, since RetypeBillCoupon and the edit after it act
            // on the current row. Retyping comes first because it resets the amounts that
            // setOnline then fills in.
            bill->Locate(u"F_SNID"_s, OleVariant(code));
            RetypeBillCoupon(s.typeId);
            bill->Edit();
            setOnline(*bill, true);
            bill->Post();
            RetypeItemCoupons(s.typeId);
            // RetypeItemCoupons has run its loop to the end, so the cursor is brought back to the
            // single coupon.
            m_items.First();
            m_items.Edit();
            setOnline(m_items, true);
            m_items.Post();
        }
    } else {
        AppendItemCoupon(s.typeId, QString());
        m_items.Edit();
        setOnline(m_items, !own);
        if (own) {
            fitSet(m_items, u"F_REMARK", QString(u"岚朔核销流水号:"_s + info.ticketTransId));
            fitMoney(m_items, u"F_BUYERPAYMONEY", info.receiptAmount);
        }
        m_items.Post();
    }
    // Matching goes by the code here, so the bill row that carries it on this line is updated.
    CommitItemCouponsByNumber();
    return true;
}

// Releases an online code from the line after confirmation. The coupon leaves the working copy
// only; the bill follows with the next commit.
bool TFastInputTicketLogic::CancelECouponTicket(const QString& aCode)
{
    if (!fitAskWarning(u"您确定要解绑该券吗?\r\n解绑后, 券可用于其他项目或接待单"_s, u"警告"_s))
        return false;
    const QString code = aCode.trimmed();
    if (code.isEmpty() || !m_items.Active() || !m_items.Locate(u"F_SNID"_s, OleVariant(code)))
        return false;
    TClientDataSet rows;
    loadTracking(code, rows);
    // Exactly one tracking row is required, because the release is recorded on it.
    if (!rows.Active() || rows.RecordCount() != 1) {
        fitInfo(u"解绑券失败:该券无本地使用跟踪记录, 无法取消, 请联系管理员"_s);
        return false;
    }
    rows.Edit();
    fitSet(rows, u"isDone", 0);
    fitSet(rows, u"userId", gUserName);
    fitSet(rows, u"datetime", Clock::now());
    fitSet(rows, u"error_describe", u"手动解绑"_s);
    rows.Post();
    QString message;
    // The tracking row is saved before the coupon is removed, so a failed save leaves the coupon
    // on the line.
    if (!saveTracking(rows, message)) {
        fitInfo(u"解绑券失败:"_s + message);
        return false;
    }
    if (m_items.Locate(u"F_SNID"_s, OleVariant(code)))
        m_items.Delete();
    return true;
}
