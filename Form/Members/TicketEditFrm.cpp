/*
 * Edits one coupon, issues a batch of numbered ones, or saves one number after another as they are
 * scanned. The record, the preview list and the saving belong to m_logic; the boxes are a copy,
 * filled by showRecord and written back by storeRecord, so a lookup or save must be preceded by
 * storeRecord or typed values are lost. SeTFormModel has to be called before the window is shown,
 * as it picks the mode and loads the record. Leaving certain boxes starts work through
 * eventFilter: a number or card is looked up, a preview is built, or a scanned number is saved. A
 * successful save calls OnSaved, by which the opener reloads its list.
 */
#include "TicketEditFrm.h"

#include "AppInfo.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "GuardedConnect.h"
#include "IniFile.h"
#include "MessageBox.h"
#include "Rights.h"
#include "TicketRecord.h"
#include "WindowServices.h"
#include "WorkerQueueQueryWidgets.h"
#include "datamodules/CdsDSSMUnt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace ticket_edit_form {

const QString kTicketEditIni = u"GridIni/TicketEditFrm.ini"_s;

// The two parts are joined without a separator, so the station folder has to end with its own.
QString teIniFile()
{
    return stationFolder() + kTicketEditIni;
}

} // namespace ticket_edit_form

using namespace ticket_edit_form;

// Builds the boxes of all three modes and fills the shop and type lists. The coupon itself is not
// shown yet: SeTFormModel loads it and hides what the mode does not need.
TTicketEdiTForm::TTicketEdiTForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"TicketEditForm"_s);
    setWindowTitle(u"消费券编辑"_s);
    auto* root = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    root->addLayout(left, 1);

    auto* g = new QGridLayout;
    int row = 0;
    // Adds a caption and its box as the next grid row; row moves on after the box is placed, so
    // both share a row. The label is returned for the two captions that change later: lblSNID is
    // hidden outside the single mode and lblMoney gets another text.
    const auto line = [&](const QString& aCaption, QWidget* aBox) {
        auto* label = new QLabel(aCaption, this);
        g->addWidget(label, row, 0);
        g->addWidget(aBox, row++, 1);
        return label;
    };
    edtSNID = new QLineEdit(this);
    edtSNID->setMaxLength(20);
    lblSNID = line(u"消费券号:"_s, edtSNID);
    edtMoney = new QLineEdit(this);
    lblMoney = line(u"金额:"_s, edtMoney);
    dtpStart = WorkerQueueQueryWidgets::NewDateTimeEdit(u"dtpStart"_s, this);
    line(u"开始时间:"_s, dtpStart);
    dtpEnd = WorkerQueueQueryWidgets::NewDateTimeEdit(u"dtpEnd"_s, this);
    line(u"过期时间:"_s, dtpEnd);
    cbbType = new QComboBox(this);
    line(u"类   型:"_s, cbbType);
    // Read-only because the kind follows from the coupon's type; showKind fills it.
    edtKind = new QLineEdit(this);
    edtKind->setReadOnly(true);
    line(u"使用方式"_s, edtKind);
    edtSendUser = new QLineEdit(this);
    edtSendUser->setReadOnly(true);
    line(u"操 作 员:"_s, edtSendUser);
    dtpSendDate = WorkerQueueQueryWidgets::NewDateTimeEdit(u"dtpSendDate"_s, this);
    line(u"发出时间:"_s, dtpSendDate);
    cbbShop = new QComboBox(this);
    line(u"发出店号:"_s, cbbShop);
    edtClientID = new QLineEdit(this);
    line(u"所属卡号:"_s, edtClientID);
    edtPhone = new QLineEdit(this);
    line(u"电    话:"_s, edtPhone);
    edtName = new QLineEdit(this);
    line(u"姓   名:"_s, edtName);
    edtRemark = new QLineEdit(this);
    edtRemark->setMaxLength(200);
    line(u"备   注:"_s, edtRemark);
    left->addLayout(g);

    chkSaveAndNew = new QCheckBox(u"保存后新增"_s, this);
    left->addWidget(chkSaveAndNew);

    pnlBatch = new QWidget(this);
    auto* b = new QGridLayout(pnlBatch);
    b->setContentsMargins(0, 0, 0, 0);
    // The range admits digits up to 999999999, nine being the greatest length at which any number
    // still fits a 32-bit int. The validator does not force an entry, so an empty box has to be
    // caught later, as BatchIncomplete is in bbtnSaveClick.
    const auto whole = [this] {
        auto* e = new QLineEdit(this);
        e->setValidator(new QIntValidator(0, 999999999, e));
        return e;
    };
    edtCount = whole();
    edtPrefix = new QLineEdit(this);
    edtLength = whole();
    edtStart = whole();
    b->addWidget(new QLabel(u"前缀"_s, pnlBatch), 0, 0);
    // Adding a box to the panel's layout makes pnlBatch its parent, so hiding the panel hides the
    // four boxes with it.
    b->addWidget(edtPrefix, 0, 1);
    b->addWidget(new QLabel(u"长度"_s, pnlBatch), 0, 2);
    b->addWidget(edtLength, 0, 3);
    b->addWidget(new QLabel(u"起始编号"_s, pnlBatch), 1, 0);
    b->addWidget(edtStart, 1, 1);
    b->addWidget(new QLabel(u"数量"_s, pnlBatch), 1, 2);
    b->addWidget(edtCount, 1, 3);
    bbtnPreview = new QPushButton(u"预览(&P)"_s, pnlBatch);
    bbtnPreview->setAutoDefault(false);
    b->addWidget(bbtnPreview, 2, 3);
    left->addWidget(pnlBatch);

    pnlContinuation = new QWidget(this);
    auto* c = new QHBoxLayout(pnlContinuation);
    c->setContentsMargins(0, 0, 0, 0);
    edtContinuation = new QLineEdit(this);
    // The same limit of 20 characters as edtSNID, as both take a coupon number.
    edtContinuation->setMaxLength(20);
    c->addWidget(new QLabel(u"消费券号:"_s, pnlContinuation));
    c->addWidget(edtContinuation, 1);
    left->addWidget(pnlContinuation);
    left->addStretch(1);

    auto* buttons = new QHBoxLayout;
    pnlSaved = new QFrame(this);
    (new QHBoxLayout(pnlSaved))->addWidget(new QLabel(u"恭喜,保存成功"_s, pnlSaved));
    pnlSaved->hide();
    buttons->addWidget(pnlSaved);
    buttons->addStretch(1);
    bbtnSave = new QPushButton(u"保存(&S)"_s, this);
    bbtnSave->setObjectName(u"bbtnSave"_s);
    bbtnReturn = new QPushButton(u"返回(&R)"_s, this);
    for (QPushButton* button : {bbtnSave, bbtnReturn}) {
        // An auto-default button would take Enter as a click, while in this window Enter moves on
        // to the next box.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    left->addLayout(buttons);

    grpPreview = new QGroupBox(u"消费券预览[0]"_s, this);
    auto* p = new QVBoxLayout(grpPreview);
    lstPreview = new QListWidget(grpPreview);
    p->addWidget(lstPreview, 1);
    p->addWidget(new QLabel(u"双  击  删  除"_s, grpPreview), 0, Qt::AlignHCenter);
    root->addWidget(grpPreview);
    grpPreview->setFixedWidth(170);
    grpPreview->hide();

    // Right 23 allows choosing the issuing shop. SeTFormModel can restrict this further but does
    // not lift it.
    cbbShop->setEnabled(HasRightChar(gPopedomValue, 23));
    // Without the shared data module or its open shop table the list stays empty; no shop is then
    // selected and storeRecord leaves the record's shop alone.
    if (CdsDSSM && CdsDSSM->cdsShop->Active()) {
        TClientDataSet& shops = *CdsDSSM->cdsShop;
        for (shops.First(); !shops.Eof(); shops.Next())
            cbbShop->addItem(shops.FieldByName(u"F_ID")->AsString());
    }
    m_logic.LoadTicketTypes(nullptr);
    // The type's name is shown and its id kept as item data. showRecord finds the entry by that
    // id, and SetType receives it when the user picks another.
    for (TClientDataSet& t = m_logic.cdsTicketType; t.Active() && !t.Eof(); t.Next())
        cbbType->addItem(t.FieldByName(u"F_NAME")->AsString(), t.FieldByName(u"F_ID")->AsString());
    chkSaveAndNew->setChecked(
        TIniFile(teIniFile()).ReadBool(u"TicketEdit"_s, u"SaveAndNew"_s, false));

    // Leaving one of these boxes triggers work in eventFilter. A box added there must be listed
    // here as well, or its events do not arrive.
    for (QWidget* w : {static_cast<QWidget*>(edtSNID), static_cast<QWidget*>(edtClientID),
                       static_cast<QWidget*>(edtContinuation), static_cast<QWidget*>(edtPrefix),
                       static_cast<QWidget*>(edtLength), static_cast<QWidget*>(edtStart)})
        w->installEventFilter(this);
    guardedConnect(bbtnSave, &QPushButton::clicked, this, [this] { bbtnSaveClick(); });
    guardedConnect(bbtnPreview, &QPushButton::clicked, this, [this] { BuildBatchPreview(); });
    connect(bbtnReturn, &QPushButton::clicked, this, &QDialog::reject);
    // The activated signal comes from the user's choice alone, not from the setCurrentIndex in
    // showRecord, so filling the boxes does not set the type again.
    guardedConnect(cbbType, &QComboBox::activated, this, [this] {
        m_logic.SetType(cbbType->currentData().toString());
        showRecord();
    });
    guardedConnect(lstPreview, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) {
        // showPreview fills the list from Preview in the same order, so the row in the list is
        // also the index in Preview. Removing the number there keeps it from being shown again at
        // the next refill.
        m_logic.Preview.removeAt(lstPreview->row(i));
        showPreview();
    });
    resize(439, 560);
}

// The folder is created first because the ini file cannot be written into a missing one. Where
// nothing was ever saved, the constructor reads false.
TTicketEdiTForm::~TTicketEdiTForm()
{
    saveAtClose(u"TicketEditFrm.ini"_s, [this] {
        QDir().mkpath(QFileInfo(teIniFile()).path());
        TIniFile(teIniFile())
            .WriteBool(u"TicketEdit"_s, u"SaveAndNew"_s, chkSaveAndNew->isChecked());
    });
}

// Switches the window to a mode and shows its record; it is also called again after a save and
// when a typed number turns out to exist. The logic goes first, because the lines below read
// FAutoId and ShopID from it.
void TTicketEdiTForm::SeTFormModel(TFormModelState aValue, const QString& aAutoId)
{
    m_logic.SeTFormModel(aValue, aAutoId);
    const bool add = aValue == TFormModelState::fsAdd;
    const bool batch = aValue == TFormModelState::fsBacthAdd;
    const bool run = aValue == TFormModelState::fsContinuation;
    setWindowTitle(batch ? u"消费券批量增加"_s : (run ? u"消费券连续增加"_s : u"消费券编辑"_s));
    // The number can be typed for a new coupon only. The enabled state then serves as the mark of
    // a new coupon: storeRecord, edtSNIDExit and the choice of the first box all test it.
    edtSNID->setEnabled(add && m_logic.FAutoId.isEmpty());
    edtSNID->setVisible(add);
    lblSNID->setVisible(add);
    chkSaveAndNew->setVisible(add);
    pnlBatch->setVisible(batch);
    grpPreview->setVisible(batch);
    pnlContinuation->setVisible(run);
    // With continuous adding there is nothing to press: edtContinuationExit saves each number as
    // it is entered.
    bbtnSave->setVisible(!run);
    // Can switch the shop box off but not on again, so a user without right 23 does not gain it by
    // a change of mode.
    cbbShop->setEnabled(cbbShop->isEnabled() && !m_logic.ShopID.isEmpty());
    resize(batch ? 600 : 439, height());
    showRecord();
    showPreview();
    // The focus starts at the prefix for a batch, at the scan box for continuous adding, at the
    // number for a new coupon, and at the amount for a stored one, whose number is locked.
    QWidget* first = batch ? static_cast<QWidget*>(edtPrefix)
                           : (run ? static_cast<QWidget*>(edtContinuation)
                                  : (edtSNID->isEnabled() ? static_cast<QWidget*>(edtSNID)
                                                          : static_cast<QWidget*>(edtMoney)));
    // Put off until the event loop runs, so that the focus is set after the window has been shown.
    // The box is also the timer's context: if it is destroyed first, the call is dropped.
    QTimer::singleShot(0, first, [first] { first->setFocus(); });
}

// Copies the whole record into the boxes, so text not yet passed to storeRecord is overwritten.
void TTicketEdiTForm::showRecord()
{
    // While this is set, the exit handlers of the number and the card return at once, so filling
    // the boxes does not count as the user's input.
    m_showing = true;
    const TClientDataSet& t = m_logic.cdsTicket;
    const auto text = [&t](QStringView f) { return TTicketEditLogic::TextOf(t, f); };
    edtSNID->setText(text(u"F_SNID"));
    const TField* money = t.FindField(u"F_MONEY");
    // A null amount is shown as an empty box, not as 0.00.
    edtMoney->setText(money && !money->IsNull() ? money->AsCurrency().toString(2) : QString());
    dtpStart->setDateTime(TTicketEditLogic::DateTimeOf(t, u"F_STARTDATE"));
    dtpEnd->setDateTime(TTicketEditLogic::DateTimeOf(t, u"F_ENDDATE"));
    dtpSendDate->setDateTime(TTicketEditLogic::DateTimeOf(t, u"F_SENDDATE"));
    // An id missing from the list gives -1, which leaves the box blank instead of showing some
    // other type as if it were the coupon's. The shop below works the same way.
    const int type = cbbType->findData(text(u"F_TYPE"));
    cbbType->setCurrentIndex(type);
    edtSendUser->setText(text(u"F_SENDUSER"));
    const int shop = cbbShop->findText(text(u"F_SENDSHOPID"));
    cbbShop->setCurrentIndex(shop);
    edtClientID->setText(text(u"F_CLIENTID"));
    edtPhone->setText(text(u"F_PHONE"));
    edtName->setText(text(u"F_NAME"));
    edtRemark->setText(text(u"F_REMARK"));
    showKind();
    m_showing = false;
}

// The caption beside the amount comes from the logic along with the kind, so the two are set
// together and agree with the current type.
void TTicketEdiTForm::showKind()
{
    edtKind->setText(m_logic.KindText());
    lblMoney->setText(m_logic.ValueCaption());
}

// The boxes back into the coupon row; the number of a stored coupon stays its own.
void TTicketEdiTForm::storeRecord()
{
    TClientDataSet& t = m_logic.cdsTicket;
    // Fields can be written only in edit or insert state. A new row already in insert state is
    // left so, and a stored one is opened for editing.
    if (t.State() != dsInsert && t.State() != dsEdit)
        t.Edit();
    // Writes a field only when it changes. "abc" over "abc" returns early; "abc" emptied is
    // cleared to null; an empty box over a null field returns early, but over a stored empty
    // string it clears the field, so an empty box ends as null either way.
    const auto put = [&t](QStringView f, const QString& aText) {
        TField* field = t.FindField(f);
        if (!field || (field->AsString() == aText && !(aText.isEmpty() && !field->IsNull())))
            return;
        if (aText.isEmpty())
            field->Clear();
        else
            field->SetAsString(aText);
    };
    if (edtSNID->isEnabled())
        put(u"F_SNID", edtSNID->text().trimmed());
    // Text that does not parse as an amount leaves the value in the record as it was.
    const std::optional<Currency> value = Currency::parse(edtMoney->text().trimmed());
    if (value && t.FieldByName(u"F_MONEY")->AsCurrency() != *value)
        t.FieldByName(u"F_MONEY")->SetAsCurrency(*value);
    const auto putDate = [&t](QStringView f, const QDateTime& aValue) {
        TField* field = t.FindField(f);
        if (field && (field->IsNull() || field->AsDateTime().toDateTime() != aValue))
            field->SetAsDateTime(TDateTime::fromDateTime(aValue));
    };
    // The date boxes pick a day; the time of the stored value stays.
    putDate(u"F_STARTDATE", dtpStart->dateTime());
    putDate(u"F_ENDDATE", dtpEnd->dateTime());
    putDate(u"F_SENDDATE", dtpSendDate->dateTime());
    // No selected shop means the record's shop is unknown to the list or not given; it is kept
    // rather than replaced by an empty text.
    if (cbbShop->currentIndex() >= 0)
        put(u"F_SENDSHOPID", cbbShop->currentText());
    // The card number and the type are not written here: the card goes through LookupMember when
    // its box is left, the type through SetType when it is picked.
    put(u"F_PHONE", edtPhone->text().trimmed());
    put(u"F_NAME", edtName->text().trimmed());
    put(u"F_REMARK", edtRemark->text().trimmed());
}

TTicketEditLogic::Batch TTicketEdiTForm::batch() const
{
    // The values are matched by position, so their order must follow the fields of Batch: prefix,
    // length, start, count. They are passed as typed, without trimming or checking.
    return {edtPrefix->text(), edtLength->text(), edtStart->text(), edtCount->text()};
}

// Rebuilds the list from m_logic.Preview, which is the real store; the count in the title follows
// it.
void TTicketEdiTForm::showPreview()
{
    lstPreview->clear();
    lstPreview->addItems(m_logic.Preview);
    grpPreview->setTitle(u"消费券预览["_s + QString::number(m_logic.Preview.size()) + u"]"_s);
}

void TTicketEdiTForm::BuildBatchPreview()
{
    // The button is off while numbers are being worked out and must come back on both ways out, so
    // an exception switches it on again before it travels further.
    bbtnPreview->setEnabled(false);
    QString number;
    TTicketEditLogic::PreviewStep step = TTicketEditLogic::PreviewStep::Incomplete;
    try {
        step = m_logic.BuildBatchPreview(batch(), number);
    } catch (...) {
        bbtnPreview->setEnabled(true);
        throw;
    }
    bbtnPreview->setEnabled(true);
    // The list is refreshed before any message, so the user reads the message beside the present
    // state of the preview. Incomplete figures bring no message, as they are normal while boxes
    // are still being filled.
    showPreview();
    if (step == TTicketEditLogic::PreviewStep::Exists)
        MsgBox(TicketRecord::coupon(number) + u"已经存在!请重新设置!"_s);
    else if (step == TTicketEditLogic::PreviewStep::TooFew)
        MsgBox(u"此号码长度内的可用【消费券】数量不足！请检查！"_s);
}

// Saves the single coupon or the batch and returns true only if something was stored; in the other
// outcomes the window stays as it is for correction.
bool TTicketEdiTForm::bbtnSaveClick()
{
    storeRecord();
    QString message, number;
    TTicketEditLogic::PreviewStep preview = TTicketEditLogic::PreviewStep::Built;
    // Handed to SaveCoupons so that the logic can put a question without knowing about windows.
    // "No" is the default answer.
    const auto ask = [](const QString& aQuestion) {
        return MsgBox(aQuestion, msgBoxCaption(), MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) ==
               IDYES;
    };
    const auto step =
        m_logic.SaveCoupons(batch(), edtContinuation->text(), ask, message, preview, number);
    using S = TTicketEditLogic::SaveStep;
    switch (step) {
    case S::BatchIncomplete:
        MsgBox(u"开始数字、结尾数字、长度需要输入！"_s);
        edtStart->setFocus();
        return false;
    case S::PrefixTooLong:
        MsgBox(u"号码长度必须比前缀位数大！"_s);
        return false;
    case S::Nothing:
        // Nothing was saved, but the preview list may have changed during the attempt, so it is
        // shown again before the reason is given.
        showPreview();
        if (preview == TTicketEditLogic::PreviewStep::Exists)
            MsgBox(TicketRecord::coupon(number) + u"已经存在!请重新设置!"_s);
        else if (preview == TTicketEditLogic::PreviewStep::TooFew)
            MsgBox(u"此号码长度内的可用【消费券】数量不足！请检查！"_s);
        return false;
    case S::Declined:
        return false;
    case S::Refused:
        MsgBox(u"保存信息时有错误产生，请检查！"_s + message, MB::ICONERROR);
        return false;
    case S::Saved:
        break;
    }
    FlashSavedTip(pnlSaved, Qt::red, 1000);
    switch (m_logic.FormModelState) {
    case TFormModelState::fsAdd:
        // With the box ticked a blank coupon follows. Otherwise the coupon just saved is opened by
        // its id, so pressing save again changes that coupon instead of issuing a second one.
        if (chkSaveAndNew->isChecked()) {
            SeTFormModel(TFormModelState::fsAdd, QString());
            QTimer::singleShot(0, edtSNID, [this] { edtSNID->setFocus(); });
        } else {
            SeTFormModel(TFormModelState::fsAdd, m_logic.SavedID());
            QTimer::singleShot(0, edtMoney, [this] { edtMoney->setFocus(); });
        }
        break;
    case TFormModelState::fsBacthAdd:
        // With these boxes empty, leaving one of them does not build a preview, since length,
        // start and count must all be filled for that.
        for (QLineEdit* e : {edtStart, edtPrefix, edtCount, edtLength})
            e->clear();
        showPreview();
        edtPrefix->setFocus();
        break;
    case TFormModelState::fsContinuation:
        break;
    }
    // Comes after the window has been set up for its next use; a caller that set no handler is
    // skipped.
    if (OnSaved)
        OnSaved();
    return true;
}

// While a box handles its FocusOut, Qt already reports the widget that gets the focus. The exit
// handlers use this to do nothing when the user is on the way to the return button, so closing
// brings no lookup, message or save.
bool TTicketEdiTForm::leavingToReturn() const
{
    return focusWidget() == bbtnReturn;
}

void TTicketEdiTForm::edtSNIDExit()
{
    const QString number = edtSNID->text().trimmed();
    if (m_showing || number.isEmpty() || leavingToReturn() ||
        m_logic.FormModelState != TFormModelState::fsAdd || !edtSNID->isEnabled())
        return;
    QString key;
    // A used number is refused and the focus goes back for another one. An existing unused coupon
    // is opened in place of the new one, its values replacing those in the boxes. An unknown
    // number is free and goes into the record.
    switch (m_logic.LookupNumber(number, key)) {
    case TTicketEditLogic::NumberFound::Used:
        MsgBox(TicketRecord::coupon(number) + u"已存在！并且已经使用过。\r请换个号码"_s);
        edtSNID->setFocus();
        break;
    case TTicketEditLogic::NumberFound::Existing:
        SeTFormModel(TFormModelState::fsAdd, key);
        break;
    case TTicketEditLogic::NumberFound::None:
        storeRecord();
        break;
    }
}

void TTicketEdiTForm::edtClientIDExit()
{
    if (m_showing || leavingToReturn())
        return;
    // The boxes go into the record first because showRecord below refills them from it; without
    // this step a remark or amount just typed would vanish.
    storeRecord();
    if (!m_logic.LookupMember(edtClientID->text())) {
        MsgBox(u"卡号不存在！"_s);
        edtClientID->setFocus();
        return;
    }
    showRecord();
    // Without a card the focus is left to go where the user sent it.
    if (edtClientID->text().trimmed().isEmpty())
        return;
    // Jumps to the first gap the lookup left: no name leads to the name box, a name without a
    // phone to the phone box, and with both filled to the remark.
    if (!edtName->text().isEmpty() && !edtPhone->text().isEmpty())
        edtRemark->setFocus();
    else if (!edtName->text().isEmpty())
        edtPhone->setFocus();
    else
        edtName->setFocus();
}

// Saves one scanned number at once, on Enter or when the box is left. An empty box returns before
// the refocus at the end, which is what lets the user leave the box for the others.
void TTicketEdiTForm::edtContinuationExit()
{
    const QString number = edtContinuation->text().trimmed();
    if (number.isEmpty() || leavingToReturn())
        return;
    QString key;
    // A number counts as free only if the lookup finds none and also returns no key; a key alone
    // is enough to refuse it.
    if (m_logic.LookupNumber(number, key) != TTicketEditLogic::NumberFound::None ||
        !key.isEmpty()) {
        MsgBox(TicketRecord::coupon(number) + u"已经存在!"_s);
    } else {
        // Brings the amount, dates, shop and remark now in the boxes into the record, so a change
        // between two scans counts from the next number on.
        storeRecord();
        QString message, none;
        TTicketEditLogic::PreviewStep preview;
        const auto step = m_logic.SaveCoupons(batch(), number, {}, message, preview, none);
        if (step == TTicketEditLogic::SaveStep::Refused) {
            MsgBox(u"保存信息时有错误产生，请检查！"_s + message, MB::ICONERROR);
        } else if (step == TTicketEditLogic::SaveStep::Saved) {
            FlashSavedTip(pnlSaved, Qt::red, 1000);
            // The box is emptied after a successful save only; a refused number stays there to be
            // read or corrected.
            edtContinuation->clear();
            if (OnSaved)
                OnSaved();
        }
    }
    // Brings the cursor back for the next scan. It is delayed because this may run inside the
    // box's own FocusOut, while the focus is still on its way to another widget.
    QTimer::singleShot(0, edtContinuation, [this] { edtContinuation->setFocus(); });
}

bool TTicketEdiTForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aEvent->type() == QEvent::FocusOut) {
        runGuarded(u"TTicketEdiTForm"_s, [&] {
            // The number, the card and the scan box have their own handlers. Leaving prefix,
            // length or start builds the preview once length, start and count are filled; the
            // prefix may be empty.
            if (aWatched == edtSNID)
                edtSNIDExit();
            else if (aWatched == edtClientID)
                edtClientIDExit();
            else if (aWatched == edtContinuation)
                edtContinuationExit();
            else if ((aWatched == edtPrefix || aWatched == edtLength || aWatched == edtStart) &&
                     !leavingToReturn() && !edtLength->text().trimmed().isEmpty() &&
                     !edtStart->text().trimmed().isEmpty() && !edtCount->text().trimmed().isEmpty())
                BuildBatchPreview();
        });
    }
    // The event is watched, not consumed: the box still has to do its own work on losing the
    // focus.
    return TBaseForm::eventFilter(aWatched, aEvent);
}

void TTicketEdiTForm::keyPressEvent(QKeyEvent* aEvent)
{
    // Return and the keypad's Enter both move to the next box, as Tab does, and are kept from the
    // base form. The scan box is the exception handled first.
    if (aEvent->key() == Qt::Key_Return || aEvent->key() == Qt::Key_Enter) {
        if (focusWidget() == edtContinuation) {
            // A scanner ends each number with Enter: the number is taken where it is.
            runGuarded(u"TTicketEdiTForm"_s, [this] { edtContinuationExit(); });
            // Ends here without focusNextChild, so the focus stays in the scan box for the next
            // number.
            return;
        }
        focusNextChild();
        return;
    }
    TBaseForm::keyPressEvent(aEvent);
}
