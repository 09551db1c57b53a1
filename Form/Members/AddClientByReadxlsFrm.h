#pragma once

#include "AddClientByReadxlsLogic.h"
#include "BaseFrm.h"

class QListWidget;
class QProgressBar;
class QPushButton;
class TDataSetGrid;

// "从Excel导入会员" (menu "Excel导入会员", right 271): reads the first sheet of a workbook into
// the grid, lets the user drop rows, imports the members one by one and writes the failed
// ones to "导入失败.xlsx" in the program's folder.
class TAddClientByReadxlsForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TAddClientByReadxlsForm(QWidget* parent = nullptr);

    void btnOpenClick();
    void btnSaveClick();
    void btnDeleteClick();
    void btnExportTempletClick();

    // The steps behind the buttons, with the file already chosen.
    void OpenFile(const QString& aFileName);
    void ExportTemplate(const QString& aFileName);
    // Where the failed members go.
    static QString FailureFile();

    TAddClientByReadxlsLogic& Logic() { return m_logic; }

    TDataSetGrid* grdMembers = nullptr;
    QListWidget* lbDone = nullptr;
    QListWidget* lbError = nullptr;
    QProgressBar* pbRead = nullptr;
    QPushButton* btnOpen = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnExportTemplet = nullptr;
    QPushButton* btnClose = nullptr;

private:
    TAddClientByReadxlsLogic m_logic;
};
