#pragma once

#include "dataset/ClientDataSet.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// One item the wizard hands to the large-screen settings: its id and name as shown.
struct TGoodsInfo
{
    QString GoodsID;
    QString GoodsName;
};
using TArrGoods = QList<TGoodsInfo>;

// The large-screen devices' item settings of the station's shop: named categories under the
// three item types ("茶水", "药水", "服务"), each holding items in order. The categories are
// shown for the current type, the items for the current category; positions run 0, 1, 2 … and
// are kept so after every delete. Nothing reaches the server before "保存".
class TTouchGoodsLogic
{
public:
    static const QStringList& TypeNames();
    // The category names the table holds (F_CATEGORYNAME).
    static constexpr int kCategoryNameLength = 10;

    TTouchGoodsLogic();
    TTouchGoodsLogic(const TTouchGoodsLogic&) = delete;
    TTouchGoodsLogic& operator=(const TTouchGoodsLogic&) = delete;

    // Opening and "刷新(&R)": the shop's categories and items, and the items on sale (for the
    // names shown); back on aCategoryID when it is still there.
    void Load(const QString& aCategoryID = QString());

    int GoodsType() const { return m_type; }
    // A type tab chosen: its categories shown, the first one current.
    void SetGoodsType(int aType);
    // The current category's key; empty when the type has none.
    QString CurrentCategoryID() const;
    QString CurrentCategoryName() const;
    bool SelectCategory(const QString& aCategoryID);

    // "添加分类": false with the refusal (oRefusal empty: a name the type has already, skipped
    // without a word).
    bool AppendCategory(const QString& aCategoryName, QString& oRefusal);
    // "重命名" of the current category: false with the refusal (a name another category of
    // the type has, too long, empty); an unchanged name is no change (true).
    bool RenameCurrentCategory(const QString& aName, QString& oRefusal);
    // The question of "删除分类".
    QString DeleteCategoryQuestion() const;
    // "删除分类": its items and the category gone, the type's categories renumbered.
    bool DeleteCurrentCategory();

    // "添加项目": the items not in the current category yet appended in order; false with
    // "请先添加分类！" without a category. An item that could not be added is logged and named
    // in oFailed; the next one goes on.
    bool AppendGoods(const TArrGoods& aGoods, QString& oMessage, QStringList& oFailed);
    // "删除项目": false ("当前分类无项目!") without an item.
    bool DeleteCurrentGoods(QString& oMessage);
    // "上移" / "下移": false when nothing moved (one item, or the first up, the last down).
    bool MoveCurrentGoods(bool aUp);
    bool SelectGoods(const QString& aDetailID);
    QString CurrentGoodsID() const;

    // The items of the shop's categories (every type): the wizard leaves them out.
    QSet<QString> GoodsInAnyCategory();
    // The wizard's page "选择项目": the items on sale of the shop not in any category.
    void FreeGoods(TClientDataSet& oRows);

    bool HasChanges() const;
    // "保存": both lists' changes in one call, then loaded again. False with the message.
    bool Save(QString& oMessage);
    // "上传" / "下载": the shop's settings copied to the devices' side, or back.
    bool Upload(QString& oMessage);
    bool Download(QString& oMessage);

    // The name shown for an item: its current name on sale, else the stored one + "(已停用)".
    QString ShownName(const QString& aGoodsID, const QString& aStoredName) const;

    TClientDataSet cdsCategory{QStringLiteral("cdsCategory")};
    TClientDataSet cdsGoods{QStringLiteral("cdsGoods")};
    // The shop's items on sale (GetVByIsSale), for names and for the wizard.
    TClientDataSet cdsSaleGoods{QStringLiteral("cdsSaleGoods")};

private:
    void installFilters();
    // The current type's categories or the current category's items in position order.
    QStringList keysInOrder(TClientDataSet& aRows);
    void renumber(TClientDataSet& aRows);
    int nextIndex(TClientDataSet& aRows);
    bool nameTaken(const QString& aName, const QString& aExceptID);
    void currentCategoryChanged();

    int m_type = 0;
    QString m_category;
    QHash<QString, QString> m_saleNames;
};
