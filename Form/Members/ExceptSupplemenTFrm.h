#pragma once

#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

class QDateEdit;
class QLineEdit;
class QPushButton;
class TCheckComboBox;
class TDataSetGrid;
class TColumnPanel;

// "充值异常": the recharges of a period and shops that the server reports as anomalous, read
// on the window's background task; it changes nothing. Opened after right 230.
class TExceptSupplemenTForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TExceptSupplemenTForm(QWidget* parent = nullptr);
    ~TExceptSupplemenTForm() override;

    // "刷新(&F)" (and the opening): the read on the task "RunRefeshData".
    void bbtnSearchClick();
    void CheckExceptData() { bbtnSearchClick(); }
    bool IsQuerying() const;

    TClientDataSet cdsVSupplement{QStringLiteral("cdsVSupplement")};
    QLineEdit* edtDay = nullptr;
    QDateEdit* dtpStart = nullptr;
    QDateEdit* dtpEnd = nullptr;
    TCheckComboBox* cxccbShop = nullptr;
    QPushButton* bbtnSearch = nullptr;
    QPushButton* bbtnPrintGrid = nullptr;
    QPushButton* bbtnReturn = nullptr;
    TDataSetGrid* cxgrdDepurate = nullptr;
    TColumnPanel* pnlSetup = nullptr;

protected:
    void OmniEventMonitorTaskMessage(const TBackgroundTask& aTask, int aId,
                                     const QVariant& aValue) override;
    void OmniEventMonitorTaskTerminated(const TBackgroundTask& aTask) override;

private:
    void storeSettings();
    TBackgroundTask m_query;
    bool m_stored = false;
};
