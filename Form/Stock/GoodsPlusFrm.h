#pragma once

#include "BaseFrm.h"
#include "GoodsPlusLogic.h"

#include <functional>

class QComboBox;
class QFrame;
class QPushButton;
class TDataSetGrid;

// "项目等级附加编辑": all surcharge rows of one item.
class TGoodsPlusEditForm : public TBaseForm
{
    Q_OBJECT
    Q_PROPERTY(QString ID READ ID WRITE SetID)
public:
    explicit TGoodsPlusEditForm(QWidget* parent = nullptr);
    ~TGoodsPlusEditForm() override;

    QString ID() const { return m_logic.ID(); }
    void SetID(const QString& aID);

    void bbtnAddClick();
    void bbtnDeleteClick();
    bool bbtnSaveClick();
    // Leaving the item combo: the item of every row, and its headships.
    void cbbGoodsChosen(int aIndex);

    TGoodsPlusLogic& Logic() { return m_logic; }

    QComboBox* cbbGoods = nullptr;
    TDataSetGrid* grdGoodsPlus = nullptr;
    QComboBox* cbbHeadship = nullptr;
    QComboBox* cbbLevel = nullptr;
    QComboBox* cbbPlusGoods = nullptr;
    QPushButton* bbtnAdd = nullptr;
    QPushButton* bbtnDelete = nullptr;
    QPushButton* bbtnSave = nullptr;
    QPushButton* bbtnReturn = nullptr;
    QFrame* pnlAWoke = nullptr;

private:
    void refresh();
    void showRow();
    void fillHeadships();
    void take(const char16_t* aField, const QVariant& aValue);

    TGoodsPlusLogic m_logic;
};

// "项目等级附加管理": the shop's surcharge rows.
class TGoodsPlusForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TGoodsPlusForm(QWidget* parent = nullptr);
    ~TGoodsPlusForm() override;

    // Shows the editor modally; a test puts its own.
    static std::function<void(TGoodsPlusEditForm&)>& Editor();

    void bbtnRefreshClick();
    void bbtnAddClick();
    void bbtnEditClick();
    bool bbtnDeleteClick();

    TClientDataSet cdsGoodsPlus{QStringLiteral("cdsGoodsPlus")};
    QComboBox* cbbShop = nullptr;
    TDataSetGrid* grdGoodsPlus = nullptr;
    QPushButton* bbtnAdd = nullptr;
    QPushButton* bbtnEdit = nullptr;
    QPushButton* bbtnDelete = nullptr;
    QPushButton* bbtnRefresh = nullptr;
    QPushButton* bbtnReturn = nullptr;

private:
    void openEditor(const QString& aID);
};

// The names the surcharge windows show for a row's keys.
namespace GoodsPlusNames {
QString Headship(const QString& aID);
QString Level(int aID);
void Install(TClientDataSet& aRows);
} // namespace GoodsPlusNames
