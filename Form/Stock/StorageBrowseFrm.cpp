/*
 * Lists stock rows for a range of months, the chosen shops and a depot, and lets the user filter
 * them against the safety stock, delete one, print or export them, or open the movements behind
 * one. The constructor builds the controls, reads the unit table and runs the first load, so the
 * window is filled before it is shown. Loading replaces the contents of the inherited `rows`; the
 * filter, the deletion and the detail window then work on that same dataset. Filtering and
 * deleting change `rows` behind the grid, so both must end by refreshing the grid model and its
 * footer strips.
 */
#include "StorageBrowseFrm.h"

#include "StorageDetailFrm.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "grid/DataSetGrid.h"
#include "stock/StockQueryLogic.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace storage_browse {

// The caption of a main category, as the system parameters name the six.
QString categoryCaption(const QString& aTypeID)
{
    const TSystemParameter& p = gSystemParameter;
    // The table holds member pointers rather than captions, so although it is built once, each
    // call reads the present text from gSystemParameter. An id of " 2 " is trimmed to "2" and
    // gives GTGoods; an id outside the table gives an empty caption.
    static const QHash<QString, QString TSystemParameter::*> names = {
        {u"1"_s, &TSystemParameter::GTServe},  {u"2"_s, &TSystemParameter::GTGoods},
        {u"3"_s, &TSystemParameter::GTServe1}, {u"4"_s, &TSystemParameter::GTServe2},
        {u"5"_s, &TSystemParameter::GTServe3}, {u"6"_s, &TSystemParameter::GTGoods1}};
    const auto at = names.constFind(aTypeID.trimmed());
    return at == names.constEnd() ? QString() : p.*(*at);
}

} // namespace storage_browse

using namespace storage_browse;

TStorageBrowseForm::TStorageBrowseForm(QWidget* parent)
    : TStockListForm(parent, u"StorageBrowseForm"_s, u"库存查询"_s, u"库存.xlsx"_s)
{
    const OleVariant months = StockQuery::Months();
    cxccbShop = ShopChooser(u"cxccbShop"_s);
    cxccbShop->setEnabled(HasRight(23));
    dblcehStartMonth = MonthBox(this, u"dblcehStartMonth"_s, months, gCurMonth);
    dblcehEndMonth = MonthBox(this, u"dblcehEndMonth"_s, months, gCurMonth);
    cxlcbDepot = new QComboBox(this);
    cxlcbDepot->setObjectName(u"cxlcbDepot"_s);
    cxlcbDepot->setMinimumWidth(110);
    cbLess = new QCheckBox(u"小于安全库存"_s, this);
    cbLess->setObjectName(u"cbLess"_s);
    cbHyper = new QCheckBox(u"大于安全库存"_s, this);
    cbHyper->setObjectName(u"cbHyper"_s);
    AddFilter(u"店号"_s, cxccbShop);
    AddFilter(u"从"_s, dblcehStartMonth);
    AddFilter(u"到"_s, dblcehEndMonth);
    AddFilter(u"仓库"_s, cxlcbDepot);
    AddFilter({}, cbLess);
    AddFilter({}, cbHyper);
    Filters()->addStretch(1);
    bbtnRefresh = AddButton(u"刷新(&F)"_s, u"bbtnRefresh"_s);
    bbtnDetail = AddButton(u"明细"_s, u"bbtnDetail"_s);
    bbtnDelete = AddButton(u"删除(&D)"_s, u"bbtnDelete"_s);
    bbtnDelete->setEnabled(HasRight(66));
    bbtnPrint = AddButton(u"打印(&P)"_s, u"bbtnPrint"_s);
    AddGridButtons();
    KeepLayout(u"StorageBrowsebtvStorage.ini"_s, u"您真的要还原表格吗？\r还原后窗体会自动关闭!"_s);
    bbtnExcel = AddButton(u"导出Excel"_s, u"bbtnExcel"_s);
    bbtnClose = AddButton(u"返回(&R)"_s, u"bbtnClose"_s);
    guardedConnect(bbtnRefresh, &QPushButton::clicked, this, [this] { Refresh(); });
    guardedConnect(bbtnDetail, &QPushButton::clicked, this, [this] { ShowDetail(); });
    guardedConnect(bbtnDelete, &QPushButton::clicked, this, [this] { DeleteStockRow(); });
    guardedConnect(bbtnPrint, &QPushButton::clicked, this, [this] { PrintList(); });
    guardedConnect(bbtnExcel, &QPushButton::clicked, this, [this] { ExportRows(); });
    // Toggled, not clicked: the reminder label opens the window with "小于安全库存" ticked.
    guardedConnect(cbLess, &QCheckBox::toggled, this, [this] { ApplySafetyStockFilter(); });
    guardedConnect(cbHyper, &QCheckBox::toggled, this, [this] { ApplySafetyStockFilter(); });
    connect(bbtnClose, &QPushButton::clicked, this, &QDialog::reject);
    // Kept in a replaceable function: the default blocks until the detail window closes, while a
    // caller that sets its own can inspect the prepared window without entering a modal loop.
    ShowDetailForm = [](TStorageDetailForm& aDetail) { aDetail.exec(); };

    const QString shops = ShopFilter(cxccbShop);
    // The units must be in place before Load runs at the end of this constructor, because Load
    // turns them into its lookup by goods.
    cdsVGoodUnit.SetData(StockQuery::Units(shops));
    cdsVGoodUnit.Open();
    FillBox(cxlcbDepot, StockQuery::DepotsOf(gShopID), true);
    // findData gives -1 when the default depot is not listed. The choice then falls to index 1,
    // the first real depot, because index 0 is the blank entry; with a count of 1 there is only
    // the blank entry and index 0 is taken.
    const int depot = cxlcbDepot->findData(TAppInfo().DefaultDeportID());
    cxlcbDepot->setCurrentIndex(depot >= 0 ? depot : (cxlcbDepot->count() > 1 ? 1 : 0));
    Load();
}

void TStorageBrowseForm::showEvent(QShowEvent* aEvent)
{
    TStockListForm::showEvent(aEvent);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored. Skipping them keeps a size the user has chosen since the window was opened.
    if (!aEvent->spontaneous())
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TStorageBrowseForm::Load()
{
    // The blank entry is recognised by its text and passed on as an empty depot id, whatever data
    // the entry carries.
    const QString depot =
        cxlcbDepot->currentText().isEmpty() ? QString() : cxlcbDepot->currentData().toString();
    StockQuery::LoadStockRows(StockQuery::StockRows(dblcehStartMonth->currentText().trimmed(),
                                                    dblcehEndMonth->currentText().trimmed(),
                                                    ShopFilter(cxccbShop), depot),
                              StockQuery::UnitsByGoods(cdsVGoodUnit), categoryCaption, rows);
    ShowLoadedRows();
    // Without right 175 the price and cost columns stay in the grid but show "***". Their totals
    // are also left out of the footer below, since a sum would reveal the amounts that the cells
    // hide.
    const bool shown = HasRight(175);
    if (!shown)
        for (const QString& f : {u"F_PRICE"_s, u"F_AMONEY"_s, u"F_ACOST"_s, u"F_TOTALCOST"_s})
            rows.FieldByName(f)->OnGetText = [](TField&, QString& text, bool) { text = u"***"_s; };
    grid->model()->setColumns(
        {{u"F_MONTH"_s, u"月份"_s},           {u"F_GOODSID"_s, u"产品编号"_s},
         {u"F_GOODSNAME"_s, u"产品名称"_s},   {u"F_GOODSUNIT"_s, u"单位"_s},
         {u"F_PRICE"_s, u"单价"_s},           {u"F_INITIAL"_s, u"上期结余"_s},
         {u"F_IN"_s, u"入库数量"_s},          {u"F_OUT"_s, u"出库数量"_s},
         {u"F_ADJUST"_s, u"调整数量"_s},      {u"F_ATTEMPER"_s, u"调拨数量"_s},
         {u"F_AMOUNT"_s, u"当前库存"_s},      {u"F_DEPOTNAME"_s, u"仓库"_s},
         {u"F_SAFEAMOUNT"_s, u"安全库存"_s},  {u"F_GoodsShowCaption"_s, u"类别"_s},
         {u"F_GOODSTYPE1NAME"_s, u"小类"_s},  {u"F_REMARK"_s, u"备注"_s},
         {u"F_SHOPID"_s, u"店号"_s},          {u"F_AMONEY"_s, u"金额"_s},
         {u"F_ACOST"_s, u"成本价"_s},         {u"F_TOTALCOST"_s, u"成本总价"_s},
         {u"F_TEXTAMOUNT"_s, u"当前总库存"_s}});
    QList<TGridFooter> footers = {{u"F_MONTH"_s, TGridFooter::Count, u"合计:0"_s}};
    for (const QString& f :
         {u"F_INITIAL"_s, u"F_IN"_s, u"F_OUT"_s, u"F_ADJUST"_s, u"F_ATTEMPER"_s, u"F_AMOUNT"_s})
        footers.append({f, TGridFooter::Sum, u"0.00"_s});
    if (shown)
        for (const QString& f : {u"F_ACOST"_s, u"F_AMONEY"_s, u"F_TOTALCOST"_s})
            footers.append({f, TGridFooter::Sum, u"0.00"_s});
    grid->model()->setFooters(footers);
    grid->updateStrips();
    grid->view()->resizeColumnsToContents();
}

void TStorageBrowseForm::Refresh()
{
    Load();
    // Load does not look at the two check boxes, so this step carries their state over to the new
    // rows and brings the record count up to date.
    ApplySafetyStockFilter();
}

void TStorageBrowseForm::ApplySafetyStockFilter()
{
    // One expression is built from both boxes on each toggle, so ticking the second box does not
    // simply overwrite the condition of the first. The status count is read after the filter is
    // switched on.
    rows.SetFilter(StockQuery::SafetyStockFilter(cbLess->isChecked(), cbHyper->isChecked()));
    rows.SetFiltered(true);
    grid->model()->refresh();
    grid->updateStrips();
    lblStatus->setText(u"库存记录: "_s + QString::number(rows.RecordCount()));
}

bool TStorageBrowseForm::DeleteStockRow()
{
    // This has to come first: it puts `rows` on the grid's current row, and the month check, the
    // key sent to the server and the local deletion all use that position.
    if (!CurrentRow())
        return false;
    if (rows.FieldByName(u"F_MONTH")->AsString().trimmed() != gCurMonth) {
        MsgBox(u"历史数据不能删除，请检查！"_s, MB::ICONINFORMATION);
        return false;
    }
    if (!Ask(u"删除库存会引起库存计算错误，您真的要删除吗？"_s))
        return false;
    // The server deletes first and an empty answer means success. On failure the local row is left
    // alone, so the list keeps showing what is still stored.
    const QString failure = StockQuery::DeleteStockRow(rows.FieldByName(u"F_AUTOID")->AsInteger(),
                                                       gSystemParameter.IsDataUpLoad);
    if (!failure.isEmpty()) {
        MsgBox(u"删除失败！"_s + failure, MB::ICONERROR);
        return false;
    }
    rows.Delete();
    // The server has already removed the row, so the local deletion is merged into the data
    // instead of staying in the change log as a pending change.
    rows.MergeChangeLog();
    grid->model()->refresh();
    grid->updateStrips();
    return true;
}

void TStorageBrowseForm::ShowDetail()
{
    TStorageDetailForm detail(this);
    if (CurrentRow()) {
        const auto text = [this](QStringView f) {
            return rows.FieldByName(f)->AsString().trimmed();
        };
        detail.SetStartMonth(text(u"F_MONTH"));
        detail.SetEndMonth(text(u"F_MONTH"));
        detail.SetDepotID(text(u"F_DEPOTID"));
        detail.SetShopID(text(u"F_SHOPID"));
        detail.SetGoodsID(text(u"F_GOODSID"));
    } else {
        // The detail window's constructor presets the current month, the station's shop and a
        // depot. With no current row all five properties are cleared, so those presets do not pass
        // for a selection made here.
        for (auto set : {&TStorageDetailForm::SetStartMonth, &TStorageDetailForm::SetEndMonth,
                         &TStorageDetailForm::SetDepotID, &TStorageDetailForm::SetShopID,
                         &TStorageDetailForm::SetGoodsID})
            (detail.*set)(QString());
    }
    // Build reads the properties, so it must follow the setters. The window is a local object and
    // lives only until ShowDetailForm returns.
    detail.Build();
    ShowDetailForm(detail);
}

void TStorageBrowseForm::PrintList()
{
    PrintRows(u"StorageReport.frf"_s, u"cdsVStorage"_s, {});
}
