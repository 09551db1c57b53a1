/*
 * Runs the checkout dialog on the shared cdsCheckOut row and accepts only after time, shop,
 * amounts and authorisation have passed. The controls write into that row, the TCashCalcBehavior
 * rules recalculate it, and amountsChanged brings the result back to the screen, with m_refreshing
 * stopping the handlers from writing it back again. m_payTypes holds the amounts per payment type:
 * with pnlLeft hidden one type takes the whole amount due, with it open the cashier splits it.
 * Both checkout buttons end in confirm, which also fills the payment list cdsCheckOutPay.
 */
#include "InputCheckOutFrm.h"

#include "CashHost.h"
#include "MemberGateway.h"

#include "CashCheckout.h"

#include "AppInfo.h"

#include "DateTime.h"
#include "Exception.h"
#include "GuardedConnect.h"
#include "IniFile.h"
#include "Kiv.Cash.Behavior.h"
#include "Kiv.CashBehavior.Calc.h"
#include "Kiv.CashBehavior.h"
#include "KivDeskRoutines.h"
#include "Log4Kiv.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "WindowServices.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Compared with F_TYPE and with the names in the payment type list, so the text has to match the
// data exactly.
const QString kIcStoredValue = u"储值卡"_s;
const QString kIcRebateHint = u"获取修改权限请按F4"_s;
// More than display: keyReleaseEvent takes F5 only while dbeOddment has a tooltip.
const QString kIcOddmentHint = u"获取修改权限请按F5"_s;

QString icIniFile()
{
    return stationFolder() + u"/GridIni/InputCheckOutForm.ini"_s;
}

QString icField(const TClientDataSet& aDataSet, QStringView aField)
{
    const TField* f = aDataSet.FindField(aField);
    return f ? f->AsString() : QString();
}

// A missing column and a null both give Currency(), so callers can calculate without testing
// first.
Currency icMoneyOf(const TClientDataSet& aDataSet, QStringView aField)
{
    const TField* f = aDataSet.FindField(aField);
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

// Filled without signals: filling is no choice of the cashier's.
void icFillCombo(QComboBox* aCombo, TClientDataSet* aList, QStringView aKey, QStringView aShown,
                 const QString& aFilter = QString())
{
    const QSignalBlocker quiet(aCombo);
    aCombo->clear();
    if (!aList || !aList->Active())
        return;
    // Filter and walk work on a clone, so the shared list keeps its own filter and current row.
    TClientDataSet walk;
    walk.CloneCursor(aList, true);
    if (!aFilter.isEmpty()) {
        walk.SetFilter(aFilter);
        walk.SetFiltered(true);
    }
    // The shown text is the item's caption and the key its data; findData and currentData on the
    // shop box rely on this.
    for (walk.First(); !walk.Eof(); walk.Next())
        aCombo->addItem(icField(walk, aShown), icField(walk, aKey));
}

} // namespace

// Returns a reference to one static function, so another starter can be assigned. The default
// starts the program detached, with the program's own folder as working directory.
std::function<bool(const QString&)>& TInputCheckOuTForm::ProgramStarter()
{
    static std::function<bool(const QString&)> start = [](const QString& aProgram) {
        return QProcess::startDetached(aProgram, {}, QFileInfo(aProgram).absolutePath());
    };
    return start;
}

QString TInputCheckOuTForm::StartOpenDoor()
{
    // The companion program beside the station.
    return StartDoorProgram(stationFolder(), ProgramStarter());
}

// Empty until someone assigns it, so the F4 handling tests it before the call.
std::function<QString()>& TInputCheckOuTForm::AccreditUserName()
{
    static std::function<QString()> user;
    return user;
}

// The order matters. The payment boxes must exist before initCheckoutEntry, which may disable
// them, and loadOptions must come before applyEnterStops, which reads the check boxes it restores.
TInputCheckOuTForm::TInputCheckOuTForm(QWidget* aOwnerCash) : TBaseForm(aOwnerCash), m_cash(aOwnerCash)
{
    setObjectName(u"InputCheckOuTForm"_s);
    setWindowTitle(u"请输入结账信息"_s);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    buildControls();
    const TSystemParameter& sys = gSystemParameter;
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    cxdbDataDateEHCheckoutDate->setEnabled(HasRight(276));
    edtPrintPages->setEnabled(HasRight(20));
    bbtnTicket->setEnabled(HasRight(294));
    icFillCombo(dblcehShop, CdsDataSet(&TCdsDSSM::cdsShop), u"F_ID", u"F_NAME");
    if (!gShopID.isEmpty()) {
        // The shop on the checkout wins over gShopID. If the one wanted is not listed, gShopID is
        // added under its own id, and should the search still fail, the first entry is selected.
        const int at = dblcehShop->findData(icField(checkout(), u"F_SHOPID").isEmpty()
                                                ? gShopID
                                                : icField(checkout(), u"F_SHOPID"));
        if (at < 0)
            dblcehShop->addItem(gShopID, gShopID);
        dblcehShop->setCurrentIndex(std::max(0, dblcehShop->findData(
                                                    icField(checkout(), u"F_SHOPID").isEmpty()
                                                        ? gShopID
                                                        : icField(checkout(), u"F_SHOPID"))));
        dblcehShop->setEnabled(HasRight(23));
    } else {
        dblcehShop->setEnabled(false);
    }
    // The owner need not be a cash host; without one the print defaults from buildControls stay.
    if (auto* cash = dynamic_cast<TCashHost*>(m_cash)) {
        chkCheckOutPrint->setChecked(cash->IsCheckOutPrint());
        edtPrintPages->setText(cash->PrintPages());
    }
    OddmentMax = sys.OddmentMax;
    dbeConsume->setEnabled(!sys.IsCheckOutMustCheckIn);
    createPayTypeEdits();
    initCheckoutEntry();
    // Tested only if initCheckoutEntry left the box writable. Right 228 therefore never reopens a
    // discount that the payment type or a member has locked.
    if (!dbeRebate->isReadOnly())
        setReadOnlyWithHint(dbeRebate, !HasRight(228), kIcRebateHint);
    loadOptions();
    applyEnterStops();
    // Used as the lower bound for a typed discount: leaveAmountField refuses anything below it.
    m_rebateMax = TInputCheckOutLogic::RebateMax(CdsDataSet(&TCdsDSSM::cdsUser), gUserName);
    bbtnPriorCheckout->setVisible(sys.IsPriorCheckout);
    cbDispatchCleanWorker->setVisible(shop.IsAutoDispatchCleanWorker);
    // Takes back the default that initCheckoutEntry wrote into F_EFFECT, so it has to stay after
    // that call.
    if (shop.IsEvaluationCombineDeduct) {
        dblcehEffect->setEnabled(false);
        TClientDataSet& c = checkout();
        c.Edit();
        c.FieldByName(u"F_EFFECT"_s)->SetValue(OleVariant());
        c.Post();
    }
}

TInputCheckOuTForm::~TInputCheckOuTForm()
{
    // An exception leaving a destructor would end the program, so a failed write of the settings
    // is only logged.
    try {
        storeOptions();
    } catch (const std::exception& e) {
        LogError(u"TInputCheckOuTForm 保存设置失败: "_s + exceptionMessage(e));
    }
    // The boxes go after this window's own members; a box losing the focus then must not
    // call back into them.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->disconnect(this);
}

// Dereferenced without a test: cdsCheckOut has to exist as long as the window does.
TClientDataSet& TInputCheckOuTForm::checkout() const
{
    return *CdsDataSet(&TCdsDSSM::cdsCheckOut);
}

// Signals are connected last, so the starting values set here trigger no handler. The object names
// matter: Field and Button search by them, and the option file uses the check box names as keys.
void TInputCheckOuTForm::buildControls()
{
    const auto edit = [this](const QString& aName, int aMaxLength = 0) {
        auto* e = new QLineEdit(this);
        e->setObjectName(aName);
        if (aMaxLength > 0)
            e->setMaxLength(aMaxLength);
        // Lets eventFilter see the focus leave the box, which is what starts the recalculation of
        // an amount.
        e->installEventFilter(this);
        return e;
    };
    const auto check = [this](const QString& aName, const QString& aText, bool aChecked) {
        auto* c = new QCheckBox(aText, this);
        c->setObjectName(aName);
        c->setChecked(aChecked);
        return c;
    };
    const auto button = [this](const QString& aName, const QString& aText) {
        auto* b = new QPushButton(aText, this);
        b->setObjectName(aName);
        // Without auto-default a button does not take Enter as a click; keyPressEvent uses Enter
        // to move to the next field.
        b->setAutoDefault(false);
        b->setMinimumHeight(32);
        return b;
    };
    dbeConsume = edit(u"dbeConsume"_s);
    DBText1 = new QLabel(this);
    DBText1->setObjectName(u"DBText1"_s);
    QFont big = DBText1->font();
    big.setPixelSize(22);
    big.setBold(true);
    DBText1->setFont(big);
    DBText1->setStyleSheet(u"color: #c00000"_s);
    edtGathering = edit(u"edtGathering"_s, 15);
    edtGathering->setFont(big);
    lblChange = new QLabel(this);
    lblChange->setObjectName(u"lblChange"_s);
    lblChange->setFont(big);
    lblChange->setStyleSheet(u"color: #0000c0"_s);
    dbeRebate = edit(u"dbeRebate"_s, 7);
    dbeOddment = edit(u"dbeOddment"_s);
    dbeTicket = edit(u"dbeTicket"_s);
    bbtnTicket = button(u"bbtnTicket"_s, u"券"_s);
    lblRebate = new QLabel(u"券折扣"_s, this);
    edtRebate = edit(u"edtRebate"_s);
    edtRebate->setReadOnly(true);
    edtRebate->setText(u"100"_s);
    dblcehCheckOutType = new QComboBox(this);
    dblcehCheckOutType->setObjectName(u"dblcehCheckOutType"_s);
    edtCheckoutType = edit(u"edtCheckoutType"_s);
    edtCheckoutType->setReadOnly(true);
    dblcehShop = new QComboBox(this);
    dblcehShop->setObjectName(u"dblcehShop"_s);
    cxdbDataDateEHCheckoutDate = new QDateTimeEdit(this);
    cxdbDataDateEHCheckoutDate->setObjectName(u"cxdbDataDateEHCheckoutDate"_s);
    cxdbDataDateEHCheckoutDate->setDisplayFormat(u"yyyy-MM-dd HH:mm:ss"_s);
    dbeRemark = edit(u"dbeRemark"_s);
    dblcehEffect = new QComboBox(this);
    dblcehEffect->setObjectName(u"dblcehEffect"_s);
    dblcehOtherInfo = new QComboBox(this);
    dblcehOtherInfo->setObjectName(u"dblcehOtherInfo"_s);
    dblcehOtherInfo->setEditable(true);
    dbeHandWorkId = edit(u"dbeHandWorkId"_s);
    // Hidden until SetRoomCheckoutVisible shows it, but its state is read by IsRoomCheckoutChecked
    // either way.
    chkIsRoomCheckout = check(u"chkIsRoomCheckout"_s, u"房间置空"_s, true);
    chkIsRoomCheckout->hide();
    // Stays hidden and serves as a flag: confirm sets it and IsPriorCheckoutChecked reports it.
    cbPriorCheckout = check(u"cbPriorCheckout"_s, u"预结账"_s, false);
    cbPriorCheckout->hide();
    cbDispatchCleanWorker = check(u"cbDispatchCleanWorker"_s, u"安排清洁"_s, false);
    chkCheckOutPrint = check(u"chkCheckOutPrint"_s, u"打印"_s, true);
    edtPrintPages = edit(u"edtPrintPages"_s, 2);
    edtPrintPages->setText(u"1"_s);
    edtPrintPages->setToolTip(u"帐单打印数量"_s);
    // Digits only, at most two because of the length limit above. An empty box is accepted too, so
    // editingFinished still fires for it.
    edtPrintPages->setValidator(
        new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), edtPrintPages));
    edtPrintPages->setMaximumWidth(40);
    bbtnOK = button(u"bbtnOK"_s, u"结账&O"_s);
    bbtnPriorCheckout = button(u"bbtnPriorCheckout"_s, u"预结帐&P"_s);
    bbtnReturn = button(u"bbtnReturn"_s, u"取消&C"_s);
    bbtnCheckoutType = button(u"bbtnCheckoutType"_s, u"+"_s);
    bbtnCheckoutType->setMaximumWidth(32);
    cbCheckOutType = check(u"cbCheckOutType"_s, u"结账类型"_s, true);
    cbRebate = check(u"cbRebate"_s, u"折   扣"_s, false);
    cbOddment = check(u"cbOddment"_s, u"零    头"_s, false);
    cbTicket = check(u"cbTicket"_s, u"消费券"_s, false);
    cbEffect = check(u"cbEffect"_s, u"反馈意见"_s, false);
    cbOtherInfo = check(u"cbOtherInfo"_s, u"其它信息"_s, false);
    cbRemark = check(u"cbRemark"_s, u"备    注"_s, false);
    cbHandWorkID = check(u"cbHandWorkID"_s, u"手工单号"_s, false);

    // Whether this panel is hidden is the mark for a single payment type; several methods test it
    // with isHidden.
    pnlLeft = new QWidget(this);
    pnlLeft->setObjectName(u"pnlLeft"_s);
    pnlLeft->hide();

    auto* grid = new QGridLayout;
    int row = 0;
    const auto line = [&](const QString& aCaption, QWidget* aField, QWidget* aExtra = nullptr) {
        auto* label = new QLabel(aCaption, this);
        label->setBuddy(aField);
        grid->addWidget(label, row, 0);
        if (aExtra) {
            auto* pair = new QHBoxLayout;
            pair->addWidget(aField, 1);
            pair->addWidget(aExtra);
            grid->addLayout(pair, row, 1);
        } else {
            grid->addWidget(aField, row, 1);
        }
        ++row;
    };
    line(u"总消费"_s, dbeConsume);
    line(u"应 收"_s, DBText1);
    line(u"收 款&S"_s, edtGathering, bbtnCheckoutType);
    line(u"找 零"_s, lblChange);
    line(u"折   扣&K"_s, dbeRebate);
    line(u"零    头"_s, dbeOddment);
    // Built by hand because line takes at most one extra widget; it therefore has to advance row
    // itself.
    auto* ticketRow = new QHBoxLayout;
    ticketRow->addWidget(dbeTicket, 1);
    ticketRow->addWidget(bbtnTicket);
    ticketRow->addWidget(lblRebate);
    ticketRow->addWidget(edtRebate);
    auto* ticketLabel = new QLabel(u"消费券&X"_s, this);
    ticketLabel->setBuddy(dbeTicket);
    grid->addWidget(ticketLabel, row, 0);
    grid->addLayout(ticketRow, row++, 1);
    line(u"结账类型"_s, dblcehCheckOutType, edtCheckoutType);
    line(u"店    号"_s, dblcehShop);
    line(u"结账时间"_s, cxdbDataDateEHCheckoutDate);
    line(u"备    注"_s, dbeRemark);
    line(u"反馈意见"_s, dblcehEffect);
    line(u"其它信息"_s, dblcehOtherInfo);
    line(u"手工单号"_s, dbeHandWorkId);

    auto* options = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(chkIsRoomCheckout), static_cast<QWidget*>(cbDispatchCleanWorker),
                       static_cast<QWidget*>(chkCheckOutPrint), static_cast<QWidget*>(edtPrintPages)})
        options->addWidget(w);
    options->addStretch();
    auto* stops = new QGridLayout;
    int s = 0;
    for (QCheckBox* c : {cbCheckOutType, cbRebate, cbOddment, cbTicket, cbEffect, cbOtherInfo,
                         cbRemark, cbHandWorkID}) {
        // Eight boxes in rows of four: the sixth, with s = 5, goes to row 1, column 1.
        stops->addWidget(c, s / 4, s % 4);
        ++s;
        guardedConnect(c, &QCheckBox::clicked, this, [this] { applyEnterStops(); });
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {bbtnOK, bbtnPriorCheckout, bbtnReturn}) {
        b->setMinimumWidth(96);
        buttons->addWidget(b);
    }
    auto* right = new QVBoxLayout;
    right->addLayout(grid);
    right->addLayout(options);
    right->addLayout(stops);
    right->addLayout(buttons);
    auto* outer = new QHBoxLayout(this);
    outer->addWidget(pnlLeft);
    outer->addLayout(right, 1);

    // textChanged also fires when code sets the text, so the change follows amounts filled in by
    // the payment split or a recalculation.
    guardedConnect(edtGathering, &QLineEdit::textChanged, this, [this] { refreshChange(); });
    // textEdited fires for typing only, so the texts set by refreshFromCheckout do not count as
    // changes by the cashier.
    for (QLineEdit* e : {dbeRebate, dbeOddment, dbeTicket})
        guardedConnect(e, &QLineEdit::textEdited, this, [this] { IsChanged = true; });
    // Typing a total clears the mark, and the handler below only stores the value; neither starts
    // a recalculation.
    guardedConnect(dbeConsume, &QLineEdit::textEdited, this, [this] { IsChanged = false; });
    guardedConnect(dbeConsume, &QLineEdit::editingFinished, this, [this] {
        putMoney(u"F_CONSUME"_s, dbeConsume->text());
    });
    guardedConnect(bbtnOK, &QPushButton::clicked, this, [this] { bbtnOKClick(); });
    guardedConnect(bbtnPriorCheckout, &QPushButton::clicked, this,
                   [this] { bbtnPriorCheckoutClick(); });
    guardedConnect(bbtnReturn, &QPushButton::clicked, this, [this] {
        cbPriorCheckout->setChecked(false);
        reject();
    });
    guardedConnect(bbtnCheckoutType, &QPushButton::clicked, this,
                   [this] { bbtnCheckoutTypeClick(); });
    guardedConnect(bbtnTicket, &QPushButton::clicked, this, [this] { bbtnTicketClick(); });
    // activated comes from a choice by the user and not from setCurrentIndex. The new type must go
    // on through amountsChanged, or a single payment would stay booked under the old type.
    guardedConnect(dblcehCheckOutType, &QComboBox::activated, this, [this] {
        if (m_refreshing || dblcehCheckOutType->currentText().isEmpty())
            return;
        TClientDataSet& c = checkout();
        c.Edit();
        c.FieldByName(u"F_TYPE"_s)->SetAsString(dblcehCheckOutType->currentText());
        c.Post();
        amountsChanged();
    });
    guardedConnect(dblcehShop, &QComboBox::activated, this, [this] {
        if (m_refreshing)
            return;
        TClientDataSet& c = checkout();
        c.Edit();
        c.FieldByName(u"F_SHOPID"_s)->SetAsString(dblcehShop->currentData().toString());
        c.Post();
    });
    guardedConnect(cxdbDataDateEHCheckoutDate, &QDateTimeEdit::dateTimeChanged, this,
                   [this](const QDateTime& aAt) {
                       // dateTimeChanged also fires when refreshFromCheckout sets the time;
                       // without this test, showing the row would write to it.
                       if (m_refreshing)
                           return;
                       TClientDataSet& c = checkout();
                       c.Edit();
                       c.FieldByName(u"F_DATETIME"_s)->SetAsDateTime(TDateTime::fromDateTime(aAt));
                       c.Post();
                   });
    guardedConnect(dbeRemark, &QLineEdit::editingFinished, this, [this] {
        TClientDataSet& c = checkout();
        c.Edit();
        c.FieldByName(u"F_REMARK"_s)->SetAsString(dbeRemark->text());
        c.Post();
    });
    guardedConnect(dblcehEffect, &QComboBox::textActivated, this, [this](const QString& t) {
        if (m_refreshing)
            return;
        TClientDataSet& c = checkout();
        c.Edit();
        c.FieldByName(u"F_EFFECT"_s)->SetAsString(t);
        c.Post();
    });
    guardedConnect(dblcehOtherInfo, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (m_refreshing)
            return;
        TClientDataSet& c = checkout();
        c.Edit();
        c.FieldByName(u"F_OTHERINFO"_s)->SetAsString(t);
        c.Post();
    });
    guardedConnect(dbeHandWorkId, &QLineEdit::editingFinished, this, [this] { handWorkIdLeft(); });
    // The cashier window follows the print settings at once.
    guardedConnect(chkCheckOutPrint, &QCheckBox::clicked, this, [this](bool aOn) {
        if (auto* cash = dynamic_cast<TCashHost*>(m_cash))
            cash->SetCheckOutPrint(aOn);
    });
    guardedConnect(edtPrintPages, &QLineEdit::editingFinished, this, [this] {
        if (auto* cash = dynamic_cast<TCashHost*>(m_cash))
            cash->SetPrintPages(edtPrintPages->text());
    });
    resize(460, 560);
}

// Adds a caption and an amount box for each row of m_payTypes. Three types get fixed object names,
// the others "edt" plus the type. The list need not contain those three, so edtCash and edtVIP are
// tested before use.
void TInputCheckOuTForm::createPayTypeEdits()
{
    m_payTypes.Build(CdsDataSet(&TCdsDSSM::cdsCheckoutTypeCheckout));
    auto* layout = new QGridLayout(pnlLeft);
    int row = 0;
    for (const TPayTypeRec& r : m_payTypes.Rows()) {
        QString name = u"edt"_s + r.PayType;
        if (r.PayType == u"现金"_s)
            name = u"edtCash"_s;
        else if (r.PayType == kIcStoredValue)
            name = u"edtVIP"_s;
        else if (r.PayType == u"银行卡"_s)
            name = u"edtBank"_s;
        auto* label = new QLabel(r.PayType, pnlLeft);
        label->setObjectName(u"lbl"_s + r.PayType);
        auto* e = new QLineEdit(pnlLeft);
        e->setObjectName(name);
        e->setMaxLength(15);
        e->setText(u"0"_s);
        e->installEventFilter(this);
        layout->addWidget(label, row, 0);
        layout->addWidget(e, row, 1);
        ++row;
        guardedConnect(e, &QLineEdit::textEdited, this, [this, e] { payTypeEditChanged(e); });
        guardedConnect(e, &QLineEdit::editingFinished, this, [this, e] { payTypeEditChanged(e); });
        m_payEdits.append({r.PayType, label, e});
        if (name == u"edtCash"_s)
            edtCash = e;
        else if (name == u"edtVIP"_s)
            edtVIP = e;
        else if (name == u"edtBank"_s)
            edtBank = e;
    }
    layout->setRowStretch(row, 1);
    pnlLeft->setFixedWidth(200);
    // The stored value amount cannot be typed into a split.
    if (edtVIP)
        edtVIP->setEnabled(false);
}

// Decides from the type already on the row what may be edited. Cash and bank card fix the type but
// leave the received amount open, the stored value card also locks the amounts, and other types
// offer the type list.
void TInputCheckOuTForm::initCheckoutEntry()
{
    const TSystemParameter& sys = gSystemParameter;
    TClientDataSet& c = checkout();
    if (!sys.IsWithTicketBrowse) {
        dbeTicket->setReadOnly(false);
        lblRebate->hide();
        edtRebate->hide();
        bbtnTicket->hide();
        TClientDataSet* tickets = TCashBaseBehavior::TicketEditCds();
        // With coupons already on the list the coupon amount is not typed by hand.
        if (tickets && tickets->Active() && !tickets->IsEmpty())
            dbeTicket->setEnabled(false);
    } else {
        dbeTicket->setReadOnly(true);
    }
    // Later choices in the type box go into F_TYPE only; m_type keeps the value it gets in this
    // method.
    m_type = icField(c, u"F_TYPE");
    setWindowTitle(m_type.isEmpty() ? u"请输入结账信息"_s : m_type);
    edtCheckoutType->setText(m_type);
    // The items carry F_ID as data, but it is the caption, F_NAME, that is written to F_TYPE. The
    // filter drops stopped types, those not meant for checkout, and 挂账.
    icFillCombo(dblcehCheckOutType, BaseDSSM ? BaseDSSM->cdsT_CHECKOUTTYPE : nullptr, u"F_ID",
                u"F_NAME", u"F_IsStop = 0 and F_IsCheckout = 1 and F_NAME<>'挂账'"_s);
    const bool member = !icField(c, u"F_CLIENTID").isEmpty();
    // Right 194 opens the box. Without it the hint is set as well, and that keeps F5 available.
    const auto oddmentAsCash = [this] {
        setReadOnlyWithHint(dbeOddment, !HasRight(194), kIcOddmentHint);
    };
    if (m_type == u"现金"_s || m_type == u"银行卡"_s) {
        dblcehCheckOutType->setEnabled(false);
        edtCheckoutType->setEnabled(false);
        dblcehCheckOutType->hide();
        setReadOnlyWithHint(dbeRebate, member, kIcRebateHint);
        oddmentAsCash();
    } else if (m_type == kIcStoredValue) {
        dblcehCheckOutType->setEnabled(false);
        edtCheckoutType->setEnabled(false);
        dblcehCheckOutType->hide();
        edtGathering->setEnabled(false);
        setReadOnlyWithHint(dbeRebate, true, kIcRebateHint);
        // The empty hint in the other branch is deliberate in effect: with no tooltip, F5 cannot
        // unlock the box.
        if (sys.IsCardOddment && sys.OddmentType == 0)
            oddmentAsCash();
        else
            setReadOnlyWithHint(dbeOddment, true, QString());
        // Together with the disabled button below, this rules out a split for the stored value
        // card.
        for (const TPayTypeEdit& e : std::as_const(m_payEdits))
            e.Edit->setEnabled(false);
        bbtnCheckoutType->setEnabled(false);
    } else {
        dblcehCheckOutType->setEnabled(true);
        edtCheckoutType->hide();
        edtGathering->setEnabled(false);
        setReadOnlyWithHint(dbeRebate, member, kIcRebateHint);
        oddmentAsCash();
        // The first listed type is written to the row and not just shown, because the list was
        // filled without signals.
        if (dblcehCheckOutType->count() > 0) {
            c.Edit();
            c.FieldByName(u"F_TYPE"_s)->SetAsString(dblcehCheckOutType->itemText(0));
            c.Post();
            m_type = dblcehCheckOutType->itemText(0);
        }
    }
    icFillCombo(dblcehEffect, BaseDSSM ? BaseDSSM->cdsT_EFFECT : nullptr, u"F_NAME", u"F_NAME");
    icFillCombo(dblcehOtherInfo, BaseDSSM ? BaseDSSM->cdsT_GOODSREMARK : nullptr, u"F_NAME",
                u"F_NAME");
    // The same holds here: the entry on display would not reach the row by itself.
    if (dblcehEffect->count() > 0) {
        c.Edit();
        c.FieldByName(u"F_EFFECT"_s)->SetAsString(dblcehEffect->itemText(0));
        c.Post();
    }
    if (icField(c, u"F_SHOPID").isEmpty() && !gShopID.isEmpty()) {
        c.Edit();
        c.FieldByName(u"F_SHOPID"_s)->SetAsString(gShopID);
        c.Post();
    }
    refreshFromCheckout();
    // Received starts equal to the amount due, so the change starts at zero, and one payment type
    // carries the whole sum.
    edtGathering->setText(TInputCheckOutLogic::Due(c).toString());
    m_payTypes.SetOnlyPayType(icField(c, u"F_TYPE"), TInputCheckOutLogic::Due(c));
    // The checkout keeps the time the checkout prepared (not the start of today).
}

// The tooltip is cleared whenever the box becomes writable, so a hint left on dbeOddment means
// that it is locked and may be unlocked with F5.
void TInputCheckOuTForm::setReadOnlyWithHint(QLineEdit* aEdit, bool aReadOnly, const QString& aHint)
{
    aEdit->setReadOnly(aReadOnly);
    aEdit->setToolTip(aReadOnly ? aHint : QString());
}

void TInputCheckOuTForm::refreshFromCheckout()
{
    m_refreshing = true;
    // The guard clears the flag even if a read throws; left set, it would make the handlers ignore
    // the cashier's choices.
    const auto done = qScopeGuard([this] { m_refreshing = false; });
    TClientDataSet& c = checkout();
    dbeConsume->setText(icMoneyOf(c, u"F_CONSUME").toString());
    DBText1->setText(TInputCheckOutLogic::Due(c).toString(2));
    dbeRebate->setText(icMoneyOf(c, u"F_REBATE").toString());
    dbeOddment->setText(icMoneyOf(c, u"F_ODDMENT").toString());
    dbeTicket->setText(icMoneyOf(c, u"F_TICKET").toString());
    dbeRemark->setText(icField(c, u"F_REMARK"));
    dbeHandWorkId->setText(icField(c, u"F_HANDWORKID"));
    // findText gives -1 for a value that is not listed, and the box then keeps its selection. The
    // two searches below work alike.
    const int type = dblcehCheckOutType->findText(icField(c, u"F_TYPE"));
    if (type >= 0)
        dblcehCheckOutType->setCurrentIndex(type);
    const int shop = dblcehShop->findData(icField(c, u"F_SHOPID"));
    if (shop >= 0)
        dblcehShop->setCurrentIndex(shop);
    const int effect = dblcehEffect->findText(icField(c, u"F_EFFECT"));
    if (effect >= 0)
        dblcehEffect->setCurrentIndex(effect);
    const TField* at = c.FindField(u"F_DATETIME");
    if (at && !at->IsNull())
        cxdbDataDateEHCheckoutDate->setDateTime(at->AsDateTime().toDateTime());
}

void TInputCheckOuTForm::refreshChange()
{
    // With 100 received and 88 due the change is 12; with 80 received it is -8, shown as it is and
    // judged only in CheckPayMoney.
    const Currency change =
        TInputCheckOutLogic::Received(edtGathering->text()) - TInputCheckOutLogic::Due(checkout());
    lblChange->setText(change.toString(2));
}

void TInputCheckOuTForm::payTypeEditChanged(QLineEdit* aEdit)
{
    // A box can still finish editing while the panel closes; that must not overwrite the received
    // amount.
    if (pnlLeft->isHidden())
        return;
    for (const TPayTypeEdit& e : std::as_const(m_payEdits)) {
        if (e.Edit != aEdit)
            continue;
        if (const auto money = Currency::parse(aEdit->text().trimmed())) {
            m_payTypes.Set(e.PayType, *money);
        } else {
            // Text that is no amount counts as zero. clear emits textChanged but not textEdited,
            // so this handler is not entered again.
            m_payTypes.Set(e.PayType, Currency());
            if (!aEdit->text().isEmpty())
                aEdit->clear();
        }
    }
    // The received amount is the sum of the boxes: cash 50 and bank card 38 give 88, and its
    // textChanged then updates the change.
    edtGathering->setText(m_payTypes.Sum().toString());
}

// To be called after the row was recalculated. With the panel hidden the single payment follows
// the new amount due; with it open the typed amounts stay, and CheckPayMoney compares them later.
void TInputCheckOuTForm::amountsChanged()
{
    refreshFromCheckout();
    if (pnlLeft->isHidden())
        m_payTypes.SetOnlyPayType(icField(checkout(), u"F_TYPE"),
                                  TInputCheckOutLogic::Due(checkout()));
    refreshChange();
}

void TInputCheckOuTForm::bbtnCheckoutTypeClick()
{
    const int widthChange = pnlLeft->width() + 10;
    // Closing gives the received amount back to the cashier. The split itself stays in m_payTypes
    // until amountsChanged or CheckPayMoney puts the amount due on one type.
    if (!pnlLeft->isHidden()) {
        pnlLeft->hide();
        resize(width() - widthChange, height());
        edtGathering->setEnabled(true);
        bbtnCheckoutType->setText(u"+"_s);
        return;
    }
    pnlLeft->show();
    resize(width() + widthChange, height());
    // Setting the texts from code emits no textEdited, so loading the boxes does not write back
    // into m_payTypes.
    for (const TPayTypeEdit& e : std::as_const(m_payEdits))
        e.Edit->setText(m_payTypes.Money(e.PayType).toString());
    edtGathering->setEnabled(false);
    bbtnCheckoutType->setText(u"-"_s);
    if (edtCash)
        edtCash->setFocus();
}

// Empty or unreadable text is stored as Currency(), so the field is never left null by this
// method.
void TInputCheckOuTForm::putMoney(const QString& aField, const QString& aText)
{
    const auto money = Currency::parse(aText.trimmed());
    TClientDataSet& c = checkout();
    c.Edit();
    c.FieldByName(aField)->SetAsCurrency(money.value_or(Currency()));
    c.Post();
}

// Called from eventFilter when the focus leaves one of the three amount boxes. It does nothing
// unless something was typed, and nothing on the way to the cancel button, so a refused discount
// cannot hold up cancelling.
void TInputCheckOuTForm::leaveAmountField(QLineEdit* aField, QWidget* aNext)
{
    if (!IsChanged || aNext == bbtnReturn || aField->isReadOnly())
        return;
    if (aField == dbeRebate) {
        // Empty or unreadable text is taken as 100 and not as 0.
        const Currency rebate = Currency::parse(dbeRebate->text().trimmed()).value_or(Currency(100));
        // With a limit of 80, a typed 75 is refused and replaced by 80, while 80 itself passes.
        // IsChanged stays true here, so the recalculation follows when the box is left the next
        // time.
        if (rebate < m_rebateMax) {
            MsgBox(u"更改的折扣超过权限,当前最低折扣权限为:"_s + m_rebateMax.toString() + u"!"_s,
                   MB::ICONINFORMATION);
            putMoney(u"F_REBATE"_s, m_rebateMax.toString());
            dbeRebate->setText(m_rebateMax.toString());
            dbeRebate->setFocus();
            return;
        }
        putMoney(u"F_REBATE"_s, rebate.toString());
    } else if (aField == dbeOddment) {
        putMoney(u"F_ODDMENT"_s, dbeOddment->text());
    } else if (aField == dbeTicket) {
        putMoney(u"F_TICKET"_s, dbeTicket->text());
    }
    // The three calculations run in the same order as in bbtnTicketClick: CalcConsumeRebate,
    // CalcConsumeSumPrice, CalcCheckOut.
    TCashCalcBehavior::CalcConsumeRebate(u"-1"_s);
    TCashCalcBehavior::CalcConsumeSumPrice(u"-1"_s, true);
    if (aField == dbeOddment) {
        TCashCalcBehavior::CalcCheckOut(false, true);
        if (m_type == kIcStoredValue && icMoneyOf(checkout(), u"F_ODDMENT") < Currency())
            edtGathering->setText(TInputCheckOutLogic::Due(checkout()).toString());
    } else {
        TCashCalcBehavior::CalcCheckOut(true, true);
    }
    // Cleared so that leaving the box again without typing does not recalculate.
    IsChanged = false;
    amountsChanged();
    // With the panel open the received amount belongs to the split and is left alone.
    if (pnlLeft->isHidden())
        edtGathering->setText(TInputCheckOutLogic::Due(checkout()).toString());
}

void TInputCheckOuTForm::bbtnTicketClick()
{
    // The coupon window only puts coupons on the bill's list; the checkout's commit spends them.
    if (const auto& coupons = memberGateway().ApplyCoupons)
        coupons(this);
    // An edit still open in the coupon list is posted first, so that the emptiness test and the
    // coupon sum below include it.
    TClientDataSet* tickets = TCashBaseBehavior::TicketEditCds();
    if (tickets && (tickets->State() == dsEdit || tickets->State() == dsInsert))
        tickets->Post();
    TClientDataSet& c = checkout();
    TCashCalcBehavior::CalcConsumeRebate(u"-1"_s);
    // No coupons left: the coupon amount goes back to nothing and the shown coupon discount to
    // 100, which undoes coupons that were removed.
    if (!tickets || !tickets->Active() || tickets->IsEmpty()) {
        c.Edit();
        c.FieldByName(u"F_TICKET"_s)->SetAsCurrency(Currency());
        c.Post();
        TCashCalcBehavior::CalcConsumeSumPrice(u"-1"_s, false);
        TCashCalcBehavior::CalcCheckOut(true, true);
        edtRebate->setText(u"100"_s);
    } else {
        TCashCalcBehavior::CalcConsumeSumPrice(u"-1"_s, true);
        const TInputCheckOutCoupons coupons = TInputCheckOutLogic::Coupons(*tickets);
        // Refused before anything is written to F_TICKET; the message names the reason, more than
        // one discount coupon.
        if (coupons.Refused) {
            MsgBox(u"不能使用多个折扣券！"_s, MB::ICONINFORMATION);
            return;
        }
        c.Edit();
        c.FieldByName(u"F_TICKET"_s)->SetAsCurrency(coupons.Money);
        c.Post();
        edtRebate->setText(coupons.Rebate.toString());
        TCashCalcBehavior::CalcCheckOut(true, true);
    }
    amountsChanged();
    edtGathering->setText(TInputCheckOutLogic::Due(c).toString());
    dbeTicket->setFocus();
}

void TInputCheckOuTForm::handWorkIdLeft()
{
    const QString number = dbeHandWorkId->text().trimmed();
    TClientDataSet& c = checkout();
    c.Edit();
    // Stored before the number is checked, and with its spaces; only the check uses the trimmed
    // text.
    c.FieldByName(u"F_HANDWORKID"_s)->SetAsString(dbeHandWorkId->text());
    c.Post();
    if (number.isEmpty())
        return;
    // A number already taken is a warning. Yes keeps it, and No, the default button, puts the
    // cursor back into the box.
    if (TInputCheckOutLogic::HandWorkIdTaken(number) &&
        MsgBox(u"手工单号已经存在。 是否继续操作？"_s,
               MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        dbeHandWorkId->setFocus();
}

void TInputCheckOuTForm::focusAfterRefusal(TInputCheckOutFocus aFocus)
{
    using F = TInputCheckOutFocus;
    switch (aFocus) {
    // In a split the received amount is disabled and cannot take the focus, so the cash box gets
    // it if there is one.
    case F::Gathering:
        (edtGathering->isEnabled() ? edtGathering : (edtCash ? edtCash : edtGathering))->setFocus();
        break;
    case F::Cash:
        if (edtCash)
            edtCash->setFocus();
        break;
    // A locked box could not be corrected, so the focus goes to the coupons instead.
    case F::Oddment:
        (!dbeOddment->isReadOnly() ? dbeOddment : dbeTicket)->setFocus();
        break;
    case F::Ticket:
        dbeTicket->setFocus();
        break;
    case F::Rebate:
        dbeRebate->setFocus();
        break;
    case F::None:
        break;
    }
}

// Checks the amounts and, for a single type, settles m_payTypes as well. confirm must therefore
// call it before it reads Payments.
bool TInputCheckOuTForm::CheckPayMoney()
{
    TClientDataSet& c = checkout();
    const bool split = !pnlLeft->isHidden();
    const Currency change =
        TInputCheckOutLogic::Received(edtGathering->text()) - TInputCheckOutLogic::Due(c);
    const TInputCheckOutCheck check = TInputCheckOutLogic::CheckPayMoney(
        c, change, OddmentMax, gSystemParameter.OddmentType, split, m_payTypes.Sum());
    if (!check.Ok) {
        MsgBox(check.Message, MB::ICONERROR);
        focusAfterRefusal(check.Focus);
        return false;
    }
    // Puts the whole amount due on the row's type, replacing what an earlier split may have left.
    // False means that the type is not available.
    if (!split && !m_payTypes.SetOnlyPayType(icField(c, u"F_TYPE"), TInputCheckOutLogic::Due(c))) {
        MsgBox(u"结账方式[%1]不可用"_s.arg(icField(c, u"F_TYPE")), MB::ICONERROR);
        return false;
    }
    return true;
}

// Checks from cheap to final: time and shop, amounts, authorisation, then the question to the
// cashier. False keeps the window open, because both button handlers accept only on true.
bool TInputCheckOuTForm::confirm(bool aPrior)
{
    TClientDataSet& c = checkout();
    // A prior checkout is dated like any other: the same day lock, shop and time checks.
    const TDateTime at = c.FieldByName(u"F_DATETIME"_s)->AsDateTime();
    const QString refused = TInputCheckOutLogic::CheckTimeAndShop(
        gShopWorkerQueueParameter.IsUseDayReport, IsInDayLockFreeTime(at),
        dblcehShop->currentText(), at, Clock::now());
    if (!refused.isEmpty()) {
        MsgBox(refused, MB::ICONINFORMATION);
        return false;
    }
    if (const auto& take = TCashCheckout::Devices().TakeOne)
        take();
    if (aPrior && cbDispatchCleanWorker->isChecked() && m_type != kIcStoredValue)
        TCashAssistBehavior::AutoDispatchCleanWorker();
    const QString type = icField(c, u"F_TYPE");
    // An earlier prior attempt may have set the mark; cleared here, it cannot turn an ordinary
    // checkout into a prior one. It is set again below once the checks have passed.
    cbPriorCheckout->setChecked(false);
    if (!CheckPayMoney())
        return false;
    // The payment list: one row per type with an amount.
    TClientDataSet* pay = CdsDataSet(&TCdsDSSM::cdsCheckOutPay);
    const QList<TPayTypeRec> payments = m_payTypes.Payments();
    if (pay) {
        // The list is emptied first, so a second attempt after a refusal does not add its payments
        // to those of the first.
        if (pay->Active())
            pay->EmptyDataSet();
        else
            pay->CreateDataSet();
        for (const TPayTypeRec& r : payments) {
            pay->Append();
            pay->FieldByName(u"F_TYPE"_s)->SetAsString(r.PayType);
            pay->FieldByName(u"F_GATHERING"_s)->SetAsCurrency(r.PayMoney);
            pay->Post();
        }
    }
    bool needAuthorize = false;
    QString authorizeType;
    // Only the first type that needs authorisation is kept. Its name goes into the request, and
    // one approval covers the whole checkout.
    for (const TPayTypeRec& r : payments)
        if (!needAuthorize && IsCheckOutTypeNeedAuthorize(r.PayType)) {
            needAuthorize = true;
            authorizeType = r.PayType;
        }
    const QString summary = TInputCheckOutLogic::Summary(payments, type);
    // Holders of right 303 are not asked. For others a refused request ends the attempt before the
    // door program starts.
    if (needAuthorize && !HasRight(303)) {
        const QString receive = icField(*CdsDataSet(&TCdsDSSM::cdsReceive), u"F_ID");
        if (!TCashBehavior::RequestTempAuthorization(
                303, aPrior ? u"多种支付方式"_s : u"结账"_s,
                u"接待单["_s + receive + u"]结账方式["_s + authorizeType + u"]操作员["_s +
                    gUserName + u"]"_s,
                true))
            return false;
    }
    StartOpenDoor();
    // A prior checkout also unticks the room option, so IsRoomCheckoutChecked reports false for
    // it.
    if (aPrior) {
        cbPriorCheckout->setChecked(true);
        chkIsRoomCheckout->setChecked(false);
    }
    // The stored value card ends here without the question below.
    if (m_type == kIcStoredValue)
        return true;
    const QString question =
        aPrior ? u"确定用【 %1 】预结帐吗？"_s.arg(summary) : u"确定用【 %1 】结帐吗？"_s.arg(summary);
    // Taking the mark back matters because the window stays open and the cashier may go on with
    // the other button.
    if (MsgBox(question, MB::YESNO | MB::ICONQUESTION) != IDYES) {
        cbPriorCheckout->setChecked(false);
        return false;
    }
    return true;
}

void TInputCheckOuTForm::bbtnOKClick()
{
    if (confirm(false))
        accept();
}

void TInputCheckOuTForm::bbtnPriorCheckoutClick()
{
    if (confirm(true))
        accept();
}

QString TInputCheckOuTForm::GatheringText() const
{
    return edtGathering->text();
}

QString TInputCheckOuTForm::ChangeText() const
{
    return lblChange->text();
}

bool TInputCheckOuTForm::IsRoomCheckoutChecked() const
{
    return chkIsRoomCheckout->isChecked();
}

bool TInputCheckOuTForm::IsRoomCheckoutVisible() const
{
    // isVisible would be false as long as the window itself is not shown; isHidden reflects only
    // what was set on the box.
    return !chkIsRoomCheckout->isHidden();
}

bool TInputCheckOuTForm::IsPriorCheckoutChecked() const
{
    return cbPriorCheckout->isChecked();
}

void TInputCheckOuTForm::SetRoomCheckoutVisible(bool aVisible)
{
    chkIsRoomCheckout->setVisible(aVisible);
}

void TInputCheckOuTForm::SetIsOnlyPriorCheckout(bool aValue)
{
    FIsOnlyPriorCheckout = aValue;
    // True shows the prior button even where the system parameter hid it, and blocks the ordinary
    // checkout. False only stores the value and does not undo an earlier true.
    if (aValue) {
        bbtnPriorCheckout->setVisible(true);
        bbtnOK->setEnabled(false);
    }
}

// Searches by object name through all levels, so boxes such as edtCash inside pnlLeft are found
// too. An unknown name gives null.
QLineEdit* TInputCheckOuTForm::Field(const QString& aName) const
{
    return findChild<QLineEdit*>(aName);
}

QPushButton* TInputCheckOuTForm::Button(const QString& aName) const
{
    return findChild<QPushButton*>(aName);
}

QLineEdit* TInputCheckOuTForm::PayTypeEdit(const QString& aPayType) const
{
    for (const TPayTypeEdit& e : m_payEdits)
        if (e.PayType == aPayType)
            return e.Edit;
    return nullptr;
}

// An unticked field gets ClickFocus: Enter and Tab pass over it, but a mouse click still reaches
// it. The two type widgets share one check box because either may be the one in use.
void TInputCheckOuTForm::applyEnterStops()
{
    const auto stop = [](QWidget* aField, bool aOn) {
        aField->setFocusPolicy(aOn ? Qt::StrongFocus : Qt::ClickFocus);
    };
    stop(dblcehCheckOutType, cbCheckOutType->isChecked());
    stop(edtCheckoutType, cbCheckOutType->isChecked());
    stop(dbeRebate, cbRebate->isChecked());
    stop(dbeOddment, cbOddment->isChecked());
    stop(dbeTicket, cbTicket->isChecked());
    stop(dblcehEffect, cbEffect->isChecked());
    stop(dblcehOtherInfo, cbOtherInfo->isChecked());
    stop(dbeRemark, cbRemark->isChecked());
    stop(dbeHandWorkId, cbHandWorkID->isChecked());
}

void TInputCheckOuTForm::loadOptions()
{
    const TIniFile ini(icIniFile());
    // The present state is the default, so an option not yet in the file keeps the value from
    // buildControls. The list must match the one in storeOptions.
    for (QCheckBox* c : {cbCheckOutType, cbRebate, cbOddment, cbTicket, cbEffect, cbOtherInfo,
                         cbRemark, cbHandWorkID, cbDispatchCleanWorker, cbPriorCheckout,
                         chkIsRoomCheckout})
        c->setChecked(ini.ReadBool(u"InputCheckOutForm"_s, c->objectName(), c->isChecked()));
    // A prior checkout is chosen by its button each time, never remembered.
    cbPriorCheckout->setChecked(false);
}

void TInputCheckOuTForm::storeOptions() const
{
    // Creates the folder if it is not there yet, so the first save on a station has somewhere to
    // write.
    QDir().mkpath(stationFolder() + u"/GridIni"_s);
    const TIniFile ini(icIniFile());
    for (QCheckBox* c : {cbCheckOutType, cbRebate, cbOddment, cbTicket, cbEffect, cbOtherInfo,
                         cbRemark, cbHandWorkID, cbDispatchCleanWorker, cbPriorCheckout,
                         chkIsRoomCheckout})
        ini.WriteBool(u"InputCheckOutForm"_s, c->objectName(), c->isChecked());
}

bool TInputCheckOuTForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aEvent->type() == QEvent::FocusOut) {
        auto* field = qobject_cast<QLineEdit*>(aWatched);
        // When FocusOut arrives Qt has already set the new focus widget, so leaveAmountField can
        // recognise the cancel button. The result is null if the focus went to no widget of this
        // program.
        if (field == dbeRebate || field == dbeOddment || field == dbeTicket)
            leaveAmountField(field, QApplication::focusWidget());
        else if (field == dbeConsume)
            IsChanged = false;
    }
    return TBaseForm::eventFilter(aWatched, aEvent);
}

void TInputCheckOuTForm::keyPressEvent(QKeyEvent* aEvent)
{
    // Moves to the next field that applyEnterStops left in the chain. The key is not passed on, so
    // the base class never sees Enter from here.
    if (aEvent->key() == Qt::Key_Return || aEvent->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    TBaseForm::keyPressEvent(aEvent);
}

void TInputCheckOuTForm::keyReleaseEvent(QKeyEvent* aEvent)
{
    TClientDataSet& c = checkout();
    const QString receive = icField(*CdsDataSet(&TCdsDSSM::cdsReceive), u"F_ID");
    // F4 can free the discount only without a member and outside the stored value card; otherwise
    // the key goes on to the base class.
    if (aEvent->key() == Qt::Key_F4 && icField(c, u"F_CLIENTID").isEmpty() &&
        m_type != kIcStoredValue) {
        if (TCashBehavior::RequestTempAuthorization(228, u"结帐信息"_s, u"接待单号:"_s + receive,
                                                    true)) {
            // The limit becomes that of the person who approved, not of the user logged on.
            // Without an installed function the name is empty and RebateMax is asked with that.
            const QString granted = AccreditUserName() ? AccreditUserName()() : QString();
            m_rebateMax = TInputCheckOutLogic::RebateMax(CdsDataSet(&TCdsDSSM::cdsUser), granted);
            setReadOnlyWithHint(dbeRebate, false, QString());
        }
        return;
    }
    // The tooltip is set only while the box is locked and may be unlocked. A granted request
    // clears it, so a further F5 is no longer taken here.
    if (aEvent->key() == Qt::Key_F5 && !dbeOddment->toolTip().isEmpty()) {
        if (TCashBehavior::RequestTempAuthorization(194, u"结帐信息"_s, u"接待单号:"_s + receive,
                                                    true))
            setReadOnlyWithHint(dbeOddment, false, QString());
        return;
    }
    TBaseForm::keyReleaseEvent(aEvent);
}

void TInputCheckOuTForm::showEvent(QShowEvent* aEvent)
{
    TBaseForm::showEvent(aEvent);
    if (m_cash && m_cash->isVisible()) {
        const QRect cash = m_cash->frameGeometry();
        // Centred across the cashier window and 60 pixels above its lower edge, but not above its
        // top. For a window 460 wide over one 1000 wide that starts at 0, the left edge is (1000 -
        // 460) / 2 = 270.
        move(cash.left() + (cash.width() - width()) / 2,
             std::max(cash.top(), cash.bottom() - height() - 60));
    }
    edtGathering->setFocus();
    // The amount due is preselected, so the first digit typed replaces it.
    edtGathering->selectAll();
}
