#pragma once

#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

class QButtonGroup;
class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "积分方案设置": the one points scheme of the chain: how consumption and recharges earn
// points, the introducer's share, rounding, and how many points buy one yuan.
class TIntegralProjecTForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TIntegralProjecTForm(QWidget* parent = nullptr);

    void LoadScheme();
    // "保存(&S)": false when refused or when nothing changed.
    bool bbtnSaveClick();

    TClientDataSet cdsIntegralProject{QStringLiteral("cdsIntegralProject")};
    QLineEdit* edtIntegralMoney = nullptr;
    QLineEdit* edtIntegralSupplementMoney = nullptr;
    QLineEdit* edtIntroducerBonusRate = nullptr;
    QLineEdit* edtIntroducerFirstBonusRate = nullptr;
    QCheckBox* chkIntegralMod = nullptr;
    QRadioButton* rbAllCheckout = nullptr;
    QRadioButton* rbNotCardCheckout = nullptr;
    QLineEdit* edtIntegralToMoney = nullptr;
    QFrame* pnlTip = nullptr;
    QPushButton* bbtnSave = nullptr;
    QPushButton* bbtnClose = nullptr;

protected:
    void keyPressEvent(QKeyEvent* aEvent) override;
};
