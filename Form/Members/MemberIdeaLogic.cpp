/*
 * Holds one complaint row from loading to saving, and supplies the browser's date bounds, state
 * filter, list and deletion. Load fills cdsMemberIdea, LookupMember and the reply methods change
 * the row while it is being typed, and Save and SaveReply both end in the private save(), which
 * posts the row and sends its delta to the server. The sign of AutoID tells a new complaint from a
 * stored one, while the dataset's state decides whether the row can be written. UserID and ShopID
 * have to be set before Load, because a new row is stamped with them there.
 */
#include "MemberIdeaLogic.h"

#include "DateTime.h"
#include "DefineUnt.h"
#include "ParameterRecord.h"
#include "journal/KivLog.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/MemberIdeaRuleClient.h"

using namespace Qt::StringLiterals;

namespace member_idea_logic {
namespace {

// A column missing from the layout reads as empty text, and blanks are cut, so a value of two
// spaces counts as not entered.
QString milText(TClientDataSet& aRow, const char16_t* aField)
{
    TField* f = aRow.FindField(QString::fromUtf16(aField));
    return f ? f->AsString().trimmed() : QString();
}

// A missing column counts as null, in line with milSet, which skips it.
bool milNull(TClientDataSet& aRow, const char16_t* aField)
{
    TField* f = aRow.FindField(QString::fromUtf16(aField));
    return !f || f->IsNull();
}

void milSet(TClientDataSet& aRow, const char16_t* aField, const OleVariant& aValue)
{
    if (TField* f = aRow.FindField(QString::fromUtf16(aField)))
        f->SetValue(aValue);
}

} // namespace
} // namespace member_idea_logic

using namespace member_idea_logic;

void TMemberIdeaLogic::Load(int aAutoID)
{
    AutoID = aAutoID;
    // The query runs for a negative id too, since its packet brings the columns that Append needs.
    cdsMemberIdea.SetData(TMemberIdeaRuleClient().GetByAutoID(aAutoID));
    if (aAutoID >= 0)
        return;
    cdsMemberIdea.Append();
    milSet(cdsMemberIdea, u"F_DATE", OleVariant(TDateTime::fromDate(Clock::currentDate())));
    milSet(cdsMemberIdea, u"F_USERNAME", OleVariant(UserID));
    milSet(cdsMemberIdea, u"F_ISTRANSMIT", OleVariant(0));
    if (!ShopID.isEmpty())
        milSet(cdsMemberIdea, u"F_SHOPID", OleVariant(ShopID));
    // -1 holds the place of the key until save() draws a real one from the counter.
    milSet(cdsMemberIdea, u"F_AUTOID", OleVariant(-1));
    milSet(cdsMemberIdea, u"F_STATE", OleVariant(0));
    milSet(cdsMemberIdea, u"F_ISHANDLEUSERSEND", OleVariant(0));
    milSet(cdsMemberIdea, u"F_ISIDEAUSERSEND", OleVariant(0));
}

void TMemberIdeaLogic::EditRow()
{
    // A row in insert state is left alone, so save() still recognises it as new and gives it a
    // key.
    if (cdsMemberIdea.State() == dsBrowse && !cdsMemberIdea.IsEmpty())
        cdsMemberIdea.Edit();
}

bool TMemberIdeaLogic::LookupMember(const QString& aClientID)
{
    cdsVMember.SetData(TClientRuleClient().GetVByID(aClientID.trimmed()));
    // An unknown member leaves the name and numbers already typed in the complaint as they were.
    if (cdsVMember.IsEmpty())
        return false;
    if (cdsMemberIdea.State() == dsEdit || cdsMemberIdea.State() == dsInsert)
        for (const char16_t* f : {u"F_NAME", u"F_TELEPHONE", u"F_MOVETEL"})
            milSet(cdsMemberIdea, f, cdsVMember.FieldValue(QString::fromUtf16(f)));
    return true;
}

void TMemberIdeaLogic::ReplyTicked()
{
    // A date already present is kept, so ticking the box again later does not move the day of the
    // reply.
    if (!milNull(cdsMemberIdea, u"F_REPLYDATE"))
        return;
    if (AutoID > 0)
        EditRow();
    milSet(cdsMemberIdea, u"F_REPLYDATE", OleVariant(TDateTime::fromDate(Clock::currentDate())));
}

void TMemberIdeaLogic::ReplyLeft()
{
    // Emptying the reply changes nothing here; in particular it does not take F_STATE back from 1
    // to 0.
    if (milText(cdsMemberIdea, u"F_REPLYMSG").isEmpty())
        return;
    EditRow();
    if (cdsMemberIdea.FieldValue(u"F_STATE").toInt() != 1)
        milSet(cdsMemberIdea, u"F_STATE", OleVariant(1));
    if (milNull(cdsMemberIdea, u"F_REPLYDATE"))
        milSet(cdsMemberIdea, u"F_REPLYDATE",
               OleVariant(TDateTime::fromDate(Clock::currentDate())));
}

QString TMemberIdeaLogic::StepText(TStep aStep, const QString& aMessage)
{
    switch (aStep) {
    case TStep::NoIdea:
        return u"请输入投诉内容！"_s;
    case TStep::NoReply:
        return u"请输入回复内容！"_s;
    case TStep::NoReplyDate:
        return u"请输入回复时间！"_s;
    case TStep::NotReplied:
        return u"非回复状态不能输入回复内容！"_s;
    case TStep::Refused:
        return u"有错误产生，请检查！"_s + aMessage;
    case TStep::Saved:
    case TStep::Unchanged:
        break;
    }
    return {};
}

TMemberIdeaLogic::TStep TMemberIdeaLogic::CheckReply() const
{
    // The cast is needed because the helpers take a non-const dataset; the row is only read.
    auto& row = const_cast<TClientDataSet&>(cdsMemberIdea);
    if (milText(row, u"F_REPLYMSG").isEmpty())
        return TStep::NoReply;
    if (milNull(row, u"F_REPLYDATE"))
        return TStep::NoReplyDate;
    // Saved means here that both checks passed; nothing has been posted or sent.
    return TStep::Saved;
}

TMemberIdeaLogic::TStep TMemberIdeaLogic::Save(QString& oMessage)
{
    // State 1 demands reply text and date. In any other state a typed reply stops the save: with
    // F_STATE 0, a reply and a date, the date becomes null, the text stays and NotReplied is
    // returned.
    if (cdsMemberIdea.FieldValue(u"F_STATE").toInt() == 1) {
        const TStep reply = CheckReply();
        if (reply != TStep::Saved)
            return reply;
        if (AutoID > 0)
            EditRow();
        // This replaces the user stamped when the complaint was entered.
        milSet(cdsMemberIdea, u"F_USERNAME", OleVariant(UserID));
    } else if (!milText(cdsMemberIdea, u"F_REPLYMSG").isEmpty()) {
        if (!milNull(cdsMemberIdea, u"F_REPLYDATE")) {
            EditRow();
            milSet(cdsMemberIdea, u"F_REPLYDATE", OleVariant());
        }
        return TStep::NotReplied;
    }
    const TStep step = save(oMessage);
    // After a new complaint is stored a fresh row is opened for the next one; a stored complaint
    // stays loaded.
    if (step == TStep::Saved && AutoID < 0)
        Load(-1);
    return step;
}

TMemberIdeaLogic::TStep TMemberIdeaLogic::SaveReply(QString& oMessage)
{
    // CheckReply is not called here, so the caller has to have passed it first.
    EditRow();
    milSet(cdsMemberIdea, u"F_USERNAME", OleVariant(UserID));
    return save(oMessage);
}

TMemberIdeaLogic::TStep TMemberIdeaLogic::save(QString& oMessage)
{
    // The text is checked before the key is drawn, so an empty complaint costs no number. After a
    // refused save the row is already posted and no longer in insert state, so a second try keeps
    // its key.
    if (cdsMemberIdea.State() == dsInsert) {
        if (milText(cdsMemberIdea, u"F_IDEA").isEmpty())
            return TStep::NoIdea;
        milSet(cdsMemberIdea, u"F_AUTOID",
               OleVariant(TAutoIDRuleClient().GetNewAutoID(T_MEMBERIDEA, 1)));
    }
    // An empty member id is stored as null.
    if (milText(cdsMemberIdea, u"F_CLIENTID").isEmpty() && !milNull(cdsMemberIdea, u"F_CLIENTID"))
        milSet(cdsMemberIdea, u"F_CLIENTID", OleVariant());
    if (cdsMemberIdea.State() == dsEdit || cdsMemberIdea.State() == dsInsert)
        cdsMemberIdea.Post();
    // Counted after Post, because a change still being edited is not yet in the change log.
    if (cdsMemberIdea.ChangeCount() == 0)
        return TStep::Unchanged;
    const bool journal =
        gSystemParameter.IsDataUpLoad && !milNull(cdsMemberIdea, u"F_TRANSMITGROUP");
    if (journal) {
        TKivLog::Start();
        TKivLog::CreateDataUploadLog(u"T_MEMBERIDEA"_s, milText(cdsMemberIdea, u"F_AUTOID"),
                                     u"修改客户意见"_s, QString());
    }
    int errors = 0;
    QString message;
    TMemberIdeaRuleClient().Save(cdsMemberIdea.Delta(), errors, message);
    // Both a positive count and -1 mean refusal. Returning before the merge leaves the change log
    // as it is, so the next save sends the same changes again.
    if (errors > 0 || errors == -1) {
        oMessage = message;
        return TStep::Refused;
    }
    if (journal)
        TKivLog::Commit();
    // Without the merge the next save would send these changes a second time instead of returning
    // Unchanged.
    cdsMemberIdea.MergeChangeLog();
    return TStep::Saved;
}

QString TMemberIdeaLogic::StartBound(const QDate& aDay, bool aChecked)
{
    return aChecked ? aDay.toString(u"yyyy-MM-dd"_s) : u"1900-01-01"_s;
}

QString TMemberIdeaLogic::EndBound(const QDate& aDay, bool aChecked)
{
    return aChecked ? aDay.toString(u"yyyy-MM-dd"_s) : u"3000-01-01"_s;
}

OleVariant TMemberIdeaLogic::List(const QString& aStart, const QString& aEnd, const QString& aShops)
{
    return TMemberIdeaRuleClient().GetByBetweenDate(aStart, aEnd, aShops);
}

QString TMemberIdeaLogic::StateFilter(bool aReplied, bool aNotReplied)
{
    if (aReplied && !aNotReplied)
        return u"F_STATE = 1"_s;
    if (aNotReplied && !aReplied)
        return u"F_STATE = 0"_s;
    return {};
}

bool TMemberIdeaLogic::Delete(int aAutoID, bool aUploaded, QString& oMessage)
{
    // The journal row travels in the same server call as the deletion; it stays an empty variant
    // when upload is off or the complaint was not uploaded.
    OleVariant journal;
    if (gSystemParameter.IsDataUpLoad && aUploaded) {
        TKivLog::Start();
        journal = TKivLog::GetDataUploadLog(u"T_MEMBERIDEA"_s, QString::number(aAutoID),
                                            u"删除客户意见"_s, QString());
    }
    return TMemberIdeaRuleClient().DeleteByAutoID(aAutoID, journal, oMessage);
}
