/*
 * Edits one member in a dialog. SetID lets m_logic load or start a row, showRecord copies the row
 * into the boxes, and a save runs the other way: storeRecord puts the boxes into the row, then
 * m_logic.Save judges it and answers what the window has to do. The enabled, visible and read-only
 * states set by applyRights and showRecord are also what storeRecord goes by when it decides which
 * boxes may be written. A successful save keeps the window open and calls SetID again, so anything
 * needed from the old row must be taken before it.
 */
#include "ClientEdiTFrm.h"

#include "AppInfo.h"
#include "Camera.h"
#include "CaseHistoryPhotoFrm.h"
#include "ChangePrimaryKeyFrm.h"
#include "ClientFingerPrintsFrm.h"
#include "CommemorateFrm.h"
#include "ControlRoutines.h"
#include "Exception.h"
#include "FieldSelectorFrm.h"
#include "GuardedConnect.h"
#include "InputBox.h"
#include "MemberGateway.h"
#include "MemberRecord.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "ServicePhoto.h"
#include "SharedLookups.h"
#include "SupplementEditFrm.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "report/Report.h"
#include "report/ReportOutput.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace client_edit_frm {

// An absent field reads as empty text, so display tolerates a layout without it; storing, through
// cefField, does not.
QString cefText(const TClientDataSet& d, const char16_t* aField)
{
    const TField* f = d.FindField(QString::fromUtf16(aField));
    return f ? f->AsString() : QString();
}

// cefStoreDate compares box texts with this result, so both must keep the form "yyyy/MM/dd";
// otherwise an untouched box would count as changed.
QString cefDate(const TClientDataSet& d, const char16_t* aField)
{
    const TField* f = d.FindField(QString::fromUtf16(aField));
    if (!f || f->IsNull())
        return QString();
    return f->AsDateTime().date().toString(u"yyyy/MM/dd"_s);
}

QString cefMoment(const TClientDataSet& d, const char16_t* aField)
{
    const TField* f = d.FindField(QString::fromUtf16(aField));
    if (!f || f->IsNull())
        return QString();
    return f->AsDateTime().toDateTime().toString(u"yyyy/MM/dd hh:mm:ss"_s);
}

QString cefMoney(const TClientDataSet& d, const char16_t* aField)
{
    const TField* f = d.FindField(QString::fromUtf16(aField));
    return f && !f->IsNull() ? f->AsCurrency().toString() : QString();
}

// The default serves for an absent field as well as for a null one.
int cefNumber(const TClientDataSet& d, const char16_t* aField, int aDefault)
{
    const TField* f = d.FindField(QString::fromUtf16(aField));
    return f && !f->IsNull() ? f->AsInteger() : aDefault;
}

// A new row is already in insert state and a row changed before is in edit state; both are left as
// they are, so every writer can call this just before it assigns.
void cefEdit(TClientDataSet& d)
{
    if (d.State() != dsEdit && d.State() != dsInsert)
        d.Edit();
}

// The member's field a box stores into. A box whose field the member layout lacks would
// lose what the user typed without a word: that is refused by name, never skipped.
TField* cefField(TClientDataSet& d, const char16_t* aField)
{
    TField* f = d.FindField(QString::fromUtf16(aField));
    if (!f)
        throw Exception(u"会员资料没有字段 %1, 不能保存"_s.arg(QString::fromUtf16(aField)));
    return f;
}

// A box's text into the row only when it differs, so an untouched box sends nothing.
void cefStore(TClientDataSet& d, const char16_t* aField, const QString& aText)
{
    // Looked up before the comparison, so a missing field is reported even when the box is empty.
    TField* f = cefField(d, aField);
    if (f->AsString() == aText)
        return;
    cefEdit(d);
    // An emptied box becomes null in the row, not an empty string.
    if (aText.isEmpty())
        f->Clear();
    else
        f->SetAsString(aText);
}

void cefStoreDate(TClientDataSet& d, const char16_t* aField, const QString& aText)
{
    TField* f = cefField(d, aField);
    // Compared as text, not as a day. With 2024/03/05 in the row, the typed "2024-03-05" differs,
    // is read by the second format below and writes the same day again. An emptied box fits
    // neither format and clears the field.
    if (cefDate(d, aField) == aText.trimmed())
        return;
    QDate date = QDate::fromString(aText.trimmed(), u"yyyy/MM/dd"_s);
    if (!date.isValid())
        date = QDate::fromString(aText.trimmed(), u"yyyy-MM-dd"_s);
    cefEdit(d);
    if (date.isValid())
        f->SetAsDateTime(TDateTime::fromDate(date));
    else
        f->Clear();
}

void cefStoreNumber(TClientDataSet& d, const char16_t* aField, int aValue)
{
    TField* f = cefField(d, aField);
    // Null differs from every number here: storing 0 into a null field writes a real 0.
    if (!f->IsNull() && f->AsInteger() == aValue)
        return;
    cefEdit(d);
    f->SetAsInteger(aValue);
}

// An ID that is not in the list is shown as raw text by an editable box, where cefChosen can pick
// it up again. A fixed box falls back to its first entry for an empty ID and to no selection for
// an unknown one.
void cefSelect(QComboBox* aBox, const QString& aID)
{
    const int i = aBox->findData(aID);
    if (i >= 0)
        aBox->setCurrentIndex(i);
    else if (aBox->isEditable())
        aBox->setEditText(aID);
    else
        aBox->setCurrentIndex(aID.isEmpty() ? 0 : -1);
}

// The counterpart of cefSelect: text that matches no entry of an editable box is itself the value;
// otherwise the value is the data behind the current entry, not its caption.
QString cefChosen(const QComboBox* aBox)
{
    if (aBox->isEditable() && aBox->findText(aBox->currentText()) < 0)
        return aBox->currentText().trimmed();
    return aBox->currentData().toString();
}

} // namespace client_edit_frm

using namespace client_edit_frm;

TClientEdiTForm::TClientEdiTForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"ClientEdiTForm"_s);
    setWindowTitle(u"会员编辑"_s);
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    pgcMain = new QTabWidget(this);
    pgcBalance = new QTabWidget(this);
    // The builders create the boxes that wire, applyRights and the case list below dereference, so
    // they come first.
    buildBasePage();
    buildOtherPage();
    buildPlanPage();
    buildBalancePages();
    top->addWidget(pgcMain, 3);
    top->addWidget(pgcBalance, 1);
    root->addLayout(top, 1);
    buildButtons();
    root->addWidget(pnlSaved);
    wire();
    applyRights();
    if (gSystemParameter.IsShowCaseHistory) {
        m_logic.LoadCaseHistories();
        TClientDataSet& cases = m_logic.CaseHistories();
        for (cases.First(); !cases.Eof(); cases.Next()) {
            const QString name = cases.FieldByName(u"F_NAME")->AsString();
            cbCase->addItem(name);
            cbAnaphylaxis->addItem(name);
        }
    }
    // The swiped code shows as typed; the buttons read "确认" and "取消".
    m_logic.PromptInternalCode = [](const QString& aCaption, QString& ioCode) {
        InputBoxOptions options;
        options.okText = u"确认"_s;
        options.cancelText = u"取消"_s;
        return InputQuery(aCaption, u"卡内码"_s, ioCode, options);
    };
}

// Closing moves the focus out of the boxes: their exits must not run on a window going away.
TClientEdiTForm::~TClientEdiTForm()
{
    const QList<QLineEdit*> edits = findChildren<QLineEdit*>();
    // Cuts the connections from the edit to this window and leaves others alone. The edits are
    // destroyed later, by the base class, when the members their handlers use are already gone.
    for (QLineEdit* e : edits)
        e->disconnect(this);
}

void TClientEdiTForm::AddNewClient(QWidget* aOwner)
{
    if (!CheckRightShowMessage(7))
        return;
    TClientEdiTForm form(aOwner);
    // False is the mode for entering members in series: saveMember then ends on an empty new row
    // instead of reloading the saved card.
    form.SetCanChangeID(false);
    form.SetID(QString());
    form.exec();
}

void TClientEdiTForm::InstallGateway()
{
    // The hook captures nothing, so it may outlive any window. A blank card number means a new
    // member and takes the path that checks right 7.
    memberGateway().EditClient = [](QWidget* aOwner, const QString& aClientID) {
        if (aClientID.trimmed().isEmpty()) {
            AddNewClient(aOwner);
            return;
        }
        TClientEdiTForm form(aOwner);
        form.SetCanChangeID(true);
        form.SetID(aClientID.trimmed());
        form.exec();
    };
}

// Runs once, from the constructor. What is hidden or locked here has a second effect: storeRecord
// skips those boxes, for instance the credit limit, the rebate and the month fee. The enabled
// state of the card type is left to showRecord, because it depends on the row.
void TClientEdiTForm::applyRights()
{
    const TSystemParameter& sys = gSystemParameter;
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    chkNongeneric->setVisible(shop.IsUseNongenericCard);
    chkNongeneric->setEnabled(HasRight(21));
    bbtnSaveAndSupplement->setEnabled(HasRight(9));
    edtRebate->setReadOnly(!HasRight(114));
    edtCanDebtMoney->setEnabled(HasRight(159));
    btnChangeID->setVisible(!shop.IsUseVODMode && !shop.EnableOnlineMemberService);
    btnChangeID->setEnabled(HasRight(112));
    // The two boxes appear in the hair trade's program, recognised by its application name, or
    // wherever case histories are switched on.
    const bool hair = QCoreApplication::applicationName().contains(u"美发"_s);
    for (QWidget* w : std::initializer_list<QWidget*>{cbHairmass, cbAnaphylaxis})
        w->setVisible(hair || sys.IsShowCaseHistory);
    edtCanDebtMoney->setVisible(sys.IsUseCredit);
    bbtnReadCard->setEnabled(sys.IsMoneySaveCard != 0);
    // The parameter is required, but either right is enough: 93 alone opens the plan page and the
    // photo button.
    const bool care = sys.IsShowCaseHistory && (HasRight(93) || HasRight(94));
    btnCasePhoto->setVisible(care);
    pgcMain->setTabVisible(pgcMain->indexOf(tsPlan), care);
    chkWriteCard->setVisible(sys.IsMoneySaveCard == 3);
    // Set whether or not the box is shown, because saveMember reads the check either way.
    chkWriteCard->setChecked(sys.IsSaveDataToICCard != 0);
    chkMonthFee->setVisible(shop.IsOpenSMSMonthFee);
    // Box 14 is F_PRESENTMONEY by its place in the balance list of showRecord. A field inserted
    // before it there moves this number too.
    edtBalance.at(14)->setVisible(sys.EnableClientPresentMoney);
    lblPresentMoney->setVisible(sys.EnableClientPresentMoney);
    lblCardType->setVisible(shop.IsCanModityCardType);
    cbCardType->setVisible(shop.IsCanModityCardType);
}

void TClientEdiTForm::wire()
{
    // One field, two boxes: each shows what the other holds.
    for (auto [from, to] :
         {std::pair{cbHairmass, cbPlanHairmass}, std::pair{cbPlanHairmass, cbHairmass}})
        connect(from, &QComboBox::editTextChanged, to, [to = to](const QString& aText) {
            // Ends the echo: setting the other box raises its own signal, which comes back here,
            // finds equal texts and stops.
            if (to->currentText() != aText)
                to->setEditText(aText);
        });
    guardedConnect(bbtnSave, &QPushButton::clicked, this, [this] { bbtnSaveClick(); });
    guardedConnect(bbtnSaveAndSupplement, &QPushButton::clicked, this,
                   [this] { bbtnSaveAndSupplementClick(); });
    guardedConnect(btnPrintPlan, &QPushButton::clicked, this, [this] { btnPrintPlanClick(); });
    // The index ties together the box, its pick action and the entry of PlanFields, so it is
    // captured by value for each action.
    for (int i = 0; i < edtPlan.size(); ++i) {
        QAction* pick = edtPlan.at(i)->addAction(
            style()->standardIcon(QStyle::SP_FileDialogDetailedView), QLineEdit::TrailingPosition);
        pick->setToolTip(u"选择"_s);
        guardedConnect(pick, &QAction::triggered, this, [this, i] { PlanPickerClick(i); });
    }
    guardedConnect(bbtnReturn, &QPushButton::clicked, this, [this] { reject(); });
    // A new member has no stored number to change. After the dialog the row is loaded again under
    // the new number, so the window does not go on editing under the old one; an empty new key
    // leaves everything as it was.
    guardedConnect(btnChangeID, &QPushButton::clicked, this, [this] {
        if (m_logic.IsNew())
            return;
        TChangePrimaryKeyForm change(this);
        change.SetTableName(u"T_Client"_s);
        change.SetPrimaryName(u"F_ID"_s);
        change.SetOldKey(m_logic.ID());
        change.SetFormName(u"修改会员卡号"_s);
        change.setWindowTitle(u"修改会员卡号"_s);
        change.exec();
        if (!change.NewKey().trimmed().isEmpty())
            SetID(change.NewKey().trimmed());
    });
    guardedConnect(btnCopyOpenID, &QPushButton::clicked, this, [this] {
        if (!m_logic.HasMember())
            return;
        const TClientDataSet& m = m_logic.Client();
        const QStringList lines{u"会员姓名:%1"_s.arg(cefText(m, u"F_NAME")),
                                u"手机号:%1"_s.arg(cefText(m, u"F_MOVETEL")),
                                u"卡号:%1"_s.arg(cefText(m, u"F_ID")),
                                u"OPENID:%1"_s.arg(cefText(m, u"F_OPENID")),
                                u"KIVUSERID:%1"_s.arg(cefText(m, u"F_KIVUSERID"))};
        QGuiApplication::clipboard()->setText(lines.join(u'\n'));
        MsgBox(u"已复制微信相关信息到剪切板"_s);
    });
    guardedConnect(bbtnReadCard, &QPushButton::clicked, this, [this] { bbtnReadCardClick(); });
    guardedConnect(bbtnAwoke, &QPushButton::clicked, this, [this] { bbtnAwokeClick(); });
    guardedConnect(btnCasePhoto, &QPushButton::clicked, this, [this] { btnCasePhotoClick(); });
    guardedConnect(btnPhoto, &QPushButton::clicked, this, [this] { btnPhotoClick(); });
    // Checked before the file dialog opens, so nobody picks a picture for a member without number
    // or name. ImportPhoto repeats the check for itself.
    guardedConnect(btnImport, &QPushButton::clicked, this, [this] {
        if (!takePhoto(QString()))
            return;
        const QString file = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                          u"图片 (*.jpg *.jpeg *.bmp *.png)"_s);
        if (!file.isEmpty())
            ImportPhoto(file);
    });
    guardedConnect(edtID, &QLineEdit::editingFinished, this, [this] { edtIDExit(); });
    // textEdited fires for typing only, so showRecord can fill the box without writing back into
    // the row. The name reaches the row here, at each keystroke, which is why storeRecord does not
    // read this box.
    guardedConnect(edtName, &QLineEdit::textEdited, this, [this](const QString& aText) {
        if (!m_logic.HasMember())
            return;
        cefStore(m_logic.Client(), u"F_NAME", aText.trimmed());
        TMemberRecord::UpdateNameABC(m_logic.Client());
        // The derived short form goes into its own box, because storeRecord later takes F_NAMEABC
        // from there.
        edtNameABC->setText(cefText(m_logic.Client(), u"F_NAMEABC"));
    });
    guardedConnect(edtIntroducer, &QLineEdit::editingFinished, this, [this] { introducerExit(); });
    guardedConnect(edtMoveTel, &QLineEdit::editingFinished, this, [this] { mobileExit(); });
    guardedConnect(edtPassword1, &QLineEdit::textChanged, this,
                   [this](const QString& t) { lblCount1->setText(QString::number(t.size())); });
    guardedConnect(edtPassword2, &QLineEdit::textChanged, this,
                   [this](const QString& t) { lblCount2->setText(QString::number(t.size())); });
    guardedConnect(edtPassword1, &QLineEdit::editingFinished, this, [this] { passwordExit(1); });
    guardedConnect(edtPassword2, &QLineEdit::editingFinished, this, [this] { passwordExit(2); });
    // clicked reports user actions only, so neither showRecord nor the reset below runs this
    // handler again.
    guardedConnect(chkMonthFee, &QCheckBox::clicked, this, [this](bool aOn) {
        if (aOn && edtMoveTel->text().trimmed().isEmpty()) {
            MsgBox(u"请先填写手机号码!"_s);
            chkMonthFee->setChecked(false);
            edtMoveTel->setFocus();
        }
    });
    guardedConnect(cbCardType, &QComboBox::activated, this, [this] {
        if (!m_logic.HasMember() || !CdsDSSM || !CdsDSSM->cdsCardType)
            return;
        // Works on its own copy of the card types: Locate moves the cursor, and the shared data
        // set must keep its position for its other users.
        TClientDataSet types;
        types.SetData(CdsDSSM->cdsCardType->Data());
        if (types.Locate(u"F_ID"_s, OleVariant(cbCardType->currentData().toString()))) {
            cefEdit(m_logic.Client());
            TMemberRecord::ApplyCardType(m_logic.Client(), types);
            showRecord();
        }
    });
    // The logic decides from the chosen name whether the free-text panel belongs to it; the row is
    // then shown again, since the choice may have changed it.
    guardedConnect(cbCase, &QComboBox::textActivated, this, [this](const QString& aName) {
        pnlAdvanced->setVisible(m_logic.ChooseCaseHistory(aName));
        showRecord();
    });
    guardedConnect(pgcBalance, &QTabWidget::currentChanged, this, [this](int aIndex) {
        if (pgcBalance->widget(aIndex) == tsPassword)
            edtPassword1->setFocus();
    });
}

// A failed load redraws as well, so the boxes show what the logic holds now instead of the
// previous member. The difference is that the focus then returns to the card number, where it can
// be edited.
void TClientEdiTForm::SetID(const QString& aID)
{
    if (!m_logic.Load(aID)) {
        showRecord();
        if (edtID->isEnabled())
            edtID->setFocus();
        return;
    }
    showRecord();
}

// Copies the row into the boxes and sets the states that depend on it. setText raises neither
// textEdited nor editingFinished, so the handlers that store or check stay quiet while the boxes
// are filled. Without a member the texts come out empty.
void TClientEdiTForm::showRecord()
{
    const bool has = m_logic.HasMember();
    const bool isNew = m_logic.IsNew();
    const TClientDataSet& m = m_logic.Client();
    const auto text = [&](const char16_t* f) { return has ? cefText(m, f) : QString(); };
    edtID->setText(text(u"F_ID"));
    edtID->setEnabled(isNew && !(gShopWorkerQueueParameter.IsUseCardManger == 1 && !isNew));
    edtName->setText(text(u"F_NAME"));
    edtNameABC->setText(text(u"F_NAMEABC"));
    cbSex->setCurrentText(text(u"F_SEX"));
    lblAutoID->setText(text(u"F_AUTOID"));
    edtDate->setText(has ? cefDate(m, u"F_DATE") : QString());
    cbState->setCurrentText(text(u"F_STATE"));
    cbState->setEnabled(has && m_logic.MayEditState());
    edtBornDate->setText(has ? cefDate(m, u"F_BORNDATE") : QString());
    edtLunaryBornDate->setText(has ? cefDate(m, u"F_LUNARYBORNDATE") : QString());
    for (QLineEdit* e : {edtBornDate, edtLunaryBornDate})
        e->setEnabled(m_logic.MayEditBirthdays());
    cefSelect(cbShop, text(u"F_SHOPID"));
    // Without right 91 a stored member's contacts are masked and cannot be edited.
    const bool contacts = m_logic.MaySeeContacts();
    // The mask replaces the value in the box itself, so storeRecord has to test the same right
    // before it reads these boxes; otherwise the mask would be saved as the address.
    const QString mask = TClientEditLogic::kMask.toString();
    edtAddress->setText(contacts ? text(u"F_ADDRESS") : mask);
    edtMoveTel->setText(contacts ? text(u"F_MOVETEL") : mask);
    edtTelephone->setText(contacts ? text(u"F_TELEPHONE") : mask);
    edtAddress->setReadOnly(!contacts);
    for (QLineEdit* e : {edtMoveTel, edtTelephone}) {
        e->setReadOnly(!contacts);
        e->setEnabled(m_logic.MayEditPhones());
    }
    edtRemark->setText(text(u"F_REMARK"));
    edtQQ->setText(text(u"F_QQ"));
    edtCarID->setText(text(u"F_CARID"));
    cefSelect(cbCardType, text(u"F_CARDTYPEID"));
    // The type of a new member is free to choose; for a stored one it takes right 302.
    cbCardType->setEnabled(isNew || HasRight(302));
    chkNongeneric->setChecked(has && cefNumber(m, u"F_IsNongenericCard", 0) == 1);
    imgPhoto->clear();
    if (has && !text(u"F_PHOTOPATH").isEmpty()) {
        // Only the file name of the stored path counts: "old/1001.jpg" is looked for as 1001.jpg
        // in the current photo folder. A file that cannot be read leaves the picture empty, and
        // saveMember then reports no photo shown.
        const QString file =
            TClientEditLogic::PhotoFolder() + u'/' + QFileInfo(text(u"F_PHOTOPATH")).fileName();
        QPixmap photo(file);
        if (!photo.isNull())
            imgPhoto->setPixmap(photo);
    }

    cefSelect(cbSource, text(u"F_SOURCEID"));
    edtIntroducer->setText(text(u"F_INTRODUCERID"));
    // The name belongs to the number last checked; introducerExit looks it up again.
    lblIntroducerName->clear();
    cefSelect(cbArea, text(u"F_AREAID"));
    cbHairmass->setEditText(text(u"F_HAIRMASS"));
    cbAnaphylaxis->setEditText(text(u"F_ANAPHYLAXIS"));
    cefSelect(cbWorker, text(u"F_WORKERID"));
    edtStartDate->setText(has ? cefDate(m, u"F_STARTDATE") : QString());
    edtEndDate->setText(has ? cefDate(m, u"F_ENDDATE") : QString());
    edtCanDebtMoney->setText(has ? cefMoney(m, u"F_CANDEBTMONEY") : QString());
    // The entry's index is the stored value. A null or absent field counts as 1, and a value
    // outside the range is drawn in: 5 selects entry 2.
    cbWeiXin->setCurrentIndex(has ? qBound(0, cefNumber(m, u"F_IsAllowWeiXinCheckConsume", 1), 2)
                                  : 1);
    const QString openID = text(u"F_OPENID");
    const QString userID = text(u"F_KIVUSERID");
    // Crosses appear only when both IDs are missing. With a KIVUSERID alone the text is just "
    // KIVUSERID √ ", with no mention of the other.
    QString state = openID.isEmpty() && userID.isEmpty() ? u" OPENID × KIVUSERID × "_s : QString();
    if (!openID.isEmpty())
        state += u" OPENID √ "_s;
    if (!userID.isEmpty())
        state += u" KIVUSERID √ "_s;
    lblWeChatState->setText(state);
    btnCopyOpenID->setVisible(!openID.isEmpty() || !userID.isEmpty());

    for (int i = 0; i < edtPlan.size(); ++i)
        edtPlan.at(i)->setText(m_logic.PlanBoxText(TClientEditLogic::PlanFields().value(i)));
    memAdvanced->setPlainText(text(u"F_ADVANCEDPOINT"));
    edtPlanDate->setText(has ? cefMoment(m, u"F_POINTLASTMODITYDATE") : QString());
    edtPlanUser->setText(text(u"F_POINTLASTMODITYUSERNAME"));
    // F_ANAPHYLAXIS feeds two boxes, this one and cbAnaphylaxis. The text "高级病历" in it is what
    // opens the free-text panel.
    cbCase->setCurrentText(text(u"F_ANAPHYLAXIS"));
    pnlAdvanced->setVisible(text(u"F_ANAPHYLAXIS") == u"高级病历"_s);

    // Entry i belongs to box i of edtBalance, so the order must match the boxes. The loop runs
    // over the boxes: a box added beyond these fifteen names would read past the array.
    const char16_t* balance[] = {u"F_CANCOSTMONEY",   u"F_REBATE",       u"F_SERVEREBATE",
                                 u"F_SERVEREBATE1",   u"F_SERVEREBATE2", u"F_SERVEREBATE3",
                                 u"F_GOODSREBATE",    u"F_GOODSREBATE1", u"F_INTEGRAL",
                                 u"F_FIRSTDATE",      u"F_LASTDATE",     u"F_CARDTYPEID",
                                 u"F_ARREARAGEMONEY", u"F_CREDITMONEY",  u"F_PRESENTMONEY"};
    for (int i = 0; i < edtBalance.size(); ++i) {
        const TField* f = has ? m.FindField(QString::fromUtf16(balance[i])) : nullptr;
        QString value;
        if (f && !f->IsNull())
            value = f->DataType() == ftCurrency || f->DataType() == ftFMTBcd
                        ? f->AsCurrency().toString()
                        : (f->DataType() == ftDateTime
                               ? f->AsDateTime().toDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s)
                               : f->AsString());
        edtBalance.at(i)->setText(value);
    }
    chkSmsAwoke->setChecked(has && m.FieldByName(u"F_ISSMSAWOKE")->AsInteger() == 1);
    chkMonthFee->setChecked(has && m.FieldByName(u"F_ISSMSMONTHFEE")->AsInteger() == 1);
    // Passwords are entered for a new member only. The boxes and their tips are emptied at each
    // redraw, so nothing carries over to the next member.
    pgcBalance->setTabVisible(pgcBalance->indexOf(tsPassword), isNew);
    edtPassword1->clear();
    edtPassword2->clear();
    lblTip1->clear();
    lblTip2->clear();
    bbtnAwoke->setEnabled(!isNew);
}

// Moves the boxes into the row without sending it. The conditions repeat the locks of showRecord
// and applyRights, so a value the user could not edit is not written. The name and the plan boxes
// are absent because their handlers have already written them.
void TClientEdiTForm::storeRecord()
{
    if (!m_logic.HasMember())
        return;
    TClientDataSet& m = m_logic.Client();
    cefStore(m, u"F_SEX", cbSex->currentText());
    if (cbState->isEnabled())
        cefStore(m, u"F_STATE", cbState->currentText());
    if (edtBornDate->isEnabled()) {
        cefStoreDate(m, u"F_BORNDATE", edtBornDate->text());
        cefStoreDate(m, u"F_LUNARYBORNDATE", edtLunaryBornDate->text());
    }
    // Without this right the boxes hold the mask, not the member's data.
    if (m_logic.MaySeeContacts()) {
        cefStore(m, u"F_ADDRESS", edtAddress->text().trimmed());
        if (m_logic.MayEditPhones()) {
            cefStore(m, u"F_MOVETEL", edtMoveTel->text().trimmed());
            cefStore(m, u"F_TELEPHONE", edtTelephone->text().trimmed());
        }
    }
    cefStore(m, u"F_NAMEABC", edtNameABC->text().trimmed());
    cefStore(m, u"F_REMARK", edtRemark->text().trimmed());
    cefStore(m, u"F_QQ", edtQQ->text().trimmed());
    cefStore(m, u"F_CARID", edtCarID->text().trimmed());
    if (cbCardType->isVisible() && cbCardType->isEnabled())
        cefStore(m, u"F_CARDTYPEID", cbCardType->currentData().toString());
    if (chkNongeneric->isVisible() && chkNongeneric->isEnabled())
        cefStoreNumber(m, u"F_IsNongenericCard", chkNongeneric->isChecked() ? 1 : 0);
    cefStore(m, u"F_SOURCEID", cefChosen(cbSource));
    // The introducer is set through TMemberRecord rather than as a plain text, so the comparison
    // that cefStore would make is done here.
    if (edtIntroducer->text().trimmed() != cefText(m, u"F_INTRODUCERID")) {
        cefEdit(m);
        TMemberRecord::SetIntroducer(m, edtIntroducer->text());
    }
    cefStore(m, u"F_AREAID", cefChosen(cbArea));
    cefStore(m, u"F_HAIRMASS", cbHairmass->currentText().trimmed());
    cefStore(m, u"F_ANAPHYLAXIS", cbAnaphylaxis->currentText().trimmed());
    cefStore(m, u"F_WORKERID", cbWorker->currentData().toString());
    cefStoreDate(m, u"F_STARTDATE", edtStartDate->text());
    cefStoreDate(m, u"F_ENDDATE", edtEndDate->text());
    if (edtCanDebtMoney->isVisible() && edtCanDebtMoney->isEnabled()) {
        // An empty box counts as 0: emptying a limit of 500 stores 0, while emptying one that is
        // already 0 leaves the row untouched.
        const Currency credit =
            Currency::parse(edtCanDebtMoney->text().trimmed()).value_or(Currency());
        if (m.FieldByName(u"F_CANDEBTMONEY")->AsCurrency() != credit) {
            cefEdit(m);
            m.FieldByName(u"F_CANDEBTMONEY")->SetAsCurrency(credit);
        }
    }
    // Right 114 makes this box read-only rather than disabled, so that is the state to test.
    if (!edtRebate->isReadOnly()) {
        const Currency rebate = Currency::parse(edtRebate->text().trimmed()).value_or(Currency());
        if (m.FieldByName(u"F_REBATE")->AsCurrency() != rebate) {
            cefEdit(m);
            m.FieldByName(u"F_REBATE")->SetAsCurrency(rebate);
        }
    }
    cefStoreNumber(m, u"F_IsAllowWeiXinCheckConsume", cbWeiXin->currentIndex());
    // Anything but 1 counts as off, so an unchecked box over a 0 writes nothing.
    if (chkSmsAwoke->isChecked() != (m.FieldByName(u"F_ISSMSAWOKE")->AsInteger() == 1)) {
        cefEdit(m);
        TMemberRecord::SetSmsAwoke(m, chkSmsAwoke->isChecked());
    }
    if (chkMonthFee->isVisible() &&
        chkMonthFee->isChecked() != (m.FieldByName(u"F_ISSMSMONTHFEE")->AsInteger() == 1)) {
        cefEdit(m);
        TMemberRecord::SetMonthFee(m, chkMonthFee->isChecked());
    }
    cefStore(m, u"F_ADVANCEDPOINT", memAdvanced->toPlainText().trimmed());
}

// Returns a reference to one shared runner, so assigning to it replaces the way the fingerprint
// and recharge windows are run for all editors. The window's other dialogs call exec themselves
// and are not affected.
TClientEdiTForm::DialogRunner& TClientEdiTForm::RunDialog()
{
    static DialogRunner run = [](QDialog& aWindow) { aWindow.exec(); };
    return run;
}

bool TClientEdiTForm::bbtnSaveClick()
{
    if (edtName->text().trimmed().isEmpty()) {
        MsgBox(u"姓名不能为空, 请检查!"_s);
        return false;
    }
    // Number and newness are taken before the save: saveMember loads the row again or starts an
    // empty one, after which the box and IsNew describe that row.
    const QString card = edtID->text().trimmed();
    const bool wasNew = m_logic.IsNew();
    if (!saveMember())
        return false;
    offerFingerPrints(card, wasNew);
    return true;
}

bool TClientEdiTForm::bbtnSaveAndSupplementClick()
{
    const QString card = edtID->text();
    if (edtName->text().trimmed().isEmpty()) {
        MsgBox(u"姓名字段数据异常, 请检查!"_s);
        return false;
    }
    // Remembered before the save for the same reason as in bbtnSaveClick. The fingerprints come
    // first, then the recharge, each for the number as it stood before the save.
    const bool wasNew = m_logic.IsNew();
    if (!saveMember())
        return false;
    offerFingerPrints(card.trimmed(), wasNew);
    if (!card.trimmed().isEmpty())
        openRecharge(card.trimmed());
    return true;
}

void TClientEdiTForm::offerFingerPrints(const QString& aCard, bool aWasNew)
{
    // Fingerprints are offered for a newly created card only, with the parameter on and right 292
    // held.
    if (!gShopWorkerQueueParameter.IsUseClientFingerPrints || !aWasNew || aCard.isEmpty() ||
        !HasRight(292))
        return;
    TClientFingerPrintsForm fingers(this);
    fingers.SetClientID(aCard);
    // The window is built in order to ask it: once it has the number, it is shown only if it holds
    // no prints.
    if (fingers.cdsFingerPrints.IsEmpty())
        RunDialog()(fingers);
}

void TClientEdiTForm::openRecharge(const QString& aCard)
{
    // Online the platform keeps the balance; otherwise the chain's own server.
    std::unique_ptr<TSupplementEdiTOnlineForm> recharge;
    if (gShopWorkerQueueParameter.EnableOnlineMemberService)
        recharge = std::make_unique<TSupplementEdiTOnlineForm>(this);
    else
        recharge = std::make_unique<TSupplementEdiTForm>(this);
    recharge->SetAutoID(QString());
    recharge->SetClientID(aCard);
    // isVisibleTo asks whether the button would show once its window does. Plain isVisible would
    // be false here, because the recharge window has not been shown yet.
    if (recharge->bbtnReadICard->isVisibleTo(recharge.get()) && chkWriteCard->isChecked())
        recharge->bbtnReadICardClick();
    RunDialog()(*recharge);
    recharge.reset();
    // The balance the recharge left.
    SetID(aCard);
}

// Stores the boxes, lets the logic save and carries out its answer: back to the password page,
// focus on the box at fault, or on to the next row. Returns true only when the logic reports the
// member saved, which includes a save with nothing changed.
bool TClientEdiTForm::saveMember()
{
    ServicePhoto().SendTakeOne();
    // Must precede Save, which works on the logic's row and knows the boxes only through the few
    // texts passed beside it.
    storeRecord();
    TClientEditSaveInput in;
    in.CardText = edtID->text();
    in.NameText = edtName->text();
    in.Password1 = edtPassword1->text();
    in.Password2 = edtPassword2->text();
    in.Tip1 = lblTip1->text();
    in.Tip2 = lblTip2->text();
    in.PhotoShown = !imgPhoto->pixmap().isNull();
    in.WriteToCard = chkWriteCard->isChecked();
    // Kept for the notice and the reload below; SetID rewrites the box.
    const QString card = in.CardText.trimmed();
    const TClientEditSaveAnswer a = m_logic.Save(in);
    // The passwords were turned down: their page comes forward with the logic's tips, the repeat
    // is emptied and the first entry is selected for retyping. The other boxes keep what was
    // typed.
    if (a.ShowPasswordPage) {
        pgcBalance->setCurrentWidget(tsPassword);
        edtPassword2->clear();
        lblTip1->setText(a.Tip1);
        lblTip2->setText(a.Tip2);
        edtPassword1->setFocus();
        edtPassword1->selectAll();
        return false;
    }
    if (!a.Saved) {
        // Ends the camera's series as not saved; a real save ends it with 1.
        ServicePhoto().SendEndNew(0);
        focusAfter(a.Focus);
        return false;
    }
    // A save with nothing changed ends the series as not saved.
    ServicePhoto().SendEndNew(a.NothingChanged ? 0 : 1);
    if (!a.Tip.isEmpty()) {
        lblSaved->setText(a.Tip);
        FlashSavedTip(pnlSaved, Qt::red, 1000);
    }
    // Other windows are told only about a real change, and only if someone has set the hook.
    if (!a.NothingChanged && memberGateway().MemberSaved)
        memberGateway().MemberSaved(card);
    pgcMain->setCurrentWidget(tsBase);
    // In edit mode the saved card is read again. In series mode the swiped card's internal code is
    // dropped before the new row starts, so that the next member does not inherit it.
    if (m_logic.CanChangeID) {
        SetID(card);
    } else {
        m_logic.InternalCardId.clear();
        SetID(QString());
    }
    if (edtID->isEnabled())
        edtID->setFocus();
    else
        edtName->setFocus();
    return true;
}

// Turns the logic's answer into a focus. The page is switched first, because a box on a page in
// the background could not show the cursor.
void TClientEdiTForm::focusAfter(TClientEditFocus aFocus)
{
    switch (aFocus) {
    case TClientEditFocus::CardNumber:
        if (edtID->isEnabled()) {
            edtID->setFocus();
            edtID->selectAll();
        }
        break;
    case TClientEditFocus::Name:
        edtName->setFocus();
        break;
    case TClientEditFocus::Introducer:
        pgcMain->setCurrentWidget(tsOther);
        if (edtIntroducer->isEnabled())
            edtIntroducer->setFocus();
        break;
    case TClientEditFocus::Password:
        pgcBalance->setCurrentWidget(tsPassword);
        edtPassword1->setFocus();
        break;
    case TClientEditFocus::None:
        break;
    }
}

// When an edit reports editingFinished on losing the focus, focusWidget() is already the widget
// that gains it. The exit checks use this to let the user leave over a half-filled box without a
// message.
bool TClientEdiTForm::leavingToReturn() const
{
    return QApplication::focusWidget() == bbtnReturn;
}

void TClientEdiTForm::edtIDExit()
{
    if (leavingToReturn() || !edtID->isEnabled())
        return;
    QString text = edtID->text();
    const QString typed = text;
    // The logic may alter the number it is given. A refused number sends the focus back, and
    // nothing is redrawn.
    if (!m_logic.CardNumberLeft(text)) {
        edtID->setFocus();
        return;
    }
    if (m_logic.CanChangeID)
        return;
    // The row was started anew for the number: what was typed in the other boxes stays.
    const QString name = edtName->text();
    showRecord();
    edtName->setText(name);
    // The redraw has filled the box from the row. The number is put in again when the logic
    // altered it, or when the row left the box empty.
    if (text != typed || edtID->text().isEmpty())
        edtID->setText(text.trimmed());
}

void TClientEdiTForm::introducerExit()
{
    // An empty introducer is valid and needs no lookup. Otherwise an unknown number brings the
    // focus back, and a known one shows the member's name beside it.
    const QString id = edtIntroducer->text().trimmed();
    if (id.isEmpty() || leavingToReturn()) {
        lblIntroducerName->clear();
        return;
    }
    QString name;
    if (!TClientEditLogic::IntroducerName(id, name)) {
        lblIntroducerName->clear();
        MsgBox(u"您输入的会员不存在,请检查!"_s);
        edtIntroducer->setFocus();
        return;
    }
    lblIntroducerName->setText(name);
}

void TClientEdiTForm::mobileExit()
{
    // A read-only box holds the mask, which is no telephone number, so it is not checked.
    if (edtMoveTel->isReadOnly() || edtMoveTel->text().isEmpty() || leavingToReturn())
        return;
    if (!TClientEditLogic::ValidMobile(edtMoveTel->text(), stationFolder())) {
        MsgBox(u"请填写正确的手机号码!"_s);
        edtMoveTel->setFocus();
        edtMoveTel->selectAll();
    }
}

// Only sets tips and does not hold the user in the box; saveMember passes the tip texts on to the
// logic, which decides.
void TClientEdiTForm::passwordExit(int aBox)
{
    if (aBox == 1) {
        const int n = int(edtPassword1->text().size());
        if (n > 0)
            lblTip1->setText(n < 6 ? u"最少6个字符"_s : QString());
        return;
    }
    const int n = int(edtPassword2->text().size());
    // Length goes before equality: "abc" in both boxes is reported as too short, "abcdef" against
    // "abcdeg" as different. An empty repeat after a filled first box also counts as different.
    if (n > 0 && n < 6)
        lblTip2->setText(u"最少6个字符"_s);
    else
        lblTip2->setText(edtPassword1->text() != edtPassword2->text() ? u"输入的密码不一致！"_s
                                                                      : QString());
    bbtnSaveAndSupplement->setFocus();
}

void TClientEdiTForm::showEvent(QShowEvent* aEvent)
{
    TBaseForm::showEvent(aEvent);
    // The desk camera's snapshots of this work belong to the member.
    ServicePhoto().SendSetKeyID(ID(), u"修改会员"_s);
    // Leaves the focus alone when another page is in front. On the base page a new member starts
    // at the card number, a stored one at the name.
    if (pgcMain->currentWidget() != tsBase)
        return;
    if (m_logic.IsNew() && edtID->isEnabled())
        edtID->setFocus();
    else
        edtName->setFocus();
}

// Accepting and rejecting both pass through here, so the photo window and the camera's series are
// ended whichever way the dialog finishes.
void TClientEdiTForm::done(int aResult)
{
    if (QWidget* photos = m_casePhotos.data())
        photos->close();
    ServicePhoto().SendEndNew(0);
    TBaseForm::done(aResult);
}

void TClientEdiTForm::keyPressEvent(QKeyEvent* aEvent)
{
    if (aEvent->key() == Qt::Key_Return || aEvent->key() == Qt::Key_Enter) {
        if (QApplication::focusWidget() == edtID)
            ServicePhoto().SendTakeOne();
        // Enter moves on to the next box like Tab. Buttons and multi-line texts are left out,
        // because there Enter has to press or to break the line.
        if (!qobject_cast<QPushButton*>(QApplication::focusWidget()) &&
            !qobject_cast<QPlainTextEdit*>(QApplication::focusWidget())) {
            focusNextChild();
            return;
        }
    }
    // Escape returns to the card number and is kept from the base class, where a dialog would take
    // it as a cancel and close with the typed data.
    if (aEvent->key() == Qt::Key_Escape) {
        if (edtID->isEnabled())
            edtID->setFocus();
        return;
    }
    TBaseForm::keyPressEvent(aEvent);
}

void TClientEdiTForm::keyReleaseEvent(QKeyEvent* aEvent)
{
    if (aEvent->key() == Qt::Key_F11 && (aEvent->modifiers() & Qt::AltModifier)) {
        // Key events do not arrive through guardedConnect, so the guard is applied by hand; an
        // exception must not escape from a Qt event handler.
        runGuarded(u"TClientEdiTForm"_s, [this] { WeChatTestClick(); });
        return;
    }
    if (aEvent->key() == Qt::Key_F11 && !(aEvent->modifiers() & Qt::AltModifier)) {
        MsgBox(u"请点击[其他信息]页签的\"复制OPENID\"按钮"_s);
        return;
    }
    // The key follows the button: where card reading is switched off, F12 goes to the base class.
    if (aEvent->key() == Qt::Key_F12 && bbtnReadCard->isEnabled()) {
        runGuarded(u"TClientEdiTForm"_s, [this] { bbtnReadCardClick(); });
        return;
    }
    TBaseForm::keyReleaseEvent(aEvent);
}

void TClientEdiTForm::PlanPickerClick(int aBox)
{
    const QString field = TClientEditLogic::PlanFields().value(aBox);
    // Not every field need have a list; without an open one the click does nothing.
    const TClientDataSet* list = TClientEditLogic::PlanPickerList(field);
    if (!list || !list->Active())
        return;
    // Starts as the word "null", which is what SetPlanField receives if the selector leaves it
    // alone. The box is rewritten only when the logic accepts the answer, and from the logic's
    // text rather than the raw answer.
    QString answer = u"null"_s;
    ShowFieldSelector(*list, edtPlan.at(aBox)->text(), answer);
    if (m_logic.SetPlanField(field, answer))
        edtPlan.at(aBox)->setText(m_logic.PlanBoxText(field));
}

void TClientEdiTForm::btnPrintPlanClick()
{
    // Stands in when the shared list of points is not available, so that PlanPrintRows can take a
    // reference in either case.
    static const TClientDataSet kNoPoints;
    const TClientDataSet* points = CdsDataSet(&TCdsDSSM::cdsPoint);
    std::unique_ptr<TClientDataSet> rows =
        TClientEditLogic::PlanPrintRows(m_logic.Client(), points ? *points : kNoPoints);
    TReport report(u"frReport"_s);
    report.LoadFromFile(stationFolder() + u"/Report/会员调理.frf"_s);
    report.BindDataSet(u"cdsClient"_s, &m_logic.Client());
    // The report is given bare pointers, so rows has to live until Run has returned.
    report.BindDataSet(u"cdsClientPoint"_s, rows.get());
    TReportJob job;
    job.printerName = TAppInfo(stationFolder() + u'/').PointPrinter();
    TReportOutput::Run(report, job);
    // Makes the station folder current again, so relative paths used after printing start there.
    QDir::setCurrent(stationFolder());
}

void TClientEdiTForm::WeChatTestClick()
{
    // Cancel is the default button, so a careless Enter sends the member nothing.
    if (MsgBox(u"[测试功能]您需要对该会员进行所有微信推送测试吗?\r\n注意:本功能会对会员造成打扰!!!!"
               u"\r\n优先使用KivUserId进行推送"_s,
               u"警告"_s, MB::OKCANCEL | MB::ICONWARNING | MB::DEFBUTTON2) != IDOK)
        return;
    const TClientDataSet& m = m_logic.Client();
    if (TClientEditLogic::TestAllWeChatMessages(cefText(m, u"F_OPENID"),
                                                cefText(m, u"F_KIVUSERID")) < 0)
        MsgBox(u"会员OPENID&KIVUSERID均为空"_s);
}

void TClientEdiTForm::bbtnReadCardClick()
{
    bool close = false;
    bool keepCardFocus = false;
    const bool read = m_logic.ReadCard(close, keepCardFocus);
    // The wish to close goes before the result of the read: the window leaves without a redraw,
    // even if a card was read.
    if (close) {
        reject();
        return;
    }
    if (!read)
        return;
    showRecord();
    if (keepCardFocus)
        edtID->setFocus();
    else
        edtName->setFocus();
}

// Null when no photo window is open.
TCaseHistoryPhotoForm* TClientEdiTForm::CasePhotoForm() const
{
    return qobject_cast<TCaseHistoryPhotoForm*>(m_casePhotos.data());
}

void TClientEdiTForm::bbtnAwokeClick()
{
    // Reminders hang on a stored number, which a new member does not have yet.
    if (m_logic.IsNew() || m_logic.ID().isEmpty())
        return;
    TCommemorateForm form(this);
    form.SetClientId(m_logic.ID());
    form.exec();
}

void TClientEdiTForm::btnCasePhotoClick()
{
    if (edtID->text().trimmed().isEmpty()) {
        MsgBox(u"请先输入编号！"_s);
        edtID->setFocus();
        return;
    }
    // One photo window serves the editor: a second click gives the open one the current number. It
    // deletes itself when closed, and the next click builds another.
    if (!m_casePhotos) {
        auto* photos = new TCaseHistoryPhotoForm(this);
        photos->setAttribute(Qt::WA_DeleteOnClose);
        m_casePhotos = photos;
    }
    CasePhotoForm()->SetClientID(edtID->text().trimmed());
    CasePhotoForm()->show();
}

// The checks before a photo is taken or imported; aFile empty only checks.
bool TClientEdiTForm::takePhoto(const QString& aFile)
{
    // The order of the checks decides which message appears first. Number and name are both needed
    // because the photo's file name is made from them.
    if (gShopWorkerQueueParameter.EnableOnlineMemberService) {
        MsgBox(u"线上会员模式下暂不支持拍照!"_s);
        return false;
    }
    if (edtID->text().trimmed().isEmpty()) {
        MsgBox(u"请先输入编号！"_s);
        edtID->setFocus();
        return false;
    }
    if (edtName->text().trimmed().isEmpty()) {
        MsgBox(u"请先输入姓名！"_s);
        edtName->setFocus();
        return false;
    }
    if (aFile.isEmpty())
        return true;
    // Loaded before anything changes, so an unreadable file leaves the picture and the IsPhoto
    // flag as they were.
    QPixmap photo(aFile);
    if (photo.isNull())
        return false;
    imgPhoto->setPixmap(photo);
    imgPhoto->setVisible(true);
    m_logic.IsPhoto = true;
    return true;
}

// Gives the path where a member's photo is kept, made from the trimmed number and name. Callers
// run takePhoto's checks first and stop on an empty result.
QString clientEditTarget(const QLineEdit* aID, const QLineEdit* aName)
{
    const QString folder = TClientEditLogic::PhotoFolder();
    return TClientEditLogic::PhotoFile(folder, aID->text().trimmed(), aName->text().trimmed());
}

void TClientEdiTForm::btnPhotoClick()
{
    if (!takePhoto(QString()))
        return;
    const QString target = clientEditTarget(edtID, edtName);
    if (target.isEmpty() || !QDir().mkpath(QFileInfo(target).absolutePath()))
        return;
    TVideoForm video;
    video.PhotoPath = target;
    // Both are needed: the camera window has to answer 1 and the file has to be there. Only then
    // is the picture shown and marked for the save.
    if (video.ShowModal() == 1 && QFileInfo::exists(target))
        takePhoto(target);
}

void TClientEdiTForm::ImportPhoto(const QString& aFile)
{
    if (!takePhoto(QString()))
        return;
    const QString target = clientEditTarget(edtID, edtName);
    if (target.isEmpty() || !QDir().mkpath(QFileInfo(target).absolutePath()))
        return;
    // When the chosen file already is the target, removing the target would destroy the source, so
    // the copy is skipped. Otherwise the old photo has to go first, because QFile::copy does not
    // overwrite.
    if (QFileInfo(aFile).absoluteFilePath() != QFileInfo(target).absoluteFilePath()) {
        QFile::remove(target);
        if (!QFile::copy(aFile, target))
            return;
    }
    takePhoto(target);
}
