/*
 * Lists transfer lines for a range of months or dates and a choice of shops, and lets the user
 * add, delete, print and export them. The constructor builds the filters and buttons and then runs
 * Load, which turns the filters into three texts, fetches the rows and lays out grid and footers.
 * Adding opens the editor and afterwards runs Load again, while deleting takes the row out of the
 * loaded rows without a new query. Rights, checked by number, decide which controls are enabled
 * and whether prices and amounts are readable.
 */
#include "AttemperBrowseFrm.h"

#include "AttemperEditFrm.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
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

namespace attemper_browse {

// Reads a figure for the amount calculation. An absent field and a null value both count as zero,
// so a line without a price gets an amount of 0.
Currency transferFigure(const TClientDataSet& ds, QStringView field)
{
    const TField* f = ds.FindField(field);
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

// The name of a shop of the shared shop list; empty when it is not there.
QString transferShopName(const QString& aShopID)
{
    if (!CdsDSSM || !CdsDSSM->cdsShop->Active())
        return {};
    // Looking up through a clone leaves the shared shop list's cursor where other windows put it.
    // The reset argument also drops the source's filter, so a shop hidden there can still be
    // found.
    TClientDataSet shops;
    shops.CloneCursor(CdsDSSM->cdsShop, true);
    return shops.Locate(u"F_ID"_s, OleVariant(aShopID)) ? shops.FieldByName(u"F_NAME")->AsString()
                                                        : QString();
}

} // namespace attemper_browse

using namespace attemper_browse;

// Builds the filters in the order they appear on screen. Load has to come last because it reads
// the radio buttons, boxes and date pickers made here.
TAttemperBrowseForm::TAttemperBrowseForm(QWidget* parent)
    : TStockListForm(parent, u"AttemperBrowseForm"_s, u"调拨单查询"_s, u"库存.xlsx"_s)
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
    dtpStartDate = datePicker(u"dtpStartDate"_s, QDate::currentDate().addMonths(-1));
    chkEndDate = new QCheckBox(this);
    chkEndDate->setObjectName(u"chkEndDate"_s);
    chkEndDate->setChecked(true);
    dtpEndDate = datePicker(u"dtpEndDate"_s, QDate::currentDate());
    cxccbShop = ShopChooser(u"cxccbShop"_s);
    // Without right 23 the chooser stays as it was filled and the user can't change the choice of
    // shops.
    cxccbShop->setEnabled(HasRight(23));
    AddFilter({}, rbMonth);
    AddFilter(u"从"_s, dblcehStartMonth);
    AddFilter(u"到"_s, dblcehEndMonth);
    AddFilter({}, rbDate);
    AddFilter({}, chkStartDate);
    AddFilter({}, dtpStartDate);
    AddFilter(u"到"_s, chkEndDate);
    AddFilter({}, dtpEndDate);
    AddFilter(u"店号"_s, cxccbShop);
    Filters()->addStretch(1);
    bbtnRefresh = AddButton(u"刷新(&F)"_s, u"bbtnRefresh"_s);
    bbtnAdd = AddButton(u"新增(&A)"_s, u"bbtnAdd"_s);
    bbtnAdd->setEnabled(HasRight(86));
    bbtnDelete = AddButton(u"删除(&D)"_s, u"bbtnDelete"_s);
    bbtnDelete->setEnabled(HasRight(88));
    bbtnPrint = AddButton(u"打印(&P)"_s, u"bbtnPrint"_s);
    AddGridButtons();
    KeepLayout(u"cxgrdbtvAttemperBrowse.ini"_s, u"你真的要还原表格吗？\r还原后窗体会自动关闭!"_s);
    bbtnExcel = AddButton(u"导出Excel"_s, u"bbtnExcel"_s);
    bbtnClose = AddButton(u"返回(&R)"_s, u"bbtnClose"_s);
    guardedConnect(bbtnRefresh, &QPushButton::clicked, this, [this] { Load(); });
    guardedConnect(bbtnAdd, &QPushButton::clicked, this, [this] { AddTransfer(); });
    guardedConnect(bbtnDelete, &QPushButton::clicked, this, [this] { DeleteLine(); });
    guardedConnect(bbtnPrint, &QPushButton::clicked, this, [this] { PrintList(); });
    guardedConnect(bbtnExcel, &QPushButton::clicked, this, [this] { ExportRows(); });
    connect(bbtnClose, &QPushButton::clicked, this, &QDialog::reject);
    // How the editor is run is a replaceable function, so a caller can drive the form without the
    // modal loop. It must never be left empty, since AddTransfer calls it unchecked and an empty
    // std::function throws.
    ShowEditor = [](TAttemperEdiTForm& aEditor) { aEditor.exec(); };
    Load();
}

void TAttemperBrowseForm::Load()
{
    const bool byDate = rbDate->isChecked();
    // The range is either two dates or two months. In date mode an unticked box opens that end
    // with a far-off date: with only the end ticked at 2024-03-31, the range sent is 1900-01-01 to
    // 2024-03-31. In month mode the tick boxes have no effect.
    const QString start =
        byDate ? (chkStartDate->isChecked() ? dtpStartDate->date().toString(u"yyyy-MM-dd"_s)
                                            : u"1900-01-01"_s)
               : dblcehStartMonth->currentText().trimmed();
    const QString end =
        byDate ? (chkEndDate->isChecked() ? dtpEndDate->date().toString(u"yyyy-MM-dd"_s)
                                          : u"2100-01-01"_s)
               : dblcehEndMonth->currentText().trimmed();
    const QString shops = ShopFilter(cxccbShop);
    LastSent = {start, end, shops};
    // F_MONEY is an added column, worked out for each row as unit price times unit amount: 2.50
    // times 4 gives 10.00. It reads the stored figures, so the masking set below doesn't disturb
    // it.
    LoadRows(StockQuery::TransferLines(byDate, start, end, shops), {{u"F_MONEY"_s, 0}},
             [](TClientDataSet& ds) {
                 ds.FieldByName(u"F_MONEY")
                     ->SetAsCurrency(transferFigure(ds, u"F_GOODUNITPRICE") *
                                     transferFigure(ds, u"F_UNITAMOUNT"));
             });
    // Without right 175 price and amount read as asterisks. Only the display text is replaced; the
    // fields keep their values, so code that reads them as currency still gets the real figures.
    const bool shown = HasRight(175);
    if (!shown)
        for (const QString& f : {u"F_GOODUNITPRICE"_s, u"F_MONEY"_s})
            if (TField* field = rows.FindField(f))
                field->OnGetText = [](TField&, QString& text, bool) { text = u"***"_s; };
    grid->model()->setColumns({{u"F_MONTH"_s, u"月份"_s},
                               {u"F_ID"_s, u"单据号码"_s},
                               {u"F_SNID"_s, u"SN编号"_s},
                               {u"F_DATE"_s, u"日期"_s},
                               {u"F_GOODSID"_s, u"产品编号"_s},
                               {u"F_GOODSNAME"_s, u"名称"_s},
                               {u"F_GOODSTYPE1NAME"_s, u"小类"_s},
                               {u"f_unitname"_s, u"单位"_s},
                               {u"F_UNITAMOUNT"_s, u"数量"_s},
                               {u"F_GOODUNITPRICE"_s, u"单价"_s},
                               {u"F_DEPOTFROMNAME"_s, u"调拨仓库"_s},
                               {u"F_DEPOTTONAME"_s, u"目标仓库"_s},
                               {u"F_WORKERID"_s, u"工号"_s},
                               {u"F_REMARK"_s, u"备注"_s},
                               {u"F_SHOPNAME"_s, u"调拨店号"_s},
                               {u"F_USERNAME"_s, u"操作员"_s},
                               {u"F_SHOPIDTONAME"_s, u"目标店号"_s},
                               {u"F_MONEY"_s, u"金额"_s}});
    QList<TGridFooter> footers = {{u"F_MONTH"_s, TGridFooter::Count, u"合计:0"_s},
                                  {u"F_UNITAMOUNT"_s, TGridFooter::Sum, u"0.00"_s}};
    // The amount total is added only for users who may see amounts, as a sum in the footer would
    // give away what the masked cells hide.
    if (shown)
        footers.append({u"F_MONEY"_s, TGridFooter::Sum, u"0.00"_s});
    grid->model()->setFooters(footers);
    grid->updateStrips();
    grid->view()->resizeColumnsToContents();
}

void TAttemperBrowseForm::AddTransfer()
{
    // The editor lives on the stack for one call. SetAutoID(-1) must come before it is shown,
    // because that call prepares the empty transfer. The list is reloaded however the editor was
    // closed, as several transfers can be saved before it closes.
    TAttemperEdiTForm editor(this);
    editor.SetAutoID(-1);
    ShowEditor(editor);
    Load();
}

bool TAttemperBrowseForm::DeleteLine()
{
    if (!CurrentRow())
        return false;
    // Only lines of the current month may go; this is checked before the question, so the user
    // isn't asked to confirm something that will be turned down.
    if (rows.FieldByName(u"F_MONTH")->AsString().trimmed() != gCurMonth) {
        MsgBox(u"历史数据不能删除，请检查！"_s, MB::ICONINFORMATION);
        return false;
    }
    if (!Ask(u"您真的要删除吗？"_s))
        return false;
    // An empty text means the server deleted the line. On failure the local row stays, so the list
    // still shows what is stored.
    const QString failure = StockQuery::DeleteTransferLine(
        rows.FieldByName(u"F_AUTOID")->AsInteger(), gCurMonth, gSystemParameter.IsDataUpLoad);
    if (!failure.isEmpty()) {
        MsgBox(u"删除失败！"_s + failure, MB::ICONERROR);
        return false;
    }
    // The server has already deleted the line, so the local deletion is merged at once; otherwise
    // it would stay in the change log as a pending change. Grid and footers are then redrawn from
    // the remaining rows.
    rows.Delete();
    rows.MergeChangeLog();
    grid->model()->refresh();
    grid->updateStrips();
    return true;
}

void TAttemperBrowseForm::PrintList()
{
    QString ids, names;
    for (int i = 0; i < cxccbShop->ItemCount(); ++i) {
        if (!cxccbShop->Checked(i))
            continue;
        // Each ticked shop adds a space and its text to both variables, so ticking 01 and 02 gives
        // " 01 02". With nothing ticked both stay empty. A shop missing from the shared list adds
        // only the space to the names.
        ids += u' ' + cxccbShop->ShortDescription(i);
        names += u' ' + transferShopName(cxccbShop->ShortDescription(i));
    }
    PrintRows(u"AttemperBrowse.frf"_s, u"cdsVAttemper"_s,
              {{u"ShopID"_s, ids}, {u"ShopName"_s, names}});
}
