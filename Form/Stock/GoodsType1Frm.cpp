/*
 * Adapts the shared record editor to item subcategories. The show type decides which columns,
 * boxes and commands appear, while the tab chooses the filter laid over the opened rows.
 * SetShowType and both menu commands end in reload, which opens the data and then applies the
 * current tab's filter. The form needs a show type before it can show anything, so showEvent
 * supplies one when the constructor got none.
 */
#include "GoodsType1Frm.h"

#include "FieldLinks.h"
#include "GuardedConnect.h"
#include "ParameterRecord.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using GoodsBrowse::TTab;

namespace {

// setColumnShown uses the position in this list as the view's column number, so the order here
// must be that of the grid.
const QList<TGridColumn> kType1Columns = {{u"F_ID"_s, u"编号"_s},
                                          {u"F_NAME"_s, u"名称"_s},
                                          {u"F_STATE"_s, u"默认状态"_s},
                                          {u"F_ISSTORAGE"_s, u"是否计算库存"_s},
                                          {u"F_ISSALE"_s, u"是否直接销售"_s},
                                          {u"F_ISPACKAGE"_s, u"是否套票"_s},
                                          {u"F_INTEGRAL"_s, u"积分金额"_s},
                                          {u"F_ORDERINDEX"_s, u"顺序"_s},
                                          {u"F_AVAILABLE"_s, u"是否可用"_s, {}, true}};

} // namespace

TGoodsType1Form::TGoodsType1Form(QWidget* parent, const QString& aShowType)
    : TRecordEditorForm(parent, std::make_unique<TGoodsType1Logic>(),
                        {.name = u"GoodsType1Form"_s,
                         .caption = u"消费项目小类"_s,
                         .columns = kType1Columns,
                         .codeLabel = u"编号"_s,
                         .codeLength = 10,
                         .fieldColumns = 2,
                         .keyTable = {},
                         .orderButtons = true})
{
    TRecordFields* f = Fields();
    dbeName = f->AddEdit(u"名称"_s, u"dbeName"_s, u"F_NAME"_s, 20);
    dbcbState = f->AddLookup(u"默认状态"_s, u"dbcbState"_s, u"F_STATE"_s, Logic().cdsState);
    dbchIsStorage = f->AddCheck(u"是否计算库存"_s, u"dbchIsStorage"_s, u"F_ISSTORAGE"_s);
    dbchIsSale = f->AddCheck(u"是否直接销售"_s, u"dbchIsSale"_s, u"F_ISSALE"_s);
    dbchIsPackage = f->AddCheck(u"是否套票"_s, u"dbchIsPackage"_s, u"F_ISPACKAGE"_s);
    dbeIntegral = f->AddEdit(u"积分金额"_s, u"dbeIntegral"_s, u"F_INTEGRAL"_s, 12);
    dbeOrderIndex = f->AddEdit(u"顺序"_s, u"dbeOrderIndex"_s, u"F_ORDERINDEX"_s, 6);
    dbchAvailable = f->AddCheck(u"是否可用"_s, u"dbchAvailable"_s, u"F_AVAILABLE"_s);

    tcType = new QTabBar(this);
    tcType->setObjectName(u"tcType"_s);
    tcType->setExpanding(false);
    // The order is that of the TTab values, because CurrentTab casts the tab index to TTab.
    for (const QString& tab : {u"消费项目小类"_s, u"默认茶水类别"_s, u"默认药水类别"_s})
        tcType->addTab(tab);
    if (auto* root = qobject_cast<QVBoxLayout*>(layout()))
        root->insertWidget(0, tcType);

    pmType = new QMenu(this);
    pmType->setObjectName(u"pmType"_s);
    pmmiTea = pmType->addAction(u"设置为默认茶水(&T)"_s);
    pmmiTea->setObjectName(u"pmmiTea"_s);
    pmmiSpice = pmType->addAction(u"设置为默认药水(&P)"_s);
    pmmiSpice->setObjectName(u"pmmiSpice"_s);

    // Connected after the tabs are added: the first addTab changes the current index and would
    // call applyTab before any data are open.
    guardedConnect(tcType, &QTabBar::currentChanged, this, [this] { applyTab(); });
    guardedConnect(pmType, &QMenu::aboutToShow, this, &TGoodsType1Form::PreparePopup);
    guardedConnect(pmmiTea, &QAction::triggered, this, &TGoodsType1Form::pmmiTeaClick);
    guardedConnect(pmmiSpice, &QAction::triggered, this, &TGoodsType1Form::pmmiSpiceClick);
    guardedConnect(dbeName, &QLineEdit::editingFinished, this, &TGoodsType1Form::NameChanged);
    resize(860, 600);
    if (!aShowType.isEmpty())
        SetShowType(aShowType);
}

TGoodsType1Form::~TGoodsType1Form() = default;

QWidget* TGoodsType1Form::NewRowFocus() const
{
    return dbeID;
}

void TGoodsType1Form::showEvent(QShowEvent* aEvent)
{
    // Opened without a kind: the sale subcategories.
    if (!m_typeSet)
        SetShowType(TGoodsType1Logic::kSale);
    // Called last, so the base class sees a form whose kind is set and whose rows are loaded.
    TRecordEditorForm::showEvent(aEvent);
}

void TGoodsType1Form::setColumnShown(const QString& aField, bool aShown)
{
    // A field that is not in the list changes nothing.
    for (int i = 0; i < kType1Columns.size(); ++i)
        if (kType1Columns.at(i).fieldName == aField)
            cxgdMain->view()->setColumnHidden(i, !aShown);
}

void TGoodsType1Form::SetShowType(const QString& aShowType)
{
    TGoodsType1Logic& logic = Logic();
    logic.SetShowType(aShowType);
    // Read back from the logic, so the rest follows the kind it holds and not the raw argument.
    const QString kind = logic.ShowType();
    const bool stock = kind == TGoodsType1Logic::kStock;
    const bool sale = kind == TGoodsType1Logic::kSale;
    // Only stock subcategories can lose the points amount, and they keep it when IsUseVODMode is
    // on.
    const bool points = !stock || gShopWorkerQueueParameter.IsUseVODMode;
    for (auto [box, field] :
         {std::pair{dbchIsStorage, u"F_ISSTORAGE"_s}, std::pair{dbchIsSale, u"F_ISSALE"_s}}) {
        // Each box is hidden together with its grid column. Stock and sale subcategories show
        // neither of the two; other kinds show both.
        box->setVisible(!stock && !sale);
        setColumnShown(field, !stock && !sale);
    }
    dbchIsPackage->setVisible(!stock);
    setColumnShown(u"F_ISPACKAGE"_s, !stock);
    dbeIntegral->setVisible(points);
    // AddEdit returns only the edit box, so its label is found as the one whose buddy it is;
    // otherwise the caption would stay behind alone.
    for (QLabel* label : Fields()->findChildren<QLabel*>())
        if (label->buddy() == dbeIntegral)
            label->setVisible(points);
    setColumnShown(u"F_INTEGRAL"_s, points);
    tcType->setVisible(!stock);
    // Other kinds get no menu, so the default commands cannot be reached from their grid.
    cxgdMain->setPopupMenu(sale ? pmType : nullptr);
    setWindowTitle(kind + u"小类"_s);
    // Set before the load, so that a later show keeps this kind even if Open throws.
    m_typeSet = true;
    reload();
}

void TGoodsType1Form::reload()
{
    Open();
    // The filter text is asked for again once the new rows are open.
    applyTab();
}

TTab TGoodsType1Form::CurrentTab() const
{
    // currentIndex is -1 when a bar has no current tab; the clamp turns that into 0, and 2 is the
    // last tab.
    return TTab(std::clamp(tcType->currentIndex(), 0, 2));
}

void TGoodsType1Form::SetTab(TTab aTab)
{
    tcType->setCurrentIndex(int(aTab));
    // An unchanged index emits no signal, so the filter is applied here as well.
    applyTab();
}

void TGoodsType1Form::applyTab()
{
    cxgdMain->model()->setFilterText(Logic().TabFilter(CurrentTab()));
}

void TGoodsType1Form::PreparePopup()
{
    // Worked out each time the menu is about to open, since the captions and the shown commands
    // depend on the tab.
    const GoodsBrowse::TPopup p = GoodsBrowse::Type1Popup(CurrentTab());
    pmmiTea->setVisible(p.first.shown);
    pmmiTea->setText(p.first.caption);
    pmmiSpice->setVisible(p.second.shown);
    pmmiSpice->setText(p.second.caption);
}

void TGoodsType1Form::pmmiTeaClick()
{
    // Puts the dataset on the grid's row first, as ChangeDefault is given a tab and a flag but no
    // id.
    cxgdMain->gotoCurrentRow();
    struct Reload
    {
        TGoodsType1Form& w;
        // Reloading from the destructor means it happens after ChangeDefault has ended, also when
        // that leaves by an exception.
        ~Reload() { w.reload(); }
    } after{*this};
    Logic().ChangeDefault(CurrentTab(), true);
}

void TGoodsType1Form::pmmiSpiceClick()
{
    cxgdMain->gotoCurrentRow();
    struct Reload
    {
        TGoodsType1Form& w;
        ~Reload() { w.reload(); }
    } after{*this};
    // False stands for the second command of the menu and true for the first; what either does
    // depends on the tab passed along.
    Logic().ChangeDefault(CurrentTab(), false);
}

void TGoodsType1Form::NameChanged()
{
    // editingFinished comes on Enter and on leaving the box. When the name is not accepted, the
    // grid and the linked controls are reread from the data, so the typed text does not stay on
    // screen by itself.
    if (!Logic().CheckName()) {
        cxgdMain->model()->refresh();
        Fields()->Links()->refresh();
    }
}
