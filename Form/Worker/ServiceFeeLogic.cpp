/*
 * Reads and saves the surcharge rows of one shop through TServiceFeeRuleClient and prepares them
 * for display. The constructor takes the shared shop and goods lists once, for the lookups, and
 * builds m_goodsNames from the goods. RowsLoaded then hooks the fields so that the grid shows item
 * names and clock times while the rows keep the stored values.
 */
#include "ServiceFeeLogic.h"

#include "AppInfo.h"
#include "MessageBox.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/ServiceFeeRuleClient.h"

#include <QTime>

using namespace Qt::StringLiterals;

namespace {

TRecordEditorLogic::TSetup feeSetup()
{
    TRecordEditorLogic::TSetup s;
    s.dataSetName = u"cdsServiceFee"_s;
    s.keyField = u"F_AUTOID"_s;
    s.saved = TSavedNotice::Tip;
    s.nothing = TNothingToSave::Silent;
    s.errorText = u"有错误产生，请检查！"_s;
    s.errorIcon = MB::ICONINFORMATION;
    s.reloadAfterSave = false;
    s.required = {{u"F_GOODSID"_s, u"项目"_s},
                  {u"F_STARTTIME"_s, u"开始时间"_s},
                  {u"F_ENDTIME"_s, u"结束时间"_s}};
    s.serverKeys = true;
    return s;
}

} // namespace

TServiceFeeLogic::TServiceFeeLogic() : TRecordEditorLogic(feeSetup())
{
    if (const TClientDataSet* shops = CdsDataSet(&TCdsDSSM::cdsShop); shops && shops->Active())
        cdsShop.SetData(shops->Data());
    // This list feeds the item lookup, so a new row can be given only what it holds; the wider
    // cdsVGoods below serves for names alone.
    if (const TClientDataSet* goods = CdsDataSet(&TCdsDSSM::cdsVGoodsIsSale);
        goods && goods->Active())
        cdsGoods.SetData(goods->Data());
    // Names of items no longer on sale too: a stored row keeps showing its item.
    if (const TClientDataSet* all = CdsDataSet(&TCdsDSSM::cdsVGoods))
        m_goodsNames = NamesByID(*all);
    // Inserted second, so for an id in both lists the name from cdsGoods wins. It also supplies
    // names when the full list is missing.
    for (auto [id, name] : NamesByID(cdsGoods).asKeyValueRange())
        m_goodsNames.insert(id, name);
}

QString TServiceFeeLogic::chosenShop() const
{
    // Shop is unset until the window assigns it; until then the answer is an empty shop, not a
    // call of an empty function.
    return Shop ? Shop() : QString();
}

OleVariant TServiceFeeLogic::LoadRows()
{
    return TServiceFeeRuleClient().GetAll(chosenShop());
}

TSaveAnswer TServiceFeeLogic::SaveRows(const OleVariant& aDelta)
{
    TSaveAnswer a;
    TServiceFeeRuleClient().Save(aDelta, a.errorCount, a.message);
    // -1 is a failure like any count above 0; below -1 nothing was refused.
    if (a.errorCount < -1)
        a.errorCount = 0;
    return a;
}

void TServiceFeeLogic::FillDefaults(TClientDataSet& aRows)
{
    // The default window covers the whole day to the second.
    aRows.FieldByName(u"F_STARTTIME"_s)->SetAsString(u"00:00:00"_s);
    aRows.FieldByName(u"F_ENDTIME"_s)->SetAsString(u"23:59:59"_s);
    // With the blank entry chosen, a new row still gets the station's own shop. F_SHOPID is left
    // alone only when both are empty.
    const QString shop = chosenShop().isEmpty() ? gShopID : chosenShop();
    if (!shop.isEmpty())
        aRows.FieldByName(u"F_SHOPID"_s)->SetAsString(shop);
    aRows.FieldByName(u"F_TYPE"_s)->SetAsInteger(1);
}

void TServiceFeeLogic::GiveKeys()
{
    // The surcharges share the counter of the headship surcharges (table 64).
    Keys().Issue(Rows(), u"F_AUTOID"_s, TNewRowKeys::AutoIDs(64));
}

void TServiceFeeLogic::RowsLoaded()
{
    const std::pair<const char16_t*, const char16_t*> labels[] = {{u"F_GOODSID", u"项目"},
                                                                  {u"F_STARTTIME", u"开始时段"},
                                                                  {u"F_ENDTIME", u"结束时段"},
                                                                  {u"F_SHOPID", u"店号"},
                                                                  {u"F_REMARK", u"备注"}};
    for (const auto& [field, label] : labels)
        if (TField* f = Rows().FindField(field))
            f->SetDisplayLabel(QString::fromUtf16(label));
    // The grid shows the item's name; a key missing from the lists shows empty.
    if (TField* f = Rows().FindField(u"F_GOODSID"))
        f->OnGetText = [this](TField& aField, QString& aText, bool aDisplay) {
            // Only the display text is the name. The editing text stays the raw id, because that
            // is what the row stores. The id is trimmed for the search, so padding from the
            // database does not hide the name.
            aText = aDisplay ? m_goodsNames.value(aField.AsString().trimmed()) : aField.AsString();
        };
    // Times read as the clock shows them, whatever the dialect hands over.
    for (const char16_t* name : {u"F_STARTTIME", u"F_ENDTIME"})
        if (TField* f = Rows().FindField(name))
            f->OnGetText = [](TField& aField, QString& aText, bool) {
                // Null is handled apart because 00:00:00 is a valid start time and must not stand
                // for a missing one. Display and editing get the same text, which fits the
                // window's 99:99:99 mask.
                aText = aField.IsNull() ? QString()
                                        : aField.AsDateTime().time().toString(u"HH:mm:ss"_s);
            };
}
