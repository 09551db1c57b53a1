/*
 * Carries one visit between the server's rule clients and cdsClientVisit, with its member in
 * cdsClient. Load fills both, LookupMember and EditRow prepare changes, and Save checks the row,
 * posts it, sends the delta and loads again. The static functions keep no state and serve the list
 * window.
 */
#include "ClientVisitLogic.h"

#include "DateTime.h"
#include "DefineUnt.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/ClientVisitRuleClient.h"

using namespace Qt::StringLiterals;

namespace client_visit_logic {
namespace {

// Trimmed, so content made of blanks alone counts as missing in Save. An absent field reads as
// empty.
QString cvlText(TClientDataSet& aRow, const char16_t* aField)
{
    TField* f = aRow.FindField(QString::fromUtf16(aField));
    return f ? f->AsString().trimmed() : QString();
}

bool cvlNull(TClientDataSet& aRow, const char16_t* aField)
{
    TField* f = aRow.FindField(QString::fromUtf16(aField));
    return !f || f->IsNull();
}

void cvlSet(TClientDataSet& aRow, const char16_t* aField, const OleVariant& aValue)
{
    if (TField* f = aRow.FindField(QString::fromUtf16(aField)))
        f->SetValue(aValue);
}

} // namespace
} // namespace client_visit_logic

using namespace client_visit_logic;

void TClientVisitLogic::Load(int aAutoID)
{
    AutoID = aAutoID;
    // Asked for -1 as well: the answer brings the fields that Append needs.
    cdsClientVisit.SetData(TClientVisitRuleClient().GetByAutoID(aAutoID));
    // Drops the member of the visit shown before; a new visit then begins without one.
    cdsClient.Close();
    if (aAutoID < 0) {
        cdsClientVisit.Append();
        cvlSet(cdsClientVisit, u"F_USERNAME", OleVariant(UserID));
        if (!ShopID.isEmpty())
            cvlSet(cdsClientVisit, u"F_SHOPID", OleVariant(ShopID));
        cvlSet(cdsClientVisit, u"F_DATE",
               OleVariant(TDateTime::fromDateTime(Clock::currentDateTime())));
        return;
    }
    const QString client = cvlText(cdsClientVisit, u"F_CLIENTID");
    if (!client.isEmpty())
        cdsClient.SetData(TClientRuleClient().GetByID(client));
}

// A row being inserted or edited is left in its state, and an empty dataset has no row to edit.
void TClientVisitLogic::EditRow()
{
    if (cdsClientVisit.State() == dsBrowse && !cdsClientVisit.IsEmpty())
        cdsClientVisit.Edit();
}

bool TClientVisitLogic::LookupMember(const QString& aClientID)
{
    cdsClient.SetData(TClientRuleClient().GetByID(aClientID.trimmed()));
    // The visit isn't touched here. cdsClient stays open and empty, which tells the editor that a
    // lookup was made and found nobody.
    if (cdsClient.IsEmpty())
        return false;
    EditRow();
    const OleVariant id = cdsClient.FieldValue(u"F_ID");
    if (cdsClientVisit.FieldValue(u"F_CLIENTID") != id)
        cvlSet(cdsClientVisit, u"F_CLIENTID", id);
    return true;
}

QString TClientVisitLogic::StepText(TStep aStep, const QString& aMessage)
{
    switch (aStep) {
    case TStep::NoClient:
        return u"卡号不能为空！"_s;
    case TStep::NoDate:
        return u"请输入回访日期！"_s;
    case TStep::NoContent:
        return u"请输入联系内容！"_s;
    case TStep::Refused:
        return u"保存信息时有错误产生，请检查！"_s + aMessage;
    case TStep::Saved:
    case TStep::Unchanged:
        break;
    }
    return {};
}

TClientVisitLogic::TStep TClientVisitLogic::Save(QString& oMessage)
{
    if (cvlText(cdsClientVisit, u"F_CLIENTID").isEmpty())
        return TStep::NoClient;
    // The required fields of the row: checked before an id is drawn for it.
    if (cvlNull(cdsClientVisit, u"F_DATE"))
        return TStep::NoDate;
    if (cvlText(cdsClientVisit, u"F_CONTENT").isEmpty())
        return TStep::NoContent;
    // Only a row still being inserted draws an id. After a refused save the row is already posted,
    // so the next try keeps the id it has.
    if (cdsClientVisit.State() == dsInsert)
        cvlSet(cdsClientVisit, u"F_AUTOID",
               OleVariant(TAutoIDRuleClient().GetNewAutoID(T_CLIENTVISIT, 1)));
    // Posting moves the edits into the change log, which ChangeCount and Delta read.
    if (cdsClientVisit.State() == dsEdit || cdsClientVisit.State() == dsInsert)
        cdsClientVisit.Post();
    if (cdsClientVisit.ChangeCount() == 0)
        return TStep::Unchanged;
    int errors = 0;
    QString message;
    TClientVisitRuleClient().Save(cdsClientVisit.Delta(), errors, message);
    // Both a positive count and -1 mean refusal. The change log is left unmerged, so the same
    // changes go out with the next save.
    if (errors > 0 || errors == -1) {
        oMessage = message;
        return TStep::Refused;
    }
    cdsClientVisit.MergeChangeLog();
    Load(AutoID < 0 ? -1 : AutoID);
    return TStep::Saved;
}

QString TClientVisitLogic::DayText(const QDate& aDay)
{
    return aDay.toString(u"yyyy-MM-dd"_s);
}

// The empty value is tested first, so it gives the period's list even with aReminder set. With the
// reminder aFindValue is a day, without it a card number, and then neither dates nor shops narrow
// the result.
OleVariant TClientVisitLogic::List(const QString& aFindValue, bool aReminder, const QDate& aStart,
                                   const QDate& aEnd, const QString& aShops)
{
    TClientVisitRuleClient visits;
    if (aFindValue.isEmpty())
        return visits.GetVByShopID(DayText(aStart), DayText(aEnd), aShops);
    if (aReminder)
        return visits.GetVByNextDateShopID(aFindValue, aShops);
    return visits.GetVByClientID(aFindValue);
}

bool TClientVisitLogic::Delete(int aAutoID, QString& oMessage)
{
    return TClientVisitRuleClient().DeleteByID(aAutoID, oMessage);
}
