/*
 * Shows the shops in an editor whose list, record handling and buttons come from
 * TRecordEditorForm, set up here by a description and a set of bound fields. The month is the
 * exception: it is not a field of the row but is looked up through TShopLogic whenever the list's
 * current row changes. The months must therefore be loaded before the first lookup.
 */
#include "ShopFrm.h"

#include "GuardedConnect.h"
#include "grid/DataSetGrid.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>

using namespace Qt::StringLiterals;

TShopForm::TShopForm(QWidget* parent)
    : TRecordEditorForm(parent, std::make_unique<TShopLogic>(),
                        {.name = u"ShopForm"_s,
                         .caption = u"分店管理"_s,
                         .columns = {{u"F_ID"_s, u"编号"_s},
                                     {u"F_NAME"_s, u"名称"_s},
                                     {u"F_ADDRESS"_s, u"地址"_s},
                                     {u"F_PHONE"_s, u"电话"_s},
                                     {u"F_TITLE"_s, u"打印抬头"_s},
                                     {u"F_CARDIDPREFIX"_s, u"卡号前缀"_s},
                                     {u"F_CANVIP"_s, u"储值卡在本店可用"_s},
                                     {u"F_CANREBATE"_s, u"折扣卡在本店可用"_s},
                                     {u"F_GENERALCARDTYPE"_s, u"卡类型是否通用"_s},
                                     {u"F_GENERALGOODS"_s, u"消费项目是否通用"_s},
                                     {u"F_ALLOWRECHARGED"_s, u"本店会员允许充值"_s}},
                         .codeLabel = u"编号"_s,
                         .codeLength = 10,
                         .fieldColumns = 3,
                         .keyTable = u"T_Shop"_s,
                         .orderButtons = false})
{
    TRecordFields* f = Fields();
    dbeName = f->AddEdit(u"名称"_s, u"dbeName"_s, u"F_NAME"_s, 20);
    dbeAddress = f->AddEdit(u"地址"_s, u"dbeAddress"_s, u"F_ADDRESS"_s, 200);
    dbePhone = f->AddEdit(u"电话"_s, u"dbePhone"_s, u"F_PHONE"_s, 30);
    dbeTitle = f->AddEdit(u"打印抬头"_s, u"dbeTitle"_s, u"F_TITLE"_s, 50);
    // A plain edit without a field name, since showMonth fills it. It is read-only and takes no
    // focus, so tabbing passes over it.
    edtCurMonth = new QLineEdit(this);
    edtCurMonth->setObjectName(u"edtCurMonth"_s);
    edtCurMonth->setReadOnly(true);
    edtCurMonth->setFocusPolicy(Qt::NoFocus);
    f->AddControl(u"当前月份"_s, edtCurMonth);
    dbeCardIDPrefix = f->AddEdit(u"卡号前缀"_s, u"dbeCardIDPrefix"_s, u"F_CARDIDPREFIX"_s, 1);
    dbchCanVip = f->AddCheck(u"储值卡在本店可用"_s, u"dbchCanVip"_s, u"F_CANVIP"_s);
    dbchCanRebate = f->AddCheck(u"折扣卡在本店可用"_s, u"dbchCanRebate"_s, u"F_CANREBATE"_s);
    dbchGeneralCardType =
        f->AddCheck(u"卡类型是否通用"_s, u"dbchGeneralCardType"_s, u"F_GENERALCARDTYPE"_s);
    dbchGeneralGoods =
        f->AddCheck(u"消费项目是否通用"_s, u"dbchGeneralGoods"_s, u"F_GENERALGOODS"_s);
    dbchAllowRecharged =
        f->AddCheck(u"本店会员允许充值"_s, u"dbchAllowRecharged"_s, u"F_ALLOWRECHARGED"_s);
    runGuarded(u"TShopForm.FormCreate"_s, [this] { Logic().LoadMonths(); });
    // Connected before Open() so that row changes during opening are followed too.
    guardedConnect(cxgdMain->view()->selectionModel(), &QItemSelectionModel::currentRowChanged,
                   this, [this] { showMonth(); });
    resize(1100, 620);
    Open();
    // Called once directly, so the month is right even if opening changed no current row.
    showMonth();
}

TShopForm::~TShopForm() = default;

void TShopForm::showMonth()
{
    TClientDataSet& rows = Logic().Rows();
    // A closed or empty list gives an empty number, which clears the month instead of leaving that
    // of an earlier shop. Active() is tested first so that no field of a closed dataset is read.
    const QString shop =
        rows.Active() && !rows.IsEmpty() ? rows.FieldByName(u"F_ID")->AsString() : QString();
    edtCurMonth->setText(shop.isEmpty() ? QString() : Logic().CurrentMonth(shop));
}

QWidget* TShopForm::NewRowFocus() const
{
    return dbeID;
}

void TShopForm::done(int aResult)
{
    // Every shop combo shows the user's shops again.
    if (!m_closed) {
        // done() can be reached more than once, so the flag is set before the call and the closing
        // step runs a single time, even if it fails.
        m_closed = true;
        runGuarded(u"TShopForm.FormClose"_s, [] { TShopLogic::Closed(); });
    }
    TRecordEditorForm::done(aResult);
}
