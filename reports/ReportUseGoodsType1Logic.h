#pragma once

#include "dataset/ClientDataSet.h"

#include <QString>

#include <functional>

// What the report sub-class editor does without its window: the station's shop's list of
// the sub-classes its reports show (T_ReportUseGoodsType1), completed with every sub-class of
// the goods classification and cleared of removed ones, ticked one by one, all at once or by
// use, filtered by name, and saved.
class TReportUseGoodsType1Logic
{
public:
    TReportUseGoodsType1Logic();

    // F_ID, F_SHOPID, F_GOODSTYPE1 (the sub-class id), F_IsReportView (1 shown, 0 not),
    // F_REMARK; the rows the completion and clean-up add or delete are pending changes.
    TClientDataSet cdsReportUseGoodsType1;
    TClientDataSet cdsGoodsType1Used;

    // The goods classification's sub-classes (F_ID, F_NAME); the shared list unless a test
    // gives its own. Not owned.
    void SetGoodsTypes(TClientDataSet* aGoodsTypes) { m_types = aGoodsTypes; }
    TClientDataSet* GoodsTypes() const;

    // The list of the station's shop, completed and cleaned up.
    void Load();

    enum class TSaved
    {
        Nothing, // no pending change
        Saved,   // "保存成功"
        Failed   // "保存失败:" + the message
    };
    // Sends the pending changes (only rows of the station's shop ever are) and merges them
    // when the server took them.
    TSaved Save(QString& oMessage);
    bool HasChanges() const { return cdsReportUseGoodsType1.ChangeCount() > 0; }

    // Every row shown; the rows of the used sub-classes shown. Each then saves what is
    // pending (or says "数据未修改") and loads again; aShow gets the text to show.
    void TickAll(const std::function<void(const QString&)>& aShow);
    void TickUsed(const std::function<void(const QString&)>& aShow);

    // The rows of the sub-classes whose name contains aText (letter case ignored, "%" and
    // "_" as themselves); an empty text shows all; a text no name contains keeps the filter.
    void Filter(const QString& aText);
    // The sub-class's name, empty for an id the classification lacks.
    QString TypeName(const QString& aTypeID) const;

    // The list's filter expression for these sub-class ids, each quoted with quotes doubled.
    static QString InFilter(const QStringList& aTypeIDs);

private:
    void tickAndSave(const std::function<bool(const QString&)>& aTick,
                     const std::function<void(const QString&)>& aShow);

    TClientDataSet* m_types = nullptr;
};
