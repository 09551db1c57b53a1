/*
 * Lets a second user grant a right for one action, by password or by finger.
 * RequestTempAuthorization opens the window, whose constructor creates a one-row dataset that the
 * setters fill with the right, the calling form and a summary. Both ways of identifying end in a
 * server check that yields a TAccreditAnswer; apply() then either saves the row and accepts the
 * dialog, or puts the focus where the user should try again. The logic class works on datasets
 * passed to it, while TAccreditFingers hides which kind of finger device is in use.
 */
#include "TempLoginFrm.h"

#include "LoginFrm.h"
#include "MainFrm.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "Exception.h"
#include "FingerPrint.h"
#include "GuardedConnect.h"
#include "IniSetting.h"
#include "Kiv.Logger.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/PopedomClient.h"
#include "proxies/TempAccreditRuleClient.h"
#include "proxies/UserRuleClient.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

// Written by apply() once a grant is saved and not cleared by a refusal, so it belongs to the
// current request only after RequestTempAuthorization returned true.
QString TempAccreditUserName;

namespace {

// The user name box remembers its last text between windows.
constexpr IniSetting<IniKind::Text> kTempLoginUserName{u"GridIni/TempLogin.ini", u"TTempLoginForm",
                                                       u"edtUserName", u""};

// What the server's states mean in the boxes of the window.
enum AccreditState
{
    // These numbers are compared with the state that CheckUserAccredit fills in, so they must stay
    // equal to the server's values.
    AccreditHeld = 0,
    AccreditNoSuchUser = 1,
    AccreditWrongPassword = 2,
    AccreditStopped = 3,
    AccreditNotHeld = 4
};

// The message box is closed before the answer is returned, so apply() moves the focus only after
// the user has read the text.
TAccreditAnswer tempLoginRefused(const QString& aText, TAccreditField aFocus)
{
    MsgBox(aText, msgBoxCaption(), MB::ICONINFORMATION);
    return {false, aFocus};
}

// The server's answer for aUser; a right number that is no right (0) is never held, and
// the server then checks only the password so that its refusals keep their order.
int tempLoginServerState(const QString& aUser, const QString& aPassword, int aPopedom,
                         bool aByFingerPrint)
{
    // This start value decides the message if the call refuses without setting a state.
    int state = AccreditNoSuchUser;
    const bool held = TUserRuleClient().CheckUserAccredit(aUser, aPassword, std::max(aPopedom, 0),
                                                          aByFingerPrint, state);
    // With aPopedom 0 and a correct password the server may answer "held", but no right was asked
    // for, so the result is AccreditNotHeld.
    if (held && aPopedom <= 0)
        return AccreditNotHeld;
    if (held)
        return AccreditHeld;
    // A refusal with state 0 contradicts itself, and -1 or 5 lie outside the enumeration. All of
    // them are logged and end as "not held", so an odd answer can't become a grant.
    if (state == AccreditHeld || state < 0 || state > AccreditNotHeld) {
        TKivLogger::Log(SynLogLevel::sllError,
                        u"TTempLoginForm: unexpected answer state %1"_s.arg(state));
        return AccreditNotHeld;
    }
    return state;
}

// Called only after the server confirmed the right. The user name written here is what apply()
// later publishes in TempAccreditUserName.
void tempLoginGrant(TClientDataSet& aRow, const QString& aUser)
{
    aRow.SetFieldValue(u"F_ACCREDITTYPE", OleVariant(u"用户授权"_s));
    aRow.SetFieldValue(u"F_USERNAME", OleVariant(aUser));
}

QLabel* tempLoginLabel(QWidget* parent, const QString& name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

// Returned by reference so that the way the window is run can be replaced, for example by a
// function that fills the boxes and answers without a user.
TAccreditModalRunner& AccreditModalRunner()
{
    static TAccreditModalRunner runner = [](QDialog& aForm) { return aForm.exec(); };
    return runner;
}

bool RequestTempAuthorization(int aPopedom, const QString& aFromForm, const QString& aSummary,
                              bool aShowFailMessage)
{
    const auto refused = [aShowFailMessage] {
        if (aShowFailMessage)
            MsgBox(u"对不起, 授权失败!"_s, msgBoxCaption(), MB::ICONINFORMATION);
        return false;
    };
    // With the switch off no window is built and no server is asked.
    if (!gShopWorkerQueueParameter.IsTempAccredit)
        return refused();
    TTempLoginForm form(nullptr);
    // The setters write into the row that the constructor created. If SetPopedom rejects the right
    // it has already told the user, and the window still opens, but with right 0, for which every
    // check ends in a refusal.
    form.SetPopedom(aPopedom);
    form.SetFromForm(aFromForm);
    form.SetSummary(aSummary);
    form.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Closed without a grant: the same refusal as with the switch off.
    return AccreditModalRunner()(form) == QDialog::Accepted || refused();
}

// ---------------------------------------------------------------------------------------

TAccreditFingers::~TAccreditFingers()
{
    // The identifier's callback holds a pointer to this object, so identification must stop before
    // the members go.
    if (m_identifier && m_identifier->Running())
        m_identifier->Stop();
}

void TAccreditFingers::status(TFingerStatus aStatus)
{
    if (OnStatus)
        OnStatus(aStatus);
}

// Device 1 compares fingers itself and reports a number; with any other value the reader hands
// over a comparer and the form does the matching. If the engine can't be loaded, the template
// table is null or the reader fails to start, the status ends as Offline and the password way
// remains.
void TAccreditFingers::Start(int aDevice, TClientDataSet* aTemplates, const QString& aWhere)
{
    status(TFingerStatus::Offline);
    if (aDevice == 1) {
        m_identifier = CreateFingerPrintIdentifier();
        if (!m_identifier->LoadEngine() || !aTemplates) {
            m_identifier.reset();
            return;
        }
        // Each template carries its record number, which the form later passes to SetRecNo to find
        // the user. The table must therefore keep its order while the window is open, or a finger
        // would lead to another user's record.
        QList<std::pair<int, QString>> templates;
        if (aTemplates->Active()) {
            for (aTemplates->First(); !aTemplates->Eof(); aTemplates->Next())
                templates.append(
                    {aTemplates->RecNo(), aTemplates->FieldValue(u"F_FINGERPRINT").toString()});
        }
        m_identifier->SetTemplates(templates);
        status(TFingerStatus::Online);
        m_identifier->Start([this, aWhere](int aIndex) {
            // -1: no template matched; nothing happens.
            if (aIndex < 0 || !OnIdentified)
                return;
            runGuarded(aWhere + u".FindOtherBackGround"_s, [&] { OnIdentified(aIndex); });
        });
        return;
    }
    m_reader = CreateFingerPrintReader();
    // The handlers are set before StartCapture so that the first touch already finds them.
    m_reader->OnFingerTouch = [this] { status(TFingerStatus::Scanning); };
    m_reader->OnFingerGone = [this] { status(TFingerStatus::Online); };
    m_reader->OnCaptured = [this, aWhere](const IFingerComparer& aComparer) {
        if (OnCaptured)
            runGuarded(aWhere + u".DPFingerPrintReader1Captured"_s, [&] { OnCaptured(aComparer); });
    };
    try {
        m_reader->StartCapture();
        status(TFingerStatus::Online);
    } catch (const Exception& e) {
        // The failure text goes to the owner first; dropping the reader afterwards leaves this
        // object without a device.
        if (OnFailure)
            OnFailure(TTempLoginLogic::ReaderFailure(e.message()));
        status(TFingerStatus::Offline);
        m_reader.reset();
    }
}

// ---------------------------------------------------------------------------------------

void TTempLoginLogic::CreateTempAccredit(TClientDataSet& aRow, bool aByUser)
{
    // The row stays in insert state after Append, so the setters and checks can go on writing
    // fields until Save posts it. F_ID is filled only in Save. With aByUser false the row also has
    // a field for a worker.
    aRow.AddFieldDef(u"F_ID"_s, ftString, 30, true);
    aRow.AddFieldDef(u"F_DATETIME"_s, ftDateTime, 0, true);
    aRow.AddFieldDef(u"F_SHOPID"_s, ftString, 10);
    aRow.AddFieldDef(u"F_USERID"_s, ftString, 50, true);
    aRow.AddFieldDef(u"F_USERNAME"_s, ftString, 50, aByUser);
    aRow.AddFieldDef(u"F_POPEDOMNAME"_s, ftString, 30);
    aRow.AddFieldDef(u"F_FORM"_s, ftString, 100);
    aRow.AddFieldDef(u"F_SUMMARY"_s, ftString, 200);
    aRow.AddFieldDef(u"F_REMARK"_s, ftString, 200);
    aRow.AddFieldDef(u"F_ACCREDITTYPE"_s, ftString, 20);
    if (!aByUser)
        aRow.AddFieldDef(u"F_WORKERID"_s, ftString, 100);
    aRow.CreateDataSet();
    aRow.Append();
}

QString TTempLoginLogic::PopedomName(TClientDataSet& aPopedoms, int aPopedom)
{
    // An unloaded table and an unknown right both give an empty name, which SetPopedom treats
    // alike.
    if (!aPopedoms.Active() || !aPopedoms.Locate(u"F_VALUE"_s, OleVariant(aPopedom)))
        return QString();
    return aPopedoms.FieldValue(u"F_NAME").toString();
}

QString TTempLoginLogic::PopedomCaption(const QString& aName)
{
    return u"获取权限<"_s + aName + u'>';
}

int TTempLoginLogic::CentredLeft(int aWindowWidth, int aTextWidth)
{
    // A text of 100 in a window of 400 starts at 150. A text as wide as the window or wider starts
    // at 0, never at a negative position.
    return aTextWidth >= aWindowWidth ? 0 : (aWindowWidth - aTextWidth) / 2;
}

// Returns the right the form should keep, or 0 after telling the user why not. The row and
// oCaption are touched only once the name is known, so a rejected right leaves both as they were.
int TTempLoginLogic::SetPopedom(TClientDataSet& aPopedoms, TClientDataSet& aRow, int aPopedom,
                                QString& oCaption)
{
    if (aPopedom <= 0) {
        MsgBox(u"权限值设置错误!"_s, msgBoxCaption(), MB::ICONINFORMATION);
        return 0;
    }
    const QString name = PopedomName(aPopedoms, aPopedom);
    if (name.isEmpty()) {
        MsgBox(u"系统中无此权限,请升级!"_s, msgBoxCaption(), MB::ICONINFORMATION);
        return 0;
    }
    oCaption = PopedomCaption(name);
    aRow.SetFieldValue(u"F_POPEDOMNAME", OleVariant(name));
    // This is the time the right was requested, not the time it was granted.
    aRow.SetFieldValue(u"F_DATETIME", OleVariant(Clock::now()));
    // F_USERID takes the global gUserName, while F_USERNAME later receives the user who grants the
    // right.
    aRow.SetFieldValue(u"F_USERID", OleVariant(gUserName));
    if (!gShopID.isEmpty())
        aRow.SetFieldValue(u"F_SHOPID", OleVariant(gShopID));
    return aPopedom;
}

TAccreditAnswer TTempLoginLogic::PasswordCheck(TClientDataSet& aRow, int aPopedom,
                                               const QString& aUser, const QString& aPassword)
{
    // Empty boxes are refused here, without a call to the server.
    if (aUser.isEmpty() || aPassword.isEmpty())
        return tempLoginRefused(u"用户名或密码为空,请重新输入!"_s, TAccreditField::UserName);
    switch (tempLoginServerState(aUser, aPassword, aPopedom, false)) {
    case AccreditHeld:
        tempLoginGrant(aRow, aUser);
        return {true, TAccreditField::None};
    case AccreditNoSuchUser:
        return tempLoginRefused(u"用户不存在!"_s, TAccreditField::UserName);
    case AccreditWrongPassword:
        // The only refusal that sends the focus to the password box; the others question the user
        // name.
        return tempLoginRefused(u"密码错误,请重新输入!"_s, TAccreditField::Password);
    case AccreditStopped:
        return tempLoginRefused(u"用户已停用,请重新输入!"_s, TAccreditField::UserName);
    default:
        return tempLoginRefused(u"用户没有此权限,请重新输入!"_s, TAccreditField::UserName);
    }
}

TAccreditAnswer TTempLoginLogic::FingerPrintCheck(TClientDataSet& aRow, int aPopedom,
                                                  const QString& aUser)
{
    // The password is empty because the finger has already identified the user; the last argument
    // tells the server so.
    switch (tempLoginServerState(aUser, QString(), aPopedom, true)) {
    case AccreditHeld:
        tempLoginGrant(aRow, aUser);
        MarkFingerPrint(aRow, u"用户授权"_s);
        return {true, TAccreditField::None};
    case AccreditNoSuchUser:
        return tempLoginRefused(u"用户[%1]不存在!"_s.arg(aUser), TAccreditField::UserName);
    case AccreditWrongPassword:
        // The server takes a finger only where its setting lets it; the password way stays.
        return tempLoginRefused(u"服务器未启用指纹授权,请输入用户名和密码!"_s,
                                TAccreditField::UserName);
    case AccreditStopped:
        return tempLoginRefused(u"用户[%1]已停用,请重新输入!"_s.arg(aUser),
                                TAccreditField::UserName);
    default:
        return tempLoginRefused(u"用户[%1]没有此权限,请重新输入!"_s.arg(aUser),
                                TAccreditField::UserName);
    }
}

void TTempLoginLogic::MarkFingerPrint(TClientDataSet& aRow, const QString& aKind)
{
    // The mark goes in front of the remark already there: "abc" with kind "用户授权" becomes
    // "|指纹认证|用户授权|abc".
    aRow.SetFieldValue(u"F_REMARK", OleVariant(u"|指纹认证|"_s + aKind + u'|' +
                                               aRow.FieldValue(u"F_REMARK").toString()));
}

// Fetches a new ID, posts the row and sends its delta. Success means an error count of 0; an
// exception counts as at least one error, so it can't pass for a saved grant. After a failure the
// message is shown and the row is left editable.
bool TTempLoginLogic::Save(TClientDataSet& aRow)
{
    int errorCount = 0;
    QString message;
    try {
        aRow.SetFieldValue(u"F_ID", OleVariant(TAutoIDRuleClient().GetNewStringIDByShop(
                                        TempAccreditTable, gShopID)));
        aRow.Post();
        TTempAccreditRuleClient().Save(aRow.Delta(), errorCount, message);
    } catch (const Exception& e) {
        // A call that did not reach the server is a failed save like any other: the
        // window stays open for another try.
        errorCount = std::max(errorCount, 1);
        message = e.message();
    }
    if (errorCount == 0)
        return true;
    MsgBox(u"保存错误:"_s + message, msgBoxCaption(), MB::ICONERROR);
    // If Post had succeeded, the row is no longer being edited, and the next try could not set
    // F_ID. If the ID call failed before Post, the row is still open and nothing is needed.
    if (aRow.State() == dsBrowse)
        aRow.Edit();
    return false;
}

QString TTempLoginLogic::ReaderFailure(const QString& aError)
{
    // Tells the cases apart by the Chinese system text for an unregistered class; any other
    // wording is reported as "not connected". The leading spaces separate the text from the window
    // title it is appended to.
    return aError.contains(u"没有注册类"_s) ? u"  指纹仪驱动未安装"_s : u"  指纹仪未连接"_s;
}

void TTempLoginLogic::ShowStatus(QLabel* aPicture, TFingerStatus aStatus)
{
    // Indexed by the numeric value of TFingerStatus, so rows and enumerators must keep the same
    // order, and a new status needs its own row.
    static const struct
    {
        const char16_t* text;
        const char16_t* colour;
    } looks[] = {{u"指纹仪\n离线", u"#808080"},
                 {u"请按\n指纹", u"#0000ff"},
                 {u"正在\n扫描", u"#ff8000"},
                 {u"验证\n通过", u"#008000"},
                 {u"验证\n失败", u"#ff0000"}};
    const auto& look = looks[int(aStatus)];
    aPicture->setText(QString::fromUtf16(look.text));
    // One arg() call fills both places of %1, so border and text share the colour.
    aPicture->setStyleSheet(u"border: 2px solid %1; color: %1; border-radius: 8px;"_s.arg(
        QString::fromUtf16(look.colour)));
}

QString TTempLoginLogic::StationPath(const QString& aAppPath)
{
    // An explicit folder wins, then the main window's, and the executable's folder serves when
    // there is neither.
    if (!aAppPath.isEmpty())
        return TAppInfo::WithTrailingSlash(aAppPath);
    if (MainForm)
        return TAppInfo::WithTrailingSlash(MainForm->AppPath());
    return TAppInfo::ExecutableFolder();
}

// ---------------------------------------------------------------------------------------

TTempLoginForm::TTempLoginForm(QWidget* parent, const QString& aAppPath)
    : TBaseForm(parent), m_appPath(TTempLoginLogic::StationPath(aAppPath)),
      m_accredit(std::make_unique<TClientDataSet>())
{
    setObjectName(u"TempLoginForm"_s);
    setWindowTitle(u"获取临时用户权限"_s);
    setFixedSize(400, 210);

    lblPopedom = tempLoginLabel(this, u"lblPopedom"_s, QString());
    QFont bold = lblPopedom->font();
    bold.setBold(true);
    lblPopedom->setFont(bold);
    imgStatus = tempLoginLabel(this, u"imgStatus"_s, QString());
    imgStatus->setGeometry(20, 55, 90, 90);
    imgStatus->setAlignment(Qt::AlignCenter);
    lblUserName = tempLoginLabel(this, u"lblUserName"_s, u"用户名:"_s);
    lblPassword = tempLoginLabel(this, u"lblPassword"_s, u"密  码:"_s);
    edtUserName = new QLineEdit(this);
    edtUserName->setObjectName(u"edtUserName"_s);
    edtPassword = new QLineEdit(this);
    edtPassword->setObjectName(u"edtPassword"_s);
    edtPassword->setEchoMode(QLineEdit::Password);
    btnOK = new QPushButton(u"确 定"_s, this);
    btnOK->setObjectName(u"btnOK"_s);
    btnCancel = new QPushButton(u"取 消"_s, this);
    btnCancel->setObjectName(u"btnCancel"_s);
    // Without this QDialog would click a button on Enter; eventFilter decides what Enter does
    // instead.
    for (QPushButton* b : {btnOK, btnCancel})
        b->setAutoDefault(false);

    const bool fingers = gShopWorkerQueueParameter.IsUseFingerPrints;
    // Without a finger device the boxes move into the space of the status picture. Their right
    // edge stays the same: 130 + 70 + 170 and 20 + 70 + 280 are both 370.
    const int left = fingers ? 130 : 20;
    const int boxWidth = fingers ? 170 : 280;
    const int buttonShift = fingers ? 0 : 110;
    lblUserName->setGeometry(left, 62, 60, 24);
    lblPassword->setGeometry(left, 100, 60, 24);
    edtUserName->setGeometry(left + 70, 62, boxWidth, 24);
    edtPassword->setGeometry(left + 70, 100, boxWidth, 24);
    btnOK->setGeometry(120 + buttonShift, 155, 75, 28);
    btnCancel->setGeometry(205 + buttonShift, 155, 75, 28);
    imgStatus->setVisible(fingers);

    for (QLineEdit* edit : {edtUserName, edtPassword})
        edit->installEventFilter(this);
    guardedConnect(btnOK, &QPushButton::clicked, this, &TTempLoginForm::PasswordLogin);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Must come before any setter or check, since they all write into this row.
    TTempLoginLogic::CreateTempAccredit(*m_accredit, true);
    try {
        edtUserName->setText(kTempLoginUserName.read(m_appPath));
    } catch (const Exception&) {
        // An unreadable file only loses the remembered name.
    }
    if (fingers) {
        // The handlers are set before Start because it reports the first statuses, and a possible
        // failure, while it is still running.
        m_fingers.OnStatus = [this](TFingerStatus aStatus) { setStatus(aStatus); };
        m_fingers.OnFailure = [this](const QString& aText) {
            setWindowTitle(windowTitle() + aText);
        };
        m_fingers.OnCaptured = [this](const IFingerComparer& aComparer) {
            FingerCaptured(aComparer);
        };
        m_fingers.OnIdentified = [this](int aRecNo) {
            // Checked again at each finger, since the data module may have gone since the window
            // opened.
            if (!BaseDSSM)
                return;
            TClientDataSet& rows = *BaseDSSM->cdsFingerPrintsUser;
            rows.SetRecNo(aRecNo);
            FingerPrintLogin(rows.FieldValue(u"F_IDENTITYID").toString());
        };
        m_fingers.Start(TAppInfo(m_appPath).GetUseFingerDev(),
                        BaseDSSM ? BaseDSSM->cdsFingerPrintsUser : nullptr, u"TTempLoginForm"_s);
    }
}

TTempLoginForm::~TTempLoginForm()
{
    // The name is remembered however the window was closed, granted or not. The edit box can still
    // be read here because child widgets are deleted later, by the base class.
    saveAtClose(u"GridIni/TempLogin.ini"_s, [this] {
        TAppInfo(m_appPath).CheckConfigureFile(u"GridIni"_s);
        kTempLoginUserName.write(m_appPath, edtUserName->text());
    });
}

void TTempLoginForm::SetPopedom(int aValue)
{
    // Prefers the shared table of rights, which is thereby reloaded for its other users too.
    // Without the data module the form keeps a table of its own.
    TClientDataSet* popedoms = CdsDSSM ? CdsDSSM->cdsPopedom : nullptr;
    if (!popedoms) {
        m_popedoms = std::make_unique<TClientDataSet>();
        popedoms = m_popedoms.get();
    }
    popedoms->SetData(TPopedomClient().GetAll(false));
    QString caption;
    FPopedom = TTempLoginLogic::SetPopedom(*popedoms, *m_accredit, aValue, caption);
    if (FPopedom > 0) {
        lblPopedom->setText(caption);
        placePopedomLabel();
    }
}

void TTempLoginForm::SetFromForm(const QString& aValue)
{
    FFrom = aValue;
    // An empty value leaves the field unset instead of storing an empty text.
    if (!aValue.isEmpty())
        m_accredit->SetFieldValue(u"F_FORM", OleVariant(aValue));
}

void TTempLoginForm::SetSummary(const QString& aValue)
{
    FSummary = aValue;
    if (!aValue.isEmpty())
        m_accredit->SetFieldValue(u"F_SUMMARY", OleVariant(aValue));
}

void TTempLoginForm::placePopedomLabel()
{
    // Measured with the label's own font, so the bold font has to be set first. A text of 100 gets
    // a label of 102 at 150; the 2 extra pixels keep the last character from being cut.
    const int textWidth = QFontMetrics(lblPopedom->font()).horizontalAdvance(lblPopedom->text());
    lblPopedom->setGeometry(TTempLoginLogic::CentredLeft(width(), textWidth), 20,
                            std::min(textWidth, width()) + 2, 24);
}

void TTempLoginForm::PasswordLogin()
{
    apply(TTempLoginLogic::PasswordCheck(*m_accredit, FPopedom, edtUserName->text(),
                                         edtPassword->text()));
}

void TTempLoginForm::FingerPrintLogin(const QString& aUser)
{
    // Says that the finger was recognised; whether its user holds the right is decided by the
    // check that follows.
    setStatus(TFingerStatus::VerifyOK);
    apply(TTempLoginLogic::FingerPrintCheck(*m_accredit, FPopedom, aUser));
}

void TTempLoginForm::FingerCaptured(const IFingerComparer& aComparer)
{
    if (!BaseDSSM)
        return;
    TClientDataSet& users = *BaseDSSM->cdsFingerPrintsUser;
    // The user is read from the current record below, so this relies on MatchFingerPrint leaving
    // the table on the record it matched.
    if (TLoginLogic::MatchFingerPrint(users, aComparer) < 0) {
        setStatus(TFingerStatus::VerifyFail);
        return;
    }
    FingerPrintLogin(users.FieldValue(u"F_IDENTITYID").toString());
}

void TTempLoginForm::apply(const TAccreditAnswer& aAnswer)
{
    if (aAnswer.held) {
        // If saving fails the window stays open, and the user can try again or cancel.
        if (TTempLoginLogic::Save(*m_accredit)) {
            // Set before accept(), so the name is ready when the modal call returns.
            TempAccreditUserName = m_accredit->FieldValue(u"F_USERNAME").toString();
            accept();
        }
        return;
    }
    if (aAnswer.focus == TAccreditField::Password)
        edtPassword->setFocus();
    else if (aAnswer.focus == TAccreditField::UserName)
        edtUserName->setFocus();
}

void TTempLoginForm::setStatus(TFingerStatus aStatus)
{
    m_status = aStatus;
    TTempLoginLogic::ShowStatus(imgStatus, aStatus);
}

bool TTempLoginForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter in the user name box moves on to the password, and in the password box it starts
        // the check. Returning true keeps the key from the line edit and the dialog.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (watched == edtPassword)
                runGuarded(u"TTempLoginForm.edtPassword"_s, [this] { PasswordLogin(); });
            else
                edtPassword->setFocus();
            return true;
        }
    }
    return TBaseForm::eventFilter(watched, event);
}
