#pragma once

#include "BaseFrm.h"
#include "ReportUseGoodsType1Logic.h"

class QLineEdit;
class QPushButton;
class TDataSetGrid;

// "报表输出小类编辑": which sub-classes the station's shop's reports show. The list is
// completed with every sub-class and cleared of removed ones at each load; the ticks and
// remarks are saved by "保 存", "设置全部" and "设为默认(勾选已用小类)". Closing drops what is
// not saved.
class TReportUseGoodsType1EditForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TReportUseGoodsType1EditForm(QWidget* parent = nullptr);
    ~TReportUseGoodsType1EditForm() override;

    TReportUseGoodsType1Logic& Logic() { return m_logic; }

    QPushButton* btnRefurbish;
    QPushButton* btnSave;
    QPushButton* btnClose;
    QLineEdit* edtMask;
    QPushButton* btnSetDefault;
    QPushButton* btnSetAll;
    TDataSetGrid* grdReportUseGoodsType1;

    void LoadData();
    void SaveData();
    void SetAll();
    void SetDefault();

private:
    void rowsChanged();
    void showInfo(const QString& aText);

    TReportUseGoodsType1Logic m_logic;
};
