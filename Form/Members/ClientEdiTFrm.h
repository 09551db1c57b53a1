#pragma once

#include "BaseFrm.h"
#include "ClientEditLogic.h"

#include <QPointer>

#include <functional>

class QCheckBox;
class QComboBox;
class QDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;

// "会员编辑": registers a new member or edits a stored one. The window moves values between
// its boxes and the member row; TClientEditLogic checks and saves. Its pages are built in
// ClientEdiTPages.cpp.
class TClientEdiTForm : public TBaseForm
{
    Q_OBJECT
    Q_PROPERTY(QString ID READ ID WRITE SetID)
    Q_PROPERTY(bool CanChangeID READ CanChangeID WRITE SetCanChangeID)
public:
    explicit TClientEdiTForm(QWidget* parent = nullptr);
    ~TClientEdiTForm() override;

    // A new member (right 7 checked first): shown modally.
    static void AddNewClient(QWidget* aOwner);
    // Puts the editor behind the members gateway's EditClient.
    static void InstallGateway();

    TClientEditLogic& Logic() { return m_logic; }
    QString ID() const { return m_logic.ID(); }
    // Loads the member (empty: a new member) and shows him.
    void SetID(const QString& aID);
    bool CanChangeID() const { return m_logic.CanChangeID; }
    void SetCanChangeID(bool aValue) { m_logic.CanChangeID = aValue; }

    // "保存(&S)"; true when the member was stored. Public so tests press it as the button does.
    bool bbtnSaveClick();
    // "保存/充值(&B)": the save, then the recharge of the card just saved.
    bool bbtnSaveAndSupplementClick();
    // How the windows opened after a save run (modal); tests drive them themselves.
    using DialogRunner = std::function<void(QDialog& aWindow)>;
    static DialogRunner& RunDialog();
    // Leaving the card number box.
    void edtIDExit();
    // "提醒设定(&Z)", "病历图片(&L)", "拍照(&P)" and "导入(&D)" with the file chosen.
    void bbtnAwokeClick();
    // Alt+F11: every sample WeChat message to the member, after the warning is confirmed.
    void WeChatTestClick();
    // "读IC卡F12" and F12.
    void bbtnReadCardClick();
    void btnCasePhotoClick();
    // The ellipsis of plan box aBox (PlanFields' order): the list's picker; "打印方案".
    void PlanPickerClick(int aBox);
    void btnPrintPlanClick();
    void btnPhotoClick();
    void ImportPhoto(const QString& aFile);
    // The case picture window while it is open.
    class TCaseHistoryPhotoForm* CasePhotoForm() const;

    // Pages and boxes, named as the system names them.
    QTabWidget* pgcMain = nullptr;
    QTabWidget* pgcBalance = nullptr;
    QWidget* tsBase = nullptr;
    QWidget* tsOther = nullptr;
    QWidget* tsPlan = nullptr;
    QWidget* tsPassword = nullptr;
    QLineEdit* edtID = nullptr;
    QPushButton* btnChangeID = nullptr;
    QLineEdit* edtName = nullptr;
    QLineEdit* edtNameABC = nullptr;
    QComboBox* cbSex = nullptr;
    QLabel* lblAutoID = nullptr;
    QLineEdit* edtDate = nullptr;
    QComboBox* cbState = nullptr;
    QLineEdit* edtBornDate = nullptr;
    QLineEdit* edtLunaryBornDate = nullptr;
    QComboBox* cbShop = nullptr;
    QLineEdit* edtAddress = nullptr;
    QLineEdit* edtMoveTel = nullptr;
    QLineEdit* edtTelephone = nullptr;
    QLineEdit* edtRemark = nullptr;
    QLineEdit* edtQQ = nullptr;
    QLineEdit* edtCarID = nullptr;
    QLabel* imgPhoto = nullptr;
    QPushButton* btnPhoto = nullptr;
    QPushButton* btnImport = nullptr;
    QPushButton* btnCasePhoto = nullptr;
    QLabel* lblCardType = nullptr;
    QComboBox* cbCardType = nullptr;
    QCheckBox* chkNongeneric = nullptr;

    QComboBox* cbSource = nullptr;
    QLineEdit* edtIntroducer = nullptr;
    QLabel* lblIntroducerName = nullptr;
    QComboBox* cbArea = nullptr;
    QComboBox* cbHairmass = nullptr;
    QComboBox* cbAnaphylaxis = nullptr;
    QComboBox* cbWorker = nullptr;
    QLineEdit* edtStartDate = nullptr;
    QLineEdit* edtEndDate = nullptr;
    QLineEdit* edtCanDebtMoney = nullptr;
    QComboBox* cbWeiXin = nullptr;
    QLabel* lblWeChatState = nullptr;
    QPushButton* btnCopyOpenID = nullptr;

    QList<QLineEdit*> edtPlan; // 主穴, 配穴, 调节穴, 养生汤, 经络, 部位, 穴道
    QComboBox* cbCase = nullptr;
    QPlainTextEdit* memAdvanced = nullptr;
    QComboBox* cbPlanHairmass = nullptr; // 习惯手法: cbHairmass on the plan page
    QLineEdit* edtPlanDate = nullptr;    // 上次时间: when the plan last changed
    QLineEdit* edtPlanUser = nullptr;    // 上次登记人
    QWidget* pnlAdvanced = nullptr;      // "高级调理", shown for "高级病历"
    QPushButton* btnPrintPlan = nullptr;

    QList<QLineEdit*> edtBalance; // the read-only values of "会员余额折扣"
    QLineEdit* edtRebate = nullptr;
    QLabel* lblPresentMoney = nullptr;
    QLineEdit* edtPassword1 = nullptr;
    QLineEdit* edtPassword2 = nullptr;
    QLabel* lblCount1 = nullptr;
    QLabel* lblCount2 = nullptr;
    QLabel* lblTip1 = nullptr;
    QLabel* lblTip2 = nullptr;

    QPushButton* bbtnSave = nullptr;
    QPushButton* bbtnSaveAndSupplement = nullptr;
    QPushButton* bbtnReadCard = nullptr;
    QPushButton* bbtnAwoke = nullptr;
    QPushButton* bbtnReturn = nullptr;
    QCheckBox* chkSmsAwoke = nullptr;
    QCheckBox* chkMonthFee = nullptr;
    QCheckBox* chkWriteCard = nullptr;
    QFrame* pnlSaved = nullptr;
    QLabel* lblSaved = nullptr;

    // Closing ends the camera series as not saved and closes the case pictures.
    void done(int aResult) override;

protected:
    void showEvent(QShowEvent* aEvent) override;
    void keyReleaseEvent(QKeyEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    // The save of both buttons, the name already checked.
    bool saveMember();
    // A new member's fingerprints, offered after his save (right 292).
    void offerFingerPrints(const QString& aCard, bool aWasNew);
    void openRecharge(const QString& aCard);
    void buildBasePage();
    void buildOtherPage();
    void buildPlanPage();
    void buildBalancePages();
    void buildButtons();
    void wire();
    void showRecord();
    void storeRecord();
    void applyRights();
    void focusAfter(TClientEditFocus aFocus);
    void introducerExit();
    void mobileExit();
    void passwordExit(int aBox);
    bool leavingToReturn() const;

    bool takePhoto(const QString& aFile);

    TClientEditLogic m_logic;
    QPointer<QWidget> m_casePhotos;
};
