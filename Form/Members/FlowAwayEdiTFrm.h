#pragma once

#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

#include <functional>

class QComboBox;
class QDateEdit;
class QFrame;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimeEdit;

// "客户流失编辑": one churn record; in add mode ("-1") each save is followed by a blank new
// record, so that several can be entered in a row.
class TFlowAwayEdiTForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TFlowAwayEdiTForm(QWidget* parent = nullptr);

    QString AutoID() const { return m_autoID; }
    // Loads the record with that id; "-1" appends a new record.
    void SetAutoID(const QString& aAutoID);

    // Public so that tests press them as the buttons do.
    bool btnEnterClick();
    void btnAddFlowawayTypeClick();

    TClientDataSet cdsFlowAway;
    QComboBox* dblcShop = nullptr;
    QDateEdit* dbdtpDate = nullptr;
    QTimeEdit* dbdtpTime = nullptr;
    QSpinBox* dbedtAmount = nullptr;
    QComboBox* dblcFlowAwayType = nullptr;
    QPushButton* btnAddFlowawayType = nullptr;
    QLineEdit* dbedtRemark = nullptr;
    QPushButton* btnEnter = nullptr;
    QPushButton* bbtnClose = nullptr;
    QFrame* pnlSaved = nullptr;

protected:
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    void fillReasons();
    void appendNew();
    void showRecord();
    void postControls();
    QString m_autoID;
    int m_nextKey = -10000;
};
