/*
 * Builds the surcharge editor on top of TRecordEditorForm, which receives the logic, the grid
 * columns and the captions. The constructor adds the edit fields bound to a row and a separate
 * shop combo that decides whose rows are read. The logic knows nothing of that combo; it asks
 * through the Shop callback set here.
 */
#include "ServiceFeeFrm.h"

#include "AppInfo.h"
#include "Rights.h"

#include <QComboBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;

TServiceFeeForm::TServiceFeeForm(QWidget* parent)
    : TRecordEditorForm(parent, std::make_unique<TServiceFeeLogic>(),
                        {.name = u"ServiceFeeForm"_s,
                         .caption = u"服务附加费"_s,
                         .columns = {{u"F_GOODSID"_s, u"项目"_s},
                                     {u"F_STARTTIME"_s, u"开始时段"_s},
                                     {u"F_ENDTIME"_s, u"结束时段"_s},
                                     {u"F_SHOPID"_s, u"店号"_s},
                                     {u"F_REMARK"_s, u"备注"_s}},
                         .codeLabel = u"编号"_s,
                         .codeLength = 10,
                         .fieldColumns = 3,
                         .keyTable = {},
                         .orderButtons = false})
{
    TRecordFields* f = Fields();
    cxdblcbGoods = f->AddLookup(u"项目"_s, u"cxdblcbGoods"_s, u"F_GOODSID"_s, Logic().cdsGoods);
    dbeStartTime = f->AddEdit(u"开始时间"_s, u"dbeStartTime"_s, u"F_STARTTIME"_s, 8);
    dbeEndTime = f->AddEdit(u"结束时间"_s, u"dbeEndTime"_s, u"F_ENDTIME"_s, 8);
    // In a Qt mask 9 is a required digit, so the colons stay in place and a half-typed time such
    // as 08:3 is not acceptable input.
    dbeStartTime->setInputMask(u"99:99:99"_s);
    dbeEndTime->setInputMask(u"99:99:99"_s);
    cxdblcbShopID = f->AddLookup(u"店号"_s, u"cxdblcbShopID"_s, u"F_SHOPID"_s, Logic().cdsShop);
    cxdblcbShopID->setEnabled(RecordFrame::RecordShopEnabled(113));
    dbeRemark = f->AddEdit(u"备注"_s, u"dbeRemark"_s, u"F_REMARK"_s, 200);

    // The shop box: another shop's rows with right 23; a station of no shop has none.
    cxlcbShopId = new QComboBox(this);
    cxlcbShopId->setObjectName(u"cxlcbShopId"_s);
    cxlcbShopId->addItem(QString(), QString());
    TClientDataSet walk;
    if (Logic().cdsShop.Active()) {
        // Walks a clone, so filling the combo does not move the cursor of the list that the row's
        // shop lookup also uses.
        walk.CloneCursor(&Logic().cdsShop, true);
        for (walk.First(); !walk.Eof(); walk.Next()) {
            const QString id = walk.FieldByName(u"F_ID"_s)->AsString().trimmed();
            cxlcbShopId->addItem(id + u' ' + walk.FieldByName(u"F_NAME"_s)->AsString().trimmed(),
                                 id);
        }
    }
    // findData gives -1 when the station's shop is not in the list; qMax turns that into 0, the
    // blank entry, so the combo is never left without a selection.
    if (!gShopID.isEmpty())
        cxlcbShopId->setCurrentIndex(qMax(0, cxlcbShopId->findData(gShopID)));
    cxlcbShopId->setEnabled(!gShopID.isEmpty() && HasRightChar(gPopedomValue, 23));
    f->AddControl(u"门店"_s, cxlcbShopId);
    // Choosing a shop does not reload: "刷新(&F)" reads the chosen shop's rows.
    Logic().Shop = [this] { return cxlcbShopId->currentData().toString(); };
    // The key is the server's and means nothing to the user.
    dbeID->setEnabled(false);
    resize(900, 560);
    // Comes last, so that whatever is read through Logic().Shop finds the combo filled and the
    // callback set.
    Open();
}

TServiceFeeForm::~TServiceFeeForm() = default;

QWidget* TServiceFeeForm::NewRowFocus() const
{
    return cxdblcbGoods;
}
