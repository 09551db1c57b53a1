#pragma once

#include "BaseFrm.h"
#include "WorkerCardChangeLogic.h"

class QComboBox;
class QDateEdit;
class QFrame;
class QLineEdit;
class QPushButton;

// "技师换卡编辑": one card change; a new-record window starts the next one after each save, so
// that several cards are changed one after the other.
class TWorkerCardChangeForm : public TBaseForm
{
    Q_OBJECT
    Q_PROPERTY(QString ID READ ID WRITE SetID)
public:
    explicit TWorkerCardChangeForm(QWidget* parent = nullptr);
    ~TWorkerCardChangeForm() override;

    // The change to edit; empty: a new one (the default).
    QString ID() const { return m_id; }
    void SetID(const QString& aID);

    // Leaving the worker box and the new-card box; false when refused (the focus stays).
    bool edtWorkerExit();
    bool edtNewCardExit();
    // "保 存(&S)": true when saved.
    bool bbtnSaveClick();

    TWorkerCardChangeLogic& Logic() { return m_logic; }

    QLineEdit* edtWorker = nullptr;
    QLineEdit* edtShop = nullptr;
    QDateEdit* dtpDate = nullptr;
    QLineEdit* edtOldCard = nullptr;
    QLineEdit* edtNewCard = nullptr;
    QLineEdit* edtMoney = nullptr;
    QComboBox* cbbRemark = nullptr;
    QLineEdit* edtUser = nullptr;
    QPushButton* bbtnSave = nullptr;
    QPushButton* bbtnCancel = nullptr;
    QFrame* pnlAWoke = nullptr;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;
    void showEvent(QShowEvent* aEvent) override;

private:
    void showRecord();
    // What is typed, into the record.
    bool takeTyped(QString& oMessage);

    TWorkerCardChangeLogic m_logic;
    QString m_id;
};
