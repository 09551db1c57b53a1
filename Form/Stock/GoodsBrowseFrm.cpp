/*
 * Shows the items as sale items or stock products, with commission and material grids below and
 * buttons whose windows are plugged in from outside. SetShowType picks the kind, settles which
 * controls are visible and loads the rows. After a load applyTab filters the main grid and
 * showDetails narrows the lower grids to the current item. Actions take their key from
 * currentGoodsID(), and those that may change the list end in reload(), which tries to return to
 * the same item. The opener table is shared by all windows of this class.
 */
#include "GoodsBrowseFrm.h"

#include "DuctModelFrm.h"
#include "GoodsEditFrm.h"

#include "AppInfo.h"
#include "ChangePrimaryKeyFrm.h"
#include "CheckComboBox.h"
#include "GuardedConnect.h"
#include "IniFile.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "WorkerQueueQueryWidgets.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedMemoryDataUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "report/Report.h"
#include "report/ReportPreviewFrm.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

#include <array>

using namespace Qt::StringLiterals;
using GoodsBrowse::TTab;
namespace W = WorkerQueueQueryWidgets;

namespace {

std::array<TGoodsBrowseOpener, 6>& openers()
{
    // Created on the first call, so openers can be installed at any time, even during static
    // initialisation.
    static std::array<TGoodsBrowseOpener, 6> installed;
    return installed;
}

const QString kChecksFile = u"GridIni/GoodsBrowse.Ini"_s;

// The item columns; the kinds hide some of them.
const QList<TGridColumn> kGoodsColumns = {{u"F_ID"_s, u"系统编号"_s},
                                          {u"F_ShowID"_s, u"编号"_s},
                                          {u"F_NAME"_s, u"名称"_s},
                                          {u"F_GOODSTYPENAME"_s, u"大类"_s},
                                          {u"F_GOODSTYPE1NAME"_s, u"小类"_s},
                                          {u"F_UNITNAME"_s, u"单位"_s},
                                          {u"F_PRICE"_s, u"单价"_s},
                                          {u"F_VIPPRICE"_s, u"会员价"_s},
                                          {u"F_COST"_s, u"成本"_s},
                                          {u"F_COSTTYPE"_s, u"成本类型"_s},
                                          {u"F_SAFEAMOUNT"_s, u"安全库存"_s},
                                          {u"F_FALLTIME"_s, u"轮数"_s},
                                          {u"F_CANREBATE"_s, u"可打折"_s},
                                          {u"F_ISINPUTDEDUCT"_s, u"手工提成"_s},
                                          {u"F_ISSMALL"_s, u"小项目"_s},
                                          {u"F_ISSHOW"_s, u"是否显示"_s},
                                          {u"F_ISCLEANWATER"_s, u"清水"_s},
                                          {u"F_AVAILABLE"_s, u"是否停用"_s},
                                          {u"F_SMTTypeName"_s, u"项目区域"_s},
                                          {u"F_SHOPID"_s, u"店号"_s},
                                          {u"F_REMARK"_s, u"备注"_s}};

// The position in kGoodsColumns is used as the column number of the view, so the list and the grid
// must keep the same order: F_ID gives 0, F_NAME gives 2, an unknown field -1.
int goodsColumnOf(const QString& aField)
{
    for (int i = 0; i < kGoodsColumns.size(); ++i)
        if (kGoodsColumns.at(i).fieldName == aField)
            return i;
    return -1;
}

QPushButton* browseButton(QWidget* aParent, const QString& aName, const QString& aCaption)
{
    auto* b = new QPushButton(aCaption, aParent);
    b->setObjectName(aName);
    return b;
}

} // namespace

void SetGoodsBrowseOpener(TGoodsBrowseButton aButton, TGoodsBrowseOpener aOpener)
{
    // A later opener replaces the earlier one. Buttons are shown or hidden in applyShowType, so a
    // window already open does not follow until its kind is set again.
    openers().at(size_t(aButton)) = std::move(aOpener);
}

TGoodsBrowseForm::TGoodsBrowseForm(QWidget* parent, const QString& aShowType)
    : TRecordBrowseForm(parent, std::make_unique<TGoodsBrowseData>(),
                        {.name = u"GoodsBrowseForm"_s,
                         .caption = u"消费项目管理"_s,
                         .columns = kGoodsColumns,
                         .view = u"V_GOODS"_s,
                         .exportName = u"消费项目.xls"_s,
                         .lastRowAfterAdd = true})
{
    // Both default to a modal run; a caller can replace them to handle the dialog without exec().
    ShowDuctModels = [](TDuctModelBrowseoForm& aList) { aList.exec(); };
    ShowChangeKey = [](TChangePrimaryKeyForm& aDialog) { aDialog.exec(); };

    tcGoods = new QTabBar;
    tcGoods->setObjectName(u"tcGoods"_s);
    tcGoods->setExpanding(false);
    // The order must match TTab, because CurrentTab() and SetTab() cast between the tab index and
    // that enum.
    for (const QString& tab : {u"正常消费项目"_s, u"默认消费项目"_s, u"满意卡消费项目"_s})
        tcGoods->addTab(tab);
    AddAboveRows(tcGoods);

    pcDetail = new QTabWidget;
    pcDetail->setObjectName(u"pcDetail"_s);
    TGoodsBrowseData& data = Logic();
    grdDeduct = new TDataSetGrid(&data.cdsGoodsDeductDetail, pcDetail);
    grdDeduct->setObjectName(u"grdDeduct"_s);
    grdDeduct->model()->setColumns({{u"F_GOODSID"_s, u"系统编号"_s},
                                    {u"F_HEADSHIPID"_s, u"职务"_s},
                                    {u"F_MONEYFACTOR"_s, u"比例(%)"_s},
                                    {u"F_DEDUCT"_s, u"排钟提成"_s},
                                    {u"F_DEDUCTTYPE"_s, u"排钟类型"_s},
                                    {u"F_NAMEDEDUCT"_s, u"点钟提成"_s},
                                    {u"F_NAMEDEDUCTTYPE"_s, u"点钟类型"_s},
                                    {u"F_ADDDEDUCT"_s, u"加钟提成"_s},
                                    {u"F_ADDDEDUCTTYPE"_s, u"加钟类型"_s}});
    grdDetail = new TDataSetGrid(&data.cdsVGoodsDetail, pcDetail);
    grdDetail->setObjectName(u"grdDetail"_s);
    grdDetail->model()->setColumns({{u"F_GOODSID"_s, u"系统编号"_s},
                                    {u"F_GOODSDETAILID"_s, u"明细编号"_s},
                                    {u"F_NAME"_s, u"名称"_s},
                                    {u"F_UNITNAME"_s, u"单位"_s},
                                    {u"F_AMOUNT"_s, u"数量"_s},
                                    {u"F_GOODUNITNAME"_s, u"辅助单位"_s},
                                    {u"F_GOODUNITAMOUNT"_s, u"辅助数量"_s},
                                    {u"F_REMARK"_s, u"备注"_s}});
    for (TDataSetGrid* g : {grdDeduct, grdDetail})
        g->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Page 0 is commission and page 1 materials; applyLevels addresses them by these numbers.
    pcDetail->addTab(grdDeduct, u"提成"_s);
    pcDetail->addTab(grdDetail, u"明细"_s);
    pcDetail->setMaximumHeight(200);
    AddBelowRows(pcDetail);

    chkShowStop = new QCheckBox(u"显示停用"_s);
    chkShowStop->setObjectName(u"chkShowStop"_s);
    chkShowDeduct = new QCheckBox(u"显示提成"_s);
    chkShowDeduct->setObjectName(u"chkShowDeduct"_s);
    chkShowDetail = new QCheckBox(u"显示明细"_s);
    chkShowDetail->setObjectName(u"chkShowDetail"_s);
    {
        // Without saved values commission starts on and materials off. The boxes are set before
        // their signals are connected, so reading them back triggers no layout change.
        const TIniFile ini(W::ProgramFile(kChecksFile));
        chkShowDeduct->setChecked(ini.ReadBool(u"chkShowDeduct"_s, u"Checked"_s, true));
        chkShowDetail->setChecked(ini.ReadBool(u"chkShowDetail"_s, u"Checked"_s, false));
    }
    for (QCheckBox* c : {chkShowStop, chkShowDeduct, chkShowDetail})
        AddControl(c);

    // The order must match TGoodsBrowseButton: the index is cast to it here and in applyShowType,
    // and it also selects the entry in openers(). A button moved alone would open another button's
    // window.
    const std::array<std::pair<QString, QString>, 6> later = {
        std::pair{u"bbtnDetail"_s, u"明细(&S)"_s}, {u"btnGoodsArea"_s, u"项目区域"_s},
        {u"btnShopGoods"_s, u"项目分店设置"_s},    {u"btnTaste"_s, u"口味"_s},
        {u"btnTasteSetting"_s, u"口味设置"_s},     {u"btnTouchGoods"_s, u"Q7项目设置"_s}};
    btnDuctModel = browseButton(this, u"btnDuctModel"_s, u"提成模板"_s);
    AddButton(btnDuctModel);
    for (size_t i = 0; i < later.size(); ++i) {
        QPushButton* b = browseButton(this, later.at(i).first, later.at(i).second);
        AddButton(b);
        OpenerButtons << b;
        const auto which = TGoodsBrowseButton(i);
        guardedConnect(b, &QPushButton::clicked, this, [this, which] { openerClick(which); });
    }
    bbtnPrint = browseButton(this, u"bbtnPrint"_s, u"打印(&P)"_s);
    AddButton(bbtnPrint);

    pmMain->insertSeparator(pmmiExcel);
    pmmiDefault = new QAction(pmMain);
    pmmiDefault->setObjectName(u"pmmiDefault"_s);
    pmmiSatisfy = new QAction(pmMain);
    pmmiSatisfy->setObjectName(u"pmmiSatisfy"_s);
    pmmiChangeID = new QAction(u"修改编号"_s, pmMain);
    pmmiChangeID->setObjectName(u"pmmiChangeID"_s);
    pmmiRestore = new QAction(u"还原表格"_s, pmMain);
    pmmiRestore->setObjectName(u"pmmiRestore"_s);
    pmmiExpand = new QAction(u"展开明细提成"_s, pmMain);
    pmmiExpand->setObjectName(u"pmmiExpand"_s);
    pmmiExpand->setCheckable(true);
    // Inserted before the entry that is first at this moment, so these four head the menu in the
    // order given.
    pmMain->insertActions(pmMain->actions().value(0),
                          {pmmiDefault, pmmiSatisfy, pmmiChangeID, pmmiRestore});
    pmMain->addAction(pmmiExpand);

    // Captions and visibility depend on the kind and tab, so they are worked out each time the
    // menu opens.
    guardedConnect(pmMain, &QMenu::aboutToShow, this, &TGoodsBrowseForm::PreparePopup);
    guardedConnect(pmmiDefault, &QAction::triggered, this, &TGoodsBrowseForm::pmmiDefaultClick);
    guardedConnect(pmmiSatisfy, &QAction::triggered, this, &TGoodsBrowseForm::pmmiSatisfyClick);
    guardedConnect(pmmiChangeID, &QAction::triggered, this, &TGoodsBrowseForm::pmmiChangeIDClick);
    guardedConnect(pmmiRestore, &QAction::triggered, this, [this] { pmmiRestoreClick(); });
    guardedConnect(pmmiExpand, &QAction::toggled, this, [this] { showDetails(); });
    guardedConnect(btnDuctModel, &QPushButton::clicked, this, &TGoodsBrowseForm::btnDuctModelClick);
    guardedConnect(bbtnPrint, &QPushButton::clicked, this, &TGoodsBrowseForm::bbtnPrintClick);
    guardedConnect(tcGoods, &QTabBar::currentChanged, this, [this] { applyTab(); });
    // Stopped items are left out while loading, not by a grid filter, so this box needs a new
    // load.
    guardedConnect(chkShowStop, &QCheckBox::toggled, this, [this] { reload(); });
    for (QCheckBox* c : {chkShowDeduct, chkShowDetail})
        guardedConnect(c, &QCheckBox::toggled, this, [this] { applyLevels(); });
    // The connection belongs to this selection model; if the view is given another model, the
    // lower grids stop following the current row until it is made again.
    guardedConnect(cxgdMain->view()->selectionModel(), &QItemSelectionModel::currentRowChanged,
                   this, [this] { showDetails(); });

    // The search bar is not there without the shop's search conditions.
    cxccbShop->setEnabled(HasRight(23));
    TDataSetModel* model = cxgdMain->model();
    model->setRowColors([this](TClientDataSet& aRow) {
        TDataSetModel::TRowColors c;
        const TField* id = aRow.FindField(u"F_ID"_s);
        const TField* available = aRow.FindField(u"F_AVAILABLE"_s);
        // Without link rows for the shop no row gets a colour, not even a stopped one.
        if (!id || Logic().cdsShopGoods.IsEmpty())
            return c;
        c.Text = Qt::black;
        // Stopped is tested first, so a stopped item that is linked here is red, not white. What
        // remains, items not linked here, gets a pale highlight colour.
        if (available && !available->IsNull() && available->AsInteger() == 0)
            c.Background = Qt::red;
        else if (Logic().LinkedHere(id->AsString().trimmed()))
            c.Background = Qt::white;
        else
            c.Background = palette().color(QPalette::Inactive, QPalette::Highlight).lighter(160);
        return c;
    });
    // A given kind loads at once; an empty one leaves the choice to SetShowType or to the first
    // show event.
    if (!aShowType.isEmpty())
        SetShowType(aShowType);
}

TGoodsBrowseForm::~TGoodsBrowseForm()
{
    // Done in the destructor body because the check boxes still exist here; the base class deletes
    // them afterwards.
    saveAtClose(u"GoodsBrowse checks"_s, [this] { storeChecks(); });
    // The desk's shared item lists take what changed here.
    saveAtClose(u"PushGoodsToMemoryData"_s, [] { TSharedMemoryDataRule::PushGoodsToMemoryData(); });
}

void TGoodsBrowseForm::storeChecks() const
{
    const QString file = W::ProgramFile(kChecksFile);
    // Creates missing folders on the way to the file and does nothing when they are there.
    QDir().mkpath(QFileInfo(file).absolutePath());
    TIniFile ini(file);
    ini.WriteBool(u"chkShowDeduct"_s, u"Checked"_s, chkShowDeduct->isChecked());
    ini.WriteBool(u"chkShowDetail"_s, u"Checked"_s, chkShowDetail->isChecked());
}

void TGoodsBrowseForm::SetShowType(const QString& aShowType)
{
    // Any text but kStock becomes the sale kind, so the logic holds one of two known values.
    Logic().SetShowType(aShowType == TGoodsEditLogic::kStock ? TGoodsEditLogic::kStock
                                                             : TGoodsEditLogic::kSale);
    // Follows Logic().SetShowType, because the rights, title and columns are taken from the kind
    // stored there.
    applyShowType();
    // Set before loading, so that a show event arriving meanwhile does not select the sale kind
    // over this one.
    m_typeSet = true;
    if (Opened())
        reload();
    else
        Open();
    // reload() has applied the tab already, but the Open() branch relies on this call. applyLevels
    // must run on both, since the kind decides which lower pages exist.
    applyTab();
    applyLevels();
}

void TGoodsBrowseForm::applyShowType()
{
    const bool stock = Logic().IsStock();
    ApplyRights();
    setWindowTitle(Logic().ShowType() + u"管理"_s);
    // The enabled state doubles as the permission: pmmiChangeIDClick tests it again before it
    // opens the dialog.
    pmmiChangeID->setEnabled(!stock && HasRight(181));
    tcGoods->setVisible(!stock);
    chkShowDeduct->setVisible(!stock);
    chkShowDetail->setVisible(!stock);
    btnDuctModel->setVisible(!stock);
    QTableView* view = cxgdMain->view();
    // All four are hidden for stock products. F_FALLTIME is also hidden for sale items when the
    // shop runs no worker queue.
    for (const QString& f :
         {u"F_FALLTIME"_s, u"F_VIPPRICE"_s, u"F_CANREBATE"_s, u"F_ISINPUTDEDUCT"_s})
        view->setColumnHidden(
            goodsColumnOf(f),
            stock || (f == u"F_FALLTIME"_s && !gShopWorkerQueueParameter.IsUseWorkerQueue));
    for (const QString& f : {u"F_COST"_s, u"F_COSTTYPE"_s, u"F_SAFEAMOUNT"_s})
        view->setColumnHidden(goodsColumnOf(f), !stock);
    const bool vod = gShopWorkerQueueParameter.IsUseVODMode;
    for (size_t i = 0; i < size_t(OpenerButtons.size()); ++i) {
        const auto which = TGoodsBrowseButton(i);
        // A button without an installed opener is hidden; the two taste buttons need VOD mode as
        // well.
        bool shown = bool(openers().at(i));
        if (which == TGoodsBrowseButton::Tastes || which == TGoodsBrowseButton::TasteList)
            shown = shown && vod;
        OpenerButtons.at(qsizetype(i))->setVisible(shown);
    }
}

void TGoodsBrowseForm::showEvent(QShowEvent* aEvent)
{
    // The fallback for a window shown without a kind. It comes before the base handler so that
    // kind and rows are settled when the base class handles the show.
    if (!m_typeSet)
        SetShowType(TGoodsEditLogic::kSale);
    TRecordBrowseForm::showEvent(aEvent);
}

std::unique_ptr<TRecordEditForm> TGoodsBrowseForm::NewEditForm()
{
    return std::make_unique<TGoodsEdiTForm>(this, Logic().ShowType());
}

TTab TGoodsBrowseForm::CurrentTab() const
{
    // For stock the hidden tab bar may still hold an index from the sale kind, so it is ignored.
    if (Logic().IsStock())
        return TTab::Normal;
    // A tab bar without a current tab reports -1, which becomes 0.
    return TTab(std::clamp(tcGoods->currentIndex(), 0, 2));
}

void TGoodsBrowseForm::SetTab(TTab aTab)
{
    tcGoods->setCurrentIndex(int(aTab));
    // The signal fires only when the index changes, so this covers a tab that is already current.
    // After a real change applyTab runs twice with the same result.
    applyTab();
}

void TGoodsBrowseForm::applyTab()
{
    cxgdMain->model()->setFilterText(Logic().TabFilter(CurrentTab()));
    // Filtering can leave another row current, so the lower grids must be narrowed again.
    showDetails();
}

void TGoodsBrowseForm::applyLevels()
{
    // Stock shows materials only, whatever the boxes say; sale items follow the two boxes. The tab
    // bar appears only when there are two pages to choose from, and the whole area goes when there
    // is none. With commission on and materials off, page 0 fills the area without a tab bar.
    const bool stock = Logic().IsStock();
    const bool deduct = !stock && chkShowDeduct->isChecked();
    const bool detail = stock || chkShowDetail->isChecked();
    pcDetail->setTabVisible(0, deduct);
    pcDetail->setTabVisible(1, detail);
    pcDetail->tabBar()->setVisible(deduct && detail);
    pcDetail->setVisible(deduct || detail);
    // With one page left it is selected explicitly, as the page chosen earlier may be the one now
    // hidden.
    if (!deduct && detail)
        pcDetail->setCurrentIndex(1);
    else if (deduct && !detail)
        pcDetail->setCurrentIndex(0);
}

QString TGoodsBrowseForm::currentGoodsID()
{
    // gotoCurrentRow() must come before the field is read: it puts the dataset on the row selected
    // in the grid, so the id belongs to what the user sees. An empty result means no current item.
    if (!cxgdMain->gotoCurrentRow() || !Logic().HasRows())
        return {};
    return Logic().Rows().FieldByName(u"F_ID"_s)->AsString().trimmed();
}

void TGoodsBrowseForm::showDetails()
{
    // Expanded: every item's rows; otherwise those of the current item.
    const QString filter = pmmiExpand->isChecked()
                               ? QString()
                               : u"F_GOODSID = "_s + GoodsBrowse::FilterLiteral(currentGoodsID());
    for (TDataSetGrid* g : {grdDeduct, grdDetail}) {
        // The commission set is closed for stock products, so it gets no filter, but its grid is
        // still refreshed to drop old rows.
        if (g->model()->DataSet() && g->model()->DataSet()->Active())
            g->model()->setFilterText(filter);
        g->model()->refresh();
    }
}

void TGoodsBrowseForm::reload()
{
    // The key is taken before Load() replaces the rows, and ShowStopped is set before it because
    // LoadRows reads that flag.
    const QString at = Logic().HasRows() ? currentGoodsID() : QString();
    Logic().ShowStopped = chkShowStop->isChecked();
    Load();
    applyTab();
    // If the item is no longer among the rows, the details already set by applyTab stay.
    if (!at.isEmpty() && Logic().Locate(OleVariant(at)))
        showDetails();
}

void TGoodsBrowseForm::PreparePopup()
{
    // ChangeDefault and ChangeSatisfy take their add or remove choice from the same ItemPopup, so
    // caption and effect agree as long as the tab is the same.
    const GoodsBrowse::TPopup p = GoodsBrowse::ItemPopup(CurrentTab());
    const bool sale = !Logic().IsStock();
    pmmiDefault->setVisible(sale && p.first.shown);
    pmmiDefault->setText(p.first.caption);
    pmmiSatisfy->setVisible(sale && p.second.shown);
    pmmiSatisfy->setText(p.second.caption);
}

void TGoodsBrowseForm::pmmiDefaultClick()
{
    const QString id = currentGoodsID();
    if (id.isEmpty())
        return;
    // Its destructor reloads on leaving the function, after the change has been tried, whether it
    // succeeded, was refused or threw.
    struct Reload
    {
        TGoodsBrowseForm& w;
        ~Reload() { w.reload(); }
    } after{*this};
    Logic().ChangeDefault(CurrentTab(), id);
}

void TGoodsBrowseForm::pmmiSatisfyClick()
{
    const QString id = currentGoodsID();
    if (id.isEmpty())
        return;
    // The same guard as in pmmiDefaultClick: a refusal because an item is already set also ends in
    // a reload.
    struct Reload
    {
        TGoodsBrowseForm& w;
        ~Reload() { w.reload(); }
    } after{*this};
    Logic().ChangeSatisfy(CurrentTab(), id);
}

void TGoodsBrowseForm::pmmiChangeIDClick()
{
    const QString id = currentGoodsID();
    if (id.isEmpty() || !pmmiChangeID->isEnabled())
        return;
    {
        TChangePrimaryKeyForm dialog(this);
        dialog.SetTableName(u"T_GOODS"_s);
        dialog.SetPrimaryName(u"F_ID"_s);
        dialog.SetOldKey(id);
        dialog.SetFormName(windowTitle());
        ShowChangeKey(dialog);
    }
    // Runs after the dialog is destroyed, also when it was cancelled. If the key did change,
    // reload() no longer finds the old one and keeps the position the load gave.
    reload();
}

bool TGoodsBrowseForm::pmmiRestoreClick()
{
    if (MsgBox(u"您真的要还原表格吗？\r还原后窗体会自动关闭!"_s,
               MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return false;
    const QString file = RecordFrame::LayoutFile(QString::fromLatin1(metaObject()->className()));
    if (QFile::exists(file))
        QFile::remove(file);
    // Must come before close(), or closing would save the current layout again and undo the
    // removal.
    SetSaveLayout(false);
    close();
    return true;
}

void TGoodsBrowseForm::btnDuctModelClick()
{
    TDuctModelBrowseoForm list(this);
    ShowDuctModels(list);
}

void TGoodsBrowseForm::openerClick(TGoodsBrowseButton aButton)
{
    const TGoodsBrowseOpener& open = openers().at(size_t(aButton));
    // Guards calls for a button without an opener, as calling an empty std::function throws.
    if (!open)
        return;
    const QString id = currentGoodsID();
    if (aButton == TGoodsBrowseButton::ShopSettings && !HasRight(293)) {
        MsgBox(u"你没有权限[消费项目编辑(所有店)]"_s, MB::ICONINFORMATION);
        return;
    }
    if (aButton == TGoodsBrowseButton::Tastes) {
        const QString kind =
            Logic().HasRows() ? Logic().Rows().FieldByName(u"F_GOODSTYPEID"_s)->AsString().trimmed()
                              : QString();
        // Tastes open only for goods types 2 and 6. For another type, or with no rows, the click
        // ends without a message.
        if (kind != u"2"_s && kind != u"6"_s)
            return;
    }
    // The id is empty when no item is current, so an opener must cope with that.
    open(this, Logic().ShowType(), id);
    // Only these two are followed by a reload; after the other openers the rows stay as loaded.
    if (aButton == TGoodsBrowseButton::Materials || aButton == TGoodsBrowseButton::ShopSettings)
        reload();
}

void TGoodsBrowseForm::bbtnPrintClick()
{
    const bool stock = Logic().IsStock();
    TReport r(u"frxReport1"_s);
    r.LoadFromFile(
        W::ProgramFile(stock ? u"Report/GoodsStocks.fr3"_s : u"Report/GoodsDeduct.fr3"_s));
    QStringList shops;
    for (int i = 0; i < cxccbShop->ItemCount(); ++i)
        if (cxccbShop->Checked(i))
            shops << cxccbShop->ShortDescription(i);
    const QString shopText = shops.join(u',');
    // The memos are looked up first, so a report template may leave them out.
    if (r.FindMemo(u"MemoShopID"))
        r.SetMemoFirstLine(u"MemoShopID", shopText);
    if (r.FindMemo(u"MemoShopName") && !shopText.isEmpty()) {
        // The joined text can match a single shop id only: "01" finds its name, while "01,02" is
        // looked up as one id, and without a match the memo keeps the template's text.
        if (TClientDataSet* list = CdsDataSet(&TCdsDSSM::cdsShop);
            list && list->Active() && list->Locate(u"F_ID"_s, OleVariant(shopText)))
            r.SetMemoFirstLine(u"MemoShopName", list->FieldByName(u"F_NAME"_s)->AsString());
    }
    // The report walks every item and, for a sale item, its commission rows.
    r.BindDataSet(u"frxDBDataset1"_s, &Logic().Rows());
    // Only the sale report has a second dataset, and it is bound only when commission rows were
    // loaded.
    if (!stock && Logic().cdsGoodsDeductDetail.Active())
        r.BindDataSet(u"frxDBDataset2"_s, &Logic().cdsGoodsDeductDetail);
    // ShowReport, when set, takes the place of the preview. The report is a local object, so
    // neither receiver may keep the reference after returning.
    if (ShowReport)
        ShowReport(r);
    else
        ShowReportPreview(r, this);
}
