#pragma once

#include "GratistConsumeEdiTLogic.h"

#include "BaseFrm.h"
#include "BoardDropWindows.h"

class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
class TDataSetGrid;

// "免费项目": the free items and tea of one bill. The boards stop their refresh, create it,
// call LoadDataSource(bill id, true) and show it modally.
class TGratistConsumeEdiTForm : public TBaseForm, public IBoardGratisWindow
{
    Q_OBJECT
public:
    explicit TGratistConsumeEdiTForm(QWidget* parent = nullptr);
    ~TGratistConsumeEdiTForm() override;

    Q_INVOKABLE void LoadDataSource(const QString& aReceiveId, bool IsLoadReceive) override;
    TGratistConsumeLogic& Logic() { return m_logic; }

    void bbtnSaveClick();
    // The search box's text changed (or the box was left).
    void edtGoodsIDChange();
    void edtGoodsIDEnter();
    // Adds the current goods row (double click or Enter in the goods list).
    void AddCurrentGoods();
    // A goods row dragged by its display number onto row aRow (-1: no row) of the items.
    void DropGoods(const QString& aShowId, int aRow);
    void pmiDeleteClick();
    void pmiReturnConsumeClick();
    void pmmiOverClick();
    // The popup's enabling for the current item.
    void UpdateMenu();

    QLineEdit* SearchBox() const { return edtGoodsID; }
    TDataSetGrid* GoodsGrid() const { return dbgGoods; }
    TDataSetGrid* ItemGrid() const { return cxgrdGratistConsume; }
    QAction* DeleteItem() const { return pmiDelete; }
    QAction* ReturnItem() const { return pmiReturnConsume; }
    QFrame* SavedTip() const { return pnlSaved; }

protected:
    bool eventFilter(QObject* aObject, QEvent* aEvent) override;

private:
    void buildWindow();
    void resetSearch();
    void showHead();
    // Puts the logic's cursor on the grid's current item; false without one.
    bool locateCurrent();

    TGratistConsumeLogic m_logic;
    QLabel* lblReceive = nullptr;
    QLineEdit* edtGoodsID = nullptr;
    TDataSetGrid* dbgGoods = nullptr;
    TDataSetGrid* cxgrdGratistConsume = nullptr;
    QPushButton* bbtnSave = nullptr;
    QPushButton* bbtnClose = nullptr;
    QMenu* pmItems = nullptr;
    QAction* pmiDelete = nullptr;
    QAction* pmiReturnConsume = nullptr;
    QAction* pmmiOver = nullptr;
    QFrame* pnlSaved = nullptr;
    QString m_dragShowId;
};
