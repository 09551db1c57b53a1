#pragma once

#include "BaseFrm.h"
#include "ClearHistoryLogic.h"

#include "dataset/ClientDataSet.h"

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TDataSetGrid;

// A period of two pickers, each with its tick box.
struct TClearHistoryPeriod
{
    QCheckBox* cbStart = nullptr;
    QDateTimeEdit* dtpStart = nullptr;
    QCheckBox* cbEnd = nullptr;
    QDateTimeEdit* dtpEnd = nullptr;
    std::optional<QDateTime> Start() const;
    std::optional<QDateTime> End() const;
};

// "清空历史数据": clears old records of the ticked kinds, period, shop and member, and
// journals the run.
class TClearHistoryDataForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TClearHistoryDataForm(QWidget* parent = nullptr);

    TClearHistoryPeriod Period;
    QComboBox* cbShop = nullptr;
    QLineEdit* edtMember = nullptr;
    QCheckBox* cbHistory = nullptr;
    QCheckBox* cbAll = nullptr;
    QCheckBox* cbKind[ClearHistory::KindCount] = {};
    QRadioButton* rbGatheringAll = nullptr;
    QRadioButton* rbGatheringGuest = nullptr;
    QPushButton* btnClear = nullptr;
    QPushButton* btnReturn = nullptr;
    QFrame* pnlTip = nullptr;

    // The boxes as the run sees them.
    ClearHistory::TChoice Choice() const;
    void HistoryClicked(bool aChecked);
    void AllClicked(bool aChecked);
    // Leaving "会员卡号": false (and the focus back) for a card no member holds.
    bool CheckMember();
    void ClearClick();
};

// "恢复历史数据": puts cleared recharges and cashier records of a period back.
class TResumeHistoryDataForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TResumeHistoryDataForm(QWidget* parent = nullptr);

    TClearHistoryPeriod Period;
    QComboBox* cbShop = nullptr;
    QLineEdit* edtMember = nullptr;
    QCheckBox* cbAll = nullptr;
    QCheckBox* cbSupplement = nullptr;
    QCheckBox* cbGathering = nullptr;
    QPushButton* btnResume = nullptr;
    QPushButton* btnReturn = nullptr;
    QFrame* pnlTip = nullptr;

    void ResumeClick();
};

// "数据清空记录查询": the journal of the clearings; Ctrl+F12 opens the restore.
class TClearHistoryBrowseForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TClearHistoryBrowseForm(QWidget* parent = nullptr);

    TClientDataSet cdsLog;
    TDataSetGrid* grdLog = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnReturn = nullptr;

    void LoadLog();
    void OpenResume();
    // The restore window is shown through this (a test answers it without a screen).
    static std::function<void(TResumeHistoryDataForm&)>& ShowResume();
};
