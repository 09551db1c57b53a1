/*
 * Reads a stored checkout, fills the checkout report from it and prints it, either for a reprint
 * by id or for a checkout that arrived online. Both entry points call load() first, which replaces
 * the receipt and gathers its room and hand brand ids, and then print(), which relies on those
 * members. A false result or an exception from these steps becomes a message or a log entry at the
 * entry point. The online path goes on to a text message for the member once the receipt is
 * printed.
 */
#include "CheckoutReceiptPrinter.h"

#include "AppInfo.h"
#include "Checkout/CheckoutCompletedFrm.h"
#include "DateTime.h"
#include "Exception.h"
#include "SharedLookups.h"
#include "SmsOutbox.h"
#include "Kiv.CashBehavior.Messages.h"
#include "Kiv.CashBehavior.Print.h"
#include "dataset/ClientDataSet.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMReports.h"
#include "relay/KivServiceDefineUnt.h"
#include "report/Report.h"
#include "report/ReportTemplate.h"

using namespace Qt::StringLiterals;

namespace {

// Gives an empty string when the field is missing, the dataset is closed or it has no rows, so
// callers need no checks of their own.
QString crpText(const TClientDataSet& aDs, const QString& aField)
{
    const TField* f = aDs.FindField(aField);
    return f && aDs.Active() && !aDs.IsEmpty() ? f->AsString() : QString();
}

} // namespace

TCheckoutReceiptPrinter::TCheckoutReceiptPrinter(const QString& aAppPath)
    : FAppPath(aAppPath.isEmpty() ? TAppInfo().AppPath() : aAppPath)
{
    if (!FAppPath.endsWith(u'/'))
        FAppPath += u'/';
}

// Defined here because the unique_ptr member needs the complete TStoredCheckoutReceipt, which the
// header only declares.
TCheckoutReceiptPrinter::~TCheckoutReceiptPrinter() = default;

// Splitting on spaces compares whole ids: "1" is added to " 12 3", giving " 12 3 1", while a
// second "12" changes nothing. The first id added to an empty text gets a leading space.
QString TCheckoutReceiptPrinter::AddWholeId(const QString& aText, const QString& aId)
{
    if (aText.split(u' ', Qt::SkipEmptyParts).contains(aId))
        return aText;
    return aText + u' ' + aId;
}

// The receipt is replaced even when Load() fails, so print() may run only after a true result.
bool TCheckoutReceiptPrinter::load(const QString& aCheckOutID, const QString& aReceiveIds)
{
    m_receipt = std::make_unique<TStoredCheckoutReceipt>();
    if (!m_receipt->Load(aCheckOutID, aReceiveIds))
        return false;
    m_rooms.clear();
    m_handBrands.clear();
    TClientDataSet& lines = m_receipt->Set().DataSet(u"cdsConsume"_s);
    if (lines.Active())
        for (lines.First(); !lines.Eof(); lines.Next()) {
            const QString room = crpText(lines, u"F_ROOMID"_s);
            const QString tag = crpText(lines, u"F_HANDBRANDID"_s);
            if (!room.isEmpty())
                m_rooms = AddWholeId(m_rooms, room);
            if (!tag.isEmpty())
                m_handBrands = AddWholeId(m_handBrands, tag);
        }
    return true;
}

void TCheckoutReceiptPrinter::print()
{
    TClientDataSet& checkout = m_receipt->Set().DataSet(u"cdsCheckOut"_s);
    TReport report(u"frReportCheckOut"_s);
    m_receipt->LoadInto(report, FAppPath);

    QStringList types;
    QStringList typeIds;
    TClientDataSet* checkoutTypes = BaseDSSM ? BaseDSSM->cdsT_CHECKOUTTYPE : nullptr;
    if (checkoutTypes && checkoutTypes->Active()) {
        // Walks a clone so that the shared lookup's current row stays where it was. Both lists
        // grow together, so one index gives the name and the id of the same type.
        TClientDataSet copy;
        copy.CloneCursor(checkoutTypes, true);
        for (copy.First(); !copy.Eof(); copy.Next()) {
            types << copy.FieldByName(u"F_NAME")->AsString();
            typeIds << copy.FieldByName(u"F_ID")->AsString();
        }
    }
    for (const auto& [name, value] :
         TCashPrintBehavior::PaymentVariables(m_receipt->Set().Payments(), types, typeIds))
        report.SetVariable(name, value);

    report.SetMemoFirstLine(u"MemoGathering", crpText(checkout, u"F_GATHERING"_s));
    report.SetMemoFirstLine(u"MemoDetail", QString());
    report.SetMemoFirstLine(u"MemoChange", u"0"_s);
    report.SetMemoFirstLine(u"MemoRoomID", m_rooms);
    report.SetMemoFirstLine(u"MemoHandBrandID", m_handBrands);
    // The title is read from the loaded template, so this must follow LoadInto(): "Bill" becomes
    // "Bill*", and a memo with no lines gets just "*".
    if (TReportObject* title = report.FindMemo(u"MemoTitle"))
        report.SetMemoFirstLine(u"MemoTitle",
                                (title->lines.isEmpty() ? QString() : title->lines.first()) +
                                    u"*"_s);
    FillReportShopInfo(report);
    // Variables and memo lines must be in place before this, since the prepared result is what
    // gets printed.
    report.PrepareReport();
    if (!PrintPreparedReport(report.Prepared(), PrintOptions))
        throw Exception(u"打印失败"_s);
}

bool TCheckoutReceiptPrinter::PrintCheckOutByID(const QString& aCheckOutID, QString& oMessage)
{
    oMessage.clear();
    try {
        if (!load(aCheckOutID, QString())) {
            oMessage = u"超过打印账单时限,无法打印！"_s;
            return false;
        }
        print();
        return true;
    } catch (...) {
        oMessage = u"补打结账单出错!"_s;
        return false;
    }
}

void TCheckoutReceiptPrinter::PrintOnlineCheckout(
    const TMainPromData& aData, const std::function<void(const QString&, const QString&)>& aLog)
{
    // An error after print() also lands in the catch below, so the log entry does not prove that
    // no receipt came out.
    try {
        // A checkout not found prints nothing: an empty receipt helps nobody.
        if (!load(aData.CheckoutId, aData.ReceiveIds))
            throw Exception(u"没有结账单"_s);
        print();
        const TCheckoutNotice notice = TCheckoutNotice::FromDataSets(
            &m_receipt->Set().DataSet(u"cdsCheckOut"_s), &m_receipt->Set().DataSet(u"cdsClient"_s),
            &m_receipt->Set().DataSet(u"cdsCheckoutPayment"_s));
        // Only a member with IsSmsAwoke at exactly 1 and a telephone number gets the message;
        // otherwise the job ends here with the receipt already printed.
        if (!notice.HasMember || notice.IsSmsAwoke != 1 || notice.MoveTel.isEmpty())
            return;
        const QString text = TCheckoutMessages::FillSms(TAppInfo(FAppPath).ChekcOutMsg(), notice,
                                                        QString(), FAppPath,
                                                        Clock::currentDateTime());
        if (!text.isEmpty())
            TSmsOutbox::Instance().Send(notice.MoveTel, text);
    } catch (...) {
        if (aLog)
            aLog(u"自动打印线上结账单"_s, u"处理失败"_s);
    }
}
