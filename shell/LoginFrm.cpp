/*
 * Logs a user in by password or finger, changes passwords, and brings the login window back when
 * the server has dropped the station's login. The window hands its input to the static
 * TLoginLogic, which talks to the user and the server and returns a TLoginAnswer; apply() turns
 * that answer into accept, reject or a focus move. Both kinds of login run the clock question, the
 * server call and the shop check in that order, then meet in TLoginLogic::accept. They share the
 * globals gUserName, gPopedomValue, gUserShopID and gShopID, so the order of clearing, filling and
 * reading them matters.
 */
#include "LoginFrm.h"

#include "ShellServices.h"

#include "AppInfo.h"
#include "ConnectionPool.h"
#include "FingerPrint.h"
#include "GuardedConnect.h"
#include "LocalClock.h"
#include "LoginAgain.h"
#include "MessageBox.h"
#include "PictureResource.h"
#include "datamodules/BaseDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "proxies/LoginLogRuleClient.h"
#include "proxies/UserRuleClient.h"

#include "DateTime.h"
#include "Exception.h"
#include "Kiv.Logger.h"
#include "KivDeskRoutines.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QThread>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TLoginForm* LoginForm = nullptr;

namespace {

// Used for the stored last login time, which CheckClock later reads back through
// ParseStationDateTime: a new format must still be one that function can parse.
const QString kStationTimeFormat = u"yyyy-MM-dd HH:mm:ss"_s;

TAppInfo loginAppInfo(const QString& aAppPath)
{
    return aAppPath.isEmpty() ? TAppInfo() : TAppInfo(aAppPath);
}

TLoginAnswer refused(TLoginField aFocus)
{
    return {TLoginAnswer::Result::Refused, aFocus};
}

} // namespace

// Asks only when a readable stored time lies after aNow. With 2030-05-02 08:00:00 stored, a login
// at 2030-05-01 23:00:00 brings the question, while one at exactly 08:00:00 on the 2nd passes. No
// stored time, or one that does not parse, also passes, so a first login is not held up.
bool TLoginLogic::CheckClock(const TAppInfo& aInfo, const QDateTime& aNow)
{
    const QString last = aInfo.LastLoginDateTime();
    if (last.isEmpty())
        return true;
    const std::optional<QDateTime> stored = ParseStationDateTime(last);
    if (!stored || aNow >= *stored)
        return true;
    // DEFBUTTON2 makes No the preselected answer, so pressing Enter by habit does not wave a wrong
    // clock through.
    return MsgBox(u"上次登录时间:"_s + last + u"\r本次登录时间:"_s +
                      aNow.toString(kStationTimeFormat) +
                      u"\r时间出现异常！建议检测系统时间。\r是否继续登陆？"_s,
                  msgBoxCaption(), MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) == IDYES;
}

TLoginAnswer TLoginLogic::PasswordLogin(const TAppInfo& aInfo, const QString& aName,
                                        const QString& aPassword)
{
    if (!CheckClock(aInfo, Clock::currentDateTime()))
        return {TLoginAnswer::Result::Cancelled, TLoginField::None};
    // Trimmed before the checks, so a box with nothing but blanks counts as empty and the server
    // gets both values without outer blanks.
    const QString name = aName.trimmed();
    const QString password = aPassword.trimmed();
    if (name.isEmpty()) {
        MsgBox(u"请输入用户名！"_s, msgBoxCaption(), MB::ICONINFORMATION);
        return refused(TLoginField::Name);
    }
    if (password.isEmpty()) {
        MsgBox(u"请输入密码！"_s, msgBoxCaption(), MB::ICONINFORMATION);
        return refused(TLoginField::Password);
    }
    // The call below fills both globals through its arguments. They are emptied first, so that the
    // previous user's rights and shop are not still in them when it starts.
    gPopedomValue.clear();
    gUserShopID.clear();
    QString message;
    if (!TUserRuleClient().Login(name, password, message, gPopedomValue, gUserShopID)) {
        MsgBox(u"登录失败!\r"_s + message, msgBoxCaption(), MB::ICONERROR);
        return refused(TLoginField::Name);
    }
    // An empty gUserShopID means the user is bound to no shop and may log in at any station. With
    // the user's shop "02" and the station's "01" the login is refused, although the server has
    // already accepted it; that is why EndStationLogin follows.
    if (!gUserShopID.isEmpty() && gUserShopID != gShopID) {
        MsgBox(u"您的账号属于["_s + gUserShopID + u"店]\r不能在["_s + gShopID + u"店]登录！"_s,
               msgBoxCaption(), MB::ICONINFORMATION);
        EndStationLogin();
        return refused(TLoginField::None);
    }
    return accept(aInfo, name, u"登录"_s);
}

// Differs from PasswordLogin in that there are no boxes to check: the trimmed id goes straight to
// the server, and on success it becomes gUserName. The journal tells the two apart by the
// operation text.
TLoginAnswer TLoginLogic::FingerPrintLogin(const TAppInfo& aInfo, const QString& aUserID)
{
    if (!CheckClock(aInfo, Clock::currentDateTime()))
        return {TLoginAnswer::Result::Cancelled, TLoginField::None};
    const QString id = aUserID.trimmed();
    gPopedomValue.clear();
    gUserShopID.clear();
    QString message;
    if (!TUserRuleClient().LoginWithFingerPrint(id, message, gPopedomValue, gUserShopID)) {
        MsgBox(u"登录失败!\r"_s + message, msgBoxCaption(), MB::ICONERROR);
        return refused(TLoginField::Name);
    }
    if (!gUserShopID.isEmpty() && gUserShopID != gShopID) {
        MsgBox(u"您的账号[%1]属于["_s.arg(id) + gUserShopID + u"店]\r不能在["_s + gShopID +
                   u"店]登录！"_s,
               msgBoxCaption(), MB::ICONINFORMATION);
        EndStationLogin();
        return refused(TLoginField::None);
    }
    return accept(aInfo, id, u"指纹登录"_s);
}

void TLoginLogic::EndStationLogin()
{
    GetConnectionPool().Station()->endLogin();
}

// The common end of both logins, reached only after the server's yes and the shop check. gUserName
// must be set first, because JournalDelta and the notice at the end read it. One reading of the
// clock serves both the stored time and the journal row, so the two agree.
TLoginAnswer TLoginLogic::accept(const TAppInfo& aInfo, const QString& aUserName,
                                 const QString& aOperation)
{
    gUserName = aUserName;
    const QDateTime now = Clock::currentDateTime();
    aInfo.setLastLoginDateTime(now.toString(kStationTimeFormat));
    // The journal is the server's record, not a condition of the login: a failed write
    // is logged and the user stays logged in.
    try {
        int errorCount = 0;
        QString message;
        TLoginLogRuleClient().Save(JournalDelta(aOperation, now), errorCount, message);
    } catch (const Exception& e) {
        TKivLogger::LogException(e, u"TLoginForm.登录日志"_s);
    }
    // Stands outside the try block, so the notice also goes out when the journal write threw an
    // Exception.
    shellServices().sendSetUserShopID(gUserName, gShopID);
    return {TLoginAnswer::Result::Accepted, TLoginField::None};
}

TLoginAnswer TLoginLogic::ChangePassword(const QString& aName, const QString& aPassword,
                                         const QString& aNewPassword, const QString& aConfirm)
{
    const QString name = aName.trimmed();
    const QString password = aPassword.trimmed();
    const QString newPassword = aNewPassword.trimmed();
    const QString confirm = aConfirm.trimmed();
    // The boxes are checked in this order and the first empty one ends the change, with its own
    // message and focus. The table holds references to the trimmed strings above, so it must not
    // outlive them.
    const struct
    {
        const QString& value;
        const char16_t* text;
        TLoginField focus;
    } required[] = {{name, u"请输入用户名！", TLoginField::Name},
                    {password, u"请输入原始密码！", TLoginField::Password},
                    {newPassword, u"请输入新密码！", TLoginField::NewPassword},
                    {confirm, u"请输入验证密码！", TLoginField::ConfirmPassword}};
    for (const auto& r : required) {
        if (r.value.isEmpty()) {
            MsgBox(QString::fromUtf16(r.text), msgBoxCaption(), MB::ICONINFORMATION);
            return refused(r.focus);
        }
    }
    // The length is that of the trimmed text: "abc12" typed twice has 5 characters and is refused,
    // "abc123" passes. The text of the message names the limit literally, so it has to change
    // together with MinPasswordLength.
    if (newPassword != confirm || newPassword.size() < MinPasswordLength) {
        MsgBox(u"两次密码输入不一样或密码长度小于6，请重新输入！"_s, msgBoxCaption(),
               MB::ICONERROR);
        return refused(TLoginField::Password);
    }
    if (!TUserRuleClient().UpdatePassword(name, newPassword, password)) {
        MsgBox(u"修改密码出错，请检查！"_s, msgBoxCaption(), MB::ICONERROR);
        return refused(TLoginField::NewPassword);
    }
    MsgBox(u"修改密码成功！"_s, msgBoxCaption(), MB::ICONINFORMATION);
    return {TLoginAnswer::Result::Accepted, TLoginField::None};
}

// Moves the cursor of aUsers and leaves it on the matching row, which FingerCaptured relies on to
// read the user's id. If row 1 has another F_TYPE, row 2 does not match and row 3 does, the result
// is 3 and the cursor stays on row 3. A closed dataset gives -1, like no match.
int TLoginLogic::MatchFingerPrint(TClientDataSet& aUsers, const IFingerComparer& aComparer)
{
    if (!aUsers.Active())
        return -1;
    for (aUsers.First(); !aUsers.Eof(); aUsers.Next()) {
        if (aUsers.FieldValue(u"F_TYPE").toString() != u"用户授权"_s)
            continue;
        if (aComparer.CompareTo(aUsers.FieldValue(u"F_FINGERPRINT").toString()))
            return aUsers.RecNo();
    }
    return -1;
}

QString TLoginLogic::JournalRemark()
{
    return u"计算机名称:"_s + shellServices().computerName() + u" \\IP地址:"_s +
           shellServices().localIP();
}

// Builds the row in a dataset of its own, in memory, and returns its change set for the server to
// apply. It takes the user from gUserName, so that must already be the new user.
OleVariant TLoginLogic::JournalDelta(const QString& aOperation, const QDateTime& aNow)
{
    TClientDataSet row;
    row.AddFieldDef(u"F_USERNAME"_s, ftString, 50);
    row.AddFieldDef(u"F_OPERATION"_s, ftString, 150);
    row.AddFieldDef(u"F_DATETIME"_s, ftDateTime);
    row.AddFieldDef(u"F_SHOPID"_s, ftString, 10);
    row.AddFieldDef(u"F_REMARK"_s, ftString, 8000);
    row.CreateDataSet();
    row.Append();
    row.SetFieldValue(u"F_USERNAME", OleVariant(gUserName));
    row.SetFieldValue(u"F_OPERATION", OleVariant(aOperation));
    row.SetFieldValue(u"F_DATETIME", OleVariant(TDateTime::fromDateTime(aNow)));
    // Without a station shop the field is left unset instead of being given an empty string.
    if (!gShopID.isEmpty())
        row.SetFieldValue(u"F_SHOPID", OleVariant(gShopID));
    row.SetFieldValue(u"F_REMARK", OleVariant(JournalRemark()));
    // Posted before Delta() is read, since a row still being edited is not yet part of the
    // changes.
    row.Post();
    return row.Delta();
}

namespace {

QLineEdit* loginEdit(QWidget* parent, const QString& name, bool masked)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    if (masked)
        edit->setEchoMode(QLineEdit::Password);
    return edit;
}

QPushButton* loginButton(QWidget* parent, const QString& name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    // In a QDialog an auto-default button would be clicked by Enter; here Enter moves the focus or
    // runs the action of the box it is pressed in.
    button->setAutoDefault(false);
    return button;
}

// The caption of a box, right-aligned just left of it; Alt on its key reaches the box.
QLabel* loginCaption(QWidget* parent, const QString& name, const QString& text, QLineEdit* box)
{
    auto* caption = new QLabel(text, parent);
    caption->setObjectName(name);
    caption->setBuddy(box);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caption->setStyleSheet(u"color: white; background: transparent;"_s);
    QFont font = caption->font();
    font.setBold(true);
    caption->setFont(font);
    // Measured after the bold font is set, as bold text is wider. The box must already have its
    // geometry: with a text 40 pixels wide and a box at x 150, the caption is 48 wide and starts
    // at 96, which leaves a gap of 6.
    const int width = caption->fontMetrics().horizontalAdvance(text) + 8;
    caption->setGeometry(box->x() - width - 6, box->y(), width, box->height());
    return caption;
}

QLabel* loginPicture(QWidget* parent, const QString& name, const QString& resource)
{
    auto* picture = new QLabel(parent);
    picture->setObjectName(name);
    picture->setScaledContents(true);
    // Fills the parent at the size it has now, so the panel needs its fixed size before this call.
    picture->setGeometry(0, 0, parent->width(), parent->height());
    try {
        TPictureResource().FillJpgRes(picture, resource);
    } catch (const Exception&) {
        // No picture: the panel shows its plain background.
    }
    // Put below its siblings, so that it does not hide controls of the same panel.
    picture->lower();
    return picture;
}

} // namespace

TLoginForm::TLoginForm(QWidget* parent, const QString& aAppPath)
    : QDialog(parent), m_appPath(aAppPath)
{
    setObjectName(u"LoginForm"_s);
    setWindowTitle(u"欢迎登录"_s);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);

    // The brand and its greeting fill the upper part of the login picture: the boxes sit below.
    pnlLogin = new QWidget(this);
    pnlLogin->setObjectName(u"pnlLogin"_s);
    pnlLogin->setFixedSize(430, 264);
    imgLogin = loginPicture(pnlLogin, u"imgLogin"_s, u"Login_JPG"_s);
    imgLogin->setCursor(Qt::SizeAllCursor);
    imgLogin->installEventFilter(this);
    edtName = loginEdit(pnlLogin, u"edtName"_s, false);
    edtName->setGeometry(150, 168, 200, 24);
    lblName = loginCaption(pnlLogin, u"lblName"_s, u"用户名"_s, edtName);
    edtPwd = loginEdit(pnlLogin, u"edtPwd"_s, true);
    edtPwd->setGeometry(150, 198, 200, 24);
    lblPwd = loginCaption(pnlLogin, u"lblPwd"_s, u"密码"_s, edtPwd);
    sbtnLogin = loginButton(pnlLogin, u"sbtnLogin"_s, u"登录"_s);
    sbtnLogin->setGeometry(110, 230, 70, 26);
    sbtnChangePassword = loginButton(pnlLogin, u"sbtnChangePassword"_s, u"改密码"_s);
    sbtnChangePassword->setGeometry(190, 230, 70, 26);
    sbtnCancel = loginButton(pnlLogin, u"sbtnCancel"_s, u"取消"_s);
    sbtnCancel->setGeometry(270, 230, 70, 26);

    // The password picture is a small emblem: shown at its own size beside the boxes, not
    // stretched under them.
    pnlPwd = new QWidget(this);
    pnlPwd->setObjectName(u"pnlPwd"_s);
    pnlPwd->setFixedSize(430, 160);
    pnlPwd->setAutoFillBackground(true);
    QPalette blue = pnlPwd->palette();
    blue.setColor(QPalette::Window, QColor(0x2f, 0x6f, 0xb5));
    pnlPwd->setPalette(blue);
    imgPwd = loginPicture(pnlPwd, u"imgPwd"_s, u"Password_JPG"_s);
    imgPwd->setGeometry(20, 20, 120, 120);
    edtNPwd = loginEdit(pnlPwd, u"edtNPwd"_s, true);
    edtNPwd->setGeometry(230, 22, 180, 26);
    lblNPwd = loginCaption(pnlPwd, u"lblNPwd"_s, u"新密码"_s, edtNPwd);
    edtUPwd = loginEdit(pnlPwd, u"edtUPwd"_s, true);
    edtUPwd->setGeometry(230, 60, 180, 26);
    lblUPwd = loginCaption(pnlPwd, u"lblUPwd"_s, u"验证密码"_s, edtUPwd);
    sbtnSave = loginButton(pnlPwd, u"sbtnSave"_s, u"保存"_s);
    sbtnSave->setGeometry(230, 108, 70, 28);
    sbtnCancelPassword = loginButton(pnlPwd, u"sbtnCancelPassword"_s, u"取消"_s);
    sbtnCancelPassword->setGeometry(320, 108, 70, 28);
    pnlPwd->hide();

    pnlLogin->move(0, 0);
    // Directly under the login panel, outside the window's height until ShowPasswordPanel enlarges
    // it.
    pnlPwd->move(0, pnlLogin->height());
    setFixedSize(pnlLogin->width(), pnlLogin->height());

    for (QLineEdit* edit : {edtName, edtPwd, edtNPwd, edtUPwd})
        edit->installEventFilter(this);
    guardedConnect(sbtnLogin, &QPushButton::clicked, this, &TLoginForm::PasswordLogin);
    connect(sbtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(sbtnChangePassword, &QPushButton::clicked, this, [this] { ShowPasswordPanel(true); });
    connect(sbtnCancelPassword, &QPushButton::clicked, this, [this] { ShowPasswordPanel(false); });
    guardedConnect(sbtnSave, &QPushButton::clicked, this, &TLoginForm::ChangePassword);

    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // resizeEvent does this too, but a hidden window receives that event only on being shown.
    applyRoundCorners();

    m_useFingerDevice = loginAppInfo(m_appPath).GetUseFingerDev();
    // Comes last because a reader that fails to start writes its message into edtName, which must
    // exist by then.
    startFingerDevice();
}

// The identifier's callback uses this window, so a running search is stopped before the members
// go. LoginForm is cleared only if it points here: InstallLoginAgainWindow creates windows of its
// own, and their end must not reset a pointer to another one.
TLoginForm::~TLoginForm()
{
    if (m_identifier && m_identifier->Running())
        m_identifier->Stop();
    if (LoginForm == this)
        LoginForm = nullptr;
}

// Setting 0 takes the reader, whose captures are compared in this program by FingerCaptured;
// setting 1 takes the identifier, which receives the templates and reports a number. With any
// other value neither is created and only the password login remains.
void TLoginForm::startFingerDevice()
{
    if (m_useFingerDevice == 0) {
        m_reader = CreateFingerPrintReader();
        m_reader->OnFingerTouch = [this] { edtName->setText(u"指纹认证中..."_s); };
        m_reader->OnFingerGone = [this] { edtName->clear(); };
        m_reader->OnCaptured = [this](const IFingerComparer& aComparer) {
            runGuarded(u"TLoginForm.DPFingerPrintReader1Captured"_s,
                       [&] { FingerCaptured(aComparer); });
        };
        try {
            m_reader->StartCapture();
        } catch (const Exception& e) {
            // Password login goes on; the box tells why fingers do not work.
            edtName->setText(edtName->text() + u' ' + e.message());
            m_readerNote = true;
            // Released after a failed start, so FingerPrintReader() returns null from then on.
            m_reader.reset();
        }
    } else if (m_useFingerDevice == 1) {
        m_identifier = CreateFingerPrintIdentifier();
        if (!m_identifier->LoadEngine() || !BaseDSSM) {
            m_identifier.reset();
            return;
        }
        TClientDataSet& users = *BaseDSSM->cdsFingerPrintsUser;
        QList<std::pair<int, QString>> templates;
        if (users.Active()) {
            for (users.First(); !users.Eof(); users.Next())
                templates.append({users.RecNo(), users.FieldValue(u"F_FINGERPRINT").toString()});
        }
        m_identifier->SetTemplates(templates);
        m_identifier->Start([this](int aIndex) {
            // A negative index names no row, and BaseDSSM may have gone since the search began, so
            // it is tested again.
            if (aIndex < 0 || !BaseDSSM)
                return;
            TClientDataSet& rows = *BaseDSSM->cdsFingerPrintsUser;
            // The walk that collected the templates left the cursor at the end, so it has to be
            // set before the id is read.
            rows.SetRecNo(aIndex);
            const QString id = rows.FieldValue(u"F_IDENTITYID").toString();
            runGuarded(u"TLoginForm.FindOtherBackGround"_s, [&] { FingerPrintLogin(id); });
        });
    }
}

// Accepted and Cancelled end the dialog; Refused keeps it open and moves the focus to the box the
// logic named, or leaves it where it is for None.
void TLoginForm::apply(const TLoginAnswer& aAnswer)
{
    switch (aAnswer.result) {
    case TLoginAnswer::Result::Accepted:
        accept();
        return;
    case TLoginAnswer::Result::Cancelled:
        reject();
        return;
    case TLoginAnswer::Result::Refused:
        break;
    }
    switch (aAnswer.focus) {
    case TLoginField::Name:
        edtName->setFocus();
        break;
    case TLoginField::Password:
        edtPwd->setFocus();
        break;
    case TLoginField::NewPassword:
        edtNPwd->setFocus();
        break;
    case TLoginField::ConfirmPassword:
        edtUPwd->setFocus();
        break;
    case TLoginField::None:
        break;
    }
}

void TLoginForm::PasswordLogin()
{
    apply(TLoginLogic::PasswordLogin(loginAppInfo(m_appPath), edtName->text(), edtPwd->text()));
}

void TLoginForm::FingerPrintLogin(const QString& aUserID)
{
    apply(TLoginLogic::FingerPrintLogin(loginAppInfo(m_appPath), aUserID));
}

void TLoginForm::ChangePassword()
{
    TLoginAnswer answer = TLoginLogic::ChangePassword(edtName->text(), edtPwd->text(),
                                                      edtNPwd->text(), edtUPwd->text());
    // The window stays open either way: a changed password logs nobody in.
    if (answer.result == TLoginAnswer::Result::Accepted)
        answer = {TLoginAnswer::Result::Refused, TLoginField::None};
    apply(answer);
}

void TLoginForm::ShowPasswordPanel(bool aShow)
{
    pnlPwd->setVisible(aShow);
    // The height goes from 264 to 424 with the panel and back. The change of size also reaches
    // resizeEvent, which cuts the rounded mask anew; with the old mask the added part would stay
    // invisible.
    setFixedSize(pnlLogin->width(), pnlLogin->height() + (aShow ? pnlPwd->height() : 0));
}

void TLoginForm::FingerCaptured(const IFingerComparer& aComparer)
{
    if (!BaseDSSM)
        return;
    // The window takes no input while the rows are compared one by one.
    setEnabled(false);
    const int record = TLoginLogic::MatchFingerPrint(*BaseDSSM->cdsFingerPrintsUser, aComparer);
    setEnabled(true);
    if (record > 0) {
        // Reads the current row, which is the match because MatchFingerPrint stopped there.
        FingerPrintLogin(BaseDSSM->cdsFingerPrintsUser->FieldValue(u"F_IDENTITYID").toString());
        return;
    }
    QPalette red = edtName->palette();
    red.setColor(QPalette::Text, Qt::red);
    edtName->setPalette(red);
    edtName->setText(u"指纹认证失败!"_s);
    DelayMs(1000);
    // An empty palette drops the red set above, so the box shows its inherited colours again.
    edtName->setPalette(QPalette());
    edtName->clear();
}

void TLoginForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Reached when the focused control did not use the key, for example on a button. Returning
        // without the base call keeps QDialog from looking for a default button.
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Watches the four boxes and the login picture. Enter in the last box of a panel runs that panel's
// action, in the other boxes it goes to the next control. It is consumed in each case; otherwise
// it would reach keyPressEvent and move the focus once more.
bool TLoginForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (watched == edtPwd)
                runGuarded(u"TLoginForm.edtPwd"_s, [this] { PasswordLogin(); });
            else if (watched == edtUPwd)
                runGuarded(u"TLoginForm.edtUPwd"_s, [this] { ChangePassword(); });
            else
                focusNextChild();
            return true;
        }
    }
    if (watched == imgLogin) {
        // The borderless window moves with its picture.
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                m_dragging = true;
                // The distance from the window's corner to the pointer, kept for the whole drag.
                // Pressed at (500, 400) with the window at (300, 250) it is (200, 150); a move to
                // (520, 410) then puts the window at (320, 260).
                m_dragOffset = mouse->globalPosition().toPoint() - frameGeometry().topLeft();
                return true;
            }
        } else if (event->type() == QEvent::MouseMove && m_dragging) {
            move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - m_dragOffset);
            return true;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            m_dragging = false;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TLoginForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The cashier types at once: into the user box, or into the password box when the user
    // is already there. A reader's note in the user box is selected so typing replaces it.
    activateWindow();
    if (!m_readerNote && !edtName->text().trimmed().isEmpty()) {
        edtPwd->setFocus(Qt::ActiveWindowFocusReason);
        edtPwd->selectAll();
    } else {
        edtName->setFocus(Qt::ActiveWindowFocusReason);
        edtName->selectAll();
    }
}

void TLoginForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    applyRoundCorners();
}

void TLoginForm::applyRoundCorners()
{
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 10, 10);
    // The mask clips the window to a rectangle with corners of radius 10. It belongs to one size,
    // hence the call on every resize.
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

// The handler outlives this call, so it keeps its own copies of the path and of aRun. It returns
// true only when the login was accepted; false leaves the caller with the server's refusal.
void InstallLoginAgainWindow(const QString& aAppPath, std::function<int(TLoginForm& aLogin)> aRun)
{
    SetLoginAgain([aAppPath, run = std::move(aRun)] {
        // A background task cannot ask anybody: its call keeps the refusal.
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            return false;
        MsgBox(rpcLoginLapsedText(), msgBoxCaption(), MB::ICONINFORMATION);
        TLoginForm login(QApplication::activeWindow(), aAppPath);
        if (!gUserName.isEmpty()) {
            // The windows behind hold this user's work: the same user logs in again.
            login.edtName->setText(gUserName);
            login.edtName->setReadOnly(true);
        }
        login.edtPwd->setFocus();
        const int result = run ? run(login) : login.exec();
        return result == QDialog::Accepted;
    });
}
