#pragma once

#include "BaseFrm.h"
#include "PromotionLogic.h"

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QFrame;
class QLineEdit;
class QPushButton;
class TCheckComboBox;
class TFieldLinks;
class TPromotionDateBoxes;

// "满减活动编辑": one spend-and-save offer: its period, amount, the item subclasses whose
// spending counts and the item through which the reduction is booked.
class TManJianEditForm : public TBaseForm
{
    Q_OBJECT
    Q_PROPERTY(QString ID READ ID WRITE SetID)
public:
    explicit TManJianEditForm(QWidget* parent = nullptr);

    TPromotionLogic& Logic() { return m_logic; }
    // "-1" starts a new offer; any other id loads that offer.
    void SetID(const QString& aID);
    QString ID() const { return m_id; }
    TPromotionLogic::SaveStep bbtnSaveClick();

    QLineEdit* edtName = nullptr;
    QComboBox* cbbShop = nullptr;
    QDateTimeEdit* edtStart = nullptr;
    QDateTimeEdit* edtEnd = nullptr;
    QLineEdit* edtMoney = nullptr;
    TCheckComboBox* ccbGoodsTypes = nullptr;
    QComboBox* cbbGoods = nullptr;
    QCheckBox* chkAvailable = nullptr;
    QLineEdit* edtRemark = nullptr;
    QPushButton* bbtnSave = nullptr;
    QFrame* pnlSaved = nullptr;

private:
    void showChoices();
    void storeChoices();
    TPromotionLogic m_logic;
    TFieldLinks* m_links = nullptr;
    TPromotionDateBoxes* m_dates = nullptr;
    QString m_id;
};
