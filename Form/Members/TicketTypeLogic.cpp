/*
 * Loads, changes and saves the coupon types and the items bound to them. A save posts the open
 * row, stops if the change log is empty, sends the delta and merges the log only after success. A
 * refused save therefore keeps its changes pending, while a refused delete takes them back. The
 * datasets carry this state between calls, so the matching load has to come before a save or
 * delete.
 */
#include "TicketTypeLogic.h"

#include "AppInfo.h"
#include "CardTypeWindowParts.h"
#include "DataSetRoutines.h"
#include "DefineUnt.h"
#include "Exception.h"
#include "NewRowIds.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/GoodsRuleClient.h"
#include "proxies/TicketRuleClient.h"

using namespace Qt::StringLiterals;

namespace ticket_type_logic {

bool editing(const TClientDataSet& ds)
{
    return ds.State() == dsInsert || ds.State() == dsEdit;
}

} // namespace ticket_type_logic

// ShopID selects the goods of LoadGoods, the shop of a new type and the shop for new item keys, so
// a different shop has to be set before those calls.
TTicketTypeLogic::TTicketTypeLogic() : ShopID(gShopID) {}

void TTicketTypeLogic::LoadGoods()
{
    cdsGoods.SetData(TGoodsRuleClient().GetVByIsSale(ShopID, false));
}

void TTicketTypeLogic::LoadTypes()
{
    cdsTicketType.SetData(TBaseInfoRuleClient().GetAll(int(T_TICKETTYPE), true, false));
}

QString TTicketTypeLogic::BrowseFilter(bool aShowStopped, const QString& aShopID)
{
    // The "and" is written only when the stop condition stands before it: with stopped types shown
    // and shop 01 the result is F_SHOPID = '01' alone, and without a shop it is empty.
    QString filter = aShowStopped ? QString() : u"F_IsStop = 0"_s;
    if (!aShopID.isEmpty())
        filter += (filter.isEmpty() ? u"F_SHOPID = "_s : u" and F_SHOPID = "_s) +
                  CardTypeWindowParts::FilterQuoted(aShopID);
    return filter;
}

void TTicketTypeLogic::LoadAllGoods(const QString& aShopID)
{
    cdsTicketTypeGoods.SetData(TTicketRuleClient().GetTicketTypeGoodsAll(aShopID));
}

// The proposal comes from the rows in cdsTicketType, so LoadTypes has to run first.
QString TTicketTypeLogic::NextCode()
{
    return GetNextNumericCode(&cdsTicketType, u"F_ID"_s);
}

void TTicketTypeLogic::LoadType(const QString& aID, const QString& aNewID)
{
    LoadTypes();
    cdsTicketType.SetFilter(u"F_ID = "_s + CardTypeWindowParts::FilterQuoted(aID));
    cdsTicketType.SetFiltered(true);
    // The filter has left at most the wanted type, so a row here means it was found and is ready
    // to edit.
    if (aID != u"-1"_s && !cdsTicketType.IsEmpty())
        return;
    // The new row stays open in insert state: the edit window unlocks its code box by that state,
    // and SaveType posts it.
    cdsTicketType.Append();
    cdsTicketType.FieldByName(u"F_ID")->SetAsString(aNewID);
    if (TField* f = cdsTicketType.FindField(u"F_ShopID"))
        f->SetAsString(ShopID);
    // Flags and counts start at 0 rather than null; a field the table lacks is passed over.
    for (const char16_t* f :
         {u"F_ISCHECKSHOPID", u"F_COSTTYPE", u"F_CONSUMETYPE", u"F_ISGIFTVOUCHER", u"F_FACTORTYPE",
          u"F_IsVirtualCard", u"F_FollowAdd", u"F_SelfApply", u"F_OnceMore", u"F_GivingCount",
          u"F_LimitedCount", u"F_UseDayCount", u"F_IsStop"})
        if (TField* field = cdsTicketType.FindField(f))
            field->SetAsInteger(0);
    if (TField* f = cdsTicketType.FindField(u"F_MONEY"))
        f->SetAsCurrency(Currency());
}

TTicketTypeLogic::SaveStep TTicketTypeLogic::SaveType(QString& oMessage)
{
    if (cdsTicketType.FieldByName(u"F_NAME")->AsString().trimmed().isEmpty())
        return SaveStep::NoName;
    if (ticket_type_logic::editing(cdsTicketType))
        cdsTicketType.Post();
    // Counted after the post, since an open edit is not in the change log yet.
    if (cdsTicketType.ChangeCount() == 0)
        return SaveStep::Unchanged;
    int errors = 0;
    TBaseInfoRuleClient().Save(int(T_TICKETTYPE), cdsTicketType.Delta(), errors, oMessage);
    if (errors != 0)
        return SaveStep::Refused;
    cdsTicketType.MergeChangeLog();
    return SaveStep::Saved;
}

TTicketTypeLogic::SaveStep TTicketTypeLogic::DeleteType(const QString& aID, QString& oMessage)
{
    TClientDataSet coupons;
    coupons.SetData(TTicketRuleClient().GetByType(aID));
    if (!coupons.IsEmpty()) {
        oMessage = u"此类型有消费券！不能删除"_s;
        return SaveStep::Refused;
    }
    // The type must be in the loaded list; otherwise there is nothing to delete and nothing is
    // sent.
    if (!cdsTicketType.Locate(u"F_ID"_s, OleVariant(aID)))
        return SaveStep::Unchanged;
    cdsTicketType.Delete();
    int errors = 0;
    TBaseInfoRuleClient().Save(int(T_TICKETTYPE), cdsTicketType.Delta(), errors, oMessage);
    if (errors != 0) {
        // Brings the deleted row back into the list, as the type still exists on the server.
        cdsTicketType.CancelUpdates();
        return SaveStep::Refused;
    }
    cdsTicketType.MergeChangeLog();
    return SaveStep::Saved;
}

void TTicketTypeLogic::LoadTypeGoods(const QString& aTicketTypeID)
{
    cdsTicketTypeGoods.SetData(TTicketRuleClient().GetTicketTypeGoodsByTicketID(aTicketTypeID));
    // New rows get temporary keys counting up from here, -10000, then -9999, and the count
    // restarts with each freshly loaded set.
    detailAutoID = -10000;
}

void TTicketTypeLogic::AddGoods(const QString& aGoodsID)
{
    if (aGoodsID.isEmpty() || cdsTicketTypeGoods.Locate(u"F_GOODSID"_s, OleVariant(aGoodsID)))
        return;
    cdsTicketTypeGoods.Append();
    cdsTicketTypeGoods.FieldByName(u"F_ID")->SetAsString(QString::number(detailAutoID++));
    cdsTicketTypeGoods.FieldByName(u"F_GOODSID")->SetAsString(aGoodsID);
    cdsTicketTypeGoods.Post();
}

void TTicketTypeLogic::RemoveGoods(const QString& aGoodsID)
{
    if (cdsTicketTypeGoods.Locate(u"F_GOODSID"_s, OleVariant(aGoodsID)))
        cdsTicketTypeGoods.Delete();
}

TTicketTypeLogic::GoodsStep TTicketTypeLogic::SaveTypeGoods(const QString& aTicketTypeID,
                                                            QString& oMessage)
{
    if (aTicketTypeID.trimmed().isEmpty())
        return GoodsStep::NoType;
    if (ticket_type_logic::editing(cdsTicketTypeGoods))
        cdsTicketTypeGoods.Post();
    // Has to be asked before the loop below, whose own edits would count as changes.
    if (cdsTicketTypeGoods.ChangeCount() == 0)
        return GoodsStep::Unchanged;
    // AddGoods leaves new rows without a type; they get it here. Rows that already name it are not
    // touched, which keeps them out of the delta.
    for (cdsTicketTypeGoods.First(); !cdsTicketTypeGoods.Eof(); cdsTicketTypeGoods.Next())
        if (cdsTicketTypeGoods.FieldByName(u"F_TicketTypeID")->AsString() != aTicketTypeID) {
            cdsTicketTypeGoods.Edit();
            cdsTicketTypeGoods.FieldByName(u"F_TicketTypeID")->SetAsString(aTicketTypeID);
            cdsTicketTypeGoods.Post();
        }
    int errors = 0;
    try {
        // Works on the dataset, so it must run before Delta() is taken. An exception from here or
        // from the save becomes Refused with its text.
        FillNewAutoIDsByShop(cdsTicketTypeGoods, T_TicketTypeGoods, 2, ShopID);
        TTicketRuleClient().SaveTicketTypeGoods(cdsTicketTypeGoods.Delta(), errors, oMessage);
    } catch (const std::exception& e) {
        oMessage = exceptionMessage(e);
        return GoodsStep::Refused;
    }
    if (errors > 0 || errors == -1)
        return GoodsStep::Refused;
    cdsTicketTypeGoods.MergeChangeLog();
    return GoodsStep::Saved;
}
