#pragma once

#include "GoodsSchemeLogic.h"

#include <QDialog>

class QCheckBox;
class QDateTimeEdit;
class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;

// "组合方案时间设置": the validity of the station shop's schemes, one date-time range and
// the weekdays each, set for the current scheme or every scheme of its name.
class TGoodsSchemeTimeSettingForm : public QDialog
{
    Q_OBJECT
public:
    explicit TGoodsSchemeTimeSettingForm(QWidget* parent = nullptr);
    ~TGoodsSchemeTimeSettingForm() override;

    TGoodsSchemeTimeLogic& Logic() { return m_logic; }
    void LoadDataSource();
    QString CurName() const { return m_logic.CurName; }
    void SelectScheme(const QString& aID);
    QString CurrentID() const;

    bool btnSetClick();        // "设置"
    bool btnBatchSetClick();   // "批量设置"
    bool pmiCancelTimeClick(); // "取消时间"

    QTreeWidget* tvScheme = nullptr;
    QLabel* lblCount = nullptr;
    QLabel* lblName = nullptr; // "组合方案名称"
    QLabel* lblID = nullptr;   // "组合方案编号"
    QDateTimeEdit* dtpStart = nullptr;
    QDateTimeEdit* dtpEnd = nullptr;
    QCheckBox* chkWeek[7] = {}; // "星期一" .. "星期日"
    QPushButton* btnSet = nullptr;
    QPushButton* btnBatchSet = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnClose = nullptr;
    QMenu* pmScheme = nullptr;

private:
    void showList();
    void showCurrent();
    TGoodsSchemeTimeLogic::TEditors editors() const;
    bool set(const QStringList& aIDs);

    TGoodsSchemeTimeLogic m_logic;
};
