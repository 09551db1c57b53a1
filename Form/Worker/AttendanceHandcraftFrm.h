#pragma once

#include "AttendanceHandcraftLogic.h"
#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;
class TCheckComboBox;
class TDataSetGrid;
class TFieldLinks;

class TAttendanceHandcraftAddEdiTForm;

// "手工考勤": the attendance rows of a period and of the checked shops, with their manual
// adding (242), correcting (243) and deleting (244).
class TAttendanceHandcraftAddForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TAttendanceHandcraftAddForm(QWidget* parent = nullptr);
    ~TAttendanceHandcraftAddForm() override;

    // How the edit window is shown (modal); tests answer it instead.
    std::function<void(TAttendanceHandcraftAddEdiTForm& aEditor)> ShowEdit;

    void bbtnRefreshClick();
    void bbtnAddClick();
    void bbtnEditClick();
    // True when deleted.
    bool bbtnDeleteClick();

    TClientDataSet cdsVAttendance{QStringLiteral("cdsVAttendance")};
    TCheckComboBox* cxccbShop = nullptr;
    QCheckBox* chkStartDate = nullptr;
    QDateEdit* dtpStartDate = nullptr;
    QCheckBox* chkEndDate = nullptr;
    QDateEdit* dtpEndDate = nullptr;
    QPushButton* bbtnAdd = nullptr;
    QPushButton* bbtnEdit = nullptr;
    QPushButton* bbtnDelete = nullptr;
    QPushButton* bbtnRefresh = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* bbtnReturn = nullptr;
    TDataSetGrid* cxgrdbtvVAttendance = nullptr;

private:
    void edit(const QString& aAutoID);
};

// "手工考勤编辑": one attendance row; AutoID empty starts a new one.
class TAttendanceHandcraftAddEdiTForm : public TBaseForm
{
    Q_OBJECT
    Q_PROPERTY(QString AutoID READ AutoID WRITE SetAutoID)
public:
    explicit TAttendanceHandcraftAddEdiTForm(QWidget* parent = nullptr);
    ~TAttendanceHandcraftAddEdiTForm() override;

    TAttendanceHandcraftLogic& Logic() { return m_logic; }
    QString AutoID() const { return m_logic.AutoID(); }
    void SetAutoID(const QString& aAutoID);

    // "确 定": true when saved (the window closes).
    bool btnEnterClick();
    void dbcbbWorkerIDExit();

    QComboBox* dbcbbWorkerID = nullptr;
    QDateTimeEdit* dtpDateTime = nullptr;
    QLineEdit* edtRemark = nullptr;
    QComboBox* lcbbShop = nullptr;
    QComboBox* dbcbbSchedule = nullptr;
    QComboBox* cbbState = nullptr;
    QComboBox* lcbbOnDuty = nullptr;
    QCheckBox* chkUpdate = nullptr;
    QPushButton* btnEnter = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void showRow();
    TAttendanceHandcraftLogic m_logic;
    TFieldLinks* m_links = nullptr;
    bool m_showing = false;
};
