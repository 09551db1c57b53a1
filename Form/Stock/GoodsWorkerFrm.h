#pragma once

#include "BaseFrm.h"
#include "GoodsWorkerLogic.h"

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class TDataSetGrid;

// "项目排钟技师管理": for one queue item of the station's shop, the technicians who can do it
// (left) and those who cannot (right); the item editor's "技师管理" opens it on its item.
class TGoodsWorkerForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TGoodsWorkerForm(QWidget* parent = nullptr);
    ~TGoodsWorkerForm() override;

    TGoodsWorkerLogic& Logic() { return m_logic; }
    // The item shown first, before the window shows.
    void SetGoodsID(const QString& aGoodsID);
    // The item chosen in the combo: its lists afresh.
    void ItemChosen();

    void btnRightClick();
    void btnAllRightClick();
    void btnLeftClick();
    void btnAllLeftClick();
    void NumberEntered();
    // "保存(&S)"; true when saved.
    bool SaveData();

    QComboBox* cbGoods = nullptr;
    QLineEdit* edtWorkerID = nullptr; // "输入工号回车"
    TDataSetGrid* grdCan = nullptr;
    TDataSetGrid* grdCannot = nullptr;
    QPushButton* btnRight = nullptr;
    QPushButton* btnAllRight = nullptr;
    QPushButton* btnLeft = nullptr;
    QPushButton* btnAllLeft = nullptr;
    QPushButton* bbtnSave = nullptr;
    QPushButton* bbtnReturn = nullptr;
    QFrame* pnlAWoke = nullptr;

protected:
    void showEvent(QShowEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    void fillGoods();
    void refresh();
    void current(TDataSetGrid* aGrid);

    TGoodsWorkerLogic m_logic;
    QString m_goodsID;
    bool m_filled = false;
};
