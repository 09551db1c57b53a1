#pragma once

#include "SlashBarCodeLogic.h"
#include "dataset/ClientDataSet.h"

#include <QDialog>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

// "请扫客人二维码/条码": the cashier scans the member pay code on the guest's phone; the code
// is looked up on the member service and the member read from the application server. OK
// means ClientID holds a card the server knows.
class TSlashBarCodeForm : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString ClientID READ ClientID)
    Q_PROPERTY(QString ShoppingCodeJson READ ShoppingCodeJson)
public:
    static constexpr QStringView kNoMember = u"查询会员失败, 支付码失效或无此会员!";

    explicit TSlashBarCodeForm(QWidget* parent = nullptr);

    QString ClientID() const { return FClientID; }
    QString ShoppingCodeJson() const { return FShoppingCodeJson; }

    // "验证": true when the member was found (the dialog is then accepted).
    bool btnCheckClick();
    // What the last look-up put in the notice line (empty when none).
    QString Notice() const;

    TClientDataSet cdsClient{QStringLiteral("cdsClient")};
    QLineEdit* edtBarCode;
    QPushButton* btnCheck;
    QProgressBar* pbWait;
    QFrame* pnlNotice;
    QLabel* lblNotice;
    QGroupBox* gbClient;
    QLabel* lblName;
    QLabel* lblID;
    QLabel* lblSex;
    QLabel* lblMoveTel;
    QLabel* lblMoney;
    QLabel* lblCardType;

    // The settings of the look-ups; the shop's by default, tests set their own.
    TSlashBarCodeLogic::TSettings Settings;

private:
    void showMember();
    void again();

    QString FClientID;
    QString FShoppingCodeJson;
    QTimer* m_noticeTimer;
};
