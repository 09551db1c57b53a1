#pragma once

#include "BaseFrm.h"

#include <QString>

#include <functional>
#include <memory>

class IFingerComparer;
class IFingerPrintIdentifier;
class IFingerPrintReader;
class QLabel;
class QLineEdit;
class QPushButton;
class TClientDataSet;

// The user name of the last user who lent a right; the checkout entry takes that user's
// rebate limit.
extern QString TempAccreditUserName;

// Asks for a one-time authorisation of right aPopedom by another user. False at once when
// the shop does not use it ("对不起, 授权失败!" when aShowFailMessage); else true exactly
// when the window closed with OK.
bool RequestTempAuthorization(int aPopedom, const QString& aFromForm, const QString& aSummary,
                              bool aShowFailMessage);

// How the request routines show their window modally; tests put a driver in its place.
using TAccreditModalRunner = std::function<int(QDialog& aForm)>;
TAccreditModalRunner& AccreditModalRunner();

// Which box an authorisation window puts the focus in after a refusal.
enum class TAccreditField
{
    None,
    UserName,
    Password
};

struct TAccreditAnswer
{
    bool held = false;
    TAccreditField focus = TAccreditField::None;
};

// The fingerprint status picture of the authorisation windows.
enum class TFingerStatus
{
    Offline,
    Online,
    Scanning,
    VerifyOK,
    VerifyFail
};

// The fingerprint reader of an authorisation window: the DigitalPersona reader (Device 0)
// that hands each capture to the window, or the ZKTeco engine (Device 1) that identifies
// the finger against a cache of aTemplates and answers its record number. A reader that
// cannot start leaves the password or card way usable and says why through OnFailure.
class TAccreditFingers
{
public:
    TAccreditFingers() = default;
    ~TAccreditFingers();
    TAccreditFingers(const TAccreditFingers&) = delete;
    TAccreditFingers& operator=(const TAccreditFingers&) = delete;

    void Start(int aDevice, TClientDataSet* aTemplates, const QString& aWhere);

    std::function<void(TFingerStatus)> OnStatus;
    std::function<void(const QString& aCaptionAddition)> OnFailure;
    std::function<void(const IFingerComparer&)> OnCaptured;
    std::function<void(int aRecNo)> OnIdentified;

    IFingerPrintReader* Reader() const { return m_reader.get(); }
    IFingerPrintIdentifier* Identifier() const { return m_identifier.get(); }

private:
    void status(TFingerStatus aStatus);

    std::unique_ptr<IFingerPrintReader> m_reader;
    std::unique_ptr<IFingerPrintIdentifier> m_identifier;
};

// What the authorisation by another user decides: the record of the authorisation, the
// right asked for, the server's check of the user and the save. The server alone checks
// passwords and rights (TUserRule.CheckUserAccredit); every refusal is one MsgBox.
class TTempLoginLogic
{
public:
    TTempLoginLogic() = delete;

    // Opens aRow as the authorisation record (cdsTempAccredit) with one new row appended.
    // aByUser: a user lends the right (F_USERNAME required), else a manager.
    static void CreateTempAccredit(TClientDataSet& aRow, bool aByUser);
    // The name of right aPopedom in a rights list (F_VALUE, F_NAME); empty when none.
    static QString PopedomName(TClientDataSet& aPopedoms, int aPopedom);
    // The right asked for: the number kept (0 when refused, after its message) and, when
    // known, the record's right name, time, asking user and shop filled.
    static int SetPopedom(TClientDataSet& aPopedoms, TClientDataSet& aRow, int aPopedom,
                          QString& oCaption);
    // The caption above the boxes: "获取权限<" + name + ">".
    static QString PopedomCaption(const QString& aName);
    // Where a label of that width sits centred in a window of that width; 0 when wider.
    static int CentredLeft(int aWindowWidth, int aTextWidth);

    // The password way: the boxes, then the server's check of the user for the right.
    static TAccreditAnswer PasswordCheck(TClientDataSet& aRow, int aPopedom, const QString& aUser,
                                         const QString& aPassword);
    // The user the station's own fingerprint match found.
    static TAccreditAnswer FingerPrintCheck(TClientDataSet& aRow, int aPopedom,
                                            const QString& aUser);
    // Takes a new id, posts the row and sends it; false (after "保存错误:" + the message)
    // with the row back in editing when the server did not write it.
    static bool Save(TClientDataSet& aRow);

    // "|指纹认证|" + aKind + "|" in front of the record's remark.
    static void MarkFingerPrint(TClientDataSet& aRow, const QString& aKind);
    // The caption's addition when the reader cannot start.
    static QString ReaderFailure(const QString& aError);
    // Shows a status on an authorisation window's status picture.
    static void ShowStatus(QLabel* aPicture, TFingerStatus aStatus);
    // The station folder: aAppPath, else the main window's, else the executable's.
    static QString StationPath(const QString& aAppPath);

    static constexpr int TempAccreditTable = 75;
};

// "获取临时用户权限": another user lends one right with name and password or a finger.
class TTempLoginForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TTempLoginForm(QWidget* parent = nullptr, const QString& aAppPath = QString());
    ~TTempLoginForm() override;

    void SetPopedom(int aValue);
    void SetFromForm(const QString& aValue);
    void SetSummary(const QString& aValue);
    int Popedom() const { return FPopedom; }

    void PasswordLogin();
    void FingerPrintLogin(const QString& aUser);
    // A capture of the DigitalPersona reader.
    void FingerCaptured(const IFingerComparer& aComparer);
    TFingerStatus Status() const { return m_status; }
    IFingerPrintReader* FingerPrintReader() const { return m_fingers.Reader(); }
    IFingerPrintIdentifier* FingerPrintIdentifier() const { return m_fingers.Identifier(); }

    TClientDataSet& cdsTempAccredit() { return *m_accredit; }

    QLabel* lblPopedom;
    QLabel* lblUserName;
    QLabel* lblPassword;
    QLabel* imgStatus;
    QLineEdit* edtUserName;
    QLineEdit* edtPassword;
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply(const TAccreditAnswer& aAnswer);
    void setStatus(TFingerStatus aStatus);
    void placePopedomLabel();

    QString m_appPath;
    int FPopedom = 0;
    QString FFrom;
    QString FSummary;
    std::unique_ptr<TClientDataSet> m_accredit;
    std::unique_ptr<TClientDataSet> m_popedoms; // the rights list without the shared modules
    TFingerStatus m_status = TFingerStatus::Offline;
    TAccreditFingers m_fingers; // last: its callbacks reach the members above
};
