#include "HeadShipPlusFrm.h"

#include "AppInfo.h"
#include "HeadShipWindowParts.h"
#include "Rights.h"

#include <QComboBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;

THeadShipPlusForm::THeadShipPlusForm(QWidget* parent)
    : TRecordEditorForm(parent, std::make_unique<THeadShipPlusLogic>(),
                        {.name = u"HeadShipPlusForm"_s,
                         .caption = u"职务附加费"_s,
                         .columns = {{u"F_HEADSHIPID"_s, u"职务"_s},
                                     {u"F_GOODSID"_s, u"项目"_s},
                                     {u"F_SHOPID"_s, u"店号"_s},
                                     {u"F_REMARK"_s, u"备注"_s}},
                         .codeLabel = u"编号"_s,
                         .codeLength = 10,
                         .fieldColumns = 3,
                         .keyTable = {},
                         .orderButtons = false})
{
    TRecordFields* f = Fields();
    cxdblcbHeadShip =
        f->AddLookup(u"职务"_s, u"cxdblcbHeadShip"_s, u"F_HEADSHIPID"_s, Logic().cdsHeadShip);
    cxdblcbGoods = f->AddLookup(u"项目"_s, u"cxdblcbGoods"_s, u"F_GOODSID"_s, Logic().cdsGoods);
    cxdblcbShopID = f->AddLookup(u"店号"_s, u"cxdblcbShopID"_s, u"F_SHOPID"_s, Logic().cdsShop);
    cxdblcbShopID->setEnabled(RecordFrame::RecordShopEnabled(113));
    dbeRemark = f->AddEdit(u"备注"_s, u"dbeRemark"_s, u"F_REMARK"_s, 200);

    // The chooser: another shop's rows with right 23; a station of no shop has none.
    cxlcbShop = HeadShipWindowParts::ShopChooser(this, u"cxlcbShop"_s, &Logic().cdsShop);
    f->AddControl(u"门店"_s, cxlcbShop);
    // Choosing a shop does not reload: "刷新(&F)" reads the chosen shop's rows.
    Logic().Shop = [this] { return cxlcbShop->currentData().toString(); };
    // The key is the server's and means nothing to the user.
    dbeID->setEnabled(false);
    resize(900, 560);
    Open();
}

THeadShipPlusForm::~THeadShipPlusForm() = default;

QWidget* THeadShipPlusForm::NewRowFocus() const
{
    return cxdblcbHeadShip;
}
