/*
 * Lists the shop's bindings of master and slave cards, narrows the list to one card number and
 * unbinds a slave or a whole master. load() fills the list's dataset and takes the filter off, so
 * applySearch() follows it wherever a typed search has to survive the reload. Both unbind commands
 * take the same path: read the selected row, ask, check bills and tags, gather the log text, call
 * the server and end in unbound(). The rows to be unbound sit in a second dataset, so walking
 * through them moves neither the cursor nor the filter of the list.
 */
#include "MasterSlaveRelationFrm.h"

#include "ExpenseCardDeskLogic.h"
#include "ExpenseCardHubLogic.h"
#include "MasterSlaveEditFrm.h"

#include "AppInfo.h"
#include "Kiv.Logger.h"
#include "MessageBox.h"
#include "WorkerQueueQueryWidgets.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace master_slave_relation_frm {

// Doubles the quotes inside the text so that it stays one literal in the filter expression: 12'3
// becomes '12''3'. Without this a typed quote would end the literal early and break the filter.
QString quotedRelationText(const QString& aText)
{
    return u'\'' + QString(aText).replace(u'\'', u"''"_s) + u'\'';
}

} // namespace master_slave_relation_frm

TMasterSlaveRelationForm::TMasterSlaveRelationForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"MasterSlaveRelationForm"_s);
    setWindowTitle(u"主从卡管理"_s);
    auto* root = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    edtSearch = new QLineEdit(this);
    edtSearch->setPlaceholderText(u"主卡或从卡卡号"_s);
    btnAdd = new QPushButton(u"新增"_s, this);
    btnEdit = new QPushButton(u"修改"_s, this);
    btnRefresh = new QPushButton(u"刷新"_s, this);
    btnReturn = new QPushButton(u"返回(&R)"_s, this);
    bar->addWidget(new QLabel(u"查询"_s, this));
    bar->addWidget(edtSearch, 1);
    for (QPushButton* b : {btnAdd, btnEdit, btnRefresh, btnReturn})
        bar->addWidget(b);
    root->addLayout(bar);
    grdList = new TDataSetGrid(&cdsMasterSlaveRelation, this);
    grdList->model()->setColumns({{u"F_MasterCARDID"_s, u"主卡卡号"_s},
                                  {u"F_SlaveCARDID"_s, u"从卡卡号"_s},
                                  {u"F_LimitMoney"_s, u"限制金额"_s},
                                  {u"F_LimitDateTime"_s, u"到期时间"_s},
                                  {u"F_SHOPID"_s, u"店号"_s}});
    grdList->model()->setFooters({{u"F_MasterCARDID"_s, TGridFooter::Count, u"合计:0"_s}});
    grdList->updateStrips();
    root->addWidget(grdList, 1);
    pmList = new QMenu(this);
    pmList->addAction(u"从卡解绑"_s, this, [this] { UnbindSlave(); });
    pmList->addAction(u"主卡解绑"_s, this, [this] { UnbindMaster(); });
    grdList->setPopupMenu(pmList);

    connect(btnRefresh, &QPushButton::clicked, this, [this] { RefreshList(); });
    connect(btnReturn, &QPushButton::clicked, this, [this] { close(); });
    connect(edtSearch, &QLineEdit::returnPressed, this, [this] { Search(); });
    // openEdit() returns when the edit window is closed, so the reload already sees new bindings.
    // load() drops the filter, hence applySearch() lays the typed number over the fresh rows
    // again.
    connect(btnAdd, &QPushButton::clicked, this, [this] {
        openEdit(QString());
        load();
        applySearch();
    });
    connect(btnEdit, &QPushButton::clicked, this,
            [this] { openEdit(selected(u"F_MasterCARDID"_s)); });
    connect(grdList->view(), &QTableView::doubleClicked, this,
            [this] { openEdit(selected(u"F_MasterCARDID"_s)); });
    // Comes last because it empties edtSearch and refreshes grdList, which have to exist by then.
    RefreshList();
}

// The window lives on the stack and exec() blocks until it is closed, so the caller goes on
// afterwards. SetID() comes before exec(), so the master is in place when the window appears; the
// add button passes an empty number.
void TMasterSlaveRelationForm::openEdit(const QString& aMaster)
{
    TMasterSlaveEditForm edit(this);
    edit.SetID(aMaster);
    edit.setWindowModality(Qt::ApplicationModal);
    edit.exec();
}

void TMasterSlaveRelationForm::load()
{
    // The filter goes off before the new rows come in; otherwise an earlier search would go on
    // hiding part of them.
    cdsMasterSlaveRelation.SetFiltered(false);
    cdsMasterSlaveRelation.Close();
    cdsMasterSlaveRelation.SetData(ExpenseCardHub::AllBindings(gShopID));
    ExpenseCardHub::ShowLimitTexts(cdsMasterSlaveRelation, u"yyyy-MM-dd HH:mm"_s);
    grdList->model()->refresh();
    WorkerQueueQueryWidgets::WidenColumnsToContents(*grdList);
}

void TMasterSlaveRelationForm::RefreshList()
{
    edtSearch->clear();
    load();
}

// Lays the search over the rows already loaded, without asking the server. An empty field changes
// nothing here, not even a filter still switched on: Search() handles that case itself, and the
// other callers run load() first.
void TMasterSlaveRelationForm::applySearch()
{
    const QString number = edtSearch->text().trimmed();
    if (number.isEmpty() || !cdsMasterSlaveRelation.Active())
        return;
    const QString q = master_slave_relation_frm::quotedRelationText(number);
    // The comparison is for equality: 1001 gives F_MasterCARDID = '1001' or F_SlaveCARDID =
    // '1001', which finds the card on either side of a binding but not 10012.
    cdsMasterSlaveRelation.SetFilter(u"F_MasterCARDID = "_s + q + u" or F_SlaveCARDID = "_s + q);
    cdsMasterSlaveRelation.SetFiltered(true);
    grdList->model()->refresh();
}

void TMasterSlaveRelationForm::Search()
{
    const QString typed = edtSearch->text().trimmed();
    // When an internal code leads to a card, the field is rewritten with that card's number and
    // the search runs on it. An empty answer keeps the typed text, which is then taken as the
    // number.
    const QString number = ExpenseCardDesk::CardOfInternalCode(typed);
    edtSearch->setText(number.isEmpty() ? typed : number);
    if (edtSearch->text().isEmpty()) {
        cdsMasterSlaveRelation.SetFiltered(false);
        grdList->model()->refresh();
        return;
    }
    applySearch();
}

// Moves the dataset to the grid's current row before reading the field; grid rows count from 0 and
// record numbers from 1, so row 4 is record 5. Without a current row the dataset's own record is
// read. An empty list gives an empty string, on which the unbind commands stop.
QString TMasterSlaveRelationForm::selected(const QString& aField)
{
    if (!cdsMasterSlaveRelation.Active() || cdsMasterSlaveRelation.RecordCount() == 0)
        return {};
    const QModelIndex at = grdList->view()->currentIndex();
    if (at.isValid())
        cdsMasterSlaveRelation.SetRecNo(at.row() + 1);
    return cdsMasterSlaveRelation.FieldByName(aField)->AsString();
}

bool TMasterSlaveRelationForm::SelectSlave(const QString& aSlaveID)
{
    const int row = ExpenseCardHub::RowOf(cdsMasterSlaveRelation, u"F_SlaveCARDID"_s, aSlaveID);
    if (row >= 0)
        grdList->view()->setCurrentIndex(grdList->model()->index(row, 0));
    return row >= 0;
}

// True when the card has no open bills, or when the user agrees to check them out and that
// succeeds. The default button is No, so Enter pressed by reflex leaves the bills alone. A refusal
// and a failure both stop the caller's unbinding.
bool TMasterSlaveRelationForm::billsCheckedOut(const QString& aCard)
{
    if (ExpenseCardHub::AllCheckedOut(aCard))
        return true;
    if (MsgBox(u"消费卡["_s + aCard + u"] 有未转为结账的单子是否全部转为结账!"_s,
               MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return false;
    QString message;
    if (!ExpenseCardDesk::CheckOutCard(aCard, message)) {
        MsgBox(u"消费卡["_s + aCard + u"] 消费单全部转为结账失败! 请检查"_s,
               MB::OK | MB::ICONINFORMATION);
        return false;
    }
    return true;
}

// The tag is tested first because it cannot be settled here: a slave refused for its tag is not
// first put through the checking out of its bills.
bool TMasterSlaveRelationForm::slaveFree(const QString& aSlave)
{
    const QString tag = ExpenseCardHub::BoundTagOf(aSlave);
    if (!tag.isEmpty()) {
        MsgBox(u"消费卡["_s + aSlave + u"]未解绑["_s + tag +
                   u"]手牌,\r不允许解绑主从关系,请先解绑手牌!"_s,
               MB::OK | MB::ICONINFORMATION);
        return false;
    }
    return billsCheckedOut(aSlave);
}

// Reads the current record of cdsDeleteMasterSlaveRelation, so the caller has to place the cursor
// on the wanted slave first.
QString TMasterSlaveRelationForm::unbindText(const QString& aMaster, const QString& aUnique)
{
    TClientDataSet& rows = cdsDeleteMasterSlaveRelation;
    return u"[从卡:"_s + rows.FieldByName(u"F_SlaveCARDID"_s)->AsString() + u" 状态->[禁用]"_s +
           u" 唯一码["_s + aUnique + u"]->[]"_s + u" 限制金额:"_s +
           rows.FieldByName(u"F_LimitMoney"_s)->AsCurrency().toString() + u" 限制时间:"_s +
           rows.FieldByName(u"F_LimitDateTime"_s)
               ->AsDateTime()
               .toDateTime()
               .toString(u"yyyy-MM-dd HH:mm:ss"_s) +
           u']';
}

bool TMasterSlaveRelationForm::UnbindSlave()
{
    const QString slave = selected(u"F_SlaveCARDID"_s);
    const QString master = selected(u"F_MasterCARDID"_s);
    if (slave.isEmpty())
        return false;
    if (MsgBox(u"确认解绑从卡["_s + slave + u"]吗？"_s,
               MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return false;
    if (!slaveFree(slave))
        return false;
    // The unique code and the binding rows are fetched before the server call, since the log
    // describes the state that the unbinding ends.
    const QString unique = ExpenseCardHub::UniqueCodeOf(master);
    cdsDeleteMasterSlaveRelation.Close();
    cdsDeleteMasterSlaveRelation.SetData(ExpenseCardHub::BindingsOfMaster(master));
    QString log = u"从卡解绑: 主卡["_s + master + u']';
    // If the fresh rows no longer hold this slave, the log names just the master, and the
    // unbinding is still requested.
    if (cdsDeleteMasterSlaveRelation.Locate(u"F_SlaveCARDID"_s, OleVariant(slave)))
        log += unbindText(master, unique);
    return unbound(ExpenseCardHub::UnbindSlave(slave), u"从卡解绑失败!"_s, master, unique, log);
}

bool TMasterSlaveRelationForm::UnbindMaster()
{
    const QString master = selected(u"F_MasterCARDID"_s);
    if (master.isEmpty())
        return false;
    if (MsgBox(u"主卡["_s + master + u"]解绑,\r将会解绑主卡下所有的从卡,确认继续解绑吗？"_s,
               MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return false;
    if (!billsCheckedOut(master))
        return false;
    const QString unique = ExpenseCardHub::UniqueCodeOf(master);
    cdsDeleteMasterSlaveRelation.Close();
    cdsDeleteMasterSlaveRelation.SetData(ExpenseCardHub::BindingsOfMaster(master));
    QString log = u"主卡解绑: 主卡["_s + master + u']';
    // The first slave that cannot go stops everything: nothing is unbound then.
    for (cdsDeleteMasterSlaveRelation.First(); !cdsDeleteMasterSlaveRelation.Eof();
         cdsDeleteMasterSlaveRelation.Next()) {
        // slaveFree() may ask about bills and check them out slave by slave; what it has checked
        // out is not taken back here when a later slave stops the loop.
        if (!slaveFree(cdsDeleteMasterSlaveRelation.FieldByName(u"F_SlaveCARDID"_s)->AsString()))
            return false;
        log += unbindText(master, unique);
    }
    return unbound(ExpenseCardHub::UnbindMaster(master), u"主卡解绑失败!"_s, master, unique, log);
}

// Common end of both unbind commands; the server call has already run when aDone arrives. The
// result follows the unbinding alone: a log line that cannot be written is reported to the logger,
// the list is still reloaded and the answer stays true. After a failure the list is left as it
// was.
bool TMasterSlaveRelationForm::unbound(bool aDone, const QString& aFailure, const QString& aMaster,
                                       const QString& aUnique, const QString& aLog)
{
    if (!aDone) {
        MsgBox(aFailure, MB::OK | MB::ICONINFORMATION);
        return false;
    }
    // The server changed the cards; the log line says what was unbound.
    try {
        ExpenseCardDesk::LogCard(aMaster, aUnique, aLog);
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, u"MasterSlaveRelation"_s);
    }
    load();
    applySearch();
    return true;
}
