#pragma once

#include "BaseFrm.h"
#include "DuctModelLogic.h"

#include <functional>

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class TDataSetGrid;
class TDuctModelEdiTForm;
class TGoodsRowsPanel;

// "提成模板管理": the templates on the left ("名称", "设置默认"), the current one's rows on the
// right, read-only. In pick mode ("选择提成方式", from the item editor) "选择(&S)" or a
// double-click closes the list with OK and the caller takes the current template.
class TDuctModelBrowseoForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TDuctModelBrowseoForm(QWidget* parent = nullptr);
    ~TDuctModelBrowseoForm() override;

    TDuctModelListLogic& Logic() { return m_logic; }
    // Pick mode.
    void SetSelect();
    // The current template's key, 0 without templates.
    int CurrentAutoID();

    void bbtnAddClick();
    void bbtnEditClick();
    void bbtnDeleteClick();
    void bbtnRefreshClick();
    void bbtnSelectClick();
    void pmmiDefineClick();
    // The pop-up item as it stands for the current template.
    void PreparePopup();

    // How the editor is shown (modal); tests answer it.
    std::function<void(TDuctModelEdiTForm& aEditor)> ShowEdit;

    TDataSetGrid* grdModel = nullptr;
    TDataSetGrid* grdDetail = nullptr;
    QPushButton* bbtnAdd = nullptr;
    QPushButton* bbtnEdit = nullptr;
    QPushButton* bbtnDelete = nullptr;
    QPushButton* bbtnRefresh = nullptr;
    QPushButton* bbtnSelect = nullptr;
    QPushButton* bbtnReturn = nullptr;
    QMenu* pmModel = nullptr;
    QAction* pmmiDefine = nullptr;

protected:
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    void load();
    void openEditor(int aFID);
    void scrolled();
    void refreshGrids();

    TDuctModelListLogic m_logic;
    bool m_select = false;
};

// "提成模板编辑": one template's name and rows (headship, share, and the three commissions with
// their kinds). "保存(&S)" closes the window when the save went through.
class TDuctModelEdiTForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TDuctModelEdiTForm(QWidget* parent = nullptr);
    ~TDuctModelEdiTForm() override;

    TDuctModelEditLogic& Logic() { return m_logic; }
    // The template to edit; below 1 a new one.
    void SetFID(int aFID);
    // True when saved (the window closes).
    bool bbtnSaveClick();
    // The name edit is left; false sends the focus back.
    bool NameLeft();

    QLineEdit* edtName = nullptr;
    TGoodsRowsPanel* pnlRows = nullptr;
    QPushButton* bbtnSave = nullptr;
    QPushButton* bbtnReturn = nullptr;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    void shown();

    TDuctModelEditLogic m_logic;
    bool m_checkingName = false;
};
