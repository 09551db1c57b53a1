#pragma once

#include "OleVariant.h"

#include <QDateTime>
#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

class IFingerComparer;
class IFingerPrintIdentifier;
class IFingerPrintReader;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TAppInfo;
class TClientDataSet;

// Which box the login window puts the focus in after a refusal.
enum class TLoginField
{
    None,
    Name,
    Password,
    NewPassword,
    ConfirmPassword
};

struct TLoginAnswer
{
    enum class Result
    {
        Accepted,
        Refused,
        Cancelled
    };
    Result result = Result::Refused;
    TLoginField focus = TLoginField::None;
};

// What the login window decides: the clock question, the checks of the boxes, the server's
// answer, the shop restriction, the journal row and the password change. Every message goes
// through MsgBox; the context values are written on acceptance only.
class TLoginLogic
{
public:
    TLoginLogic() = delete;

    // True when the station's clock is plausible (no earlier login stored after now) or the
    // user goes on anyway; false when the user answered No.
    static bool CheckClock(const TAppInfo& aInfo, const QDateTime& aNow);
    static TLoginAnswer PasswordLogin(const TAppInfo& aInfo, const QString& aName,
                                      const QString& aPassword);
    static TLoginAnswer FingerPrintLogin(const TAppInfo& aInfo, const QString& aUserID);
    // The server accepted a user the station then refuses (one of another shop): the
    // station's next call tells the server to forget the login it gave, so that nothing
    // acts as him here.
    static void EndStationLogin();
    // The password change; Accepted when the server changed it (no login happens).
    static TLoginAnswer ChangePassword(const QString& aName, const QString& aPassword,
                                       const QString& aNewPassword, const QString& aConfirm);
    // The record number (from 1) of the first "用户授权" row of aUsers whose template the
    // comparer matches, walked from the first row; -1 when none does.
    static int MatchFingerPrint(TClientDataSet& aUsers, const IFingerComparer& aComparer);

    // The journal row of a login as the delta of a one-row dataset.
    static OleVariant JournalDelta(const QString& aOperation, const QDateTime& aNow);
    static QString JournalRemark();
    static constexpr int MinPasswordLength = 6;

private:
    static TLoginAnswer accept(const TAppInfo& aInfo, const QString& aUserName,
                               const QString& aOperation);
};

// The login window: user name and password, or a finger on the reader; a second panel
// changes a password. Its result is Accepted only after an accepted login.
class TLoginForm : public QDialog
{
    Q_OBJECT
public:
    // aAppPath: the station folder (the executable's when empty).
    explicit TLoginForm(QWidget* parent = nullptr, const QString& aAppPath = QString());
    ~TLoginForm() override;

    void PasswordLogin();
    void FingerPrintLogin(const QString& aUserID);
    void ChangePassword();
    void ShowPasswordPanel(bool aShow);
    // A capture of the DigitalPersona reader.
    void FingerCaptured(const IFingerComparer& aComparer);

    int UseFingerDevice() const { return m_useFingerDevice; }
    IFingerPrintReader* FingerPrintReader() const { return m_reader.get(); }
    IFingerPrintIdentifier* FingerPrintIdentifier() const { return m_identifier.get(); }

    QWidget* pnlLogin;
    QWidget* pnlPwd;
    QLabel* imgLogin;
    QLabel* imgPwd;
    QLabel* lblName;
    QLabel* lblPwd;
    QLabel* lblNPwd;
    QLabel* lblUPwd;
    QLineEdit* edtName;
    QLineEdit* edtPwd;
    QLineEdit* edtNPwd;
    QLineEdit* edtUPwd;
    QPushButton* sbtnLogin;
    QPushButton* sbtnChangePassword;
    QPushButton* sbtnCancel;
    QPushButton* sbtnSave;
    QPushButton* sbtnCancelPassword;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void apply(const TLoginAnswer& aAnswer);
    void startFingerDevice();
    void applyRoundCorners();

    QString m_appPath;
    int m_useFingerDevice = -1;
    std::unique_ptr<IFingerPrintReader> m_reader;
    std::unique_ptr<IFingerPrintIdentifier> m_identifier;
    QPoint m_dragOffset;
    bool m_dragging = false;
    // The user box holds the reader's failure note, not a user.
    bool m_readerNote = false;
};

// Installs the road back when the server forgot the station's login (see LoginAgain.h): on the
// user-interface thread, the server's words, then the login window with the user's name kept,
// the password to type. aRun shows the window (modal when empty; tests type into it).
void InstallLoginAgainWindow(const QString& aAppPath,
                             std::function<int(TLoginForm& aLogin)> aRun = {});

// The login window while start-up shows it, else null.
extern TLoginForm* LoginForm;
