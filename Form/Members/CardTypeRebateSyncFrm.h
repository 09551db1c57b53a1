#pragma once

#include "BaseFrm.h"
#include "Currency.h"

class QLabel;
class TCheckComboBox;

// "卡类型折扣批量同步": copies one discount of a card type onto the members of that type in
// the chosen shops.
class TCardTypeRebateSyncForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TCardTypeRebateSyncForm(QWidget* parent = nullptr);

    // The card type and its discount aRebateType (0..5) with the value it holds.
    void SetValue(const QString& aCardTypeID, const QString& aCardTypeName, int aRebateType,
                  Currency aValue);
    // The discount field and caption of a RebateType.
    static QString RebateField(int aRebateType);
    static QString RebateCaption(int aRebateType);
    // "同步": after "是否确认?" answered yes, the server's message (shown whatever the result).
    QString btnSyncClick();

    TCheckComboBox* cbbShop = nullptr;
    QLabel* lblCardType = nullptr;
    QLabel* lblRebateType = nullptr;
    QLabel* lblValue = nullptr;

private:
    QString m_cardTypeID;
    int m_rebateType = 0;
    Currency m_value;
};
