/*
 * Holds the data side of the package list and the package editor, with the goods rule server
 * behind both. The editor keeps a header record and a second dataset of item rows, which the base
 * class does not know, so the overrides here load, check, key, send and settle those rows along
 * with the header. Item rows carry temporary keys until GiveKeys, which must run before
 * SendChanges so that the rows point at the package's final key.
 */
#include "GoodsPacketLogic.h"

#include "AppInfo.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/GoodsRuleClient.h"

using namespace Qt::StringLiterals;

namespace {

// In these two states the current row holds values not yet posted. The editor's methods post such
// a row before they add, delete, check or key rows, so that a discount just typed counts.
bool packetEditing(const TClientDataSet& d)
{
    return d.State() == dsEdit || d.State() == dsInsert;
}

} // namespace

// ---- The list ----

TGoodsPacketBrowseLogic::TGoodsPacketBrowseLogic()
    : TRecordBrowseLogic([] {
          TRecordBrowseLogic::TSetup s;
          s.dataSetName = u"cdsVGoodsPacket"_s;
          s.keyField = u"F_PACKETID"_s;
          s.addRight = 172;
          s.editRight = 183;
          s.deleteRight = 184;
          // The packages of one shop: the station's.
          s.shopBound = false;
          return s;
      }())
{
}

// The shops handed in are not used; the server is asked for the station's own shop.
OleVariant TGoodsPacketBrowseLogic::LoadRows(const QString&)
{
    return TGoodsRuleClient().GetPacketDetailByShopID(gShopID);
}

bool TGoodsPacketBrowseLogic::DeleteRow(const OleVariant& aKey, QString& oMessage)
{
    return TGoodsRuleClient().DeleteGoodsPacketByID(aKey.toString(), oMessage);
}

void TGoodsPacketBrowseLogic::RowsLoaded()
{
    if (!HideStopped || !Rows().FindField(u"F_ISDISABLE"_s))
        return;
    // Left out on the station only: nothing is sent.
    Rows().SetLogChanges(false);
    Rows().First();
    // Delete moves the cursor on to the following row, so Next is called just for rows that stay.
    // With flags 1, 1, 0 the first two go without a Next and the third is then looked at; an extra
    // Next would skip the second.
    while (!Rows().Eof()) {
        if (Rows().FieldByName(u"F_ISDISABLE"_s)->AsInteger() == 1)
            Rows().Delete();
        else
            Rows().Next();
    }
    Rows().SetLogChanges(true);
    Rows().First();
}

QString TGoodsPacketBrowseLogic::DeleteQuestion()
{
    const TField* name = Rows().FindField(u"F_PACKETNAME"_s);
    return u"您真的要删除【"_s + (name ? name->AsString() : QString()) + u"】该套餐吗？"_s;
}

// ---- The editor ----

TGoodsPacketEditLogic::TGoodsPacketEditLogic()
    : TRecordEditLogic([] {
          TRecordEditLogic::TSetup s;
          s.dataSetName = u"cdsGoodsPacket"_s;
          s.keyField = u"F_ID"_s;
          s.shopBound = true;
          s.saved = TSavedNotice::Tip;
          s.errorText = u"保存信息时有错误产生，请检查！"_s;
          s.newKey = TNewRowKeys::ShopStringIDs(127, gShopID);
          s.required = {{u"F_NAME"_s, u"套餐名称"_s}};
          return s;
      }())
{
    // Takes a copy of the shared shop list for the look-up. If that list is not open, cdsShop
    // stays without rows.
    if (const TClientDataSet* shops = CdsDataSet(&TCdsDSSM::cdsShop); shops && shops->Active())
        cdsShop.SetData(shops->Data());
}

// A new package is asked for under -10000, the same placeholder that FillDefaults writes into F_ID
// and Loaded then uses to fetch the item rows.
OleVariant TGoodsPacketEditLogic::LoadRecord(const OleVariant& aKey)
{
    return TGoodsRuleClient().GetGoodsPacketByID(IsNew() ? u"-10000"_s : aKey.toString());
}

void TGoodsPacketEditLogic::FillDefaults(TClientDataSet& aRecord)
{
    aRecord.FieldByName(u"F_ID"_s)->SetAsString(u"-10000"_s);
    aRecord.FieldByName(u"F_ISDISABLE"_s)->SetAsInteger(0);
}

void TGoodsPacketEditLogic::Loaded()
{
    const QString key = Record().FieldByName(u"F_ID"_s)->AsString();
    cdsGoodsPacketDetail.SetData(TGoodsRuleClient().GetPacketDetailByPacketID(key));
    // The package's shop is its items' shop.
    TField* shop = Record().FindField(u"F_SHOPID"_s);
    // A package with no shop, or a record without the column, gets the pick list of the station's
    // shop.
    FillGoods(shop && !shop->AsString().isEmpty() ? shop->AsString() : gShopID);
}

// Keeps the items whose shop is blank or equals aShop. For shop "02", items of "" and "02" stay
// and an item of "01" goes; without an F_SHOPID column nothing is removed.
void TGoodsPacketEditLogic::FillGoods(const QString& aShop)
{
    TClientDataSet all;
    all.SetData(TGoodsRuleClient().GetVByIsSale(aShop, false));
    cdsGoods.SetData(all.Data());
    // The log is off while rows are filtered out, so these deletions do not count as changes to
    // the dataset. It goes back on once the filtering is done.
    cdsGoods.SetLogChanges(false);
    cdsGoods.First();
    while (!cdsGoods.Eof()) {
        const TField* shop = cdsGoods.FindField(u"F_SHOPID"_s);
        const QString of = shop ? shop->AsString().trimmed() : QString();
        if (!of.isEmpty() && of != aShop)
            cdsGoods.Delete();
        else
            cdsGoods.Next();
    }
    cdsGoods.SetLogChanges(true);
    cdsGoods.First();
}

bool TGoodsPacketEditLogic::AddGoods(const QString& aGoodsID)
{
    // Locate also moves cdsGoods to the chosen item; the name and price copied further down are
    // read from that row.
    if (aGoodsID.isEmpty() || !cdsGoods.Locate(u"F_ID"_s, OleVariant(aGoodsID)))
        return false;
    // The duplicate check runs on a clone, so a refusal leaves the current row, and anything being
    // typed in it, untouched.
    TClientDataSet look;
    look.CloneCursor(&cdsGoodsPacketDetail, true);
    if (look.Locate(u"F_GOODSID"_s, OleVariant(aGoodsID)))
        return false;
    if (packetEditing(cdsGoodsPacketDetail))
        cdsGoodsPacketDetail.Post();
    cdsGoodsPacketDetail.Append();
    // A temporary key that tells the new row apart until GiveKeys has a real one issued.
    cdsGoodsPacketDetail.FieldByName(u"F_ID"_s)->SetAsString(
        QString::number(Keys().NextTemporary()));
    // For a new package this is still the placeholder -10000; GiveKeys rewrites it at the save.
    cdsGoodsPacketDetail.FieldByName(u"F_PACKETID"_s)
        ->SetAsString(Record().FieldByName(u"F_ID"_s)->AsString());
    cdsGoodsPacketDetail.FieldByName(u"F_GOODSID"_s)->SetAsString(aGoodsID);
    cdsGoodsPacketDetail.FieldByName(u"F_PREFERENTIAL"_s)->SetAsCurrency(Currency());
    if (TField* name = cdsGoodsPacketDetail.FindField(u"F_GOODSNAME"_s))
        name->SetAsString(cdsGoods.FieldByName(u"F_NAME"_s)->AsString());
    // The price is copied at this moment, and Refusal later measures the discount against this
    // copy. The name, price and shop columns are filled where the dataset has them.
    if (TField* price = cdsGoodsPacketDetail.FindField(u"F_GOODSPRICE"_s))
        price->SetAsCurrency(cdsGoods.FieldByName(u"F_PRICE"_s)->AsCurrency());
    if (TField* shop = cdsGoodsPacketDetail.FindField(u"F_SHOPID"_s))
        shop->SetAsString(Record().FieldByName(u"F_SHOPID"_s)->AsString());
    cdsGoodsPacketDetail.Post();
    return true;
}

// An open row is posted first and then deleted like a stored one; an empty list is left alone.
void TGoodsPacketEditLogic::DeleteCurrentGoods()
{
    if (packetEditing(cdsGoodsPacketDetail))
        cdsGoodsPacketDetail.Post();
    if (!cdsGoodsPacketDetail.IsEmpty())
        cdsGoodsPacketDetail.Delete();
}

// Returns the first reason found, or an empty string when the rows may be saved. With a price of
// 100, discounts of 0 and 100 pass while -1 and 100.01 are refused; a row with no price is checked
// for the lower bound alone.
QString TGoodsPacketEditLogic::Refusal()
{
    if (packetEditing(cdsGoodsPacketDetail))
        cdsGoodsPacketDetail.Post();
    TClientDataSet walk;
    walk.CloneCursor(&cdsGoodsPacketDetail, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        const Currency discount = walk.FieldByName(u"F_PREFERENTIAL"_s)->AsCurrency();
        if (discount < Currency())
            return u"优惠金额不能小于0"_s;
        const TField* price = walk.FindField(u"F_GOODSPRICE"_s);
        if (price && !price->IsNull() && discount > price->AsCurrency())
            return u"优惠金额不能大于项目单价"_s;
    }
    return {};
}

void TGoodsPacketEditLogic::GiveKeys()
{
    // The base class has to go first: it gives the header its key, which the loop below copies
    // into the item rows.
    TRecordEditLogic::GiveKeys();
    if (packetEditing(cdsGoodsPacketDetail))
        cdsGoodsPacketDetail.Post();
    const QString packet = Record().FieldByName(u"F_ID"_s)->AsString();
    TClientDataSet& d = cdsGoodsPacketDetail;
    // Rows that already carry the key are skipped, so an unchanged package does not gain entries
    // in its change log. In a new package the rows still hold -10000 and are rewritten.
    for (d.First(); !d.Eof(); d.Next())
        if (d.FieldByName(u"F_PACKETID"_s)->AsString() != packet) {
            d.Edit();
            d.FieldByName(u"F_PACKETID"_s)->SetAsString(packet);
            d.Post();
        }
    d.First();
    Keys().Issue(cdsGoodsPacketDetail, u"F_ID"_s, TNewRowKeys::ShopStringIDs(126, QString()));
}

// The base test does not cover the item rows; without the second half, a save after changing just
// a discount would find nothing to send.
bool TGoodsPacketEditLogic::HasChangesToSend() const
{
    return TRecordEditLogic::HasChangesToSend() || cdsGoodsPacketDetail.ChangeCount() > 0;
}

TSaveAnswer TGoodsPacketEditLogic::SendChanges()
{
    TClientDataSet& head = Record();
    TSaveAnswer a;
    // Header and items travel in one call. A part without changes is sent as an empty variant, and
    // the call reports back through the error count and the message.
    TGoodsRuleClient().SaveGoodsPacket(
        head.ChangeCount() > 0 ? head.Delta() : OleVariant(),
        cdsGoodsPacketDetail.ChangeCount() > 0 ? cdsGoodsPacketDetail.Delta() : OleVariant(),
        a.errorCount, a.message);
    return a;
}

void TGoodsPacketEditLogic::Saved()
{
    // Once saved, the item rows' changes become their stored state, so the next save does not send
    // them again.
    cdsGoodsPacketDetail.MergeChangeLog();
}
