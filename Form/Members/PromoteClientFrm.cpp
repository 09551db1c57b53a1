/*
 * Shows the member cards due for an upgrade in the checked shops and upgrades them all in one run.
 * The candidates live in m_logic.cdsPromoteClient, which the grid displays directly, so each load
 * has to be followed by a model refresh. Card types and plans are loaded once when the window is
 * built, and btnReloadClick then fetches the candidates, at opening and again after a run by hand.
 * IsAutoPromote makes the run go without the question and the success messages.
 */
#include "PromoteClientFrm.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "Exception.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WorkerQueueQueryWidgets.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TPromoteClientForm::TPromoteClientForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"PromoteClientForm"_s);
    setWindowTitle(u"会员卡升级"_s);
    // Set before the first load, so that the logic already has its shop and user when it is
    // called.
    m_logic.ShopID = gShopID;
    m_logic.UserID = gUserName;
    cxccbShop = new TCheckComboBox(this);
    cxccbShop->setObjectName(u"cxccbShop"_s);
    cxccbShop->setMinimumWidth(160);
    btnReload = new QPushButton(u"刷新待升级"_s, this);
    btnAdd = new QPushButton(u"全部升级"_s, this);
    btnReturn = new QPushButton(u"返回(&R)"_s, this);
    cxgrdPromoteClient = new TDataSetGrid(&m_logic.cdsPromoteClient, this);
    cxgrdPromoteClient->model()->setColumns({{u"F_ID"_s, u"会员卡号"_s},
                                             {u"F_SHOPID"_s, u"店号"_s},
                                             {u"F_NAME"_s, u"姓名"_s},
                                             {u"F_MOVETEL"_s, u"手机"_s},
                                             {u"F_DATE"_s, u"开卡日期"_s},
                                             {u"F_curYear"_s, u"当前计算日期"_s},
                                             {u"f_curMoney"_s, u"消费金额"_s},
                                             {u"F_CARDTYPEID"_s, u"原卡类型"_s},
                                             {u"f_promoteplanmoney"_s, u"升级所需金额"_s},
                                             {u"F_TOCARDTYPEID"_s, u"升级卡类型"_s},
                                             {u"F_CALWAY"_s, u"升级计算方法"_s}});
    cxgrdPromoteClient->model()->setFooters({{u"F_ID"_s, TGridFooter::Count, u"合计:0"_s}});
    // Several rows can be selected, but the upgrade doesn't look at the selection; btnAddClick
    // hands over the whole list.
    cxgrdPromoteClient->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cxgrdPromoteClient->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(u"店号"_s, this));
    bar->addWidget(cxccbShop);
    for (QPushButton* b : {btnReload, btnAdd, btnReturn}) {
        b->setAutoDefault(false);
        bar->addWidget(b);
    }
    bar->addStretch(1);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(bar);
    whole->addWidget(cxgrdPromoteClient, 1);
    connect(btnReload, &QPushButton::clicked, this, &TPromoteClientForm::btnReloadClick);
    connect(btnAdd, &QPushButton::clicked, this, &TPromoteClientForm::btnAddClick);
    connect(btnReturn, &QPushButton::clicked, this, &QDialog::reject);
    resize(1100, 600);

    FillShopCheckCombo(cxccbShop);
    // A failure here is shown and the window still opens. The shops must be filled in first, since
    // the plans are loaded for the checked ones and are not loaded again when the checks change.
    try {
        m_logic.LoadCardTypes();
        m_logic.LoadPlans(checkedShops());
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), MB::ICONERROR);
    }
    btnReloadClick();
}

TPromoteClientForm::~TPromoteClientForm() = default;

// Gives the short descriptions of the checked shops. With none checked it falls back to the
// station's own shop, so the list is empty only if gShopID is empty too.
QStringList TPromoteClientForm::checkedShops() const
{
    QStringList shops;
    for (int i = 0; i < cxccbShop->ItemCount(); ++i)
        if (cxccbShop->Checked(i))
            shops << cxccbShop->ShortDescription(i);
    if (shops.isEmpty() && !gShopID.isEmpty())
        shops << gShopID;
    return shops;
}

// Makes the two card type columns show names in place of ids. Only the display text is changed:
// AsString still gives the id, which the lookup itself depends on. A column missing from the data
// is skipped.
void TPromoteClientForm::showCardTypeNames()
{
    for (const char16_t* f : {u"F_CARDTYPEID", u"F_TOCARDTYPEID"})
        if (TField* field = m_logic.cdsPromoteClient.FindField(QString::fromUtf16(f)))
            field->OnGetText = [this](TField& aField, QString& aText, bool) {
                aText = m_logic.CardTypeName(aField.AsString());
            };
}

void TPromoteClientForm::btnReloadClick()
{
    try {
        m_logic.LoadCandidates(checkedShops());
        // The hooks belong to the dataset's fields, so they are set again after each load, before
        // the grid is redrawn.
        showCardTypeNames();
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), MB::ICONERROR);
    }
    // Runs after a failed load as well, so that the grid matches whatever the dataset holds by
    // then.
    cxgrdPromoteClient->model()->refresh();
    WorkerQueueQueryWidgets::WidenColumnsToContents(*cxgrdPromoteClient);
}

// Upgrades each listed candidate, not just those selected. By hand it asks first, with "No" as the
// default; in automatic mode it starts at once and ends without a reload.
void TPromoteClientForm::btnAddClick()
{
    if (!IsAutoPromote &&
        MsgBox(u"确认把所有会员全部升级吗？\r\n\r\n升级过程可能较慢,请耐心等待... ..."_s,
               MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return;
    // Nothing loaded or nobody due: leaves before the run, so no success message appears for an
    // empty list.
    if (!m_logic.cdsPromoteClient.Active() || m_logic.cdsPromoteClient.IsEmpty())
        return;
    // Copied just before the run, because callers set the flag on the form while the logic keeps
    // its own.
    m_logic.IsAutoPromote = IsAutoPromote;
    // The grid stands on the dataset being processed, so it is locked to keep clicks from moving
    // the current row during the run. Both ways out unlock it before a message is shown.
    cxgrdPromoteClient->setEnabled(false);
    try {
        m_logic.UpgradeAll([this](const QString& aMessage) {
            // Messages from the logic are dropped in automatic mode, where a box would hold up the
            // run until someone answers it.
            if (!IsAutoPromote)
                MsgBox(aMessage, MB::ICONINFORMATION);
        });
    } catch (const std::exception& e) {
        cxgrdPromoteClient->setEnabled(true);
        MsgBox(exceptionMessage(e), MB::ICONERROR);
        // The run may have stopped partway, so the candidates are fetched again to show who is
        // still due.
        btnReloadClick();
        return;
    }
    cxgrdPromoteClient->setEnabled(true);
    if (IsAutoPromote)
        return;
    MsgBox(u"所有会员卡升级成功!"_s, MB::ICONINFORMATION);
    btnReloadClick();
}
