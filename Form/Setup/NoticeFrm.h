#pragma once

#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QFrame;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class TDataSetGrid;
class TNoticeEdiTForm;

// "公告管理": every notice in the shared notice rows; a running notice is deleted by its
// writer only, expired ones by anybody, and an expired notice is not published again.
class TNoticeBrowseForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TNoticeBrowseForm(QWidget* parent = nullptr);
    ~TNoticeBrowseForm() override;

    TClientDataSet& Rows() { return *m_rows; }
    // How the edit window is shown (modal); tests answer it instead.
    std::function<void(TNoticeEdiTForm& aEditor)> ShowEdit;

    // Public so that tests press them as the user does.
    void Load();
    void bbtnAddClick();
    void bbtnEditClick();
    void bbtnDeleteClick();
    void bbtnDeleteExpiredClick();
    void pmiPublishClick();
    void pmiUnPublishClick();
    // Enables the popup's entries for the current row, as before it pops up.
    void pmNoticePopup();
    // Puts the rows' cursor on the grid's current row; false without rows.
    bool CurrentRow();

    TDataSetGrid* cxgdNotice = nullptr;
    QPushButton* bbtnAdd = nullptr;
    QPushButton* bbtnEdit = nullptr;
    QPushButton* bbtnDelete = nullptr;
    QPushButton* bbtnRefresh = nullptr;
    QPushButton* bbtnReturn = nullptr;
    QPushButton* bbtnDeleteExpired = nullptr;
    QMenu* pmNotice = nullptr;
    QAction* pmiEdit = nullptr;
    QAction* pmiDelete = nullptr;
    QAction* pmiPublish = nullptr;
    QAction* pmiUnPublish = nullptr;

private:
    void edit(int aAutoID);
    void setShown(int aIsShow, const QString& aErrorText);
    void locate(int aAutoID);

    TClientDataSet* m_rows = nullptr;
    TClientDataSet m_own{QStringLiteral("cdsNotice")};
    bool m_saveLayout = false;
};

// "公告编辑": one notice; a new one is an in-shop notice, published, valid from now for 15
// days, and takes its key at the save.
class TNoticeEdiTForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TNoticeEdiTForm(QWidget* parent = nullptr);

    int AutoID() const { return m_autoID; }
    // -1: a new notice.
    void SetAutoID(int aAutoID);
    TClientDataSet& Record() { return cdsNotice; }

    // "保存(&S)"; true when saved (or nothing was to save).
    bool bbtnSaveClick();

    TClientDataSet cdsNotice{QStringLiteral("cdsNotice")};
    QLineEdit* edtTitle = nullptr;
    QPlainTextEdit* mmoContent = nullptr;
    QLineEdit* edtRemark = nullptr;
    QDateTimeEdit* dtpBegin = nullptr;
    QDateTimeEdit* dtpEnd = nullptr;
    QCheckBox* chkIsShow = nullptr;
    QComboBox* cbxType = nullptr;
    QComboBox* dblcehShop = nullptr;
    QCheckBox* cxchSaveandAdd = nullptr;
    QPushButton* bbtnSave = nullptr;
    QPushButton* bbtnReturn = nullptr;
    QFrame* pnlAWoke = nullptr;

private:
    void fillControls();
    // The controls written into the record (only what differs, so an untouched record
    // stays unchanged).
    void writeRecord();

    int m_autoID = -1;
};
