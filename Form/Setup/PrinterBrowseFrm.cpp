/*
 * Builds two windows: a tabbed editor over the data sets of TPrinterBrowseLogic, and a small
 * dialog of five printer names kept through TAppInfo. In the editor, field links join the edits to
 * the current row of a data set, and each grid is joined to the same links. A button asks which
 * tab shows, calls the logic for it, and then shown() brings both grids and their edits in line
 * with the data. The routing grid has a column per printer, so bindSetUp() has to follow whatever
 * rebuilds those columns: opening, a saved printer list and a refresh.
 */
#include "PrinterBrowseFrm.h"

#include "AppInfo.h"
#include "ControlRoutines.h"
#include "FieldLinks.h"
#include "GuardedConnect.h"
#include "RecordForms.h"
#include "WindowServices.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "grid/cxGridMenuUnt.h"
#include "report/ReportPrint.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QPushButton* printerButton(QWidget* aWindow, const QString& aName, const QString& aText)
{
    auto* b = new QPushButton(aText, aWindow);
    b->setObjectName(aName);
    // In a dialog an auto-default button answers Enter, which these windows use to move the focus
    // between edits (SetEnterMovesFocus).
    b->setAutoDefault(false);
    return b;
}

QComboBox* printerChoices(QWidget* aParent, const QString& aName, const QStringList& aItems,
                          bool aEmptyFirst)
{
    auto* box = new QComboBox(aParent);
    box->setObjectName(aName);
    // The blank entry takes index 0, so such a box starts empty and lets the user clear a value
    // again.
    if (aEmptyFirst)
        box->addItem(QString());
    box->addItems(aItems);
    return box;
}

void printerRowsOnly(TDataSetGrid* aGrid)
{
    // Whole rows, one at a time: the edits and the delete button work on a single current row.
    aGrid->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    aGrid->view()->setSelectionMode(QAbstractItemView::SingleSelection);
}

} // namespace

TPrinterBrowseForm::TPrinterBrowseForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"PrinterBrowseForm"_s);
    setWindowTitle(u"打印配置管理"_s);
    // The data comes before the widgets: cbbGoodsType1 is filled from the subcategories read here,
    // and bindSetUp() at the end needs the printer columns.
    runGuarded(u"TPrinterBrowseForm.FormCreate"_s, [this] { m_logic.Refresh(); });

    lblTitle = new QLabel(u"打印配置"_s, this);
    lblTitle->setObjectName(u"lblTitle"_s);
    QFont big = lblTitle->font();
    // QFont gives -1 as its point size when the font is set in pixels; QFontInfo gives the size
    // really used, so adding 4 works in both cases.
    big.setPointSizeF(QFontInfo(big).pointSizeF() + 4);
    big.setBold(true);
    lblTitle->setFont(big);
    pcMain = new QTabWidget(this);
    pcMain->setObjectName(u"pcMain"_s);

    // "打印配置"
    auto* setUpTab = new QWidget(pcMain);
    auto* setUpEdit = new QGroupBox(u"信息编辑"_s, setUpTab);
    cbbGoodsType1 = printerChoices(setUpEdit, u"cbbGoodsType1"_s, m_logic.GoodsTypeNames(), true);
    edtRemark = new QLineEdit(setUpEdit);
    edtRemark->setObjectName(u"edtRemark"_s);
    // Equals the length of 200 that BuildGrid() gives the "备注" field.
    edtRemark->setMaxLength(200);
    cbbRoomType =
        printerChoices(setUpEdit, u"cbbRoomType"_s, TPrinterBrowseLogic::RoomTypeNames(), true);
    // The one routing choice without a blank entry. The other three are criteria that may be left
    // empty, and SaveRoutes() writes an empty one as empty.
    cbbPrintType =
        printerChoices(setUpEdit, u"cbbPrintType"_s, TPrinterBrowseLogic::PrintTypes(), false);
    edtAmount = new QLineEdit(setUpEdit);
    edtAmount->setObjectName(u"edtAmount"_s);
    cbbRoomArea =
        printerChoices(setUpEdit, u"cbbRoomArea"_s, TPrinterBrowseLogic::RoomAreaNames(), true);
    auto* setUpGrid = new QGridLayout(setUpEdit);
    setUpGrid->addWidget(new QLabel(u"项目小类"_s, setUpEdit), 0, 0);
    setUpGrid->addWidget(cbbGoodsType1, 0, 1);
    setUpGrid->addWidget(new QLabel(u"备    注"_s, setUpEdit), 0, 2);
    setUpGrid->addWidget(edtRemark, 0, 3);
    setUpGrid->addWidget(new QLabel(u"房间类型"_s, setUpEdit), 1, 0);
    setUpGrid->addWidget(cbbRoomType, 1, 1);
    setUpGrid->addWidget(new QLabel(u"打印类型"_s, setUpEdit), 1, 2);
    setUpGrid->addWidget(cbbPrintType, 1, 3);
    setUpGrid->addWidget(new QLabel(u"打印页数"_s, setUpEdit), 2, 0);
    setUpGrid->addWidget(edtAmount, 2, 1);
    setUpGrid->addWidget(new QLabel(u"房间区域"_s, setUpEdit), 2, 2);
    setUpGrid->addWidget(cbbRoomArea, 2, 3);
    setUpGrid->setColumnStretch(1, 1);
    setUpGrid->setColumnStretch(3, 2);
    // Kept as a member because the routing grid is not made here: bindSetUp() adds each new grid
    // below the edit box.
    m_setUpArea = new QVBoxLayout(setUpTab);
    m_setUpArea->addWidget(setUpEdit);
    pcMain->addTab(setUpTab, u"打印配置"_s);

    // "打印机"
    auto* printerTab = new QWidget(pcMain);
    auto* printerEdit = new QGroupBox(u"信息编辑"_s, printerTab);
    dbeName = new QLineEdit(printerEdit);
    dbeName->setObjectName(u"dbeName"_s);
    dbeName->setMaxLength(10);
    cbbPrinterName = printerChoices(printerEdit, u"cbbPrinterName"_s, ReportPrinterNames(), true);
    // Editable, so that a printer this station has not installed can still be named.
    cbbPrinterName->setEditable(true);
    auto* printerForm = new QHBoxLayout(printerEdit);
    printerForm->addWidget(new QLabel(u"打印机名"_s, printerEdit));
    printerForm->addWidget(dbeName, 1);
    printerForm->addWidget(new QLabel(u"打印机"_s, printerEdit));
    printerForm->addWidget(cbbPrinterName, 2);
    cxgdPrinter = new TDataSetGrid(&m_logic.cdsPrinter, printerTab);
    cxgdPrinter->setObjectName(u"cxgdPrinter"_s);
    cxgdPrinter->model()->setColumns({{u"F_NAME"_s, u"显示名称"_s},
                                      {u"F_SHOPID"_s, u"店号"_s},
                                      {u"F_PRINTERNAME"_s, u"打印机名"_s}});
    // Cells are not typed into; the two linked edits above the grid change the row.
    cxgdPrinter->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxgdPrinter->view()->horizontalHeader()->setStretchLastSection(true);
    printerRowsOnly(cxgdPrinter);
    auto* printerLayout = new QVBoxLayout(printerTab);
    printerLayout->addWidget(printerEdit);
    printerLayout->addWidget(cxgdPrinter, 1);
    pcMain->addTab(printerTab, u"打印机"_s);
    m_printerLinks = new TFieldLinks(&m_logic.cdsPrinter, this);
    m_printerLinks->link(dbeName, u"F_NAME"_s);
    m_printerLinks->link(cbbPrinterName, u"F_PRINTERNAME"_s);
    // Ties the edits to the row chosen in the grid, so the links need both the data set and the
    // grid to exist.
    m_printerLinks->follow(cxgdPrinter);

    bbtnAdd = printerButton(this, u"bbtnAdd"_s, u"新增(&A)"_s);
    bbtnDelete = printerButton(this, u"bbtnDelete"_s, u"删除(&D)"_s);
    bbtnSave = printerButton(this, u"bbtnSave"_s, u"保存(&S)"_s);
    bbtnRefresh = printerButton(this, u"bbtnRefresh"_s, u"刷新(&F)"_s);
    bbtnCancel = printerButton(this, u"bbtnCancel"_s, u"取消(&C)"_s);
    bbtnReturn = printerButton(this, u"bbtnReturn"_s, u"返回(&R)"_s);
    pnlAWoke = RecordSavedTip(this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {bbtnAdd, bbtnDelete, bbtnSave, bbtnRefresh, bbtnCancel})
        buttons->addWidget(b);
    buttons->addWidget(pnlAWoke);
    buttons->addStretch(1);
    buttons->addWidget(bbtnReturn);
    auto* root = new QVBoxLayout(this);
    root->addWidget(lblTitle);
    root->addWidget(pcMain, 1);
    root->addLayout(buttons);
    SetEnterMovesFocus(true);

    // Connected after both tabs are added, so filling pcMain does not fire it; the title set above
    // already fits the first tab.
    guardedConnect(pcMain, &QTabWidget::currentChanged, this,
                   [this] { lblTitle->setText(OnPrinters() ? u"打印机"_s : u"打印配置"_s); });
    guardedConnect(bbtnAdd, &QPushButton::clicked, this, &TPrinterBrowseForm::bbtnAddClick);
    guardedConnect(bbtnDelete, &QPushButton::clicked, this, &TPrinterBrowseForm::bbtnDeleteClick);
    // The lambda drops the bool, which is meant for code that calls bbtnSaveClick() directly.
    guardedConnect(bbtnSave, &QPushButton::clicked, this, [this] { bbtnSaveClick(); });
    guardedConnect(bbtnRefresh, &QPushButton::clicked, this, &TPrinterBrowseForm::bbtnRefreshClick);
    guardedConnect(bbtnCancel, &QPushButton::clicked, this, &TPrinterBrowseForm::bbtnCancelClick);
    connect(bbtnReturn, &QPushButton::clicked, this, &QWidget::close);
    // Comes after the layout area and the six routing edits exist, since it adds to the one and
    // links the others.
    bindSetUp();
    resize(1100, 640);
}

TPrinterBrowseForm::~TPrinterBrowseForm() = default;

bool TPrinterBrowseForm::OnPrinters() const
{
    // 1 is the place of "打印机" in the order of the addTab() calls. Changing that order without this
    // number would send every button to the wrong tab's data.
    return pcMain->currentIndex() == 1;
}

void TPrinterBrowseForm::bindSetUp()
{
    // The links go before the grid they follow, and the pointer is cleared until new ones are
    // made. On the first call it is null, which delete accepts.
    delete m_setUpLinks;
    m_setUpLinks = nullptr;
    // The routing grid is built afresh with the printers' columns; what the user made of its
    // columns goes with it to the next one and to the next opening.
    storeSetUpLayout();
    // Deleting the widget also takes it out of m_setUpArea, so the new grid gets its place rather
    // than standing below the old one.
    delete cxgdSetUp;
    cxgdSetUp = new TDataSetGrid(&m_logic.cdsPrinterSetUpConfig, this);
    cxgdSetUp->setObjectName(u"cxgdSetUp"_s);
    QList<TGridColumn> columns = {{u"编号"_s, u"编号"_s},         {u"项目小类"_s, u"项目小类"_s},
                                  {u"房间类型"_s, u"房间类型"_s}, {u"店号"_s, u"店号"_s},
                                  {u"打印类型"_s, u"打印类型"_s}, {u"房间区域"_s, u"房间区域"_s},
                                  {u"页数"_s, u"页数"_s},         {u"备注"_s, u"备注"_s}};
    // A printer with key 7 named "前台" becomes a column on field "P7" with the caption "前台", after
    // the eight fixed columns.
    for (const TPrinterBrowseLogic::TPrinterColumn& c : m_logic.PrinterColumns())
        columns.append({c.field, c.caption, {}, true, true});
    cxgdSetUp->model()->setColumns(columns);
    printerRowsOnly(cxgdSetUp);
    // One width for each fixed column, in their order. With three printers there are 11 columns:
    // indexes 0 to 7 read this array and 8 to 10 take 80. A fixed column added or removed must
    // change the array and the 8 together.
    const int widths[] = {60, 80, 80, 40, 80, 80, 40, 200};
    for (int c = 0; c < columns.size(); ++c)
        cxgdSetUp->view()->setColumnWidth(c, c < 8 ? widths[c] : 80);
    m_setUpArea->addWidget(cxgdSetUp, 1);
    // Loaded after the default widths so that the user's layout wins over them; with no readable
    // file the defaults stay.
    if (const QString file = setUpLayoutFile(); TGridLayoutIni::IsReadable(file))
        TGridLayoutIni::LoadIni(*cxgdSetUp, file);
    m_setUpLinks = new TFieldLinks(&m_logic.cdsPrinterSetUpConfig, this);
    m_setUpLinks->link(cbbGoodsType1, u"项目小类"_s);
    m_setUpLinks->link(edtRemark, u"备注"_s);
    m_setUpLinks->link(cbbRoomType, u"房间类型"_s);
    m_setUpLinks->link(cbbPrintType, u"打印类型"_s);
    m_setUpLinks->link(cbbRoomArea, u"房间区域"_s);
    m_setUpLinks->link(edtAmount, u"页数"_s);
    m_setUpLinks->follow(cxgdSetUp);
    // Shows the current row in the edits at once, without waiting for the user to pick one.
    m_setUpLinks->refresh();
}

void TPrinterBrowseForm::shown()
{
    // Both tabs are refreshed whichever one shows, because saving printers and refreshing reload
    // the routing rows too. Each grid goes before its links.
    cxgdPrinter->model()->refresh();
    m_printerLinks->refresh();
    cxgdSetUp->model()->refresh();
    m_setUpLinks->refresh();
}

void TPrinterBrowseForm::bbtnAddClick()
{
    if (OnPrinters()) {
        m_logic.AppendPrinter();
        shown();
        dbeName->setFocus();
        return;
    }
    m_logic.AppendRoute();
    shown();
    cbbGoodsType1->setFocus();
}

void TPrinterBrowseForm::bbtnDeleteClick()
{
    TDataSetGrid* grid = OnPrinters() ? cxgdPrinter : cxgdSetUp;
    TClientDataSet* rows = grid->model()->DataSet();
    // The logic deletes the data set's current row, so the grid's row is taken up first. This is
    // left out during an insert or edit: DeletePrinter() and DeleteRoute() recognise a new row by
    // its insert state and cancel it.
    if (rows->Active() && rows->State() == dsBrowse)
        grid->gotoCurrentRow();
    if (OnPrinters())
        m_logic.DeletePrinter();
    else
        m_logic.DeleteRoute();
    shown();
}

void TPrinterBrowseForm::bbtnCancelClick()
{
    if (OnPrinters())
        m_logic.CancelPrinters();
    else
        m_logic.CancelRoutes();
    shown();
}

bool TPrinterBrowseForm::bbtnSaveClick()
{
    // Read once, so that the save called and the rebuild after it go by the same tab.
    const bool printers = OnPrinters();
    // Off while the save runs, so that a second one cannot be started from it; both the normal
    // path and the catch block turn it on again.
    bbtnSave->setEnabled(false);
    TSaveResult result = TSaveResult::Refused;
    try {
        result = printers ? m_logic.SavePrinters() : m_logic.SaveRoutes();
    } catch (...) {
        // A save with no changes comes through here as well, since the logic reports it by
        // throwing. The window is brought up to date before the exception goes on to the caller.
        bbtnSave->setEnabled(true);
        shown();
        throw;
    }
    bbtnSave->setEnabled(true);
    // A printer saved may add or rename a routing column.
    if (printers && result == TSaveResult::Saved)
        bindSetUp();
    // After a routing save this is enough, because LoadRoutes() refills the same columns. After a
    // refused one it shows the rows the user still has to correct.
    shown();
    if (result != TSaveResult::Saved)
        return false;
    FlashSavedTip(pnlAWoke, QColor(Qt::red), 1000);
    return true;
}

void TPrinterBrowseForm::bbtnRefreshClick()
{
    // Rows are read anew on both tabs, so edits not yet saved are dropped. The printer columns are
    // built again too, which is why bindSetUp() follows.
    m_logic.Refresh();
    bindSetUp();
    shown();
}

QString TPrinterBrowseForm::setUpLayoutFile() const
{
    // The same relative name is passed to saveAtClose() in storeSetUpLayout(); change both
    // together.
    return QDir(stationFolder()).filePath(u"GridIni/PrinterBrowseForm.ini"_s);
}

void TPrinterBrowseForm::storeSetUpLayout() const
{
    // True on the first bindSetUp(), before any grid was made.
    if (!cxgdSetUp)
        return;
    saveAtClose(u"GridIni/PrinterBrowseForm.ini"_s, [this] {
        const QString file = setUpLayoutFile();
        // Makes the GridIni folder on first use; mkpath() also succeeds when it already exists.
        QDir().mkpath(QFileInfo(file).absolutePath());
        TGridLayoutIni::SaveIni(*cxgdSetUp, file);
    });
}

void TPrinterBrowseForm::done(int aResult)
{
    storeSetUpLayout();
    // The shared copies and the relay's lists hold the server's rows, not unsaved edits.
    if (!m_closed) {
        // Set before the call, so Closed() is run once per window even if done() is called again.
        m_closed = true;
        runGuarded(u"TPrinterBrowseForm.FormClose"_s, [] { TPrinterBrowseLogic::Closed(); });
    }
    TBaseForm::done(aResult);
}

// --- "打印机设置" ---

TPrinterEdiTForm::TPrinterEdiTForm(QWidget* parent) : TBaseForm(parent), m_folder(stationFolder())
{
    setObjectName(u"PrinterEdiTForm"_s);
    setWindowTitle(u"打印机设置"_s);
    // Asked once and shared by the five boxes.
    const QStringList installed = ReportPrinterNames();
    const TAppInfo info(m_folder);
    auto box = [&](const QString& aName, const QString& aStored) {
        auto* b = printerChoices(this, aName, installed, true);
        // Has to precede setCurrentText(): a box that is not editable ignores a text missing from
        // its list. A stored printer no longer installed would then show as blank, and the next
        // save would write that blank.
        b->setEditable(true);
        b->setCurrentText(aStored);
        return b;
    };
    cbbDefault = box(u"cbbDefault"_s, info.DefaultPrinter());
    cbbCheckOut = box(u"cbbCheckOut"_s, info.CheckOutPrinter());
    cbbSupplement = box(u"cbbSupplement"_s, info.SupplementPrinter());
    cbbViewCard = box(u"cbbViewCard"_s, info.ViewCardPrinter());
    cbbPoint = box(u"cbbPoint"_s, info.PointPrinter());
    auto* form = new QFormLayout;
    form->addRow(u"默认打印机："_s, cbbDefault);
    form->addRow(u"结帐单打印机："_s, cbbCheckOut);
    form->addRow(u"充值单打印机："_s, cbbSupplement);
    form->addRow(u"可视卡打印机："_s, cbbViewCard);
    form->addRow(u"理疗方案打印机"_s, cbbPoint);
    btnSave = printerButton(this, u"btnSave"_s, u"保存"_s);
    btnExit = printerButton(this, u"btnExit"_s, u"退出"_s);
    pnlAWoke = RecordSavedTip(this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pnlAWoke);
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnExit);
    auto* root = new QVBoxLayout(this);
    root->addLayout(form);
    root->addStretch(1);
    root->addLayout(buttons);
    SetEnterMovesFocus(true);
    guardedConnect(btnSave, &QPushButton::clicked, this, &TPrinterEdiTForm::btnSaveClick);
    connect(btnExit, &QPushButton::clicked, this, &QWidget::close);
    resize(520, 300);
}

void TPrinterEdiTForm::btnSaveClick()
{
    // Uses the folder fixed at construction, so the names go back to where they were read from.
    TAppInfo info(m_folder);
    // All five are written, changed or not. currentText() takes a typed name as well as a chosen
    // one, without a check against the installed printers, and an emptied box stores an empty
    // name.
    info.setDefaultPrinter(cbbDefault->currentText().trimmed());
    info.setCheckOutPrinter(cbbCheckOut->currentText().trimmed());
    info.setSupplementPrinter(cbbSupplement->currentText().trimmed());
    info.setViewCardPrinter(cbbViewCard->currentText().trimmed());
    info.setPointPrinter(cbbPoint->currentText().trimmed());
    FlashSavedTip(pnlAWoke, QColor(Qt::red), 1000);
}
