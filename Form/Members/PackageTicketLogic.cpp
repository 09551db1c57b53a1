/*
 * Holds one package row and its coupon rows as two client datasets, checks them and sends both
 * change sets to the server in one call. Load fills them, or appends a new package with its
 * defaults, and Save works on whatever the window has since written into them. m_id tells the two
 * cases apart: it is empty while a new package is being entered.
 */
#include "PackageTicketLogic.h"

#include "AppInfo.h"
#include "CardTypeWindowParts.h"
#include "DateTime.h"
#include "DefineUnt.h"
#include "Exception.h"
#include "NewRowIds.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/PackageTicketRuleClient.h"

using namespace Qt::StringLiterals;

namespace package_ticket_logic {

// True while a row has values that are not posted yet; such values are not in the change log until
// Post.
bool editing(const TClientDataSet& ds)
{
    return ds.State() == dsInsert || ds.State() == dsEdit;
}

// An unset variant stands for "no changes", so the server call can carry one changed dataset and
// one untouched one.
OleVariant deltaOf(const TClientDataSet& ds)
{
    return ds.ChangeCount() > 0 ? ds.Delta() : OleVariant();
}

} // namespace package_ticket_logic

const QString TPackageTicketLogic::KindCheckout = u"结账"_s;
const QString TPackageTicketLogic::KindRecharge = u"充值"_s;

TPackageTicketLogic::TPackageTicketLogic() : ShopID(gShopID), UserID(gUserName) {}

void TPackageTicketLogic::LoadTicketTypes()
{
    // The station's shop's coupon types, as the card type's package offers them.
    cdsTicketType.SetData(TBaseInfoRuleClient().GetAll(int(T_TICKETTYPE), true, false));
    // The whole table is fetched and cut down to the shop here. With an empty ShopID the filter is
    // left off and all types are offered.
    cdsTicketType.SetFilter(u"F_SHOPID = "_s + CardTypeWindowParts::FilterQuoted(ShopID));
    cdsTicketType.SetFiltered(!ShopID.isEmpty());
}

// Replaces both datasets, so changes not saved by then are lost.
void TPackageTicketLogic::Load(const QString& aID)
{
    m_id = aID.trimmed();
    TPackageTicketRuleClient packages;
    cdsPackage.SetData(packages.GetById(m_id));
    cdsPackageTicket.SetData(packages.GetTicketsByPackageId(m_id));
    // Starts the row counter afresh for each package, as it is handed to AppendPackageCoupon for
    // the rows added.
    detailAutoID = -10000;
    if (!m_id.isEmpty() && !cdsPackage.IsEmpty())
        return;
    // An id that finds no package ends here just like an empty one: it is dropped, and a new row
    // is started. The row stays in insert state until Save posts it.
    m_id.clear();
    cdsPackage.Append();
    cdsPackage.FieldByName(u"F_TYPE")->SetAsString(KindCheckout);
    cdsPackage.FieldByName(u"F_AVAILABLE")->SetAsInteger(1);
    cdsPackage.FieldByName(u"F_ValidityDay")->SetAsInteger(1);
    cdsPackage.FieldByName(u"F_CREATETIME")->SetAsDateTime(Clock::now());
    cdsPackage.FieldByName(u"F_CREATEUSERID")->SetAsString(UserID);
    if (!ShopID.isEmpty())
        cdsPackage.FieldByName(u"F_SHOPID")->SetAsString(ShopID);
}

void TPackageTicketLogic::AppendTicket(const QString& aTicketTypeID, int aAmount)
{
    CardTypeWindowParts::AppendPackageCoupon(cdsPackageTicket, cdsTicketType, cdsPackage,
                                             detailAutoID, aTicketTypeID, aAmount);
}

// Checks run in a fixed order and the first failure is returned, with nothing posted or sent.
// oMessage is filled only for Refused.
TPackageTicketLogic::SaveStep TPackageTicketLogic::Save(QString& oMessage)
{
    oMessage.clear();
    TClientDataSet& p = cdsPackage;
    const auto text = [&p](QStringView f) { return p.FieldByName(f)->AsString().trimmed(); };
    const QString id = text(u"F_ID");
    if (id.isEmpty())
        return SaveStep::NoCode;
    // Any kind other than "充值" counts as an item package and needs F_GOODSID; a "充值" package needs
    // F_CARDTYPEID instead.
    const bool recharge = text(u"F_TYPE") == KindRecharge;
    if (recharge && text(u"F_CARDTYPEID").isEmpty())
        return SaveStep::NoCardType;
    if (!recharge && text(u"F_GOODSID").isEmpty())
        return SaveStep::NoGoods;
    if (text(u"F_ValidityDay").isEmpty())
        return SaveStep::NoValidity;
    if (package_ticket_logic::editing(p))
        p.Post();
    if (package_ticket_logic::editing(cdsPackageTicket)) {
        // A coupon row begun without a type is dropped instead of being sent half filled.
        if (cdsPackageTicket.FieldByName(u"F_TicketTypeID")->AsString().trimmed().isEmpty())
            cdsPackageTicket.Cancel();
        else
            cdsPackageTicket.Post();
    }
    // Must come before the modification stamp below, which is itself a change and would make each
    // save look like a real one.
    if (p.ChangeCount() == 0 && cdsPackageTicket.ChangeCount() == 0)
        return SaveStep::Unchanged;
    try {
        // The package code may have been typed or altered after the rows were added, so each row
        // is given the final code. Rows that already match are left alone to keep them out of the
        // change set.
        for (cdsPackageTicket.First(); !cdsPackageTicket.Eof(); cdsPackageTicket.Next())
            if (cdsPackageTicket.FieldByName(u"F_PackageTicketID")->AsString() != id) {
                cdsPackageTicket.Edit();
                cdsPackageTicket.FieldByName(u"F_PackageTicketID")->SetAsString(id);
                cdsPackageTicket.Post();
            }
        FillNewAutoIDsByShop(cdsPackageTicket, T_PackageTicketType, 2, ShopID);
        p.First();
        p.Edit();
        p.FieldByName(u"F_MODIFYTIME")->SetAsDateTime(Clock::now());
        p.FieldByName(u"F_MODIFYUSERID")->SetAsString(UserID);
        p.Post();
        int errors = 0;
        TPackageTicketRuleClient().Save(package_ticket_logic::deltaOf(p),
                                        package_ticket_logic::deltaOf(cdsPackageTicket), errors,
                                        oMessage);
        // Both a positive count and -1 mean failure. The change logs aren't merged then, so the
        // edits stay pending and can be sent again.
        if (errors > 0 || errors == -1)
            return SaveStep::Refused;
    } catch (const std::exception& e) {
        oMessage = exceptionMessage(e);
        return SaveStep::Refused;
    }
    // Only after the server has accepted the changes are they taken as the new base; merged
    // earlier, a refused save would have nothing left to send.
    p.MergeChangeLog();
    cdsPackageTicket.MergeChangeLog();
    // An edited package stays shown; a new one is followed by another new package.
    Load(m_id);
    return SaveStep::Saved;
}

OleVariant TPackageTicketLogic::Packages(const QString& aShopID)
{
    return TPackageTicketRuleClient().GetAllByShopId(aShopID);
}

OleVariant TPackageTicketLogic::AllTickets()
{
    return TPackageTicketRuleClient().GetVPackageTicketTypeByAll(true);
}

bool TPackageTicketLogic::Delete(const QString& aID, QString& oMessage)
{
    return TPackageTicketRuleClient().DeleteByID(aID, oMessage);
}
