/*
 * Loads the types of the chosen shops, presets and checks their minimum, and saves them through
 * the rule client. The window supplies the Shops function, which decides what LoadRows asks for.
 * Rows without a name are covered by the setup's required list, negative minimums by Refusal, and
 * new keys come from GiveKeys.
 */
#include "HandBrandTypeEditLogic.h"

#include "AppInfo.h"
#include "MessageBox.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/HandBrandTypeRuleClient.h"

using namespace Qt::StringLiterals;

namespace {

TRecordEditorLogic::TSetup handBrandTypeSetup()
{
    TRecordEditorLogic::TSetup s;
    s.dataSetName = u"cdsHandBrandType"_s;
    s.keyField = u"F_ID"_s;
    s.shopBound = true;
    s.saved = TSavedNotice::Tip;
    s.nothing = TNothingToSave::Silent;
    s.errorText = u"保存失败:"_s;
    s.errorIcon = MB::ICONINFORMATION;
    s.reloadAfterSave = false;
    s.required = {{u"F_NAME"_s, u"名称"_s}};
    s.serverKeys = true;
    return s;
}

} // namespace

THandBrandTypeEditLogic::THandBrandTypeEditLogic() : TRecordEditorLogic(handBrandTypeSetup())
{
    // The shop list is taken over once, and only if the shared set exists and is open; otherwise
    // cdsShop gets no data.
    if (const TClientDataSet* shops = CdsDataSet(&TCdsDSSM::cdsShop); shops && shops->Active())
        cdsShop.SetData(shops->Data());
}

OleVariant THandBrandTypeEditLogic::LoadRows()
{
    // Until a Shops function is set, the application's own shop id is used.
    return THandBrandTypeRuleClient().GetByShopID(Shops ? Shops() : TAppInfo::GetShopID(QString()));
}

TSaveAnswer THandBrandTypeEditLogic::SaveRows(const OleVariant& aDelta)
{
    return SaveThrough(THandBrandTypeRuleClient(), &THandBrandTypeRuleClient::Save, aDelta);
}

void THandBrandTypeEditLogic::FillDefaults(TClientDataSet& aRows)
{
    // A new type starts at zero, which Refusal lets through.
    aRows.FieldByName(u"F_MONEY"_s)->SetAsCurrency(Currency());
}

void THandBrandTypeEditLogic::GiveKeys()
{
    Keys().Issue(Rows(), u"F_ID"_s, TNewRowKeys::ShopStringIDs(90, gShopID));
}

// The checkout adds the difference up to the minimum: a minimum below 0 would take money
// off the bill (the server refuses it too).
QString THandBrandTypeEditLogic::Refusal()
{
    TClientDataSet walk;
    // The clone has a cursor of its own over the same rows, so the check does not move the user's
    // current row.
    walk.CloneCursor(&Rows(), true);
    // An empty minimum and 0 both pass; -0.01 is refused, and the first such row ends the walk.
    for (walk.First(); !walk.Eof(); walk.Next())
        if (TField* money = walk.FindField(u"F_MONEY"_s);
            money && !money->IsNull() && money->AsCurrency() < Currency())
            return u"最低消费不能小于0"_s;
    return {};
}

void THandBrandTypeEditLogic::RowsLoaded()
{
    const std::pair<const char16_t*, const char16_t*> labels[] = {{u"F_ID", u"编号"},
                                                                  {u"F_NAME", u"名称"},
                                                                  {u"F_MONEY", u"最低消费"},
                                                                  {u"F_SHOPID", u"店号"},
                                                                  {u"F_REMARK", u"备注"}};
    // A field missing from the result is skipped.
    for (const auto& [field, label] : labels)
        if (TField* f = Rows().FindField(field))
            f->SetDisplayLabel(QString::fromUtf16(label));
}
