#pragma once

#include "BaseFrm.h"

#include "dataset/ClientDataSet.h"

class QDateEdit;
class QFrame;
class QGridLayout;
class QLineEdit;
class QMenu;
class QPushButton;
class TCheckComboBox;
class TDataSetGrid;

// "结帐异常": the checkouts of a period that the server judges anomalous, fetched by the
// window's background task.
class TExceptCheckOuTForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TExceptCheckOuTForm(QWidget* parent = nullptr);
    ~TExceptCheckOuTForm() override;

    TClientDataSet cdsVCheckOut;
    int ExceptCount() const { return m_count; }
    bool IsQuerying() const;

    void bbtnRefreshClick();
    void bbtnPrintClick();
    // "设置": the panel of the grid's columns, checked for the visible ones.
    void ShowColumnPanel();
    void ApplyColumnPanel();

protected:
    void OmniEventMonitorTaskMessage(const TBackgroundTask& aTask, int aId,
                                     const QVariant& aValue) override;
    void OmniEventMonitorTaskTerminated(const TBackgroundTask& aTask) override;

private:
    void storeSettings();

    int m_count = 0;
    TBackgroundTask m_query;
    bool m_stored = false;
    QLineEdit* edtDay = nullptr;
    QLineEdit* edtSpacingTime = nullptr;
    QDateEdit* dtpStart = nullptr;
    QDateEdit* dtpEnd = nullptr;
    TCheckComboBox* cxccbShop = nullptr;
    TDataSetGrid* cxgrdCheckOut = nullptr;
    QPushButton* bbtnRefresh = nullptr;
    QPushButton* bbtnPrint = nullptr;
    QPushButton* bbtnClose = nullptr;
    QMenu* pmGrid = nullptr;
    QFrame* pnlColumns = nullptr;
    QGridLayout* m_columnBoxes = nullptr;
};
