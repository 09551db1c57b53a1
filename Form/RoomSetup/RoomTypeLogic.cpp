/*
 * Keeps the client side of room types: one editor holds a type and its charge bands in two client
 * datasets, and a list part loads and deletes types. Opening or confirming a number fills the
 * datasets from the server and then attaches change handlers to the band fields, so typed minutes
 * are checked at once. Saving posts pending rows, checks the bands as a whole, aligns their keys
 * and sends both deltas in one call. An empty stored id marks a new type, and it decides what
 * opening, confirming and reopening do.
 */
#include "RoomTypeLogic.h"
#include "RoomSetupParts.h"
#include "RoomSetupRules.h"

#include "DataSetRoutines.h"
#include "NewRowIds.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/RoomRuleClient.h"

using namespace Qt::StringLiterals;

namespace room_type_logic {

// A missing field and a null both read as 0, so the band rules get a number even for a half-filled
// row.
int typeInt(const TClientDataSet& ds, QStringView aField)
{
    const TField* f = ds.FindField(aField);
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

constexpr int kRoomCostTypeTable = 51;
constexpr int kRoomTypes = 4;

} // namespace room_type_logic

namespace RTL = room_type_logic;

TRoomCostTypeLogic::TRoomCostTypeLogic() = default;

// Runs after the bands are filled, because the handlers are attached to the fields found at that
// moment. If either minute field is missing it returns early, and new rows then get no defaults
// either.
void TRoomCostTypeLogic::hookBands()
{
    TField* start = Bands.FindField(u"F_STARTMINUTE");
    TField* end = Bands.FindField(u"F_ENDMINUTE");
    if (!start || !end)
        return;
    start->OnChange = [this](TField&) {
        if (m_typing)
            return;
        // A typed start can bring a matching end with it. Writing that end fires the end field's
        // own handler, so m_typing is raised around the write to keep it from checking a value the
        // rules just supplied.
        const RoomSetupRules::TStartEdit e = RoomSetupRules::StartTyped(
            RTL::typeInt(Bands, u"F_STARTMINUTE"), RTL::typeInt(Bands, u"F_ENDMINUTE"));
        if (e.end) {
            m_typing = true;
            Bands.FieldByName(u"F_ENDMINUTE")->SetAsInteger(*e.end);
            m_typing = false;
        } else if (!e.refusal.isEmpty() && Refused) {
            Refused(e.refusal);
        }
    };
    end->OnChange = [this](TField&) {
        if (m_typing)
            return;
        const QString refusal = RoomSetupRules::EndRefusal(RTL::typeInt(Bands, u"F_STARTMINUTE"),
                                                           RTL::typeInt(Bands, u"F_ENDMINUTE"));
        if (!refusal.isEmpty() && Refused)
            Refused(refusal);
    };
    Bands.OnNewRecord = [this](TClientDataSet& ds) {
        // Temporary keys count up from -10000, so the first three new bands get -10000, -9999 and
        // -9998. Open restarts the count; loadType by itself does not.
        ds.FieldByName(u"F_AUTOID")->SetAsInteger(m_nextKey++);
        // Blank until an item is chosen; a band left blank is not saved.
        ds.FieldByName(u"F_GOODSID")->SetAsString(QString());
        // This is blank while the type has no number yet; Save writes the final number into the
        // bands.
        ds.FieldByName(u"F_ROOMTYPEID")->SetAsString(RoomSetupParts::Text(Type, u"F_ID"));
        if (!m_shopID.isEmpty())
            ds.FieldByName(u"F_SHOPID")->SetAsString(m_shopID);
        // The two zeros are defaults, not typing, so the minute checks are held off while they are
        // set.
        m_typing = true;
        ds.FieldByName(u"F_STARTMINUTE")->SetAsInteger(0);
        ds.FieldByName(u"F_ENDMINUTE")->SetAsInteger(0);
        m_typing = false;
    };
}

// Setting m_id is what turns a new type into an edited one: IsNew is false from here on, and
// Reopen will load this id again.
void TRoomCostTypeLogic::loadType(const QString& aID)
{
    m_id = aID;
    TRoomRuleClient rooms;
    Type.SetData(rooms.GetRoomTypeByID(aID));
    Bands.SetData(rooms.GetRoomCostTypeByTypeID(m_shopID, aID));
    hookBands();
    m_bandsEnabled = true;
}

void TRoomCostTypeLogic::Open(const QString& aID, const QString& aShopID, TClientDataSet* aTypes)
{
    m_shopID = aShopID;
    m_nextKey = -10000;
    if (!aID.isEmpty()) {
        loadType(aID);
        return;
    }
    m_id.clear();
    TRoomRuleClient rooms;
    // The empty answers give the two lists their fields.
    Type.SetData(rooms.GetRoomTypeByID(QString()));
    Bands.SetData(rooms.GetRoomCostTypeByTypeID(m_shopID, QString()));
    Type.EmptyDataSet();
    Bands.EmptyDataSet();
    hookBands();
    // The new row stays in insert state until Save posts it or ConfirmNumber cancels it in favour
    // of a known type.
    Type.Append();
    Type.FieldByName(u"F_AVAILABLE")->SetAsInteger(1);
    // Without a list to follow, the first order index is 1.
    const QString order = aTypes ? GetNextNumericCode(aTypes, u"F_ORDERINDEX"_s) : u"1"_s;
    Type.FieldByName(u"F_ORDERINDEX")->SetAsInteger(order.toInt());
    if (TField* shop = Type.FindField(u"F_SHOPID"); shop && !m_shopID.isEmpty())
        shop->SetAsString(m_shopID);
    // Bands stay closed until ConfirmNumber has accepted a number for the type.
    m_bandsEnabled = false;
}

// Looks the number up on the server only for a new type. On an existing type any number that is
// not blank gives New straight away and changes nothing.
TRoomCostTypeLogic::Number TRoomCostTypeLogic::ConfirmNumber(const QString& aNumber)
{
    const QString number = aNumber.trimmed();
    if (number.isEmpty())
        return Number::Blank;
    if (!IsNew())
        return Number::New;
    TClientDataSet known;
    known.SetData(TRoomRuleClient().GetRoomTypeByID(number));
    if (known.RecordCount() > 0) {
        // The unsaved row is dropped before the stored type takes its place, so what was typed for
        // the new type is lost.
        Type.Cancel();
        loadType(number);
        return Number::Known;
    }
    // A Save that was refused over its bands or failed on the server has already posted the type,
    // so the row must be put back into edit before the number is written.
    if (Type.State() != dsInsert && Type.State() != dsEdit)
        Type.Edit();
    Type.FieldByName(u"F_ID")->SetAsString(number);
    // Only the first accepted number appends the blank band; correcting the number later keeps the
    // bands already entered.
    if (!m_bandsEnabled) {
        m_bandsEnabled = true;
        AppendBand();
    }
    return Number::New;
}

// Posts a row still being edited before appending. The append fires OnNewRecord, which fills key,
// type, shop and minutes, and the second Post then stores that row.
void TRoomCostTypeLogic::AppendBand()
{
    if (Bands.State() == dsInsert || Bands.State() == dsEdit)
        Bands.Post();
    Bands.Append();
    Bands.Post();
}

// Works in a fixed order: required texts, posting, band checks, keys, then the deltas. A refusal
// leaves the posted changes in the datasets, so the next Save still finds and sends them.
TRoomCostTypeLogic::TSaved TRoomCostTypeLogic::Save()
{
    TSaved out;
    if (RoomSetupParts::Text(Type, u"F_ID").isEmpty()) {
        out = {Outcome::Refused, u"请输入类型编号！"_s, true, false};
        return out;
    }
    if (RoomSetupParts::Text(Type, u"F_NAME").isEmpty()) {
        out = {Outcome::Refused, u"请输入类型名称！"_s, false, true};
        return out;
    }
    if (Type.State() == dsInsert || Type.State() == dsEdit)
        Type.Post();
    // An unchanged dataset is passed as a null variant, which also serves below to tell whether
    // there is anything to send.
    const OleVariant typeDelta = Type.ChangeCount() > 0 ? Type.Delta() : OleVariant();
    // A band without its item is the grid's blank row, not a band.
    if (Bands.Active() && Bands.RecordCount() > 0 &&
        RoomSetupParts::Text(Bands, u"F_GOODSID").isEmpty()) {
        // The row looked at is the current one. An unposted row can only be cancelled, while a
        // posted one has to be deleted.
        if (Bands.State() == dsInsert)
            Bands.Cancel();
        else
            Bands.Delete();
    }
    if (Bands.State() == dsEdit)
        Bands.Post();
    if (Bands.RecordCount() > 0) {
        QList<RoomSetupRules::TBand> list;
        for (Bands.First(); !Bands.Eof(); Bands.Next())
            list.append(
                {RTL::typeInt(Bands, u"F_STARTMINUTE"), RTL::typeInt(Bands, u"F_ENDMINUTE")});
        if (const QString refusal = RoomSetupRules::BandsRefusal(list); !refusal.isEmpty()) {
            out = {Outcome::Refused, refusal, false, false};
            return out;
        }
        const QString id = RoomSetupParts::Text(Type, u"F_ID");
        // Bands entered under an earlier number still carry it. Only differing rows are edited, so
        // untouched bands stay out of the delta; this has to happen before the delta is taken.
        for (Bands.First(); !Bands.Eof(); Bands.Next())
            if (RoomSetupParts::Text(Bands, u"F_ROOMTYPEID") != id) {
                Bands.Edit();
                Bands.FieldByName(u"F_ROOMTYPEID")->SetAsString(id);
                Bands.Post();
            }
        FillNewAutoIDs(Bands, RTL::kRoomCostTypeTable, 1);
    }
    const OleVariant bandDelta = Bands.ChangeCount() > 0 ? Bands.Delta() : OleVariant();
    // With no change on either side the outcome stays Nothing and the server is not called.
    if (typeDelta.isNull() && bandDelta.isNull())
        return out;
    int errors = 0;
    QString message;
    TRoomRuleClient().SaveRoomType(typeDelta, bandDelta, errors, message);
    // An error count of -1 is a failure as well as any positive count. The focus goes to the
    // number because the message asks about a duplicate.
    if (errors > 0 || errors == -1) {
        out = {Outcome::Failed, u"保存失败请检查! 编号是否重复 "_s + message, true, false};
        return out;
    }
    out.outcome = Outcome::Saved;
    return out;
}

// Save never sets m_id, so after storing a new type it is still empty and the next blank type
// opens; an edited type is read afresh.
void TRoomCostTypeLogic::Reopen(TClientDataSet* aTypes)
{
    if (IsNew())
        Open(QString(), m_shopID, aTypes);
    else
        loadType(m_id);
}

void TRoomTypeListLogic::Load(const QString& aShopID, const QString& aStationShopID)
{
    Types.SetData(TBaseInfoRuleClient().GetAllByShopID(RTL::kRoomTypes, true, false, aShopID));
    Bands.SetData(TRoomRuleClient().GetRoomCostType(aStationShopID));
}

// An unknown id returns empty text, just as a successful deletion does. The row leaves Types
// before the server answers, so a refused deletion shows again only after the next Load.
QString TRoomTypeListLogic::Delete(const QString& aID)
{
    if (!Types.Locate(u"F_ID"_s, OleVariant(aID)))
        return {};
    Types.Delete();
    int errors = 0;
    QString message;
    TBaseInfoRuleClient().Save(RTL::kRoomTypes, Types.Delta(), errors, message);
    return errors != 0 ? u"有错误产生，请检查！"_s + message : QString();
}
