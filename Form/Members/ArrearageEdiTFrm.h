#pragma once

#include "ArrearageLogic.h"
#include "BaseFrm.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TReport;

// "欠还款编辑": one debt of a member, or one repayment of a debt. The opener sets
// MoneyType, then AutoID (empty for a new debt, the debt's id for its repayment), shows the
// window modally and reloads its lists afterwards.
class TArrearageEdiTForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TArrearageEdiTForm(QWidget* parent = nullptr);
    ~TArrearageEdiTForm() override;

    void SetMoneyType(const QString& aType);
    const QString& MoneyType() const { return m_logic.MoneyType(); }
    void SetAutoID(const QString& aAutoID);
    TArrearageEditLogic& Logic() { return m_logic; }

    // Public so that tests press them as the buttons do.
    bool bbtnSaveClick();
    void bbtnPrintClick();
    void dbedtClientIDExit();

    // Shows the prepared slip; a preview unless a test puts its own.
    using Printer = std::function<void(TReport& aReport)>;
    static Printer& SlipPrinter();

    QLineEdit* dbedtClientID = nullptr;
    QLabel* dbtCleintName = nullptr;
    QLabel* lblArrearage = nullptr;
    QLabel* dbtArrearageMoney = nullptr;
    QComboBox* cxdbcbType = nullptr;
    QLineEdit* cxdbedtDate = nullptr;
    QLabel* lblBackDate = nullptr;
    QLineEdit* cxdbedtBackDate = nullptr;
    QLineEdit* dbeMoney = nullptr;
    QLineEdit* dbeRemark = nullptr;
    QLabel* lblPayType = nullptr;
    QComboBox* dbcbType = nullptr;
    QCheckBox* chkPrint = nullptr;
    QPushButton* bbtnSave = nullptr;
    QPushButton* bbtnPrint = nullptr;
    QPushButton* bbtnClose = nullptr;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    void showClient();
    QDate dueDate(bool& oValid) const;
    TArrearageEditLogic m_logic;
};
