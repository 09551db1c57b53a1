/*
 * Loads, adds, removes and sums the prepayments of a bill in the shared dataset. A load replaces
 * the rows of that dataset; a change edits it and then goes through saveChanges, which sends the
 * change log to the server and afterwards either merges or cancels it. Since the dataset is
 * shared, a routine that works on a whole bill loads that bill first. Sums are made on cloned
 * cursors, so the row selected in the grid stays where it is.
 */
#include "PrePayLogic.h"
#include "SharedLookups.h"

#include "AppInfo.h"
#include "SharedLookups.h"
#include "dataset/ClientDataSet.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/CheckOutTypeRuleClient.h"
#include "proxies/ReceiveRuleClient.h"

using namespace Qt::StringLiterals;

namespace {

// T_RECEIVE_PREPAY's number for the shop's id counter.
constexpr int kPrepayTable = 182;

TClientDataSet* ppShared()
{
    return CdsDataSet(&TCdsDSSM::cdsReceivePrepay);
}

} // namespace

void TPrePayLogic::LoadPayTypes(TClientDataSet& oPayTypes)
{
    oPayTypes.SetData(TCheckOutTypeRuleClient().GetCheckoutCheckoutType());
    // Cash is no row of the server's answer, so it is added here for the combo box.
    oPayTypes.Append();
    oPayTypes.FieldByName(u"F_ID"_s)->SetAsString(u"-999"_s);
    oPayTypes.FieldByName(u"F_NAME"_s)->SetAsString(u"现金"_s);
    // The stop flag is written only where the answer has that column.
    if (TField* stop = oPayTypes.FindField(u"F_IsStop"))
        stop->SetAsInteger(0);
    oPayTypes.Post();
    // Merging takes the added cash row out of the change log, so it does not count as a pending
    // change.
    oPayTypes.MergeChangeLog();
    // The ids are compared as text and "-" has a lower character code than the digits, so "-999"
    // comes before an id such as "1".
    oPayTypes.SetIndexFieldNames(u"F_ID"_s);
    oPayTypes.First();
}

int TPrePayLogic::GetReceivePrepayOuterCall(const QString& aReceiveID)
{
    TClientDataSet* prepay = ppShared();
    if (!prepay)
        return 0;
    // Controls are disabled while the rows are replaced, so the bound grid is not redrawn halfway
    // through.
    prepay->DisableControls();
    prepay->SetData(TReceiveRuleClient().GetReceivePerpayByID(aReceiveID));
    prepay->EnableControls();
    return prepay->RecordCount();
}

// Callers have already made sure that the shared dataset exists. True also covers the case with
// nothing to save, where no server call is made.
bool TPrePayLogic::saveChanges(QString& oMessage)
{
    TClientDataSet* prepay = ppShared();
    if (prepay->ChangeCount() == 0)
        return true;
    // Starts at -1 so that a call which leaves the value untouched counts as a failure and not as
    // a stored change.
    int errors = -1;
    TReceiveRuleClient().SaveReceivePrepay(prepay->Delta(), errors, oMessage);
    if (errors != 0) {
        // Nothing unsaved stays pending: the list is read again by the caller.
        prepay->CancelUpdates();
        return false;
    }
    // Once stored, the change leaves the log; otherwise the next save would send it again.
    prepay->MergeChangeLog();
    return true;
}

bool TPrePayLogic::AddPrepay(const QString& aReceiveID, const QString& aPayType, Currency aMoney,
                             const QString& aType, const QString& aKeyID, const QString& aRemark,
                             QString& oMessage)
{
    TClientDataSet* prepay = ppShared();
    if (!prepay || aMoney == Currency() || aPayType.trimmed().isEmpty())
        return false;
    // An open dataset is not reloaded, so it may hold another bill's rows; the new row therefore
    // takes its bill id from the parameter.
    if (!prepay->Active())
        GetReceivePrepayOuterCall(aReceiveID);
    // The id is fetched before Append, so a call that throws leaves no half-filled row behind.
    const QString id = TAutoIDRuleClient().GetNewStringIDByShop(kPrepayTable, gShopID);
    prepay->Append();
    prepay->FieldByName(u"F_ID"_s)->SetAsString(id);
    prepay->FieldByName(u"F_RECEIVEID"_s)->SetAsString(aReceiveID);
    prepay->FieldByName(u"F_TYPE"_s)->SetAsString(aType);
    prepay->FieldByName(u"F_GATHERING"_s)->SetAsCurrency(aMoney);
    prepay->FieldByName(u"F_REMARK"_s)->SetAsString(aRemark);
    prepay->FieldByName(u"F_PAYMENTTYPE"_s)->SetAsString(aPayType.trimmed());
    // Without a key the field stays null instead of holding an empty text.
    if (!aKeyID.isEmpty())
        prepay->FieldByName(u"F_KEYID"_s)->SetAsString(aKeyID);
    prepay->Post();
    return saveChanges(oMessage);
}

bool TPrePayLogic::AddPayOuterCall(const QString& ReceiveId, const QString& PayType,
                                   Currency Money, const QString& destineCode)
{
    // The server's message ends here: the caller learns only whether the prepayment was stored.
    QString message;
    return AddPrepay(ReceiveId, PayType, Money, u"1"_s, destineCode, u"在线预约处理"_s, message);
}

bool TPrePayLogic::CanRemoveCurrent()
{
    // Rows added by AddPayOuterCall have type "1", so they are turned down here.
    TClientDataSet* prepay = ppShared();
    return prepay && prepay->Active() && !prepay->IsEmpty() &&
           prepay->FieldByName(u"F_TYPE"_s)->AsString() == u"0"_s;
}

bool TPrePayLogic::RemoveCurrent(QString& oMessage)
{
    TClientDataSet* prepay = ppShared();
    if (!CanRemoveCurrent())
        return false;
    prepay->Delete();
    return saveChanges(oMessage);
}

bool TPrePayLogic::RemoveReceivePrepayOuterCall(const QString& aReceiveID)
{
    // Only the named receive's rows: the shared dataset may hold another bill's.
    if (aReceiveID.isEmpty() || GetReceivePrepayOuterCall(aReceiveID) == 0)
        return false;
    TClientDataSet* prepay = ppShared();
    prepay->First();
    // Delete makes a neighbouring row current, so the loop needs no Next and ends when the dataset
    // is empty.
    while (!prepay->IsEmpty())
        prepay->Delete();
    QString message;
    const bool saved = saveChanges(message);
    // After a refusal the bill's rows are read again, so the shared dataset shows what the server
    // still has.
    if (!saved)
        GetReceivePrepayOuterCall(aReceiveID);
    return saved;
}

Currency TPrePayLogic::SumGathering()
{
    TClientDataSet* prepay = ppShared();
    Currency sum;
    if (!prepay || !prepay->Active())
        return sum;
    TClientDataSet walk;
    walk.CloneCursor(prepay, true);
    for (walk.First(); !walk.Eof(); walk.Next())
        sum += walk.FieldByName(u"F_GATHERING"_s)->AsCurrency();
    return sum;
}

TPrePayLogic::TBillTotals TPrePayLogic::BillTotals()
{
    TBillTotals t;
    TClientDataSet* lines = CdsDataSet(&TCdsDSSM::cdsConsume);
    if (!lines || !lines->Active())
        return t;
    // A missing column or a null value counts as 0, so an incomplete line does not break the
    // totals.
    const auto money = [](const TClientDataSet& d, QStringView f) {
        const TField* field = d.FindField(f);
        return field && !field->IsNull() ? field->AsCurrency() : Currency();
    };
    TClientDataSet walk;
    walk.CloneCursor(lines, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        const Currency receivable = money(walk, u"F_RECEIVABLESUM");
        const Currency gathering = money(walk, u"F_GATHERINGSUM");
        const Currency ticket = money(walk, u"F_TICKETMONEY");
        t.Receivable += receivable;
        // A line of 100 receivable, 80 gathering and 30 in coupons adds 100 to Receivable, 20 to
        // Rebate, 30 to Ticket and 50 to Gathering.
        t.Rebate += receivable - gathering;
        t.Ticket += ticket;
        t.Gathering += gathering - ticket;
    }
    return t;
}
