/*
 * Keeps the invoices in one client dataset and sends its change log to the server. Load replaces
 * the rows, Append or Edit opens one, and Save posts it and sends what has changed; a deletion
 * takes the same way through Save. The change log is merged only once the server reports no error.
 * The ids set by the caller decide both which invoices Load asks for and what Append fills in.
 */
#include "InvoiceManageLogic.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/InvoiceRuleClient.h"

using namespace Qt::StringLiterals;

namespace {

// The table number under which Save asks the server for the F_ID of a new invoice.
constexpr int kInvoiceTable = 174; // T_INVOICE

const QString kDateTimeFormat = u"yyyy-MM-dd HH:mm:ss"_s;

// A field the result does not have is skipped, so one list serves both queries of Load.
void setLabels(TClientDataSet& aCds)
{
    const std::pair<const char16_t*, const char16_t*> labels[] = {
        {u"F_ID", u"编号"},
        {u"F_INVOICEID", u"发票编号"},
        {u"F_INVOICETITLE", u"发票抬头"},
        {u"F_INVOICEMONEY", u"发票金额"},
        {u"F_PAYMENT", u"往来金额"},
        {u"F_ISVAT", u"增值税"},
        {u"F_ISOBSOLETE", u"作废"},
        {u"F_USERNAME", u"操作员"},
        {u"F_CREATEDATETIME", u"创建时间"},
        {u"F_REMARK", u"备注"},
        {u"F_CHECKOUTID", u"结账单号"},
        {u"F_RECEIVEID", u"接待单号"},
        {u"F_SUPPLEMENTID", u"充值单号"},
        {u"F_SHOPID", u"店号"},
        {u"F_CLIENTID", u"卡号"},
        {u"F_CLIENTNAME", u"姓名"},
        {u"F_MOVETEL", u"手机"}};
    for (const auto& [name, label] : labels)
        if (TField* f = aCds.FindField(QStringView(name)))
            f->SetDisplayLabel(QString::fromUtf16(label));
}

} // namespace

// Opened on the 20th at 14:05, the period runs from the 5th at 00:00:00 to the 20th at 23:59:59:
// sixteen calendar days, today included.
std::pair<QDateTime, QDateTime> TInvoiceManageLogic::DefaultPeriod(const QDateTime& aNow)
{
    return {QDateTime(aNow.date().addDays(-15), QTime(0, 0)),
            QDateTime(aNow.date(), QTime(23, 59, 59))};
}

// One of the three ids is enough. ClientID does not count: with only a member set, Load still
// lists the shop's invoices of the period.
bool TInvoiceManageLogic::HasBusiness() const
{
    return !CheckOutID.isEmpty() || !ReceiveID.isEmpty() || !SupplementID.isEmpty();
}

void TInvoiceManageLogic::LoadMember()
{
    if (ClientID.isEmpty())
        return;
    TClientDataSet member;
    member.SetData(TClientRuleClient().GetByID(ClientID));
    // An unknown id leaves the name and mobile number as they were.
    if (member.IsEmpty())
        return;
    member.First();
    ClientName = member.FieldByName(u"F_NAME")->AsString();
    MoveTel = member.FieldByName(u"F_MOVETEL")->AsString();
}

void TInvoiceManageLogic::Load(const QDateTime& aStart, const QDateTime& aEnd, bool aHideVoided)
{
    TInvoiceRuleClient proxy;
    cdsInvoice.SetData(HasBusiness()
                           ? proxy.GetByBussinessID(CheckOutID, ReceiveID, SupplementID)
                           : proxy.GetVByBetweenDateTime(aStart.toString(kDateTimeFormat),
                                                         aEnd.toString(kDateTimeFormat), gShopID));
    setLabels(cdsInvoice);
    // Voided rows are fetched all the same and only hidden here. Setting the filter also replaces
    // a member filter left by FindMember.
    cdsInvoice.SetFilter(aHideVoided ? u"F_ISOBSOLETE<>1"_s : QString());
    cdsInvoice.SetFiltered(aHideVoided);
}

QString TInvoiceManageLogic::FindMember(const QString& aText)
{
    TClientDataSet members;
    members.SetData(TClientRuleClient().GetByNamePhoneMoveTelNameABC(aText.trimmed().toUpper()));
    if (members.IsEmpty()) {
        ClearFilter();
        return {};
    }
    members.First();
    const QString id = members.FieldByName(u"F_ID")->AsString();
    // A quote in the id is doubled to keep the filter text valid: A'1 is compared as 'A''1'. When
    // several members match, the first one is taken.
    cdsInvoice.SetFilter(u" F_ClientID = '"_s + QString(id).replace(u'\'', u"''"_s) + u'\'');
    cdsInvoice.SetFiltered(true);
    return id;
}

void TInvoiceManageLogic::ClearFilter()
{
    cdsInvoice.SetFiltered(false);
    cdsInvoice.SetFilter(QString());
}

void TInvoiceManageLogic::Append(const QDateTime& aNow)
{
    cdsInvoice.Append();
    // An empty value is not written, so the field stays null instead of holding an empty text.
    // F_ID is not set here at all; Save fetches it.
    const auto set = [this](QStringView field, const QString& value) {
        if (!value.isEmpty())
            cdsInvoice.FieldByName(field)->SetAsString(value);
    };
    cdsInvoice.FieldByName(u"F_USERNAME")->SetAsString(gUserName);
    cdsInvoice.FieldByName(u"F_CREATEDATETIME")->SetAsDateTime(TDateTime::fromDateTime(aNow));
    set(u"F_SHOPID", gShopID);
    cdsInvoice.FieldByName(u"F_ISOBSOLETE")->SetAsInteger(0);
    cdsInvoice.FieldByName(u"F_ISVAT")->SetAsInteger(0);
    set(u"F_CHECKOUTID", CheckOutID);
    set(u"F_SUPPLEMENTID", SupplementID);
    set(u"F_RECEIVEID", ReceiveID);
    set(u"F_CLIENTID", ClientID);
    set(u"F_CLIENTNAME", ClientName);
    set(u"F_MOVETEL", MoveTel);
}

bool TInvoiceManageLogic::Edit()
{
    if (!cdsInvoice.Active() || cdsInvoice.IsEmpty())
        return false;
    cdsInvoice.Edit();
    return true;
}

bool TInvoiceManageLogic::Editing() const
{
    return cdsInvoice.State() == dsInsert || cdsInvoice.State() == dsEdit;
}

TInvoiceManageLogic::SaveResult TInvoiceManageLogic::Save(bool aContinuous)
{
    SaveResult result;
    // Has to be read before Post, which ends the insert state; both the new id and nextNew depend
    // on it.
    const bool isNew = cdsInvoice.State() == dsInsert;
    if (isNew)
        cdsInvoice.FieldByName(u"F_ID")->SetAsString(
            TAutoIDRuleClient().GetNewStringIDByShop(kInvoiceTable, gShopID));
    if (Editing())
        cdsInvoice.Post();
    // Starts at -1 so that a call which does not set it counts as failed.
    int errorCount = -1;
    QString message;
    TInvoiceRuleClient().Save(cdsInvoice.ChangeCount() > 0 ? cdsInvoice.Delta() : OleVariant(),
                              errorCount, message);
    if (errorCount != 0) {
        result.notice = message;
        return result;
    }
    // Done only after success. After an error the changes stay in the log, and the next save sends
    // them again.
    cdsInvoice.MergeChangeLog();
    result.saved = true;
    result.notice = u"保存成功!"_s;
    result.nextNew = isNew && aContinuous;
    return result;
}

TInvoiceManageLogic::SaveResult TInvoiceManageLogic::DeleteCurrent()
{
    if (!cdsInvoice.Active() || cdsInvoice.IsEmpty())
        return {};
    if (Editing())
        cdsInvoice.Cancel();
    cdsInvoice.Delete();
    // The deletion is already in the change log and no row is open, so Save takes no new id, posts
    // nothing and just sends the log.
    return Save(false);
}
