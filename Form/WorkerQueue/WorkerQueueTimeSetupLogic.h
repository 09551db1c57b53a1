#pragma once

#include "OleVariant.h"
#include "dataset/ClientDataSet.h"

#include <QString>
#include <QStringList>

// What the two set-up windows of the automatic queue actions share: the rows of the chosen
// shops, added, deleted and edited in place, saved as one change set through
// TWaitingTimeForAutoChangedWorkerRule. "自动整理时间设置" keeps the time points of the daily
// re-arrangement, "自动换技师时间设置" the minutes per headship after which a technician is
// changed automatically.
class TWorkerQueueTimeSetupLogic
{
public:
    enum class Kind { ArrangementTimes, WaitingTimes };
    enum class SaveResult { NothingToSave, Failed, Saved };

    explicit TWorkerQueueTimeSetupLogic(Kind aKind);

    Kind kind() const { return m_kind; }
    TClientDataSet& Rows() { return m_rows; }

    // The rows of a quoted shop list (as TAppInfo::GetShopID gives it).
    void Refresh(const QString& aShops);
    // A new row for aShopID with a new id of the counter of T_WaitingTimeForChangeWorker;
    // the arrangement's six flags start at 0. Answers the id.
    QString Add(const QString& aShopID);
    // Deletes the row of aId (the deletion goes with the next save).
    void Delete(const QString& aId);
    // Writes a field of the row of aId (null: cleared); false when there is no such row.
    bool SetField(const QString& aId, const QString& aField, const OleVariant& aValue);
    // The value of a field of the row of aId, null when unset or no such row.
    OleVariant Field(const QString& aId, const QString& aField);

    // Sends the pending changes. Failed: oMessage "保存失败:" + the server's text and the
    // changes stay pending; NothingToSave: "没有需要保存的数据!".
    SaveResult Save(QString& oMessage);

    // The checked headship names as the arrangement row keeps them, and back.
    static QString JoinNames(const QStringList& aNames) { return aNames.join(u','); }
    static QStringList SplitNames(const QString& aValue);

    // The six flags of an arrangement row.
    static const QStringList& ArrangementFlags();

private:
    bool locate(const QString& aId);

    Kind m_kind;
    TClientDataSet m_rows;
};
