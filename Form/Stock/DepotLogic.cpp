/*
 * Supplies the depot-specific parts of the generic record editor: its setup, the server calls that
 * read and save the rows, the default of a new row and the column labels. The base class drives
 * these through the overrides.
 */
#include "DepotLogic.h"

#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/DepotRuleClient.h"

using namespace Qt::StringLiterals;

namespace {

TRecordEditorLogic::TSetup depotSetup()
{
    TRecordEditorLogic::TSetup s;
    s.dataSetName = u"cdsDepot"_s;
    s.keyField = u"F_ID"_s;
    s.orderField = u"F_ORDERINDEX"_s;
    s.newOrder = 999;
    s.shopBound = true;
    s.saved = TSavedNotice::SavedBox;
    s.nothing = TNothingToSave::Silent;
    s.errorText = u"有错误产生，请检查！"_s;
    s.errorIcon = 0;
    s.reloadAfterSave = true;
    s.required = {{u"F_ID"_s, u"编号"_s}, {u"F_NAME"_s, u"名称"_s}};
    return s;
}

} // namespace

TDepotLogic::TDepotLogic() : TRecordEditorLogic(depotSetup())
{
    // The shop list is copied only when the shared one exists and is open; otherwise cdsShop stays
    // without data and the lookup has no shops to offer.
    if (const TClientDataSet* shops = CdsDataSet(&TCdsDSSM::cdsShop); shops && shops->Active())
        cdsShop.SetData(shops->Data());
}

OleVariant TDepotLogic::LoadRows()
{
    return TDepotRuleClient().GetAll();
}

TSaveAnswer TDepotLogic::SaveRows(const OleVariant& aDelta)
{
    return SaveThrough(TDepotRuleClient(), &TDepotRuleClient::Save, aDelta);
}

void TDepotLogic::FillDefaults(TClientDataSet& aRows)
{
    aRows.FieldByName(u"F_AVAILABLE")->SetAsInteger(1);
}

void TDepotLogic::RowsLoaded()
{
    const std::pair<const char16_t*, const char16_t*> labels[] = {{u"F_ID", u"编号"},
                                                                  {u"F_NAME", u"名称"},
                                                                  {u"F_SHOPID", u"店号"},
                                                                  {u"F_ORDERINDEX", u"顺序"},
                                                                  {u"F_AVAILABLE", u"是否可用"}};
    // FindField lets a column that is absent from the loaded rows be skipped instead of failing
    // the load.
    for (const auto& [field, label] : labels)
        if (TField* f = Rows().FindField(field))
            f->SetDisplayLabel(QString::fromUtf16(label));
    RecordFrame::ShowAsFlag(Rows().FindField(u"F_AVAILABLE"));
}
