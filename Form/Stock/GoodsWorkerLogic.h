#pragma once

#include "RecordFormLogic.h"

#include <QString>

// "项目排钟技师管理": the station shop's queue technicians of one queue item, split into those
// who can do it and those who cannot (a skill exception each), kept locally until the save.
class TGoodsWorkerLogic
{
public:
    TGoodsWorkerLogic();

    TClientDataSet cdsGoods{QStringLiteral("cdsGoods")}; // the shop's queue items
    TClientDataSet cdsQueueWorker{QStringLiteral("cdsQueueWorker")};
    TClientDataSet cdsSkill{QStringLiteral("cdsSkill")};   // the exceptions of the item
    TClientDataSet cdsCan{QStringLiteral("cdsCan")};       // "会做此项目的技师"
    TClientDataSet cdsCannot{QStringLiteral("cdsCannot")}; // "不会做此项目的技师"

    // The queue items; answers whether aGoodsID is among them.
    bool LoadGoods(const QString& aGoodsID);
    // The item's technicians and exceptions, read afresh (unsaved changes are dropped).
    void LoadItem(const QString& aGoodsID);
    const QString& GoodsID() const { return m_goodsID; }

    // ">" / ">>": the current (every) technician of the left list cannot do the item.
    void MoveRight();
    void MoveAllRight();
    // "<" / "<<": the current (every) technician of the right list can do it again.
    void MoveLeft();
    void MoveAllLeft();
    // Enter in "输入工号回车": the technician of that shown number moves right; false when the
    // left list has none.
    bool MoveNumber(const QString& aShowID);

    bool HasChanges() const;
    // "保存(&S)": the new exceptions take their shop's keys, then one call; a refusal says
    // "保存信息时有错误产生，请检查！" and the server's reason and keeps the changes. True when
    // saved (or nothing to save).
    bool Save();

private:
    void split();
    void moveRight();
    void moveLeft();

    QString m_goodsID;
    TNewRowKeys m_keys{-10000};
};
