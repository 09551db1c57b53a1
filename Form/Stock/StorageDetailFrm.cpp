/*
 * Shows the stock movements between two months for a shop, a depot and an item, with a running
 * balance. The state is held in five strings behind the properties: an opener sets them and calls
 * Build, while the refresh button copies the boxes into them and then calls Build itself. Build
 * works from the strings, not from the boxes, which it only sets to match. The constructor fills
 * the boxes and the defaults but reads no movements, so the grid has no rows until Build is
 * called.
 */
#include "StorageDetailFrm.h"

#include "AppInfo.h"
#include "GuardedConnect.h"
#include "Rights.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "stock/StockQueryLogic.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>

using namespace Qt::StringLiterals;

TStorageDetailForm::TStorageDetailForm(QWidget* parent)
    : TStockListForm(parent, u"StorageDetailForm"_s, u"库存明细"_s, u"库存.xlsx"_s)
{
    const OleVariant months = StockQuery::Months();
    m_start = m_end = gCurMonth;
    m_shop = gShopID;
    dblcehStartMonth = MonthBox(this, u"dblcehStartMonth"_s, months, gCurMonth);
    dblcehEndMonth = MonthBox(this, u"dblcehEndMonth"_s, months, gCurMonth);
    cxccbShop = new QComboBox(this);
    cxccbShop->setObjectName(u"cxccbShop"_s);
    // In an editable box setCurrentText puts in any text, so Build can show a shop id that is not
    // in the list; a fixed list would keep its old entry.
    cxccbShop->setEditable(true);
    cxccbShop->setMinimumWidth(90);
    cxccbShop->addItem(QString());
    // This walks the shared shop dataset itself and leaves it at its end. If the module is absent
    // or the dataset is closed, the box offers just the blank entry.
    if (CdsDSSM && CdsDSSM->cdsShop->Active())
        for (CdsDSSM->cdsShop->First(); !CdsDSSM->cdsShop->Eof(); CdsDSSM->cdsShop->Next())
            cxccbShop->addItem(CdsDSSM->cdsShop->FieldByName(u"F_ID")->AsString().trimmed());
    cxccbShop->setEnabled(HasRight(23));
    cxlcbDepot = new QComboBox(this);
    cxlcbDepot->setObjectName(u"cxlcbDepot"_s);
    cxlcbDepot->setMinimumWidth(110);
    FillBox(cxlcbDepot, StockQuery::DepotsOf(m_shop), true);
    const int depot = cxlcbDepot->findData(TAppInfo().DefaultDeportID());
    cxlcbDepot->setCurrentIndex(depot >= 0 ? depot : (cxlcbDepot->count() > 1 ? 1 : 0));
    // Taken from the box after the fallback above, so the property and the shown depot agree from
    // the start.
    m_depot = cxlcbDepot->currentData().toString();
    cxlcbGoods = new QComboBox(this);
    cxlcbGoods->setObjectName(u"cxlcbGoods"_s);
    cxlcbGoods->setMinimumWidth(160);
    FillBox(cxlcbGoods, StockQuery::StockItems(m_shop), true);
    AddFilter(u"从"_s, dblcehStartMonth);
    AddFilter(u"到"_s, dblcehEndMonth);
    AddFilter(u"店号"_s, cxccbShop);
    AddFilter(u"仓库"_s, cxlcbDepot);
    AddFilter(u"产品"_s, cxlcbGoods);
    Filters()->addStretch(1);
    bbtnRefresh = AddButton(u"刷新(&F)"_s, u"bbtnRefresh"_s);
    bbtnExcel = AddButton(u"导出Excel"_s, u"bbtnExcel"_s);
    bbtnClose = AddButton(u"返回(&R)"_s, u"bbtnClose"_s);
    guardedConnect(bbtnRefresh, &QPushButton::clicked, this, [this] { Refresh(); });
    guardedConnect(bbtnExcel, &QPushButton::clicked, this, [this] { ExportRows(); });
    connect(bbtnClose, &QPushButton::clicked, this, &QDialog::reject);
    // Each balance continues from the row before it, so the figures make sense only in the order
    // in which they were built.
    grid->view()->setSortingEnabled(false);
    grid->view()->horizontalHeader()->setSectionsMovable(false);
}

void TStorageDetailForm::showEvent(QShowEvent* aEvent)
{
    TStockListForm::showEvent(aEvent);
    if (!aEvent->spontaneous())
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TStorageDetailForm::Build()
{
    dblcehStartMonth->setCurrentText(m_start);
    dblcehEndMonth->setCurrentText(m_end);
    cxccbShop->setCurrentText(m_shop);
    const int depot = cxlcbDepot->findData(m_depot);
    // An id that is not listed shows as the blank entry, but the property keeps its value and the
    // read below still uses it. The item box follows the same rule.
    cxlcbDepot->setCurrentIndex(depot >= 0 ? depot : 0);
    const int goods = cxlcbGoods->findData(m_goods);
    cxlcbGoods->setCurrentIndex(goods >= 0 ? goods : 0);
    TClientDataSet built;
    StockQuery::ReadStockDetail(m_start, m_end, m_shop, m_depot, m_goods, built);
    LoadRows(built.Data());
    grid->model()->setColumns({{u"F_RULETYPE"_s, u"操作"_s},
                               {u"F_DATE"_s, u"日期"_s},
                               {u"F_UNITNAME"_s, u"单位"_s},
                               {u"F_STOCKINAMOUNT"_s, u"入库数量"_s},
                               {u"F_TAKEOUTAMOUNT"_s, u"出库数量"_s},
                               {u"F_BALANCE"_s, u"结存"_s},
                               {u"F_SHOPID"_s, u"店号"_s},
                               {u"F_DEPOTNAME"_s, u"仓库"_s},
                               {u"F_AUTOID"_s, u"序号"_s},
                               {u"F_ID"_s, u"单号"_s}});
    // Only the movements are summed. Starting from nothing, 10 in, 5 in and 3 out give balances of
    // 10, 15 and 12: the totals 15 and 3 mean something, while the balances added up to 37 would
    // not.
    grid->model()->setFooters({{u"F_STOCKINAMOUNT"_s, TGridFooter::Sum, u"0.00"_s},
                               {u"F_TAKEOUTAMOUNT"_s, TGridFooter::Sum, u"0.00"_s}});
    grid->updateStrips();
    grid->view()->resizeColumnsToContents();
}

void TStorageDetailForm::Refresh()
{
    m_start = dblcehStartMonth->currentText().trimmed();
    m_end = dblcehEndMonth->currentText().trimmed();
    m_shop = cxccbShop->currentText().trimmed();
    // A blank choice becomes an empty id here, as for the item below.
    m_depot =
        cxlcbDepot->currentText().isEmpty() ? QString() : cxlcbDepot->currentData().toString();
    m_goods =
        cxlcbGoods->currentText().isEmpty() ? QString() : cxlcbGoods->currentData().toString();
    Build();
}
