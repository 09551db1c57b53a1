#pragma once

#include "RecordFormLogic.h"
#include "dataset/ClientDataSet.h"

#include <QList>
#include <QString>
#include <QStringList>

// "展示员工编辑": the workers a shop's display screens show, by showcase type. Rows change on
// screen only; "保存(&S)" keys the new ones and sends everything in one call.
class TShowWorkerLogic
{
public:
    struct TType
    {
        QString id, name;
    };
    TShowWorkerLogic();

    // The showcase types (base table 19, by name); empty when none is set up.
    bool LoadTypes();
    const QList<TType>& Types() const { return m_types; }
    // The rows of a shop; unsaved changes are dropped.
    void Load(const QString& aShop);
    // Only the rows of the type show (the grid and the cursor follow it).
    void ShowType(const QString& aTypeID);
    QString ShownType() const { return m_type; }

    // "新增(&A)": a row of the shown type with the next temporary key and the station's shop.
    void Append();
    // "删除(&D)": the current row, locally; false without one.
    bool DeleteCurrent();
    // "取消(&C)".
    void CancelAll();
    // "批量新增" "确定": the worker numbers not yet listed under the type added as rows;
    // answers how many were added.
    int AddWorkers(const QString& aTypeID, const QStringList& aNumbers);

    // "保存(&S)": keys, then the rows in one call. Refused: oMessage is the text to show.
    TSaveResult Save(QString& oMessage);

    // The worker's number + "-" + name and sex, by archive number, from the worker list.
    static QString WorkerCaption(const QString& aArchive);
    static QString WorkerSex(const QString& aArchive);

    TClientDataSet cdsShowWorker{QStringLiteral("cdsShowWorker")};

private:
    QList<TType> m_types;
    QString m_type;
    TNewRowKeys m_keys;
};
