#pragma once

#include "BaseFrm.h"
#include "GoodsSchemeLogic.h"

class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;
class TGoodsSchemeEditForm;
class TGoodsSchemeMultiAddForm;
class TGoodsSchemeTimeSettingForm;

// The tree of schemes both the list and the time window show: a scheme a row, its items (or
// its validity) beneath.
namespace GoodsSchemeTree {
enum class TKind
{
    List, // items beneath
    Times // the validity beneath
};
void Setup(QTreeWidget* aTree, TKind aKind);
void Fill(QTreeWidget* aTree, TKind aKind, const QList<GoodsScheme::TScheme>& aSchemes);
// The scheme id of the current row (a child's scheme), empty when none.
QString CurrentID(QTreeWidget* aTree);
void SelectID(QTreeWidget* aTree, const QString& aID);
// The header's layout kept in (and restored from) aFile.
void SaveLayout(QTreeWidget* aTree, const QString& aFile);
void RestoreLayout(QTreeWidget* aTree, const QString& aFile);
} // namespace GoodsSchemeTree

// "项目组合方案": the station shop's schemes with their items beneath; the editor, the
// batch generation and the validity window open from here and the list reloads after them.
class TGoodsSchemeForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TGoodsSchemeForm(QWidget* parent = nullptr);
    ~TGoodsSchemeForm() override;

    TGoodsSchemeListLogic& Logic() { return m_logic; }
    Q_INVOKABLE void LoadDataSource();
    QString CurrentID() const;

    // How the child windows are shown (modal); tests answer them instead.
    std::function<void(TGoodsSchemeEditForm&)> ShowEdit;
    std::function<void(TGoodsSchemeMultiAddForm&)> ShowMultiAdd;
    std::function<void(TGoodsSchemeTimeSettingForm&)> ShowTime;

    void btnAddClick();
    void btnEditClick();
    void btnDeleteClick();
    void btnMultiAddClick();
    void btnMultiDeleteClick();
    void btnTimeClick();
    void btnRebateClick();

    QTreeWidget* tvScheme = nullptr;
    QLabel* lblCount = nullptr;
    QMenu* pmScheme = nullptr;
    QPushButton* btnAdd = nullptr;      // "新增方案"
    QPushButton* btnEdit = nullptr;     // "修改方案"
    QPushButton* btnDelete = nullptr;   // "删除方案"
    QPushButton* btnMultiAdd = nullptr; // "批量新增"
    QPushButton* btnMultiDel = nullptr; // "批量删除"
    QPushButton* btnTime = nullptr;     // "设置方案时间"
    QPushButton* btnRebate = nullptr;   // "设置返优惠活动"
    QPushButton* btnRefresh = nullptr;  // "刷新"
    QPushButton* btnClose = nullptr;    // "关闭"

private:
    void showList();

    TGoodsSchemeListLogic m_logic;
};
