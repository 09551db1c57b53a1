/*
 * Builds the record editor for types with a minimum consumption and keeps the shared base data
 * current when it closes. The base form receives the logic and the grid columns; the constructor
 * then adds the edits, the shop lookup and the shop check list. Open comes last, once the controls
 * exist and the logic can ask for the ticked shops.
 */
#include "HandBrandTypeEditFrm.h"

#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "GuardedConnect.h"
#include "WorkerQueueQueryWidgets.h"
#include "datamodules/SharedMemoryDataUnt.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;

THandBrandTypeEdiTForm::THandBrandTypeEdiTForm(QWidget* parent)
    : TRecordEditorForm(parent, std::make_unique<THandBrandTypeEditLogic>(),
                        {.name = u"HandBrandTypeEdiTForm"_s,
                         .caption = u"手牌类型"_s,
                         .columns = {{u"F_ID"_s, u"编号"_s},
                                     {u"F_NAME"_s, u"名称"_s},
                                     {u"F_MONEY"_s, u"最低消费"_s},
                                     {u"F_SHOPID"_s, u"店号"_s},
                                     {u"F_REMARK"_s, u"备注"_s}},
                         .codeLabel = u"编  号"_s,
                         .codeLength = 20,
                         .fieldColumns = 3,
                         .keyTable = {},
                         .orderButtons = false})
{
    TRecordFields* f = Fields();
    dbeName = f->AddEdit(u"名  称"_s, u"dbeName"_s, u"F_NAME"_s, 20);
    dbeMoney = f->AddEdit(u"最低消费"_s, u"dbeMoney"_s, u"F_MONEY"_s, 15);
    cxdblcbShopID = f->AddLookup(u"店  号"_s, u"cxdblcbShopID"_s, u"F_SHOPID"_s, Logic().cdsShop);
    // A station without a shop of its own cannot change the shop of a row.
    cxdblcbShopID->setEnabled(!RecordFrame::StationShop().isEmpty());
    dbeRemark = f->AddEdit(u"备  注"_s, u"dbeRemark"_s, u"F_REMARK"_s, 200);
    cxccbShop = new TCheckComboBox(this);
    cxccbShop->setObjectName(u"cxccbShop"_s);
    FillShopCheckCombo(cxccbShop);
    f->AddControl(u"店号"_s, cxccbShop);
    // The ticks are read at each call and not kept, so a changed choice counts from the next load
    // on.
    Logic().Shops = [this] { return WorkerQueueQueryWidgets::CheckedShops(cxccbShop); };
    resize(900, 560);
    Open();
}

THandBrandTypeEdiTForm::~THandBrandTypeEdiTForm() = default;

QWidget* THandBrandTypeEdiTForm::NewRowFocus() const
{
    return dbeName;
}

void THandBrandTypeEdiTForm::closeEvent(QCloseEvent* aEvent)
{
    // The base form decides first whether the window may close. If it ignores the event, the
    // window stays open and the shared data is left alone.
    TRecordEditorForm::closeEvent(aEvent);
    if (!aEvent->isAccepted())
        return;
    // The checkout reads the types' minimums from the shared base data.
    runGuarded(u"THandBrandTypeEdiTForm.FormClose"_s, [] {
        TSharedMemoryDataRule::PushBaseToMemoryData();
        TSharedMemoryDataRule::ReloadDataSet(u"cdsHandBrandType"_s);
    });
}
