#include "WorkerRoomFrm.h"

#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/WorkerRoomRuleClient.h"

#include <QComboBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace worker_room_frm {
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
} // namespace worker_room_frm

using namespace worker_room_frm;

TWorkerRoomLogic::TWorkerRoomLogic() : TRecordEditorLogic(roomSetup())
{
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
}

TWorkerRoomForm::TWorkerRoomForm(QWidget* parent)
    : TRecordEditorForm(parent, std::make_unique<TWorkerRoomLogic>(),
                        {.name = u"WorkerRoomForm"_s,
                         .caption = u"技师房编辑"_s,
                         .columns = {{u"F_ID"_s, u"编号"_s},
                                     {u"F_NAME"_s, u"名称"_s},
                                     {u"F_SHOPID"_s, u"店号"_s}},
                         .codeLabel = u"编号"_s,
                         .codeLength = 10,
                         .fieldColumns = 2,
                         .keyTable = {},
                         .orderButtons = false})
{
    TRecordFields* f = Fields();
    dbeName = f->AddEdit(u"名称"_s, u"dbeName"_s, u"F_NAME"_s, 20);
    cxdblcbShopID = f->AddLookup(u"店号"_s, u"cxdblcbShopID"_s, u"F_SHOPID"_s, Logic().cdsShop);
    cxdblcbShopID->setEnabled(RecordFrame::RecordShopEnabled(113));
    // The code is the next numeric one, never typed.
    dbeID->setReadOnly(true);
    resize(760, 520);
    Open();
}

TWorkerRoomForm::~TWorkerRoomForm() = default;

QWidget* TWorkerRoomForm::NewRowFocus() const
{
    return dbeName;
}
