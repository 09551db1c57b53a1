#pragma once

#include "BaseFrm.h"
#include "PromotionLogic.h"

#include <functional>

class QPushButton;
class TDataSetGrid;

// What the promotion and spend-and-save browse windows share: "新增(&A)", "修改(&E)",
// "删除(&D)" (right 84), "刷新(&F)" over one grid whose layout is kept in "GridIni", the
// footer count, the grid menu "还原表格" and "导出Excel".
class TPromotionBrowseBase : public TBaseForm
{
    Q_OBJECT
public:
    TPromotionBrowseBase(TClientDataSet* aRows, const QString& aLayoutName, QWidget* parent);
    ~TPromotionBrowseBase() override;

    TPromotionLogic& Logic() { return m_logic; }
    virtual void Refresh() = 0;
    // "修改(&E)": the edit window on the current row; "没有可修改的数据!" without rows.
    void btnEditClick();
    // "删除(&D)": after "您真的要删除吗？"; false when nothing was deleted.
    bool btnDeleteClick();
    // "还原表格": after the question the layout file goes and the window closes.
    void RestoreLayoutClick();
    QString CurrentID() const;

    // Export's file choice (a dialog unless a test sets it).
    std::function<QString(const QString&, const QString&)> ChooseExportFile;

    QPushButton* btnAdd = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnRefresh = nullptr;
    TDataSetGrid* grdRows = nullptr;

protected:
    // The edit window on aID ("-1": a new record).
    virtual void openEdit(const QString& aID) = 0;
    virtual bool deleteRow(const QString& aID, QString& oMessage) = 0;
    TPromotionLogic m_logic;

private:
    QString m_layout;
    bool m_keepLayout = true;
};

// "促销活动管理": the promotions of the station's shop (of every shop with right 23).
class TPromotionBrowseForm : public TPromotionBrowseBase
{
    Q_OBJECT
public:
    explicit TPromotionBrowseForm(QWidget* parent = nullptr);
    void Refresh() override;

protected:
    void openEdit(const QString& aID) override;
    bool deleteRow(const QString& aID, QString& oMessage) override;
};

// "满减活动管理": the spend-and-save offers of the station's shop (of every shop with right
// 23).
class TManJianHouDongBrowseForm : public TPromotionBrowseBase
{
    Q_OBJECT
public:
    explicit TManJianHouDongBrowseForm(QWidget* parent = nullptr);
    void Refresh() override;

protected:
    void openEdit(const QString& aID) override;
    bool deleteRow(const QString& aID, QString& oMessage) override;
};
