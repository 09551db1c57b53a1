/*
 * Prints checkout receipts, the slips for newly charged goods and the shoe-bar slip, and sends out
 * satisfaction-card data when a worker is changed. A receipt starts either from the shared bill
 * datasets or from a checkout loaded from the server; both ways fill a print set and a request and
 * meet in one routine that picks the template, fills it and runs the report. The goods slips and
 * the satisfaction cards compare rows with their old values, so they have to run while those
 * changes are still pending in the datasets. The program folder and the shoe-slip setting are
 * shared by all calls and guarded by one mutex.
 */
#include "Kiv.CashBehavior.Print.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "Exception.h"
#include "IniFile.h"
#include "Kiv.CashBehavior.Calc.h"
#include "Log4Kiv.h"
#include "ParameterRecord.h"
#include "RuleTalk.h"
#include "SharedLookups.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "proxies/ReportPrintRuleClient.h"
#include "proxies/WorkerQueueRuleClient.h"
#include "relay/KivServiceDefineUnt.h"
#include "relay/KivSpeakOption.h"
#include "report/Report.h"
#include "report/ReportOutput.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMutex>
#include <QThread>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Guards gAppPath and gShoesPrint. It is not recursive, so code that holds it must not call
// AppPath(), which locks it as well.
QMutex gPrintMutex;
QString gAppPath;
// Empty until the first shoe-bar slip asks for it. After that a change in the ini file goes
// unnoticed until ForgetShoesPrintSetting clears it.
std::optional<bool> gShoesPrint;

// Reads the current row. A null, closed or empty dataset, an unknown field and a null value all
// give an empty text, so callers need no checks of their own.
QString cpText(const TClientDataSet* aDs, const QString& aField)
{
    if (!aDs || !aDs->Active() || aDs->IsEmpty())
        return {};
    const TField* f = aDs->FindField(aField);
    return f && !f->IsNull() ? f->AsString() : QString();
}

bool cpOpen(const TClientDataSet* aDs)
{
    return aDs && aDs->Active();
}

// The checkout types of the base data: names and ids.
void cpCheckoutTypes(QStringList& oNames, QStringList& oIDs)
{
    TClientDataSet* types = BaseDSSM ? BaseDSSM->cdsT_CHECKOUTTYPE : nullptr;
    if (!cpOpen(types))
        return;
    TClientDataSet walk;
    // Walking a clone leaves the cursor of the shared dataset where its other users have it.
    walk.CloneCursor(types, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        oNames << cpText(&walk, u"F_NAME"_s);
        oIDs << cpText(&walk, u"F_ID"_s);
    }
}

// A shared dataset opened empty for one print, and closed again after it unless it stays.
class TOpenForPrint
{
public:
    TOpenForPrint(TClientDataSet* aDs, bool aStaysOpen) : m_ds(aDs)
    {
        // A dataset that is already open keeps its rows and is not closed afterwards, because
        // m_close is set only when this object did the opening. One without fields is left closed,
        // as there is nothing to create it from.
        if (m_ds && !m_ds->Active() && m_ds->FieldCount() > 0) {
            m_ds->CreateDataSet();
            m_close = !aStaysOpen;
        }
    }
    ~TOpenForPrint()
    {
        if (m_close)
            m_ds->Close();
    }
    // A copy would close the same dataset a second time.
    TOpenForPrint(const TOpenForPrint&) = delete;
    TOpenForPrint& operator=(const TOpenForPrint&) = delete;

private:
    TClientDataSet* m_ds;
    bool m_close = false;
};

// What a caller asks of cpPrintReceipt. The type matters only when it is "挂账", otherwise the
// checkout's stored type is shown; pages is the number of copies and is raised to at least 1.
struct TReceiptRequest
{
    bool preview = false;
    QString memoGathering;
    QString memoChange;
    QString type;
    int pages = 1;
    bool viewCard = false;
};

// Loads the template, counts the print, fills the values and sends the report out.
// Raises on errors of the template, the server or the printer; false when the print was
// stopped (a preview without its print-count object).
bool cpPrintReceipt(TCheckoutPrintSet& aSet, const TReceiptRequest& aRequest)
{
    const QString appPath = TCashPrintBehavior::AppPath();
    TClientDataSet& checkout = aSet.DataSet(u"cdsCheckOut"_s);
    const QString checkoutType = cpText(&checkout, u"F_TYPE"_s);
    TReport report(u"frReportCheckOut"_s);
    report.LoadFromFile(aRequest.viewCard
                            ? appPath + u"Report/ViewCard.frf"_s
                            : TCashPrintBehavior::TemplateFile(appPath, checkoutType));
    aSet.Bind(report);
    if (gShopWorkerQueueParameter.IsUseReportPrintCount) {
        // A preview is marked as such and adds no entry to the print log, so looking at a receipt
        // does not raise its count.
        if (aRequest.preview) {
            if (!report.FindObject(u"PrintCount")) {
                ruleTell(u"如果开启报表打印次数,在核对打印时报表里必须存在[PrintCount]字段!"_s);
                return false;
            }
            report.SetMemoFirstLine(u"PrintCount", u"核对打印"_s);
        } else {
            const int count = TReportPrintRuleClient().AddPrintLog(
                gShopID, u"CheckOutID"_s, QString(), cpText(&checkout, u"F_ID"_s), gUserName);
            // The first print carries no mark; the second shows "第2次打印". The count is taken before
            // the report runs, so an error further down does not take it back.
            if (count > 1)
                report.SetMemoFirstLine(u"PrintCount",
                                        u"第"_s + QString::number(count) + u"次打印"_s);
        }
    }
    report.SetMemoFirstLine(u"MemoGathering", aRequest.memoGathering);
    report.SetMemoFirstLine(u"MemoChange", aRequest.memoChange);
    QStringList names;
    QStringList ids;
    cpCheckoutTypes(names, ids);
    for (const auto& [name, value] :
         TCashPrintBehavior::PaymentVariables(aSet.Payments(), names, ids))
        report.SetVariable(name, value);
    FillReportShopInfo(report);
    QStringList rooms;
    QStringList tags;
    TClientDataSet walk;
    walk.CloneCursor(&aSet.DataSet(u"cdsReceive"_s), true);
    if (walk.Active())
        for (walk.First(); !walk.Eof(); walk.Next()) {
            rooms << cpText(&walk, u"F_ROOMID"_s);
            tags << cpText(&walk, u"F_HANDBRANDID"_s);
        }
    // Two bills with the room ids 12 and 15 give "12 15". Bills without a room add only blanks,
    // and trimming turns a list made of nothing else into an empty text.
    report.SetMemoFirstLine(u"MemoRoomID", rooms.join(u' ').trimmed());
    report.SetMemoFirstLine(u"MemoHandBrandID", tags.join(u' ').trimmed());
    // A request for "挂账" wins over the type stored in the checkout. When both are empty, the memo
    // keeps the text of the template.
    const QString shownType = aRequest.type == u"挂账"_s ? aRequest.type : checkoutType;
    if (!shownType.isEmpty())
        report.SetMemoFirstLine(u"MemoCheckOutType", shownType);
    TReportJob job;
    job.preview = aRequest.preview;
    job.copies = qMax(1, aRequest.pages);
    job.showProgress = gShopWorkerQueueParameter.IsShowProgressByCheckout;
    return TReportOutput::Run(report, job);
}

// The receipt's printer error, as the cashier sees it; the printer's own "not printing"
// answer is no error.
void cpShowPrintError(const QString& aMessage)
{
    // The message is compared in lower case, so its capitals do not matter, but the wording must
    // match in full.
    if (aMessage.toLower() == u"printer is not currently printing"_s)
        return;
    ruleTell(u"打印帐单出错，请检查打印机是否正确:"_s + aMessage);
}

QString cpPrinter(bool aViewCard)
{
    const TAppInfo info(TCashPrintBehavior::AppPath());
    return aViewCard ? info.ViewCardPrinter() : info.CheckOutPrinter();
}

// Compares whole entries: the list "12,3" holds "3" but not "1". Entries are not trimmed, so a
// blank after a comma would keep an id from matching.
bool cpListed(const QString& aCommaList, const QString& aValue)
{
    return !aValue.isEmpty() && aCommaList.split(u',').contains(aValue);
}

QString cpGoodsField(const QString& aGoodsID, const QString& aField)
{
    TClientDataSet* goods = CdsDataSet(&TCdsDSSM::cdsVGoods);
    if (!cpOpen(goods))
        return {};
    TClientDataSet walk;
    walk.CloneCursor(goods, true);
    return walk.Locate(u"F_ID"_s, OleVariant(aGoodsID)) ? cpText(&walk, aField) : QString();
}

// The text of aField in the row of aDs whose aKeyField is aKey (a clone: the stored fields).
QString cpLookUp(TClientDataSet* aDs, const QString& aKeyField, const QString& aKey,
                 const QString& aField)
{
    // An empty key returns at once, which lets lookups be nested: when the inner one finds
    // nothing, the outer one gives an empty text too.
    if (!cpOpen(aDs) || aKey.isEmpty())
        return {};
    TClientDataSet walk;
    walk.CloneCursor(aDs, true);
    return walk.Locate(aKeyField, OleVariant(aKey)) ? cpText(&walk, aField) : QString();
}

// The lines of a slip kind, with the receive they are printed for.
QList<TCashPrintBehavior::TChargedLine> cpChargedOfKind(const QString& aKinds, bool& oAnyPicked)
{
    QList<TCashPrintBehavior::TChargedLine> out;
    // Tells whether anything at all was charged, before the lines are narrowed to aKinds, so it
    // can be true while the returned list is empty.
    oAnyPicked = false;
    TClientDataSet* consume = TCashBaseBehavior::ConsumeCds();
    if (!cpOpen(consume))
        return out;
    TClientDataSet copy;
    // ChargedLines moves the cursor of the dataset it gets, so it works on a copy and the bill's
    // own position is kept. The copy has to bring the change log along, as the row states and old
    // values are read from it.
    copy.SetData(consume->Data());
    const QList<TCashPrintBehavior::TChargedLine> picked = TCashPrintBehavior::ChargedLines(copy);
    oAnyPicked = !picked.isEmpty();
    for (const TCashPrintBehavior::TChargedLine& line : picked)
        if (cpListed(aKinds, cpGoodsField(line.GoodsID, u"F_GOODSTYPE1ID"_s)))
            out << line;
    return out;
}

} // namespace

// An empty path takes the override back, and AppPath() returns the folder of the executable again.
void TCashPrintBehavior::SetAppPath(const QString& aAppPath)
{
    QMutexLocker lock(&gPrintMutex);
    gAppPath = aAppPath.isEmpty() ? QString() : TAppInfo::WithTrailingSlash(aAppPath);
}

QString TCashPrintBehavior::AppPath()
{
    QMutexLocker lock(&gPrintMutex);
    return gAppPath.isEmpty() ? TAppInfo::ExecutableFolder() : gAppPath;
}

// The stored-value card has its own layout, CheckOut1.frf, which goes before one named after the
// type. For "现金" the file is Report/CheckOut现金.frf when it exists. A type made of several kinds is
// looked up by its whole text. The general CheckOut.frf is returned without checking that it is
// there.
QString TCashPrintBehavior::TemplateFile(const QString& aAppPath, const QString& aCheckoutType)
{
    const QString base = TAppInfo::WithTrailingSlash(aAppPath);
    const QString card = base + u"Report/CheckOut1.frf"_s;
    if (aCheckoutType == u"储值卡"_s && QFileInfo::exists(card))
        return card;
    const QString named = base + u"Report/CheckOut"_s + aCheckoutType + u".frf"_s;
    if (!aCheckoutType.isEmpty() && QFileInfo::exists(named))
        return named;
    return base + u"Report/CheckOut.frf"_s;
}

// Gives a variable to kinds that were not paid as well, so that a template naming them gets "0".
// With 100 paid in "现金" and "银行卡" as a further base type, the result is 现金 = 100, 银行卡 = 0 and,
// unless it is listed among the ids, 储值卡 = 0. The payments come first and are passed on unchanged.
QList<std::pair<QString, QString>>
TCashPrintBehavior::PaymentVariables(const QList<std::pair<QString, QString>>& aPayments,
                                     const QStringList& aCheckoutTypeNames,
                                     const QStringList& aCheckoutTypeIDs)
{
    QList<std::pair<QString, QString>> variables = aPayments;
    QStringList named;
    for (const auto& payment : aPayments)
        named << payment.first;
    for (const QString& type : aCheckoutTypeNames)
        if (!type.isEmpty() && !named.contains(type)) {
            variables.append({type, u"0"_s});
            named << type;
        }
    for (const QString& type : {u"现金"_s, u"储值卡"_s, u"银行卡"_s})
        if (!named.contains(type) && !aCheckoutTypeIDs.contains(type)) {
            variables.append({type, u"0"_s});
            named << type;
        }
    return variables;
}

void TCashPrintBehavior::PrintCheckOut(bool aIsPreview, const QString& aMemoGathering,
                                       const QString& aMemoChange, const QString& aType,
                                       int aPrintPages, const QString& SplitReceiveID,
                                       bool IsViewCardPrint)
{
    const TPrinterSelection printer(cpPrinter(IsViewCardPrint));
    const TOpenForPrint client(CdsDataSet(&TCdsDSSM::cdsClient), false);
    const TOpenForPrint checkout(CdsDataSet(&TCdsDSSM::cdsCheckOut), false);
    const TOpenForPrint cards(CdsDataSet(&TCdsDSSM::cdsMemberByTime), false);
    // Unlike the three above, the payment dataset stays open after the print when it was opened
    // here.
    const TOpenForPrint payments(CdsDataSet(&TCdsDSSM::cdsCheckoutPayment), true);
    // Runs ahead of CopyFromBill, so whatever it updates in the bill is in place when the copy is
    // taken.
    TCashCalcBehavior::CalcGoodsType1Sum();
    // The lines of the receive split off are not printed; the filter stays, as the window
    // shows the bill without them.
    if (TClientDataSet* consume = TCashBaseBehavior::ConsumeCds();
        !SplitReceiveID.isEmpty() && cpOpen(consume)) {
        QString quoted = SplitReceiveID;
        // Doubling the quotes keeps the filter expression whole: an id A'1 becomes 'A''1'.
        quoted.replace(u'\'', u"''"_s);
        consume->SetFilter(u"F_ReceiveID <> '"_s + quoted + u'\'');
        consume->SetFiltered(true);
    }
    // Errors of the template, the server or the printer end here as a message to the cashier and
    // do not reach the caller.
    try {
        TCheckoutPrintSet set;
        set.CopyFromBill();
        TReceiptRequest request;
        request.preview = aIsPreview;
        request.memoGathering = aMemoGathering;
        request.memoChange = aMemoChange;
        request.type = aType;
        request.pages = aPrintPages;
        request.viewCard = IsViewCardPrint;
        cpPrintReceipt(set, request);
    } catch (const std::exception& e) {
        cpShowPrintError(exceptionMessage(e));
    }
}

// Prints from the checkout as the server has it, without the bill in the window. Failures are
// logged and returned as false instead of being shown. The request's preview flag keeps its
// default, so this is always a real print and is counted when print counts are in use.
bool TCashPrintBehavior::PrintCheckOutByID(const QString& aCheckOutID,
                                           const QString& aMemoGathering,
                                           const QString& aMemoChange, const QString& aType,
                                           int aPrintPages)
{
    const TPrinterSelection printer(cpPrinter(false));
    try {
        TCheckoutPrintSet set;
        if (!set.LoadFromServer(aCheckOutID)) {
            LogError(u"[PrintCheckOutByID] 没有结账单 "_s + aCheckOutID);
            return false;
        }
        TReceiptRequest request;
        request.memoGathering = aMemoGathering;
        request.memoChange = aMemoChange;
        request.type = aType;
        request.pages = aPrintPages;
        return cpPrintReceipt(set, request);
    } catch (const std::exception& e) {
        LogError(u"[PrintCheckOutByID] "_s + aCheckOutID + u": "_s + exceptionMessage(e));
        return false;
    }
}

// Finds what was charged since the rows were last stored. A new line of 2 gives 2, a line raised
// from 1 to 3 gives 2, and one lowered from 3 to 1 gives nothing. Walks aConsume itself and leaves
// its cursor at the end.
QList<TCashPrintBehavior::TChargedLine> TCashPrintBehavior::ChargedLines(TClientDataSet& aConsume)
{
    QList<TChargedLine> out;
    if (!aConsume.Active())
        return out;
    const TField* goods = aConsume.FindField(u"F_GOODSID"_s);
    const TField* amount = aConsume.FindField(u"F_AMOUNT"_s);
    const TField* id = aConsume.FindField(u"F_ID"_s);
    if (!goods || !amount)
        return out;
    for (aConsume.First(); !aConsume.Eof(); aConsume.Next()) {
        TChargedLine line{id ? id->AsString() : QString(), goods->AsString(), 0};
        // Amounts are cut to whole numbers before they are compared, so going from 2 to 2.5
        // charges nothing new.
        const int now = int(amount->AsCurrency().truncated());
        switch (aConsume.UpdateStatus()) {
        case usInserted:
            line.Amount = now;
            break;
        case usModified: {
            const OleVariant oldGoods = goods->OldValue();
            // Other goods on the same line count as a fresh charge with the full amount, whatever
            // the amount was before.
            if (!oldGoods.isNull() && oldGoods.toString() != line.GoodsID) {
                line.Amount = now;
                break;
            }
            const OleVariant oldAmount = amount->OldValue();
            const int before = oldAmount.isNull() ? 0 : int(oldAmount.toCurrency().truncated());
            // Leaves the switch and goes on with the next row, so a line that did not grow never
            // reaches the output.
            if (now <= before)
                continue;
            line.Amount = now - before;
            break;
        }
        // Rows that were neither added nor changed have nothing new to print.
        default:
            continue;
        }
        out << line;
    }
    return out;
}

// Plays a voice and prints a slip for each charged line of the tea kinds. The room and the hand
// tag come from the current row of the receive dataset and are the same for all lines.
void TCashPrintBehavior::PrintChargeTea()
{
    bool anyPicked = false;
    const QList<TChargedLine> lines =
        cpChargedOfKind(gShopWorkerQueueParameter.ChargeTeaPrintGoodsTypeIDs, anyPicked);
    TClientDataSet* receive = TCashBaseBehavior::ReceiveCds();
    const QString roomID = cpText(receive, u"F_ROOMID"_s);
    const QString roomShow = cpText(receive, u"F_ROOMSHOWID"_s);
    const QString tagShow = cpText(receive, u"F_HANDBRANDSHOWID"_s);
    for (const TChargedLine& line : lines) {
        TKivService::PlayVoice(gSpeakOption.TeaRizivToSpeak, QString(), roomShow, QString(),
                               line.GoodsID, true, 0);
        const QString xml = TKivService::EncTeaPrintXMLStr(
            roomShow, tagShow, cpGoodsField(line.GoodsID, u"F_Name"_s), QString(), line.Amount,
            gUserName, QString());
        TKivService::SendMsgToPrint(u"茶水"_s, QString(), xml, line.GoodsID, roomID);
    }
    // Sent once per call and not per line. It depends on whether anything was charged, not on
    // whether one of the lines was of a tea kind.
    if (anyPicked)
        TKivService::SendXunLingRemindData(roomID, u"送茶水"_s, u"F"_s, 0);
}

void TCashPrintBehavior::PrintChargeConsumeSpice()
{
    bool anyPicked = false;
    const QList<TChargedLine> lines =
        cpChargedOfKind(gShopWorkerQueueParameter.ChargeConsumeSpicePrintGoodsTypeIDs, anyPicked);
    TClientDataSet* receive = TCashBaseBehavior::ReceiveCds();
    const QString roomID = cpText(receive, u"F_ROOMID"_s);
    const QString roomShow = cpText(receive, u"F_ROOMSHOWID"_s);
    const QString tagShow = GetHandBrandShowIDByID(cpText(receive, u"F_HANDBRANDID"_s));
    TClientDataSet* workers = TCashBaseBehavior::ConsumeWorkerCds();
    // The worker is found in two steps: the line's id leads to its row among the bill's workers,
    // and that row's F_WORKERID is matched with F_ARCHIVESID in the name list to get F_ID. A line
    // without a worker prints with an empty one.
    for (const TChargedLine& line : lines) {
        // The technician's number on the line, shown as the worker list's id.
        const QString worker =
            cpLookUp(CdsDataSet(&TCdsDSSM::cdsWorkerNameList), u"F_ARCHIVESID"_s,
                     cpLookUp(workers, u"F_CONSUMEID"_s, line.ConsumeID, u"F_WORKERID"_s),
                     u"F_ID"_s);
        const QString xml = TKivService::EncConsumeSpicePrintXMLStr(
            roomShow, cpGoodsField(line.GoodsID, u"F_Name"_s), QString(), line.Amount, worker,
            tagShow, QString());
        TKivService::SendMsgToPrint(u"药水"_s, QString(), xml, line.GoodsID, roomID);
    }
}

// Sends a card when the worker of an existing row has been replaced by another. A row that is new,
// or that had no worker before, sends nothing.
void TCashPrintBehavior::PrintSatisfyCard()
{
    TClientDataSet* workers = TCashBaseBehavior::ConsumeWorkerCds();
    if (gShopWorkerQueueParameter.IsUseSatisfyCard != 1 || !cpOpen(workers) ||
        workers->ChangeCount() == 0)
        return;
    TClientDataSet rows;
    // Taken from a copy, so the loop does not move the cursor of the bill's worker rows.
    rows.SetData(workers->Data());
    TClientDataSet* consume = TCashBaseBehavior::ConsumeCds();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        if (rows.UpdateStatus() != usModified)
            continue;
        const TField* worker = rows.FindField(u"F_WORKERID"_s);
        const OleVariant old = worker ? worker->OldValue() : OleVariant();
        if (!worker || old.isNull() || old.toString() == worker->AsString())
            continue;
        QString goods, named, hand, consumeWorker;
        if (!TWorkerQueueRuleClient().GetSatisfyCardDataByConsumeWorkerID(
                gShopID, QString(), cpText(&rows, u"F_ID"_s), true, goods, named, hand,
                consumeWorker))
            return;
        // Everything except "0" counts as named, the empty text included.
        const QString kind = named != u"0"_s ? u"点钟"_s : u"排钟"_s;
        // The room of the line's bill, by its show number.
        const QString receive =
            cpLookUp(consume, u"F_ID"_s, cpText(&rows, u"F_CONSUMEID"_s), u"F_RECEIVEID"_s);
        // The way to the room leads from the worker row to its consume line, from there to the
        // receive and on to the room id. A miss at one step carries an empty key through the rest.
        const QString room = GetRoomShowIDByID(
            cpLookUp(TCashBaseBehavior::ReceiveCds(), u"F_ID"_s, receive, u"F_ROOMID"_s));
        TKivService::SendSatisfyToService(
            room, consumeWorker, FindWorkerIDByArchivesID(worker->AsString()), goods, hand, kind);
    }
}

void TCashPrintBehavior::PrintShoesCheckout(const QString& CheckOutID, const QString& RoomShowID,
                                            const QString& HandbrandShowID)
{
    // Fetched before the lock below is taken, because AppPath() locks the same mutex and would
    // wait for itself.
    const QString appPath = AppPath();
    bool print = false;
    {
        QMutexLocker lock(&gPrintMutex);
        // Check and read happen under one lock, so two threads printing their first slip at once
        // read the file a single time. A missing key is written as false, which makes the option
        // visible in System.ini.
        if (!gShoesPrint) {
            const TIniFile ini(appPath + u"System.ini"_s);
            if (!ini.ValueExists(u"Option"_s, u"IsShoesPrintCheckout"_s))
                ini.WriteBool(u"Option"_s, u"IsShoesPrintCheckout"_s, false);
            gShoesPrint = ini.ReadBool(u"Option"_s, u"IsShoesPrintCheckout"_s, false);
        }
        print = *gShoesPrint;
    }
    if (!print || !CdsDSSM)
        return;
    TClientDataSet& slip = *CdsDSSM->cdsCheckoutShoesPrint;
    if (!slip.Active())
        slip.CreateDataSet();
    // The dataset is kept between calls, so it is emptied first and the slip shows just this one
    // checkout.
    slip.EmptyDataSet();
    slip.Append();
    slip.FieldByName(u"F_CHECKOUTID"_s)->SetAsString(CheckOutID);
    slip.FieldByName(u"F_ROOMID"_s)->SetAsString(RoomShowID);
    slip.FieldByName(u"F_HANDBRANDID"_s)->SetAsString(HandbrandShowID);
    slip.FieldByName(u"F_DATETIME"_s)->SetAsDateTime(Clock::now());
    slip.Post();
    // A reference to the module's own report object, not a copy: the layout loaded here stays in
    // it after the call.
    TReport& report = CdsDSSM->frxrCheckoutShoesPrint;
    const QString file = appPath + u"Report/ServicePrintCheckOutData.fr3"_s;
    // Without the shop's own layout the module's built-in one prints.
    if (QFileInfo::exists(file))
        report.LoadFromFile(file);
    else
        report.LoadFromXml(TCdsDSSMReports::CheckoutShoesPrintTemplate(), u"结帐信息单"_s);
    // The layout is loaded by now, and the data has to be bound before PrepareReport builds the
    // pages from it.
    CdsDSSM->BindReportDataSets(report);
    report.PrepareReport();
    TReportJob job;
    // The printer is named in the job itself here, while the receipts choose theirs through
    // TPrinterSelection.
    job.printerName = TAppInfo(appPath).CheckOutPrinter();
    TReportOutput::Run(report, job);
}

// The next PrintShoesCheckout reads System.ini again, from the program folder that is set by then.
void TCashPrintBehavior::ForgetShoesPrintSetting()
{
    QMutexLocker lock(&gPrintMutex);
    gShoesPrint.reset();
}
