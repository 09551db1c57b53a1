#pragma once

#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTimeEdit;
class TDataSetGrid;

// "自定义班次": the custom shifts of one date (a worker's own working hours that day), with
// the batch window to add and the edit window to change one.
class TCustomDisposeForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TCustomDisposeForm(QWidget* parent = nullptr);
    // Modal, for the workers gateway.
    static void Open(QWidget* aOwner);

    // The business date at aNow: before the end of a business day that runs past midnight
    // it is still yesterday's.
    static QDate BusinessDate(const QDateTime& aNow, const QString& aStart, const QString& aEnd);

    void LoadData();
    void AddClick();
    void EditClick();
    // Asks first; true when the row went.
    bool DeleteClick();

    QComboBox* cbShop = nullptr;
    QDateEdit* deDate = nullptr;
    TDataSetGrid* grid = nullptr;
    TClientDataSet& Rows() { return m_rows; }

protected:
    void showEvent(QShowEvent* aEvent) override;

private:
    TClientDataSet m_rows;
    bool m_shown = false;
};

// "批量自定义班次": the same custom shift for several workers, saved in one call.
class TBatchCustomDisposeForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TBatchCustomDisposeForm(QWidget* parent = nullptr);

    void Load();
    void FindClick();
    // True when saved.
    bool SaveClick();
    void ShiftChanged();

    QDateEdit* deDate = nullptr;
    QComboBox* cbQuick = nullptr;
    QLineEdit* edtWorkerID = nullptr;
    QComboBox* cbShift = nullptr;
    QTimeEdit* teStart = nullptr;
    QTimeEdit* teEnd = nullptr;
    TDataSetGrid* grid = nullptr;
    class QCheckBox* chkKeep = nullptr;
    class QFrame* pnlTip = nullptr;
    TClientDataSet& Chosen() { return m_chosen; }

private:
    TClientDataSet m_shifts, m_workers, m_chosen;
};

// "自定义班次编辑": one custom shift's date, shift and hours.
class TCustomDisposeEditForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TCustomDisposeEditForm(QWidget* parent = nullptr);

    void SetID(const QString& aID);
    // "修改"; true when saved.
    bool ModifyClick();

    QDateEdit* deDate = nullptr;
    QLineEdit* edtWorkerID = nullptr;
    QComboBox* cbShift = nullptr;
    QTimeEdit* teStart = nullptr;
    QTimeEdit* teEnd = nullptr;

private:
    TClientDataSet m_shifts, m_row;
};
