#pragma once

#include "GroupLogic.h"

#include <QDialog>

class QFrame;
class QLineEdit;
class QPushButton;
class TDataSetGrid;

// "组团": the shop's open bills wait on the left, scanned or double-clicked bills (with
// their whole group) go onto the chosen list, and "保存" groups them on the server. The
// dialog stays open for the next group.
class TGroupForm : public QDialog
{
    Q_OBJECT
public:
    explicit TGroupForm(QWidget* parent = nullptr);

    TGroupLogic& Logic() { return m_logic; }

    // The scan box confirmed (Enter, "搜索", leaving it with text).
    void btnSearchClick();
    // A double click on a waiting bill.
    void ChooseWaitingRow(int aRow);
    void btnDelClick();
    void btnRemoveAllClick();
    void btnSaveClick();

protected:
    void showEvent(QShowEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void refreshGrids();

    TGroupLogic m_logic;
    QLineEdit* edtScan;
    QPushButton* btnSearch;
    QPushButton* btnSave;
    QPushButton* btnDel;
    QPushButton* btnRemoveAll;
    TDataSetGrid* cxgrdAllReceive;
    TDataSetGrid* cxgrdSelect;
    QFrame* pnlAWoke;
};
