#pragma once

#include "OleVariant.h"
#include "RecordFormLogic.h"
#include "dataset/ClientDataSet.h"

#include <QString>
#include <QStringList>

// "基础数据": the small code tables (units, room types, member sources ... one TBaseInfoType
// each), edited in the shared base datasets every other window looks up, and, in the second
// mode, the server's list of those tables. Which table is edited is always a TBaseInfoType
// number: a name from the table list only picks one of them, it never reaches SQL.
// docs/station/printing-setup.md ("Base data") describes the window.
class TBaseInfoLogic
{
public:
    TBaseInfoLogic();
    ~TBaseInfoLogic();
    TBaseInfoLogic(const TBaseInfoLogic&) = delete;
    TBaseInfoLogic& operator=(const TBaseInfoLogic&) = delete;

    // The tree's branch, and the node that switches to the list of base tables.
    static constexpr QStringView kTreeRoot = u"基础表列表";
    static constexpr QStringView kListNode = u"基础表索引";
    static constexpr QStringView kColumnsNode = u"基础表列编辑";

    // --- the list of base tables ---
    TClientDataSet cdsBaseTableList{QStringLiteral("cdsBaseTableList")};
    TClientDataSet cdsData{QStringLiteral("cdsData")}; // the editable copy
    // GetBaseTableList into both.
    void LoadTableList();
    // The texts of the tree's nodes under kTreeRoot: visible rows of that branch, in order.
    QStringList TreeTexts();
    // The table of a node's text: -1 when no row describes it; throws when the row names no
    // base table.
    int TypeOfNode(const QString& aText);

    // --- table mode ---
    // A base table (0..31): its shared dataset found by name, the checkout kinds' name guard
    // attached, and its rows loaded. Throws (nothing loaded) for a number out of range, a
    // table the base data have no dataset of, or a dataset without code or name.
    void SetBaseInfoType(int aType);
    // The same by the type's name ("T_UNIT") or its number.
    void SetBaseInfoType(const QVariant& aType);
    int BaseInfoType() const { return m_type; }
    QString TableName() const;
    bool RoomTypes() const { return m_type == 4; }
    // The edited rows: the shared dataset of the table (null before a table is set).
    TClientDataSet* Rows() const { return m_rows; }
    bool HasOrder() const;
    bool HasAvailable() const;
    // Room types: every shop's ("显示所有店") or the station's only; read at the next load.
    bool ShowAllShops = false;

    // --- both modes ---
    bool ListMode() const { return m_listMode; }
    void SetListMode(bool aOn);
    TClientDataSet* Current() { return m_listMode ? &cdsData : m_rows; }
    void Load();   // "刷新(&F)"
    void Append(); // "新增(&A)"
    void Delete(); // "删除(&D)"
    void Cancel(); // "取消(&C)"
    // "保存(&S)": raises "您未进行任何数据修改!" without changes; a server refusal shows
    // "有错误产生，请检查！" + its message and keeps the changes.
    TSaveResult Save();
    void Move(bool aUp); // "↑" / "↓"
    // The window closes: every shared base dataset read again.
    static void Closed();

    // The checkout kinds the program itself relies on by name.
    static bool ReservedCheckoutName(const QString& aName);

private:
    void attachGuard();
    void detachGuard();
    void nameChanged(TField& aField);

    int m_type = -1;
    TClientDataSet* m_rows = nullptr; // shared, not owned
    bool m_listMode = false;
    bool m_guarding = false;
};
