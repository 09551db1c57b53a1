#pragma once

#include "BoardDropWindows.h"

#include "CombinationReceiveLogic.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class TDataSetGrid;

// Grouping the bills of two tiles dragged onto each other: the caller sets the caption,
// lists the bills of both tiles (AddReceive), proposes the group number (CreateNewJoinID)
// and shows the dialog; the cashier unticks bills or types another number and saves.
class TCombinationReceiveForm : public QDialog, public IBoardGroupingWindow
{
    Q_OBJECT
public:
    explicit TCombinationReceiveForm(QWidget* parent = nullptr);

    TCombinationReceiveLogic& Logic() { return m_logic; }

    // aModel 1: the bills of room aID; any other: of hand tag aID.
    Q_INVOKABLE void AddReceive(const QString& aID, int aModel) override;
    // Fills the group number box; aModel is not used.
    Q_INVOKABLE void CreateNewJoinID(const QString& aID, int aModel) override;
    // "保存(&S)".
    void bbtnSaveClick();

protected:
    void showEvent(QShowEvent* aEvent) override;

private:
    TCombinationReceiveLogic m_logic;
    TDataSetGrid* dbghToReceive;
    QLineEdit* edtJoinID;
    QPushButton* bbtnSave;
    QPushButton* bbtnExit;
};
