/*
 * Holds a shop's printers and routing rows in client data sets and carries them between the rule
 * clients and the window's grids. Loading spreads the comma-separated printer keys of a routing
 * row over 1/0 columns; saving folds the cells back into a list and sends only the changes. The
 * steps depend on each other: printers give the columns, and the columns and subcategories must be
 * there before routes are filled in. New printers and new routes draw negative placeholder keys
 * from one counter, and FillNewAutoIDs is run on the rows before they are sent. Loaded printers
 * and routing rows are also copied to the shared data sets when those exist.
 */
#include "PrinterBrowseLogic.h"

#include "AppInfo.h"
#include "Exception.h"
#include "MessageBox.h"
#include "NewRowIds.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedMemoryDataUnt.h"
#include "proxies/GoodsType1RuleClient.h"
#include "proxies/PrinterRuleClient.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace {

constexpr int kPrinterTable = 107;      // T_PRINTER
constexpr int kPrinterSetUpTable = 108; // T_PRINTERSETUP

bool printerRowEditing(const TClientDataSet& aRows)
{
    // Such a row is not posted yet. The save methods post it first, so that it counts in
    // ChangeCount() and is part of the delta.
    return aRows.State() == dsEdit || aRows.State() == dsInsert;
}

void setPrinterRows(TClientDataSet& aRows, const OleVariant& aData)
{
    // Closed first so that the new rows replace the old ones whole; the check after SetData()
    // opens the set only if it is not open already.
    aRows.Close();
    aRows.SetData(aData);
    if (!aRows.Active())
        aRows.Open();
}

void copyPrinterRows(TClientDataSet* aShared, TClientDataSet& aRows)
{
    // The target is the first argument. A null one means there is no shared set to keep in step.
    if (aShared)
        setPrinterRows(*aShared, aRows.Data());
}

// Name and key of a look-up list.
QString printerLookUp(TClientDataSet* aRows, const QString& aValue, const QString& aFrom,
                      const QString& aTo)
{
    // No list, a closed list and a blank value all give an empty string, the same answer as no
    // match.
    if (!aRows || !aRows->Active() || aValue.trimmed().isEmpty())
        return {};
    // The search runs on a copy, so the cursor of the live or shared set stays where its users
    // left it.
    TClientDataSet copy;
    copy.SetData(aRows->Data());
    if (!copy.Active())
        copy.Open();
    // Both sides are trimmed, so "3 " finds "3". With duplicate names the first row wins.
    for (copy.First(); !copy.Eof(); copy.Next())
        if (copy.FieldByName(aFrom)->AsString().trimmed() == aValue.trimmed())
            return copy.FieldByName(aTo)->AsString().trimmed();
    return {};
}

QStringList printerNames(TClientDataSet* aRows)
{
    // Names keep the order of the rows and are not trimmed; a missing or closed list gives no
    // names.
    QStringList n;
    if (!aRows || !aRows->Active())
        return n;
    TClientDataSet copy;
    copy.SetData(aRows->Data());
    if (!copy.Active())
        copy.Open();
    for (copy.First(); !copy.Eof(); copy.Next())
        n << copy.FieldByName(u"F_NAME")->AsString();
    return n;
}

void printerNothingChanged()
{
    // Ends the save by exception, so nothing is sent and the window shows no saved tip.
    throw Exception(u"您未进行任何数据修改!"_s);
}

} // namespace

TPrinterBrowseLogic::TPrinterBrowseLogic() = default;

QStringList TPrinterBrowseLogic::PrintTypes()
{
    QStringList types{u"呼叫"_s};
    // Without an open call list only "呼叫" and the eight fixed kinds are offered. A call named "加水"
    // adds "呼叫-加水" between them.
    if (TClientDataSet* calls = CdsDSSM ? CdsDSSM->cdsCall : nullptr; calls && calls->Active()) {
        TClientDataSet copy;
        copy.SetData(calls->Data());
        if (!copy.Active())
            copy.Open();
        for (copy.First(); !copy.Eof(); copy.Next()) {
            const QString name = copy.FieldByName(u"F_SHOWNAME")->AsString().trimmed();
            if (name != u"取消"_s && name != u"静音"_s)
                types << u"呼叫-"_s + name;
        }
    }
    types << u"茶水"_s << u"满意卡"_s << u"鞋吧结账单"_s << u"项目核对单"_s << u"提醒-加茶水"_s
          << u"清水"_s << u"清洁单"_s << u"药水"_s;
    return types;
}

QStringList TPrinterBrowseLogic::PrinterKeys(const QString& aPrinters)
{
    QStringList keys;
    // Blanks and empty pieces are dropped: "12, 3,," gives "12" and "3".
    for (const QString& k : aPrinters.split(u','))
        if (!k.trimmed().isEmpty())
            keys << k.trimmed();
    return keys;
}

void TPrinterBrowseLogic::Refresh()
{
    // The order matters. BuildGrid() reads the printers loaded here and leaves the routing grid
    // empty; LoadRoutes() then fills it and needs the subcategories to turn ids into names.
    LoadPrinters();
    setPrinterRows(cdsGoodsType1, TGoodsType1RuleClient().GetAllSale(false));
    BuildGrid();
    LoadRoutes();
}

void TPrinterBrowseLogic::LoadPrinters()
{
    setPrinterRows(cdsPrinter, TPrinterRuleClient().GetAll(gShopID.trimmed()));
    copyPrinterRows(CdsDSSM ? CdsDSSM->cdsPrinter : nullptr, cdsPrinter);
    const std::pair<const char16_t*, const char16_t*> labels[] = {
        {u"F_NAME", u"显示名称"}, {u"F_PRINTERNAME", u"打印机名"}, {u"F_SHOPID", u"店号"}};
    for (const auto& [field, label] : labels)
        if (TField* f = cdsPrinter.FindField(field))
            f->SetDisplayLabel(QString::fromUtf16(label));
}

void TPrinterBrowseLogic::BuildGrid()
{
    m_columns.clear();
    // A copy is walked, so the printers tab keeps its current row.
    TClientDataSet printers;
    printers.SetData(cdsPrinter.Data());
    if (!printers.Active())
        printers.Open();
    for (printers.First(); !printers.Eof(); printers.Next()) {
        const int key = printers.FieldByName(u"F_AUTOID")->AsInteger();
        // Saved printers only: a new one has no key a routing row could name yet.
        if (key > 0)
            m_columns.append({key, u"P%1"_s.arg(key), printers.FieldByName(u"F_NAME")->AsString()});
    }
    TClientDataSet& g = cdsPrinterSetUpConfig;
    // The old fields and definitions must go first, or the columns of the former printers would
    // still be there when the new ones are added.
    g.Close();
    g.ClearFields();
    g.FieldDefs().clear();
    g.AddFieldDef(u"编号"_s, ftInteger);
    g.AddFieldDef(u"项目小类"_s, ftString, 20);
    g.AddFieldDef(u"房间类型"_s, ftString, 20);
    g.AddFieldDef(u"店号"_s, ftString, 10);
    g.AddFieldDef(u"打印类型"_s, ftString, 40);
    g.AddFieldDef(u"房间区域"_s, ftString, 80);
    g.AddFieldDef(u"页数"_s, ftInteger);
    g.AddFieldDef(u"备注"_s, ftString, 200);
    // One integer field per printer, holding 1 when the route prints there and 0 when not.
    for (const TPrinterColumn& c : m_columns)
        g.AddFieldDef(c.field, ftInteger);
    // Opens the grid without rows, so whoever calls this has to load the routes afterwards.
    g.CreateDataSet();
}

void TPrinterBrowseLogic::LoadRoutes()
{
    setPrinterRows(cdsPrinterSetUp, TPrinterRuleClient().GetAllPrinterSetUp(gShopID.trimmed()));
    copyPrinterRows(CdsDSSM ? CdsDSSM->cdsPrinterSetUp : nullptr, cdsPrinterSetUp);
    TClientDataSet& g = cdsPrinterSetUpConfig;
    // Covers a call made before any grid was built; otherwise the present columns are reused and
    // only the rows are replaced.
    if (!g.Active())
        BuildGrid();
    g.EmptyDataSet();
    TClientDataSet& r = cdsPrinterSetUp;
    for (r.First(); !r.Eof(); r.Next()) {
        const QStringList keys = PrinterKeys(r.FieldByName(u"F_PRINTERS")->AsString());
        g.Append();
        g.FieldByName(u"编号")->SetAsInteger(r.FieldByName(u"F_AUTOID")->AsInteger());
        g.FieldByName(u"项目小类")
            ->SetAsString(nameOfGoodsType(r.FieldByName(u"F_GOODSTYPE1ID")->AsString()));
        g.FieldByName(u"房间类型")
            ->SetAsString(nameOfRoomType(r.FieldByName(u"F_ROOMTYPEID")->AsString()));
        g.FieldByName(u"店号")->SetAsString(r.FieldByName(u"F_SHOPID")->AsString());
        g.FieldByName(u"打印类型")->SetAsString(r.FieldByName(u"F_TYPE")->AsString());
        g.FieldByName(u"房间区域")->SetAsString(r.FieldByName(u"F_ROOMAREA")->AsString());
        g.FieldByName(u"页数")->SetAsInteger(r.FieldByName(u"F_AMOUNT")->AsInteger());
        g.FieldByName(u"备注")->SetAsString(r.FieldByName(u"F_REMARK")->AsString());
        // With columns P1, P3 and P12, the list "3,12" gives 0, 1 and 1. Whole keys are compared,
        // so 12 does not tick P1.
        for (const TPrinterColumn& c : m_columns)
            g.FieldByName(c.field)->SetAsInteger(keys.contains(QString::number(c.key)) ? 1 : 0);
        g.Post();
    }
    // The rows just appended would otherwise count as the user's inserts, and CancelRoutes() would
    // empty the grid instead of returning to the loaded state.
    g.MergeChangeLog();
    g.First();
    r.First();
}

QString TPrinterBrowseLogic::nameOfGoodsType(const QString& aID)
{
    // Used when loading; idOfGoodsType() is the way back when saving. Both rest on the same list,
    // with the two fields swapped.
    return printerLookUp(&cdsGoodsType1, aID, u"F_ID"_s, u"F_NAME"_s);
}

QString TPrinterBrowseLogic::idOfGoodsType(const QString& aName)
{
    return printerLookUp(&cdsGoodsType1, aName, u"F_NAME"_s, u"F_ID"_s);
}

QString TPrinterBrowseLogic::nameOfRoomType(const QString& aID)
{
    return printerLookUp(BaseDSSM ? BaseDSSM->cdsT_ROOMTYPE : nullptr, aID, u"F_ID"_s, u"F_NAME"_s);
}

QString TPrinterBrowseLogic::idOfRoomType(const QString& aName)
{
    return printerLookUp(BaseDSSM ? BaseDSSM->cdsT_ROOMTYPE : nullptr, aName, u"F_NAME"_s,
                         u"F_ID"_s);
}

QStringList TPrinterBrowseLogic::GoodsTypeNames()
{
    return printerNames(&cdsGoodsType1);
}

QStringList TPrinterBrowseLogic::RoomTypeNames()
{
    return printerNames(BaseDSSM ? BaseDSSM->cdsT_ROOMTYPE : nullptr);
}

QStringList TPrinterBrowseLogic::RoomAreaNames()
{
    return printerNames(CdsDSSM ? CdsDSSM->cdsRoomArea : nullptr);
}

void TPrinterBrowseLogic::AppendPrinter()
{
    // The row being typed is kept before a new one is opened.
    if (printerRowEditing(cdsPrinter))
        cdsPrinter.Post();
    cdsPrinter.Append();
    // Placeholders run -10000, -9999 and so on. Being negative, they stay apart from saved keys
    // and are passed over by BuildGrid(), which makes columns for keys above 0 only.
    cdsPrinter.FieldByName(u"F_AUTOID")->SetAsInteger(m_autoID++);
    if (!gShopID.trimmed().isEmpty())
        cdsPrinter.FieldByName(u"F_SHOPID")->SetAsString(gShopID.trimmed());
}

void TPrinterBrowseLogic::DeletePrinter()
{
    // A new row not yet posted is simply given up; Delete() is for rows already in the set.
    if (cdsPrinter.State() == dsInsert) {
        cdsPrinter.Cancel();
        return;
    }
    if (cdsPrinter.Active() && !cdsPrinter.IsEmpty())
        cdsPrinter.Delete();
}

void TPrinterBrowseLogic::CancelPrinters()
{
    if (cdsPrinter.Active())
        cdsPrinter.CancelUpdates();
}

TSaveResult TPrinterBrowseLogic::SavePrinters()
{
    if (printerRowEditing(cdsPrinter))
        cdsPrinter.Post();
    // Tested after the post, so an edit still open in the row counts as a change.
    if (cdsPrinter.ChangeCount() == 0)
        printerNothingChanged();
    // Before Delta() is taken, so that the rows sent carry the keys given here.
    FillNewAutoIDs(cdsPrinter, kPrinterTable, 1);
    int errors = 0;
    QString message;
    TPrinterRuleClient().Save(cdsPrinter.Delta(), errors, message);
    // A refusal leaves the change log alone, so the user's edits stay and can be corrected and
    // saved again.
    if (errors != 0) {
        MsgBox(u"有错误产生，请检查！"_s + message);
        return TSaveResult::Refused;
    }
    cdsPrinter.MergeChangeLog();
    m_autoID = kFirstPlaceholder;
    // Reloads both tabs, as a new or renamed printer changes the routing columns. Routing edits
    // not yet saved are replaced by the server's rows.
    Refresh();
    return TSaveResult::Saved;
}

void TPrinterBrowseLogic::AppendRoute()
{
    TClientDataSet& g = cdsPrinterSetUpConfig;
    if (printerRowEditing(g))
        g.Post();
    g.Append();
    g.FieldByName(u"编号")->SetAsInteger(m_autoID++);
    // A new route starts with one page and no printer ticked, so its cells hold real numbers
    // rather than nulls.
    g.FieldByName(u"页数")->SetAsInteger(1);
    for (const TPrinterColumn& c : m_columns)
        g.FieldByName(c.field)->SetAsInteger(0);
}

void TPrinterBrowseLogic::DeleteRoute()
{
    TClientDataSet& g = cdsPrinterSetUpConfig;
    if (g.State() == dsInsert) {
        g.Cancel();
        return;
    }
    // Takes the row out of the grid only. SaveRoutes() later sees that its key is missing and
    // deletes the routing row.
    if (g.Active() && !g.IsEmpty())
        g.Delete();
}

void TPrinterBrowseLogic::CancelRoutes()
{
    // Undoes every change since the rows were last loaded, not just the one in the current row.
    if (cdsPrinterSetUpConfig.Active())
        cdsPrinterSetUpConfig.CancelUpdates();
}

TSaveResult TPrinterBrowseLogic::SaveRoutes()
{
    TClientDataSet& g = cdsPrinterSetUpConfig;
    TClientDataSet& r = cdsPrinterSetUp;
    if (printerRowEditing(g))
        g.Post();
    // The keys still in the grid; a routing row whose key is not among them was deleted by the
    // user.
    QSet<int> shown;
    for (g.First(); !g.Eof(); g.Next())
        shown.insert(g.FieldByName(u"编号")->AsInteger());
    try {
        // Next() is called only when nothing was deleted, because Delete() already brings the
        // following row up. With keys 5, 6 and 7, removing 6 lands on 7; a further step would skip
        // it.
        for (r.First(); !r.Eof();) {
            if (!shown.contains(r.FieldByName(u"F_AUTOID")->AsInteger()))
                r.Delete();
            else
                r.Next();
        }
        for (g.First(); !g.Eof(); g.Next()) {
            QStringList keys;
            // Keys come out in column order, whatever order the stored list had.
            for (const TPrinterColumn& c : m_columns)
                if (g.FieldByName(c.field)->AsInteger() == 1)
                    keys << QString::number(c.key);
            const QString printers = keys.join(u',');
            // Counts characters, commas included: 100 keys of four digits make 499 and pass, 101
            // make 504 and are refused. The exception undoes the rows already written in this run.
            if (printers.size() > kPrintersLength)
                throw Exception(
                    u"打印机太多：一行最多记%1个字符的打印机列表！"_s.arg(kPrintersLength));
            const int key = g.FieldByName(u"编号")->AsInteger();
            // A saved route is found by its key and edited; a placeholder key is not found, so the
            // row is appended under it.
            if (r.Locate(u"F_AUTOID"_s, OleVariant(key))) {
                r.Edit();
            } else {
                r.Append();
                r.FieldByName(u"F_AUTOID")->SetAsInteger(key);
                if (!gShopID.trimmed().isEmpty())
                    r.FieldByName(u"F_SHOPID")->SetAsString(gShopID.trimmed());
            }
            // A criterion cleared in the grid is cleared in the row: a row routes only by
            // what the grid shows. A value the row holds already is not written again, so
            // that a grid saved unchanged changes nothing.
            auto put = [&](const char16_t* aField, const QString& aValue) {
                TField* f = r.FieldByName(aField);
                if (f->AsString() != aValue)
                    f->SetAsString(aValue);
            };
            const QString goods = g.FieldByName(u"项目小类")->AsString().trimmed();
            const QString room = g.FieldByName(u"房间类型")->AsString().trimmed();
            // An empty cell clears the id. A name the list does not know writes nothing, and the
            // row keeps the id it had; the room type below follows the same rule.
            if (goods.isEmpty())
                put(u"F_GOODSTYPE1ID", QString());
            else if (const QString id = idOfGoodsType(goods); !id.isEmpty())
                put(u"F_GOODSTYPE1ID", id);
            if (room.isEmpty())
                put(u"F_ROOMTYPEID", QString());
            else if (const QString id = idOfRoomType(room); !id.isEmpty())
                put(u"F_ROOMTYPEID", id);
            put(u"F_REMARK", g.FieldByName(u"备注")->AsString());
            put(u"F_PRINTERS", printers);
            put(u"F_TYPE", g.FieldByName(u"打印类型")->AsString());
            put(u"F_ROOMAREA", g.FieldByName(u"房间区域")->AsString().trimmed());
            // Null is tested on its own because it reads as 0: a page count of 0 would look equal
            // and the field would stay null.
            if (TField* amount = r.FieldByName(u"F_AMOUNT");
                amount->IsNull() || amount->AsInteger() != g.FieldByName(u"页数")->AsInteger())
                amount->SetAsInteger(g.FieldByName(u"页数")->AsInteger());
            r.Post();
        }
        // Still inside the try block, so a failure here also puts the routing rows back.
        FillNewAutoIDs(r, kPrinterSetUpTable, 1);
    } catch (...) {
        // The half-built rows go; the grid keeps what the user typed.
        if (printerRowEditing(r))
            r.Cancel();
        // Cancel() drops only the row being edited; this takes back the ones already posted or
        // deleted in the loops.
        r.CancelUpdates();
        throw;
    }
    if (r.ChangeCount() == 0)
        printerNothingChanged();
    int errors = 0;
    QString message;
    TPrinterRuleClient().SavePrinterSetUp(r.Delta(), errors, message);
    if (errors != 0) {
        // The routing rows return to their loaded state while the grid keeps the user's input, so
        // the next save builds them from the grid again.
        r.CancelUpdates();
        MsgBox(u"有错误产生，请检查！"_s + message);
        return TSaveResult::Refused;
    }
    // Reads the rows back, so the grid shows the stored keys in place of the placeholders.
    LoadRoutes();
    m_autoID = kFirstPlaceholder;
    return TSaveResult::Saved;
}

void TPrinterBrowseLogic::Closed()
{
    TSharedMemoryDataRule::ReloadPrinters();
}
