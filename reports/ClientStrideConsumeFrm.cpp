/*
 * Holds two shop reports on members: one lists transactions made across shops, the other totals a
 * single shop. Both get their period by passing the text of the date boxes to StridePeriod, and
 * both clear the old rows, sort and filter before loading. The first loads in the background and
 * prints through a template: PrintStride puts the dataset in the grid's order, then PrintTemplate
 * runs, with PrepareTemplate supplying the data and the heading texts. The second loads directly
 * and offers the Excel export.
 */
#include "ClientStrideConsumeFrm.h"

#include "MemberShopReportLogic.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "DateTime.h"
#include "GuardedConnect.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "methods/ClientRuleMethods.h"
#include "report/Report.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace {

// The button is created without a parent; the callers hand it on to AddTopControl.
QPushButton* clientStrideButton(const QString& aName, const QString& aText)
{
    auto* b = new QPushButton(aText);
    b->setObjectName(aName);
    return b;
}

// The displayed text of the checked shops; empty when none is checked.
QString clientStrideChecked(const TCheckComboBox& aBox)
{
    QStringList names;
    for (int i = 0; i < aBox.ItemCount(); ++i)
        if (aBox.Checked(i))
            names << aBox.Description(i);
    // With the first and third of the shops A, B and C checked, the result is "A,C".
    return names.join(u',');
}

} // namespace

TClientStrideConsumeForm::TClientStrideConsumeForm(QWidget* parent) : TReportFrameForm(parent)
{
    setObjectName(u"ClientStrideConsumeForm"_s);
    setWindowTitle(u"会员跨店消费查询"_s);
    SetOriginCaption(windowTitle());
    cdsVClientConsume.SetName(u"cdsVClientConsume"_s);
    bbtnSearch->setText(u"查询(&F)"_s);
    bbtnReturn->setText(u"返回(&R)"_s);
    bbtnPrintGrid->hide();

    rgSearchType = new QWidget();
    rgSearchType->setObjectName(u"rgSearchType"_s);
    auto* directions = new QHBoxLayout(rgSearchType);
    directions->setContentsMargins(0, 0, 0, 0);
    rbOutside = new QRadioButton(u"当前店会员在外消费"_s);
    rbOutside->setObjectName(u"rbOutside"_s);
    rbVisitors = new QRadioButton(u"外来会员在当前店消费"_s);
    rbVisitors->setObjectName(u"rbVisitors"_s);
    // Both buttons end up under rgSearchType, and Qt makes radio buttons with the same parent
    // exclusive. One is checked from the start, so a direction is chosen at any time and
    // SearchType can do with testing a single button.
    rbOutside->setChecked(true);
    for (QRadioButton* b : {rbOutside, rbVisitors}) {
        // The minimum width keeps the layout from squeezing a button until its caption is cut off.
        b->setMinimumWidth(b->sizeHint().width());
        directions->addWidget(b);
    }
    directions->addStretch(1);
    // The direction has a row of its own above the grid: the top row is full.
    Body()->addWidget(rgSearchType);
    bbtnPrintStride = clientStrideButton(u"bbtnPrintStride"_s, u"打印报表(&P)"_s);
    bbtnExport = clientStrideButton(u"BitBtn1"_s, u"导出Excel(&E)"_s);
    AddTopControl(bbtnPrintStride);
    AddTopControl(bbtnExport);

    cxgrdMain = AddGrid(&cdsVClientConsume, u"cxgrdMain"_s, u"ClientStrideConsume"_s);
    cxgrdMain->model()->setColumns({{u"F_DATETIME"_s, u"日期"_s},
                                    {u"F_TYPE"_s, u"类型"_s},
                                    {u"F_CLIENTID"_s, u"会员卡号"_s},
                                    {u"F_NAME"_s, u"会员姓名"_s},
                                    {u"F_CLIENTSHOPID"_s, u"会员店号"_s},
                                    {u"F_CLIENTSHOPNAME"_s, u"会员店名"_s},
                                    {u"F_MONEY"_s, u"实际金额"_s},
                                    {u"F_CANCOSTMONEY"_s, u"刷卡金额"_s},
                                    {u"F_USERID"_s, u"操作员"_s},
                                    {u"F_SHOPID"_s, u"消费店号"_s},
                                    {u"F_SHOPNAME"_s, u"消费店名"_s},
                                    {u"F_ID"_s, u"单号"_s},
                                    {u"F_REBATE"_s, u"实际折扣"_s},
                                    {u"F_CLIENTCANCOSTMONEY"_s, u"余额"_s},
                                    {u"F_ADDSUPPLEMENTMONEY"_s, u"补充金额"_s},
                                    {u"F_ADDFACTSUPPLEMENTMONEY"_s, u"补充实际金额"_s}});
    cxgrdMain->model()->setFooters({{u"F_DATETIME"_s, TGridFooter::Count, u"合计:0"_s},
                                    {u"F_MONEY"_s, TGridFooter::Sum, u"0.00"_s},
                                    {u"F_CANCOSTMONEY"_s, TGridFooter::Sum, u"0.00"_s},
                                    {u"F_ADDSUPPLEMENTMONEY"_s, TGridFooter::Sum, u"0.00"_s},
                                    {u"F_ADDFACTSUPPLEMENTMONEY"_s, TGridFooter::Sum, u"0.00"_s},
                                    {u"F_CLIENTCANCOSTMONEY"_s, TGridFooter::Sum, u"0.00"_s}});
    cxgrdMain->updateStrips();
    UseReportLimitDay();
    UseTemplateFile(u"Report/ClientStrideConsume.frf"_s);
    guardedConnect(bbtnPrintStride, &QPushButton::clicked, this, [this] { PrintStride(); });
    guardedConnect(bbtnExport, &QPushButton::clicked, this, [this] { ExportGrid(); });
    InitFrame();
    dbdtehStart->setFocus();
}

int TClientStrideConsumeForm::SearchType() const
{
    return rbVisitors->isChecked() ? 1 : 0;
}

// Any value other than 1 selects rbOutside, so 0, 2 and -1 all read back from SearchType as 0.
void TClientStrideConsumeForm::SetSearchType(int aIndex)
{
    (aIndex == 1 ? rbVisitors : rbOutside)->setChecked(true);
}

// Built from the current state of the controls at each call. The shops appear by their displayed
// text, not by the values ShopID passes to the query.
QString TClientStrideConsumeForm::Title() const
{
    return MemberShopReportLogic::StrideTitle(SearchType(), clientStrideChecked(*cxccbShop));
}

void TClientStrideConsumeForm::LoadData()
{
    const auto [start, end] =
        MemberShopReportLogic::StridePeriod(dbdtehStart->Text(), dbdtehEnd->Text());
    const int direction = SearchType();
    const QString shops = ShopID();
    // The previous rows go first, together with their sort and filter, so that neither carries
    // over to the new result. PrintStride is one source of such a sort.
    cdsVClientConsume.Close();
    cdsVClientConsume.SetIndexFieldNames({});
    cdsVClientConsume.SetFiltered(false);
    TReportLoad load;
    // The direction picks the server method here, goes along as aSearchType and is passed to
    // StrideConsume below. The three must agree: 1 goes with GetVClientConsumeNotShopID, 0 with
    // GetVClientConsumeIsShopID.
    load.Method = direction == 1 ? &TClientRule::GetVClientConsumeNotShopID
                                 : &TClientRule::GetVClientConsumeIsShopID;
    load.Params = {{u"StartDate"_s, start},
                   {u"EndDate"_s, end},
                   {u"aSearchType"_s, direction},
                   {u"ShopID"_s, shops}};
    // The values are captured by copy because the fetch may still run after LoadData has returned.
    // Capturing start and end, which are structured bindings, relies on C++20.
    load.Fetch = [direction, start, end, shops](const TTaskContext&) {
        return MemberShopReportLogic::StrideConsume(direction, start, end, shops);
    };
    load.Target = &cdsVClientConsume;
    LoadInBackground(std::move(load));
}

// The dataset and memo names must match those in the template file, so renaming one means changing
// both sides. Memo4 receives the end of the period.
void TClientStrideConsumeForm::PrepareTemplate(TReport& aReport)
{
    aReport.BindDataSet(u"frDBDataSet1"_s, &cdsVClientConsume);
    aReport.SetMemoFirstLine(u"StartDate", dbdtehStart->Text());
    aReport.SetMemoFirstLine(u"Memo4", dbdtehEnd->Text());
    aReport.SetMemoFirstLine(u"mmTitle", Title());
}

bool TClientStrideConsumeForm::PrintStride()
{
    if (!cdsVClientConsume.Active() || cdsVClientConsume.IsEmpty())
        return false;
    // The print follows the grid's order: an index over the sorted columns, named afresh.
    const TDataSetModel& grid = *cxgrdMain->model();
    QStringList fields, descending;
    // Keys are taken in the grid's order of precedence. Sorting by shop ascending and then by date
    // descending gives the fields "F_SHOPID;F_DATETIME" and the descending list "F_DATETIME".
    for (const TDataSetModel::SortKey& key : grid.sortKeys()) {
        // A sort key may point outside the current columns; it is skipped because at() requires a
        // valid index.
        if (key.column < 0 || key.column >= grid.columns().size())
            continue;
        const QString field = grid.columns().at(key.column).fieldName;
        fields << field;
        if (key.order == Qt::DescendingOrder)
            descending << field;
    }
    if (!fields.isEmpty()) {
        // The name is the current time down to the millisecond, 17 digits, so a later print gets a
        // different one.
        const QString name = Clock::currentDateTime().toString(u"yyyyMMddHHmmsszzz"_s);
        // Earlier definitions are removed so that they do not pile up from print to print. The new
        // index has to be added before it can be selected by name.
        cdsVClientConsume.IndexDefs().clear();
        cdsVClientConsume.AddIndex(name, fields.join(u';'), 0, descending.join(u';'));
        cdsVClientConsume.SetIndexName(name);
    }
    return PrintTemplate();
}

TClientSettlementReportForm::TClientSettlementReportForm(QWidget* parent) : TReportFrameForm(parent)
{
    setObjectName(u"ClientSettlementReportForm"_s);
    setWindowTitle(u"会员消费分店汇总"_s);
    SetOriginCaption(windowTitle());
    cdsClientSettlement.SetName(u"cdsClientSettlement"_s);
    bbtnSearch->setText(u"查询(&F)"_s);
    bbtnReturn->setText(u"返回(&R)"_s);
    bbtnPrintGrid->hide();
    // This report takes one shop, so the frame's box for several shops gives way to cbbShop.
    cxccbShop->hide();
    // The old box's label is found by its caption. This has to happen before AddTopControl below
    // is given the same caption for the new box, or the new label could be hidden as well.
    for (QLabel* label : pnlTop->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (label->text() == u"店号"_s)
            label->hide();
    cbbShop = new QComboBox();
    cbbShop->setObjectName(u"cbbShop"_s);
    cbbShop->setEditable(true);
    cbbShop->setMinimumWidth(90);
    // The list is filled only if the shared shop table exists and is open. Otherwise it stays
    // empty, and a shop number can still be typed because the box is editable.
    if (CdsDSSM && CdsDSSM->cdsShop && CdsDSSM->cdsShop->Active()) {
        TClientDataSet shops;
        // Walking through a clone leaves the position of the shared dataset alone for its other
        // users.
        shops.CloneCursor(CdsDSSM->cdsShop, true);
        for (shops.First(); !shops.Eof(); shops.Next())
            cbbShop->addItem(shops.FieldByName(u"F_ID")->AsString(),
                             shops.FieldByName(u"F_NAME")->AsString());
    }
    // In an editable box this sets the text even when the shop is not in the list.
    cbbShop->setCurrentText(gShopID);
    AddTopControl(cbbShop, u"店号"_s);
    bbtnExport = clientStrideButton(u"BitBtn1"_s, u"导出Excel(&E)"_s);
    AddTopControl(bbtnExport);
    cxgrdMain = AddGrid(&cdsClientSettlement, u"cxgrdMain"_s, u"ClientSettlementReport"_s);
    cxgrdMain->model()->setColumns({{u"F_TYPE"_s, u"类型"_s},
                                    {u"F_SHOPID"_s, u"店号"_s},
                                    {u"F_ConsuemGatheringed"_s, u"消费金额"_s},
                                    {u"F_ConsumeFactGatheringed"_s, u"实际消费金额"_s},
                                    {u"F_SupplementMoney"_s, u"充值金额"_s}});
    // Footers find their columns by field name, so the spelling must be the same as in the list
    // above, F_ConsuemGatheringed included.
    cxgrdMain->model()->setFooters({{u"F_TYPE"_s, TGridFooter::Count, u"合计:0"_s},
                                    {u"F_ConsuemGatheringed"_s, TGridFooter::Sum, u"0.00"_s},
                                    {u"F_ConsumeFactGatheringed"_s, TGridFooter::Sum, u"0.00"_s},
                                    {u"F_SupplementMoney"_s, TGridFooter::Sum, u"0.00"_s}});
    cxgrdMain->updateStrips();
    guardedConnect(bbtnExport, &QPushButton::clicked, this, [this] { ExportGrid(); });
    InitFrame();
    cbbShop->setFocus();
}

void TClientSettlementReportForm::LoadData()
{
    const auto [start, end] =
        MemberShopReportLogic::StridePeriod(dbdtehStart->Text(), dbdtehEnd->Text());
    // The shop is the text in the box, whether picked or typed: " 01 " becomes "01". An empty box
    // passes an empty shop to ShopSummary.
    const QString shop = cbbShop->currentText().trimmed();
    cdsClientSettlement.Close();
    cdsClientSettlement.SetIndexFieldNames({});
    cdsClientSettlement.SetFiltered(false);
    // Borrowing the locals by reference is enough here as long as LoadDirect runs the lambda
    // before it returns; the background load of the other form copies them instead.
    LoadDirect(cdsClientSettlement,
               [&] { return MemberShopReportLogic::ShopSummary(start, end, shop); });
}
