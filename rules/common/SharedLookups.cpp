#include "SharedLookups.h"

#include "AppInfo.h"
#include "Rights.h"
#include "dataset/ClientDataSet.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The right that lets a user pick other shops than the station's.
constexpr int kRightOtherShops = 23;

// The value of resultField in the first row (of all rows, whatever filter a
// window has set) whose keyFields hold keys; null when none. Neither the
// filter nor the cursor of ds changes: other windows are looking at it.
OleVariant lookUpAll(TClientDataSet* ds, const QString& keyFields,
                     const std::vector<OleVariant>& keys, const QString& resultField)
{
    if (!ds || !ds->Active())
        return OleVariant();
    if ((!ds->Filtered() && !ds->MasterSource()) || ds->State() != dsBrowse)
        return ds->Lookup(keyFields, keys, resultField);
    TClientDataSet all(ds->Name());
    all.CloneCursor(ds, true);
    return all.Lookup(keyFields, keys, resultField);
}

OleVariant lookUpAll(TClientDataSet* ds, const QString& keyField, const QString& key,
                     const QString& resultField)
{
    return lookUpAll(ds, keyField, std::vector<OleVariant>{OleVariant(key)}, resultField);
}

QString textOf(const OleVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

QString lookUpText(TClientDataSet* ds, const QString& keyField, const QString& key,
                   const QString& resultField)
{
    return textOf(lookUpAll(ds, keyField, key, resultField));
}

// A hand tag by its first key, else by the card in it.
QString lookUpHandBrand(TClientDataSet* ds, const QString& firstKey, const QString& key,
                        const QString& resultField)
{
    if (key.isEmpty() || !ds || !ds->Active())
        return QString();
    const QString keyField = ds->FindField(firstKey) ? firstKey : QString();
    if (!keyField.isEmpty() && !lookUpAll(ds, keyField, key, u"F_ID"_s).isNull())
        return lookUpText(ds, keyField, key, resultField);
    if (ds->FindField(u"F_CARDID") && !lookUpAll(ds, u"F_CARDID"_s, key, u"F_ID"_s).isNull())
        return lookUpText(ds, u"F_CARDID"_s, key, resultField);
    return QString();
}

// Walks the rows a window sees on a cursor of its own, so that the shared
// dataset's cursor stays where it is.
template <class F> void forEachRow(TClientDataSet* ds, F f)
{
    if (!ds || !ds->Active())
        return;
    TClientDataSet rows(ds->Name());
    rows.CloneCursor(ds, false);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        if (!f(rows))
            return;
    }
}

} // namespace

TClientDataSet* CdsDataSet(TClientDataSet* TCdsDSSM::*aMember)
{
    return CdsDSSM ? CdsDSSM->*aMember : nullptr;
}

QHash<QString, QString> NamesByID(const TClientDataSet& aList)
{
    QHash<QString, QString> names;
    if (!aList.Active() || !aList.FindField(u"F_ID") || !aList.FindField(u"F_NAME"))
        return names;
    TClientDataSet walk;
    walk.CloneCursor(const_cast<TClientDataSet*>(&aList), true);
    for (walk.First(); !walk.Eof(); walk.Next())
        names.insert(walk.FieldByName(u"F_ID")->AsString().trimmed(),
                     walk.FieldByName(u"F_NAME")->AsString().trimmed());
    return names;
}

QString GetArchivesIDByWorkerID(const QString& aWorkerID)
{
    return lookUpText(CdsDataSet(&TCdsDSSM::cdsWorkerAllNatural), u"F_ID"_s, aWorkerID, u"F_ARCHIVESID"_s);
}

QString FindWorkerIDByArchivesID(const QString& aArchivesID)
{
    return lookUpText(CdsDataSet(&TCdsDSSM::cdsWorkerAllNatural), u"F_ARCHIVESID"_s, aArchivesID, u"F_ID"_s);
}

QString GetWorkerIDByArchivesID(const QString& aArchivesID)
{
    return FindWorkerIDByArchivesID(aArchivesID);
}

QString GetWorkerOpenIDByArchivesID(const QString& aArchivesID)
{
    return lookUpText(CdsDataSet(&TCdsDSSM::cdsWorkerAllNatural), u"F_ARCHIVESID"_s, aArchivesID,
                      u"F_OPENID"_s);
}

QString GetWorkerKivUserIDByArchivesID(const QString& aArchivesID)
{
    return lookUpText(CdsDataSet(&TCdsDSSM::cdsWorkerAllNatural), u"F_ARCHIVESID"_s, aArchivesID,
                      u"F_KIVUSERID"_s);
}

QString GetWorkerHeadShipIDByArchivesID(const QString& aArchivesID)
{
    return lookUpText(CdsDataSet(&TCdsDSSM::cdsWorkerAllNatural), u"F_ARCHIVESID"_s, aArchivesID,
                      u"F_HEADSHIPID"_s);
}

QString GetGoodsShowIDByID(const QString& aGoodsID)
{
    return lookUpText(CdsDataSet(&TCdsDSSM::cdsVGoodsList), u"F_ID"_s, aGoodsID, u"F_ShowID"_s);
}

QString GetGoodsNameByID(const QString& aGoodsID)
{
    return lookUpText(CdsDataSet(&TCdsDSSM::cdsVGoodsList), u"F_ID"_s, aGoodsID, u"F_NAME"_s);
}

QString GetCardTypeNameByID(const QString& aCardTypeID)
{
    if (aCardTypeID.isEmpty())
        return aCardTypeID;
    for (TClientDataSet* types :
         {CdsDataSet(&TCdsDSSM::cdsVCardType), CdsDataSet(&TCdsDSSM::cdsCardType)}) {
        const QString name = lookUpText(types, u"F_ID"_s, aCardTypeID, u"F_NAME"_s);
        if (!name.isEmpty())
            return name;
    }
    return aCardTypeID;
}

QString GetRoomShowIDByID(const QString& aRoomID)
{
    return lookUpText(CdsDataSet(&TCdsDSSM::cdsRoom), u"F_ID"_s, aRoomID, u"F_SHOWID"_s);
}

QString GetHandBrandShowIDByID(const QString& aID)
{
    return lookUpHandBrand(CdsDataSet(&TCdsDSSM::cdsHandBrand), u"F_ID"_s, aID, u"F_SHOWID"_s);
}

QString GetShopHandBrandShowIDByID(const QString& aID)
{
    return lookUpHandBrand(CdsDataSet(&TCdsDSSM::cdsHandBrandByShop), u"F_ID"_s, aID, u"F_SHOWID"_s);
}

QString GetHandBrandIDByShowID(const QString& aShowID)
{
    return lookUpHandBrand(CdsDataSet(&TCdsDSSM::cdsHandBrand), u"F_SHOWID"_s, aShowID, u"F_ID"_s);
}

QString GetShopHandBrandIDByShowID(const QString& aShowID)
{
    return lookUpHandBrand(CdsDataSet(&TCdsDSSM::cdsHandBrandByShop), u"F_SHOWID"_s, aShowID, u"F_ID"_s);
}

QString GetShopArchivesIDByWorkerID(const QString& aWorkerID)
{
    TClientDataSet* ds = CdsDataSet(&TCdsDSSM::cdsVWorkerAllNatural);
    if (lookUpAll(ds, u"F_ID"_s, aWorkerID, u"F_ID"_s).isNull())
        return QString();
    if (lookUpText(ds, u"F_ID"_s, aWorkerID, u"F_SHOPID"_s) != gShopID)
        return u"非本店员工"_s;
    return lookUpText(ds, u"F_ID"_s, aWorkerID, u"F_ARCHIVESID"_s);
}

QString GetRoomIDByShowID(const QString& aShowID)
{
    // By shop and show number at once, instead of filtering the shared
    // dataset to the shop: a filter left on would hide the other shops'
    // rooms from every window that reads cdsRoom afterwards.
    return textOf(lookUpAll(CdsDataSet(&TCdsDSSM::cdsRoom), u"F_SHOPID;F_SHOWID"_s,
                            {OleVariant(gShopID), OleVariant(aShowID)}, u"F_ID"_s));
}

bool IsCheckOutTypeNeedAuthorize(const QString& aName)
{
    TClientDataSet* ds = BaseDSSM ? BaseDSSM->cdsT_CHECKOUTTYPE : nullptr;
    if (!ds || !ds->Active())
        return false;
    const std::vector<OleVariant> key{OleVariant(aName)};
    if (ds->Lookup(u"F_NAME"_s, key, u"F_NAME"_s).isNull())
        return false;
    const OleVariant v = ds->Lookup(u"F_NAME"_s, key, u"F_IsNeedAuthorize"_s);
    return !v.isNull() && v.toString().trimmed() == u"1"_s;
}

bool ConvertIDListToNames(TClientDataSet& aDataSet, TField& aField)
{
    QString text = aField.AsString();
    text.replace(u'．', u'.');
    text = text.trimmed();
    text.replace(u' ', u'.');
    text.replace(u'　', u'.');
    if (text.isEmpty() || text.compare(u"NULL"_s, Qt::CaseInsensitive) == 0)
        return true;
    QStringList names;
    const TField* idField = aDataSet.Active() ? aDataSet.FindField(u"F_ID") : nullptr;
    const bool textIds =
        idField && (idField->DataType() == ftString || idField->DataType() == ftWideString);
    for (const QString& piece : text.split(u'.', Qt::SkipEmptyParts)) {
        bool isInteger = false;
        const int id = piece.toInt(&isInteger);
        if (!isInteger || !idField)
            continue;
        const std::vector<OleVariant> key{textIds ? OleVariant(piece) : OleVariant(id)};
        if (aDataSet.Lookup(u"F_ID"_s, key, u"F_ID"_s).isNull())
            continue;
        names << textOf(aDataSet.Lookup(u"F_ID"_s, key, u"F_NAME"_s));
    }
    const QString result = names.join(u',');
    if (!result.isEmpty())
        aField.SetAsString(result);
    return true;
}

bool CanWorkerDoGoods(const QString& aWorkerArchivesID, const QString& aGoodsID,
                      int aHeadshipTrait)
{
    // The three datasets are searched as their filters show them.
    auto lookUp = [](TClientDataSet* ds, const QString& keys, std::vector<OleVariant> values,
                     const QString& result) {
        return ds && ds->Active() ? ds->Lookup(keys, values, result) : OleVariant();
    };
    int required = aHeadshipTrait;
    const OleVariant goodsTrait = lookUp(CdsDataSet(&TCdsDSSM::cdsVGoods), u"F_ID"_s,
                                         {OleVariant(aGoodsID)}, u"F_HEADSHIPTRAIT"_s);
    if (!goodsTrait.isNull())
        required |= goodsTrait.toInt();
    bool qualifies = true;
    if (required >= 1) {
        // A worker missing from the list has no traits: reading the trait of
        // whatever row the cursor stands on would qualify a stranger.
        const OleVariant workerTrait =
            lookUp(CdsDataSet(&TCdsDSSM::cdsWorkerNameList), u"F_ARCHIVESID"_s,
                   {OleVariant(aWorkerArchivesID)}, u"F_HEADSHIPTRAIT"_s);
        const int trait = workerTrait.isNull() ? 0 : workerTrait.toInt();
        qualifies = (trait & required) == required;
    }
    const bool excluded = !lookUp(CdsDataSet(&TCdsDSSM::cdsWorkerSkill), u"F_WORKERID;F_unGOODSID"_s,
                                  {OleVariant(aWorkerArchivesID), OleVariant(aGoodsID)},
                                  u"F_WORKERID"_s)
                               .isNull();
    return qualifies && !excluded;
}

bool IsInDayLockFreeTime(TDateTime aDateTime)
{
    bool inside = false;
    bool anyFree = false;
    forEachRow(CdsDataSet(&TCdsDSSM::cdsDayLockFreeTimes), [&](TClientDataSet& rows) {
        anyFree = true;
        const TField* start = rows.FieldByName(u"F_DAYSTARTDATETIME");
        const TField* end = rows.FieldByName(u"F_DAYENDDATETIME");
        if (!start->IsNull() && start->AsDateTime() < aDateTime
            && (end->IsNull() || aDateTime < end->AsDateTime())) {
            inside = true;
            return false;
        }
        return true;
    });
    if (inside || anyFree)
        return inside;
    // A new shop has no open period until its first bill, and has locked nothing: no time is
    // locked then (else its first checkout would wait for the station's next start).
    bool anyLocked = false;
    forEachRow(CdsDataSet(&TCdsDSSM::cdsDayLockUsedTimes), [&](TClientDataSet&) {
        anyLocked = true;
        return false;
    });
    return !anyLocked;
}

QStringList DayLockUsedTimeTexts()
{
    QStringList lines;
    forEachRow(CdsDataSet(&TCdsDSSM::cdsDayLockUsedTimes), [&](TClientDataSet& rows) {
        const TField* end = rows.FieldByName(u"F_DAYENDDATETIME");
        lines << rows.FieldByName(u"F_DAYSTARTDATETIME")->AsString() + u" -> "_s
                     + (end->IsNull() ? QString() : end->AsString());
        return true;
    });
    return lines;
}

TShopCheckComboPlan ShopCheckComboPlan()
{
    TShopCheckComboPlan plan;
    const bool mayChoose = HasRightChar(gPopedomValue, kRightOtherShops);
    plan.enabled = mayChoose;
    if (gShopID.isEmpty()) {
        plan.enabled = false;
        return plan;
    }
    TClientDataSet* shops = CdsDataSet(&TCdsDSSM::cdsShop);
    int stationShop = -1;
    int userShop = -1;
    if (shops && shops->Active()) {
        // Every shop, whatever filter a window has on the shared list.
        TClientDataSet all(shops->Name());
        all.CloneCursor(shops, true);
        for (all.First(); !all.Eof(); all.Next()) {
            const QString id = all.FieldByName(u"F_ID")->AsString();
            if (id == gShopID && stationShop < 0)
                stationShop = int(plan.items.size());
            if (id == gUserShopID && userShop < 0)
                userShop = int(plan.items.size());
            plan.items.append({id + u' ' + all.FieldByName(u"F_NAME")->AsString(), id});
        }
    }
    if (mayChoose)
        plan.checkedIndex = stationShop >= 0 ? stationShop : (gUserShopID.isEmpty() ? -1 : userShop);
    else if (!gUserShopID.isEmpty() && gUserShopID != gShopID && userShop >= 0)
        plan.checkedIndex = userShop;
    else
        plan.checkedIndex = stationShop;
    return plan;
}
