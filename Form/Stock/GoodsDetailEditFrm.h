#pragma once

#include "BaseFrm.h"
#include "GoodsDetailLogic.h"

class QComboBox;
class QFrame;
class QMenu;
class QPushButton;
class TDataSetGrid;

// "产品明细": the materials of one item, edited in the grid and saved together.
class TGoodsDetailEdiTForm : public TBaseForm
{
    Q_OBJECT
    Q_PROPERTY(QString GoodsID READ GoodsID WRITE SetGoodsID)
public:
    explicit TGoodsDetailEdiTForm(QWidget* parent = nullptr);
    ~TGoodsDetailEdiTForm() override;

    QString GoodsID() const { return m_logic.GoodsID(); }
    void SetGoodsID(const QString& aGoodsID);

    void bbtnAddClick();
    void bbtnDeleteClick();
    // True when saved.
    bool bbtnSaveClick();
    // "还原表格": true when the layout was dropped (the window then closes).
    bool pmiRestoreGridClick();
    // The current row's unit, as the unit box chose it.
    void cbbUnitChosen(int aIndex);

    TGoodsDetailLogic& Logic() { return m_logic; }

    QComboBox* cbbUnit = nullptr;
    TDataSetGrid* cxgrdGoodsDetail = nullptr;
    QPushButton* bbtnAdd = nullptr;
    QPushButton* bbtnDelete = nullptr;
    QPushButton* bbtnSave = nullptr;
    QPushButton* bbtnReturn = nullptr;
    QFrame* pnlAWoke = nullptr;
    QMenu* pmGrid = nullptr;

protected:
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    void refresh();
    void showUnit();

    TGoodsDetailLogic m_logic;
    bool m_saveLayout = true;
};

// The item list's "明细(&S)": the materials of the item, modal over aParent.
void OpenGoodsDetail(const QString& aGoodsID, QWidget* aParent);
