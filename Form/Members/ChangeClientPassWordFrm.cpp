/*
 * Changes the password of a member's card, either through the station's own server or through the
 * online platform, as EnableOnlineMemberService decides. Leaving the member box runs edtIDExit,
 * which loads the member into the dataset returned by member(); the labels, the checks and both
 * save paths read it from there. Saving checks the right or the old password, then the new one,
 * seals it and calls saveLocal or saveOnline. The dialog closes as accepted only after a
 * successful save. Lookups can re-enter through focus changes, so m_lookingUp guards them.
 */
#include "ChangeClientPassWordFrm.h"
#include "ChangeClientPassWordLogic.h"

#include "AppInfo.h"
#include "GuardedConnect.h"
#include "KivAppInfo.h"
#include "KivDataSetJson.h"
#include "KivSystem.h"
#include "MemberGateway.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "SmsOutbox.h"
#include "TorvixPlatformClient.h"
#include "WindowServices.h"
#include "catalogue/CatalogueDataSets.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "journal/KivLog.h"

#include "Kiv.CashBehavior.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace change_client_password_frm {
namespace {

// The right to force a change; the same code is used for the user's own right and for the
// temporary authorization.
constexpr int kCcpForceRight = 74;

// Empty text stands for a missing field, a closed dataset or one without rows, so callers can read
// the member without testing first.
QString ccpText(const TClientDataSet& aRow, const QString& aField)
{
    const TField* f = aRow.FindField(aField);
    return f && aRow.Active() && !aRow.IsEmpty() ? f->AsString() : QString();
}

// Card passwords travel sealed, as every station seals them.
QString ccpSeal(const QString& aPassword)
{
    return TKivSystem::PowerEncry(aPassword,
                                  TKivAppInfo(stationFolder() + u'/').SettingsCipherKey());
}

// The shared member dataset holds the member for the opener; it gets its layout when a
// reply has to be loaded into it before any read opened it.
void ccpEnsureLayout(TClientDataSet& aMember)
{
    if (aMember.Active())
        return;
    // A throwaway dataset from the catalogue is opened empty, and its Data carries the columns
    // without rows into aMember.
    auto layout = createDataSet(u"TCdsDSSM"_s, u"cdsClient"_s);
    layout->CreateDataSet();
    aMember.SetData(layout->Data());
}

// Every "[卡号]" and "[密码]" of the notice, whatever their letter case.
QString ccpNotice(QString aTemplate, const QString& aCardID, const QString& aPassword)
{
    aTemplate.replace(u"[卡号]"_s, aCardID, Qt::CaseInsensitive);
    aTemplate.replace(u"[密码]"_s, aPassword, Qt::CaseInsensitive);
    return aTemplate;
}

} // namespace
} // namespace change_client_password_frm

using namespace change_client_password_frm;

// SmsSender can be replaced or emptied; notify sends nothing when it is empty.
TChangeClientPassWordForm::TChangeClientPassWordForm(QWidget* parent)
    : QDialog(parent), SmsSender([](const QString& aNumber, const QString& aText) {
          TSmsOutbox::Instance().Send(aNumber, aText, 1);
      })
{
    setObjectName(u"ChangeClientPassWordForm"_s);
    const QString defaultPassword = gSystemParameter.DefaultPassWord;
    setWindowTitle(defaultPassword.isEmpty()
                       ? u"修改会员卡密码  会员默认密码为空"_s
                       : u"修改会员卡密码  会员默认密码为"_s + defaultPassword);
    setFixedSize(440, 360);

    // Makes a box with a live character count beside it, which shows the length typed even where
    // the text is masked: "ab12" shows 4. The inner lambda copies the label pointer, since oCount
    // itself is a reference that ends with this call.
    const auto counted = [this](const QString& aName, bool aMasked, QLabel*& oCount) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(aName);
        if (aMasked)
            edit->setEchoMode(QLineEdit::Password);
        oCount = new QLabel(u"0"_s, this);
        oCount->setMinimumWidth(24);
        connect(edit, &QLineEdit::textChanged, oCount,
                [oCount](const QString& aText) { oCount->setText(QString::number(aText.size())); });
        return edit;
    };
    edtID = counted(u"edtID"_s, false, lblIDCount);
    dblcehClientName = new QComboBox(this);
    dblcehClientName->setObjectName(u"dblcehClientName"_s);
    dblcehClientName->setMaxVisibleItems(10);
    dblcehClientName->hide();
    edtPassword = counted(u"edtPassword"_s, true, lblPasswordCount);
    cbPressure = new QCheckBox(u"强制修改密码"_s, this);
    cbPressure->setObjectName(u"cbPressure"_s);
    edtPassword1 = counted(u"edtPassword1"_s, true, lblPassword1Count);
    edtPassword2 = counted(u"edtPassword2"_s, true, lblPassword2Count);
    bbtnSavePassword = new QPushButton(u"保存新密码"_s, this);
    bbtnSavePassword->setObjectName(u"bbtnSavePassword"_s);
    bbtnCancelPassword = new QPushButton(u"取消(&R)"_s, this);
    bbtnCancelPassword->setObjectName(u"bbtnCancelPassword"_s);
    // Without this, QDialog could make one of these the default button and Enter in a box would
    // press it; keyPressEvent handles Enter instead.
    for (QPushButton* b : {bbtnSavePassword, bbtnCancelPassword})
        b->setAutoDefault(false);

    auto* root = new QVBoxLayout(this);
    auto* find = new QGridLayout;
    find->addWidget(new QLabel(u"会    员"_s, this), 0, 0);
    find->addWidget(edtID, 0, 1);
    // Shares the grid cell of edtID, so showing one and hiding the other swaps them in place.
    find->addWidget(dblcehClientName, 0, 1);
    find->addWidget(lblIDCount, 0, 2);
    root->addLayout(find);

    auto* shown = new QGroupBox(u"会员信息"_s, this);
    auto* sg = new QGridLayout(shown);
    lblCardID = new QLabel(this);
    lblName = new QLabel(this);
    lblMobile = new QLabel(this);
    const std::pair<const char16_t*, QLabel*> rows[] = {
        {u"卡号", lblCardID}, {u"姓名", lblName}, {u"手机", lblMobile}};
    int r = 0;
    for (const auto& [caption, label] : rows) {
        sg->addWidget(new QLabel(QString::fromUtf16(caption), shown), r, 0);
        sg->addWidget(label, r++, 1);
    }
    sg->setColumnStretch(1, 1);
    root->addWidget(shown);

    auto* old = new QGridLayout;
    old->addWidget(new QLabel(u"原 密 码"_s, this), 0, 0);
    old->addWidget(edtPassword, 0, 1);
    old->addWidget(lblPasswordCount, 0, 2);
    old->addWidget(cbPressure, 1, 1);
    root->addLayout(old);

    sgbChange = new QGroupBox(u"请输入新密码"_s, this);
    sgbChange->setObjectName(u"sgbChange"_s);
    auto* cg = new QGridLayout(sgbChange);
    cg->addWidget(new QLabel(u"新 密 码"_s, sgbChange), 0, 0);
    cg->addWidget(edtPassword1, 0, 1);
    cg->addWidget(lblPassword1Count, 0, 2);
    cg->addWidget(new QLabel(u"验证新密码"_s, sgbChange), 1, 0);
    cg->addWidget(edtPassword2, 1, 1);
    cg->addWidget(lblPassword2Count, 1, 2);
    root->addWidget(sgbChange);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbtnSavePassword);
    buttons->addWidget(bbtnCancelPassword);
    root->addLayout(buttons);

    guardedConnect(edtID, &QLineEdit::editingFinished, this, [this] {
        // Leaving for the cancel button looks nobody up.
        if (QApplication::focusWidget() != bbtnCancelPassword)
            edtIDExit();
    });
    guardedConnect(dblcehClientName, &QComboBox::activated, this,
                   [this] { dblcehClientNameExit(); });
    guardedConnect(bbtnSavePassword, &QPushButton::clicked, this,
                   &TChangeClientPassWordForm::bbtnSavePasswordClick);
    connect(bbtnCancelPassword, &QPushButton::clicked, this, &QDialog::reject);
    edtID->setFocus();
}

// The dialog hides itself after this destructor: leaving the member box must find nobody.
TChangeClientPassWordForm::~TChangeClientPassWordForm()
{
    // Members such as m_lookingUp and m_found no longer exist when the base destructor hides the
    // window, so a late focus signal must not reach edtIDExit.
    edtID->disconnect(this);
    dblcehClientName->disconnect(this);
}

TClientDataSet& TChangeClientPassWordForm::member()
{
    if (TClientDataSet* shared = CdsDataSet(&TCdsDSSM::cdsClient))
        return *shared;
    // Static, so the member found by the lookup is still there when the save runs. It also
    // outlives the form, which is why findMember closes it before each search.
    static TClientDataSet own;
    return own;
}

void TChangeClientPassWordForm::keyPressEvent(QKeyEvent* event)
{
    // Enter moves on to the next box, from the old password to the new one.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QWidget* at = QApplication::focusWidget();
        // The force tick box comes between these two in the focus order and would be reached by
        // focusNextChild, so the old password jumps straight to the new one.
        if (at == edtPassword && sgbChange->isVisible())
            edtPassword1->setFocus();
        else if (at != bbtnSavePassword && at != bbtnCancelPassword)
            focusNextChild();
        else if (auto* b = qobject_cast<QPushButton*>(at))
            b->click();
        // Returning here keeps Enter from QDialog, which would otherwise look for a default
        // button.
        return;
    }
    QDialog::keyPressEvent(event);
}

// Searches for the exact id first and only then for similar members. True means one member is
// loaded in member(); false means none is, either because nothing was found or because the user
// still has to choose from the list.
bool TChangeClientPassWordForm::findMember(const QString& aText)
{
    TClientDataSet& m = member();
    // A filter left on the dataset would hide rows and falsify the record counts below.
    m.SetFiltered(false);
    m.Close();
    // Read once: platform is set only when this is true, and both searches rely on the same value
    // before using the pointer.
    const bool online = gShopWorkerQueueParameter.EnableOnlineMemberService;
    TTorvixPlatformClient* platform = nullptr;
    std::unique_ptr<TTorvixPlatformClient> platformOwner;
    if (online) {
        platformOwner = std::make_unique<TTorvixPlatformClient>();
        platform = platformOwner.get();
        // The dataset was closed just above and JSON rows need columns to go into, so the layout
        // is built before the reply is loaded.
        ccpEnsureLayout(m);
        m.EmptyDataSet();
        JsonArrayToDataSet(m, platform->GetClientByID(aText));
    } else {
        m.SetData(TChangeClientPassWordLogic::MemberByID(aText));
    }
    if (m.RecordCount() >= 1)
        return true;
    // With the member box disabled the id is fixed, so no similar members are offered and no
    // message appears.
    if (!edtID->isEnabled())
        return false;
    if (online) {
        m.EmptyDataSet();
        JsonArrayToDataSet(m, platform->GetClientFuzzy(aText));
    } else {
        m.SetData(TChangeClientPassWordLogic::MembersLike(aText.toUpper()));
    }
    if (m.RecordCount() == 1)
        return true;
    if (m.RecordCount() == 0) {
        m.Close();
        MsgBox(u"您输入的会员不存在，请检查后再试！"_s, MB::ICONINFORMATION);
        return false;
    }
    // Several: the cashier chooses one from the list over the member box.
    dblcehClientName->clear();
    for (m.First(); !m.Eof(); m.Next())
        dblcehClientName->addItem(ccpText(m, u"F_ID"_s) + u"  "_s + ccpText(m, u"F_NAME"_s) +
                                      u"  "_s + ccpText(m, u"F_MOVETEL"_s),
                                  ccpText(m, u"F_ID"_s));
    // The list items carry the ids, so the rows are no longer needed. Closing the dataset also
    // means that no member counts as loaded until one is chosen, and a save before that is
    // refused.
    m.Close();
    dblcehClientName->setCurrentIndex(-1);
    dblcehClientName->show();
    // Hiding the focused box can fire its editingFinished; the lookup still running keeps that
    // from starting another one.
    edtID->hide();
    if (isVisible()) {
        dblcehClientName->setFocus();
        dblcehClientName->showPopup();
    }
    return false;
}

void TChangeClientPassWordForm::edtIDExit()
{
    // The server call waits in an event loop: a focus change meanwhile asks nothing twice.
    if (m_lookingUp)
        return;
    const QScopedValueRollback lookingUp(m_lookingUp, true);
    const QString text = edtID->text().trimmed();
    // The focus moves before the server is asked. The guard set above swallows the signal this
    // causes, and the visibility test skips the move when ChangePassword looks the member up
    // before the dialog is shown.
    if (!text.isEmpty() && isVisible() && gSystemParameter.IsMoneySaveCard == 3 &&
        edtPassword->isEnabled())
        edtPassword->setFocus();
    if (text.isEmpty())
        return;
    m_found = findMember(text);
    if (m_found) {
        // Whatever was typed is replaced by the member's own id, so the box and the loaded member
        // agree.
        edtID->setText(ccpText(member(), u"F_ID"_s));
    } else {
        // While the list of several members is open, the focus must stay on it and not return to
        // the box it covers.
        if (isActiveWindow() && !dblcehClientName->isVisible())
            edtID->setFocus();
        if (!dblcehClientName->isVisible())
            member().Close();
    }
    // Runs after a failed lookup too: the closed dataset reads as empty text and so clears the
    // previous member's labels.
    showMember();
}

void TChangeClientPassWordForm::dblcehClientNameExit()
{
    const QString id = dblcehClientName->currentData().toString();
    dblcehClientName->hide();
    edtID->show();
    // The chosen id goes through the normal lookup as if typed. The box is swapped back first,
    // because edtIDExit takes a visible list to mean that a choice is still pending.
    edtID->setText(id);
    edtIDExit();
    if (m_found)
        edtPassword->setFocus();
}

void TChangeClientPassWordForm::showMember()
{
    const TClientDataSet& m = member();
    lblCardID->setText(ccpText(m, u"F_ID"_s));
    lblName->setText(ccpText(m, u"F_NAME"_s));
    lblMobile->setText(ccpText(m, u"F_MOVETEL"_s));
}

// Checks, in order, that an id was entered, that a member is loaded and that the old password is
// right. aID is tested only for being blank; the password is checked against the loaded member's
// F_ID.
bool TChangeClientPassWordForm::VerifyCardID(const QString& aID, const QString& aPassword,
                                             QString& oMessage)
{
    oMessage.clear();
    if (aID.trimmed().isEmpty()) {
        oMessage = u"对不起！请先刷卡！"_s;
        return false;
    }
    const TClientDataSet& m = member();
    if (!m.Active() || m.IsEmpty()) {
        oMessage = u"该会员不存在！"_s;
        return false;
    }
    if (gShopWorkerQueueParameter.EnableOnlineMemberService)
        return true; // the platform checks the old password it is sent with the change
    QString why;
    if (!TChangeClientPassWordLogic::CheckPassword(ccpText(m, u"F_ID"_s), aPassword, why)) {
        oMessage = u"原始密码错误！"_s;
        return false;
    }
    return true;
}

void TChangeClientPassWordForm::bbtnSavePasswordClick()
{
    bbtnSavePassword->setEnabled(false);
    // Gives the button back on each way out of the handler, early returns included. It is disabled
    // meanwhile so that a second click during a server call cannot start another save.
    struct Enable
    {
        QPushButton* b;
        ~Enable() { b->setEnabled(true); }
    } enableAgain{bbtnSavePassword};

    const QString id = edtID->text().trimmed();
    // A forced change needs the right, or a temporary authorization when the user lacks it, and
    // skips the old password. It also skips VerifyCardID, so the test for a loaded member is
    // repeated in this branch.
    if (cbPressure->isChecked()) {
        if (!HasRight(kCcpForceRight) &&
            !TCashBehavior::RequestTempAuthorization(kCcpForceRight, u"强制修改密码"_s,
                                                     u"会员卡号:"_s + edtID->text(), false)) {
            MsgBox(u"您没有[强制修改会员密码]的权限!"_s, MB::ICONINFORMATION);
            return;
        }
        if (!member().Active() || member().IsEmpty()) {
            MsgBox(u"该会员不存在！"_s, MB::ICONINFORMATION);
            return;
        }
    } else {
        QString message;
        if (!VerifyCardID(id, edtPassword->text(), message)) {
            MsgBox(message, MB::ICONINFORMATION);
            // The focus follows the message text, so this wording has to stay identical to the one
            // VerifyCardID sets.
            if (message == u"原始密码错误！"_s)
                edtPassword->setFocus();
            else if (edtID->isEnabled())
                edtID->setFocus();
            return;
        }
    }
    // Compared exactly, without trimming, so a trailing blank or a different letter case counts as
    // a mismatch.
    if (edtPassword1->text() != edtPassword2->text()) {
        MsgBox(u"你的新密码和验证密码不一致，请检查！"_s, MB::ICONERROR);
        edtPassword1->setFocus();
        return;
    }
    // An empty password is allowed, but only after a question whose default answer is No, so a
    // stray Enter does not remove the password.
    if (edtPassword1->text().isEmpty() &&
        MsgBox(u"您没有输入新密码，要继续吗？"_s, msgBoxCaption(),
               MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES) {
        edtPassword->setFocus();
        return;
    }
    const QString sealed = ccpSeal(edtPassword1->text());
    // A failed save returns false, which leaves the dialog open with the entries in place.
    if (gShopWorkerQueueParameter.EnableOnlineMemberService ? saveOnline(sealed)
                                                            : saveLocal(sealed))
        accept();
}

bool TChangeClientPassWordForm::saveLocal(const QString& aSealed)
{
    TClientDataSet& m = member();
    const QString id = ccpText(m, u"F_ID"_s);
    // The journal row goes with the change, in the server's one transaction.
    TKivLog::Start();
    const OleVariant journal =
        TKivLog::GetDataUploadLog(u"T_CLIENT"_s, id, u"修改会员资料"_s, u"/会员密码修改"_s);
    QString message;
    const bool forced = cbPressure->isChecked();
    // When forced, the old password is sent empty together with the flag, whatever the box
    // contains.
    if (!TChangeClientPassWordLogic::ChangePassword(id, forced ? QString() : edtPassword->text(),
                                                    aSealed, forced, journal, message)) {
        MsgBox(u"保存信息时有错误产生，请检查！"_s + message, MB::ICONERROR);
        return false;
    }
    MsgBox(u"修改密码成功！"_s, MB::ICONINFORMATION);
    // Only reached after the server accepted the change, so no notice goes out for a password that
    // was not stored.
    notify(edtPassword1->text());
    return true;
}

bool TChangeClientPassWordForm::saveOnline(const QString& aSealed)
{
    TClientDataSet& m = member();
    // Edit needs a current row; both branches of the save handler have already refused a closed or
    // empty dataset.
    m.Edit();
    m.FieldByName(u"F_PASSWORD"_s)->SetAsString(aSealed);
    m.Post();
    QJsonObject sent = DataSetToJsonObject(m);
    // No station holds the member's password to compare: the platform is sent the old one as
    // typed (sealed) to check, or that the change is forced by a user allowed to force it.
    const bool forced = cbPressure->isChecked();
    sent.insert(u"forced"_s, forced);
    sent.insert(u"oldPassword"_s, forced ? QString() : ccpSeal(edtPassword->text()));
    const QJsonObject reply = TTorvixPlatformClient().ChangePassword(sent);
    // An empty reply means the change failed. The member row is then kept, so saving can be tried
    // again without a new lookup.
    if (!reply.isEmpty()) {
        m.EmptyDataSet();
        JsonObjectToDataSet(m, reply);
        m.First();
    }
    // The sealed text does not stay in the station's copy of the member.
    if (m.Active() && !m.IsEmpty()) {
        m.Edit();
        m.FieldByName(u"F_PASSWORD"_s)->SetAsString(QString());
        m.Post();
        // Merging the log makes the blanked password part of the row's unchanged state. Otherwise
        // it would remain a pending edit that a later save of this dataset could send.
        m.MergeChangeLog();
    }
    if (reply.isEmpty()) {
        MsgBox(u"修改失败!"_s, MB::ICONERROR);
        return false;
    }
    MsgBox(u"修改密码成功！"_s, MB::ICONINFORMATION);
    return true;
}

void TChangeClientPassWordForm::notify(const QString& aPassword)
{
    const TClientDataSet& m = member();
    const TAppInfo settings(stationFolder() + u'/');
    // The notice needs the member's own consent flag, the station setting and a sender; if one is
    // lacking, nothing is sent and nothing is reported.
    if (ccpText(m, u"F_ISSMSAWOKE"_s) != u"1"_s || !settings.IsUpdatePass() || !SmsSender)
        return;
    SmsSender(ccpText(m, u"F_MOVETEL"_s),
              ccpNotice(settings.UpdatePass(), ccpText(m, u"F_ID"_s), aPassword));
}

bool TChangeClientPassWordForm::ChangePassword(QWidget* aOwner, const QString& aClientID)
{
    TChangeClientPassWordForm form(aOwner);
    // A given id is looked up before the dialog is shown, so the member's details are already
    // there when it opens. An empty id leaves the box for the user to fill.
    if (!aClientID.isEmpty()) {
        form.edtID->setText(aClientID);
        form.edtIDExit();
    }
    // True only when a password was saved; cancelling or closing the window gives false.
    return form.exec() == QDialog::Accepted;
}

void TChangeClientPassWordForm::InstallGateway()
{
    memberGateway().ChangePassword = [](QWidget* aOwner, const QString& aClientID) {
        return ChangePassword(aOwner, aClientID);
    };
}
