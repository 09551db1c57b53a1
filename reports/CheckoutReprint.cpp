/*
 * Prints a finished check-out again and opens its snapshots and invoices. The reprints and the
 * invoices work from a TCheckoutReprintRow, a copy of one list row, while the snapshots use the
 * live list. Prepare joins what it loads from the server with the list's own payment amounts,
 * picks a template, fills the report and returns it with its data as one job, which the callers
 * keep until the output call returns. The shoe bar slip goes out as a print message instead.
 */
#include "CheckoutReprint.h"

#include "AppInfo.h"
#include "CheckoutGateway.h"
#include "Exception.h"
#include "Kiv.CashBehavior.Print.h"
#include "Log4Kiv.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "ReportsGateway.h"
#include "Rights.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMReports.h"
#include "dataset/ClientDataSet.h"
#include "proxies/ReportPrintRuleClient.h"
#include "relay/KivServiceDefineUnt.h"
#include "report/Report.h"
#include "report/ReportOutput.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

QString reprintText(const TClientDataSet& aDs, const QString& aField)
{
    const TField* f = aDs.FindField(aField);
    return f && !f->IsNull() ? f->AsString() : QString();
}

Currency reprintMoney(const QString& aText)
{
    return Currency::parse(aText.trimmed()).value_or(Currency());
}

const QString kViewCardTemplate = u"Report/ViewCard.frf"_s;

} // namespace

TCheckoutReprintJob::TCheckoutReprintJob() = default;
TCheckoutReprintJob::~TCheckoutReprintJob() = default;

// Copies the current row; an inactive or empty list gives a default row. A null becomes an empty
// text in Fields, so the column's key is still there and PaymentRows finds it.
TCheckoutReprintRow TCheckoutReprintRow::FromList(const TClientDataSet& aList)
{
    TCheckoutReprintRow row;
    if (!aList.Active() || aList.IsEmpty())
        return row;
    for (int i = 0; i < aList.FieldCount(); ++i) {
        const TField* f = aList.Field(i);
        row.Fields.insert(f->FieldName(), f->IsNull() ? QString() : f->AsString());
    }
    // Finds the column whatever its case and trims the value; the texts in Fields stay untrimmed.
    const auto field = [&row](const QString& aName) {
        for (auto it = row.Fields.cbegin(); it != row.Fields.cend(); ++it)
            if (it.key().compare(aName, Qt::CaseInsensitive) == 0)
                return it.value().trimmed();
        return QString();
    };
    row.CheckOutID = field(u"F_ID"_s);
    row.ClientID = field(u"F_CLIENTID"_s);
    row.Type = field(u"F_TYPE"_s);
    row.ReceiveID = field(u"F_RECEIVEID"_s);
    row.RoomID = field(u"F_ROOMID"_s);
    row.HandBrandID = field(u"F_HANDBRANDID"_s);
    row.Gathering = field(u"F_GATHERING"_s);
    return row;
}

// The type becomes part of a file name, so path separators, colons, control characters and ".."
// are refused. The bar is refused as well: a mixed payment such as "现金|银行卡" ends up with the
// general template.
bool TCheckoutReprint::IsPlainTypeName(const QString& aType)
{
    for (const QChar c : aType)
        if (c == u'/' || c == u'\\' || c == u'|' || c == u':' || c.unicode() < 0x20)
            return false;
    return !aType.contains(u".."_s);
}

// Tries the most specific file first. For "储值卡" that is CheckOut1.frf, then CheckOut储值卡.frf, then
// CheckOut.frf. The last one is returned without a look at the disk.
QString TCheckoutReprint::TemplateFile(const QString& aAppPath, const QString& aType)
{
    const QString base = TAppInfo::WithTrailingSlash(aAppPath);
    const QString card = base + u"Report/CheckOut1.frf"_s;
    if (aType == u"储值卡"_s && QFileInfo::exists(card))
        return card;
    if (!aType.isEmpty() && IsPlainTypeName(aType)) {
        const QString named = base + u"Report/CheckOut"_s + aType + u".frf"_s;
        if (QFileInfo::exists(named))
            return named;
    }
    return base + u"Report/CheckOut.frf"_s;
}

// The values 101, 102, 101 give " 101 102": the blank belongs to the piece that is searched for
// and stays in front of the first value.
QString TCheckoutReprint::DistinctText(const QStringList& aValues)
{
    QString text;
    for (const QString& value : aValues) {
        const QString piece = u' ' + value.trimmed();
        // As the list always has: a value already written is not written again.
        if (!text.contains(piece))
            text += piece;
    }
    return text;
}

// Each part of F_TYPE is also the name of a list column that holds its amount: "现金|银行卡" gives two
// rows, read from the columns 现金 and 银行卡. The look-up is exact in case and blanks. An empty type
// still gives one row, with no name and 0.
QList<std::pair<QString, Currency>> TCheckoutReprint::PaymentRows(const TCheckoutReprintRow& aRow)
{
    QList<std::pair<QString, Currency>> rows;
    for (const QString& part : aRow.Type.split(u'|')) {
        const auto it = aRow.Fields.constFind(part);
        if (it == aRow.Fields.cend()) {
            LogError(u"[结账单补打] 结账单 %1 的结账方式[%2]在列表中没有金额列,按 0 打印"_s.arg(
                aRow.CheckOutID, part));
            rows.append({part, Currency()});
            continue;
        }
        rows.append({part, reprintMoney(it.value())});
    }
    return rows;
}

// Throws when the check-out cannot be loaded, and returns null only for the card view. The report
// reads the datasets of Set and Payments through its bindings, so both must stay alive as long as
// the report is used.
std::unique_ptr<TCheckoutReprintJob> TCheckoutReprint::Prepare(const TCheckoutReprintRow& aRow,
                                                               bool aViewCard)
{
    auto job = std::make_unique<TCheckoutReprintJob>();
    job->Set = std::make_unique<TCheckoutPrintSet>();
    // Runs on each way out, the throw included, and sets the program's folder, not the one that
    // was current on entry.
    const auto back = qScopeGuard([] { QDir::setCurrent(TCashPrintBehavior::AppPath()); });
    if (!job->Set->LoadFromServer(aRow.CheckOutID))
        throw EDatabaseError(u"结账单[%1]不存在"_s.arg(aRow.CheckOutID));
    TCheckoutPrintSet& set = *job->Set;

    // Rooms and hand tags over the lines in order, each once, each after a blank.
    QStringList rooms;
    QStringList tags;
    {
        TClientDataSet lines;
        // Clones have a cursor of their own, so the walk and Locate below do not move the datasets
        // the report will read.
        lines.CloneCursor(&set.DataSet(u"cdsConsume"_s), true);
        TClientDataSet receives;
        receives.CloneCursor(&set.DataSet(u"cdsReceive"_s), true);
        // The line's own column wins even when it is empty. Only if the lines lack the column is
        // the value taken from the receive record that F_RECEIVEID points to.
        const auto ofLine = [&](const QString& aField) {
            const QString own = reprintText(lines, aField);
            if (!own.isEmpty() || lines.FindField(aField))
                return own;
            return receives.Active() &&
                           receives.Locate(u"F_ID"_s,
                                           OleVariant(reprintText(lines, u"F_RECEIVEID"_s)))
                       ? reprintText(receives, aField)
                       : QString();
        };
        if (lines.Active())
            for (lines.First(); !lines.Eof(); lines.Next()) {
                rooms << ofLine(u"F_ROOMID"_s);
                tags << ofLine(u"F_HANDBRANDID"_s);
            }
    }

    const QString appPath = TCashPrintBehavior::AppPath();
    if (aViewCard) {
        const QString card = TAppInfo::WithTrailingSlash(appPath) + kViewCardTemplate;
        // contains() lets a mixed payment with "储值卡" in it through, where TemplateFile asks for
        // that type alone. There is no other template to fall back on here.
        if (!aRow.Type.contains(u"储值卡"_s) || !QFileInfo::exists(card))
            return nullptr;
        job->TemplateFile = card;
    } else {
        job->TemplateFile = TemplateFile(appPath, aRow.Type);
    }
    job->Report = std::make_unique<TReport>(u"frReport1"_s);
    TReport& report = *job->Report;
    report.LoadFromFile(job->TemplateFile);
    set.Bind(report);
    if (!aViewCard) {
        // The payments as the list shows them, bound where the receipt reads its payments.
        job->Payments = std::make_unique<TClientDataSet>();
        TClientDataSet& pays = *job->Payments;
        pays.SetName(u"cdsCheckOutPayMent"_s);
        pays.AddFieldDef(u"F_TYPE"_s, ftString, 100);
        pays.AddFieldDef(u"F_CHECKOUTID"_s, ftString, 20);
        pays.AddFieldDef(u"F_GATHERING"_s, ftCurrency);
        pays.CreateDataSet();
        for (const auto& [type, amount] : PaymentRows(aRow))
            pays.AppendRecord({OleVariant(type), OleVariant(aRow.CheckOutID), OleVariant(amount)});
        pays.First();
        report.BindDataSet(u"frCheckoutPayMent"_s, &pays);
        report.BindDataSet(u"cdsCheckoutPayment"_s, &pays);
    }
    // The count is the server's: two stations reprinting at once get 1 and 2.
    if (gShopWorkerQueueParameter.IsUseReportPrintCount) {
        job->PrintCount = TReportPrintRuleClient().AddPrintLog(gShopID, u"CheckOutID"_s, QString(),
                                                               aRow.CheckOutID, gUserName);
        // The first print gets no mark; the third reads "第3次打印".
        if (job->PrintCount > 1)
            report.SetMemoFirstLine(u"PrintCount",
                                    u"第"_s + QString::number(job->PrintCount) + u"次打印"_s);
    }
    // Nullopt means that the list has no such column, which differs from a column with an empty
    // amount, read as 0.
    const auto listMoney = [&aRow](const QString& aName) -> std::optional<Currency> {
        const auto it = aRow.Fields.constFind(aName);
        if (it == aRow.Fields.cend())
            return std::nullopt;
        return reprintMoney(it.value());
    };
    if (TClientDataSet* types = BaseDSSM ? BaseDSSM->cdsT_CHECKOUTTYPE : nullptr;
        types && types->Active()) {
        TClientDataSet walk;
        walk.CloneCursor(types, true);
        for (walk.First(); !walk.Eof(); walk.Next()) {
            const QString name = reprintText(walk, u"F_NAME"_s);
            if (name.isEmpty())
                continue;
            if (const auto money = listMoney(name))
                report.SetVariable(name, TReportValue::fromMoney(*money));
            else
                report.SetVariable(name, u"0"_s);
        }
    }
    // Comes after the loop, so for these three names a money value of 0 replaces the text "0", and
    // they are set even when the type table is not open.
    for (const QString& name : {u"现金"_s, u"储值卡"_s, u"银行卡"_s})
        report.SetVariable(name, TReportValue::fromMoney(listMoney(name).value_or(Currency())));
    report.SetMemoFirstLine(u"MemoGathering", aRow.Gathering);
    report.SetMemoFirstLine(u"MemoDetail", QString());
    report.SetMemoFirstLine(u"MemoChange", u"0"_s);
    report.SetMemoFirstLine(u"MemoRoomID", DistinctText(rooms));
    report.SetMemoFirstLine(u"MemoHandBrandID", DistinctText(tags));
    // The mark of a reprint; a shop title of its own replaces it below.
    if (TReportObject* title = report.FindMemo(u"MemoTitle"))
        report.SetMemoFirstLine(u"MemoTitle",
                                (title->lines.isEmpty() ? QString() : title->lines.first()) + u'*');
    FillReportShopInfo(report);
    report.PrepareReport();
    return job;
}

bool TCheckoutReprint::ReprintCheckOutReceipt(QWidget* aOwner, const TCheckoutReprintRow& aRow,
                                              bool aShift)
{
    if (aRow.IsEmpty())
        return false;
    // With this switch on, the gateway does the whole job; Prepare, and with it the print count
    // taken there, is passed by.
    if (gShopWorkerQueueParameter.EnableNewCheckout)
        return TCheckoutReceiptGateway::ShowCheckoutCompleted(aRow.CheckOutID, 1, true, aShift,
                                                              false);
    const std::unique_ptr<TCheckoutReprintJob> job = Prepare(aRow);
    if (aShift)
        return TReportsGateway::DesignTemplate(aOwner, job->TemplateFile);
    TReportJob preview;
    preview.preview = true;
    return TReportOutput::Run(*job->Report, preview);
}

bool TCheckoutReprint::ReprintViewCard(QWidget*, const TCheckoutReprintRow& aRow)
{
    if (aRow.IsEmpty())
        return false;
    const std::unique_ptr<TCheckoutReprintJob> job = Prepare(aRow, true);
    if (!job) {
        MsgBox(u"报表文件[Report\\ViewCard.frf]不存在"_s, MB::ICONINFORMATION);
        return false;
    }
    TReportJob preview;
    preview.preview = true;
    return TReportOutput::Run(*job->Report, preview);
}

bool TCheckoutReprint::ReprintShoesCheckout(const TCheckoutReprintRow& aRow)
{
    if (aRow.IsEmpty())
        return false;
    const QString room = aRow.RoomID.isEmpty() ? u"无房间号"_s : aRow.RoomID;
    const QString tag = aRow.HandBrandID.isEmpty() ? u"无手牌号"_s : aRow.HandBrandID;
    TKivService::SendMsgToPrint(u"鞋吧结账单"_s, QString(),
                                TKivService::EncCheckOut(aRow.CheckOutID, room, tag), QString(),
                                QString());
    // True says that the message was handed over, not that it was printed.
    return true;
}

bool TCheckoutRowActions::OpenSnapshots(QWidget* aOwner, TClientDataSet& aList,
                                        const TDataSetGrid& aGrid)
{
    QString refusal;
    if (!CheckRightWithMessage(gPopedomValue, 273, refusal)) {
        MsgBox(refusal, MB::ICONINFORMATION);
        return false;
    }
    if (aList.Active() && !aList.IsEmpty() && reprintText(aList, u"F_TYPE"_s) == u"挂账"_s) {
        MsgBox(u"[青鸾瞭望]挂账相关抓拍记录请从挂账管理处进入"_s, MB::ICONINFORMATION);
        // Moves the list's own cursor up to the nearest row of another type: with 现金, 挂账, 挂账 and
        // the cursor on the third row, it stops on the first.
        while (!aList.Bof() && reprintText(aList, u"F_TYPE"_s) == u"挂账"_s)
            aList.Prior();
        if (aList.Bof())
            aList.First();
    }
    return TSnapshotGateway::ShowSnapshots(aOwner, aList, aGrid, 1, u"F_ID"_s);
}

bool TCheckoutRowActions::OpenInvoices(QWidget* aOwner, const TCheckoutReprintRow& aRow)
{
    if (aRow.IsEmpty())
        return false;
    // The ids are copies held in aRow, so a later move of the list does not change which check-out
    // is meant.
    return TInvoiceGateway::ShowInvoices(aOwner, aRow.CheckOutID, aRow.ReceiveID, QString(),
                                         aRow.ClientID);
}
