/*
 * Feeds the record editor with the headship and shift rotation rules of one shop. The constructor
 * fills the lookup lists first and builds the name maps from them; RowsLoaded then uses those maps
 * to show names where the rows hold ids. Rows are read for the chooser's shop, while defaults and
 * new keys use gShopID. Refusal checks the times with ActiveTime, and SaveRows hands the delta to
 * the server proxy and adjusts its error count.
 */
#include "HeadShipScheduleLogic.h"

#include "AppInfo.h"
#include "MessageBox.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/HeadShipRuleClient.h"

#include <QTime>

using namespace Qt::StringLiterals;

namespace {

TRecordEditorLogic::TSetup scheduleSetup()
{
    TRecordEditorLogic::TSetup s;
    s.dataSetName = u"cdsHeadShipSchedule"_s;
    s.keyField = u"F_ID"_s;
    s.saved = TSavedNotice::Tip;
    s.nothing = TNothingToSave::Silent;
    s.errorText = u"有错误产生，请检查！"_s;
    s.errorIcon = MB::ICONINFORMATION;
    s.reloadAfterSave = true;
    s.required = {
        {u"F_SHOPID"_s, u"店号"_s}, {u"F_HEADSHIPID"_s, u"职务"_s}, {u"F_SCHEDULEID"_s, u"班次"_s}};
    s.serverKeys = true;
    return s;
}

// Copies a program-wide list into the window's own data set. When the shared list is missing or
// closed, aTo is left as it was.
void copySharedList(TClientDataSet& aTo, TClientDataSet* TCdsDSSM::*aShared)
{
    if (const TClientDataSet* shared = CdsDataSet(aShared); shared && shared->Active())
        aTo.SetData(shared->Data());
}

} // namespace

THeadShipScheduleLogic::THeadShipScheduleLogic() : TRecordEditorLogic(scheduleSetup())
{
    copySharedList(cdsShop, &TCdsDSSM::cdsShop);
    // The window's own copy of the shifts: the lookup keeps its rows while other windows
    // reload the shared list.
    copySharedList(cdsSchedule, &TCdsDSSM::cdsSchedule);
    cdsHeadShip.SetData(THeadShipRuleClient().GetByQueue(true, false));
    if (!cdsHeadShip.Active())
        cdsHeadShip.Open();
    // The maps are read from the lists once, so both lists have to be filled before this point.
    m_headShipNames = NamesByID(cdsHeadShip);
    m_scheduleNames = NamesByID(cdsSchedule);
}

// Tries the format with seconds first: "8:30" fails there, passes "H:mm" and comes back as
// "08:30:00", while "25:00" fails both. Callers must tell "no time" from "not a time" with isNull,
// because isEmpty is true for both.
QString THeadShipScheduleLogic::ActiveTime(const QString& aTyped)
{
    const QString typed = aTyped.trimmed();
    if (typed.isEmpty())
        return u""_s;
    for (const QString& format : {u"H:mm:ss"_s, u"H:mm"_s}) {
        const QTime t = QTime::fromString(typed, format);
        if (t.isValid())
            return t.toString(u"HH:mm:ss"_s);
    }
    return {};
}

QString THeadShipScheduleLogic::chosenShop() const
{
    // Shop may still be unset, and calling an empty std::function throws.
    return Shop ? Shop() : QString();
}

OleVariant THeadShipScheduleLogic::LoadRows()
{
    return THeadShipRuleClient().GetHeadShipSchedule(chosenShop());
}

TSaveAnswer THeadShipScheduleLogic::SaveRows(const OleVariant& aDelta)
{
    TSaveAnswer a;
    // The proxy fills the count and message by reference: a count of -2 becomes 0 below, while -1
    // and 3 go on unchanged as failures.
    THeadShipRuleClient().SaveHeadShipSchedule(aDelta, a.errorCount, a.message);
    // -1 is a failure like any count above 0; below -1 nothing was refused.
    if (a.errorCount < -1)
        a.errorCount = 0;
    return a;
}

void THeadShipScheduleLogic::FillDefaults(TClientDataSet& aRows)
{
    if (!gShopID.isEmpty())
        aRows.FieldByName(u"F_SHOPID"_s)->SetAsString(gShopID);
    aRows.FieldByName(u"F_CONDITION"_s)->SetAsInteger(0);
    aRows.FieldByName(u"F_PLUSTURN"_s)->SetAsInteger(0);
}

void THeadShipScheduleLogic::GiveKeys()
{
    Keys().Issue(Rows(), u"F_ID"_s, TNewRowKeys::ShopStringIDs(128, gShopID));
}

// The activation time is what the queue compares with the clock: a text that is no time of
// day would never match, so it is refused before anything is sent.
QString THeadShipScheduleLogic::Refusal()
{
    TClientDataSet walk;
    // A cursor of its own walks the rows, so the check does not move the row the user is on.
    walk.CloneCursor(&Rows(), true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        TField* time = walk.FindField(u"F_ACTIVETIME");
        if (!time || time->IsNull())
            continue;
        const QString typed = time->AsString();
        if (ActiveTime(typed).isNull())
            return u"激活时间\"%1\"不是有效的时间(时:分:秒)"_s.arg(typed.trimmed());
    }
    return {};
}

void THeadShipScheduleLogic::RowsLoaded()
{
    const std::pair<const char16_t*, const char16_t*> labels[] = {
        {u"F_SHOPID", u"店号"},    {u"F_SCHEDULEID", u"班次"},   {u"F_HEADSHIPID", u"职务"},
        {u"F_CONDITION", u"条件"}, {u"F_PLUSTURN", u"附加轮数"}, {u"F_ACTIVETIME", u"激活时间"}};
    for (const auto& [field, label] : labels)
        if (TField* f = Rows().FindField(field))
            f->SetDisplayLabel(QString::fromUtf16(label));
    // Names, not keys; a headship or shift deleted since shows empty.
    auto byName = [](const QHash<QString, QString>& aNames) {
        // The handler keeps a reference to the map, so it may only be given maps that live as long
        // as the rows, such as the two members used below. With aDisplay false it returns the raw
        // id, so editing still works on keys.
        return [&aNames](TField& aField, QString& aText, bool aDisplay) {
            aText = aDisplay ? aNames.value(aField.AsString().trimmed()) : aField.AsString();
        };
    };
    if (TField* f = Rows().FindField(u"F_HEADSHIPID"))
        f->OnGetText = byName(m_headShipNames);
    if (TField* f = Rows().FindField(u"F_SCHEDULEID"))
        f->OnGetText = byName(m_scheduleNames);
}
