/*
 * Makes out, looks up and saves coupons through the rule clients, holding a coupon as a dataset
 * row until its change log is sent. A user of TTicketEditLogic loads the types first and then
 * calls SeTFormModel, because a new row takes its default type from the loaded list. Lookups and
 * SetType then change that row, and SaveCoupons sends either the row itself or copies made from
 * it, depending on the mode. TGiveTicketLogic takes a single coupon from SetValue through Save,
 * and TTicketBrowseLogic keeps no state between calls.
 */
#include "TicketEditLogic.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "DefineUnt.h"
#include "KivDeskRoutines.h"
#include "NewRowIds.h"
#include "TicketRecord.h"
#include "datamodules/BaseDSSMUnt.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/TicketRuleClient.h"

#include <QRandomGenerator>

using namespace Qt::StringLiterals;

namespace ticket_edit_logic {

// Trimmed text of a field, empty when the layout lacks the field, so callers can compare keys and
// test for blank without checking either case.
QString tkText(const TClientDataSet& d, QStringView f)
{
    const TField* field = d.FindField(f);
    return field ? field->AsString().trimmed() : QString();
}

// A field missing from the layout is skipped without a sign, so one sequence of calls can fill
// layouts that differ in their columns. A null variant clears the field instead of storing a
// value.
void tkSet(TClientDataSet& d, QStringView f, const OleVariant& v)
{
    TField* field = d.FindField(f);
    if (!field)
        return;
    if (v.isNull())
        field->Clear();
    else
        field->SetValue(v);
}

// Leaves a row that is already being inserted or edited alone, so a new coupon stays an insert
// while the setters work on it; a posted row is reopened.
void tkEdit(TClientDataSet& d)
{
    if (d.State() != dsInsert && d.State() != dsEdit)
        d.Edit();
}

// The member of that card number, or an empty set.
bool tkMember(const QString& aCardID, QString& oID, QString& oName, QString& oPhone)
{
    // The outputs are written only once a member row is there, so on false the caller's strings
    // are as they were.
    TClientDataSet member;
    member.SetData(TClientRuleClient().GetByID(aCardID));
    if (!member.Active() || member.IsEmpty())
        return false;
    oID = tkText(member, u"F_ID");
    oName = tkText(member, u"F_NAME");
    oPhone = tkText(member, u"F_MOVETEL");
    return true;
}

} // namespace ticket_edit_logic

using namespace ticket_edit_logic;

// Shop and user are taken from the globals once, at construction; a later change of the globals
// does not reach an existing object.
TTicketEditLogic::TTicketEditLogic() : ShopID(gShopID), UserID(gUserName) {}

// Unlike tkText this keeps leading and trailing blanks.
QString TTicketEditLogic::TextOf(const TClientDataSet& aRow, QStringView aField)
{
    const TField* field = aRow.FindField(aField);
    return field ? field->AsString() : QString();
}

// A null date comes back as an invalid QDateTime, which callers must test with isValid() before
// using it.
QDateTime TTicketEditLogic::DateTimeOf(const TClientDataSet& aRow, QStringView aField)
{
    const TField* field = aRow.FindField(aField);
    return field && !field->IsNull() ? field->AsDateTime().toDateTime() : QDateTime();
}

// Without an argument the shared type table of BaseDSSM is the source. When neither is there, or
// the source is not open, the list loaded before stays in place.
void TTicketEditLogic::LoadTicketTypes(const TClientDataSet* aAllTypes)
{
    const TClientDataSet* all =
        aAllTypes ? aAllTypes : (BaseDSSM ? BaseDSSM->cdsT_TICKETTYPE : nullptr);
    if (!all || !all->Active())
        return;
    // The filter is set on this object's own dataset, so the shared table keeps its filter for its
    // other users.
    cdsTicketType.SetData(all->Data());
    cdsTicketType.SetFilter(TicketRecord::offeredTypesFilter(ShopID));
    cdsTicketType.SetFiltered(true);
    cdsTicketType.First();
}

// Only fsAdd can open an existing coupon; in the batch and run modes the key is dropped and the
// row serves as the template for the coupons to come. A key that finds no coupon ends as a new
// coupon too.
void TTicketEditLogic::SeTFormModel(TFormModelState aValue, const QString& aAutoId)
{
    FormModelState = aValue;
    FAutoId = aValue == TFormModelState::fsAdd ? aAutoId : QString();
    // This also runs with an empty key, because the answer brings the column layout that
    // NewCouponRow needs for its Append.
    cdsTicket.SetData(TTicketRuleClient().GetByAutoId(FAutoId));
    Preview.clear();
    if (FAutoId.isEmpty() || cdsTicket.IsEmpty()) {
        FAutoId.clear();
        NewCouponRow();
    }
}

// The validity runs from midnight to midnight: made out on 1 March at 15:30, the coupon starts on
// 1 March 00:00 and ends on 30 May 00:00, while the issue date keeps the time of day.
void TTicketEditLogic::NewCouponRow()
{
    const QDateTime now = Clock::currentDateTime();
    const QDateTime today(now.date(), QTime(0, 0));
    cdsTicket.Append();
    // The temporary key marks the row as new; SaveCoupons compares with it to decide whether a
    // server key has to be fetched.
    tkSet(cdsTicket, u"F_ID", FID);
    tkSet(cdsTicket, u"F_STARTDATE", TDateTime::fromDateTime(today));
    tkSet(cdsTicket, u"F_ENDDATE", TDateTime::fromDateTime(today.addDays(90)));
    tkSet(cdsTicket, u"F_STATE", 0);
    tkSet(cdsTicket, u"F_SENDUSER", UserID);
    tkSet(cdsTicket, u"F_SENDDATE", TDateTime::fromDateTime(now));
    if (!ShopID.isEmpty())
        tkSet(cdsTicket, u"F_SENDSHOPID", ShopID);
    cdsTicketType.First();
    // Comes last because SetType also writes the money fields and the passing-on count; with no
    // type on offer it sets them to zero and leaves the type null.
    SetType(cdsTicketType.Active() && !cdsTicketType.IsEmpty() ? tkText(cdsTicketType, u"F_ID")
                                                               : QString());
}

// Overwrites a value typed by hand, so it should run when the type changes and not on each redraw.
// A type that is not among those on offer is still stored, but with value and count zero. Locate
// moves the cursor of cdsTicketType to the type found.
void TTicketEditLogic::SetType(const QString& aTypeID)
{
    tkEdit(cdsTicket);
    tkSet(cdsTicket, u"F_TYPE", aTypeID.isEmpty() ? OleVariant() : OleVariant(aTypeID));
    const bool found = !aTypeID.isEmpty() && cdsTicketType.Active() &&
                       cdsTicketType.Locate(u"F_ID"_s, OleVariant(aTypeID));
    const Currency value = found ? cdsTicketType.FieldByName(u"F_MONEY")->AsCurrency() : Currency();
    tkSet(cdsTicket, u"F_MONEY", value);
    tkSet(cdsTicket, u"F_OLDMONEY", value);
    tkSet(cdsTicket, u"F_GivingCount",
          found ? cdsTicketType.FieldByName(u"F_GivingCount")->AsInteger() : 0);
}

bool TTicketEditLogic::IsDiscount() const
{
    const QString type = tkText(cdsTicket, u"F_TYPE");
    // Locate moves the cursor and is therefore not const. The cast lets const methods search the
    // list, so the current row of cdsTicketType may differ after a call to IsDiscount, its caption
    // helpers or TypeName.
    TClientDataSet& types = const_cast<TClientDataSet&>(cdsTicketType);
    if (type.isEmpty() || !types.Active() || !types.Locate(u"F_ID"_s, OleVariant(type)))
        return false;
    return TicketRecord::isDiscount(types.FieldByName(u"F_FACTORTYPE")->AsInteger());
}

QString TTicketEditLogic::ValueCaption() const
{
    return IsDiscount() ? u"折扣%:"_s : u"金额:"_s;
}

QString TTicketEditLogic::KindText() const
{
    return IsDiscount() ? u"折扣"_s : u"金额"_s;
}

QString TTicketEditLogic::TypeName(const QString& aTypeID) const
{
    TClientDataSet& types = const_cast<TClientDataSet&>(cdsTicketType);
    if (aTypeID.isEmpty() || !types.Active() || !types.Locate(u"F_ID"_s, OleVariant(aTypeID)))
        return {};
    return tkText(types, u"F_NAME");
}

// Decides by the first row that really matches. oAutoId is meaningful only with Existing; for a
// used coupon it is not written.
TTicketEditLogic::NumberFound TTicketEditLogic::LookupNumber(const QString& aNumber,
                                                             QString& oAutoId) const
{
    const QString number = aNumber.trimmed();
    if (number.isEmpty())
        return NumberFound::None;
    TClientDataSet found;
    // By its key first (coupons numbered by their key carry no printed number), else by its
    // printed number.
    found.SetData(TTicketRuleClient().GetByAutoId(number));
    for (found.First(); found.Active() && !found.Eof(); found.Next()) {
        const QString printed = tkText(found, u"F_SNID");
        // A row counts when its printed number equals the input, or when it has no printed number
        // and its key does. For the input 1005, a coupon with key 1005 but printed number A7 is
        // passed over.
        if (printed != number && !(printed.isEmpty() && tkText(found, u"F_ID") == number))
            continue;
        if (found.FieldByName(u"F_STATE")->AsInteger() == int(TicketRecord::TState::Used))
            return NumberFound::Used;
        oAutoId = tkText(found, u"F_ID");
        // The number belongs to the coupon already open, so there is nothing to switch to.
        if (oAutoId == FAutoId)
            return NumberFound::None;
        return NumberFound::Existing;
    }
    return NumberFound::None;
}

bool TTicketEditLogic::LookupMember(const QString& aCardID)
{
    const QString card = aCardID.trimmed();
    tkEdit(cdsTicket);
    // A blank card number detaches the member but leaves name and phone on the row, so they can be
    // kept for someone without a card.
    if (card.isEmpty()) {
        tkSet(cdsTicket, u"F_CLIENTID", OleVariant());
        return true;
    }
    QString id, name, phone;
    // An unknown card leaves the row's earlier member, name and phone in place, though the row is
    // already in edit state by now.
    if (!tkMember(card, id, name, phone))
        return false;
    tkSet(cdsTicket, u"F_CLIENTID", id);
    tkSet(cdsTicket, u"F_NAME", name);
    tkSet(cdsTicket, u"F_PHONE", phone);
    return true;
}

// Pads each number with zeros to the full length. Prefix A, length 5, start 7 and count 2 leave
// four digits and a limit of 10000, so the results are A0007 and A0008. With length 3, start 98
// and count 4 the limit is 100: A98 and A99 are given, then 100 does not fit and the result is
// false.
bool TTicketEditLogic::BatchNumbers(const Batch& aBatch, QStringList& oNumbers)
{
    oNumbers.clear();
    const QString prefix = aBatch.prefix.trimmed();
    const int length = aBatch.length.trimmed().toInt();
    const qint64 start = aBatch.start.trimmed().toLongLong();
    const qint64 count = aBatch.count.trimmed().toLongLong();
    const int digits = length - int(prefix.size());
    // Past 18 digits the limit is no whole number any more; no batch needs that many.
    qint64 limit = 1;
    for (int i = 0; i < qMin(digits, 18); ++i)
        limit *= 10;
    for (qint64 i = start; i < start + count; ++i) {
        if (i >= limit)
            return false;
        // Adding the limit puts a 1 in front of the padded digits, as in 10007, and right() cuts
        // it off again.
        oNumbers << prefix + QString::number(limit + i).right(qMax(digits, 0));
    }
    return true;
}

// Preview is filled only at the very end, so a non-empty Preview means that each of its numbers
// was found free when it was checked. The check costs one server call per number, which makes
// large batches slow.
TTicketEditLogic::PreviewStep TTicketEditLogic::BuildBatchPreview(const Batch& aBatch,
                                                                  QString& oNumber)
{
    Preview.clear();
    if (aBatch.length.trimmed().isEmpty() || aBatch.start.trimmed().isEmpty() ||
        aBatch.count.trimmed().isEmpty())
        return PreviewStep::Incomplete;
    QStringList numbers;
    const bool enough = BatchNumbers(aBatch, numbers);
    TTicketRuleClient tickets;
    for (const QString& n : std::as_const(numbers)) {
        // Runs even when the range is too short, so a number already taken is reported before the
        // lack of numbers. oNumber is set only in this case.
        if (tickets.CheckIDByID(n)) {
            oNumber = n;
            return PreviewStep::Exists;
        }
    }
    if (!enough)
        return PreviewStep::TooFew;
    // A count of 0 also arrives here and yields Built with an empty Preview, which SaveCoupons
    // treats as nothing to save.
    Preview = numbers;
    return PreviewStep::Built;
}

// Names only the first and last number of Preview. The value comes from the coupon row with two
// decimals, and its caption depends on the row's type, so the row must hold the final values
// before the question is built.
QString TTicketEditLogic::BatchQuestion(const QString& aStartText, const QString& aEndText) const
{
    const QString value = cdsTicket.FieldByName(u"F_MONEY")->AsCurrency().toString(2);
    return u"共增加了"_s + QString::number(Preview.size()) + u"个【消费券:"_s + Preview.value(0) +
           u"到"_s + Preview.value(Preview.size() - 1) + u"】\r类型:["_s +
           TypeName(tkText(cdsTicket, u"F_TYPE")) + u"]\r开始时间:["_s + aStartText +
           u"]\r结束时间:["_s + aEndText + u"]\r"_s + ValueCaption() + u"["_s + value +
           u"]\r真的要保存数据吗？"_s;
}

// Uses the coupon row as a template: the listed fields are copied to one new row per number, while
// sender and state are set afresh.
void TTicketEditLogic::appendBatchRows(TClientDataSet& aRows, const QStringList& aNumbers) const
{
    // The empty key fetches the layout, as in SeTFormModel.
    aRows.SetData(TTicketRuleClient().GetByAutoId(QString()));
    static const QStringView copied[] = {
        u"F_STARTDATE", u"F_ENDDATE",  u"F_TYPE",  u"F_SENDDATE", u"F_SENDSHOPID",
        u"F_MONEY",     u"F_CLIENTID", u"F_PHONE", u"F_NAME",     u"F_GivingCount"};
    int position = 0;
    for (const QString& n : aNumbers) {
        aRows.Append();
        for (QStringView f : copied) {
            const TField* from = cdsTicket.FindField(f);
            // Null values are not copied, and an empty member key is treated like null so that the
            // new row's field is left unset instead of holding an empty text.
            if (from && !from->IsNull() && !(f == u"F_CLIENTID" && from->AsString().isEmpty()))
                tkSet(aRows, f, from->Value());
        }
        // The running position, 1, 2, 3 and so on, only keeps the rows apart; callers must put
        // server keys in its place before sending.
        tkSet(aRows, u"F_ID", QString::number(++position));
        tkSet(aRows, u"F_SNID", n);
        // The issued value follows the value on the template, which may have been typed over after
        // the type was chosen.
        tkSet(aRows, u"F_OLDMONEY", cdsTicket.FieldByName(u"F_MONEY")->Value());
        tkSet(aRows, u"F_SENDUSER", UserID);
        tkSet(aRows, u"F_STATE", 0);
        aRows.Post();
    }
}

// Sends the change log, not the whole dataset, so the rows must be posted beforehand.
TTicketEditLogic::SaveStep TTicketEditLogic::send(TClientDataSet& aRows, QString& oMessage)
{
    if (aRows.ChangeCount() == 0)
        return SaveStep::Nothing;
    // Starts at -1 so that a call which never sets the count is taken as refused and not as saved.
    int errors = -1;
    TTicketRuleClient().Save(aRows.Delta(), errors, oMessage);
    if (errors > 0 || errors == -1)
        return SaveStep::Refused;
    // Empties the change log after success, so saving again sends only newer changes. After a
    // refusal the log stays and the same changes can be sent again.
    aRows.MergeChangeLog();
    return SaveStep::Saved;
}

TTicketEditLogic::SaveStep
TTicketEditLogic::SaveCoupons(const Batch& aBatch, const QString& aContinuationNumber,
                              const std::function<bool(const QString&)>& aAsk, QString& oMessage,
                              PreviewStep& oPreview, QString& oNumber)
{
    // Lets the caller tell two cases of Nothing apart: with Exists or TooFew the preview failed,
    // with Built there was simply nothing to send.
    oPreview = PreviewStep::Built;
    if (FormModelState == TFormModelState::fsBacthAdd) {
        if (aBatch.start.trimmed().isEmpty() || aBatch.count.trimmed().isEmpty() ||
            aBatch.length.trimmed().isEmpty())
            return SaveStep::BatchIncomplete;
        // At least one digit must follow the prefix: AB needs a length of 3 or more. Both batch
        // checks come before the row is posted, so a refusal here leaves it as it was.
        if (aBatch.prefix.trimmed().size() >= aBatch.length.trimmed().toInt())
            return SaveStep::PrefixTooLong;
    }
    // Pending input has to be posted first, since the batch and run modes copy from this row.
    if (cdsTicket.State() == dsInsert || cdsTicket.State() == dsEdit)
        cdsTicket.Post();
    switch (FormModelState) {
    case TFormModelState::fsAdd: {
        // The value typed is the coupon's value as issued too.
        tkEdit(cdsTicket);
        tkSet(cdsTicket, u"F_OLDMONEY", cdsTicket.FieldByName(u"F_MONEY")->Value());
        // Only a new coupon still has the temporary key. After a refused save the row already
        // holds its server key, so a second try does not fetch another one, and an edited coupon
        // keeps its own.
        if (tkText(cdsTicket, u"F_ID") == FID)
            tkSet(cdsTicket, u"F_ID",
                  TAutoIDRuleClient().GetNewStringIDByShop(TicketRecord::kTable, ShopID));
        cdsTicket.Post();
        // Read before sending, and published through SavedID only if the save succeeds.
        const QString key = tkText(cdsTicket, u"F_ID");
        const SaveStep step = send(cdsTicket, oMessage);
        if (step == SaveStep::Saved)
            m_savedId = key;
        return step;
    }
    case TFormModelState::fsBacthAdd: {
        // A preview already built is saved as it stands and the boxes are not read again, so it
        // has to be rebuilt when they change.
        if (Preview.isEmpty()) {
            oPreview = BuildBatchPreview(aBatch, oNumber);
            if (Preview.isEmpty())
                return SaveStep::Nothing;
        }
        TClientDataSet rows;
        appendBatchRows(rows, Preview);
        // Asked before keys are fetched, so a No uses up none. Without an aAsk function the batch
        // is saved unasked. Declining or a refusal leaves Preview in place for another try.
        if (aAsk && !aAsk(BatchQuestion(tkText(cdsTicket, u"F_STARTDATE"),
                                        tkText(cdsTicket, u"F_ENDDATE"))))
            return SaveStep::Declined;
        // Keys from the server, taken once: a retry of this call carries the same ones.
        FillNewAutoIDsByShop(rows, TicketRecord::kTable, 2, ShopID);
        const SaveStep step = send(rows, oMessage);
        if (step == SaveStep::Saved)
            Preview.clear();
        return step;
    }
    case TFormModelState::fsContinuation: {
        const QString number = aContinuationNumber.trimmed();
        if (number.isEmpty())
            return SaveStep::Nothing;
        TClientDataSet rows;
        appendBatchRows(rows, {number});
        // The cursor is still on the single row just appended, so its placeholder key can be
        // replaced directly.
        rows.Edit();
        tkSet(rows, u"F_ID",
              TAutoIDRuleClient().GetNewStringIDByShop(TicketRecord::kTable, ShopID));
        rows.Post();
        return send(rows, oMessage);
    }
    }
    return SaveStep::Nothing;
}

// A day whose end is not later than its start runs past midnight. With 08:00:00 to 02:00:00 and a
// base day of 10 May, the period is 3 May 08:00 to 11 May 02:00. Times that cannot be read fall
// back to 00:00:00 and 23:59:59.
void TTicketBrowseLogic::DefaultPeriod(const QString& aStart, const QString& aEnd,
                                       const QDateTime& aNow, QDateTime& oFrom, QDateTime& oTo)
{
    const QTime start = ShopTime(aStart);
    const QTime end = ShopTime(aEnd);
    const QDate day = DayPresetBaseDate(aStart, aEnd, aNow);
    const bool crossesMidnight = start.isValid() && end.isValid() && start >= end;
    oFrom = QDateTime(day.addDays(-7), start.isValid() ? start : QTime(0, 0));
    oTo =
        QDateTime(crossesMidnight ? day.addDays(1) : day, end.isValid() ? end : QTime(23, 59, 59));
}

OleVariant TTicketBrowseLogic::Load(const QString& aShops, const QString& aStart,
                                    const QString& aEnd, bool aIsSend, bool aIsUse)
{
    return TTicketRuleClient().GetByBetweenDate(aShops, aStart, aEnd, aIsSend, aIsUse);
}

bool TTicketBrowseLogic::Delete(const QString& aID, QString& oMessage)
{
    return TTicketRuleClient().DeleteByID(aID, oMessage);
}

TGiveTicketLogic::TGiveTicketLogic() : ShopID(gShopID), UserID(gUserName) {}

// Digits are drawn one at a time, so leading zeros survive and the length is always eight
// characters, as in Z0012345.
QString TGiveTicketLogic::NewNumber()
{
    QString number = u"Z"_s;
    for (int i = 0; i < 7; ++i)
        number += QChar(u'0' + int(QRandomGenerator::global()->bounded(10)));
    return number;
}

void TGiveTicketLogic::LoadTicketTypes()
{
    cdsTicketType.SetData(TBaseInfoRuleClient().GetAll(int(T_TICKETTYPE), true, false));
}

// Starts a fresh coupon and drops whatever cdsTicket held. The type is left unset, and Save
// refuses the coupon until one is chosen. Validity counts from the present moment, not from
// midnight as in NewCouponRow.
void TGiveTicketLogic::SetValue(const QString& aClientId, const QString& aName,
                                const QString& aPhone)
{
    const QDateTime now = Clock::currentDateTime();
    cdsTicket.SetData(TTicketRuleClient().GetByAutoId(QString()));
    cdsTicket.Append();
    tkSet(cdsTicket, u"F_SNID", NewNumber());
    tkSet(cdsTicket, u"F_ID", QString::number(TicketRecord::kFirstTemporaryKey));
    tkSet(cdsTicket, u"F_MONEY", Currency());
    tkSet(cdsTicket, u"F_OLDMONEY", Currency());
    tkSet(cdsTicket, u"F_STARTDATE", TDateTime::fromDateTime(now));
    tkSet(cdsTicket, u"F_ENDDATE", TDateTime::fromDateTime(now.addDays(30)));
    tkSet(cdsTicket, u"F_STATE", 0);
    tkSet(cdsTicket, u"F_SENDUSER", UserID);
    tkSet(cdsTicket, u"F_SENDDATE", TDateTime::fromDateTime(now));
    if (!ShopID.isEmpty())
        tkSet(cdsTicket, u"F_SENDSHOPID", ShopID);
    // Without a member the field stays null; name and phone are stored even when empty.
    if (!aClientId.isEmpty())
        tkSet(cdsTicket, u"F_CLIENTID", aClientId);
    tkSet(cdsTicket, u"F_NAME", aName);
    tkSet(cdsTicket, u"F_PHONE", aPhone);
}

// The row is touched only after a member is found, so a failed lookup changes nothing.
bool TGiveTicketLogic::LookupMember(const QString& aCardID)
{
    QString id, name, phone;
    if (!tkMember(aCardID.trimmed(), id, name, phone))
        return false;
    tkEdit(cdsTicket);
    tkSet(cdsTicket, u"F_CLIENTID", id);
    tkSet(cdsTicket, u"F_NAME", name);
    tkSet(cdsTicket, u"F_PHONE", phone);
    return true;
}

QString TGiveTicketLogic::HistoryCondition(const QString& aCardID, const QString& aName,
                                           const QString& aPhone)
{
    // Doubles single quotes inside a value, so O'Neil becomes 'O''Neil' and the quote does not end
    // the literal early.
    const auto quoted = [](QString v) -> QString {
        return u"'"_s + v.replace(u'\'', u"''"_s) + u"'"_s;
    };
    QString condition;
    if (!aCardID.trimmed().isEmpty())
        condition += u" and F_CLIENTID = "_s + quoted(aCardID.trimmed());
    // The first filled box opens the condition with and, whichever box it is; the later ones are
    // joined with or.
    if (!aName.trimmed().isEmpty())
        condition += (condition.isEmpty() ? u" and F_NAME = "_s : u" or F_NAME = "_s) +
                     quoted(aName.trimmed());
    if (!aPhone.trimmed().isEmpty())
        condition += (condition.isEmpty() ? u" and F_PHONE = "_s : u" or F_PHONE = "_s) +
                     quoted(aPhone.trimmed());
    return condition;
}

void TGiveTicketLogic::LoadHistory(const QString& aCardID, const QString& aName,
                                   const QString& aPhone)
{
    const QString condition = HistoryCondition(aCardID, aName, aPhone);
    // With all boxes blank no query is sent and the history shown before stays.
    if (condition.isEmpty())
        return;
    cdsHistory.SetData(TTicketRuleClient().GetByCondition(condition));
}

TGiveTicketLogic::SaveStep TGiveTicketLogic::Save(QString& oMessage)
{
    // Checked before anything is changed, so no server key is spent on a coupon without a type.
    if (tkText(cdsTicket, u"F_TYPE").isEmpty())
        return SaveStep::NoType;
    tkEdit(cdsTicket);
    // Until the save the coupon carries the temporary key, which the server refuses.
    if (tkText(cdsTicket, u"F_ID").startsWith(u'-'))
        tkSet(cdsTicket, u"F_ID",
              TAutoIDRuleClient().GetNewStringIDByShop(TicketRecord::kTable, ShopID));
    // Money and issued value are made equal at the last moment, after any change to F_MONEY.
    tkSet(cdsTicket, u"F_OLDMONEY", cdsTicket.FieldByName(u"F_MONEY")->Value());
    cdsTicket.Post();
    if (cdsTicket.ChangeCount() == 0)
        return SaveStep::Nothing;
    // The same convention as in TTicketEditLogic: a count left at -1 means refused, and the change
    // log is merged only after success.
    int errors = -1;
    TTicketRuleClient().Save(cdsTicket.Delta(), errors, oMessage);
    if (errors > 0 || errors == -1)
        return SaveStep::Refused;
    cdsTicket.MergeChangeLog();
    return SaveStep::Saved;
}

QPageLayout TTicketBrowseLogic::PrintPage()
{
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                       QMarginsF(12.7, 12.7, 12.7, 12.7), QPageLayout::Millimeter);
}

GridExport::TPrintLook TTicketBrowseLogic::PrintLook()
{
    return {u"消费券管理"_s, 6.35, 6.35, true};
}
