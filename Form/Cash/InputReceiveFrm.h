#pragma once

#include "BaseFrm.h"
#include "InputReceiveLogic.h"

#include <QList>
#include <QString>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;
class TCashHost;
class TDataSetGrid;

// The classic cashier's bill load dialog ("请输入信息:"), one use per instance:
// 1 "并单结帐" collects open bills into the cashier's checkout and ends with a pay button;
// 2 "取得接待信息" loads one open bill as the cashier's bill; 3 "修改接待信息" and
// 4 "换房/团体/人数" edit the header of the cashier's current bill.
class TInputReceiveForm : public TBaseForm
{
    Q_OBJECT
public:
    TInputReceiveForm(TCashHost& aHost, QWidget* parent = nullptr);
    ~TInputReceiveForm() override;

    // The dialog while one exists (one at a time), else null.
    static TInputReceiveForm* Instance();

    // The cashier's checkout of the bills of a hand tag (0), room (1), bill id (2) or group
    // (3) through this dialog, as the cashier drives it: the first look-up is made before
    // the dialog shows.
    static void CashAddToCheckOut(TCashHost& aHost, QWidget* aOwner, int aKind,
                                  const QString& aValue, bool aIsElectronic);
    // The cashier's join-checkout button (use 1) and "取单F9" (use 2).
    static int ShowJoinCheckOut(TCashHost& aHost, QWidget* aOwner);
    static int ShowLoadReceive(TCashHost& aHost, QWidget* aOwner);

    int InputType() const { return FInputType; }
    void SetInputType(int aValue);
    bool IsUseHandBrand() const { return FIsUseHandBrand; }
    void SetIsUseHandBrand(bool aValue);

    // Adds the open bills of the chosen key kind and the key box's text to the checkout.
    void AddToCheckOut();
    TReceiveKeyKind KeyKind() const;
    void SetKeyKind(TReceiveKeyKind aKind);

    TInputReceiveLogic& Logic() { return m_logic; }

    // The pay buttons, "刷卡F8" and "打印&P" (use 1).
    void PayClick(const QString& aPayKind);
    void bbtnReadCardClick();
    void bbtnPrintClick();
    // "取得接待单" (use 2).
    void bbtnLoadByClick();
    // Removal of the checkout list's current bill ("删除"), or of all others ("删除其它").
    void RemoveCurrent();
    void RemoveOthers();
    // A double click on the open-bill list's current row.
    void OpenListDoubleClick();
    // One tick of the cabinet-lock timer.
    void CabinetLockTick();

    // The header edit (uses 3 and 4): what the boxes hold, "确定&S", the swipe box and "生成".
    TReceiveHeaderInput HeaderInput() const;
    bool bbtnChangeClick();
    void edtReadCardExit();
    void btnNewJoinIDClick();

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;
    void showEvent(QShowEvent* aEvent) override;
    void reject() override;

private:
    void buildInput();
    void buildSave();
    void loadHeader();
    void selectHandBrand(const QString& aID, const QString& aShow);
    TReceiveHeaderBoxes headerBoxes() const;
    void followStops();
    void placeOnCashier();
    void loadSettings();
    void saveSettings() const;
    QString iniFile() const;
    bool typedByHandRefused();
    void refreshLists();
    void focusValue();
    void enterInValue();

    TCashHost& m_host;
    TInputReceiveLogic m_logic;
    int FInputType = 0;
    bool FIsUseHandBrand = false;
    bool IsCheckOutByHandbrand = false;
    // The typing-speed test is on while the shop checks out by hand tag and the user may not
    // type one (right 176).
    bool m_hooked = false;
    TTypingSpeedTest m_typing;
    QString m_valueBefore;

    QWidget* pnlInPut;
    QRadioButton* rbHandBrand;
    QRadioButton* rbRoom;
    QRadioButton* rbReceiveID;
    QRadioButton* rbJoinID;
    QRadioButton* rbWorkerId;
    QLineEdit* edtValue;
    QPushButton* bbtnLoadBy;
    QCheckBox* cbNotReceive;
    QCheckBox* cbRemember;
    QGroupBox* gbCheckOut;
    QPushButton* bbtnAddToCheckOut;
    QPushButton* bbtnCheckOut;
    QPushButton* bbtnCheckOutByVIPCard;
    QPushButton* bbtnCheckOutOther;
    QPushButton* bbtnCheckoutByBank;
    QPushButton* bbtnCredit;
    QPushButton* bbtnReadCard;
    QPushButton* bbtnPrint;
    QPushButton* bbtnRemove;
    QPushButton* bbtnReturn;
    TDataSetGrid* cxgrdReceive;
    QWidget* pnlCheckOut;
    TDataSetGrid* cxgrdbtblvwMain;
    QTimer* tmrCabinetLock;

    QWidget* pnlSave;
    QLineEdit* dbeID;
    QComboBox* dbeRoomID;
    QComboBox* dbeHandBrand;
    QLineEdit* edtReadCard;
    QLineEdit* dbeJoinID;
    QPushButton* btnNewJoinID;
    QSpinBox* dbeAmount;
    QSpinBox* dbeMaleAmount;
    QLineEdit* dbeFemaleAmount;
    QPlainTextEdit* dbmMemorandum;
    QLineEdit* dbeF_SINGELHANDID;
    QCheckBox* cbRoomID;
    QCheckBox* cbHandBrand;
    QCheckBox* cbJoinID;
    QCheckBox* cbAmount;
    QCheckBox* cbMaleAmount;
    QCheckBox* cbRemark;
    QCheckBox* chkSingleHandID;
    QWidget* lblFemale;
    QCheckBox* cbNotShowMe;
    QPushButton* bbtnChange;
    QPushButton* bbtnCancel;
    QList<QAbstractButton*> m_settingBoxes;
};
