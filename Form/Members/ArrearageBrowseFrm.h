#pragma once

#include "ArrearageLogic.h"
#include "BaseFrm.h"
#include "WorkerQueueQueryWidgets.h"

class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;
class TCheckComboBox;
class TDataSetGrid;
class TSearchFrame;

// "欠还款管理": the members' debts with the repayments of the current debt beneath, by date,
// shop and card number, or only those falling due; opens the editor, deletes, prints and
// exports. Opened after right 126; callers that know the member set editClientId first.
class TArrearageBrowseForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TArrearageBrowseForm(QWidget* parent = nullptr);
    ~TArrearageBrowseForm() override;

    TArrearageBrowseLogic& Logic() { return m_logic; }

    // Public so that tests press them as the buttons do.
    void btnRefreshClick();
    void btnArrearrageClick();
    void btnBackArrearrageClick();
    void btnArrearageDeleteClick();
    void btnBackArrearageDeleteClick();
    void cbIsBackArrearageClick();
    void edtAmountExit();
    void pmmiExcelClick();
    // "设置(&O)": the panel of the debt columns to show; "确定" applies it.
    void bbtnOptionClick();
    void ApplyColumnChoice();
    // The debt row of aID made current; false when it is not listed.
    bool SelectDebt(const QString& aID);
    bool SelectRepayment(const QString& aID);

    // How the editor runs (modal); tests drive it themselves.
    using EditorRunner = std::function<void(class TArrearageEdiTForm& aEditor)>;
    static EditorRunner& Editor();
    WorkerQueueQueryWidgets::TChooseFile ChooseExportFile;

    QLineEdit* cxdtedtStart = nullptr;
    QLineEdit* cxdtedtEnd = nullptr;
    TCheckComboBox* cxccbShop = nullptr;
    QLineEdit* editClientId = nullptr;
    QCheckBox* cbIsBackArrearage = nullptr;
    QLineEdit* edtAmount = nullptr;
    QPushButton* btnArrearrage = nullptr;
    QPushButton* btnBackArrearrage = nullptr;
    QPushButton* btnArrearageDelete = nullptr;
    QPushButton* btnBackArrearageDelete = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnClose = nullptr;
    QPushButton* bbtnOption = nullptr;
    QFrame* pnlColumns = nullptr;
    QList<QCheckBox*> chkColumns;
    TDataSetGrid* cxgrdArrearage = nullptr;
    TDataSetGrid* cxgrdBackArrearage = nullptr;
    // The query bar over the listed debts ("V_ARREARAGE"), bound once they are loaded.
    TSearchFrame* SearchFrame1 = nullptr;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    void closeEvent(QCloseEvent* aEvent) override;

private:
    void load();
    void showRepaymentsOfCurrent();
    QString currentDebtID() const;
    int reminderDays() const;
    TArrearageBrowseLogic m_logic;
    TClientDataSet m_backOfDebt; // the repayments of the current debt
    bool m_created = false;
};
