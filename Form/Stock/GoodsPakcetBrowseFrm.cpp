/*
 * Shows the package rows in a list window with a tick box for hiding stopped packages, and opens
 * the package editor for adding and changing. The tick box just sets a flag in the logic, which
 * the logic reads while it loads rows. When the window really closes, the shared goods data is
 * pushed anew.
 */
#include "GoodsPakcetBrowseFrm.h"

#include "GoodsPacketEditFrm.h"
#include "GuardedConnect.h"
#include "datamodules/SharedMemoryDataUnt.h"

#include <QCheckBox>
#include <QCloseEvent>

using namespace Qt::StringLiterals;

TGoodsPakcetBrowseForm::TGoodsPakcetBrowseForm(QWidget* parent)
    : TRecordBrowseForm(parent, std::make_unique<TGoodsPacketBrowseLogic>(),
                        {.name = u"GoodsPakcetBrowseForm"_s,
                         .caption = u"项目套餐浏览"_s,
                         .columns = {{u"F_SHOPID"_s, u"店号"_s},
                                     {u"F_PACKETNAME"_s, u"套餐名称"_s},
                                     {u"F_GOODSNAME"_s, u"项目名称"_s},
                                     {u"F_PREFERENTIAL"_s, u"优惠金额"_s},
                                     {u"F_GOODSPRICE"_s, u"项目原价"_s}},
                         .view = {},
                         .exportName = u"项目套餐.xls"_s})
{
    chkHideStopped = new QCheckBox(u"隐藏停用套餐"_s);
    chkHideStopped->setObjectName(u"chkHideStopped"_s);
    // Set before the handler is connected; it matches the logic's own starting value of true, so
    // box and flag agree from the start.
    chkHideStopped->setChecked(true);
    AddControl(chkHideStopped);
    // Takes effect at the next load ("刷新(&F)").
    guardedConnect(chkHideStopped, &QCheckBox::toggled, this,
                   [this](bool aOn) { Logic().HideStopped = aOn; });
    // Comes last, when the tick box and its handler are in place.
    Open();
}

TGoodsPakcetBrowseForm::~TGoodsPakcetBrowseForm() = default;

std::unique_ptr<TRecordEditForm> TGoodsPakcetBrowseForm::NewEditForm()
{
    return std::make_unique<TGoodsPacketEditForm>(this);
}

void TGoodsPakcetBrowseForm::closeEvent(QCloseEvent* aEvent)
{
    // The base class decides first whether the window may close; if it refuses, the window stays
    // and nothing is pushed.
    TRecordBrowseForm::closeEvent(aEvent);
    if (!aEvent->isAccepted())
        return;
    // The checkout gives the lines their package and discount from the shared goods data.
    runGuarded(u"TGoodsPakcetBrowseForm.FormClose"_s,
               [] { TSharedMemoryDataRule::PushGoodsToMemoryData(); });
}
