/*
 * Supplies the supplier-specific parts of the generic browse and edit logic: two setups, and
 * overrides that pass loading, deleting and saving to the supplier rule client. Both setups use
 * F_AUTOID as the key, so the key given to DeleteRow and LoadRecord is converted to an integer.
 */
#include "SupplierLogic.h"

#include "DefineUnt.h"
#include "proxies/ShopRuleClient.h"
#include "proxies/SupplierRuleClient.h"

using namespace Qt::StringLiterals;

namespace {

TRecordBrowseLogic::TSetup browseSetup()
{
    TRecordBrowseLogic::TSetup s;
    s.dataSetName = u"cdsVSupplier"_s;
    s.keyField = u"F_AUTOID"_s;
    s.addRight = 131;
    s.editRight = 132;
    s.deleteRight = 133;
    s.shopBound = true;
    return s;
}

TRecordEditLogic::TSetup editSetup()
{
    TRecordEditLogic::TSetup s;
    s.dataSetName = u"cdsSupplier"_s;
    s.keyField = u"F_AUTOID"_s;
    s.shopBound = true;
    s.newKey = TNewRowKeys::AutoIDs(int(TTableName::T_SUPPLIER));
    // The caption matches the editor's label, spaces included.
    s.required = {{u"F_NAME"_s, u"名  称"_s}};
    return s;
}

} // namespace

TSupplierBrowseLogic::TSupplierBrowseLogic() : TRecordBrowseLogic(browseSetup()) {}

OleVariant TSupplierBrowseLogic::LoadRows(const QString& aShops)
{
    return TSupplierRuleClient().GetVAllByShopID(aShops);
}

bool TSupplierBrowseLogic::DeleteRow(const OleVariant& aKey, QString& oMessage)
{
    return TSupplierRuleClient().DeleteByID(aKey.toInt(), oMessage);
}

void TSupplierBrowseLogic::RowsLoaded()
{
    // The grid reads the rows in their key's order whatever the server sent.
    Rows().SetIndexFieldNames(u"F_AUTOID"_s);
    // Setting the index alone does not choose a row; this starts the list at the lowest key.
    Rows().First();
}

TSupplierEditLogic::TSupplierEditLogic() : TRecordEditLogic(editSetup())
{
    cdsShop.SetData(TShopRuleClient().GetAll(false));
}

OleVariant TSupplierEditLogic::LoadRecord(const OleVariant& aKey)
{
    return TSupplierRuleClient().GetByAutoID(aKey.toInt());
}

TSaveAnswer TSupplierEditLogic::SaveRecord(const OleVariant& aDelta)
{
    return SaveThrough(TSupplierRuleClient(), &TSupplierRuleClient::Save, aDelta);
}

void TSupplierEditLogic::FillDefaults(TClientDataSet& aRecord)
{
    // A new supplier starts in use: 0 leaves the "停用" box unticked, where an unset field would be
    // null.
    aRecord.FieldByName(u"F_ISSTOP")->SetAsInteger(0);
}
