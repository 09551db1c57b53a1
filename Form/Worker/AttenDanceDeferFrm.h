#pragma once

#include "AttenDanceDeferLogic.h"
#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

#include <functional>

class QDateEdit;
class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TCheckComboBox;
class TDataSetGrid;
class TFieldLinks;

class TAttenDanceDeferEdiTForm;

// "上班考勤延时调整": the start delays of a span of dates, of the checked shops' workers.
class TAttenDanceDeferBrowseForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TAttenDanceDeferBrowseForm(QWidget* parent = nullptr);
    ~TAttenDanceDeferBrowseForm() override;

    // How the edit window is shown (modal); tests answer it instead.
    std::function<void(TAttenDanceDeferEdiTForm& aEditor)> ShowEdit;

    void LoadAttendanceDeferList();
    void OpenAttendanceDeferEditor(const QString& aID);
    // True when deleted.
    bool DeleteAttendanceDefer();

    TClientDataSet cdsVAttendanceDefer{QStringLiteral("cdsVAttendanceDefer")};
    QDateEdit* cxdtdtStartDate = nullptr;
    QDateEdit* cxdtdtEndDate = nullptr;
    QLineEdit* edtWorkerId = nullptr;
    TCheckComboBox* cxccbShop = nullptr;
    QPushButton* bbtnSearch = nullptr;
    QPushButton* bbtnAdd = nullptr;
    QPushButton* bbtnEdit = nullptr;
    QPushButton* bbtnDelete = nullptr;
    QPushButton* bbtnPrint = nullptr;
    QPushButton* bbtnReturn = nullptr;
    TDataSetGrid* cxgdbAttendAnceDefer = nullptr;

protected:
    void closeEvent(QCloseEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
};

// "员工上班考勤延时调整": one start delay.
class TAttenDanceDeferEdiTForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TAttenDanceDeferEdiTForm(QWidget* parent = nullptr);
    ~TAttenDanceDeferEdiTForm() override;

    TAttenDanceDeferLogic& Logic() { return m_logic; }
    void SetID(const QString& aID);
    void SetWorkerID(const QString& aArchivesID);
    // After a save the list window (when there is one) reads its rows again.
    std::function<void()> Saved;

    // True when saved.
    bool bbtnSaveClick();
    void edtWorkerIdExit();

    QLineEdit* edtWorkerId = nullptr;
    QLineEdit* edtNextDate = nullptr;
    QLineEdit* edtPreDateTime = nullptr;
    QLineEdit* edtPreWorkerDateTime = nullptr;
    QLineEdit* edtMinute = nullptr;
    QPlainTextEdit* memCause = nullptr;
    QPushButton* bbtnSave = nullptr;
    QPushButton* bbtnClose = nullptr;
    QFrame* pnlAWoke = nullptr;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void showRow();
    // A typed moment into its field; false (the field kept) when it reads as none.
    void takeMoment(QLineEdit* aEdit, const QString& aField, bool aDateOnly);
    TAttenDanceDeferLogic m_logic;
    TFieldLinks* m_links = nullptr;
};
