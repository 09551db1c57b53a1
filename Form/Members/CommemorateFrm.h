#pragma once

#include "BaseFrm.h"
#include "ClientEditLogic.h"

class QLineEdit;
class QPushButton;
class TDataSetGrid;

// "重要提醒管理": a member's important dates with their messages. The grid lists them; the
// editors below change the current one. TCommemorateLogic loads and saves.
class TCommemorateForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TCommemorateForm(QWidget* parent = nullptr);

    TCommemorateLogic& Logic() { return m_logic; }
    // The member; loads his dates.
    void SetClientId(const QString& aClientId);

    // The buttons, public so tests press them as the cashier does.
    void btnAddClick();
    void btnSaveClick();
    void btnDeleteClick();
    // A row of the grid clicked.
    void rowChosen(int aRow);

    TDataSetGrid* grdDates = nullptr;
    QLineEdit* edtName = nullptr;
    QLineEdit* edtDate = nullptr;
    QLineEdit* edtMessage = nullptr;
    QLineEdit* edtRemark = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnReturn = nullptr;

protected:
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    void showCurrent();
    void storeCurrent();
    void setEditorsEnabled(bool aOn);

    TCommemorateLogic m_logic;
};
