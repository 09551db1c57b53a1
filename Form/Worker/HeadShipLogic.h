#pragma once

#include "RecordFormLogic.h"

// "职务管理": the worker headships with their queue and attendance flags, edited on one
// window and saved as base data; a new headship queues, counts early work as overtime and is
// in use. After a save the shared headship list is read again so that the queue and the
// other windows see the change at once.
class THeadShipLogic : public TRecordEditorLogic
{
public:
    THeadShipLogic();

    // Leaving the name edit: the pending row is posted and, when something is unsaved, a
    // name that the shared list already carries is warned of ("错误！该职务名已经存在！"); the
    // save is not stopped by it. Answers whether it warned.
    bool CheckName(const QString& aName);
    const QString& NameList() const { return m_nameList; }

protected:
    OleVariant LoadRows() override;
    TSaveAnswer SaveRows(const OleVariant& aDelta) override;
    void FillDefaults(TClientDataSet& aRows) override;
    void Saved() override;
    void RowsLoaded() override;

private:
    QString m_nameList;
};
