#pragma once

#include "BaseFrm.h"
#include "TasteLogic.h"

#include <functional>

class QListWidget;
class QPushButton;
class TDataSetGrid;

// "口味设置": the shop's tastes, added by name, deleted, saved together.
class TTasteBrowserForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TTasteBrowserForm(QWidget* parent = nullptr);
    ~TTasteBrowserForm() override;

    void LoadDataSource();
    void btnAddClick();
    void btnDeleteClick();
    // True when saved.
    bool btnSaveClick();

    TTasteBrowserLogic& Logic() { return m_logic; }

    TDataSetGrid* grdTaste = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnReturn = nullptr;

private:
    TTasteBrowserLogic m_logic;
};

// "口味设置" of one item: the shop's tastes on the left, the item's on the right.
class TGoodsTasteForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TGoodsTasteForm(QWidget* parent = nullptr);
    ~TGoodsTasteForm() override;

    QString GoodsId() const { return m_logic.GoodsId(); }
    void SetGoodsId(const QString& aGoodsID) { m_goodsId = aGoodsID; }
    // False (after "未设置任何口味, 请检查!") when the shop has no tastes: not to be shown.
    bool LoadDataSource(const QString& aGoodsID);

    // ">", ">>", "<", "<<".
    void btnAddClick();
    void btnAddAllClick();
    void btnRemoveClick();
    void btnRemoveAllClick();
    bool btnSaveClick();
    void btnTasteListClick();
    // How the taste list opens from "口味设置" (modal); tests answer it.
    static std::function<void(TTasteBrowserForm&)>& TasteList();

    TGoodsTasteLogic& Logic() { return m_logic; }

    QListWidget* lstAvailable = nullptr;
    QListWidget* lstChosen = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnAddAll = nullptr;
    QPushButton* btnRemove = nullptr;
    QPushButton* btnRemoveAll = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnTasteList = nullptr;
    QPushButton* btnReturn = nullptr;

private:
    void showChosen();
    void choose(const QStringList& aChosen);

    TGoodsTasteLogic m_logic;
    QString m_goodsId;
};

// The item list's "口味设置": the shop's taste list, modal over aParent.
void OpenTasteList(QWidget* aParent);
// The item list's "口味": the item's tastes, for an item of main category "2" or "6" (other
// items: nothing); modal over aParent.
void OpenGoodsTastes(const QString& aGoodsID, QWidget* aParent);
