#pragma once

#include "BaseFrm.h"
#include "TicketTypeLogic.h"

class QComboBox;
class QFrame;
class QPushButton;
class TDataSetGrid;

// "消费券项目编辑": the items a coupon type may be used on, moved between the candidates
// ("备选项目") and the chosen items ("已选项目").
class TTicketTypeGoodsForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TTicketTypeGoodsForm(QWidget* parent = nullptr);

    TTicketTypeLogic& Logic() { return m_logic; }
    void SetTicketTypeID(const QString& aID);

    // ">", ">>", "<", "<<".
    void MoveToChosen(bool aAll);
    void MoveBack(bool aAll);
    TTicketTypeLogic::GoodsStep bbtnSaveClick();

    TClientDataSet cdsCandidates{QStringLiteral("cdsCandidates")};
    QComboBox* cbbTicketType = nullptr;
    TDataSetGrid* grdCandidates = nullptr;
    TDataSetGrid* grdChosen = nullptr;
    QPushButton* bbtnSave = nullptr;
    QFrame* pnlSaved = nullptr;

private:
    void fillCandidates();
    TTicketTypeLogic m_logic;
    QString m_openedWith;
};
