#pragma once

#include "dataset/ClientDataSet.h"

#include <QString>

// The skills window's data: the shop's queue technicians, the items offered to the chosen
// one split into those he can and cannot do, and his skill rows (one per item he cannot
// do), which alone are stored.
class TWorkerSkillLogic
{
public:
    TWorkerSkillLogic();

    // The queue technicians of aShopID (F_ArchivesID, F_NAME, F_SEX, F_ID, F_SHOPID).
    void LoadQueueWorkers(const QString& aShopID);
    // The items and skill rows of the technician aArchivesID, then SplitGoods.
    void LoadSkills(const QString& aArchivesID);
    // Empties both lists and the pending rows (no technician chosen).
    void Clear();
    // Fills "会做的项目" and "不会做的项目" from the items by the skill rows.
    void SplitGoods();

    // Moves the current row (or, with aAll, every row) of the can list to the cannot list,
    // adding a skill row for each item that has none.
    void MoveToCannot(bool aAll);
    // Moves the current row (or every row) of the cannot list back, dropping its skill row.
    void MoveToCan(bool aAll);

    bool HasChanges() const { return cdsWorkerSkill.Active() && cdsWorkerSkill.ChangeCount() > 0; }
    // Keys the new skill rows and sends the changes. False, with the server's text in
    // oMessage, when the server refused them; the changes stay for a later save.
    bool Save(QString& oMessage);

    QString ShopID() const { return m_shop; }
    QString ArchivesID() const { return m_archives; }

    TClientDataSet cdsQueueWorker;
    TClientDataSet cdsQueueGoods;
    TClientDataSet cdsWorkerSkill;
    TClientDataSet cdsCanGoods;
    TClientDataSet cdsCannotGoods;
    // The next temporary key of a new skill row.
    int tmpCount = -10000;

private:
    void copyItem(TClientDataSet& aFrom, TClientDataSet& aTo);
    void moveOne(bool aToCannot);
    void createSkillRows();

    QString m_shop;
    QString m_archives;
};
