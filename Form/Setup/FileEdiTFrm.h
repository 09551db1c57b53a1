#pragma once

#include "BaseFrm.h"
#include "FileEditLogic.h"

#include <functional>

class QAction;
class QCheckBox;
class QDateEdit;
class QMenu;
class QPushButton;
class TCheckComboBox;
class TDataSetGrid;
class TSearchFrame;

// "电子文件柜": the stored documents of a period and of the checked shops, added, imported,
// changed and deleted in the grid and saved together; a file goes back to disk and opens with
// the desktop's program for its type.
class TFileEdiTForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TFileEdiTForm(QWidget* parent = nullptr);

    TFileEditLogic& Logic() { return m_logic; }

    // The dialogs and the opening of a written file; tests answer them instead. An empty
    // name is a cancelled dialog.
    std::function<QString()> ChooseOpenFile;
    std::function<QString(const QString& aProposed)> ChooseSaveFile;
    std::function<void(const QString& aPath)> OpenFile;

    // Public so that tests press them as the user does.
    void bbtnRefreshClick();
    void actFileAddExecute();
    void actFileImportExecute();
    void actFileDelExecute();
    void actFileCancelExecute();
    void actFileSaveExecute();
    void actFileExportExecute();
    // The editing permissions of the current row (after every move).
    void RowScrolled();

    QCheckBox* chkStartDate = nullptr;
    QDateEdit* dtpStartDate = nullptr;
    QCheckBox* chkEndDate = nullptr;
    QDateEdit* dtpEndDate = nullptr;
    TCheckComboBox* cxccbShop = nullptr;
    TSearchFrame* SearchFrame1 = nullptr;
    TDataSetGrid* grdFile = nullptr;
    QMenu* popFile = nullptr;
    QAction* actFileImport = nullptr;
    QAction* actFileExport = nullptr;
    QPushButton* bbtnAdd = nullptr;
    QPushButton* bbtnDelete = nullptr;
    QPushButton* bbtnSave = nullptr;
    QPushButton* bbtnImport = nullptr;
    QPushButton* bbtnExport = nullptr;
    QPushButton* bbtnCancel = nullptr;
    QPushButton* bbtnRefresh = nullptr;
    QPushButton* bbtnReturn = nullptr;

protected:
    void showEvent(QShowEvent* aEvent) override;

private:
    bool noRight(int aRight);
    QString checkedShops() const;

    TFileEditLogic m_logic;
};
