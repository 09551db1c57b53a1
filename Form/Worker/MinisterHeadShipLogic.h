#pragma once

#include "HeadShipLists.h"
#include "dataset/ClientDataSet.h"

// "推荐职务管理": the recommendation headships (headships of F_TYPE 1) with, per shop, the
// worker headships mapped to them ("映射的职员职务").
class TMinisterHeadShipBrowseLogic
{
public:
    TClientDataSet& Rows() { return m_rows; }
    // The recommendation headships, the mapping of aShop joined by name.
    void Load(const QString& aShop);
    bool HasRows() const { return m_rows.Active() && m_rows.RecordCount() > 0; }
    // After the question: the server deletes the current one with its mapping.
    bool DeleteCurrent(QString& oMessage);
    // The program-wide headship list read again (after the editor closes).
    static void ReloadShared();

private:
    TClientDataSet m_rows{QStringLiteral("cdsHeadShip")};
};

// "推荐职务编辑": one recommendation headship and its mapping in the chosen shop. A worker
// headship already mapped in the shop (to any recommendation headship) is not offered.
class TMinisterHeadShipEditLogic
{
public:
    enum class KeyCheck
    {
        Empty,
        Free,
        WorkerHeadship,
        Existing
    };
    enum class SaveStep
    {
        Saved,
        Refused,
        Unchanged,
        NoKey,
        NoName
    };

    explicit TMinisterHeadShipEditLogic(const QString& aShop);

    // The headship to edit; empty: a new one (order 999, in use).
    void SetID(const QString& aID);
    QString ID() const { return m_id; }
    TClientDataSet& HeadShip() { return m_headship; }
    TClientDataSet& Mapping() { return m_mapping; }

    QString Shop() const { return m_shop; }
    // Another shop's mapping; refused (false) while the shown one has unsaved changes.
    bool SetShop(const QString& aShop);
    bool MappingChanged() const;
    // "请先保存" + shop + "店数据在操作其他店数据".
    QString ShopLockHint() const;

    // Leaving the key of a new headship: a key of a worker headship is refused, one of an
    // existing recommendation headship switches the editor to it.
    KeyCheck CheckKey(const QString& aKey);

    const QList<HeadShipLists::THeadShipEntry>& Free() const { return m_free; }
    QList<HeadShipLists::THeadShipEntry> Mapped() const;
    void MapIn(const QStringList& aHeadShipIDs);  // ">"
    void MapOut(const QStringList& aHeadShipIDs); // "<"

    SaveStep Save(QString& oMessage);
    // The names the duplicate-name warning checks, collected when the editor opens.
    QString NameList() const { return m_nameList; }

private:
    void loadFree();
    QString key() const;

    QString m_shop;
    QString m_id;
    QString m_nameList;
    TClientDataSet m_headship{QStringLiteral("cdsHeadShip")};
    TClientDataSet m_mapping{QStringLiteral("cdsMinisterHeadShip")};
    QList<HeadShipLists::THeadShipEntry> m_workerHeadships;
    QList<HeadShipLists::THeadShipEntry> m_free;
};
