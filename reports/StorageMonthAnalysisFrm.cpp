/*
 * Compares two stock months in a grid, with boxes for the months, depot and shop, and prints or
 * designs the matching template. The constructor builds the widgets, fills the boxes through
 * loadBaseData and then runs the first LoadAnalysis, which reads its arguments from those boxes.
 * Refresh repeats that load, while the filter button loads and then applies the typed goods id.
 * Server reads, differences and filtering are left to TStorageMonthAnalysisLogic. Printing takes
 * its headings from the boxes and binds the datasets to the report by name.
 */
#include "StorageMonthAnalysisFrm.h"

#include "AppInfo.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "ReportsGateway.h"
#include "Rights.h"
#include "StorageMonthAnalysisLogic.h"
#include "WindowServices.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "grid/cxGridMenuUnt.h"
#include "report/Report.h"
#include "report/ReportOutput.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QPushButton* smaButton(QWidget* aParent, const QString& aName, const QString& aText)
{
    auto* b = new QPushButton(aText, aParent);
    b->setObjectName(aName);
    // An auto-default button in a dialog can be clicked by Enter typed in another field; these
    // react only when they are used themselves.
    b->setAutoDefault(false);
    return b;
}

QComboBox* smaBox(QWidget* aParent, const QString& aName)
{
    auto* b = new QComboBox(aParent);
    b->setObjectName(aName);
    b->setMinimumContentsLength(8);
    // Together with the minimum of 8 characters this keeps the width independent of the longest
    // item, so a long depot name does not stretch the top row.
    b->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return b;
}

void smaLoad(TClientDataSet& aTarget, const OleVariant& aData)
{
    aTarget.Close();
    // The old field definitions go too, so the next packet brings its own. With a null answer the
    // dataset stays closed, which smaFill and btnPrintClick test through Active.
    aTarget.ClearFields();
    if (!aData.isNull())
        aTarget.SetData(aData);
}

// The F_NAME (and F_ID as data) of each row of aRows, in their order.
void smaFill(QComboBox* aBox, const TClientDataSet& aRows, const QString& aText,
             const QString& aData)
{
    // Cleared before the test, so a dataset that did not load leaves an empty box and not the
    // former items.
    aBox->clear();
    if (!aRows.Active())
        return;
    TClientDataSet walk;
    // The clone has a cursor of its own, so the walk does not move the current row of aRows. The
    // const_cast is there because CloneCursor takes a non-const source.
    walk.CloneCursor(const_cast<TClientDataSet*>(&aRows), true);
    for (walk.First(); !walk.Eof(); walk.Next())
        aBox->addItem(walk.FieldByName(aText)->AsString(),
                      aData.isEmpty() ? QVariant() : walk.FieldByName(aData)->AsString());
}

// The memo's first line with the value appended goes in as its new first line.
void smaAppendToFirstLine(TReport& aReport, QStringView aMemo, const QString& aValue)
{
    // A template without this memo is left as it is. For a memo without lines value(0) is an empty
    // string, and the value stands alone.
    if (TReportObject* memo = aReport.FindMemo(aMemo))
        memo->lines.prepend(memo->lines.value(0) + aValue);
}

} // namespace

TStorageMonthAnalysisForm::TStorageMonthAnalysisForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"StorageMonthAnalysisForm"_s);
    setWindowTitle(u"库存对比分析报表"_s);
    SetOriginCaption(windowTitle());
    // btnPrintClick binds the four datasets under these names, so a report template has to use the
    // same ones.
    cdsStorageMonthAnalysis.SetName(u"cdsStorageMonthAnalysis"_s);
    cdsShop.SetName(u"cdsShop"_s);
    cdsMonth.SetName(u"cdsMonth"_s);
    cdsDepot.SetName(u"cdsDepot"_s);

    auto* top = new QWidget(this);
    top->setObjectName(u"pnlTop"_s);
    lcbMonth1 = smaBox(top, u"lcbMonth1"_s);
    lcbMonth2 = smaBox(top, u"lcbMonth2"_s);
    lcbDepot = smaBox(top, u"lcbDepot"_s);
    dblcehShop = smaBox(top, u"dblcehShop"_s);
    edtGoodsID = new QLineEdit(top);
    edtGoodsID->setObjectName(u"edtGoodsID"_s);
    edtGoodsID->setMaximumWidth(120);
    btnFilter = smaButton(top, u"btnFilter"_s, u"过滤"_s);
    btnPrint = smaButton(top, u"btnPrint"_s, u"打印"_s);
    btnDesign = smaButton(top, u"btnDesign"_s, u"设计报表"_s);
    btnRefresh = smaButton(top, u"btnRefresh"_s, u"刷新"_s);
    btnClose = smaButton(top, u"btnClose"_s, u" 关闭"_s);
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(0, 0, 0, 0);
    const auto label = [&](const QString& aText) { row->addWidget(new QLabel(aText, top)); };
    label(u"上期"_s);
    row->addWidget(lcbMonth1);
    label(u"<==>"_s);
    label(u"本期"_s);
    row->addWidget(lcbMonth2);
    label(u"仓库"_s);
    row->addWidget(lcbDepot);
    label(u"店号"_s);
    row->addWidget(dblcehShop);
    label(u"产品编号"_s);
    row->addWidget(edtGoodsID);
    row->addWidget(btnFilter);
    row->addStretch(1);
    for (QPushButton* b : {btnPrint, btnDesign, btnRefresh, btnClose})
        row->addWidget(b);

    grid = new TDataSetGrid(&cdsStorageMonthAnalysis, this);
    grid->setObjectName(u"cxGridAnalysis"_s);
    // A plain field name is month 1, the suffix 2 is month 2, and the _DIFF fields are not sent by
    // the server but computed in TStorageMonthAnalysisLogic::Load.
    grid->model()->setColumns({{u"F_GOODSID"_s, u"产品编号"_s},
                               {u"F_GOODSNAME"_s, u"产品名称"_s},
                               {u"F_DEPOTNAME"_s, u"仓库名"_s},
                               {u"F_IN"_s, u"上期入库"_s},
                               {u"F_IN2"_s, u"本期入库"_s},
                               {u"F_IN_DIFF"_s, u"入库差异"_s},
                               {u"F_OUT"_s, u"上期出库"_s},
                               {u"F_OUT2"_s, u"本期出库"_s},
                               {u"F_OUT_DIFF"_s, u"出库差异"_s},
                               {u"F_ADJUST"_s, u"上期调整"_s},
                               {u"F_ADJUST2"_s, u"本期调整"_s},
                               {u"F_ADJUST_DIFF"_s, u"调整差异"_s},
                               {u"F_ATTEMPER"_s, u"上期调拨"_s},
                               {u"F_ATTEMPER2"_s, u"本期调拨"_s},
                               {u"F_ATTEMPER_DIFF"_s, u"调拨差异"_s},
                               {u"F_SHOPID"_s, u"店号"_s}});
    auto* root = new QVBoxLayout(this);
    root->addWidget(top);
    root->addWidget(grid, 1);

    guardedConnect(btnRefresh, &QPushButton::clicked, this,
                   &TStorageMonthAnalysisForm::LoadAnalysis);
    guardedConnect(btnFilter, &QPushButton::clicked, this,
                   &TStorageMonthAnalysisForm::btnFilterClick);
    // The lambda drops the bool that btnPrintClick returns.
    guardedConnect(btnPrint, &QPushButton::clicked, this, [this] { btnPrintClick(); });
    guardedConnect(btnDesign, &QPushButton::clicked, this,
                   &TStorageMonthAnalysisForm::btnDesignClick);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    resize(1280, 720);

    // The order matters: LoadAnalysis sends what the boxes hold, so they must be filled first. If
    // loadBaseData throws, the analysis is not attempted.
    runGuarded(u"TStorageMonthAnalysisForm"_s, [this] {
        loadBaseData();
        LoadAnalysis();
    });
    // The grid's menu, with the layout kept in "GridIni".
    m_menu = new TcxGridMenuPool(grid, true, true);
    lcbMonth1->setFocus();
}

TStorageMonthAnalysisForm::~TStorageMonthAnalysisForm()
{
    // The destructor body runs before QObject deletes the child widgets, so the menu goes while
    // its grid still exists.
    delete m_menu;
}

void TStorageMonthAnalysisForm::loadBaseData()
{
    const TStorageMonthAnalysisLogic::TLists lists = TStorageMonthAnalysisLogic::ReadLists(gShopID);
    smaLoad(cdsShop, lists.shops);
    smaLoad(cdsMonth, lists.months);
    smaLoad(cdsDepot, lists.depots);
    smaFill(lcbMonth1, cdsMonth, u"F_NAME"_s, QString());
    smaFill(lcbMonth2, cdsMonth, u"F_NAME"_s, QString());
    // The depot box shows names and carries the id as item data, which LoadAnalysis sends. The
    // month and shop boxes have no data; their text itself is sent.
    smaFill(lcbDepot, cdsDepot, u"F_NAME"_s, u"F_ID"_s);
    smaFill(dblcehShop, cdsShop, u"F_ID"_s, QString());
    const QString depot = TStorageMonthAnalysisLogic::DefaultDepot(
        lists.depots, TAppInfo(stationFolder()).DefaultDeportID());
    // When there is no depot the id is empty, findData finds no item and nothing is selected;
    // LoadAnalysis then sends an empty depot id.
    lcbDepot->setCurrentIndex(lcbDepot->findData(depot));
    // A month the list lacks (the month before the first one kept) is still the one sent.
    for (const auto& [box, month] :
         {std::pair{lcbMonth1, lists.lastMonth}, std::pair{lcbMonth2, lists.curMonth}}) {
        // The missing month is appended at the end of its own box only, so the selection below can
        // find it. An empty month is not added.
        if (box->findText(month) < 0 && !month.isEmpty())
            box->addItem(month);
        box->setCurrentIndex(box->findText(month));
    }
    // The shop is set by code even when the box is then disabled: without right 23 the user stays
    // on the station's own shop.
    dblcehShop->setCurrentIndex(dblcehShop->findText(gShopID));
    dblcehShop->setEnabled(HasRightChar(gPopedomValue, 23));
}

void TStorageMonthAnalysisForm::LoadAnalysis()
{
    // The goods filter of "过滤" stays on the dataset across the reload.
    TStorageMonthAnalysisLogic::Load(
        TStorageMonthAnalysisLogic::Read(lcbMonth1->currentText(), lcbMonth2->currentText(),
                                         lcbDepot->currentData().toString(),
                                         dblcehShop->currentText()),
        cdsStorageMonthAnalysis);
}

void TStorageMonthAnalysisForm::btnFilterClick()
{
    // The reload comes first because Load restores the previous filter; FilterGoods then replaces
    // it with the typed text. Text typed but not yet applied has no effect on a plain refresh.
    LoadAnalysis();
    TStorageMonthAnalysisLogic::FilterGoods(cdsStorageMonthAnalysis, edtGoodsID->text());
}

QString TStorageMonthAnalysisForm::templateFile() const
{
    // Printing and designing share this path, so a template changed in the designer is the one
    // printed next.
    return QDir(stationFolder()).filePath(u"Report/StorageMonthAnalysis.fr3"_s);
}

bool TStorageMonthAnalysisForm::btnPrintClick()
{
    // Puts the current directory back to the station folder on every way out, an exception
    // included. It is not the directory that was current before the call.
    const auto back = qScopeGuard([] { QDir::setCurrent(stationFolder()); });
    auto report = std::make_unique<TReport>(u"TStorageMonthAnalysisForm"_s);
    // The template is read anew for each print, because the calls below change its memos; a reused
    // report would collect the values of earlier prints.
    report->LoadFromFile(templateFile());
    smaAppendToFirstLine(*report, u"mmMONTH1", lcbMonth1->currentText());
    smaAppendToFirstLine(*report, u"mmMONTH2", lcbMonth2->currentText());
    smaAppendToFirstLine(*report, u"mmDEPOT", lcbDepot->currentText());
    QString shopName;
    if (cdsShop.Active()) {
        // The shop box holds only the id, so the name is looked up, through a clone that leaves
        // the cursor of cdsShop where it is. An unknown id leaves the name empty.
        TClientDataSet walk;
        walk.CloneCursor(&cdsShop, true);
        if (walk.Locate(u"F_ID"_s, OleVariant(dblcehShop->currentText())))
            shopName = walk.FieldByName(u"F_NAME"_s)->AsString();
    }
    smaAppendToFirstLine(*report, u"mmSHOP", shopName);
    // The first one is the dataset behind the grid itself, not a fresh read from the server.
    for (TClientDataSet* ds : {&cdsStorageMonthAnalysis, &cdsDepot, &cdsMonth, &cdsShop})
        report->BindDataSet(ds->Name(), ds);
    TReportJob job;
    job.preview = true;
    return TReportOutput::Run(*report, job);
}

void TStorageMonthAnalysisForm::btnDesignClick()
{
    const auto back = qScopeGuard([] { QDir::setCurrent(stationFolder()); });
    // A false answer is taken as no designer being installed, and the user is told which file to
    // edit by hand.
    if (!TReportsGateway::DesignTemplate(this, templateFile()))
        MsgBox(u"本站没有安装报表设计器，无法设计报表。\r请用文本编辑器修改报表文件 "_s +
                   QDir::toNativeSeparators(u"Report/StorageMonthAnalysis.fr3"_s) +
                   u" 后重新打印。"_s,
               MB::ICONINFORMATION);
}
