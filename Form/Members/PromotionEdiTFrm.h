#pragma once

#include "BaseFrm.h"
#include "PromotionLogic.h"

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QFrame;
class QLineEdit;
class QListWidget;
class QPushButton;
class TFieldLinks;
class TPromotionDateBoxes;

// "促销活动编辑": one promotion of a shop with its daily window, weekdays, class discounts,
// how discount and stored-value cards take part and the card types it is limited to.
class TPromotionEdiTForm : public TBaseForm
{
    Q_OBJECT
    Q_PROPERTY(QString AutoID READ AutoID WRITE SetAutoID)
public:
    explicit TPromotionEdiTForm(QWidget* parent = nullptr);

    TPromotionLogic& Logic() { return m_logic; }
    // "-1" starts a new promotion; any other id loads that one.
    void SetAutoID(const QString& aID);
    QString AutoID() const { return m_id; }
    TPromotionLogic::SaveStep bbtnSaveClick();
    // The ids ticked in the card-type list, in its order.
    QStringList TickedCardTypes() const;

    QLineEdit* edtName = nullptr;
    QDateTimeEdit* edtStart = nullptr;
    QDateTimeEdit* edtEnd = nullptr;
    QDateTimeEdit* edtPeriodStart = nullptr;
    QDateTimeEdit* edtPeriodEnd = nullptr;
    QComboBox* cbbShop = nullptr;
    QList<QCheckBox*> chkDays;
    QList<QCheckBox*> chkUseRebates;
    QList<QLineEdit*> edtRebates;
    QCheckBox* chkUseClientRebate = nullptr;
    QLineEdit* edtClientRebate = nullptr;
    QComboBox* cbbRebateMode = nullptr;
    QComboBox* cbbVipMode = nullptr;
    QListWidget* lstCardTypes = nullptr;
    QLineEdit* edtRemark = nullptr;
    QPushButton* bbtnSave = nullptr;
    QFrame* pnlSaved = nullptr;

private:
    void showModes();
    void storeModes();
    TPromotionLogic m_logic;
    TFieldLinks* m_links = nullptr;
    TPromotionDateBoxes* m_dates = nullptr;
    QString m_id;
};
