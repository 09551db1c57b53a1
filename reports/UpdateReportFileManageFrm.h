#pragma once

#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

#include <functional>

class QFrame;
class QLineEdit;
class QPushButton;
class TDataSetGrid;
class TUpdateReportFileManageEditForm;

// "报表升级管理": the report files pushed to the tenant's stations, each with its terminals
// and whether each has fetched it.
class TUpdateReportFileManageForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TUpdateReportFileManageForm(QWidget* parent = nullptr);

    TClientDataSet cdsUpdateFileList{QStringLiteral("cdsUpdateFileList")};
    TClientDataSet cdsUpdateFileComputeList{QStringLiteral("cdsUpdateFileComputeList")};
    TDataSetGrid* grdFiles;
    TDataSetGrid* grdComputes;
    QPushButton* bbtnAdd;
    QPushButton* bbtnEdit;
    QPushButton* bbtnDelete;
    QPushButton* bbtnRefresh;
    QPushButton* bbtnReturn;

    void LoadData();
    void bbtnAddClick();
    void bbtnEditClick();
    bool bbtnDeleteClick();
    // How the editor is shown (modal by default); tests answer it instead.
    std::function<void(TUpdateReportFileManageEditForm& aEditor)> ShowEdit;

private:
    void showComputesOfCurrent();
    void openEditor(const QString& aId);
};

// "报表升级编辑": one report file and the terminals that are to fetch it.
class TUpdateReportFileManageEditForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TUpdateReportFileManageEditForm(QWidget* parent = nullptr);

    TClientDataSet cdsReportFile{QStringLiteral("cdsReportFile")};
    TClientDataSet cdsReportFileCompute{QStringLiteral("cdsReportFileCompute")};
    TClientDataSet cdsComputeList{QStringLiteral("cdsComputeList")};
    TClientDataSet cdsComputeClone{QStringLiteral("cdsComputeClone")};
    TClientDataSet cdsCompute{QStringLiteral("cdsCompute")};
    QLineEdit* edtFileName;
    QLineEdit* edtDateTime;
    QLineEdit* edtFilePath;
    QLineEdit* edtUserId;
    QPushButton* btnChooseFile;
    TDataSetGrid* grdCompute;
    TDataSetGrid* grdReportFileCompute;
    QPushButton* btnIn;
    QPushButton* btnOut;
    QPushButton* btnAllIn;
    QPushButton* btnAllOut;
    QPushButton* bbtnSave;
    QPushButton* bbtnReturn;
    QFrame* pnlAWoke;

    QString ID() const { return FID; }
    void SetID(const QString& aId);
    // "选择文件" with the file chosen; false when it is refused (too large, unreadable).
    bool ChooseFile(const QString& aFileName);
    void MoveIn(bool aAll);
    void MoveOut(bool aAll);
    // "保存(&S)": true when the server took the entry.
    bool Save();
    // The open-file dialog of "选择文件"; tests answer it instead.
    std::function<QString()> AskFile;

    int FIncAutoId = -10000;

private:
    void showFields();
    QString FID;
};
