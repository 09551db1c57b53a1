/*
 * Runs the window that moves a member from an old card to a new one, as a transfer between two
 * members or as a replacement card. The window holds the editors, questions and printing, while a
 * TCardChangeLogic made for the current caption holds the members read and the change record.
 * Leaving a card box looks that card up, fills the window and may ask for a chip code. Saving then
 * checks the entry, proves the member's identity, asks for confirmation, stores the change, writes
 * the card and prints. Dialogs, printers and the finger check sit behind static function objects
 * handed out by reference, so a caller can replace them for the whole process.
 */
#include "CardChangeEdiTFrm.h"

#include "AppInfo.h"
#include "ClientFingerVerifyZKFrm.h"
#include "ControlRoutines.h"
#include "Exception.h"
#include "ICCard.h"
#include "ICardFrm.h"
#include "InputBox.h"
#include "Kiv.CashBehavior.h"
#include "MemberGateway.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "TorvixBase.h"
#include "VerifyCodeFrm.h"
#include "WindowServices.h"
#include "report/Report.h"
#include "report/ReportPreviewFrm.h"
#include "report/ReportPrint.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace card_change_window {
namespace {

// A closed data set, an absent field and a null all read as an empty string, so callers need not
// test whether a member was loaded.
QString cwText(const TClientDataSet& ds, const char16_t* aField)
{
    TField* f = ds.Active() ? ds.FindField(aField) : nullptr;
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}
// The money twin of cwText: whatever cannot be read counts as zero, which also means that a result
// of zero does not prove the field was there.
Currency cwMoney(const TClientDataSet& ds, const char16_t* aField)
{
    TField* f = ds.Active() ? ds.FindField(aField) : nullptr;
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

} // namespace
} // namespace card_change_window

using namespace card_change_window;

// The window ------------------------------------------------------------------------------

TCardChangeEdiTForm::PasswordAsk& TCardChangeEdiTForm::AskPassword()
{
    // Built on the first call and kept for the life of the process; assigning to the returned
    // reference changes the prompt for every window of this class.
    static PasswordAsk ask = [](QString& oTyped) {
        QInputDialog box;
        box.setWindowTitle(u"密码验证"_s);
        box.setLabelText(u"请输入密码"_s);
        box.setTextEchoMode(QLineEdit::Password);
        box.setOkButtonText(u"确认"_s);
        box.setCancelButtonText(u"取消"_s);
        const bool ok = box.exec() == QDialog::Accepted;
        // Cancel gives false and clears the text, so verify can tell it from an empty password
        // that was confirmed with true.
        oTyped = ok ? box.textValue() : QString();
        return ok;
    };
    return ask;
}

// Prints visual cards to the station's card printer, or shows them in a modal preview. PrintChange
// takes this one when its aViewCard is true and BillPrinter otherwise.
TCardChangeEdiTForm::ReceiptPrinter& TCardChangeEdiTForm::CardPrinter()
{
    static ReceiptPrinter printer = [](TReport& aReport, bool aPreview) {
        // The visual-card printer shares its port with the eject: released first.
        CloseVisualCardPort();
        if (aPreview) {
            TReportPreviewForm preview(&aReport, nullptr);
            preview.exec();
        } else {
            TReportPrintOptions options;
            options.printerName = TAppInfo().ViewCardPrinter();
            PrintReport(aReport, options);
        }
    };
    return printer;
}

TCardChangeEdiTForm::ReceiptPrinter& TCardChangeEdiTForm::BillPrinter()
{
    static ReceiptPrinter printer = [](TReport& aReport, bool aPreview) {
        if (aPreview) {
            TReportPreviewForm preview(&aReport, nullptr);
            preview.exec();
        } else {
            // The receipt printer the station names, else the system's default.
            TReportPrintOptions options;
            options.printerName = TAppInfo().SupplementPrinter();
            PrintReport(aReport, options);
        }
    };
    return printer;
}

void TCardChangeEdiTForm::PrintCardChangeBill(bool aPreview)
{
    // Prints the record as the logic holds it now, whether or not it has been saved; the print
    // button calls this with preview on.
    PrintChange(Logic().ChangeRecord(), Logic().Mode(), false, aPreview);
}

void TCardChangeEdiTForm::PrintChange(TClientDataSet& aRecord, const QString& aType, bool aViewCard,
                                      bool aPreview)
{
    // Without a change record there is nothing to bind, so the call ends silently, for instance
    // when the print button is pressed before a card was looked up.
    if (!aRecord.Active() || aRecord.IsEmpty())
        return;
    try {
        TReport report(aViewCard ? u"打印可视卡"_s : u"换卡票据"_s);
        report.LoadFromFile(stationFolder() + (aViewCard ? u"/Report/ViewCardChange.frf"_s
                                                         : u"/Report/CardChange.frf"_s));
        // Texts and data are attached before PrepareReport, which builds the pages from them; a
        // text set later would not be on the prepared pages.
        TCardChangeLogic::SetReceiptTexts(report, aType);
        report.BindDataSet(u"cdsCardChangeLog"_s, &aRecord);
        report.PrepareReport();
        (aViewCard ? CardPrinter() : BillPrinter())(report, aPreview);
        QDir::setCurrent(stationFolder());
    } catch (...) {
        // The current directory belongs to the whole process, so success and failure both put it
        // back to the station folder, where later relative paths are resolved.
        QDir::setCurrent(stationFolder());
        // No exception leaves this method. When it runs after a save, a printer failure therefore
        // costs only the printout: the change stays stored and the window still closes.
        MsgBox(aViewCard ? u"打印换卡出错，请检查可视卡打印机是否正确！"_s
                         : u"打印转卡/售卡出错，请检查打印机是否正确！"_s,
               MB::ICONINFORMATION);
    }
}

TCardChangeEdiTForm::FingerCheck& TCardChangeEdiTForm::CheckFinger()
{
    static FingerCheck check = [](QWidget* aOwner, const QString& aClientID) {
        // The reader's own dialog (Device 0) belongs to the cashier's desk: there the
        // fingerprint check is given up and the password typed under right 291.
        if (TAppInfo(stationFolder() + u'/').GetUseFingerDev() != 1)
            return FingerResult::GaveUp;
        // A verification window that already exists is used again; otherwise one is made here and
        // destroyed when the check returns.
        std::unique_ptr<TClientFingerVerifyZKForm> own;
        TClientFingerVerifyZKForm* counter = TClientFingerVerifyZKForm::Instance();
        if (!counter) {
            own = std::make_unique<TClientFingerVerifyZKForm>(aOwner);
            counter = own.get();
        }
        // Starts as GaveUp, so a callback that never runs, or reports a failure other than "no
        // fingerprint stored", ends there. NoFingers needs a valid engine as well: with a dead
        // reader, rtnIfNoFP alone is not believed. The callback writes to this local by reference,
        // so it must run before VerifyClient returns.
        FingerResult result = FingerResult::GaveUp;
        counter->VerifyClient(
            [&result](bool aSucceed, const TFingerReturn& aReturn) {
                if (aSucceed)
                    result = FingerResult::Verified;
                else if (aReturn.rtnEngineValid && aReturn.rtnIfNoFP)
                    result = FingerResult::NoFingers;
            },
            aClientID, {});
        return result;
    };
    return check;
}

TCardChangeEdiTForm::CardWindowRunner& TCardChangeEdiTForm::CardWindow()
{
    static CardWindowRunner run = [](QWidget* aOwner) {
        TICardForm card(aOwner);
        card.exec();
    };
    return run;
}

TCardChangeEdiTForm::CodeAsk& TCardChangeEdiTForm::AskCode()
{
    static CodeAsk ask = [](QWidget* aOwner, const QString& aClientID, const QString& aName,
                            const QString& aOperation, const QString& aTelephone) {
        TVerifyCodeForm box(aOwner, aClientID, aName, aOperation, aTelephone);
        // Any result but Rejected counts as confirmed, so the verification box must close with
        // Rejected whenever the code was not proved.
        return box.exec() != QDialog::Rejected;
    };
    return ask;
}

void TCardChangeEdiTForm::InstallGateway()
{
    memberGateway().CardChange = [](QWidget* aOwner, const QString& aClientID) {
        TCardChangeEdiTForm form(aOwner);
        // The caption comes before the card: changing it makes applyMode start a new logic object,
        // which would drop a member already looked up.
        form.setWindowTitle(u"转卡"_s);
        form.SetClientID(aClientID);
        // Setting the text raises no focus event, so the lookup is called by hand. Its questions
        // and messages can therefore appear before the window itself is shown.
        form.dbeClientIdExit();
        form.exec();
    };
}

// Builds the whole window in code. Setting the caption here already sends a title change, which
// changeEvent ignores while lblMoney is null; applyMode runs as the last step, once the widgets it
// changes exist.
TCardChangeEdiTForm::TCardChangeEdiTForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"CardChangeEdiTForm"_s);
    setWindowTitle(u"换卡/转卡"_s);
    resize(560, 430);

    auto edit = [this](const QString& aName) {
        auto* e = new QLineEdit(this);
        e->setObjectName(aName);
        e->setMaximumWidth(360); // a card number or an amount, not a line of text
        return e;
    };
    dbeClientId = edit(u"dbeClientId"_s);
    dbeNewClientId = edit(u"dbeNewClientId"_s);
    dbeMoney = edit(u"dbeMoney"_s);
    dbeMoney->setEnabled(false);
    dbedtIntegral = edit(u"dbedtIntegral"_s);
    dbedtIntegral->setEnabled(false);
    dbeExpense = edit(u"dbeExpense"_s);
    // Seven characters including the decimal point, so 9999.99 is the largest amount with two
    // decimals that fits.
    dbeExpense->setMaxLength(7);
    dbeExpense->setText(u"0"_s);
    dbeRemark = edit(u"dbeRemark"_s);
    dbeRemark->setMaxLength(200);
    lblMoney = new QLabel(u"转卡金额"_s, this);
    cbIsOldStop = new QCheckBox(u"原卡是否停用"_s, this);
    cbIsOldStop->setChecked(true);
    // Ticked for everyone, but only a user with right 168 can untick it and leave the old card in
    // use.
    cbIsOldStop->setEnabled(HasRight(168));
    cbPrint = new QCheckBox(u"保存打印"_s, this);
    cbViewCard = new QCheckBox(u"打印可视卡"_s, this);
    cbViewCard->setVisible(gShopWorkerQueueParameter.IsUseViewCard);
    chkMemberTime = new QCheckBox(u"卡内次数转出"_s, this);
    chkMemberTime->setChecked(true);
    cbSaveDataInCard = new QCheckBox(u"数据存入IC卡"_s, this);
    cbSaveDataInCard->setChecked(true);
    // Hiding the box does not untick it: btnSaveClick still passes its ticked state to WritesCard,
    // which has the last word on writing.
    cbSaveDataInCard->setVisible(gSystemParameter.IsMoneySaveCard == 3);

    // Builds one member's box and hands its three labels back through the pointer references, so
    // the old and new side share a layout and showMembers can fill both the same way.
    auto member = [this](const QString& aTitle, QLabel*& oName, QLabel*& oMoney, QLabel*& oPoints) {
        auto* box = new QGroupBox(aTitle, this);
        auto* rows = new QFormLayout(box);
        oName = new QLabel(box);
        oMoney = new QLabel(box);
        oPoints = new QLabel(box);
        rows->addRow(u"姓  名"_s, oName);
        rows->addRow(u"余  额"_s, oMoney);
        rows->addRow(u"积  分"_s, oPoints);
        return box;
    };
    QGroupBox* oldBox = member(u"转出会员信息"_s, lblOldName, lblOldMoney, lblOldIntegral);
    QGroupBox* newBox = member(u"转入会员信息"_s, lblNewName, lblNewMoney, lblNewIntegral);
    grpNew = newBox;
    grpNew->setVisible(false);
    // Room-board shops: what the old member's consumption card holds apart from him.
    lblInfo = new QLabel(this);
    lblInfo->setStyleSheet(u"color: red;"_s);
    lblInfo->setVisible(false);

    auto* entryRows = new QFormLayout;
    entryRows->addRow(u"卡  号"_s, dbeClientId);
    entryRows->addRow(u"新卡号"_s, dbeNewClientId);
    entryRows->addRow(lblMoney, dbeMoney);
    entryRows->addRow(u"转卡积分"_s, dbedtIntegral);
    entryRows->addRow(u"手续费"_s, dbeExpense);
    entryRows->addRow(u"备  注"_s, dbeRemark);
    auto* checks = new QHBoxLayout;
    for (QCheckBox* c : {cbIsOldStop, chkMemberTime, cbPrint, cbViewCard, cbSaveDataInCard})
        checks->addWidget(c);
    checks->addStretch();
    auto* members = new QHBoxLayout;
    members->addWidget(oldBox);
    members->addWidget(newBox);

    btnSave = new QPushButton(u"保存(&S)"_s, this);
    btnPrint = new QPushButton(u"打印(&P)"_s, this);
    btnClose = new QPushButton(u"返回(&R)"_s, this);
    btnQRCode = new QPushButton(u"二维码(F10)"_s, this);
    btnScan = new QPushButton(u"扫码(F11)"_s, this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnQRCode);
    buttons->addWidget(btnScan);
    // Keeps Return from clicking these buttons as dialog defaults, since keyPressEvent uses that
    // key to move to the next field.
    btnQRCode->setAutoDefault(false);
    btnScan->setAutoDefault(false);
    buttons->addStretch();
    for (QPushButton* b : {btnSave, btnPrint, btnClose}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    pnlAWoke = new QFrame(this);
    auto* tip = new QHBoxLayout(pnlAWoke);
    lblAwoke = new QLabel(u"恭喜,保存成功"_s, pnlAWoke);
    tip->addWidget(lblAwoke);
    pnlAWoke->setVisible(false);

    auto* whole = new QVBoxLayout(this);
    whole->addLayout(entryRows);
    whole->addLayout(checks);
    whole->addLayout(members);
    whole->addWidget(lblInfo);
    whole->addWidget(pnlAWoke);
    whole->addStretch();
    whole->addLayout(buttons);

    // Both card boxes report losing focus to eventFilter, which starts their lookups.
    dbeClientId->installEventFilter(this);
    dbeNewClientId->installEventFilter(this);
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnPrint, &QPushButton::clicked, this, [this] { PrintCardChangeBill(true); });
    connect(btnQRCode, &QPushButton::clicked, this, &TCardChangeEdiTForm::ShowClientQRCode);
    connect(btnScan, &QPushButton::clicked, this, &TCardChangeEdiTForm::ScanClientCode);
    applyMode();
}

TCardChangeEdiTForm::~TCardChangeEdiTForm() = default;

// The reference lasts only until the caption changes, because applyMode then replaces the object;
// do not keep it across a setWindowTitle.
TCardChangeLogic& TCardChangeEdiTForm::Logic()
{
    if (!m_logic)
        applyMode();
    return *m_logic;
}

// The caption is the mode: a new caption starts a new change record.
void TCardChangeEdiTForm::applyMode()
{
    // Setting the same caption again keeps the current record and the members already read.
    if (m_logic && m_logic->Mode() == windowTitle())
        return;
    // The former logic object goes here, and with it the change record; the texts in the editors
    // stay, so the cards have to be looked up again.
    m_logic = std::make_unique<TCardChangeLogic>(windowTitle());
    const bool transfer = m_logic->IsTransfer();
    lblMoney->setText(transfer ? u"转卡金额"_s : u"换卡金额"_s);
    chkMemberTime->setVisible(transfer);
}

void TCardChangeEdiTForm::changeEvent(QEvent* aEvent)
{
    if (aEvent->type() == QEvent::WindowTitleChange && lblMoney)
        applyMode();
    TBaseForm::changeEvent(aEvent);
}

QString TCardChangeEdiTForm::ClientID() const
{
    return dbeClientId->text().trimmed();
}

void TCardChangeEdiTForm::SetClientID(const QString& aCard)
{
    dbeClientId->setText(aCard.trimmed());
}

void TCardChangeEdiTForm::SetIsCanInputMoney(bool aOn)
{
    // Switching on opens the amount box at once. Switching off only clears the flag, and the next
    // successful old-card lookup works out the box's state again.
    m_canInputMoney = aOn;
    if (aOn)
        dbeMoney->setEnabled(true);
}

bool TCardChangeEdiTForm::IsSaveDataInCard() const
{
    // This getter and its setter deal with whether the box can be changed, not with its tick,
    // which btnSaveClick reads by itself.
    return cbSaveDataInCard->isEnabled();
}

void TCardChangeEdiTForm::SetIsSaveDataInCard(bool aOn)
{
    cbSaveDataInCard->setEnabled(aOn);
}

void TCardChangeEdiTForm::showEvent(QShowEvent* aEvent)
{
    TBaseForm::showEvent(aEvent);
    // A window opened with a card already filled in keeps its normal focus.
    if (dbeClientId->text().isEmpty())
        dbeClientId->setFocus();
}

bool TCardChangeEdiTForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    // Qt also sends FocusOut when another window becomes active, so a lookup can run again for an
    // unchanged card. The event is passed on, as the line edit needs it to finish its own focus
    // handling.
    if (aEvent->type() == QEvent::FocusOut) {
        if (aWatched == dbeClientId)
            dbeClientIdExit();
        else if (aWatched == dbeNewClientId)
            dbeNewClientIdExit();
    }
    return TBaseForm::eventFilter(aWatched, aEvent);
}

void TCardChangeEdiTForm::keyPressEvent(QKeyEvent* aEvent)
{
    if (aEvent->key() == Qt::Key_Return || aEvent->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    // Returning here keeps Escape from the base dialog, where it would close the window; it leads
    // back to the old card box instead.
    if (aEvent->key() == Qt::Key_Escape) {
        dbeClientId->setFocus();
        return;
    }
    if (aEvent->key() == Qt::Key_F10) {
        ShowClientQRCode();
        return;
    }
    if (aEvent->key() == Qt::Key_F11) {
        ScanClientCode();
        return;
    }
    TBaseForm::keyPressEvent(aEvent);
}

void TCardChangeEdiTForm::showMembers()
{
    TCardChangeLogic& l = Logic();
    auto fill = [](TClientDataSet& ds, bool aLoaded, QLabel* aName, QLabel* aMoney,
                   QLabel* aPoints) {
        // A side that is not loaded gets empty labels, so a failed lookup does not leave the
        // previous member's name and balance on screen.
        aName->setText(aLoaded ? cwText(ds, u"F_NAME") : QString());
        aMoney->setText(aLoaded ? cwMoney(ds, u"F_CANCOSTMONEY").toString(2) : QString());
        aPoints->setText(aLoaded ? cwMoney(ds, u"F_INTEGRAL").toString() : QString());
    };
    fill(l.OldMember(), l.OldLoaded(), lblOldName, lblOldMoney, lblOldIntegral);
    fill(l.NewMember(), l.IsTransfer() && l.NewLoaded(), lblNewName, lblNewMoney, lblNewIntegral);
    grpNew->setVisible(l.IsTransfer() && l.NewLoaded());
    lblInfo->setText(l.OldLoaded() ? l.RoomBoardInfo() : QString());
    lblInfo->setVisible(!lblInfo->text().isEmpty());
}

// Carries out what the logic decided: lock the amounts, show the message, then move the focus. The
// focus comes last, after the message box has closed and given activation back.
void TCardChangeEdiTForm::refuse(const TCardChangeLogic::Outcome& aOutcome)
{
    if (aOutcome.lockEditors) {
        dbeMoney->setEnabled(false);
        dbedtIntegral->setEnabled(false);
    }
    if (!aOutcome.message.isEmpty())
        MsgBox(aOutcome.message, MB::ICONINFORMATION);
    QLineEdit* to = nullptr;
    switch (aOutcome.focus) {
    case TCardChangeLogic::Focus::OldCard:
        to = dbeClientId;
        break;
    case TCardChangeLogic::Focus::NewCard:
        to = dbeNewClientId;
        break;
    case TCardChangeLogic::Focus::Money:
        to = dbeMoney;
        break;
    case TCardChangeLogic::Focus::Points:
        to = dbedtIntegral;
        break;
    case TCardChangeLogic::Focus::None:
        break;
    }
    // A lookup made before the window is shown, as InstallGateway does, leaves the focus alone.
    if (to && isVisible())
        to->setFocus();
}

void TCardChangeEdiTForm::dbeClientIdExit()
{
    const QString card = dbeClientId->text().trimmed();
    // Going to the close button skips the lookup, so a half-typed card number raises no message on
    // the way out.
    if (card.isEmpty() || focusWidget() == btnClose)
        return;
    TCardChangeLogic& l = Logic();
    TCardChangeLogic::Outcome o = l.LookUpOld(card);
    if (o.ok && (!l.CreditOffer().isEmpty() || !l.ArrearsOffer().isEmpty())) {
        // The offers are asked; settling opens the member's own windows, then he is read
        // again so that settled amounts show.
        // Credit first, then arrears: each settled in the member's own window.
        const QString id = cwText(l.OldMember(), u"F_ID");
        const TMemberGateway& members = memberGateway();
        // Both offers are read before the first question, so the arrears question shows the state
        // before any credit was repaid. No is the default answer, and a gateway function that is
        // not installed is passed over after the question.
        for (const auto& [offer, settle] : {std::pair{l.CreditOffer(), members.RepayCredit},
                                            std::pair{l.ArrearsOffer(), members.RepayArrears}})
            if (!offer.isEmpty() &&
                MsgBox(offer, MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) == IDYES && settle)
                settle(this, id);
        o = l.LookUpOld(card);
    }
    showMembers();
    // An outcome can be ok and still lock the editors; it then takes the same way as a refusal,
    // and the amounts are not filled in.
    if (!o.ok || o.lockEditors) {
        refuse(o);
        return;
    }
    TClientDataSet& c = l.ChangeRecord();
    // Puts the card number from the record in place of what was typed or scanned, such as the
    // member id set by UseFoundClient.
    dbeClientId->setText(cwText(c, u"F_CLIENTID"));
    dbeMoney->setText(cwMoney(c, u"F_MONEY").toString());
    dbedtIntegral->setText(cwMoney(c, u"F_Integral").toString());
    // Every successful lookup ticks this again, so an unticked box does not carry over to the next
    // card.
    cbIsOldStop->setChecked(true);
    dbeMoney->setEnabled(m_canInputMoney || HasRight(168));
    // A member with 0 points can still have the box edited, while one at -5 finds it closed.
    dbedtIntegral->setEnabled(cwMoney(l.OldMember(), u"F_INTEGRAL") >= Currency());
}

void TCardChangeEdiTForm::dbeNewClientIdExit()
{
    const QString card = dbeNewClientId->text().trimmed();
    if (card.isEmpty() || focusWidget() == btnClose)
        return;
    // The chip code belongs to one physical card. It is dropped before each lookup so that the
    // code of a card entered earlier is not saved with this one.
    m_internalCode.clear();
    const TCardChangeLogic::Outcome o = Logic().LookUpNew(card);
    // The logic's form of the number is shown even when the lookup is refused, so the message and
    // the box speak of the same card.
    if (!Logic().NewCardNumber().isEmpty())
        dbeNewClientId->setText(Logic().NewCardNumber());
    showMembers();
    if (!o.ok) {
        refuse(o);
        return;
    }
    // Giving up here is allowed: the code stays empty and btnSaveClick asks for it once more.
    if (Logic().NeedsInternalCode())
        InputInternalCardID();
}

// Answers true only after a code was found free and stored in m_internalCode; on cancel that
// member keeps what it had.
bool TCardChangeEdiTForm::InputInternalCardID()
{
    InputBoxOptions options;
    options.okText = u"确认"_s;
    options.cancelText = u"取消"_s;
    QString entered;
    if (!InputQuery(u"请刷卡"_s, u"卡内码"_s, entered, options))
        return false;
    // Until the code is free or the user gives up.
    for (;;) {
        QString holder;
        // A code already in use fills holder with the card that has it, which the next prompt
        // names.
        if (Logic().InternalCodeFree(entered, holder))
            break;
        entered.clear();
        if (!InputQuery(u"卡内码"_s, u"卡内码和卡号【"_s + holder + u"】重复，请重新刷卡"_s,
                        entered, options))
            return false;
    }
    m_internalCode = entered.trimmed();
    return true;
}

void TCardChangeEdiTForm::ShowClientQRCode()
{
    const QString tmpl = gShopWorkerQueueParameter.WeChatSupplemenetScanQRCodeURI;
    // The nonce goes both into the QR text and to the waiting call, which ties a scan to this
    // showing of the code. Without a template there is none.
    m_qrNonce = tmpl.isEmpty() ? QString() : NewPayOrderNonce();
    const QString qr =
        TCardChangeLogic::MemberQrText(tmpl, gShopWorkerQueueParameter.WeChatBaseURI, gShopID,
                                       m_qrNonce, gShopWorkerQueueParameter.WeChatCRMID);
    const auto& wait = memberGateway().WaitForMemberScan;
    QString id;
    QString order;
    // Find type 0: the member who scanned names himself.
    if (wait && wait(this, qr, m_qrNonce, 0, id, order))
        UseFoundClient(id);
}

void TCardChangeEdiTForm::ScanClientCode()
{
    const auto& scan = memberGateway().ScanPayCode;
    QString id;
    if (scan && scan(this, id))
        UseFoundClient(id);
}

void TCardChangeEdiTForm::UseFoundClient(const QString& aClientID)
{
    const QString id = aClientID.trimmed();
    if (id.isEmpty())
        return;
    dbeClientId->setText(id);
    // setText raises no focus event, so the lookup is started directly before the focus moves on
    // to the new card.
    dbeClientIdExit();
    dbeNewClientId->setFocus();
}

TCardChangeLogic::Entry TCardChangeEdiTForm::entry() const
{
    // A snapshot for Check and Save: later changes to the window do not reach it. Cards, amount
    // and points go over as typed, and the enabled flags tell the logic which amounts the user was
    // able to edit.
    TCardChangeLogic::Entry e;
    e.oldCard = dbeClientId->text();
    e.newCard = dbeNewClientId->text();
    e.money = dbeMoney->text();
    e.points = dbedtIntegral->text();
    e.expense = Currency::fromString(dbeExpense->text().trimmed());
    e.remark = dbeRemark->text();
    e.stopOld = cbIsOldStop->isChecked();
    e.moveTimes = chkMemberTime->isChecked();
    e.moneyEnabled = dbeMoney->isEnabled();
    e.pointsEnabled = dbedtIntegral->isEnabled();
    e.internalCode = m_internalCode;
    return e;
}

// The member's password, checked by the server; nothing is asked of a member without one.
bool TCardChangeEdiTForm::verify()
{
    TCardChangeLogic& l = Logic();
    // With codes in use, the code alone decides: password and fingerprint are not asked for, and
    // an exception while asking refuses the save.
    if (gShopWorkerQueueParameter.UseClientVCode) {
        TClientDataSet& m = l.OldMember();
        bool confirmed = false;
        try {
            confirmed = AskCode()(this, cwText(m, u"F_ID"), cwText(m, u"F_NAME"), windowTitle(),
                                  cwText(m, u"F_MOVETEL"));
        } catch (const std::exception& e) {
            MsgBox(exceptionMessage(e), MB::ICONINFORMATION);
            return false;
        }
        if (!confirmed)
            MsgBox(u"验证码验证未通过"_s, MB::ICONINFORMATION);
        return confirmed;
    }
    if (!l.NeedsPassword())
        return true;
    const QString id = cwText(l.OldMember(), u"F_ID");
    if (gShopWorkerQueueParameter.IsUseClientFingerPrints) {
        switch (CheckFinger()(this, id)) {
        case FingerResult::Verified:
            return true;
        case FingerResult::NoFingers:
            // A member with no stored fingerprint goes on to the typed password, without needing
            // right 291.
            break;
        case FingerResult::Refused:
            MsgBox(u"密码错误"_s, MB::ICONINFORMATION);
            return false;
        case FingerResult::GaveUp:
            // Typing instead of the finger needs the right, or another user's grant.
            if (!HasRight(291) && !TCashBehavior::RequestTempAuthorization(
                                      291, windowTitle(), u"会员卡号:"_s + id, false)) {
                MsgBox(u"您没有在启用会员指纹验证时手工输入密码的权限."_s, MB::ICONINFORMATION);
                MsgBox(u"密码错误"_s, MB::ICONINFORMATION);
                return false;
            }
            break;
        }
    }
    QString typed;
    // Cancelling the prompt counts as a wrong password, and nothing is sent for checking in that
    // case.
    if (!AskPassword()(typed) || !l.CheckPassword(typed)) {
        MsgBox(u"密码错误"_s, MB::ICONINFORMATION);
        return false;
    }
    return true;
}

// Answers true only when the change is stored and the card, where one is to be written, was
// written. A false result leaves the window open, but does not by itself mean that nothing was
// stored.
bool TCardChangeEdiTForm::btnSaveClick()
{
    TCardChangeLogic& l = Logic();
    TCardChangeLogic::Entry e = entry();
    if (e.oldCard.trimmed().isEmpty()) {
        MsgBox(u"原卡号不能为空！"_s, MB::ICONERROR);
        dbeClientId->setFocus();
        return false;
    }
    if (e.newCard.trimmed().isEmpty()) {
        MsgBox(u"新卡号不能为空！"_s, MB::ICONERROR);
        dbeNewClientId->setFocus();
        return false;
    }
    // Once the record has a change number, the checks, the identity proof and the question are
    // skipped, and the entry goes straight to Save.
    if (l.ChangeNumber() == 0) {
        const TCardChangeLogic::Outcome o = l.Check(e);
        if (!o.ok) {
            refuse(o);
            return false;
        }
        // A replacement card without its chip code: asked once more, then the user decides.
        if (l.NeedsInternalCode() && m_internalCode.isEmpty() && !InputInternalCardID() &&
            MsgBox(u"新卡内码为空， 是否继续换卡？"_s, MB::YESNO | MB::ICONQUESTION) != IDYES)
            return false;
        // The snapshot was taken before the chip code could be asked for above, so the code is
        // copied in again; otherwise one just entered would be missing from the save.
        e.internalCode = m_internalCode;
        // Identity is proved only after the entry passed Check, so a member is not asked for a
        // password over an entry that would be refused anyway.
        if (!verify())
            return false;
        if (MsgBox(u"您真的要"_s + windowTitle() + u"吗？"_s,
                   MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
            return false;
    }
    const TCardChangeLogic::SaveResult r = l.Save(e);
    if (!r.saved) {
        MsgBox(r.message, MB::ICONINFORMATION);
        return false;
    }
    // The change is stored: a card that cannot be written keeps the window open so that the
    // card can be laid on the reader and written from the card window.
    if (l.WritesCard(cbSaveDataInCard->isChecked())) {
        QString message;
        if (!l.WriteMemberCard(message)) {
            MsgBox(message, MB::ICONERROR);
            CardWindow()(this);
            return false;
        }
        // The member data is already on the card, so a failure here is only reported and the save
        // carries on.
        if (!l.WriteVisualCardNumber(message))
            MsgBox(message, MB::ICONERROR);
        // The card is ejected here only when no visual print follows. With the box visible and
        // ticked it stays in the printer for PrintChange below.
        if (gShopWorkerQueueParameter.IsUseViewCard &&
            !(cbViewCard->isVisible() && cbViewCard->isChecked()))
            EjectVisualCard();
    }
    lblAwoke->setText(windowTitle() + u"成功！"_s);
    FlashSavedTip(pnlAWoke, QColor(Qt::red), 1000);
    if (cbPrint->isChecked())
        PrintCardChangeBill(false);
    if (gShopWorkerQueueParameter.IsUseViewCard && cbViewCard->isChecked())
        PrintChange(Logic().ChangeRecord(), Logic().Mode(), true, false);
    // The close is queued for the next turn of the event loop, so this method finishes and returns
    // true to its caller before the dialog is accepted.
    QTimer::singleShot(0, this, &QDialog::accept);
    return true;
}
