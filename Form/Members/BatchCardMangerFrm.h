#pragma once

#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class TDataSetGrid;

// "批量发卡": makes a run of card numbers and issues it card by card into the shared card
// stock, one card per save: an ID card records the serial typed (or swiped) for it, an IC or
// M1 card is written with its number. By hand (Enter in the serial box) or on a countdown.
class TBatchCardMangerForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TBatchCardMangerForm(QWidget* parent = nullptr);

    // "生成".
    void btnOkClick();
    // "开始发卡".
    void btnStartWriteClick();
    // Enter in the serial box without the countdown.
    void IssueByHand();
    // One second of the countdown.
    void TimerTick();
    // "停" / "始".
    void btnPauseClick();
    // A click on the countdown: asks its length.
    void lblTimeClick();
    void cbTypeChange();

    int CTime = 10;
    int TimeCount = 10;
    int aIndex = 0;
    int aIndexByHand = 0;

    TClientDataSet cdsCardManger{QStringLiteral("cdsBatchCardManger")};
    QComboBox* dblcehShop1 = nullptr;
    QComboBox* cbType = nullptr;
    QLineEdit* edtAmount = nullptr;
    QLineEdit* edtFirst = nullptr;
    QLineEdit* edtDigit = nullptr;
    QLineEdit* edtStart = nullptr;
    QLineEdit* edtNumber1 = nullptr;
    QLineEdit* edtNumber2 = nullptr;
    QLineEdit* edtMantissa1 = nullptr;
    QLineEdit* edtMantissa2 = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCanel = nullptr;
    QLineEdit* edtNowCardID = nullptr;
    QLabel* lblWriteState = nullptr;
    QLineEdit* edtWriteID = nullptr;
    QLabel* lblPage = nullptr;
    QPushButton* lblTime = nullptr;
    QCheckBox* chkReadTime = nullptr;
    QPushButton* btnStartWrite = nullptr;
    QPushButton* btnPause = nullptr;
    TDataSetGrid* grdRun = nullptr;
    QTimer* Timer1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void makeRun();
    bool moveTo(int aRow);
    void showCurrent(int aRow);
    bool issue(int aRow);
    bool issueIDCard(int aRow);
    bool issueChipCard(int aRow);
    // Appends the issued card to the shared stock and saves it; the answer whether the run
    // moves on.
    bool saveCard(int aRow, const QString& aSerial);
    QString kind() const;
    QString shop() const;
    bool visualCards() const;
};
