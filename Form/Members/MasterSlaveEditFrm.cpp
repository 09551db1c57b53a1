/*
 * Binds slave cards to a master card and moves the slaves' remaining money to it. A master is
 * checked and its existing bindings are listed; each slave then passes CheckSlaveCard, which adds
 * a row to cdsSlaveAdd, keeps a snapshot of its card in m_slaveRows and notes any balance to move
 * in m_moving. Nothing of the binding is stored until SaveBinding turns these into three change
 * sets and sends them in one call. The row set and the maps are keyed by the slave's card number
 * and must be changed together. After a failed save they are kept for another attempt; after a
 * successful one everything is reset.
 */
#include "MasterSlaveEditFrm.h"

#include "ExpenseCardDeskLogic.h"
#include "ExpenseCardHubLogic.h"

#include "AppInfo.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "DefineUnt.h"
#include "ExpenseCardRecord.h"
#include "Kiv.Logger.h"
#include "MessageBox.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace master_slave_edit_frm {

namespace C = ExpenseCardRecord::Card;
// Written into F_LimitMoney as an ordinary amount, so an unlimited binding shows and is logged as
// 999999.
constexpr qint64 kNoLimit = 999999;

// Gives an empty text when the dataset is closed, has no row or lacks the field. That lets
// showMaster clear its labels after a Close, and lets a type be compared when no master is loaded.
QString bindingCardText(TClientDataSet& aCard, QStringView aField)
{
    TField* f =
        aCard.Active() && aCard.RecordCount() > 0 ? aCard.FindField(aField.toString()) : nullptr;
    return f ? f->AsString() : QString();
}

const QList<TGridColumn> kBindingColumns = {
    {u"F_SlaveCARDID"_s, u"从卡卡号"_s},
    {u"F_LimitMoney"_s, u"限制金额"_s},
    {u"F_LimitDateTime"_s, u"到期时间"_s},
};

} // namespace master_slave_edit_frm

TMasterSlaveEditForm::TMasterSlaveEditForm(QWidget* parent) : TBaseForm(parent)
{
    using namespace master_slave_edit_frm;
    setObjectName(u"MasterSlaveEditForm"_s);
    setWindowTitle(u"主从卡编辑"_s);
    SetEnterMovesFocus(true);
    auto* root = new QVBoxLayout(this);
    auto* master = new QGroupBox(u"主卡"_s, this);
    auto* m = new QGridLayout(master);
    edtMasterCardID = new QLineEdit(master);
    const auto value = [master] { return new QLabel(master); };
    lblType = value();
    lblState = value();
    lblName = value();
    lblPhone = value();
    lblMoney = value();
    const std::pair<const char16_t*, QWidget*> cells[] = {{u"主卡卡号", edtMasterCardID},
                                                          {u"类    型", lblType},
                                                          {u"状态", lblState},
                                                          {u"姓名", lblName},
                                                          {u"手机", lblPhone},
                                                          {u"可用金额", lblMoney}};
    int at = 0;
    // Three caption and value pairs to a row: the fifth cell (at = 4) goes to row 1, with its
    // caption in column 2 and its value in column 3.
    for (const auto& [caption, w] : cells) {
        m->addWidget(new QLabel(QString::fromUtf16(caption), master), at / 3, (at % 3) * 2);
        m->addWidget(w, at / 3, (at % 3) * 2 + 1);
        ++at;
    }
    root->addWidget(master);

    auto* grids = new QHBoxLayout;
    auto* bound = new QGroupBox(u"已经绑定的从卡"_s, this);
    auto* b = new QVBoxLayout(bound);
    grdBound = new TDataSetGrid(&cdsMasterSlaveRelation, bound);
    grdBound->model()->setColumns(kBindingColumns);
    grdBound->model()->setFooters({{u"F_SlaveCARDID"_s, TGridFooter::Count, u"合计:0"_s}});
    grdBound->updateStrips();
    b->addWidget(grdBound);
    grids->addWidget(bound, 1);
    auto* added = new QGroupBox(u"新增从卡卡号"_s, this);
    auto* a = new QVBoxLayout(added);
    auto* slaveRow = new QHBoxLayout;
    edtSlaveCardID = new QLineEdit(added);
    slaveRow->addWidget(new QLabel(u"从卡卡号"_s, added));
    slaveRow->addWidget(edtSlaveCardID, 1);
    a->addLayout(slaveRow);
    // The dataset needs its fields before the grid is set on it, so this call comes first;
    // defineNew tests grdNew because of it.
    defineNew();
    grdNew = new TDataSetGrid(&cdsSlaveAdd, added);
    grdNew->model()->setColumns({{u"F_SlaveCARDID"_s, u"从卡卡号"_s},
                                 {u"F_LimitMoney"_s, u"限制金额"_s, {}, false, true},
                                 {u"F_LimitDateTime"_s, u"到期时间"_s, {}, false, true}});
    grdNew->model()->setFooters({{u"F_SlaveCARDID"_s, TGridFooter::Count, u"合计:0"_s}});
    grdNew->updateStrips();
    a->addWidget(grdNew);
    grids->addWidget(added, 1);
    root->addLayout(grids, 1);

    auto* bar = new QHBoxLayout;
    pnlTip = new QFrame(this);
    auto* tip = new QHBoxLayout(pnlTip);
    tip->addWidget(new QLabel(u"恭喜,保存成功"_s, pnlTip));
    pnlTip->setVisible(false);
    btnSave = new QPushButton(u"确定绑定"_s, this);
    btnClear = new QPushButton(u"清空新增"_s, this);
    btnReturn = new QPushButton(u"返回(&R)"_s, this);
    bar->addWidget(pnlTip);
    bar->addStretch(1);
    for (QPushButton* p : {btnSave, btnClear, btnReturn})
        bar->addWidget(p);
    root->addLayout(bar);
    resize(1000, 600);

    // editingFinished comes on Enter and also when the box loses the focus, so both checks can run
    // without a key press and must put up with an empty box.
    connect(edtMasterCardID, &QLineEdit::editingFinished, this, [this] { CheckMasterCard(); });
    connect(edtSlaveCardID, &QLineEdit::editingFinished, this, [this] { CheckSlaveCard(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { SaveBinding(); });
    connect(btnClear, &QPushButton::clicked, this, [this] { ClearNew(); });
    connect(btnReturn, &QPushButton::clicked, this, [this] { close(); });
    connect(grdNew->view(), &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        // Record numbers start at 1 and model rows at 0, so a double click on the first row
        // removes record 1.
        cdsSlaveAdd.SetRecNo(i.row() + 1);
        RemoveNewBinding(cdsSlaveAdd.FieldByName(u"F_SlaveCARDID"_s)->AsString());
    });
}

// This body runs while the datasets and maps still exist. The child widgets go later, with the
// base class, when a check called by one of them would reach members already destroyed.
TMasterSlaveEditForm::~TMasterSlaveEditForm()
{
    // The dialog hides while it is destroyed: a field losing the focus must not check a card.
    for (QLineEdit* e : {edtMasterCardID, edtSlaveCardID})
        e->disconnect(this);
}

// Empties the list of new bindings together with the maps that describe its rows. The first call
// creates the dataset, later ones only remove its rows.
void TMasterSlaveEditForm::defineNew()
{
    if (cdsSlaveAdd.Active()) {
        cdsSlaveAdd.EmptyDataSet();
        // Forgets the removals as well, so a later Delta holds just the rows added from here on
        // and no deletions of rows the server never had.
        cdsSlaveAdd.MergeChangeLog();
    } else {
        // CheckSlaveCard appends its values by position, so this order, followed by the limit
        // amount, the limit time and the creation time, must match the list there.
        for (const char* f : {"F_ID", "F_MasterCARDID", "F_SlaveCARDID", "F_SHOPID", "F_UserID"})
            cdsSlaveAdd.AddFieldDef(QString::fromLatin1(f), ftString, 20);
        // A whole number of units, as the relation table keeps it.
        cdsSlaveAdd.AddFieldDef(u"F_LimitMoney"_s, ftInteger, 0);
        cdsSlaveAdd.AddFieldDef(u"F_LimitDateTime"_s, ftDateTime, 0);
        cdsSlaveAdd.AddFieldDef(u"F_DATETIME"_s, ftDateTime, 0);
        cdsSlaveAdd.CreateDataSet();
        // Set once, because emptying the rows keeps the fields; loadBindings does the same after
        // each load of its own data.
        ExpenseCardHub::ShowLimitTexts(cdsSlaveAdd, u"yyyy-MM-dd HH:mm"_s);
    }
    m_slaveRows.clear();
    m_moving.clear();
    m_moveIds.clear();
    if (grdNew)
        grdNew->model()->refresh();
}

// Fills in the master number and its bindings only; the card record itself is loaded when the
// window is shown. A blank id changes nothing.
void TMasterSlaveEditForm::SetID(const QString& aCardID)
{
    if (aCardID.trimmed().isEmpty())
        return;
    edtMasterCardID->setText(aCardID.trimmed());
    loadBindings(aCardID.trimmed());
}

// A show begins with an empty list of new bindings. With a number already set by SetID the card is
// loaded and the focus goes straight to the slave box; otherwise the master has to be entered
// first.
void TMasterSlaveEditForm::showEvent(QShowEvent* event)
{
    TBaseForm::showEvent(event);
    defineNew();
    const QString number = edtMasterCardID->text().trimmed();
    if (number.isEmpty()) {
        edtMasterCardID->setFocus();
        return;
    }
    ExpenseCardDesk::LoadCard(number, cdsExpenseCard);
    showMaster();
    edtSlaveCardID->setFocus();
}

void TMasterSlaveEditForm::loadBindings(const QString& aMaster)
{
    cdsMasterSlaveRelation.Close();
    cdsMasterSlaveRelation.SetData(ExpenseCardHub::BindingsOfMaster(aMaster));
    ExpenseCardHub::ShowLimitTexts(cdsMasterSlaveRelation, u"yy-MM-dd HH:mm"_s);
    grdBound->model()->refresh();
}

void TMasterSlaveEditForm::showMaster()
{
    using namespace master_slave_edit_frm;
    lblType->setText(bindingCardText(cdsExpenseCard, C::Type));
    lblState->setText(bindingCardText(cdsExpenseCard, C::State));
    QString name = bindingCardText(cdsExpenseCard, C::Name);
    QString phone = bindingCardText(cdsExpenseCard, C::MoveTel);
    // The three texts start as the card's own and are passed on to be replaced for a member's
    // card. Only the labels change: cdsExpenseCard keeps the card's own balance, which SaveBinding
    // works with.
    QString money = bindingCardText(cdsExpenseCard, C::CanCostMoney);
    // A member's card shows the member's money.
    if (bindingCardText(cdsExpenseCard, C::Type) == C::TypeMember)
        ExpenseCardHub::MemberMoneyOf(bindingCardText(cdsExpenseCard, C::CardID), name, phone,
                                      money);
    lblName->setText(name);
    lblPhone->setText(phone);
    lblMoney->setText(money);
}

bool TMasterSlaveEditForm::CheckMasterCard()
{
    using namespace master_slave_edit_frm;
    const QString typed = edtMasterCardID->text().trimmed();
    if (typed.isEmpty())
        return false;
    // The entry may be a card's internal code or its printed number. When no card answers to the
    // code, the text itself is taken as the number and put back into the box, so later steps read
    // a card number from there.
    QString number = ExpenseCardDesk::CardOfInternalCode(typed);
    if (number.isEmpty())
        number = typed;
    edtMasterCardID->setText(number);
    // Returns false so that each check can report and leave in one statement; the selected text is
    // replaced by the next entry.
    const auto refuse = [this](const QString& aMessage) {
        MsgBox(aMessage, MB::OK | MB::ICONINFORMATION);
        edtMasterCardID->setFocus();
        edtMasterCardID->selectAll();
        return false;
    };
    if (!ExpenseCardDesk::LoadCard(number, cdsExpenseCard)) {
        showMaster();
        return refuse(u"消费卡["_s + number + u"]不存在"_s);
    }
    showMaster();
    if (bindingCardText(cdsExpenseCard, C::State) == C::StateDisabled)
        return refuse(u"消费卡["_s + number + u"]处于禁用状态,请先对主卡进行充值激活"_s);
    if (ExpenseCardHub::IsSlave(number))
        return refuse(u"消费卡["_s + number + u"]已经是其他卡的从卡,不允许作为主卡"_s);
    // Reached only by a card that exists, is not disabled and is not a slave itself.
    loadBindings(number);
    return true;
}

// An empty message means the user has just answered No and needs no further box. Clearing the
// field also makes the next editingFinished end at once, as CheckSlaveCard ignores an empty text.
bool TMasterSlaveEditForm::refuseSlave(const QString& aMessage)
{
    if (!aMessage.isEmpty())
        MsgBox(aMessage, MB::OK | MB::ICONINFORMATION);
    edtSlaveCardID->clear();
    edtSlaveCardID->setFocus();
    return false;
}

// Checks a slave and adds it to the new bindings. The tests that only read come first, then the
// one that may check out the card's bills, and the balance last because that checkout can change
// it. Until every test is passed, neither the list nor the maps are touched.
bool TMasterSlaveEditForm::CheckSlaveCard()
{
    using namespace master_slave_edit_frm;
    const QString typed = edtSlaveCardID->text().trimmed();
    if (typed.isEmpty())
        return false;
    QString number = ExpenseCardDesk::CardOfInternalCode(typed);
    if (number.isEmpty())
        number = typed;
    edtSlaveCardID->setText(number);
    TClientDataSet slave;
    if (!ExpenseCardDesk::LoadCard(number, slave)) {
        // Unlike the other refusals this one leaves the number in the box, selected, so a typing
        // error can be corrected.
        MsgBox(u"消费卡["_s + number + u"]不存在"_s, MB::OK | MB::ICONINFORMATION);
        edtSlaveCardID->setFocus();
        edtSlaveCardID->selectAll();
        return false;
    }
    const QString master = edtMasterCardID->text().trimmed();
    if (number == master)
        return refuseSlave(u"从卡和主卡卡号不能重复!"_s);
    // The map stands for the rows of cdsSlaveAdd; a card added twice would otherwise give two
    // bindings but only one card row.
    if (m_slaveRows.contains(number))
        return refuseSlave(u"消费卡["_s + number + u"]已经存在,不能重复新增!"_s);
    if (ExpenseCardHub::IsSlave(number))
        return refuseSlave(u"消费卡["_s + number + u"]已经是["_s +
                           ExpenseCardDesk::MasterOf(number) + u"]的从卡,不允许重复绑定"_s);
    if (!ExpenseCardHub::AllCheckedOut(number)) {
        // No is the default button, so a stray Enter does not check out the card's bills.
        if (MsgBox(u"消费卡["_s + number + u"] 有未转为结账的单子是否全部转为结账!"_s,
                   MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
            return refuseSlave({});
        QString message;
        if (!ExpenseCardDesk::CheckOutCard(number, message))
            return refuseSlave(u"消费卡["_s + number + u"] 消费单全部转为结账失败! 请检查"_s);
        // Without this reload, the balance below and the snapshot kept for saving would be those
        // from before the checkout.
        ExpenseCardDesk::LoadCard(number, slave); // the checkout took what the bills owed
    }
    const Currency money = slave.FieldByName(C::CanCostMoney.toString())->AsCurrency();
    if (money > Currency()) {
        // A member's card shows the member's money, not its own, so a slave with a balance is
        // refused here and no transfer to such a master is ever noted.
        if (bindingCardText(cdsExpenseCard, C::Type) == C::TypeMember)
            return refuseSlave(u"消费卡["_s + number + u"]  可用金额["_s + money.toString() +
                               u"],\r不允许绑定到会员卡"_s);
        if (MsgBox(u"消费卡["_s + number + u"]  可用金额["_s + money.toString() +
                       u"],\r绑定主卡将自动将卡内的可用金额转入到主卡中,确认继续绑定？"_s,
                   MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
            return refuseSlave({});
        // The presence of the key is what makes SaveBinding write a transfer; a slave with no
        // balance gets none and is simply bound.
        m_moving.insert(number, money);
    }
    // A snapshot of the card row as it is now; SaveBinding uses it as the "before" state of the
    // card's changes.
    m_slaveRows.insert(number, slave.Data());
    // A new binding: no limit, until tomorrow noon.
    const QDateTime now = Clock::currentDateTime();
    // The id is a placeholder counting down through negative numbers, and SaveBinding knows it by
    // its minus sign. The limit time depends on the day alone: a card added on Monday, at 9:00 or
    // at 22:00, runs until Tuesday 12:00.
    cdsSlaveAdd.AppendRecord(
        {OleVariant(QString::number(m_newKey--)), OleVariant(master), OleVariant(number),
         OleVariant(gShopID), OleVariant(gUserName), OleVariant(int(kNoLimit)),
         OleVariant(TDateTime::fromDateTime(now.date().addDays(1), QTime(12, 0))),
         OleVariant(TDateTime::fromDateTime(now))});
    grdNew->model()->refresh();
    edtSlaveCardID->clear();
    edtSlaveCardID->setFocus();
    return true;
}

// Takes the row and all that was noted for it, the transfer id included. A card added again later
// is checked anew and gets fresh ids. An unknown number is ignored.
void TMasterSlaveEditForm::RemoveNewBinding(const QString& aSlaveID)
{
    if (!cdsSlaveAdd.Locate(u"F_SlaveCARDID"_s, OleVariant(aSlaveID)))
        return;
    cdsSlaveAdd.Delete();
    m_slaveRows.remove(aSlaveID);
    m_moving.remove(aSlaveID);
    m_moveIds.remove(aSlaveID);
    grdNew->model()->refresh();
}

// Clears the master as well as the new rows, so work starts again at the master box.
void TMasterSlaveEditForm::ClearNew()
{
    resetAll();
    edtMasterCardID->setFocus();
}

void TMasterSlaveEditForm::resetAll()
{
    defineNew();
    cdsExpenseCard.Close();
    cdsMasterSlaveRelation.Close();
    grdBound->model()->refresh();
    // Called after cdsExpenseCard is closed, which makes every label blank.
    showMaster();
    edtMasterCardID->clear();
    edtSlaveCardID->clear();
}

// Builds the bindings, the card changes and the transfers from what the checks collected and sends
// them together. Returns false without a message when there is no new row or no master card
// loaded.
bool TMasterSlaveEditForm::SaveBinding()
{
    using namespace master_slave_edit_frm;
    const QString master = edtMasterCardID->text().trimmed();
    if (master.isEmpty()) {
        MsgBox(u"主卡不能为空!"_s, MB::OK | MB::ICONINFORMATION);
        return false;
    }
    if (cdsSlaveAdd.RecordCount() == 0 || !cdsExpenseCard.Active() ||
        cdsExpenseCard.RecordCount() == 0)
        return false;
    // The master's code is copied to every slave below, which is what makes them one group;
    // without it there is nothing to bind them by.
    const QString unique = ExpenseCardHub::UniqueCodeOf(master);
    if (unique.isEmpty()) {
        MsgBox(u"出现异常,主卡唯一码不能为空!"_s, MB::OK | MB::ICONINFORMATION);
        return false;
    }
    QString log = u"主从卡绑定: 主卡["_s + master + u']';
    // Each binding gets its id once; a save sent again after a lost answer carries it again.
    for (cdsSlaveAdd.First(); !cdsSlaveAdd.Eof(); cdsSlaveAdd.Next()) {
        cdsSlaveAdd.Edit();
        // Only a placeholder is replaced. On a second attempt the id no longer starts with a minus
        // and is kept.
        if (cdsSlaveAdd.FieldByName(u"F_ID"_s)->AsString().startsWith(u'-'))
            cdsSlaveAdd.FieldByName(u"F_ID"_s)->SetAsString(
                ExpenseCardDesk::NewId(T_MASTERSLAVERELATION));
        // Written again because the master box may have been changed after the slave was added.
        cdsSlaveAdd.FieldByName(u"F_MasterCARDID"_s)->SetAsString(master);
        cdsSlaveAdd.Post();
        TField* limit = cdsSlaveAdd.FieldByName(u"F_LimitMoney"_s);
        log += u"[从卡:"_s + cdsSlaveAdd.FieldByName(u"F_SlaveCARDID"_s)->AsString() +
               u" 限制金额:"_s + limit->AsCurrency().toString() + u" 限制时间:"_s +
               cdsSlaveAdd.FieldByName(u"F_LimitDateTime"_s)
                   ->AsDateTime()
                   .toDateTime()
                   .toString(u"yyyy-MM-dd HH:mm:ss"_s) +
               u']';
    }

    // The card change set: every new slave takes the group's code and is usable; a slave's
    // money goes to the master with a transfer row.
    TClientDataSet cards;
    // The set is rebuilt from the snapshots at each attempt, so the changes of a failed save are
    // not applied a second time.
    cards.SetData(ExpenseCardHub::EmptyCards());
    for (const OleVariant& row : m_slaveRows)
        cards.AppendData(row);
    const bool moves = !m_moving.isEmpty();
    // The master's row is part of the set only when money moves; otherwise its record stays
    // untouched.
    if (moves)
        cards.AppendData(cdsExpenseCard.Data());
    // Makes the rows just loaded the starting state. Without it they would count as inserted, and
    // Delta would carry them as new cards and not as edits.
    cards.MergeChangeLog();
    TClientDataSet transfers;
    // The transfer rows are appended by position as well, so the three groups of definitions must
    // keep this order.
    for (const char* f : {"F_ID", "F_OutCardID", "F_InCardID", "F_UserID", "F_SHOPID"})
        transfers.AddFieldDef(QString::fromLatin1(f), ftString, 30);
    transfers.AddFieldDef(u"F_REMARK"_s, ftString, 250);
    transfers.AddFieldDef(u"F_DateTime"_s, ftDateTime, 0);
    for (const char* f : {"F_Money", "F_OutCanCostMoney", "F_InCanCostMoney"})
        transfers.AddFieldDef(QString::fromLatin1(f), ftCurrency, 0);
    transfers.CreateDataSet();
    const Currency masterMoney =
        cdsExpenseCard.FieldByName(C::CanCostMoney.toString())->AsCurrency();
    Currency total;
    QString moneyText;
    for (auto it = m_slaveRows.cbegin(); it != m_slaveRows.cend(); ++it) {
        const QString slave = it.key();
        cards.Locate(C::CardID.toString(), OleVariant(slave));
        cards.Edit();
        cards.FieldByName(C::UniqueCode.toString())->SetAsString(unique);
        cards.FieldByName(C::State.toString())->SetAsString(C::StateUsable);
        if (m_moving.contains(slave)) {
            const Currency money = m_moving.value(slave);
            // Kept in the map so that the same transfer carries the same id when the save is sent
            // again.
            if (!m_moveIds.contains(slave))
                m_moveIds.insert(slave, ExpenseCardDesk::NewId(T_EXPENSECARDMONEYCHANGE));
            // The last two values are both balances before the transfer. With 100 on the master
            // and slaves holding 30 and 20, the rows read 30, 30, 100 and 20, 20, 130, in the
            // order of amount, slave, master.
            transfers.AppendRecord({OleVariant(m_moveIds.value(slave)), OleVariant(slave),
                                    OleVariant(master), OleVariant(gUserName), OleVariant(gShopID),
                                    OleVariant(u"主从卡绑定,自动转出到主卡"_s),
                                    OleVariant(Clock::now()), OleVariant(money), OleVariant(money),
                                    OleVariant(masterMoney + total)});
            moneyText += u"[从卡"_s + slave + u"自动转出余额:"_s + money.toString() + u']';
            // The amount is added to the card's running total of money out and its balance becomes
            // zero, so a slave with 30 ends with 0 and 30 more paid out.
            TField* out = cards.FieldByName(C::MoneyOut.toString());
            out->SetAsCurrency(out->AsCurrency() + money);
            cards.FieldByName(C::CanCostMoney.toString())->SetAsCurrency(Currency());
            // Must follow the transfer row, which needs the total of the earlier slaves only.
            total += money;
        }
        cards.Post();
    }
    if (moves) {
        cards.Locate(C::CardID.toString(), OleVariant(master));
        cards.Edit();
        // One edit covers all transfers: 100 on the master with 30 and 20 moved in gives a balance
        // of 150 and 50 more in its total of money in.
        cards.FieldByName(C::CanCostMoney.toString())->SetAsCurrency(masterMoney + total);
        TField* in = cards.FieldByName(C::MoneyIn.toString());
        in->SetAsCurrency(in->AsCurrency() + total);
        cards.Post();
        moneyText += u"[主卡"_s + master + u"自动转入余额:"_s + total.toString() + u']';
        log += moneyText;
    }
    QString message;
    // An empty value stands in for the transfers when no money moves.
    const bool stored = ExpenseCardHub::SaveBinding(
        cdsSlaveAdd.Delta(), cards.Delta(), moves ? transfers.Delta() : OleVariant(), message);
    if (!stored) {
        MsgBox(u"有错误产生，请检查！"_s + message, MB::OK | MB::ICONERROR);
        // Nothing is cleared, so the user can press save again with the same rows and ids.
        return false;
    }
    // The server logged every balance change; this line says what was bound.
    try {
        // The binding is already stored at this point; a failure to write this line is only noted
        // in the program log and must not look like a failed save.
        ExpenseCardDesk::LogCard(master, unique, log);
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, u"MasterSlaveEdit"_s);
    }
    FlashSavedTip(pnlTip, Qt::red, 1000);
    // Drops the rows just stored, so another click cannot send them again, and leaves the form
    // ready for the next master.
    resetAll();
    edtMasterCardID->setFocus();
    return true;
}
