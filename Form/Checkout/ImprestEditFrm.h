#pragma once

#include "ImprestEditLogic.h"

#include "BaseFrm.h"

class QLabel;
class QLineEdit;
class QPushButton;

// "备用金": the logged-in cashier's float of the current business day.
class TImprestEdiTForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TImprestEdiTForm(QWidget* parent = nullptr);
    ~TImprestEdiTForm() override;

    TImprestEditLogic& Logic() { return m_logic; }
    // Loads the rows as of aNow (the window does this on opening).
    void Open(const QDateTime& aNow);
    void btnOKClick();

private:
    TImprestEditLogic m_logic;
    QLabel* lblLastMoney = nullptr;
    QLabel* lblLastTime = nullptr;
    QLineEdit* edtMoney = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};
