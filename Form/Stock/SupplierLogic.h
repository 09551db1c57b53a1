#pragma once

#include "RecordFormLogic.h"

// "供应商浏览": the suppliers of the checked shops (with their shop's name); "新增(&A)" by right
// 131, "修改(&E)" by 132 and "删除(&D)" by 133, which the server asks again. A supplier named on
// stock-in vouchers is not deleted but stopped.
class TSupplierBrowseLogic : public TRecordBrowseLogic
{
public:
    TSupplierBrowseLogic();

protected:
    OleVariant LoadRows(const QString& aShops) override;
    bool DeleteRow(const OleVariant& aKey, QString& oMessage) override;
    void RowsLoaded() override;
};

// "供应商编辑": one supplier; a new one belongs to the station's shop, is in use, and takes its
// key (table 36) at its save.
class TSupplierEditLogic : public TRecordEditLogic
{
public:
    TSupplierEditLogic();

    // The shops of the "店  号" lookup.
    TClientDataSet cdsShop{QStringLiteral("cdsShop")};

protected:
    OleVariant LoadRecord(const OleVariant& aKey) override;
    TSaveAnswer SaveRecord(const OleVariant& aDelta) override;
    void FillDefaults(TClientDataSet& aRecord) override;
};
