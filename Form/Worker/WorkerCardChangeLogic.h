#pragma once

#include "dataset/ClientDataSet.h"

#include <QString>

// The worker card changes: a worker's lost or broken card replaced, the change recorded with
// its fee. The change and the worker's new card travel in one server call; the server judges
// the stored worker, his old card and whether the new card is free.
class TWorkerCardChangeLogic
{
public:
    TWorkerCardChangeLogic();

    // The changes of the quoted shops in a period ("yyyy-MM-dd" days, the end day whole).
    static OleVariant CardChanges(const QString& aShops, const QString& aStart,
                                  const QString& aEnd);
    // Deletes one change through the save (the worker record stays as it is): empty when
    // deleted, else what to tell ("未找到要删除的数据,可能已经删除了!", "保存失败:…").
    static QString DeleteCardChange(const QString& aID);

    // The workers the editor may choose: every shop's, or the station's only.
    void LoadWorkers(bool aAllShops);
    // The record to edit, or with an empty id a new one (fee 0, today, the station's shop
    // and the logged-in user). The worker loaded before is forgotten.
    void LoadCardChange(const QString& aID);
    bool IsNew() const { return m_id.isEmpty(); }
    // The worker number of the record's archive number (empty when none is chosen).
    QString RecordWorkerNumber();

    // Leaving the worker box: the typed number's worker becomes the record's, his card its
    // old card. Empty when taken, else what to tell.
    QString TakeWorker(const QString& aNumber);
    // Leaving the new-card box: empty when the card is free, else what to tell.
    QString CheckNewCard(const QString& aCard);

    enum class TSaved
    {
        Nothing,
        Refused,
        Saved,
    };
    // "保 存(&S)": the change and, with a new card, the worker's record in one call. Refused:
    // oMessage is the text to show; every change is kept.
    TSaved Save(QString& oMessage);

    TClientDataSet cdsCardChange{QStringLiteral("cdsWorkerCardChange")};
    // The chosen worker's record, as the server keeps it.
    TClientDataSet cdsWorker{QStringLiteral("cdsWorker")};
    TClientDataSet cdsSelectWorker{QStringLiteral("cdsSelectWorker")};

private:
    QString m_id;
};
