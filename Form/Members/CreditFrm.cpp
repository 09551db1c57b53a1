/*
 * Lists members' credit bills with the consumption lines of the chosen bill below, and repays,
 * cancels repayments and prints. LoadCredits fills cdsVCredit and cdsConsume from the query
 * controls and runs again after a stored repayment or cancellation. The grid's row and the cursor
 * of cdsVCredit move separately, so most row actions call selectCurrent first and then read the
 * bill's fields. Repaying goes through a payment panel to RepayByWay or RepayByStoredValue, which
 * settle, reload, find the bill again by F_ID and print it.
 */
#include "CreditFrm.h"

#include "BatchClearCreditFrm.h"
#include "CardChangeEdiTFrm.h"
#include "CreditLogic.h"
#include "ExpenseCardDeskLogic.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "Exception.h"
#include "Kiv.CashBehavior.h"
#include "Kiv.CashPro.Routines.h"
#include "KivDeskRoutines.h"
#include "Log4Kiv.h"
#include "MessageBox.h"
#include "MoneyLogTab.h"
#include "ParameterRecord.h"
#include "ReportsGateway.h"
#include "Rights.h"
#include "SmsOutbox.h"
#include "SmsTemplate.h"
#include "WindowServices.h"
#include "WorkerQueueQueryWidgets.h"
#include "datamodules/BaseDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace credit_frm {

// Holds the one replacement asker that all windows of this class share. It starts empty, and
// askCardPassword then uses its own input dialog.
TCrediTForm::TAskPassword& passwordAsker()
{
    static TCrediTForm::TAskPassword ask;
    return ask;
}

// Returns false when the user cancels. True says only that he confirmed: oTyped may still be
// empty.
bool askCardPassword(QWidget* aOwner, const QString& aCaption, QString& oTyped)
{
    if (passwordAsker())
        return passwordAsker()(aCaption, oTyped);
    bool ok = false;
    oTyped = QInputDialog::getText(aOwner, aCaption, u"请输入密码"_s, QLineEdit::Password,
                                   QString(), &ok);
    return ok;
}

} // namespace credit_frm

// Replaces the password dialog for the whole process; an empty function brings the dialog back.
void TCrediTForm::SetPasswordAsker(TAskPassword aAsk)
{
    credit_frm::passwordAsker() = std::move(aAsk);
}

TCrediTForm::TCrediTForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"CreditForm"_s);
    setWindowTitle(u"挂账管理"_s);
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    edtClientID = new QLineEdit(this);
    cxccbShop = new TCheckComboBox(this);
    dbdtehStart = new QLineEdit(this);
    dbdtehEnd = new QLineEdit(this);
    // The period's ends show their whole moment, date and time.
    for (QLineEdit* stamp : {dbdtehStart, dbdtehEnd})
        stamp->setMinimumWidth(stamp->fontMetrics().horizontalAdvance(u"0000-00-00 00:00:00"_s) +
                               16);
    chkOnlyCredit = new QCheckBox(u"只显示未还账数据"_s, this);
    chkPrint = new QCheckBox(u"打印"_s, this);
    chkViewCard = new QCheckBox(u"打印可视卡"_s, this);
    btnDesignViewCard = new QPushButton(u"设计可视卡打印样式"_s, this);
    btnPrintList = new QPushButton(u"打印报表"_s, this);
    btnItemDetail = new QPushButton(u"挂账项目明细报表"_s, this);
    lblViewCardHint = new QLabel(u"请将可视卡放置在打印机口"_s, this);
    lblViewCardHint->hide();
    seCopies = new QSpinBox(this);
    seCopies->setRange(1, 9);
    top->addWidget(new QLabel(u"会员卡号"_s, this));
    top->addWidget(edtClientID, 1);
    top->addWidget(new QLabel(u"店号"_s, this));
    top->addWidget(cxccbShop, 1);
    top->addWidget(new QLabel(u"开始时间"_s, this));
    top->addWidget(dbdtehStart, 1);
    top->addWidget(new QLabel(u"结束时间"_s, this));
    top->addWidget(dbdtehEnd, 1);
    top->addWidget(chkOnlyCredit);
    root->addLayout(top);
    auto* buttons = new QHBoxLayout;
    bbtnRefresh = new QPushButton(u"刷新(&S)"_s, this);
    bbtnClear = new QPushButton(u"还账(&C)"_s, this);
    btnBatchClear = new QPushButton(u"批量还帐"_s, this);
    btnConsumeDetail = new QPushButton(u"消费明细"_s, this);
    bbtnReturn = new QPushButton(u"返回(&R)"_s, this);
    for (QPushButton* b : {bbtnRefresh, bbtnClear, btnBatchClear, btnConsumeDetail, btnPrintList,
                           btnItemDetail, btnDesignViewCard})
        buttons->addWidget(b);
    buttons->addWidget(chkPrint);
    buttons->addWidget(chkViewCard);
    buttons->addWidget(new QLabel(u"份数"_s, this));
    buttons->addWidget(seCopies);
    buttons->addStretch(1);
    buttons->addWidget(bbtnReturn);
    root->addLayout(buttons);
    root->addWidget(lblViewCardHint);
    // The visual card and its design only where the shop prints on visual cards.
    const bool viewCard = gShopWorkerQueueParameter.IsUseViewCard;
    chkViewCard->setVisible(viewCard);
    btnDesignViewCard->setVisible(viewCard);
    chkPrint->setToolTip(u"自动打印单据已关闭"_s);
    connect(chkPrint, &QCheckBox::toggled, this, [this](bool aOn) {
        chkPrint->setToolTip(aOn ? u"自动打印单据已开启"_s : u"自动打印单据已关闭"_s);
        // Once the window is visible the visual card's tick follows this one both ways; a change
        // made before that leaves it alone.
        if (gShopWorkerQueueParameter.IsUseViewCard && isVisible())
            chkViewCard->setChecked(aOn);
    });
    connect(btnPrintList, &QPushButton::clicked, this, [this] { PrintList(); });
    connect(btnItemDetail, &QPushButton::clicked, this, [this] { PrintItemDetail(); });
    connect(btnDesignViewCard, &QPushButton::clicked, this, [this] {
        if (!QFileInfo::exists(stationFolder() + u"/Report/CreditReturnViewCard.fr3"_s)) {
            MsgBox(
                u"设计还款票据(可视卡)出错，报表文件 Report\\CreditReturnViewCard.fr3 不存在！"_s,
                MB::OK | MB::ICONINFORMATION);
            return;
        }
        ExpenseCardDesk::DesignReceipt(this, u"CreditReturnViewCard.fr3"_s, u"还款票据(可视卡)"_s);
    });

    grdCredit = new TDataSetGrid(&cdsVCredit, this);
    // F_ID must stay the first column: selectCurrent and SelectCredit read a bill's id from cell 0
    // of the row.
    grdCredit->model()->setColumns({{u"F_ID"_s, u"挂账单号"_s},
                                    {u"F_CHECKOUTID"_s, u"结账单号"_s},
                                    {u"F_CLIENTID"_s, u"会员卡号"_s},
                                    {u"F_NAME"_s, u"会员姓名"_s},
                                    {u"F_CREDITMONEY"_s, u"挂账金额"_s},
                                    {u"F_CREDITDATE"_s, u"挂账日期"_s},
                                    {u"F_CLEARCREDITDATE"_s, u"还账日期"_s},
                                    {u"F_TYPE"_s, u"还款类型"_s},
                                    {u"F_USERID"_s, u"操作员"_s},
                                    {u"F_SHOPID"_s, u"店号"_s}});
    grdCredit->model()->setFooters({{u"F_ID"_s, TGridFooter::Count, u"数量：0"_s},
                                    {u"F_CREDITMONEY"_s, TGridFooter::Sum, u"0.00"_s}});
    grdCredit->updateStrips();
    for (int c : {0, 1, 5, 6})
        grdCredit->view()->setColumnWidth(c, c >= 5 ? 200 : 130);
    grdConsume = new TDataSetGrid(&cdsConsume, this);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(grdCredit);
    split->addWidget(grdConsume);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    root->addWidget(split, 1);

    // The payment choice and the "其他" panel, over the grid while shown.
    pnlPayType = new QFrame(this);
    pnlPayType->setFrameShape(QFrame::Panel);
    pnlPayType->setAutoFillBackground(true);
    auto* pay = new QVBoxLayout(pnlPayType);
    lblPayInfo = new QLabel(pnlPayType);
    pay->addWidget(lblPayInfo);
    auto* ways = new QHBoxLayout;
    // Cash and bank card share RepayByWay, whose argument is the way to be stored. The
    // stored-value card has its own method because it needs proof from the member.
    const std::pair<QString, std::function<void()>> choices[] = {
        {u"现金"_s, [this] { RepayByWay(u"现金"_s); }},
        {u"储值卡"_s, [this] { RepayByStoredValue(); }},
        {u"银行卡"_s, [this] { RepayByWay(u"银行卡"_s); }},
        {u"其他"_s,
         [this] {
             // One panel replaces the other, and the grid stays disabled throughout; hidePanels
             // enables it again.
             pnlPayType->hide();
             pnlOther->adjustSize();
             pnlOther->move((width() - pnlOther->width()) / 2, (height() - pnlOther->height()) / 2);
             pnlOther->show();
             pnlOther->raise();
             cbOtherType->setFocus();
         }},
        {u"取消"_s, [this] { hidePanels(); }},
    };
    for (const auto& [caption, act] : choices) {
        auto* b = new QPushButton(caption, pnlPayType);
        connect(b, &QPushButton::clicked, this, act);
        ways->addWidget(b);
    }
    pay->addLayout(ways);
    pnlPayType->hide();
    pnlOther = new QFrame(this);
    pnlOther->setFrameShape(QFrame::Panel);
    pnlOther->setAutoFillBackground(true);
    auto* other = new QHBoxLayout(pnlOther);
    cbOtherType = new QComboBox(pnlOther);
    cbOtherType->setMinimumWidth(160);
    auto* otherOk = new QPushButton(u"确定"_s, pnlOther);
    auto* otherNo = new QPushButton(u"取消"_s, pnlOther);
    other->addWidget(new QLabel(u"类型："_s, pnlOther));
    other->addWidget(cbOtherType);
    other->addWidget(otherOk);
    other->addWidget(otherNo);
    pnlOther->hide();
    // Nothing happens until a type is chosen, since hidePanels leaves the box without a selection.
    connect(otherOk, &QPushButton::clicked, this, [this] {
        if (cbOtherType->currentIndex() >= 0 && !cbOtherType->currentText().isEmpty())
            RepayByWay(cbOtherType->currentText());
    });
    connect(otherNo, &QPushButton::clicked, this, [this] { hidePanels(); });

    pmCredit = new QMenu(this);
    QAction* repay = pmCredit->addAction(u"还账"_s, this, [this] { bbtnClearClick(); });
    pmCredit->addAction(u"取消还帐"_s, this, [this] { CancelRepay(); });
    pmCredit->addAction(u"发票补打"_s, this, [this] { ReprintReceipt(); });
    pmCredit->addAction(u"消费明细"_s, this, [this] { ShowConsumeDetail(); });
    // The entry's visibility is settled here, once: a capture viewer installed after this window
    // was built does not make it appear.
    pmCredit->addAction(u"青鸾瞭望"_s, this, [this] { ShowSnapshots(); })
        ->setVisible(bool(TMoneyLogTab::CaptureViewer()));
    connect(btnConsumeDetail, &QPushButton::clicked, this, [this] { ShowConsumeDetail(); });
    grdCredit->setPopupMenu(pmCredit);
    // Right 158 governs the button and the menu entry alike, so both ways into repaying have to be
    // set together.
    bbtnClear->setEnabled(HasRight(158));
    repay->setEnabled(HasRight(158));

    QString from, to, date;
    // The period starts out as the current business day, and the operator may overwrite both ends
    // as text.
    GetBusinessDay(from, to, date);
    dbdtehStart->setText(from);
    dbdtehEnd->setText(to);
    FillShopCheckCombo(cxccbShop);
    // Batch repayment works on the listed bills, so it is enabled only together with the tick for
    // unpaid bills.
    btnBatchClear->setEnabled(false);

    // Moving to another row moves the dataset's cursor and filters the lines below. Without a
    // valid row the empty bill number is used, so no numbered bill's lines are shown.
    connect(grdCredit->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& aAt) {
                showConsumesOf(aAt.isValid() && selectCurrent()
                                   ? cdsVCredit.FieldByName(u"F_CHECKOUTID"_s)->AsString()
                                   : QString());
            });
    connect(edtClientID, &QLineEdit::returnPressed, this, [this] {
        if (!edtClientID->text().trimmed().isEmpty()) {
            SetClientID(edtClientID->text().trimmed());
            LoadCredits();
        }
    });
    // The clicked signal fires for the user's click but not for setChecked, so SetShowType can set
    // the tick without causing a second load.
    connect(chkOnlyCredit, &QCheckBox::clicked, this, [this] {
        if (FShowType == u"2"_s)
            return;
        btnBatchClear->setEnabled(chkOnlyCredit->isChecked());
        LoadCredits();
    });
    connect(bbtnRefresh, &QPushButton::clicked, this, [this] { LoadCredits(); });
    connect(bbtnClear, &QPushButton::clicked, this, [this] { bbtnClearClick(); });
    connect(bbtnReturn, &QPushButton::clicked, this, [this] { close(); });
    connect(btnBatchClear, &QPushButton::clicked, this, [this] {
        if (cdsVCredit.IsEmpty())
            return;
        TBatchClearCreditForm batch(this);
        // The batch window works from the bills as listed now. The list is loaded again however
        // that window was closed.
        batch.SetCredits(cdsVCredit);
        batch.setWindowModality(Qt::ApplicationModal);
        batch.exec();
        LoadCredits();
    });
}

// Stores the member and shows him in the box and the title, but loads nothing. For show type "2"
// it has to come before SetShowType, which loads at once with FClientID.
void TCrediTForm::SetClientID(const QString& aValue)
{
    FClientID = aValue;
    edtClientID->setText(aValue);
    setWindowTitle(u"会员：【"_s + aValue + u"】挂账信息处理"_s);
}

void TCrediTForm::SetShowType(const QString& aValue)
{
    // Type "2" is the view of one member; any other value, empty included, becomes "1", the
    // general list.
    FShowType = aValue == u"2"_s ? aValue : u"1"_s;
    const bool one = FShowType == u"2"_s;
    // In the one-member view the period, the shops and the card number are locked, as the caller
    // has fixed the member.
    for (QWidget* w :
         std::initializer_list<QWidget*>{dbdtehStart, dbdtehEnd, cxccbShop, edtClientID})
        w->setEnabled(!one);
    if (one)
        chkOnlyCredit->setChecked(true);
    else
        btnBatchClear->setEnabled(chkOnlyCredit->isChecked());
    LoadCredits();
}

// Reads the query from the controls and replaces both datasets. Afterwards the first row is
// current and the cursor of cdsVCredit stands on it, so a caller that needs another bill must
// select it again.
void TCrediTForm::LoadCredits()
{
    Credit::TCreditQuery q;
    q.Start = dbdtehStart->text();
    q.End = dbdtehEnd->text();
    q.Shops = WorkerQueueQueryWidgets::CheckedShops(cxccbShop);
    // The one-member view takes the id given to SetClientID; the general list takes the box as
    // typed, which may be empty.
    q.ClientID = FShowType == u"2"_s ? FClientID : edtClientID->text();
    q.OnlyUnpaid = chkOnlyCredit->isChecked();
    q.OneMember = FShowType == u"2"_s;
    try {
        cdsVCredit.Close();
        cdsVCredit.SetData(Credit::LoadCredits(q));
        cdsConsume.Close();
        cdsConsume.SetData(Credit::LoadConsumes(q));
    } catch (const std::exception& e) {
        // After a failed load the method ends here, before the grids are refreshed or a row is
        // selected.
        MsgBox(exceptionMessage(e), MB::OK | MB::ICONERROR);
        return;
    }
    // The way of an open bill is not shown.
    if (TField* way = cdsVCredit.FindField(u"F_TYPE"_s))
        way->OnGetText = [](TField& aField, QString& oText, bool) {
            // The repayment date is read through the field's own dataset, so it belongs to the
            // same record as the way being shown. If that column is missing, the way is shown as
            // stored.
            const TField* cleared =
                aField.DataSet() ? aField.DataSet()->FindField(u"F_CLEARCREDITDATE"_s) : nullptr;
            oText = cleared && cleared->IsNull() ? QString() : aField.AsString();
        };
    grdCredit->model()->refresh();
    // The columns are set on the first load that succeeds and kept for later ones.
    if (grdConsume->model()->columnCount() == 0 && cdsConsume.Active())
        grdConsume->model()->setColumns({{u"F_CHECKOUTID"_s, u"结账单号"_s},
                                         {u"F_DATETIME"_s, u"时间"_s},
                                         {u"F_GOODSNAME"_s, u"项目名称"_s},
                                         {u"F_PRICE"_s, u"单价"_s},
                                         {u"F_AMOUNT"_s, u"数量"_s},
                                         {u"F_SUM"_s, u"金额"_s},
                                         {u"F_ROOMID"_s, u"房间"_s}});
    grdConsume->model()->refresh();
    // The other payment types are filled in once, as soon as the shared table is open. The walk
    // uses a cloned cursor, so the shared table's own current record does not move.
    if (cbOtherType->count() == 0 && BaseDSSM && BaseDSSM->cdsT_CHECKOUTTYPE->Active()) {
        TClientDataSet walk;
        walk.CloneCursor(BaseDSSM->cdsT_CHECKOUTTYPE, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            cbOtherType->addItem(walk.FieldByName(u"F_NAME"_s)->AsString());
    }
    if (grdCredit->model()->rowCount() > 0) {
        grdCredit->view()->setCurrentIndex(grdCredit->model()->index(0, 0));
        grdCredit->view()->setFocus();
    }
    // Called directly because the row signal is not enough: it stays silent when the current row
    // does not change, and an empty list has no row to select.
    showConsumesOf(selectCurrent() ? cdsVCredit.FieldByName(u"F_CHECKOUTID"_s)->AsString()
                                   : QString());
}

// Puts the cursor of cdsVCredit on the grid's current bill, matched by F_ID rather than by row
// number. Fields may be read only after it returns true; false means no row is chosen or the bill
// was not found.
bool TCrediTForm::selectCurrent()
{
    const QModelIndex at = grdCredit->view()->currentIndex();
    if (!at.isValid() || grdCredit->model()->rowCount() == 0)
        return false;
    return cdsVCredit.Locate(u"F_ID"_s, OleVariant(grdCredit->model()->cellText(at.row(), 0)));
}

// Makes the bill's row current. It returns false and leaves the selection alone when no shown row
// has the id, for instance when a reload no longer lists the bill.
bool TCrediTForm::SelectCredit(const QString& aID)
{
    for (int r = 0; r < grdCredit->model()->rowCount(); ++r)
        if (grdCredit->model()->cellText(r, 0) == aID) {
            // A change of row also moves the dataset's cursor, through the handler connected in
            // the constructor. For row 0 after a reload, LoadCredits has already placed it.
            grdCredit->view()->setCurrentIndex(grdCredit->model()->index(r, 0));
            return true;
        }
    return false;
}

void TCrediTForm::showConsumesOf(const QString& aCheckoutID)
{
    // The filter is set only when the lines are loaded and have the bill column it names.
    if (cdsConsume.Active() && cdsConsume.FindField(u"F_CHECKOUTID"_s))
        grdConsume->model()->setFilterText(u"F_CHECKOUTID = "_s + QuotedStr(aCheckoutID));
}

// The common way out of the payment panels. It clears the chosen type, so the next use starts
// without one, and gives the grid back.
void TCrediTForm::hidePanels()
{
    pnlPayType->hide();
    pnlOther->hide();
    cbOtherType->setCurrentIndex(-1);
    grdCredit->setEnabled(true);
}

// Opens the payment panel for the current bill. Whether the bill is already repaid is checked
// later, in RepayByWay and RepayByStoredValue.
void TCrediTForm::bbtnClearClick()
{
    if (!selectCurrent())
        return;
    lblPayInfo->setText(u"卡号："_s + cdsVCredit.FieldByName(u"F_CLIENTID"_s)->AsString() +
                        u" 金额："_s +
                        cdsVCredit.FieldByName(u"F_CREDITMONEY"_s)->AsCurrency().toString(2));
    // While the grid is disabled the user cannot move to another row, so the bill named on the
    // panel remains the one that is repaid.
    grdCredit->setEnabled(false);
    pnlPayType->adjustSize();
    pnlPayType->move((width() - pnlPayType->width()) / 2, (height() - pnlPayType->height()) / 2);
    pnlPayType->show();
    pnlPayType->raise();
}

// Repays the current bill in one step with the way given: cash, bank card or a type from the other
// list. No member's password is involved.
void TCrediTForm::RepayByWay(const QString& aWay)
{
    if (!selectCurrent())
        return;
    if (!cdsVCredit.FieldByName(u"F_CLEARCREDITDATE"_s)->IsNull()) {
        MsgBox(u"当前记录已经还款！"_s, MB::OK | MB::ICONINFORMATION);
        return;
    }
    const QString money = cdsVCredit.FieldByName(u"F_CREDITMONEY"_s)->AsCurrency().toString(2);
    // The default button is No. Declining leaves the panel open, so another way can be chosen.
    if (MsgBox(u"确定用【 %1 】还帐吗？"_s.arg(aWay + u":"_s + money),
               MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return;
    // The id is kept because the reload below replaces the data and moves the cursor to the first
    // bill.
    const QString id = cdsVCredit.FieldByName(u"F_ID"_s)->AsString();
    bool done = false;
    try {
        done = Credit::SettleDirect(cdsVCredit, aWay);
    } catch (const std::exception& e) {
        // The panels close before the message, so the grid is usable again after a failure too.
        hidePanels();
        MsgBox(exceptionMessage(e), MB::OK | MB::ICONERROR);
        return;
    }
    hidePanels();
    // A settlement the server did not store prints nothing.
    if (!done) {
        MsgBox(u"还账失败，该挂账记录可能已被修改，请刷新后检查！"_s, MB::OK | MB::ICONERROR);
        // The reload shows the bill as the server now has it, for instance when another station
        // has changed it meanwhile.
        LoadCredits();
        return;
    }
    LoadCredits();
    // printReceipt reads the current record, so it may run only when the bill was found again
    // after the reload.
    if (SelectCredit(id))
        printReceipt();
}

// Repays the current bill from the member's stored value. It settles who proves the payment, by
// finger or password, lets Credit::SettleByCard do the work, then reloads, prints and sends the
// message.
void TCrediTForm::RepayByStoredValue()
{
    using namespace credit_frm;
    if (!selectCurrent())
        return;
    if (!cdsVCredit.FieldByName(u"F_CLEARCREDITDATE"_s)->IsNull()) {
        MsgBox(u"当前记录已经还款！"_s, MB::OK | MB::ICONINFORMATION);
        return;
    }
    const QString id = cdsVCredit.FieldByName(u"F_ID"_s)->AsString();
    const QString caption = u"卡号："_s + cdsVCredit.FieldByName(u"F_CLIENTID"_s)->AsString() +
                            u" 金额："_s +
                            cdsVCredit.FieldByName(u"F_CREDITMONEY"_s)->AsCurrency().toString(2);
    // The member and the amount are copied now, because after the reload the cursor may stand on
    // another bill when the message is written.
    const QString member = cdsVCredit.FieldByName(u"F_CLIENTID"_s)->AsString().trimmed();
    const Currency bill = cdsVCredit.FieldByName(u"F_CREDITMONEY"_s)->AsCurrency();
    // With members' fingerprints a recognised finger is his proof; a member without fingers
    // types his password; typing instead of a finger needs right 291 or another user's grant.
    bool fingerVerified = false;
    // The two flags make three cases: a password is typed, a finger was recognised, or neither.
    // With neither, SettleByCard gets an empty password and fingerVerified false.
    bool typePassword = true;
    if (gShopWorkerQueueParameter.IsUseClientFingerPrints) {
        using Finger = TCardChangeEdiTForm::FingerResult;
        // CheckFinger() returns the check to run, which is then called with this window as owner
        // and the member's card number.
        switch (TCardChangeEdiTForm::CheckFinger()(this, member)) {
        case Finger::Verified:
            fingerVerified = true;
            typePassword = false;
            break;
        // The password flag is still true here, so the member is asked for his password below.
        case Finger::NoFingers:
            break;
        case Finger::GaveUp:
            // The other user's grant is requested only when the operator himself lacks right 291.
            // Once either is given, the password is asked for as usual.
            if (!HasRight(291) && !TCashBehavior::RequestTempAuthorization(
                                      291, u"还账"_s, u"会员卡号:"_s + member, false)) {
                MsgBox(u"您没有在启用会员指纹验证时手工输入密码的权限."_s,
                       MB::OK | MB::ICONINFORMATION);
                return;
            }
            break;
        case Finger::Refused:
            // No password: the check below asks again.
            typePassword = false;
            break;
        }
    }
    QString typed;
    // Cancelling the password ends the attempt with nothing sent; the payment panel stays open for
    // another choice.
    if (typePassword && !askCardPassword(this, caption, typed))
        return;
    bool done = false;
    try {
        // The server checks the password: the station never holds the member's.
        done = Credit::SettleByCard(
            cdsVCredit, typed,
            [this](const QString& aCaption, QString& oTyped) {
                return askCardPassword(this, aCaption, oTyped);
            },
            [](const QString& aText, bool aError) {
                MsgBox(aText, MB::OK | (aError ? MB::ICONERROR : MB::ICONINFORMATION));
            },
            fingerVerified);
    } catch (const std::exception& e) {
        hidePanels();
        MsgBox(exceptionMessage(e), MB::OK | MB::ICONERROR);
        return;
    }
    hidePanels();
    LoadCredits();
    // The receipt needs the bill in the reloaded list, while the message depends on the settlement
    // alone and uses the values copied before it.
    if (done && SelectCredit(id))
        printReceipt();
    if (done)
        sendRepaySms(member, bill);
}

// Returns a reference, so assigning to it replaces the sender for the whole process. With an empty
// function no message is sent.
TCrediTForm::TSendSms& TCrediTForm::SmsSender()
{
    static TSendSms send = [](const QString& aMobile, const QString& aText) {
        TSmsOutbox::Instance().Send(aMobile, aText, 1);
    };
    return send;
}

// Builds the repayment message, or returns an empty text when none is to go out. The time is
// passed in, so the result does not depend on when the method runs.
QString TCrediTForm::RepaySmsText(const TClientDataSet& aMember, Currency aBill,
                                  const QDateTime& aNow)
{
    // A missing field and a null one both read as empty text, so the checks below need no separate
    // null test.
    const auto text = [&aMember](const char16_t* aField) {
        const TField* f = aMember.FindField(QString::fromUtf16(aField));
        return f && !f->IsNull() ? f->AsString().trimmed() : QString();
    };
    const TAppInfo station(stationFolder());
    // Three conditions must hold together: the member's message flag is exactly "1", he has a
    // mobile number, and the station sends repayment messages automatically.
    if (text(u"F_ISSMSAWOKE") != u"1"_s || text(u"F_MOVETEL").isEmpty() ||
        !station.IsCreditReturnAutoSend())
        return {};
    const QString tmpl = station.CreditReturnMsg();
    if (tmpl.isEmpty())
        return {};
    const TField* balance = aMember.FindField(u"F_CANCOSTMONEY"_s);
    // Each bracketed mark in the template is paired with its value: card number, name, time,
    // repaid amount and balance. Without a balance field that mark gets an empty text.
    return TSmsTemplate::Fill(
        tmpl,
        {{u"[卡号]"_s, TSmsTemplate::FormatCardID(text(u"F_ID"), station.FormatClientCardByMsg())},
         {u"[姓名]"_s, text(u"F_NAME")},
         {u"[时间]"_s, TSmsTemplate::FormatDateTime(aNow, station.FormatDateTimeByMsg())},
         {u"[金额]"_s, aBill.toString()},
         {u"[余额]"_s, balance ? balance->AsCurrency().toString() : QString()}});
}

void TCrediTForm::sendRepaySms(const QString& aMemberID, Currency aBill)
{
    try {
        // The member as the settlement left him: his balance after it.
        TClientDataSet m;
        // The member is fetched again after the settlement; the bill's record is not used for his
        // number or balance.
        m.SetData(Credit::Member(aMemberID));
        if (m.IsEmpty())
            return;
        const QString sms = RepaySmsText(m, aBill, Clock::currentDateTime());
        // An empty text is RepaySmsText's sign that this member or station wants no message.
        if (!sms.isEmpty() && SmsSender())
            SmsSender()(m.FieldByName(u"F_MOVETEL"_s)->AsString().trimmed(), sms);
    } catch (const std::exception& e) {
        // The settlement is stored: a message that cannot go is logged, never undoes it.
        LogError(u"还账短信未发送: "_s + exceptionMessage(e));
    }
}

// Takes back the repayment of the current bill. CancelSettlement returns the reason for a refusal,
// and an empty text means it was done.
void TCrediTForm::CancelRepay()
{
    if (!selectCurrent())
        return;
    // For a missing right 225, IsMoneySaveCard at 1 or a bill not yet repaid, the question is
    // skipped and the returned text is shown at once. CancelSettlement therefore has to refuse
    // these three cases itself, as nobody has confirmed anything.
    if (!HasRight(225) || gSystemParameter.IsMoneySaveCard == 1 ||
        cdsVCredit.FieldByName(u"F_CLEARCREDITDATE"_s)->IsNull()) {
        MsgBox(Credit::CancelSettlement(cdsVCredit), MB::OK | MB::ICONINFORMATION);
        return;
    }
    if (MsgBox(u"确定取消用户为【 %1 】的还帐吗？"_s.arg(
                   cdsVCredit.FieldByName(u"F_NAME"_s)->AsString()),
               MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return;
    QString refusal;
    try {
        refusal = Credit::CancelSettlement(cdsVCredit);
    } catch (const std::exception& e) {
        // An exception is turned into a refusal text, so both kinds of failure take the same path:
        // a message and no reload.
        refusal = exceptionMessage(e);
    }
    if (!refusal.isEmpty()) {
        MsgBox(refusal, MB::OK | MB::ICONINFORMATION);
        return;
    }
    LoadCredits();
}

// Prints again for a repaid bill only, as an open one has no repayment to show. The print ticks
// apply here as they do after a repayment.
void TCrediTForm::ReprintReceipt()
{
    if (!selectCurrent())
        return;
    if (cdsVCredit.FieldByName(u"F_CLEARCREDITDATE"_s)->IsNull()) {
        MsgBox(u"未还账记录不能补打发票!"_s, MB::OK | MB::ICONINFORMATION);
        return;
    }
    printReceipt();
}

void TCrediTForm::ShowSnapshots()
{
    // The right is checked before the viewer. The viewer is tested again because the method can be
    // called without the menu entry.
    if (!CheckRightShowMessage(273) || !TMoneyLogTab::CaptureViewer())
        return;
    TMoneyLogTab::CaptureViewer()(this, cdsVCredit, *grdCredit, 4, u"F_ID"_s);
}

// Opens the consumption report for the current bill, over the business day of its credit date and
// the shops ticked above.
void TCrediTForm::ShowConsumeDetail()
{
    if (!selectCurrent())
        return;
    const QDate day = cdsVCredit.FieldByName(u"F_CREDITDATE"_s)->AsDateTime().toDateTime().date();
    // Accepts a time with or without seconds: "08:00" fails the first format and is read by the
    // second. Unreadable text becomes midnight.
    const auto at = [](const QDate& aDay, const QString& aTime) {
        QTime t = QTime::fromString(aTime.trimmed(), u"HH:mm:ss"_s);
        if (!t.isValid())
            t = QTime::fromString(aTime.trimmed(), u"HH:mm"_s);
        return QDateTime(aDay, t.isValid() ? t : QTime(0, 0));
    };
    const QDateTime start = at(day, gSystemParameter.BusinessStartTime);
    // The end lies on the following day, as a business day may run past midnight. A bill of
    // 2024-03-05 with times 08:00 and 02:00 gives 2024-03-05 08:00 to 2024-03-06 02:00.
    const QDateTime end = at(day.addDays(1), gSystemParameter.BusinessEndTime);
    // False means that no report was opened, which the user is told.
    if (!TReportsGateway::ShowConsumeDetail(
            this, start, end, WorkerQueueQueryWidgets::CheckedShops(cxccbShop),
            cdsVCredit.FieldByName(u"F_CHECKOUTID"_s)->AsString().trimmed()))
        MsgBox(u"消费明细报表尚未接入本程序，无法查看！"_s, MB::OK | MB::ICONINFORMATION);
}

// Prints the record cdsVCredit stands on, so the caller must have placed the cursor. The visual
// card comes first and has its own tick; it is printed even when the receipt's tick is off.
void TCrediTForm::printReceipt()
{
    printViewCard();
    if (!chkPrint->isChecked())
        return;
    // The receipt template reads the current bill only.
    TClientDataSet bill;
    // The filter is set on a copy, so the list on screen keeps its rows and its position.
    bill.SetData(cdsVCredit.Data());
    bill.Locate(u"F_ID"_s, OleVariant(cdsVCredit.FieldByName(u"F_ID"_s)->AsString()));
    TClientDataSet one;
    one.CloneCursor(&bill, false);
    // Filtering by F_ID leaves a single record, so a template that runs through its data prints
    // one bill.
    one.SetFilter(u"F_ID = "_s + QuotedStr(cdsVCredit.FieldByName(u"F_ID"_s)->AsString()));
    one.SetFiltered(true);
    ExpenseCardDesk::TDeskReceipt r;
    r.Template = u"CreditReturn.frf"_s;
    r.DataName = u"cdsVCredit"_s;
    r.Data = &one;
    // The number of copies, 1 to 9, applies to this receipt; the visual card sets none.
    r.Copies = seCopies->value();
    r.Variables.insert(u"店名"_s, gShopName);
    ExpenseCardDesk::PrintReceipt(r);
}

// Prints the current bill on a visual card when the shop uses them and the tick is set. Otherwise
// it returns without a word.
void TCrediTForm::printViewCard()
{
    // isVisibleTo asks whether the box would show within this window, so the test does not depend
    // on the window itself being on screen.
    if (!gShopWorkerQueueParameter.IsUseViewCard || !chkViewCard->isVisibleTo(this) ||
        !chkViewCard->isChecked())
        return;
    // A missing template is reported before the hint appears, so the operator is not asked to
    // insert a card in vain.
    if (!QFileInfo::exists(stationFolder() + u"/Report/CreditReturnViewCard.fr3"_s)) {
        MsgBox(u"打印还款票据(可视卡)出错，报表文件 Report\\CreditReturnViewCard.fr3 不存在！"_s,
               MB::OK | MB::ICONINFORMATION);
        return;
    }
    lblViewCardHint->show();
    // The card reads the current bill's values by their captions.
    TClientDataSet card;
    // One table gives both the columns and the values, in the same order. A new entry is therefore
    // added in one place, and its caption must match the name the template uses.
    const std::pair<const char16_t*, const char16_t*> fields[] = {
        {u"卡号", u"F_CLIENTID"},       {u"姓名", u"F_NAME"},
        {u"结账单号", u"F_CHECKOUTID"}, {u"挂账金额", u"F_CREDITMONEY"},
        {u"挂账日期", u"F_CREDITDATE"}, {u"还账日期", u"F_CLEARCREDITDATE"},
        {u"还款类型", u"F_TYPE"},       {u"店号", u"F_SHOPID"},
        {u"操作员", u"F_USERID"}};
    for (const auto& [caption, field] : fields)
        card.AddFieldDef(QString::fromUtf16(caption), ftString, 100);
    card.CreateDataSet();
    std::vector<OleVariant> values;
    for (const auto& [caption, field] : fields) {
        // A field the list does not have leaves its column empty instead of stopping the print.
        const TField* f = cdsVCredit.FindField(QString::fromUtf16(field));
        values.push_back(OleVariant(f ? f->AsString() : QString()));
    }
    // The values go in by position, so they must follow the order in which the columns were
    // defined.
    card.AppendRecord(values);
    ExpenseCardDesk::TDeskReceipt r;
    r.Template = u"CreditReturnViewCard.fr3"_s;
    r.DataName = u"可视卡"_s;
    r.Data = &card;
    // The card goes to the printer set for visual cards at this station.
    r.Printer = TAppInfo(stationFolder()).ViewCardPrinter();
    r.FailureText = u"打印还款票据(可视卡)出错，请检查可视卡打印机是否正确！"_s;
    ExpenseCardDesk::PrintReceipt(r);
    // The hint stays on screen until the print call returns.
    lblViewCardHint->hide();
}

// Previews the list as a report with two data sources. With five bills listed, two of them repaid,
// the first source holds three and the second two.
void TCrediTForm::PrintList()
{
    if (!cdsVCredit.Active())
        return;
    // Open bills on the first band, settled ones on the second, whatever the list shows.
    TClientDataSet open;
    // Each source is its own copy of the data, so the two opposite filters affect neither each
    // other nor the grid.
    open.SetData(cdsVCredit.Data());
    open.SetFilter(u"F_CLEARCREDITDATE is null"_s);
    open.SetFiltered(true);
    TClientDataSet settled;
    settled.SetData(cdsVCredit.Data());
    settled.SetFilter(u"F_CLEARCREDITDATE is not null"_s);
    settled.SetFiltered(true);
    ExpenseCardDesk::TDeskReceipt r;
    r.Template = u"CreditList.fr3"_s;
    r.DataName = u"frxDBDataset1"_s;
    r.Data = &open;
    r.MoreData = {{u"frxDBDataset2"_s, &settled}};
    r.Preview = true;
    r.Variables.insert(u"店名"_s, gShopName);
    ExpenseCardDesk::PrintReceipt(r);
    // The working directory is set to the station folder once the report returns, whatever it was
    // while the preview ran.
    QDir::setCurrent(stationFolder());
}

// Previews the consumption lines of the listed bills. It copies the loaded lines and removes those
// whose bill is not in the list, without asking the server again.
void TCrediTForm::PrintItemDetail()
{
    if (!cdsVCredit.Active() || !cdsConsume.Active())
        return;
    // Every consumption line of every listed bill, by bill.
    QSet<QString> bills;
    // The walk leaves the cursor at the end of the list. Row actions such as RepayByWay place it
    // again through selectCurrent before they read a field.
    for (cdsVCredit.First(); !cdsVCredit.Eof(); cdsVCredit.Next())
        bills << cdsVCredit.FieldByName(u"F_CHECKOUTID"_s)->AsString().trimmed();
    TClientDataSet lines;
    lines.SetData(cdsConsume.Data());
    // The loop has no step of its own, because Delete already brings the next record under the
    // cursor. With lines A, B, C and A removed, B is current; a further Next would skip it
    // unchecked.
    for (lines.First(); !lines.Eof();) {
        const TField* bill = lines.FindField(u"F_CHECKOUTID"_s);
        // The numbers are trimmed on both sides, so padding does not separate a line from its
        // bill. If the bill column is missing, no line is kept.
        if (bill && bills.contains(bill->AsString().trimmed()))
            lines.Next();
        else
            lines.Delete();
    }
    // Takes the deletions into the copy's base data, so the report gets the remaining lines
    // without a log of removed ones. cdsConsume itself is unchanged.
    lines.MergeChangeLog();
    ExpenseCardDesk::TDeskReceipt r;
    r.Template = u"CreditDetailList.fr3"_s;
    r.DataName = u"frxDBDataset1"_s;
    r.Data = &lines;
    r.Preview = true;
    r.Memos.insert(u"Title"_s, u"挂账项目明细报表"_s);
    ExpenseCardDesk::PrintReceipt(r);
    QDir::setCurrent(stationFolder());
}
