/*
 * Runs the front desk's window for recharging a member, refunding his cash and editing a stored
 * recharge. The window keeps few data of its own: its fields write to a TSupplementLocalRecharge
 * that the base form holds as m_road, and showAmounts and showPackage read the results back.
 * Leaving the member number runs the base look-up first and then the comparison with the card just
 * read. m_autoID, empty for a new recharge, decides whether saving goes through the refund, the
 * base form's save or the edit of a stored recharge. InstallGateway makes the window reachable
 * from the recharge records.
 */
#include "SupplementEditFrm.h"

#include "ICCard.h"
#include "MemberGateway.h"

#include "PaymentFrm.h"

#include "Exception.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "SupplementBrowseLogic.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
namespace L = TSupplementOnlineWindowLogic;

// --- the window --------------------------------------------------------------------------------

TSupplementEdiTForm::TSupplementEdiTForm(QWidget* parent)
    : TSupplementEdiTForm(TSupplementLocalRecharge::Station(), parent)
{
    // Runs only with the station's own road; a caller who brings a road through the other
    // constructor does not pass here.
    KeepPrintOptions();
}

// Both constructors end here. The base form takes ownership of the road, and since this parameter
// accepts nothing but a TSupplementLocalRecharge, the unchecked cast in LocalRoad holds.
TSupplementEdiTForm::TSupplementEdiTForm(std::unique_ptr<TSupplementLocalRecharge> aRoad,
                                         QWidget* parent)
    : TSupplementEdiTOnlineForm(std::move(aRoad), parent)
{
    setObjectName(u"SupplementEditForm"_s);
    m_caption = u"充值"_s;

    setWindowTitle(m_caption);
    // Amounts typed in hundreds: a pause of 600 ms starts a new number, another key writes 0.
    m_hundreds = THundredsEntry(600, u"0"_s);
    buildPages();
    // The amount boxes refuse what the columns cannot hold before any rule runs.
    QObject::disconnect(dbeMoney, &QLineEdit::editingFinished, this, nullptr);
    // Like the line above, this drops each editingFinished connection between the box and this
    // window, those of the base form included. The handlers below must therefore be connected
    // afterwards, and they do the whole work of leaving the box.
    QObject::disconnect(dbeCanCostMoney, &QLineEdit::editingFinished, this, nullptr);
    connect(dbeMoney, &QLineEdit::editingFinished, this, [this] {
        // Leaving the box for the return button skips the check: a refusal would put the focus
        // back into the box and keep the cashier in the window.
        if (bbtnReturn->hasFocus())
            return;
        if (const QString refusal = TSupplementLocalRecharge::AmountRefusal(dbeMoney->text());
            !refusal.isEmpty()) {
            MsgBox(refusal, MB::ICONINFORMATION);
            dbeMoney->setFocus();
            dbeMoney->selectAll();
            return;
        }
        dbeMoneyExit();
    });
    connect(dbeCanCostMoney, &QLineEdit::editingFinished, this, [this] {
        if (bbtnReturn->hasFocus())
            return;
        const QString text = dbeCanCostMoney->text().trimmed();
        if (const QString refusal = TSupplementLocalRecharge::AmountRefusal(text);
            !refusal.isEmpty()) {
            MsgBox(refusal, MB::ICONINFORMATION);
            dbeCanCostMoney->setFocus();
            dbeCanCostMoney->selectAll();
            return;
        }
        // A text that passes the refusal but does not parse leaves the road's credited amount as
        // it was; showAmounts runs in both cases.
        if (const auto v = Currency::parse(text))
            m_road->SetCredited(*v);
        showAmounts();
    });
    // The recharge time stays within the shop's ReportLimitDay days.
    connect(dbdtehDate, &QDateTimeEdit::editingFinished, this, [this] {
        if (bbtnReturn->hasFocus())
            return;
        if (const QString refusal = TSupplementLocalRecharge::RechargeTimeRefusal(
                dbdtehDate->dateTime(), gShopWorkerQueueParameter.ReportLimitDay);
            !refusal.isEmpty()) {
            MsgBox(refusal, MB::ICONINFORMATION);
            dbdtehDate->setFocus();
        }
    });
    // "打印(&P)" of a stored recharge: its receipt again.
    connect(bbtnPrint, &QPushButton::clicked, this, [this] {
        // Qt does not carry exceptions out of a slot, so a failing printer or server has to be
        // turned into a message here.
        try {
            TSupplementOnlineRecharge::PrintReceipt(&LocalRoad().Supplement(),
                                                    &LocalRoad().Client(), &LocalRoad().Sellers(),
                                                    edtPrintPages->text().toInt());
        } catch (const std::exception& e) {
            MsgBox(exceptionMessage(e), MB::ICONERROR);
        }
    });
    showAmounts();
}

// The child widgets are deleted by the base classes' destructors, when this class's part is
// already gone. A box that loses its focus then could still emit editingFinished, so the
// connections are cut while the object is whole.
TSupplementEdiTForm::~TSupplementEdiTForm()
{
    for (QWidget* w : findChildren<QWidget*>())
        QObject::disconnect(w, nullptr, this, nullptr);
}

TSupplementLocalRecharge& TSupplementEdiTForm::LocalRoad()
{
    return static_cast<TSupplementLocalRecharge&>(*m_road);
}

bool TSupplementEdiTForm::IsTmpAddSupplement() const
{
    return static_cast<const TSupplementLocalRecharge&>(*m_road).IsTmpAddSupplement;
}

void TSupplementEdiTForm::SetIsTmpAddSupplement(bool aValue)
{
    LocalRoad().IsTmpAddSupplement = aValue;
}

// Adds one more page to the tabs the base constructor made, so it can run only after that
// constructor. Each widget gets the page or the tabs as parent, and Qt deletes them with the
// window.
void TSupplementEdiTForm::buildPages()
{
    // "套票券": the card type's recharge package and who receives its coupons.
    auto* tickets = new QWidget(pgcMain);
    auto* pv = new QVBoxLayout(tickets);
    auto* who = new QGridLayout;
    dbedtPresentCard = new QLineEdit(tickets);
    dbedtPresentCard->setObjectName(u"dbedtPresentCard"_s);
    dbedtPresentCard->setMaxLength(20);
    lblPresentCardName = new QLabel(tickets);
    lblPresentCardName->setObjectName(u"lblPresentCardName"_s);
    lblPresentCardName->setMinimumWidth(120);
    cbbPresentCardName = new QComboBox(tickets);
    cbbPresentCardName->setObjectName(u"cbbPresentCardName"_s);
    cbbPresentCardName->setMaxVisibleItems(10);
    // Click focus keeps the list out of the tab order; it stays hidden until a typed name or phone
    // fits several members.
    cbbPresentCardName->setFocusPolicy(Qt::ClickFocus);
    cbbPresentCardName->hide();
    who->addWidget(new QLabel(u"赠券卡号"_s, tickets), 0, 0);
    who->addWidget(dbedtPresentCard, 0, 1);
    who->addWidget(cbbPresentCardName, 0, 2);
    who->addWidget(new QLabel(u"姓    名"_s, tickets), 0, 3);
    who->addWidget(lblPresentCardName, 0, 4);
    who->setColumnStretch(5, 1);
    pv->addLayout(who);
    cxgrdPackageTicket = new QTableWidget(0, 2, tickets);
    cxgrdPackageTicket->setObjectName(u"cxgrdPackageTicket"_s);
    cxgrdPackageTicket->setHorizontalHeaderLabels({u"消费券类型"_s, u"数量"_s});
    cxgrdPackageTicket->horizontalHeader()->setStretchLastSection(true);
    cxgrdPackageTicket->verticalHeader()->hide();
    cxgrdPackageTicket->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxgrdPackageTicket->setEnabled(false);
    pv->addWidget(cxgrdPackageTicket, 1);
    pgcMain->addTab(tickets, u"套票券"_s);
    connect(dbedtPresentCard, &QLineEdit::editingFinished, this,
            [this] { dbedtPresentCardExit(); });
    // The activated signal comes from the user's choice and not from filling the list, so addItems
    // in dbedtPresentCardExit does not trigger a look-up.
    connect(cbbPresentCardName, &QComboBox::activated, this, [this] { cbbPresentCardNameExit(); });
}

void TSupplementEdiTForm::showAmounts()
{
    TSupplementEdiTOnlineForm::showAmounts();
    // The grid pointer is null until buildPages has run, so an earlier call shows only the base
    // form's amounts.
    if (cxgrdPackageTicket)
        showPackage();
}

void TSupplementEdiTForm::showPackage()
{
    const auto& rows = LocalRoad().PackageRows();
    cxgrdPackageTicket->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        cxgrdPackageTicket->setItem(r, 0, new QTableWidgetItem(rows[r].ticketTypeName));
        cxgrdPackageTicket->setItem(r, 1, new QTableWidgetItem(QString::number(rows[r].amount)));
    }
    // setText does not emit editingFinished, so showing the road's receiver does not start another
    // look-up.
    dbedtPresentCard->setText(LocalRoad().PresentCardID());
    lblPresentCardName->setText(LocalRoad().PresentCardName());
}

// Hands the typed text to the road and acts on one of three results: several candidates open the
// list, a refusal is shown, and a member found is displayed by showPackage.
void TSupplementEdiTForm::dbedtPresentCardExit()
{
    const TSupplementLocalRecharge::TPresentCardLookup found =
        LocalRoad().LoadPresentCard(dbedtPresentCard->text());
    if (!found.candidates.isEmpty()) {
        cbbPresentCardName->clear();
        cbbPresentCardName->addItems(found.candidates);
        cbbPresentCardName->show();
        if (isVisible()) {
            cbbPresentCardName->setFocus();
            cbbPresentCardName->showPopup();
        }
        // The receiver is still undecided, so the page is not refreshed; showPackage would
        // overwrite the typed text with the receiver stored before.
        return;
    }
    if (!found.refusal.isEmpty()) {
        MsgBox(found.refusal, MB::ICONINFORMATION);
        if (isVisible())
            dbedtPresentCard->setFocus();
    }
    // Runs after a refusal too: the road has then cleared the receiver, and the box and the name
    // must show that.
    showPackage();
}

// The chosen entry is a member number, so the second pass through dbedtPresentCardExit finds him
// by number and does not come back with the same list.
void TSupplementEdiTForm::cbbPresentCardNameExit()
{
    cbbPresentCardName->hide();
    dbedtPresentCard->setText(cbbPresentCardName->currentText());
    dbedtPresentCardExit();
}

void TSupplementEdiTForm::dbeIDExit()
{
    if (bbtnReturn->hasFocus())
        return;
    // The order matters: the base look-up loads the member, and syncReadCard needs him to compare
    // the card with.
    TSupplementEdiTOnlineForm::dbeIDExit();
    syncReadCard();
}

void TSupplementEdiTForm::syncReadCard()
{
    TSupplementLocalRecharge& road = LocalRoad();
    // Only a card whose first line is the loaded member's number is compared. If card 1001 was
    // read and the cashier then typed 1002, the old card must not touch member 1002.
    if (!road.IsReadICCard() || !road.HasMember() ||
        road.CardLines().value(0).trimmed() != road.Member().id)
        return;
    QString message;
    // Starts as IDNO so that an exception in the comparison shows its message and leaves the
    // window open; only IDCANCEL closes it.
    int answer = IDNO;
    try {
        answer = road.SyncReadCard(message);
    } catch (const std::exception& e) {
        message = exceptionMessage(e);
    }
    if (!message.isEmpty())
        MsgBox(message, MB::ICONINFORMATION);
    // "返回": the card is checked first; nothing is recharged meanwhile.
    if (answer == IDCANCEL) {
        IsPushOK = true;
        reject();
    }
}

void TSupplementEdiTForm::ReadICCard()
{
    bbtnReadICardClick();
}

bool TSupplementEdiTForm::memberFromCard()
{
    // The local recharge checks a card's number as a swiped one in every card mode, and
    // compares the card with the member when the number is left.
    KeydownDatetime = tick();
    dbeIDExit();
    return true;
}

// Answers IDNO without asking, because dbeIDExit has already run syncReadCard; a second comparison
// here could put the same question twice.
int TSupplementEdiTForm::cardAgainstMember()
{
    return IDNO;
}

void TSupplementEdiTForm::keyPressEvent(QKeyEvent* event)
{
    // The key is used up here and not passed on, so the base form's own key handling does not see
    // F12.
    if (event->key() == Qt::Key_F12) {
        ReadICCard();
        return;
    }
    TSupplementEdiTOnlineForm::keyPressEvent(event);
}

void TSupplementEdiTForm::InstallGateway()
{
    // Replaces the gateway's EditRecharge function. The window lives on the stack and exec returns
    // when it closes, so the caller can reload his list right after the call.
    memberGateway().EditRecharge = [](QWidget* aOwner, const QString& aSupplementID, const QString&,
                                      bool aOnline) {
        if (aOnline) {
            TSupplementEdiTOnlineForm form(aOwner);
            form.SetAutoID(aSupplementID);
            form.exec();
            return;
        }
        TSupplementEdiTForm form(aOwner);
        form.SetAutoID(aSupplementID);
        form.exec();
    };
}

void TSupplementEdiTForm::SetAutoID(const QString& aValue)
{
    if (aValue.isEmpty()) {
        TSupplementEdiTOnlineForm::SetAutoID(aValue);
        return;
    }
    // Set before the loading, so a recharge that is not found still counts as a stored one and
    // cannot be saved as new; its save button stays disabled through found.
    m_autoID = aValue;
    bool found = false;
    try {
        found = LocalRoad().LoadRecharge(aValue);
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), MB::ICONERROR);
    }
    bbtnPrint->show();
    bbtnSave->setEnabled(found);
    // A saved recharge: only its sellers, payment type and recharge kind may change.
    for (QWidget* w : std::initializer_list<QWidget*>{
             dbeID, dblcCardType, dbeMoney, dbeCanCostMoney, edtPresentMoney, dedtCardTypeIntegral,
             edtArrearageMoney, dbeRemark, bbtnReadICard, cxgrdSuppleEdit, btnTimeItemInsert,
             btnTimeItemDelete, dbedtPresentCard})
        w->setEnabled(false);
    for (QLineEdit* e : edtRebates)
        e->setEnabled(false);
    // A filled F_UNSUPPLEMENTID locks the payment type, the recharge kind, the sellers and the
    // credit box, whatever rights the user has.
    const bool reversed = !m_road->Supplement().FieldByName(u"F_UNSUPPLEMENTID")->IsNull();
    dbcbType->setEnabled(HasRight(207) && !reversed);
    dbcbSupplementType->setEnabled(HasRight(207) && !reversed);
    pnlSellers->setEnabled(!reversed);
    dbeCreditMoney->setEnabled(HasRight(159) && !reversed);
    ShowRecharge();
    const TClientDataSet& s = m_road->Supplement();
    const auto amountOf = [&s](const QString& aField) {
        const TField* f = s.FindField(aField);
        return f && !f->IsNull() ? f->AsCurrency() : Currency();
    };
    // Shows what is still owed: F_MONEY 500 with F_FACTMONEY 300 gives 200. A missing or null
    // field counts as zero.
    edtArrearageMoney->setText((amountOf(u"F_MONEY"_s) - amountOf(u"F_FACTMONEY"_s)).toString());
}

// Takes one of three ways: a new recharge of kind TSTDiscount is a refund, another new one goes to
// the base form, and a stored one is saved as an edit. The refund must be tested first, since
// m_autoID is empty for it as well.
void TSupplementEdiTForm::bbtnSaveClick()
{
    if (m_autoID.isEmpty() && SupplementType() == TSTDiscount) {
        IsPushOK = true;
        TSupplementLocalRecharge& road = LocalRoad();
        if (const QString refusal = road.RefundRefusal(); !refusal.isEmpty()) {
            MsgBox(refusal, MB::ICONINFORMATION);
            return;
        }
        if (MsgBox(L::RefundConfirmText(road.Member(), road.Money()), msgBoxCaption(), MB::YESNO) !=
            IDYES)
            return;
        TResultValue r;
        try {
            r = road.SaveRefund();
        } catch (const std::exception& e) {
            MsgBox(exceptionMessage(e), MB::ICONERROR);
            return;
        }
        if (r.ErrorType != etSaveDiscountSuccess) {
            MsgBox(r.ErrorMsg, MB::ICONINFORMATION);
            return;
        }
        // The refund is stored from here on. A printing error is only reported and the window
        // still closes, so the cashier is not led to pay the cash out twice.
        if (cbAutoPrint->isChecked()) {
            try {
                // The refund's own receipt, its prints counted like a recharge's.
                const QString id = road.Supplement().FieldByName(u"F_ID"_s)->AsString();
                // An id that is empty or starts with a minus sign is not counted; the receipt then
                // gets 0 as its print count.
                TSupplementOnlineRecharge::PrintReceipt(
                    &road.Supplement(), &road.Client(), &road.Sellers(),
                    edtPrintPages->text().toInt(),
                    id.isEmpty() || id.startsWith(u'-') ? 0
                                                        : SupplementBrowse::CountReceiptPrint(id));
            } catch (const std::exception& e) {
                MsgBox(u"充值已成功。处理【打印/短信】有错误\r错误消费："_s + exceptionMessage(e),
                       MB::ICONINFORMATION);
            }
        }
        accept();
        return;
    }
    if (m_autoID.isEmpty()) {
        TSupplementLocalRecharge& road = LocalRoad();
        // Both values must reach the road before the base form saves, because the road reads them
        // when it puts together the steps that follow the save.
        road.ShoppingCodeJson = ShoppingCodeJson;
        road.PrintViewCard = cbViewCard->isVisible() && cbViewCard->isChecked();
        // The checkout's silent top-up: no question, no message to the member.
        if (IsTmpAddSupplement() && !AfterSteps) {
            // StationSteps also notes the receipt copies on the road, so it is called even though
            // the two message steps are emptied right after. Steps the caller brought in
            // AfterSteps are left alone.
            TSupplementOnlineRecharge::TAfterSteps steps =
                m_road->StationSteps(cbAutoPrint->isChecked(), edtPrintPages->text().toInt());
            steps.Sms = {};
            steps.WeChat = {};
            AfterSteps = steps;
        }
        TSupplementEdiTOnlineForm::bbtnSaveClick();
        return;
    }
    IsPushOK = true;
    TResultValue r;
    try {
        r = LocalRoad().SaveEdit();
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), MB::ICONERROR);
        return;
    }
    if (r.ErrorType == etSaveEditSuccess) {
        accept();
        return;
    }
    // The window stays open after a failed edit, so the entries can be corrected and saved again.
    if (!r.ErrorMsg.isEmpty())
        MsgBox(r.ErrorMsg, MB::ICONINFORMATION);
}
