/*
 * Declares the window as a thin layer over a logic object that it owns. Input() turns what the
 * widgets show into a TAccountEntryInput, the form in which the logic's Save takes an entry, and
 * the AutoID property has no member of its own here: it reads the value kept in the logic.
 */
#pragma once

#include "AccountDetailEditLogic.h"

#include "BaseFrm.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;

// "收支新增": one income or expense entry after the other. The callers set AutoID to -1.
class TAccountDetailEdiTForm : public TBaseForm
{
    Q_OBJECT
    Q_PROPERTY(int AutoID READ AutoID WRITE SetAutoID)
public:
    explicit TAccountDetailEdiTForm(QWidget* parent = nullptr);
    ~TAccountDetailEdiTForm() override;

    TAccountDetailEditLogic& Logic() { return m_logic; }
    int AutoID() const { return m_logic.AutoID(); }
    void SetAutoID(int aAutoID);

    // What the fields hold, as "保存(&S)" reads them.
    TAccountEntryInput Input() const;
    void bbtnSaveClick();

protected:
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    void fillLists();
    void showEntry();
    void severalDaysToggled(bool aOn);

    // Held by value, so the reference from Logic() is valid only as long as the window lives.
    TAccountDetailEditLogic m_logic;
    QLineEdit* edtID = nullptr;
    QDateTimeEdit* dtpDateTime = nullptr;
    QComboBox* cbbHandle = nullptr;
    QComboBox* cbbAccountType = nullptr;
    QLineEdit* edtAmount = nullptr;
    QComboBox* cbbPayment = nullptr;
    QComboBox* cbbShop = nullptr;
    QLineEdit* edtRemark = nullptr;
    QCheckBox* chkSeveralDays = nullptr;
    QDateEdit* dtpStart = nullptr;
    QDateEdit* dtpEnd = nullptr;
    QPushButton* bbtnSave = nullptr;
    QPushButton* bbtnClose = nullptr;
};
