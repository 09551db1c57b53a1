/*
 * Builds the dialog that gives one area text to many sale items in a single call. A refresh loads
 * the items of the shop in the combo into the pick panel and hooks up the area display; the set
 * button joins the chosen keys with the ticked room types, sends both, and refreshes again on
 * success. The constructor has to fill the shop combo and create the panel before it runs the
 * first refresh, which uses both.
 */
#include "GoodsAreaFrm.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "GoodsSaveLogic.h"
#include "GoodsSideLogic.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "RecordForms.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace goods_area_frm {
namespace {

// The areas as the item list shows them: the room type names, separated by ",".
void showAreas(TClientDataSet& aRows)
{
    if (TField* area = aRows.FindField(u"F_SMTTypeName"))
        area->OnGetText = [](TField& aField, QString& aText, bool aDisplay) {
            // Only display text is turned into names; with aDisplay false the stored value comes
            // back unchanged. The field itself is never rewritten.
            aText = aDisplay ? TGoodsSaveLogic::AreaNames(aField.AsString()).join(u',')
                             : aField.AsString();
        };
}

const QList<TGridColumn> kAreaColumns = {{u"F_ShowID"_s, u"项目编号"_s},
                                         {u"F_NAME"_s, u"名称"_s},
                                         {u"F_SHOPID"_s, u"店号"_s},
                                         {u"F_SMTTypeName"_s, u"项目区域"_s}};

} // namespace
} // namespace goods_area_frm

using namespace goods_area_frm;

TGoodsAreaForm::TGoodsAreaForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"GoodsAreaForm"_s);
    setWindowTitle(u"项目区域设置"_s);
    cbbShop = new QComboBox(this);
    cbbShop->setObjectName(u"cbbShop"_s);
    if (TClientDataSet* shops = CdsDataSet(&TCdsDSSM::cdsShop); shops && shops->Active()) {
        TClientDataSet all;
        // A cloned cursor has its own position, so this walk does not move the current row of the
        // shared shop dataset.
        all.CloneCursor(shops, true);
        for (all.First(); !all.Eof(); all.Next())
            cbbShop->addItem(all.FieldByName(u"F_ID")->AsString().trimmed());
    }
    // This combo is not editable, so the text only selects an entry that matches it; without a
    // match the selection stays where it was.
    cbbShop->setCurrentText(gShopID);
    // Without right 23 the user stays on the shop selected above.
    cbbShop->setEnabled(HasRight(23));
    cxccbArea = new TCheckComboBox(this);
    cxccbArea->setObjectName(u"cxccbArea"_s);
    pnlPick = new TPickListPanel(this, kAreaColumns, kAreaColumns);
    btnSetArea = new QPushButton(u"设置所选项目的项目区域"_s, this);
    bbtnRefresh = new QPushButton(u"刷新(&F)"_s, this);
    bbtnReturn = new QPushButton(u"返回(&R)"_s, this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"店号"_s, this));
    top->addWidget(cbbShop);
    top->addWidget(bbtnRefresh);
    top->addSpacing(24);
    top->addWidget(new QLabel(u"项目区域"_s, this));
    top->addWidget(cxccbArea, 1);
    top->addWidget(btnSetArea);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bbtnReturn);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(pnlPick, 1);
    root->addLayout(buttons);
    resize(1100, 640);

    guardedConnect(bbtnRefresh, &QPushButton::clicked, this, &TGoodsAreaForm::bbtnRefreshClick);
    guardedConnect(btnSetArea, &QPushButton::clicked, this, [this] { btnSetAreaClick(); });
    connect(bbtnReturn, &QPushButton::clicked, this, &QWidget::close);

    FillCheckComboFromCds(cxccbArea, BaseDSSM ? BaseDSSM->cdsT_ROOMTYPE : nullptr);
    runGuarded(u"TGoodsAreaForm.FormCreate"_s, [this] { bbtnRefreshClick(); });
}

TGoodsAreaForm::~TGoodsAreaForm() = default;

void TGoodsAreaForm::bbtnRefreshClick()
{
    pnlPick->Logic().SetRows(GoodsSideCalls::SaleItems(cbbShop->currentText()));
    // Set after SetRows so that the hooks land on the fields of the rows just loaded. Both lists
    // need one, or an item would change its area text when moved across.
    showAreas(pnlPick->Logic().Source());
    showAreas(pnlPick->Logic().Chosen());
    pnlPick->Refresh();
}

QString TGoodsAreaForm::AreaText() const
{
    QStringList names;
    // Names follow the order of the list, not the order of ticking: ticking the third and then the
    // first entry still gives first, third.
    for (int i = 0; i < cxccbArea->ItemCount(); ++i)
        if (cxccbArea->Checked(i))
            names << cxccbArea->Description(i);
    return TGoodsSaveLogic::AreaText(names);
}

bool TGoodsAreaForm::btnSetAreaClick()
{
    const QString ids = pnlPick->Logic().ChosenKeys();
    // With nothing chosen it ends quietly, without a server call or message.
    if (ids.isEmpty())
        return false;
    if (!GoodsSideCalls::SetArea(ids, AreaText())) {
        MsgBox(u"修改失败!"_s, MB::ICONINFORMATION);
        return false;
    }
    // The grids hold a loaded copy, so the new areas appear only after another load.
    bbtnRefreshClick();
    return true;
}

void OpenGoodsArea(QWidget* aParent)
{
    runGuarded(u"OpenGoodsArea"_s, [aParent] {
        // The form lives on the stack: exec() returns once it is closed, and it is destroyed right
        // after.
        TGoodsAreaForm form(aParent);
        form.exec();
    });
}
