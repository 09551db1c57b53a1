#pragma once

#include "GoodsBrowseData.h"
#include "RecordForms.h"

#include <functional>

class QCheckBox;
class QTabBar;
class QTabWidget;
class TDuctModelBrowseoForm;
class TReport;

// Buttons of the item browser whose windows live elsewhere in the goods area (the bill of
// materials, the item areas, the item's shops, the tastes, the touch-device settings). A
// button stays hidden until its opener is installed; the opener shows its window modally for
// the current item ("" when the list is empty) and the browser reloads afterwards where the
// button's window changes items ("明细(&S)", "项目分店设置"). Installed once at start-up, by
// the area that has the window: SetGoodsBrowseOpener(TGoodsBrowseButton::Materials, ...).
enum class TGoodsBrowseButton
{
    Materials,     // "明细(&S)"
    Areas,         // "项目区域"
    ShopSettings,  // "项目分店设置" (right 293, asked by the browser)
    Tastes,        // "口味" (IsUseVODMode; main categories "2" and "6", asked by the browser)
    TasteList,     // "口味设置" (IsUseVODMode)
    TouchSettings, // "Q7项目设置"
};
using TGoodsBrowseOpener =
    std::function<void(QWidget* aBrowser, const QString& aShowType, const QString& aGoodsID)>;
void SetGoodsBrowseOpener(TGoodsBrowseButton aButton, TGoodsBrowseOpener aOpener);

// "消费项目管理" / "库存产品管理": the items of the checked shops with their commission rows and
// materials, the editor for one item, the delete the server judges, the default queue items
// and the satisfaction-card item of the shop, and the print. Modal, one window per opening;
// the shared item cache is read again when it goes.
class TGoodsBrowseForm : public TRecordBrowseForm
{
    Q_OBJECT
    Q_PROPERTY(QString ShowType READ ShowType WRITE SetShowType)
public:
    explicit TGoodsBrowseForm(QWidget* parent = nullptr, const QString& aShowType = QString());
    ~TGoodsBrowseForm() override;

    TGoodsBrowseData& Logic() { return static_cast<TGoodsBrowseData&>(BrowseLogic()); }

    QString ShowType() const { return Logic().ShowType(); }
    // Rights, columns and caption of the kind, then the rows.
    void SetShowType(const QString& aShowType);
    TGoodsBrowseData& Logic() const
    {
        return static_cast<TGoodsBrowseData&>(const_cast<TGoodsBrowseForm*>(this)->BrowseLogic());
    }

    GoodsBrowse::TTab CurrentTab() const;
    void SetTab(GoodsBrowse::TTab aTab);

    // The pop-up's items as they stand for the current tab, and their clicks.
    void PreparePopup();
    void pmmiDefaultClick();
    void pmmiSatisfyClick();
    void pmmiChangeIDClick();
    // True when the layout was reset (the window closes).
    bool pmmiRestoreClick();
    void btnDuctModelClick();
    void bbtnPrintClick();
    void openerClick(TGoodsBrowseButton aButton);

    // How the template list, the key change and the report are shown (modal); tests answer.
    std::function<void(TDuctModelBrowseoForm& aList)> ShowDuctModels;
    std::function<void(TChangePrimaryKeyForm& aDialog)> ShowChangeKey;
    std::function<void(TReport& aReport)> ShowReport;

    QTabBar* tcGoods = nullptr; // "正常消费项目", "默认消费项目", "满意卡消费项目"
    QCheckBox* chkShowStop = nullptr;   // "显示停用"
    QCheckBox* chkShowDeduct = nullptr; // "显示提成"
    QCheckBox* chkShowDetail = nullptr; // "显示明细"
    QTabWidget* pcDetail = nullptr;     // the current item's "提成" and "明细"
    TDataSetGrid* grdDeduct = nullptr;
    TDataSetGrid* grdDetail = nullptr;
    QPushButton* btnDuctModel = nullptr; // "提成模板"
    QPushButton* bbtnPrint = nullptr;
    QList<QPushButton*> OpenerButtons; // in TGoodsBrowseButton order
    QAction* pmmiDefault = nullptr;
    QAction* pmmiSatisfy = nullptr;
    QAction* pmmiChangeID = nullptr;
    QAction* pmmiRestore = nullptr;
    QAction* pmmiExpand = nullptr; // "展开明细提成"

protected:
    std::unique_ptr<TRecordEditForm> NewEditForm() override;
    OleVariant NewRecordKey() const override { return OleVariant(QStringLiteral("-1")); }
    void showEvent(QShowEvent* aEvent) override;

private:
    void applyShowType();
    void applyTab();
    void applyLevels();
    void showDetails();
    void reload();
    QString currentGoodsID();
    void storeChecks() const;

    bool m_typeSet = false;
};
