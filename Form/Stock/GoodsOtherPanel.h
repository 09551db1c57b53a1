#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QCheckBox;
class TCheckComboBox;
class TClientDataSet;
class TRecordFields;

// The item editor's page "其它设置": the item's flags, its physiotherapy kind, its areas, its
// remark and where its change log is read; and the second unit ("单位换算方式"), which stays
// hidden but carries a stock product's second unit through its load and save.
class TGoodsOtherPanel : public QWidget
{
    Q_OBJECT
public:
    TGoodsOtherPanel(QWidget* aParent, TClientDataSet* aGoods, TClientDataSet& aUnits);
    ~TGoodsOtherPanel() override;

    TRecordFields* Fields() const { return m_fields; }

    QCheckBox* dbchIsHastenClock = nullptr;   // "是否催钟"
    QCheckBox* dbchIsCleanWater = nullptr;    // "清水"
    QCheckBox* dbchIsExternalSound = nullptr; // "外部语音"
    QComboBox* dbcbCaseHistoryType = nullptr; // "理疗类型"
    TCheckComboBox* cxccbArea = nullptr;      // "项目区域"
    QLineEdit* dbeRemark = nullptr;
    QLabel* lblUpdateLog = nullptr;
    QWidget* gbUnit = nullptr; // "单位换算方式", never shown
    QComboBox* cbUnit2 = nullptr;
    QLineEdit* edtRate = nullptr;
    QLineEdit* edtBarCode2 = nullptr; // "换算单位条码"

private:
    TRecordFields* m_fields;
};
