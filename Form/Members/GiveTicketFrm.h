#pragma once

#include "BaseFrm.h"
#include "TicketEditLogic.h"

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;
class TDataSetGrid;

// "赠券": one coupon handed to a member or a named guest, with the coupons given to the
// same card, name or phone before.
class TGiveTickeTForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TGiveTickeTForm(QWidget* parent = nullptr);

    TGiveTicketLogic& Logic() { return m_logic; }
    void SetValue(const QString& aClientId, const QString& aName, const QString& aPhone);
    // "确定(&S)": true when the window closed.
    bool bbtnOkClick();
    void edtClientIDExit();
    void RefreshHistory();

    QLineEdit* edtSNID = nullptr;
    QComboBox* cbbType = nullptr;
    QLineEdit* edtMoney = nullptr;
    QDateTimeEdit* dtpStart = nullptr;
    QDateTimeEdit* dtpEnd = nullptr;
    QLineEdit* edtClientID = nullptr;
    QLineEdit* edtName = nullptr;
    QLineEdit* edtPhone = nullptr;
    QLineEdit* edtRemark = nullptr;
    QCheckBox* chkShowHistory = nullptr;
    TDataSetGrid* grdHistory = nullptr;
    QPushButton* bbtnOk = nullptr;
    QPushButton* bbtnCancel = nullptr;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    void showRecord();
    void storeRecord();
    void showHistory(bool aOn);

    TGiveTicketLogic m_logic;
    int m_fullHeight = 0;
};
