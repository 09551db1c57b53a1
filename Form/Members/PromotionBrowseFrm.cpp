/*
 * Runs two list windows on one base: the base builds the buttons, the grid, the menu and their
 * handlers, while the derived windows supply the columns, the loading and the openEdit and
 * deleteRow hooks. Adding and editing end in Refresh, which loads the rows again and attaches the
 * display texts; a deletion redraws the grid without loading. A derived constructor sets the
 * columns, restores the saved layout and then calls Refresh. gPopedomValue decides which buttons
 * are enabled and which flags go to the loading calls. Closing a window saves its grid layout
 * unless it has just been reset.
 */
#include "PromotionBrowseFrm.h"

#include "ManJianEditFrm.h"
#include "MessageBox.h"
#include "PromotionEdiTFrm.h"
#include "Rights.h"
#include "WorkerQueueQueryWidgets.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include "AppInfo.h"
#include "Exception.h"

#include <QFile>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace promotion_browse_frm {

// The base saves and the derived windows restore through this name, so both sides must pass the
// same text: "PromotionBrowseForm" gives "GridIni/PromotionBrowseForm.ini".
QString layoutFile(const QString& aName)
{
    return u"GridIni/"_s + aName + u".ini"_s;
}

// "√" for a set flag, nothing otherwise.
void showTick(TClientDataSet& aRows, QStringView aField)
{
    // A field that is absent, as after a failed first load, is passed over.
    if (TField* f = aRows.FindField(aField))
        f->OnGetText = [](TField& aF, QString& oText, bool) {
            oText = aF.AsInteger() == 1 ? u"√"_s : QString();
        };
}

} // namespace promotion_browse_frm

// Refresh is left to the derived constructors: it is pure virtual here, and a virtual call from a
// base constructor does not reach the derived class.
TPromotionBrowseBase::TPromotionBrowseBase(TClientDataSet* aRows, const QString& aLayoutName,
                                           QWidget* parent)
    : TBaseForm(parent), m_layout(promotion_browse_frm::layoutFile(aLayoutName))
{
    auto* whole = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    btnAdd = new QPushButton(u"新增(&A)"_s, this);
    btnEdit = new QPushButton(u"修改(&E)"_s, this);
    btnDelete = new QPushButton(u"删除(&D)"_s, this);
    btnRefresh = new QPushButton(u"刷新(&F)"_s, this);
    auto* btnReturn = new QPushButton(u"返回(&R)"_s, this);
    for (QPushButton* b : {btnAdd, btnEdit, btnDelete, btnRefresh, btnReturn}) {
        // Push buttons in a QDialog are auto-default, so without this the Enter key could press
        // one of them.
        b->setAutoDefault(false);
        bar->addWidget(b);
    }
    bar->addStretch(1);
    whole->addLayout(bar);
    grdRows = new TDataSetGrid(aRows, this);
    // Cells cannot be edited in place; changes go through the edit window, and a double click is
    // free to open it.
    grdRows->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    whole->addWidget(grdRows, 1);
    const bool mayChange = HasRightChar(gPopedomValue, 84);
    for (QPushButton* b : {btnAdd, btnEdit, btnDelete})
        b->setEnabled(mayChange);

    auto* menu = new QMenu(this);
    menu->addAction(u"还原表格"_s, this, [this] { RestoreLayoutClick(); });
    // ChooseExportFile is read when the menu item is chosen, so it may be set after the window is
    // built.
    menu->addAction(u"导出Excel"_s, this, [this] {
        WorkerQueueQueryWidgets::ExportGridToExcel(*grdRows, u"消费明细报表.xls"_s,
                                                   ChooseExportFile, this);
    });
    grdRows->setPopupMenu(menu);

    // openEdit does not tell whether anything was saved, so the list is loaded again even after a
    // cancelled window.
    connect(btnAdd, &QPushButton::clicked, this, [this] {
        openEdit(u"-1"_s);
        Refresh();
    });
    connect(btnEdit, &QPushButton::clicked, this, [this] { btnEditClick(); });
    connect(grdRows->view(), &QAbstractItemView::doubleClicked, this, [this] {
        // The double click comes from the grid and not from the button, so the right has to be
        // checked here through the button's state.
        if (btnEdit->isEnabled())
            btnEditClick();
    });
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    connect(btnRefresh, &QPushButton::clicked, this, [this] { Refresh(); });
    connect(btnReturn, &QPushButton::clicked, this, &QDialog::reject);
    resize(1100, 600);
}

// The grid is still alive in this body: Qt deletes child widgets later, in the QWidget destructor.
TPromotionBrowseBase::~TPromotionBrowseBase()
{
    if (m_keepLayout)
        WorkerQueueQueryWidgets::SaveGridLayout(*grdRows, m_layout);
}

// The id is read from model column 0, whichever cell is current: a click in row 3, column 5 gives
// the id of row 3. F_ID must therefore stay the first entry in setColumns of both windows. Empty
// when there are no rows.
QString TPromotionBrowseBase::CurrentID() const
{
    TClientDataSet& rows = grdRows->model()->cursor();
    if (rows.IsEmpty())
        return {};
    const QModelIndex at = grdRows->view()->currentIndex();
    if (at.isValid())
        return grdRows->model()->data(grdRows->model()->index(at.row(), 0)).toString();
    // Without a current cell the first row is taken, so edit and delete have a target as soon as
    // the list has rows.
    return grdRows->model()->data(grdRows->model()->index(0, 0)).toString();
}

void TPromotionBrowseBase::btnEditClick()
{
    const QString id = CurrentID();
    if (id.isEmpty()) {
        MsgBox(u"没有可修改的数据!"_s, MB::ICONINFORMATION);
        return;
    }
    openEdit(id);
    Refresh();
}

bool TPromotionBrowseBase::btnDeleteClick()
{
    const QString id = CurrentID();
    if (id.isEmpty()) {
        MsgBox(u"没有可删除的数据！"_s, MB::ICONINFORMATION);
        return false;
    }
    // "No" is the default button, so a stray Enter deletes nothing.
    if (MsgBox(u"您真的要删除吗？"_s, MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return false;
    QString message;
    bool deleted = false;
    // A refusal (false with a text) and an exception end in the same message below, and the window
    // stays usable.
    try {
        deleted = deleteRow(id, message);
    } catch (const std::exception& e) {
        message = exceptionMessage(e);
    }
    if (!deleted) {
        MsgBox(u"删除失败!"_s + message, MB::ICONINFORMATION);
        return false;
    }
    // Redraws what the dataset holds now; nothing is loaded here, so this relies on deleteRow
    // having taken the row out of it.
    grdRows->model()->refresh();
    return true;
}

void TPromotionBrowseBase::RestoreLayoutClick()
{
    if (MsgBox(u"您真的要还原表格吗？\r还原后窗体会自动关闭!"_s,
               MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return;
    QFile::remove(WorkerQueueQueryWidgets::ProgramFile(m_layout));
    // Without this the destructor would write the current layout straight back into the file just
    // removed.
    m_keepLayout = false;
    reject();
}

// The promotions ------------------------------------------------------------------------

TPromotionBrowseForm::TPromotionBrowseForm(QWidget* parent)
    : TPromotionBrowseBase(&m_logic.cdsPromotions, u"PromotionBrowseForm"_s, parent)
{
    // Has to equal the layout name given to the base above: the base saves under that one,
    // RestoreGridLayout below reads under the object name.
    setObjectName(u"PromotionBrowseForm"_s);
    setWindowTitle(u"促销活动管理"_s);
    QList<TGridColumn> columns = {{u"F_ID"_s, u"编号"_s},
                                  {u"F_NAME"_s, u"活动名称"_s},
                                  {u"F_STARTTIME"_s, u"开始时间"_s},
                                  {u"F_ENDTIME"_s, u"结束时间"_s},
                                  {u"F_STARTPERIODTIME"_s, u"开始时段"_s},
                                  {u"F_ENDPERIODTIME"_s, u"结束时段"_s}};
    // The rebate columns follow the visible classes, so their number can differ from one setup to
    // another.
    for (const auto& c : TPromotionLogic::RebateClasses())
        if (c.Visible)
            columns.append({c.RebateField, c.Caption + u"折扣"_s});
    columns.append({u"F_CLIENTREBATE"_s, u"会员卡折扣"_s});
    const QStringList days = {u"周一"_s, u"周二"_s, u"周三"_s, u"周四"_s,
                              u"周五"_s, u"周六"_s, u"周日"_s};
    // Paired with the captions above by position: index 0 joins F_ISMONDAYTOUSE and 周一. A change
    // of order in one list needs the same change in the other.
    const QStringList dayFields = {u"F_ISMONDAYTOUSE"_s,    u"F_ISTUESDAYTOUSE"_s,
                                   u"F_ISWEDNESDAYTOUSE"_s, u"F_ISTHURSDAYTOUSE"_s,
                                   u"F_ISFRIDAYTOUSE"_s,    u"F_ISSATURDAYTOUSE"_s,
                                   u"F_ISSUNDAYTOUSE"_s};
    for (int i = 0; i < days.size(); ++i)
        columns.append({dayFields[i], days[i]});
    columns.append({u"F_CARDTYPEID"_s, u"卡类型"_s});
    columns.append({u"F_SHOPID"_s, u"店号"_s});
    columns.append({u"F_REMARK"_s, u"备注"_s});
    grdRows->model()->setColumns(columns);
    grdRows->model()->setFooters({{u"F_ID"_s, TGridFooter::Count, u"合计:0"_s}});
    // Comes after setColumns, since the saved layout is applied to columns that already exist.
    WorkerQueueQueryWidgets::RestoreGridLayout(*grdRows,
                                               promotion_browse_frm::layoutFile(objectName()));
    // Done before Refresh because the card-type column shows names through m_logic. A failure is
    // reported and the promotions are still loaded.
    try {
        m_logic.LoadCardTypes(HasRightChar(gPopedomValue, 151));
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), MB::ICONINFORMATION);
    }
    Refresh();
}

void TPromotionBrowseForm::Refresh()
{
    // After a failed load the message is shown and the rest runs on whatever rows the dataset has.
    try {
        m_logic.LoadPromotions(HasRightChar(gPopedomValue, 23));
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), MB::ICONINFORMATION);
    }
    TClientDataSet& rows = m_logic.cdsPromotions;
    // The display handlers are attached after the load, so they sit on the fields that the load
    // leaves behind.
    for (const QString& f : {u"F_ISMONDAYTOUSE"_s, u"F_ISTUESDAYTOUSE"_s, u"F_ISWEDNESDAYTOUSE"_s,
                             u"F_ISTHURSDAYTOUSE"_s, u"F_ISFRIDAYTOUSE"_s, u"F_ISSATURDAYTOUSE"_s,
                             u"F_ISSUNDAYTOUSE"_s})
        promotion_browse_frm::showTick(rows, f);
    // Changes the shown text alone; the field keeps its ids.
    if (TField* f = rows.FindField(u"F_CARDTYPEID"))
        f->OnGetText = [this](TField& aF, QString& oText, bool) {
            oText = m_logic.CardTypeNames(aF.AsString());
        };
    grdRows->model()->refresh();
}

void TPromotionBrowseForm::openEdit(const QString& aID)
{
    // The id must be set before exec, which returns when the window is closed; the caller's
    // Refresh then sees the result.
    TPromotionEdiTForm edit(this);
    edit.SetAutoID(aID);
    edit.exec();
}

bool TPromotionBrowseForm::deleteRow(const QString& aID, QString& oMessage)
{
    return m_logic.DeletePromotion(aID, oMessage);
}

// The spend-and-save offers --------------------------------------------------------------

TManJianHouDongBrowseForm::TManJianHouDongBrowseForm(QWidget* parent)
    : TPromotionBrowseBase(&m_logic.cdsManJians, u"ManJianHouDongBrowseForm"_s, parent)
{
    setObjectName(u"ManJianHouDongBrowseForm"_s);
    setWindowTitle(u"满减活动管理"_s);
    grdRows->model()->setColumns({{u"F_ID"_s, u"编号"_s},
                                  {u"F_NAME"_s, u"活动名称"_s},
                                  {u"F_SHOPID"_s, u"店号"_s},
                                  {u"F_STARTTIME"_s, u"开始时间"_s},
                                  {u"F_ENDTIME"_s, u"结束时间"_s},
                                  {u"F_ManJianMoney"_s, u"满减金额"_s},
                                  {u"F_ManJianGoodsId"_s, u"满减项目"_s},
                                  {u"F_GoodsTypeIds"_s, u"满减小类"_s},
                                  {u"F_REMARK"_s, u"备注"_s},
                                  {u"F_AVAILABLE"_s, u"可用"_s}});
    grdRows->model()->setFooters({{u"F_ID"_s, TGridFooter::Count, u"合计:0"_s}});
    WorkerQueueQueryWidgets::RestoreGridLayout(*grdRows,
                                               promotion_browse_frm::layoutFile(objectName()));
    Refresh();
}

void TManJianHouDongBrowseForm::Refresh()
{
    try {
        m_logic.LoadManJians(HasRightChar(gPopedomValue, 23));
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), MB::ICONINFORMATION);
    }
    TClientDataSet& rows = m_logic.cdsManJians;
    promotion_browse_frm::showTick(rows, u"F_AVAILABLE");
    // The item by its name where the shared goods list knows it.
    if (TField* f = rows.FindField(u"F_ManJianGoodsId"); f && CdsDSSM && CdsDSSM->cdsGoods)
        f->OnGetText = [](TField& aF, QString& oText, bool) {
            // The id is the fallback: it stays when the goods list is gone, closed or does not
            // hold the item. The list is checked again here because this runs at display time,
            // long after the handler was attached.
            oText = aF.AsString();
            if (!CdsDSSM || !CdsDSSM->cdsGoods || !CdsDSSM->cdsGoods->Active())
                return;
            TClientDataSet goods;
            // The clone has a cursor of its own, so the search does not move the current row of
            // the shared goods list under its other users.
            goods.CloneCursor(CdsDSSM->cdsGoods, true);
            if (goods.Locate(u"F_ID"_s, OleVariant(oText)))
                oText = goods.FieldByName(u"F_NAME"_s)->AsString();
        };
    grdRows->model()->refresh();
}

void TManJianHouDongBrowseForm::openEdit(const QString& aID)
{
    TManJianEditForm edit(this);
    edit.SetID(aID);
    edit.exec();
}

bool TManJianHouDongBrowseForm::deleteRow(const QString& aID, QString& oMessage)
{
    return m_logic.DeleteManJian(aID, oMessage);
}
