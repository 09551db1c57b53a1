/*
 * Records the use of a member's timed card: a number is typed, the member and his remaining counts
 * are fetched, a count row is clicked, and the amount is checked and saved. The new use lives as
 * one posted row in cdsMemberCost, which SetAutoID prepares and the save edits. A save needs both
 * a member matching the typed number and a picked row, and m_picked is dropped whenever the member
 * is looked up again. After a successful save the window starts over with a blank use.
 */
#include "MemberCostEdiTFrm.h"

#include "TimeCardLogic.h"

#include "AppInfo.h"
#include "ControlRoutines.h"
#include "Currency.h"
#include "DateTime.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

// Gives an empty text for a closed set, a set without rows, an unknown field or a null, so labels
// can be filled without checks at each call. The tests run left to right, so IsEmpty is asked only
// of an open set.
QString costFieldText(TClientDataSet& aDs, const char16_t* aName)
{
    TField* f = aDs.FindField(QString::fromUtf16(aName));
    return aDs.Active() && !aDs.IsEmpty() && f && !f->IsNull() ? f->AsString().trimmed()
                                                               : QString();
}

} // namespace

TMemberCostEdiTForm::TMemberCostEdiTForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"MemberCostEdiTForm"_s);
    setWindowTitle(u"次卡消费"_s);
    dbeMemberID = new QLineEdit(this);
    dbeMemberID->setObjectName(u"dbeMemberID"_s);
    lblName = new QLabel(this);
    lblCardType = new QLabel(this);
    lblTelephone = new QLabel(this);
    lblAutoID = new QLabel(this);
    dtpDate = new QDateEdit(Clock::currentDate(), this);
    dtpDate->setDisplayFormat(u"yyyy-MM-dd"_s);
    dtpDate->setCalendarPopup(true);
    dbeAmount = new QLineEdit(this);
    dbeRemark = new QLineEdit(this);
    dblcehWorker = new QComboBox(this);
    lblGoodsName = new QLabel(this);

    auto* form = new QFormLayout;
    auto* memberRow = new QHBoxLayout;
    memberRow->addWidget(dbeMemberID);
    memberRow->addWidget(new QLabel(u"姓名"_s, this));
    memberRow->addWidget(lblName, 1);
    memberRow->addWidget(new QLabel(u"卡类型"_s, this));
    memberRow->addWidget(lblCardType, 1);
    memberRow->addWidget(new QLabel(u"电话"_s, this));
    memberRow->addWidget(lblTelephone, 1);
    form->addRow(u"卡号"_s, memberRow);
    form->addRow(u"序号"_s, lblAutoID);
    form->addRow(u"日期"_s, dtpDate);
    form->addRow(u"项目"_s, lblGoodsName);
    form->addRow(u"员工"_s, dblcehWorker);
    form->addRow(u"数量"_s, dbeAmount);
    form->addRow(u"备注"_s, dbeRemark);
    auto* fields = new QWidget(this);
    fields->setLayout(form);
    fields->setMaximumWidth(760);

    cxgrdMemberAmount = new TDataSetGrid(&cdsVMemberAmount, this);
    cxgrdMemberAmount->setObjectName(u"cxgrdMemberAmount"_s);
    cxgrdMemberAmount->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxgrdMemberAmount->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxgrdMemberAmount->model()->setColumns({{u"F_AUTOID"_s, u"序号"_s},
                                            {u"F_MEMBERID"_s, u"卡号"_s},
                                            {u"F_NAME"_s, u"姓名"_s},
                                            {u"F_GOODSNAME"_s, u"消费项目"_s},
                                            {u"F_AMOUNT"_s, u"数量"_s},
                                            {u"F_WORKERID"_s, u"工号"_s},
                                            {u"F_WORKERNAME"_s, u"职员"_s},
                                            {u"F_REMARK"_s, u"备注"_s}});
    cxgrdMemberAmount->updateStrips();

    pnlAWoke = new QFrame(this);
    auto* tip = new QHBoxLayout(pnlAWoke);
    tip->addWidget(new QLabel(u"恭喜,保存成功"_s, pnlAWoke));
    pnlAWoke->setVisible(false);
    bbtnAdd = new QPushButton(u"新增(&A)"_s, this);
    bbtnSave = new QPushButton(u"保存(&S)"_s, this);
    bbtnClose = new QPushButton(u"返回(&R)"_s, this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pnlAWoke);
    buttons->addStretch(1);
    for (QPushButton* b : {bbtnAdd, bbtnSave, bbtnClose})
        buttons->addWidget(b);
    auto* root = new QVBoxLayout(this);
    root->addWidget(fields);
    root->addWidget(new QLabel(u"会员剩余次数"_s, this));
    root->addWidget(cxgrdMemberAmount, 1);
    root->addLayout(buttons);
    resize(900, 620);

    loadWorkers();
    // Leaving the number box starts the look-up. It is skipped when the focus has gone to the
    // close button, so an unknown number does not raise a message while the user is leaving.
    connect(dbeMemberID, &QLineEdit::editingFinished, this, [this] {
        if (!bbtnClose->hasFocus())
            dbeMemberIDExit();
    });
    connect(cxgrdMemberAmount->view(), &QAbstractItemView::clicked, this,
            [this](const QModelIndex& aIndex) { PickCount(aIndex.row()); });
    guardedConnect(bbtnAdd, &QPushButton::clicked, this, [this] { SetAutoID(-1); });
    guardedConnect(bbtnSave, &QPushButton::clicked, this, [this] { bbtnSaveClick(); });
    connect(bbtnClose, &QPushButton::clicked, this, &QWidget::close);
    // Comes last because it writes into the widgets, and selects the first entry of the worker
    // list filled above.
    SetAutoID(-1);
}

// The member number's focus-out when the window goes would read datasets already gone.
TMemberCostEdiTForm::~TMemberCostEdiTForm()
{
    dbeMemberID->disconnect(this);
}

void TMemberCostEdiTForm::loadWorkers()
{
    FillTimeCardWorkers(dblcehWorker);
}

// A negative number starts a new use with its defaults; any other number loads that use and leaves
// the entry boxes as they are.
void TMemberCostEdiTForm::SetAutoID(int aAutoID)
{
    m_autoID = aAutoID;
    // The set must be filled before Append, even for a new use, since this is where it gets its
    // fields.
    cdsMemberCost.SetData(TTimeCardLogic::Use(aAutoID));
    if (aAutoID < 0) {
        cdsMemberCost.Append();
        cdsMemberCost.FieldByName(u"F_DATE")->SetValue(
            OleVariant(TDateTime::fromDate(Clock::currentDate())));
        cdsMemberCost.FieldByName(u"F_USERNAME")->SetValue(OleVariant(gUserName));
        cdsMemberCost.FieldByName(u"F_AMOUNT")->SetAsCurrency(Currency(1));
        if (!gShopID.isEmpty())
            cdsMemberCost.FieldByName(u"F_SHOPID")->SetValue(OleVariant(gShopID));
        // Posting leaves a finished row behind, which the save later reopens with Edit instead of
        // adding a second one.
        cdsMemberCost.Post();
        dbeMemberID->clear();
        dbeAmount->setText(u"1"_s);
        dbeRemark->clear();
        // Closing the member set blanks the labels through showMember, and also makes the save's
        // comparison with F_ID fail, which forces a new look-up.
        cdsVMember.Close();
        cdsVMemberAmount.Close();
        cxgrdMemberAmount->model()->refresh();
        m_picked = false;
        lblGoodsName->clear();
        dblcehWorker->setCurrentIndex(0);
        dblcehWorker->setEnabled(true);
        showMember();
    }
    lblAutoID->setText(costFieldText(cdsMemberCost, u"F_AUTOID"));
    dbeMemberID->setFocus();
}

void TMemberCostEdiTForm::showMember()
{
    lblName->setText(costFieldText(cdsVMember, u"F_NAME"));
    lblCardType->setText(costFieldText(cdsVMember, u"F_CardTypeName"));
    lblTelephone->setText(costFieldText(cdsVMember, u"F_TELEPHONE"));
}

// Returns true only when the member was found and his counts are loaded; the save relies on this
// when the number was changed.
bool TMemberCostEdiTForm::dbeMemberIDExit()
{
    const QString id = dbeMemberID->text().trimmed();
    if (id.isEmpty())
        return false;
    cdsVMember.SetData(TTimeCardLogic::Member(id));
    // The pick belongs to the previous member's counts, so it is dropped before the result is
    // known. Otherwise one member's item could be saved under another's number.
    m_picked = false;
    lblGoodsName->clear();
    if (cdsVMember.IsEmpty()) {
        cdsVMember.Close();
        showMember();
        MsgBox(u"您输入的会员不存在,请检查!"_s, MB::ICONINFORMATION);
        dbeMemberID->setFocus();
        return false;
    }
    showMember();
    cdsVMemberAmount.SetData(TTimeCardLogic::ShownCounts(id));
    cxgrdMemberAmount->model()->refresh();
    cxgrdMemberAmount->setFocus();
    return true;
}

void TMemberCostEdiTForm::PickCount(int aRow)
{
    // Grid rows count from 0 and record numbers from 1. With three records, row 2 becomes record
    // 3, while row 3 is refused.
    if (!cdsVMemberAmount.Active() || aRow < 0 || aRow >= cdsVMemberAmount.RecordCount())
        return;
    cdsVMemberAmount.SetRecNo(aRow + 1);
    m_pickedGoods = costFieldText(cdsVMemberAmount, u"F_GOODSID");
    m_pickedWorker = costFieldText(cdsVMemberAmount, u"F_WORKERID");
    // The remaining count is kept as it stood at the click, and the save compares against this
    // figure.
    m_pickedAmount = cdsVMemberAmount.FieldByName(u"F_AMOUNT")->AsCurrency();
    m_picked = true;
    lblGoodsName->setText(costFieldText(cdsVMemberAmount, u"F_GOODSNAME"));
    // A card tied to a worker is used by him; an untied one by whoever served.
    if (!m_pickedWorker.isEmpty())
        dblcehWorker->setCurrentIndex(std::max(0, dblcehWorker->findData(m_pickedWorker)));
    // The box is locked for a tied card. If that worker is not in the list, findData gives -1 and
    // the box falls back to its first entry, but the save takes the worker from m_pickedWorker and
    // not from the box.
    dblcehWorker->setEnabled(m_pickedWorker.isEmpty());
}

bool TMemberCostEdiTForm::bbtnSaveClick()
{
    const QString id = dbeMemberID->text().trimmed();
    if (id.isEmpty()) {
        MsgBox(u"卡号不能为空！"_s, MB::ICONERROR);
        dbeMemberID->setFocus();
        return false;
    }
    if (m_autoID >= 0)
        return false; // the window records new uses only
    // The number may have been changed since the last look-up. If card A is loaded and B is typed,
    // B is looked up here, which clears the pick, so the next check stops the save until a row of
    // B is chosen.
    if (costFieldText(cdsVMember, u"F_ID") != id && !dbeMemberIDExit())
        return false;
    if (!m_picked) {
        MsgBox(u"您没有购买该项目,请检查!"_s, MB::ICONINFORMATION);
        return false;
    }
    const auto amount = Currency::parse(dbeAmount->text());
    // Text that does not parse, zero and negative amounts are all refused here.
    if (!amount || *amount <= Currency()) {
        MsgBox(u"数量不正确,请检查!"_s, MB::ICONINFORMATION);
        dbeAmount->setFocus();
        return false;
    }
    // Using up the whole rest is allowed: with 3 left, 3 passes and 4 is refused.
    if (m_pickedAmount < *amount) {
        MsgBox(u"您的次数已不足,请检查!"_s, MB::ICONINFORMATION);
        dbeAmount->setFocus();
        return false;
    }
    // Reopens the row posted by SetAutoID. After a failed save the same row is edited again, so a
    // retry adds no duplicate.
    cdsMemberCost.Edit();
    cdsMemberCost.FieldByName(u"F_MEMBERID")->SetValue(OleVariant(id));
    cdsMemberCost.FieldByName(u"F_DATE")->SetValue(
        OleVariant(TDateTime::fromDate(dtpDate->date())));
    cdsMemberCost.FieldByName(u"F_GOODSID")->SetValue(OleVariant(m_pickedGoods));
    const QString worker =
        m_pickedWorker.isEmpty() ? dblcehWorker->currentData().toString() : m_pickedWorker;
    // An untied card with no worker chosen stores null, not an empty text.
    if (worker.isEmpty())
        cdsMemberCost.FieldByName(u"F_WORKERID")->Clear();
    else
        cdsMemberCost.FieldByName(u"F_WORKERID")->SetValue(OleVariant(worker));
    cdsMemberCost.FieldByName(u"F_AMOUNT")->SetAsCurrency(*amount);
    cdsMemberCost.FieldByName(u"F_REMARK")->SetValue(OleVariant(dbeRemark->text()));
    cdsMemberCost.Post();
    const TTimeCardLogic::TAnswer a = TTimeCardLogic::SaveUse(cdsMemberCost, m_pickedWorker);
    lblAutoID->setText(costFieldText(cdsMemberCost, u"F_AUTOID"));
    if (!a.ok) {
        // Answers beginning with 您 already address the user and are shown as they are; others get
        // the general error wording in front.
        MsgBox(a.message.startsWith(u"您"_s) ? a.message : u"有错误产生，请检查！"_s + a.message,
               MB::ICONINFORMATION);
        return false;
    }
    FlashSavedTip(pnlAWoke, Qt::red, 1000);
    // The list is refilled before SetAutoID, which then selects its first entry.
    loadWorkers();
    SetAutoID(-1);
    return true;
}

// Escape goes back to the member number and Enter moves to the next field. Neither reaches the
// base form, so its own handling of these keys does not apply here.
void TMemberCostEdiTForm::keyPressEvent(QKeyEvent* aEvent)
{
    if (aEvent->key() == Qt::Key_Escape) {
        dbeMemberID->setFocus();
        return;
    }
    if (aEvent->key() == Qt::Key_Return || aEvent->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    TBaseForm::keyPressEvent(aEvent);
}
