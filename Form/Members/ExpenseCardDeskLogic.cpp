/*
 * Puts the server's rule proxies for cards, tags, bindings, tickets and supplements behind plain
 * functions, and prepares their rows for display and receipts. Calls that change data mostly
 * return a bool and hand the server's text back in oMessage, while read calls return a packet or
 * fill the caller's data set. The display helpers work on row copies or on field text callbacks
 * and merge the change log, so that what is shown does not turn into pending changes. Receipts go
 * through PrintReceipt, which uses a replaceable printer or the report engine.
 */
#include "ExpenseCardDeskLogic.h"

#include "AppInfo.h"
#include "CardLogRoutines.h"
#include "DefineUnt.h"
#include "Exception.h"
#include "MessageBox.h"
#include "NewRowIds.h"
#include "ReportsGateway.h"
#include "SharedLookups.h"
#include "WindowServices.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/ExpenseCardRuleClient.h"
#include "proxies/ExpenseSupplementRuleClient.h"
#include "proxies/HandBrandRuleClient.h"
#include "proxies/MasterSlaveRelationRuleClient.h"
#include "proxies/ReportPrintRuleClient.h"
#include "report/Report.h"
#include "report/ReportOutput.h"
#include "report/ReportPreviewFrm.h"
#include "report/ReportPrint.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHash>

using namespace Qt::StringLiterals;

namespace ExpenseCardDesk {

namespace {

namespace C = ExpenseCardRecord::Card;

bool loaded(TClientDataSet& aRows, const OleVariant& aData)
{
    // Closed first, so rows of an earlier load are not taken for the answer to this one. The
    // result is true when at least one row arrived.
    aRows.Close();
    aRows.SetData(aData);
    return aRows.Active() && aRows.RecordCount() > 0;
}

Currency moneyOf(TClientDataSet& aRows, QStringView aField)
{
    // A missing field and a null both count as zero.
    TField* f = aRows.FindField(aField.toString());
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

ExpenseCardRecord::TCardMoney cardMoney(TClientDataSet& aCard)
{
    // The values are matched to the struct by position, so this order has to follow the member
    // order of TCardMoney.
    return {aCard.FieldByName(C::CardID.toString())->AsString(),
            aCard.FieldByName(C::Name.toString())->AsString(),
            aCard.FieldByName(C::Type.toString())->AsString(), moneyOf(aCard, C::CanCostMoney),
            moneyOf(aCard, C::CurrentUsedMoney)};
}

// An empty result means the member was not found, which differs from a member whose balance is
// zero.
std::optional<Currency> memberBalance(const QString& aMemberID)
{
    TClientDataSet member;
    if (!loaded(member, TClientRuleClient().GetByID(aMemberID)))
        return std::nullopt;
    return moneyOf(member, u"F_CANCOSTMONEY");
}

TReceiptPrinter& printer()
{
    // An empty function here stands for the built-in report engine; PrintReceipt tests for it.
    static TReceiptPrinter p;
    return p;
}

// Picks one of three ways: a preview wins over printing, a named printer runs as a job, and
// otherwise PrintReport gets just the number of copies.
void printWithEngine(const TDeskReceipt& aReceipt)
{
    const QString path = QDir(stationFolder()).filePath(u"Report/"_s + aReceipt.Template);
    if (!QFileInfo::exists(path)) {
        MsgBox(u"报表文件不存在:Report\\"_s + aReceipt.Template, MB::OK | MB::ICONINFORMATION);
        return;
    }
    TReport report;
    report.LoadFromFile(path);
    BindReceipt(report, aReceipt);
    if (aReceipt.Preview) {
        ShowReportPreview(report);
        return;
    }
    // A Printer that is set, even to an empty name, takes this way; an unset one goes on to
    // PrintReport below.
    if (aReceipt.Printer) {
        TReportJob job;
        job.printerName = *aReceipt.Printer;
        job.copies = aReceipt.Copies;
        TReportOutput::Run(report, job);
        return;
    }
    TReportPrintOptions options;
    options.copies = aReceipt.Copies;
    PrintReport(report, options);
}

} // namespace

bool LoadTag(const QString& aShowID, TClientDataSet& aTag)
{
    return loaded(aTag, THandBrandRuleClient().GetByShowID(aShowID, gShopID));
}

bool LoadCard(const QString& aCardID, TClientDataSet& aCard)
{
    return loaded(aCard, TExpenseCardRuleClient().GetByCardID(aCardID));
}

void LoadTickets(const QString& aTagID, const QString& aGoodsID, TClientDataSet& aTickets)
{
    // The result is dropped on purpose: a tag without tickets is no failure, and callers look at
    // aTickets themselves.
    loaded(aTickets, TExpenseCardRuleClient().GetPackageTicketByCardId(gShopID, aTagID, aGoodsID));
}

// Works out the balance and name to show and writes them into the loaded card row. Where the money
// comes from depends on the card: a bound slave card brings in its master, and an unbound member
// card brings in the member's balance. Any other card goes to Spendable with its own figures
// alone.
void ShowSpendable(TClientDataSet& aCard, Currency aUsedMore)
{
    if (!aCard.Active() || aCard.RecordCount() == 0)
        return;
    ExpenseCardRecord::TCardMoney card = cardMoney(aCard);
    std::optional<ExpenseCardRecord::TCardMoney> master;
    std::optional<Currency> member;
    TClientDataSet relation;
    // A binding decides the branch by itself. When its master card cannot be loaded, master stays
    // empty and the slave card is not treated as a member card either.
    if (loaded(relation, TMasterSlaveRelationRuleClient().GetBySlaveCardID(card.CardID))) {
        TClientDataSet masterCard;
        const QString id =
            relation.FieldByName(ExpenseCardRecord::MasterSlave::MasterCardID.toString())
                ->AsString();
        if (LoadCard(id, masterCard)) {
            master = cardMoney(masterCard);
            if (master->Type == C::TypeMember)
                member = memberBalance(master->CardID);
        }
    } else if (card.Type == C::TypeMember) {
        // Adds consumption that the card row does not hold yet: with 30 used on the card and
        // aUsedMore 20, Spendable gets 50. The bound branch above leaves aUsedMore out.
        card.CurrentUsedMoney += aUsedMore;
        member = memberBalance(card.CardID);
    }
    const ExpenseCardRecord::TSpendable shown = ExpenseCardRecord::Spendable(card, master, member);
    aCard.Edit();
    aCard.FieldByName(C::CanCostMoney.toString())->SetAsCurrency(shown.Balance);
    aCard.FieldByName(C::Name.toString())->SetAsString(shown.Name);
    aCard.Post();
    // The shown values are for display, so the change log is merged to keep them out of a later
    // delta.
    aCard.MergeChangeLog();
}

// Gives a repeated request the same id, so that a retry after a failure does not use a new one.
// Just the last key is remembered: the keys A, A, B give ids 1, 1, 2, and a return to A then takes
// a third.
QString TLineIds::Take(const QString& aRequestKey)
{
    if (m_id.isEmpty() || m_key != aRequestKey) {
        m_key = aRequestKey;
        m_id = GetNewShopStringID(T_CONSUME);
    }
    return m_id;
}

bool BookDirect(const QString& aCardID, const ExpenseCardRecord::TConsumptionLine& aLine,
                const ExpenseCardRecord::TUserInfo& aWho, const OleVariant& aTickets,
                QString& oMessage)
{
    // Starting at -1 makes a call that leaves errors untouched count as a failure, since just 0 is
    // success. The other functions here with an errors variable do the same.
    int errors = -1;
    oMessage.clear();
    TExpenseCardRuleClient().SaveDirectOrderByExpenseCard(
        aCardID, ExpenseCardRecord::ConsumptionPacket({aLine}),
        ExpenseCardRecord::UserInfoPacket(aWho), aTickets, errors, oMessage);
    return errors == 0;
}

bool BindTag(const QString& aCardID, const QString& aTagID,
             const QList<ExpenseCardRecord::TConsumptionLine>& aLines,
             const ExpenseCardRecord::TUserInfo& aWho, const OleVariant& aTickets,
             QString& oMessage)
{
    int errors = -1;
    oMessage.clear();
    TExpenseCardRuleClient().BillingByHandBrandId(
        aCardID, aTagID, ExpenseCardRecord::ConsumptionPacket(aLines),
        ExpenseCardRecord::UserInfoPacket(aWho), aTickets, errors, oMessage);
    return errors == 0;
}

bool UnbindTag(const QString& aTagID, const ExpenseCardRecord::TUserInfo& aWho, QString& oMessage)
{
    int errors = -1;
    oMessage.clear();
    TExpenseCardRuleClient().CheckOutByHandBrandId(aTagID, ExpenseCardRecord::UserInfoPacket(aWho),
                                                   errors, oMessage);
    return errors == 0;
}

bool ChangeTag(const QString& aOldTagID, const QString& aNewTagID, QString& oMessage)
{
    int errors = -1;
    oMessage.clear();
    TExpenseCardRuleClient().ChangeHandBrand(aOldTagID, aNewTagID, errors, oMessage);
    return errors == 0;
}

OleVariant TagsOfCard(const QString& aCardID)
{
    return THandBrandRuleClient().GetBandByBindExpenseCardID(aCardID);
}

OleVariant TagsLike(const QString& aShowID)
{
    return THandBrandRuleClient().GetBandByHandBrand(aShowID);
}

// Fills the report from the receipt. Both the print engine and a replacement set by
// SetReceiptPrinter can use it, so the two bind the same names.
void BindReceipt(TReport& aReport, const TDeskReceipt& aReceipt)
{
    for (auto it = aReceipt.Variables.cbegin(); it != aReceipt.Variables.cend(); ++it)
        aReport.SetVariable(it.key(), it.value());
    if (aReceipt.Data)
        aReport.BindDataSet(aReceipt.DataName, aReceipt.Data);
    for (const auto& [name, data] : aReceipt.MoreData)
        aReport.BindDataSet(name, data);
    for (auto it = aReceipt.Memos.cbegin(); it != aReceipt.Memos.cend(); ++it)
        aReport.SetMemoFirstLine(it.key(), it.value());
}

void SetReceiptPrinter(TReceiptPrinter aPrinter)
{
    // Passing an empty function brings the built-in engine back.
    printer() = std::move(aPrinter);
}

void PrintReceipt(const TDeskReceipt& aReceipt)
{
    // The operation is stored: a receipt that fails is said, nothing more.
    try {
        if (printer())
            printer()(aReceipt);
        else
            printWithEngine(aReceipt);
    } catch (const std::exception& e) {
        const QString detail = exceptionMessage(e);
        // Without a FailureText the bare detail is shown as information. With one, the text comes
        // first, the detail follows on a new line when there is any, and the icon is that of an
        // error.
        if (aReceipt.FailureText.isEmpty())
            MsgBox(detail, MB::OK | MB::ICONINFORMATION);
        else
            MsgBox(detail.isEmpty() ? aReceipt.FailureText : aReceipt.FailureText + u'\n' + detail,
                   MB::OK | MB::ICONERROR);
    }
}

QString CheckoutPrinter()
{
    return TAppInfo(stationFolder()).CheckOutPrinter();
}

void DesignReceipt(QWidget* aOwner, const QString& aTemplate, const QString& aWhat)
{
    const QString file = QDir(stationFolder()).filePath(u"Report/"_s + aTemplate);
    if (!QFileInfo::exists(file)) {
        MsgBox(u"报表文件不存在, Report\\"_s + aTemplate, MB::ICONINFORMATION);
        return;
    }
    // Without a designer the station says where the layout is kept instead of doing nothing.
    if (!TReportsGateway::HasDesigner()) {
        MsgBox(u"本站没有安装报表设计器，无法设计"_s + aWhat +
                   u"。\r请用文本编辑器修改报表文件 Report\\"_s + aTemplate + u" 后重新打印。"_s,
               MB::ICONINFORMATION);
        return;
    }
    TReportsGateway::DesignTemplate(aOwner, file);
    // The process returns to the station folder, whatever the designer did to the current
    // directory.
    QDir::setCurrent(stationFolder());
}

// Text that is not a positive whole number means one copy: " 3 " gives 3, while "", "0", "-2" and
// "abc" give 1.
int CopiesOf(const QString& aText)
{
    bool ok = false;
    const int n = aText.trimmed().toInt(&ok);
    return ok && n > 0 ? n : 1;
}

} // namespace ExpenseCardDesk

namespace ExpenseCardDesk {

QString CardOfInternalCode(const QString& aInternalCode)
{
    return GetCardIDByInternalCardID(aInternalCode.trimmed());
}

void LogCard(const QString& aCardID, const QString& aUniqueCode, const QString& aContent)
{
    SaveExpenseCardLog(aCardID, aUniqueCode, aContent);
}

} // namespace ExpenseCardDesk

namespace ExpenseCardDesk {

int CardsOfUniqueCode(const QString& aUniqueCode)
{
    // A blank code counts as no card, without asking the server.
    if (aUniqueCode.trimmed().isEmpty())
        return 0;
    TClientDataSet rows;
    rows.SetData(TExpenseCardRuleClient().GetByUniqueCode(aUniqueCode));
    return rows.Active() ? rows.RecordCount() : 0;
}

QString MasterOf(const QString& aCardID)
{
    return GetMasterIDBySlaveID(aCardID).trimmed();
}

OleVariant CardLines(const QString& aCardID)
{
    return TConsumeRuleClient().GetInExpenseCardID(aCardID);
}

OleVariant CardWorkerLines(const QString& aCardID)
{
    return TConsumeRuleClient().GetConsumeWorkerByExpenseCardID(aCardID);
}

bool CheckOutCard(const QString& aCardID, QString& oMessage)
{
    int errors = -1;
    oMessage.clear();
    // The user comes from the global shop and user name, with the other two members left empty,
    // whereas UnbindTag gets its user from the caller.
    TExpenseCardRuleClient().CheckOutByExpenseCard(
        aCardID, ExpenseCardRecord::UserInfoPacket({gShopID, gUserName, {}, {}}), errors, oMessage);
    return errors == 0;
}

OleVariant BindingsOfMaster(const QString& aCardID)
{
    return TMasterSlaveRelationRuleClient().GetByMasterCardID(aCardID);
}

OleVariant BindingOfSlave(const QString& aCardID)
{
    return TMasterSlaveRelationRuleClient().GetBySlaveCardID(aCardID);
}

bool SaveSupplement(const OleVariant& aRecord, const OleVariant& aCard, const OleVariant& aPayments,
                    const QString& aCardID, bool aIsMaster, QString& oMessage)
{
    int errors = -1;
    oMessage.clear();
    TExpenseSupplementRuleClient().Save(aRecord, aCard, aPayments, aCardID, aIsMaster, errors,
                                        oMessage);
    return errors == 0;
}

QString NewId(int aTable)
{
    return GetNewShopStringID(aTable);
}

} // namespace ExpenseCardDesk

namespace ExpenseCardDesk {

OleVariant LoadSupplementRecord(const QString& aRecordID)
{
    return TExpenseSupplementRuleClient().GetByID(aRecordID);
}

} // namespace ExpenseCardDesk

namespace ExpenseCardDesk {

OleVariant SupplementPayments(const QString& aStart, const QString& aEnd, const QString& aType,
                              const QString& aShops)
{
    return TExpenseSupplementRuleClient().GetVPaymentByDateAndType(aStart, aEnd, aType, aShops);
}

bool ChangeSupplementType(const QString& aRecordID, const QString& aType, const QString& aPayText)
{
    return TExpenseSupplementRuleClient().UpdateSupplementType(aRecordID, aType, aPayText);
}

int CountPrint(const QString& aRecordID)
{
    return TReportPrintRuleClient().AddPrintLog(gShopID, u"SupplentID"_s, QString(), aRecordID,
                                                gUserName);
}

} // namespace ExpenseCardDesk

namespace ExpenseCardDesk {

void FillTicketTypes(QComboBox* aBox, TClientDataSet& aTypes)
{
    // The blank first item stands for no type chosen; its empty id makes TicketTypeMoney return
    // zero. Items are added to what the box already holds, so a second call on the same box would
    // list the types twice.
    aBox->addItem(QString(), QString());
    if (!aTypes.Active())
        return;
    for (aTypes.First(); !aTypes.Eof(); aTypes.Next()) {
        TField* shop = aTypes.FindField(u"F_SHOPID"_s);
        TField* stop = aTypes.FindField(u"F_IsStop"_s);
        const QString own = shop ? shop->AsString() : QString();
        // A stopped type is left out, and so is one that belongs to another shop. A type with an
        // empty shop is offered everywhere, and a missing field excludes nothing. The loop moves
        // the cursor of aTypes to its end.
        if ((stop && stop->AsInteger() != 0) || (!own.isEmpty() && own != gShopID))
            continue;
        aBox->addItem(aTypes.FieldByName(u"F_NAME"_s)->AsString(),
                      aTypes.FieldByName(u"F_ID"_s)->AsString());
    }
}

Currency TicketTypeMoney(const TClientDataSet& aTypes, const QString& aTypeID)
{
    if (aTypeID.isEmpty() || !aTypes.Active())
        return Currency();
    TClientDataSet walk;
    // The search runs on a cloned cursor, so the caller's data set keeps its current row; this is
    // what makes the const_cast acceptable.
    walk.CloneCursor(const_cast<TClientDataSet*>(&aTypes), true);
    return walk.Locate(u"F_ID"_s, OleVariant(aTypeID))
               ? walk.FieldByName(u"F_MONEY"_s)->AsCurrency()
               : Currency();
}

// Names the tickets on a receipt. Without ticket rows the chosen name is returned as it is; with
// them, the type of the first row gives the name, and a type that cannot be found gives an empty
// text.
QString ReceiptTicketName(TClientDataSet& aTickets, const TClientDataSet& aTypes,
                          const QString& aChosenName, int aAmount)
{
    if (!aTickets.Active() || aTickets.RecordCount() == 0)
        return aChosenName;
    aTickets.First();
    const QString type = aTickets.FieldByName(u"F_TYPE"_s)->AsString();
    TClientDataSet walk;
    if (!aTypes.Active())
        return {};
    walk.CloneCursor(const_cast<TClientDataSet*>(&aTypes), true);
    if (!walk.Locate(u"F_ID"_s, OleVariant(type)))
        return {};
    // An amount below 1 counts as 1, and the number is capped by the tickets present: 3 tickets
    // with amount 2 give " * 2", and 3 tickets with amount 5 give " * 3".
    const int n = aAmount < 1 ? 1 : aAmount;
    const int used = std::min(aTickets.RecordCount(), n);
    return walk.FieldByName(u"F_NAME"_s)->AsString() + u" * "_s + QString::number(used);
}

void ShowLineTexts(TClientDataSet& aLines)
{
    if (!aLines.Active())
        return;
    const std::pair<const char16_t*, QString (*)(const QString&)> shown[] = {
        {u"F_GOODSID", &GetGoodsNameByID},
        {u"F_HANDBRANDID", &GetHandBrandShowIDByID},
        {u"F_ROOMID", &GetRoomShowIDByID}};
    for (const auto& [name, lookUp] : shown)
        if (TField* f = aLines.FindField(QString::fromUtf16(name)))
            f->OnGetText = [lookUp](TField& aField, QString& aText, bool) {
                const QString stored = aField.AsString();
                const QString found = stored.isEmpty() ? QString() : lookUp(stored);
                // An id that the lookup does not know is shown as stored rather than as a blank.
                aText = found.isEmpty() ? stored : found;
            };
}

void ShowWorkerNumbers(TClientDataSet& aWorkers)
{
    // A closed data set or a missing field leaves everything as it was, so set the callback after
    // the rows are loaded.
    if (TField* worker = aWorkers.Active() ? aWorkers.FindField(u"F_WORKERID"_s) : nullptr)
        worker->OnGetText = [](TField& aField, QString& aText, bool) {
            const QString stored = aField.AsString();
            const QString number = stored.isEmpty() ? QString() : FindWorkerIDByArchivesID(stored);
            aText = number.isEmpty() ? stored : number;
        };
}

// Builds oLines as a copy of the stored lines with the numbers of each line's workers in one text
// field. It first collects the numbers per line id from ioWorkers, then writes them into the copy.
// ioWorkers may be changed on the way, as the loop explains.
void ShowLineWorkers(TClientDataSet& aStoredLines, TClientDataSet& ioWorkers,
                     TClientDataSet& oLines)
{
    const QString text = u"F_WORKERTEXT"_s;
    CopyWithTexts(aStoredLines, {text}, oLines);
    TField* worker = ioWorkers.Active() ? ioWorkers.FindField(u"F_WORKERID"_s) : nullptr;
    TField* line = ioWorkers.Active() ? ioWorkers.FindField(u"F_CONSUMEID"_s) : nullptr;
    // By now oLines is a complete copy, so leaving here gives the lines without collected numbers
    // instead of no lines.
    if (!worker || !line)
        return;
    QHash<QString, QStringList> numbers;
    for (ioWorkers.First(); !ioWorkers.Eof(); ioWorkers.Next()) {
        const QString stored = worker->AsString();
        QString number = FindWorkerIDByArchivesID(stored);
        // The field may hold a worker number where an archive id is expected. Stored "12" is
        // unknown as an archive id; if looking it up as a number gives "A7", the row is rewritten
        // to "A7" and "12" is shown. This way ioWorkers ends up with archive ids wherever one can
        // be found.
        if (number.isEmpty() && !stored.isEmpty()) {
            const QString archive = GetArchivesIDByWorkerID(stored);
            if (!archive.isEmpty()) {
                ioWorkers.Edit();
                worker->SetAsString(archive);
                ioWorkers.Post();
                number = stored;
            }
        }
        // A value that neither lookup knows is shown as stored. Workers 12 and 15 on the same line
        // become "12 15" after the join below.
        numbers[line->AsString()] << (number.isEmpty() ? stored : number);
    }
    // Merged so that the rewritten ids do not count as edits; changes that were already pending in
    // ioWorkers are merged along with them.
    ioWorkers.MergeChangeLog();
    ShowWorkerNumbers(ioWorkers);
    TField* id = oLines.FindField(u"F_ID"_s);
    TField* shown = oLines.FieldByName(text);
    if (!id)
        return;
    for (oLines.First(); !oLines.Eof(); oLines.Next()) {
        const QStringList of = numbers.value(id->AsString());
        // A line without workers keeps what CopyWithTexts put into the text field.
        if (of.isEmpty())
            continue;
        oLines.Edit();
        shown->SetAsString(of.join(u' '));
        oLines.Post();
    }
    oLines.MergeChangeLog();
    oLines.First();
}

// Rebuilds oCopy with the source's fields plus the named text fields, then copies the rows. oCopy
// is emptied before aSource is read, so the two must be different objects. With a closed source
// the result is an open, empty set that has just the text fields.
void CopyWithTexts(TClientDataSet& aSource, const QStringList& aTexts, TClientDataSet& oCopy)
{
    oCopy.Close();
    oCopy.ClearFields();
    // Old fields and definitions have to go first, so that the same oCopy can be filled again from
    // a source with another layout.
    oCopy.FieldDefs().clear();
    QStringList own;
    if (aSource.Active())
        for (int i = 0; i < aSource.FieldCount(); ++i) {
            const TField* f = aSource.Field(i);
            // A source field that is also named in aTexts is not copied with its own type. It is
            // created below as a string of 200, so that even a numeric field can take display
            // text.
            if (aTexts.contains(f->FieldName()))
                continue;
            oCopy.AddFieldDef(f->FieldName(), f->DataType(), f->Size());
            own << f->FieldName();
        }
    for (const QString& name : aTexts)
        oCopy.AddFieldDef(name, ftString, 200);
    oCopy.CreateDataSet();
    if (aSource.Active()) {
        TClientDataSet walk;
        // The clone does the walking, which leaves the current row of aSource where the caller had
        // it.
        walk.CloneCursor(&aSource, true);
        for (walk.First(); !walk.Eof(); walk.Next()) {
            oCopy.Append();
            for (const QString& name : own)
                oCopy.FieldByName(name)->SetValue(walk.FieldByName(name)->Value());
            for (const QString& name : aTexts)
                if (TField* f = walk.FindField(name))
                    oCopy.FieldByName(name)->SetAsString(f->AsString());
            oCopy.Post();
        }
    }
    // The appended rows would otherwise all count as inserts waiting to be saved.
    oCopy.MergeChangeLog();
    oCopy.First();
}

void ReceiptCardRow(TClientDataSet& aCard, const QList<std::pair<QString, QString>>& aTexts,
                    TClientDataSet& oRow)
{
    QStringList names;
    for (const auto& [name, text] : aTexts)
        names << name;
    // The windows hold one card, loaded by its number.
    CopyWithTexts(aCard, names, oRow);
    // An empty or closed card still gives one row, so the receipt has somewhere to take its texts
    // from.
    if (oRow.RecordCount() == 0) {
        oRow.Append();
    } else {
        oRow.First();
        oRow.Edit();
    }
    for (const auto& [name, text] : aTexts)
        oRow.FieldByName(name)->SetAsString(text);
    oRow.Post();
    oRow.MergeChangeLog();
}

} // namespace ExpenseCardDesk
