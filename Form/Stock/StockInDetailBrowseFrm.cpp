/*
 * Lists stock voucher lines of one kind (stock in, stock out or adjustment) for a range of months
 * or dates, a depot and a shop. SetTableName fixes the kind, sets the captions and rights that go
 * with it and runs Load, which reads the filter boxes, queries the lines and rebuilds the grid's
 * columns and footers. Adding and editing go through openEditor, which reloads the list
 * afterwards; deleting calls the server first and then removes the local row. Only lines of the
 * current month can be edited or deleted.
 */
#include "StockInDetailBrowseFrm.h"

#include "StockInDetailEditFrm.h"

#include "AppInfo.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "stock/StockQueryLogic.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace stock_in_detail_browse {

// What differs between the kinds: the window's caption, the numbers of the rights to add and to
// delete, and the export file's name.
struct KindLook
{
    QString caption;
    int add, remove;
    QString exportName;
};

// A name other than the two tested gets the stock-in look, matching the fallback in SetTableName.
KindLook lookOf(const QString& aKind)
{
    if (aKind == u"TAKEOUTDETAIL"_s)
        return {u"出库单查询"_s, 47, 48, u"出库单.xlsx"_s};
    if (aKind == u"ADJUSTDETAIL"_s)
        return {u"调整单查询"_s, 50, 51, u"调整单.xlsx"_s};
    return {u"入库单查询"_s, 44, 45, u"入库单.xlsx"_s};
}

// An absent or null field counts as zero, so a line without a price gets money 0 instead of
// failing.
Currency lineFigureOf(const TClientDataSet& ds, QStringView field)
{
    const TField* f = ds.FindField(field);
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

// The name of a shop of the shared shop list; empty when it is not there.
QString voucherShopName(const QString& aShopID)
{
    if (!CdsDSSM || !CdsDSSM->cdsShop->Active())
        return {};
    TClientDataSet shops;
    // The search runs on a clone, so the shared shop list's own cursor stays where its other users
    // left it.
    shops.CloneCursor(CdsDSSM->cdsShop, true);
    return shops.Locate(u"F_ID"_s, OleVariant(aShopID)) ? shops.FieldByName(u"F_NAME")->AsString()
                                                        : QString();
}

} // namespace stock_in_detail_browse

using namespace stock_in_detail_browse;

// Builds the filters and buttons, then calls SetTableName as the last step. That call already
// loads rows and reads the boxes, so a control that Load uses must be created before it.
TStockInDetailBrowseForm::TStockInDetailBrowseForm(QWidget* parent)
    : TStockListForm(parent, u"StockInDetailBrowseForm"_s, u"入库单查询"_s, u"入库单.xlsx"_s)
{
    const OleVariant months = StockQuery::Months();
    rbMonth = new QRadioButton(u"按月份"_s, this);
    rbMonth->setObjectName(u"rbMonth"_s);
    rbMonth->setChecked(true);
    rbDate = new QRadioButton(u"按日期"_s, this);
    rbDate->setObjectName(u"rbDate"_s);
    dblcehStartMonth = MonthBox(this, u"dblcehStartMonth"_s, months, gCurMonth);
    dblcehEndMonth = MonthBox(this, u"dblcehEndMonth"_s, months, gCurMonth);
    const auto datePicker = [this](const QString& aName, QDate aDate) {
        auto* d = new QDateEdit(aDate, this);
        d->setObjectName(aName);
        d->setDisplayFormat(u"yyyy-MM-dd"_s);
        d->setCalendarPopup(true);
        return d;
    };
    chkStartDate = new QCheckBox(this);
    chkStartDate->setObjectName(u"chkStartDate"_s);
    chkStartDate->setChecked(true);
    dtpStartDate = datePicker(u"dtpStartDate"_s, QDate::currentDate().addDays(-30));
    chkEndDate = new QCheckBox(this);
    chkEndDate->setObjectName(u"chkEndDate"_s);
    chkEndDate->setChecked(true);
    dtpEndDate = datePicker(u"dtpEndDate"_s, QDate::currentDate());
    cxlcbDepot = new QComboBox(this);
    cxlcbDepot->setObjectName(u"cxlcbDepot"_s);
    cxlcbDepot->setMinimumWidth(110);
    FillBox(cxlcbDepot, StockQuery::AllDepots(), true);
    const int depot = cxlcbDepot->findData(TAppInfo().DefaultDeportID());
    // Without the default depot in the list, entry 1 is taken if there is one, otherwise entry 0.
    cxlcbDepot->setCurrentIndex(depot >= 0 ? depot : (cxlcbDepot->count() > 1 ? 1 : 0));
    dblcehShop = new QComboBox(this);
    dblcehShop->setObjectName(u"dblcehShop"_s);
    dblcehShop->setEditable(true);
    dblcehShop->setMinimumWidth(90);
    dblcehShop->addItem(QString());
    if (CdsDSSM && CdsDSSM->cdsShop->Active())
        for (CdsDSSM->cdsShop->First(); !CdsDSSM->cdsShop->Eof(); CdsDSSM->cdsShop->Next())
            dblcehShop->addItem(CdsDSSM->cdsShop->FieldByName(u"F_ID")->AsString().trimmed());
    // The box is editable, so the station's shop is shown even when the shared list does not
    // contain it.
    dblcehShop->setCurrentText(gShopID);

    AddFilter({}, rbMonth);
    AddFilter(u"从"_s, dblcehStartMonth);
    AddFilter(u"到"_s, dblcehEndMonth);
    AddFilter({}, rbDate);
    AddFilter({}, chkStartDate);
    AddFilter({}, dtpStartDate);
    AddFilter(u"到"_s, chkEndDate);
    AddFilter({}, dtpEndDate);
    AddFilter(u"仓库"_s, cxlcbDepot);
    AddFilter(u"店号"_s, dblcehShop);
    Filters()->addStretch(1);

    bbtnRefresh = AddButton(u"刷新(&F)"_s, u"bbtnRefresh"_s);
    bbtnAdd = AddButton(u"新增(&A)"_s, u"bbtnAdd"_s);
    bbtnEdit = AddButton(u"编辑(&E)"_s, u"bbtnEdit"_s);
    bbtnDelete = AddButton(u"删除(&D)"_s, u"bbtnDelete"_s);
    bbtnPrint = AddButton(u"打印(&P)"_s, u"bbtnPrint"_s);
    AddGridButtons();
    KeepLayout(u"StockInDetailBrowsebtvStockInDetail.ini"_s,
               u"您真的要还原表格吗？\r还原后窗体会自动关闭!"_s);
    bbtnExcel = AddButton(u"导出Excel"_s, u"bbtnExcel"_s);
    bbtnClose = AddButton(u"返回(&R)"_s, u"bbtnClose"_s);
    guardedConnect(bbtnRefresh, &QPushButton::clicked, this, [this] { Load(); });
    guardedConnect(bbtnAdd, &QPushButton::clicked, this, [this] { AddVoucher(); });
    guardedConnect(bbtnEdit, &QPushButton::clicked, this, [this] { EditLine(); });
    guardedConnect(bbtnDelete, &QPushButton::clicked, this, [this] { DeleteLine(); });
    guardedConnect(bbtnPrint, &QPushButton::clicked, this, [this] { PrintList(); });
    guardedConnect(bbtnExcel, &QPushButton::clicked, this, [this] { ExportRows(); });
    connect(bbtnClose, &QPushButton::clicked, this, &QDialog::reject);
    guardedConnect(grid->view(), &QTableView::doubleClicked, this, [this] { EditLine(); });
    // Held as a function so that a caller can replace how the editor is shown; openEditor runs it
    // between preparing the editor and reloading.
    ShowEditor = [](TStockInDetailEdiTForm& aEditor) { aEditor.exec(); };
    SetTableName(m_kind);
}

void TStockInDetailBrowseForm::SetTableName(const QString& aTableName)
{
    // Unknown names fall back to STOCKINDETAIL, so m_kind is one of three values and the later
    // comparisons need no further case.
    m_kind = (aTableName == u"TAKEOUTDETAIL"_s || aTableName == u"ADJUSTDETAIL"_s)
                 ? aTableName
                 : u"STOCKINDETAIL"_s;
    const KindLook look = lookOf(m_kind);
    setWindowTitle(look.caption);
    SetOriginCaption(look.caption);
    dblcehShop->setEnabled(HasRight(23));
    bbtnAdd->setEnabled(HasRight(look.add));
    bbtnDelete->setEnabled(HasRight(look.remove));
    // The load comes after m_kind is set because the query and the columns depend on it. The
    // constructor has already loaded stock-in lines, so choosing another kind queries again.
    Load();
    UseSearchBar(u"V_StockInDetail"_s);
}

void TStockInDetailBrowseForm::Load()
{
    const KindLook look = lookOf(m_kind);
    const bool byDate = rbDate->isChecked();
    // In date mode an unticked box opens that end of the range: with only the end ticked at
    // 2024-03-31, the query gets 1900-01-01 to 2024-03-31. In month mode the texts of the month
    // boxes are sent instead.
    const QString start =
        byDate ? (chkStartDate->isChecked() ? dtpStartDate->date().toString(u"yyyy-MM-dd"_s)
                                            : u"1900-01-01"_s)
               : dblcehStartMonth->currentText().trimmed();
    const QString end =
        byDate ? (chkEndDate->isChecked() ? dtpEndDate->date().toString(u"yyyy-MM-dd"_s)
                                          : u"3000-01-01"_s)
               : dblcehEndMonth->currentText().trimmed();
    // An empty depot text sends no depot, whatever data the entry carries.
    const QString depot =
        cxlcbDepot->currentText().isEmpty() ? QString() : cxlcbDepot->currentData().toString();
    const QString shop = dblcehShop->currentText().trimmed();
    LastSent = {m_kind, start, end, shop, depot};
    // F_MONEY is worked out here for each row: a unit price of 2.50 and an amount of 4 give 10.00.
    LoadRows(StockQuery::VoucherLines(m_kind, byDate, start, end, shop, depot), {{u"F_MONEY"_s, 0}},
             [](TClientDataSet& ds) {
                 ds.FieldByName(u"F_MONEY")
                     ->SetAsCurrency(lineFigureOf(ds, u"F_GOODUNITPRICE") *
                                     lineFigureOf(ds, u"F_UNITAMOUNT"));
             });
    const bool shown = HasRight(175);
    // Without right 175 only the displayed text of price and money is replaced; the values in the
    // rows stay, so the totals need their own check below.
    if (!shown)
        for (const QString& f : {u"F_GOODUNITPRICE"_s, u"F_MONEY"_s})
            if (TField* field = rows.FindField(f))
                field->OnGetText = [](TField&, QString& text, bool) { text = u"***"_s; };
    QList<TGridColumn> columns = {
        {u"F_MONTH"_s, u"月份"_s},          {u"F_ID"_s, u"单据号码"_s},
        {u"F_SNID"_s, u"SN编号"_s},         {u"F_DATE"_s, u"日期"_s},
        {u"F_DEPOTNAME"_s, u"仓库"_s},      {u"F_GOODSID"_s, u"产品编号"_s},
        {u"F_GOODSNAME"_s, u"名称"_s},      {u"f_unitname"_s, u"单位"_s},
        {u"F_UNITAMOUNT"_s, u"数量"_s},     {u"F_GOODUNITPRICE"_s, u"单价"_s},
        {u"F_GOODSTYPE1NAME"_s, u"小类"_s}, {u"F_WORKERID"_s, u"工号"_s},
        {u"F_WORKERNAME"_s, u"员工"_s},     {u"F_REMARK"_s, u"备注"_s},
        {u"F_USERNAME"_s, u"操作员"_s},     {u"F_SHOPID"_s, u"店号"_s}};
    if (m_kind == u"STOCKINDETAIL"_s)
        columns.append({u"F_SUPPLIERNAME"_s, u"供应商"_s});
    columns.append({{u"F_TYPENAME"_s, u"开单类型"_s}, {u"F_MONEY"_s, u"金额"_s}});
    // The columns listed are candidates. One whose field the loaded rows lack is left out, so the
    // three kinds can share the list.
    QList<TGridColumn> present;
    for (const TGridColumn& c : std::as_const(columns))
        if (rows.FindField(c.fieldName))
            present.append(c);
    grid->model()->setColumns(present);
    QList<TGridFooter> footers = {{u"F_MONTH"_s, TGridFooter::Count, u"合计:0"_s},
                                  {u"F_UNITAMOUNT"_s, TGridFooter::Sum, u"0.00"_s}};
    // The sum would give away the masked money, so its footer appears only with right 175.
    if (shown)
        footers.append({u"F_MONEY"_s, TGridFooter::Sum, u"0.00"_s});
    grid->model()->setFooters(footers);
    grid->updateStrips();
    grid->view()->resizeColumnsToContents();
    lblStatus->setText(look.caption + u": "_s + QString::number(rows.RecordCount()));
}

// A negative id means a new voucher. The kind must be set before SetAutoID, which uses it to read
// the lines. The list is reloaded however the editor was closed; then the edited line is found
// again by its key, or the last row is selected after adding.
void TStockInDetailBrowseForm::openEditor(int aAutoID)
{
    TStockInDetailEdiTForm editor(this);
    editor.SetTableName(m_kind);
    editor.SetAutoID(aAutoID);
    ShowEditor(editor);
    Load();
    if (aAutoID >= 0)
        rows.Locate(u"F_AUTOID"_s, OleVariant(aAutoID));
    else
        rows.Last();
}

void TStockInDetailBrowseForm::AddVoucher()
{
    openEditor(-1);
}

void TStockInDetailBrowseForm::EditLine()
{
    if (!CurrentRow())
        return;
    // A past month's line stops here with a message, before an editor is opened.
    if (rows.FieldByName(u"F_MONTH")->AsString().trimmed() != gCurMonth) {
        MsgBox(u"历史数据不能进行修改，请检查！"_s, MB::ICONINFORMATION);
        return;
    }
    openEditor(rows.FieldByName(u"F_AUTOID")->AsInteger());
}

// Returns true only after the server has deleted the line; no current row, a past month, a
// declined question or a server failure leaves the list as it was.
bool TStockInDetailBrowseForm::DeleteLine()
{
    if (!CurrentRow())
        return false;
    if (rows.FieldByName(u"F_MONTH")->AsString().trimmed() != gCurMonth) {
        MsgBox(u"历史数据不能删除，请检查！"_s, MB::ICONINFORMATION);
        return false;
    }
    if (!Ask(u"您真的要删除吗？"_s))
        return false;
    const auto text = [this](QStringView f) { return rows.FieldByName(f)->AsString().trimmed(); };
    const QString failure = StockQuery::DeleteVoucherLine(
        m_kind, rows.FieldByName(u"F_AUTOID")->AsInteger(), text(u"F_GOODSID"), text(u"F_DEPOTID"),
        text(u"F_SHOPID"), gCurMonth, gSystemParameter.IsDataUpLoad);
    if (!failure.isEmpty()) {
        MsgBox(u"删除失败！"_s + failure, MB::ICONERROR);
        return false;
    }
    // The line is already gone on the server, so the local deletion is merged at once and does not
    // remain as a pending change.
    rows.Delete();
    rows.MergeChangeLog();
    grid->model()->refresh();
    grid->updateStrips();
    return true;
}

// Hands the filter's shop and depot to the report along with the rows. They are read from the
// boxes now, not from what the last load sent.
void TStockInDetailBrowseForm::PrintList()
{
    const QString shop = dblcehShop->currentText().trimmed();
    PrintRows(u"StockInBrowse.frf"_s, u"cdsVStockInDetail"_s,
              {{u"ShopID"_s, shop},
               {u"ShopName"_s, voucherShopName(shop)},
               {u"Title"_s, windowTitle()},
               {u"Depot"_s, cxlcbDepot->currentText()}});
}
