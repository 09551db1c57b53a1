#pragma once

#include "dataset/ClientDataSet.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// "日结控制": locking the shop's next open business period ("日结", right 278) or unlocking
// a locked one ("反日结", right 279). The server keeps the periods and refuses any other.
class TDayLockLogic
{
public:
    enum class Mode
    {
        Lock,
        Unlock
    };

    TDayLockLogic();

    // The shared period lists of the data module (own ones without it), loaded from the
    // server for the shop when the shop uses the day report.
    void Reload(const QString& aShopID, bool aIsUseDayReport);
    TClientDataSet& FreeTimes() const { return *m_free; }
    TClientDataSet& UsedTimes() const { return *m_used; }

    // The items of the list, "start -> end": the open periods with a missing end shown as
    // aNow (the last one selected), or the locked ones (the first selected).
    QStringList Items(Mode aMode, const QDateTime& aNow) const;
    static int SelectedItem(Mode aMode, int aCount);
    // An item's start and end, split at "->" and trimmed.
    static std::pair<QString, QString> Split(const QString& aItem);

    // "确 定" on the selected item: the right, the question (No preselected), the server's
    // lock or unlock and its answer; true when the server locked or unlocked the period.
    static bool Confirm(Mode aMode, const QString& aItem, const QString& aShopID,
                        const QString& aUserID);

private:
    TClientDataSet* m_free;
    TClientDataSet* m_used;
    TClientDataSet m_ownFree;
    TClientDataSet m_ownUsed;
};
