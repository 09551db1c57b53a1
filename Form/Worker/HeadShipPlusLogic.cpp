/*
 * Supplies the record editor's base class with the loading, saving, defaults, keys and display
 * names of the headship surcharge rows. The constructor gathers the lookup lists and two id to
 * name tables, which RowsLoaded() then ties to the grid's fields. The Shop callback decides which
 * shop's rows are loaded and which shop a new row gets; it has to be set before the first load for
 * the chooser to count.
 */
#include "HeadShipPlusLogic.h"

#include "AppInfo.h"
#include "MessageBox.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/HeadShipRuleClient.h"

using namespace Qt::StringLiterals;

namespace {

// A free function because its result is passed to the base constructor, when this class's own
// members do not exist yet.
TRecordEditorLogic::TSetup plusSetup()
{
    TRecordEditorLogic::TSetup s;
    s.dataSetName = u"cdsHeadShipPlus"_s;
    s.keyField = u"F_AUTOID"_s;
    s.saved = TSavedNotice::Tip;
    s.nothing = TNothingToSave::Silent;
    s.errorText = u"有错误产生，请检查！"_s;
    s.errorIcon = MB::ICONINFORMATION;
    s.reloadAfterSave = false;
    s.required = {{u"F_HEADSHIPID"_s, u"职务"_s}, {u"F_GOODSID"_s, u"项目"_s}};
    s.serverKeys = true;
    return s;
}

} // namespace

THeadShipPlusLogic::THeadShipPlusLogic() : TRecordEditorLogic(plusSetup())
{
    // The lists are copied, so moving through a lookup leaves the shared cursors alone. A shared
    // list that is not open leaves its lookup empty.
    if (const TClientDataSet* shops = CdsDataSet(&TCdsDSSM::cdsShop); shops && shops->Active())
        cdsShop.SetData(shops->Data());
    if (const TClientDataSet* goods = CdsDataSet(&TCdsDSSM::cdsVGoodsIsSale);
        goods && goods->Active())
        cdsGoods.SetData(goods->Data());
    cdsHeadShip.SetData(THeadShipRuleClient().GetByQueue(true, false));
    if (!cdsHeadShip.Active())
        cdsHeadShip.Open();
    m_headShipNames = NamesByID(cdsHeadShip);
    // Names of items no longer on sale too: a stored row keeps showing its item.
    if (const TClientDataSet* all = CdsDataSet(&TCdsDSSM::cdsVGoods))
        m_goodsNames = NamesByID(*all);
    // insert() overwrites, so where both lists know an item the name from the on-sale list wins.
    for (auto [id, name] : NamesByID(cdsGoods).asKeyValueRange())
        m_goodsNames.insert(id, name);
}

// Asks the callback at each call instead of keeping the shop, so a load uses the chooser's present
// value. Without a callback the answer is empty.
QString THeadShipPlusLogic::chosenShop() const
{
    return Shop ? Shop() : QString();
}

OleVariant THeadShipPlusLogic::LoadRows()
{
    return THeadShipRuleClient().GetPlusAll(chosenShop());
}

TSaveAnswer THeadShipPlusLogic::SaveRows(const OleVariant& aDelta)
{
    TSaveAnswer a;
    THeadShipRuleClient().SavePlus(aDelta, a.errorCount, a.message);
    // -1 is a failure like any count above 0; below -1 nothing was refused.
    if (a.errorCount < -1)
        a.errorCount = 0;
    return a;
}

// With neither a chosen shop nor a user's shop F_SHOPID is left unset. F_TYPE has no control on
// the window, so a new row gets its value here.
void THeadShipPlusLogic::FillDefaults(TClientDataSet& aRows)
{
    const QString shop = chosenShop().isEmpty() ? gShopID : chosenShop();
    if (!shop.isEmpty())
        aRows.FieldByName(u"F_SHOPID"_s)->SetAsString(shop);
    aRows.FieldByName(u"F_TYPE"_s)->SetAsInteger(1);
}

// The field named here must be the keyField of plusSetup().
void THeadShipPlusLogic::GiveKeys()
{
    Keys().Issue(Rows(), u"F_AUTOID"_s, TNewRowKeys::AutoIDs(64));
}

void THeadShipPlusLogic::RowsLoaded()
{
    const std::pair<const char16_t*, const char16_t*> labels[] = {{u"F_HEADSHIPID", u"职务"},
                                                                  {u"F_GOODSID", u"项目"},
                                                                  {u"F_SHOPID", u"店号"},
                                                                  {u"F_REMARK", u"备注"}};
    for (const auto& [field, label] : labels)
        if (TField* f = Rows().FindField(field))
            f->SetDisplayLabel(QString::fromUtf16(label));
    // The grid shows names; a key missing from the lists shows empty.
    auto byName = [](const QHash<QString, QString>& aNames) {
        // The table is captured by reference and outlives this helper because both callers pass a
        // member; a temporary would dangle. Text asked for other than for display stays the stored
        // id.
        return [&aNames](TField& aField, QString& aText, bool aDisplay) {
            aText = aDisplay ? aNames.value(aField.AsString().trimmed()) : aField.AsString();
        };
    };
    if (TField* f = Rows().FindField(u"F_HEADSHIPID"))
        f->OnGetText = byName(m_headShipNames);
    if (TField* f = Rows().FindField(u"F_GOODSID"))
        f->OnGetText = byName(m_goodsNames);
}
