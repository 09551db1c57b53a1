/*
 * Supplies the data side of the room editor: it loads the station shop's rooms, saves changes
 * through the rule proxy, refuses blank names and sets captions on the loaded fields. The base
 * class is set up with the options of roomSetup. The shop names shown come from cdsShop, which is
 * filled once in the constructor.
 */
#include "WorkerRoomLogic.h"

#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/WorkerRoomRuleClient.h"

using namespace Qt::StringLiterals;

namespace worker_room_logic {
namespace {

TRecordEditorLogic::TSetup roomSetup()
{
    TRecordEditorLogic::TSetup s;
    s.dataSetName = u"cdsWorkerRoom"_s;
    s.keyField = u"F_ID"_s;
    s.shopBound = true;
    s.saved = TSavedNotice::Tip;
    s.nothing = TNothingToSave::Raise;
    s.errorText = u"保存失败:"_s;
    s.errorIcon = 0x40;
    s.reloadAfterSave = true;
    return s;
}

} // namespace
} // namespace worker_room_logic

using namespace worker_room_logic;

TWorkerRoomLogic::TWorkerRoomLogic() : TRecordEditorLogic(roomSetup())
{
    // Without an open shared list cdsShop stays closed, and shop codes are then shown as they are.
    if (const TClientDataSet* shops = CdsDataSet(&TCdsDSSM::cdsShop); shops && shops->Active())
        cdsShop.SetData(shops->Data());
}

OleVariant TWorkerRoomLogic::LoadRows()
{
    return TWorkerRoomRuleClient().GetWorkerRoomData(RecordFrame::StationShop());
}

TSaveAnswer TWorkerRoomLogic::SaveRows(const OleVariant& aDelta)
{
    return SaveThrough(TWorkerRoomRuleClient(), &TWorkerRoomRuleClient::Save, aDelta);
}

QString TWorkerRoomLogic::Refusal()
{
    // A clone does the walking, so the row being edited stays current. A name of blanks only is
    // refused too, as it is trimmed first.
    TClientDataSet all;
    all.CloneCursor(&Rows(), true);
    for (all.First(); !all.Eof(); all.Next())
        if (all.FieldByName(u"F_NAME")->AsString().trimmed().isEmpty())
            return u"技师房名称不能为空"_s;
    return {};
}

void TWorkerRoomLogic::RowsLoaded()
{
    const std::pair<const char16_t*, const char16_t*> labels[] = {
        {u"F_ID", u"编号"}, {u"F_NAME", u"名称"}, {u"F_SHOPID", u"店号"}};
    for (const auto& [field, label] : labels)
        if (TField* f = Rows().FindField(field))
            f->SetDisplayLabel(QString::fromUtf16(label));
    // The shop by its name in the list.
    if (TField* shop = Rows().FindField(u"F_SHOPID"))
        shop->OnGetText = [this](TField& aField, QString& aText, bool aDisplay) {
            // The raw code is the answer for editing and for a code not in the list; only display
            // looks up the name.
            aText = aField.AsString();
            if (!aDisplay || !cdsShop.Active())
                return;
            TClientDataSet all;
            all.CloneCursor(&cdsShop, true);
            if (all.Locate(u"F_ID"_s, OleVariant(aText.trimmed())))
                aText = all.FieldByName(u"F_NAME")->AsString();
        };
}
