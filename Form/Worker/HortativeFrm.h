#pragma once

#include <QByteArray>

#include <functional>

#include "BaseFrm.h"
#include "WorkerFormParts.h"

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QFrame;
class QLineEdit;
class QPushButton;
class TCheckComboBox;
class TDataSetGrid;

// "奖惩管理": one reward or penalty of a worker, in money and in points.
class THortativeEdiTForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit THortativeEdiTForm(QWidget* parent = nullptr);

    // 0 or -1 starts a new record.
    void SetAutoID(int aAutoID);
    // True when saved.
    bool SaveClick();
    bool IsNew() const { return m_new; }

    TClientDataSet cdsHortative;
    QComboBox* cbbWorker = nullptr;
    QComboBox* cbbShop = nullptr;
    QComboBox* cbbType = nullptr;
    QDateTimeEdit* dtpDateTime = nullptr;
    QLineEdit* edtReason = nullptr;
    QLineEdit* edtMoney = nullptr;
    QLineEdit* edtIntegral = nullptr;
    QLineEdit* edtRemark = nullptr;
    QPushButton* btnSave = nullptr;
    QFrame* pnlSaved = nullptr;

private:
    // The workers of the chosen shop in the worker choice (number, name, squad).
    void fillWorkers(const QString& aShopID);
    void showRecord();

    TClientDataSet m_workers;
    TClientDataSet m_squads;
    bool m_new = false;
};

// The rewards and penalties of a period, of the chosen shops and, when typed, of one worker.
class THortativeBrowseForm : public WorkerFormParts::TWorkerRecordListForm
{
    Q_OBJECT
public:
    explicit THortativeBrowseForm(QWidget* parent = nullptr);
    ~THortativeBrowseForm() override;

    void LoadData() override;
    void AddClick() override;
    void EditClick() override;
    bool DeleteClick() override;

    QCheckBox* chkStart = nullptr;
    QCheckBox* chkEnd = nullptr;
    QDateTimeEdit* dtpStart = nullptr;
    QDateTimeEdit* dtpEnd = nullptr;
    QLineEdit* edtWorker = nullptr;
    TCheckComboBox* cxccbShop = nullptr;
    // "导出Excel" (".xlsx"), "打印(&P)" (the grid as shown) and "还原表格".
    QPushButton *btnExport = nullptr, *btnPrint = nullptr, *btnRestore = nullptr;
    // Asks for the export's file; tests replace it. Empty: the save dialog.
    std::function<QString(const QString& aDefaultName, const QString& aFilter)> ChooseExportFile;
    // "还原表格": asks, then the columns in their first order and widths.
    void RestoreGridClick();

private:
    QByteArray m_defaultLayout;
};
