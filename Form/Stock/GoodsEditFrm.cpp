/*
 * Builds the item editor: a block of fields above four tabs, tied to a TGoodsEditLogic that holds
 * the record and the rules. Controls linked to a record field read and write it through the field
 * links; the bar codes, second unit, traits, areas, stop mark and touch choice go through wire()
 * into the logic and come back through showEntries(). Rules that apply when a control is left run
 * from eventFilter(), which calls the logic and then shows again what it may have changed. The
 * controls are built once in the constructor, and RecordShown() refills them for a record.
 */
#include "GoodsEditFrm.h"

#include "ClientPriceFrm.h"
#include "DuctModelFrm.h"
#include "GoodsWorkerFrm.h"

#include "GoodsOtherPanel.h"
#include "GoodsRowsPanel.h"
#include "GoodsTouchPanel.h"

#include "CheckComboBox.h"
#include "FieldLinks.h"
#include "GuardedConnect.h"
#include "WorkerQueueQueryWidgets.h"
#include "dataset/ClientDataSet.h"
#include "grid/DataSetGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

// A show type other than kStock gets the sale caption, so an unknown type still has a title.
QString goodsCaption(const QString& aShowType)
{
    return (aShowType == TGoodsEditLogic::kStock ? TGoodsEditLogic::kStock
                                                 : TGoodsEditLogic::kSale) +
           u":带*为必填项目"_s;
}

// A control and the label the fields made for it, shown or hidden together.
void showWithItsLabel(QWidget* aControl, bool aShown)
{
    if (!aControl)
        return;
    // The label is found by its buddy among the direct children of the control's parent, so the
    // control must already be placed in the form; without a parent just the control changes.
    aControl->setVisible(aShown);
    if (QWidget* parent = aControl->parentWidget())
        for (QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (label->buddy() == aControl)
                label->setVisible(aShown);
}

// Pairs of name and F_ID, name first, in list order; a closed list gives no choices.
QList<std::pair<QString, QString>> listChoices(TClientDataSet& aList)
{
    QList<std::pair<QString, QString>> out;
    if (!aList.Active())
        return out;
    // The walk uses a cursor of its own, so the current row of aList, which other controls may
    // rely on, does not move.
    TClientDataSet walk;
    walk.CloneCursor(&aList, true);
    for (walk.First(); !walk.Eof(); walk.Next())
        out.append({walk.FieldByName(u"F_NAME")->AsString().trimmed(),
                    walk.FieldByName(u"F_ID")->AsString().trimmed()});
    return out;
}

// One flag per item in box order. The position carries the meaning: with the third of four items
// ticked the result is false, false, true, false, and the logic reads it against its trait list.
QList<bool> checkedItems(const TCheckComboBox* aBox)
{
    QList<bool> checked;
    for (int i = 0; i < aBox->ItemCount(); ++i)
        checked << aBox->Checked(i);
    return checked;
}

} // namespace

// The show type goes into both the logic and the caption and is fixed from here on. The build
// steps come before applyLook() and wire(), which use the controls without null checks;
// buildPages() also makes the panels whose inner controls wire() connects.
TGoodsEdiTForm::TGoodsEdiTForm(QWidget* parent, const QString& aShowType)
    : TRecordEditForm(parent, std::make_unique<TGoodsEditLogic>(aShowType),
                      {.name = u"GoodsEdiTForm"_s,
                       .caption = goodsCaption(aShowType),
                       .fieldColumns = 4,
                       .saveAndAdd = false,
                       .fixedSize = {}})
{
    buildFields();
    buildPages();
    btnClientPrice = new QPushButton(u"会员时段价"_s);
    btnClientPrice->setObjectName(u"btnClientPrice"_s);
    AddButton(btnClientPrice);
    ShowClientPrice = [](TClientPriceForm& aPrices) { aPrices.exec(); };
    guardedConnect(btnClientPrice, &QPushButton::clicked, this,
                   &TGoodsEdiTForm::btnClientPriceClick);
    applyLook();
    wire();
    // The logic knows no widgets and asks for focus through this callback; a target other than
    // Name lands on the number.
    Logic().Focus = [this](TGoodsEditLogic::TFocus aFocus) {
        (aFocus == TGoodsEditLogic::TFocus::Name ? dbeName : dbeShowID)->setFocus();
    };
    resize(1120, 700);
}

TGoodsEdiTForm::~TGoodsEdiTForm() = default;

// The member prices of the item being edited, and only those.
void TGoodsEdiTForm::btnClientPriceClick()
{
    TClientPriceForm prices(this);
    prices.SetGoodsID(Logic().Record().FieldByName(u"F_ID"_s)->AsString());
    ShowClientPrice(prices);
}

// "选择提成模板": the chosen template's rows replace the commissions.
void TGoodsEdiTForm::btnSelectModelClick()
{
    TDuctModelBrowseoForm list(this);
    list.SetSelect();
    if (!ShowDuctModels(list))
        return;
    // Read after the dialog has closed, while the list form still exists on the stack. A key of
    // zero or less counts as no choice, and the commission grid is refreshed only when the logic
    // took the template.
    const int chosen = list.CurrentAutoID();
    if (chosen > 0 && Logic().UseTemplate(chosen))
        pnlDeduct->Refresh();
}

// "技师管理": the technicians of the shop's queue who cannot do this item.
void TGoodsEdiTForm::btnGoodsWorkerClick()
{
    TGoodsWorkerForm workers(this);
    workers.SetGoodsID(Logic().Record().FieldByName(u"F_ID"_s)->AsString());
    ShowGoodsWorker(workers);
}

// Controls made with a field name are linked to that record field. The bar code, trait box and
// stop mark are added without one, so the field links do not fill them: wire() carries their input
// to the logic and showEntries() shows it.
void TGoodsEdiTForm::buildFields()
{
    TGoodsEditLogic& logic = Logic();
    TRecordFields* f = Fields();
    dbeShowID = f->AddEdit(u"*编号"_s, u"dbeShowID"_s, u"F_ShowID"_s, 30);
    dbeName = f->AddEdit(u"*名称"_s, u"dbeName"_s, u"F_NAME"_s, 100);
    dbeNameABC = f->AddEdit(u"拼音简码"_s, u"dbeNameABC"_s, u"F_NAMEABC"_s, 100);
    dbePolyphone = f->AddEdit(u"同音项目名"_s, u"dbePolyphone"_s, u"F_POLYPHONE"_s, 100);
    dblcbGoodsType =
        f->AddLookup(u"*大类"_s, u"dblcbGoodsType"_s, u"F_GOODSTYPEID"_s, logic.cdsGoodsType);
    dblcbGoodsType1 =
        f->AddLookup(u"*小类"_s, u"dblcbGoodsType1"_s, u"F_GOODSTYPE1ID"_s, logic.cdsGoodsType1);
    dblcbUnit = f->AddLookup(u"*单位"_s, u"dblcbUnit"_s, u"F_UNITID"_s, logic.cdsUnit);
    edtBarCode = new QLineEdit;
    edtBarCode->setObjectName(u"edtBarCode"_s);
    edtBarCode->setMaxLength(32);
    f->AddControl(u"条码"_s, edtBarCode);
    // A user who may not see a stock product's price and cost sees "***" and changes neither.
    const auto money = [&](const QString& aLabel, const QString& aName, const QString& aField) {
        if (!logic.Look().pricesHidden)
            return f->AddEdit(aLabel, aName, aField, 15);
        // This edit is linked to no field, so its "***" cannot be written into the record. It is
        // still handed back as a real control, because applyLook() and wire() use dbePrice and
        // dbeCost whether prices are hidden or not.
        auto* hidden = new QLineEdit(u"***"_s);
        hidden->setObjectName(aName);
        hidden->setReadOnly(true);
        f->AddControl(aLabel, hidden);
        return hidden;
    };
    dbePrice = money(u"*单价"_s, u"dbePrice"_s, u"F_PRICE"_s);
    dbeVipPrice = f->AddEdit(u"会员价"_s, u"dbeVipPrice"_s, u"F_VIPPRICE"_s, 15);
    dbeCost = money(u"成本"_s, u"dbeCost"_s, u"F_COST"_s);
    dbcbCostType = new QComboBox;
    dbcbCostType->setObjectName(u"dbcbCostType"_s);
    dbcbCostType->addItems({u"元"_s, u"%"_s});
    f->AddControl(u"*成本类型"_s, dbcbCostType);
    // AddControl() is given no field name, so the link to F_COSTTYPE is made by hand.
    f->Links()->link(dbcbCostType, u"F_COSTTYPE"_s);
    dbeStartTimes = f->AddEdit(u"起步时间(分)"_s, u"dbeStartTimes"_s, u"F_STARTTIMES"_s, 15);
    dbeStartTimesPrice =
        f->AddEdit(u"起步价"_s, u"dbeStartTimesPrice"_s, u"F_STARTTIMESPRICE"_s, 15);
    dblcbTimingType =
        f->AddLookup(u"计时方式"_s, u"dblcbTimingType"_s, u"F_TIMINGTYPE"_s, logic.cdsTimingType);
    dbeTimes = f->AddEdit(u"计时单位"_s, u"dbeTimes"_s, u"F_TIMES"_s, 15);
    dbeTimesPrice = f->AddEdit(u"计时单价"_s, u"dbeTimesPrice"_s, u"F_TIMESPRICE"_s, 15);
    dbeTimeKeeping = f->AddEdit(u"分钟内不计费"_s, u"dbeTimeKeeping"_s, u"F_TIMEKEEPING"_s, 9);
    dbeSafeAmount = f->AddEdit(u"安全库存"_s, u"dbeSafeAmount"_s, u"F_SAFEAMOUNT"_s, 15);
    dbeSafeAmount->setToolTip(u"对不计算库存的项目无效"_s);
    dbeFallTime = f->AddEdit(u"排钟轮数"_s, u"dbeFallTime"_s, u"F_FALLTIME"_s, 9);
    dbeHumanAmount = f->AddEdit(u"人数"_s, u"dbeHumanAmount"_s, u"F_HUMANAMOUNT"_s, 9);
    cxccbHeadShipTrait = new TCheckComboBox;
    cxccbHeadShipTrait->setObjectName(u"cxccbHeadShipTrait"_s);
    // Items are added in TraitNames order, and showEntries() and checkedItems() both match traits
    // by position. Sorting or skipping names here would tick the wrong traits.
    for (const QString& trait : std::as_const(logic.TraitNames))
        cxccbHeadShipTrait->AddItem(trait);
    f->AddControl(u"职务标记"_s, cxccbHeadShipTrait);
    dbchCanRebate = f->AddCheck(u"可打折"_s, u"dbchCanRebate"_s, u"F_CANREBATE"_s);
    dbchIsInputDeduct =
        f->AddCheck(u"手工输入提成"_s, u"dbchIsInputDeduct"_s, u"F_ISINPUTDEDUCT"_s);
    dbchIsSmall = f->AddCheck(u"小项目"_s, u"dbchIsSmall"_s, u"F_ISSMALL"_s);
    dbchIsOverTime = f->AddCheck(u"计算加班"_s, u"dbchIsOverTime"_s, u"F_ISOVERTIME"_s);
    chkStop = new QCheckBox(u"停用项目"_s);
    chkStop->setObjectName(u"chkStop"_s);
    f->AddControl(QString(), chkStop);
}

// Makes the four pages over the logic's own datasets, so a grid edit lands in the data the logic
// saves. The headship choices are copied once at this point: cdsHeadShip must be open by now, or
// the column has no choices.
void TGoodsEdiTForm::buildPages()
{
    TGoodsEditLogic& logic = Logic();
    pcGoods = new QTabWidget;
    pcGoods->setObjectName(u"pcGoods"_s);
    const QList<std::pair<QString, QString>> kinds = {{u"元"_s, u"元"_s}, {u"%"_s, u"%"_s}};
    pnlDeduct = new TGoodsRowsPanel(pcGoods, &logic.cdsGoodsDeductDetail,
                                    {{u"F_HEADSHIPID"_s, u"职务"_s, listChoices(logic.cdsHeadShip)},
                                     {u"F_MONEYFACTOR"_s, u"比例(%)"_s},
                                     {u"F_DEDUCT"_s, u"排钟提成"_s},
                                     {u"F_DEDUCTTYPE"_s, u"排钟类型"_s, kinds},
                                     {u"F_NAMEDEDUCT"_s, u"点钟提成"_s},
                                     {u"F_NAMEDEDUCTTYPE"_s, u"点钟类型"_s, kinds},
                                     {u"F_ADDDEDUCT"_s, u"加钟提成"_s},
                                     {u"F_ADDDEDUCTTYPE"_s, u"加钟类型"_s, kinds},
                                     {u"F_SelDeduct"_s, u"选钟提成"_s},
                                     {u"F_SelDeductType"_s, u"选钟类型"_s, kinds}},
                                    u"pnlDeduct"_s);
    // Restored once the panel has its columns, from the layout file named TGoodsBrowse; renaming
    // that key would make the grid look for a different file.
    WorkerQueueQueryWidgets::RestoreGridLayout(*pnlDeduct->grid,
                                               RecordFrame::LayoutFile(u"TGoodsBrowse"_s));
    btnSelectModel = new QPushButton(u"选择提成模板"_s);
    btnSelectModel->setObjectName(u"btnSelectModel"_s);
    btnGoodsWorker = new QPushButton(u"技师管理"_s);
    btnGoodsWorker->setObjectName(u"btnGoodsWorker"_s);
    for (QPushButton* b : {btnSelectModel, btnGoodsWorker})
        pnlDeduct->AddButton(b);
    // Closing the list in a way other than accepting it counts as no choice, and
    // btnSelectModelClick() then leaves the commissions alone.
    ShowDuctModels = [](TDuctModelBrowseoForm& aList) { return aList.exec() == QDialog::Accepted; };
    ShowGoodsWorker = [](TGoodsWorkerForm& aWorkers) { aWorkers.exec(); };
    guardedConnect(btnSelectModel, &QPushButton::clicked, this,
                   &TGoodsEdiTForm::btnSelectModelClick);
    guardedConnect(btnGoodsWorker, &QPushButton::clicked, this,
                   &TGoodsEdiTForm::btnGoodsWorkerClick);
    QList<TGoodsRowsPanel::TColumn> times = {{u"F_STARPERIODTTIME"_s, u"开始时间"_s},
                                             {u"F_ENDPERIODTIME"_s, u"结束时间"_s},
                                             {u"F_STARTTIMES"_s, u"起步时间(分)"_s}};
    // The two start price columns go in before the unit price, so the grid has six columns with
    // them and four without.
    if (logic.Look().startPrices)
        times << TGoodsRowsPanel::TColumn{u"F_STARTTIMESPRICE"_s, u"起步价"_s}
              << TGoodsRowsPanel::TColumn{u"F_CLIENTSTARTTIMESPRICE"_s, u"会员起步价"_s};
    times << TGoodsRowsPanel::TColumn{u"F_TIMESPRICE"_s, u"计时单价"_s};
    pnlTime = new TGoodsRowsPanel(pcGoods, &logic.cdsGoodsTime, times, u"pnlTime"_s);
    pnlTouch = new TGoodsTouchPanel(pcGoods);
    pnlOther = new TGoodsOtherPanel(pcGoods, &logic.Record(), logic.cdsUnit2);
    // Areas are matched by their text later on, in wire() and showEntries(), so the names must be
    // added unchanged.
    for (const QString& area : std::as_const(logic.AreaNames))
        pnlOther->cxccbArea->AddItem(area);
    pcGoods->addTab(pnlDeduct, u"提成设置"_s);
    pcGoods->addTab(pnlTime, u"起步分段设置"_s);
    pcGoods->addTab(pnlTouch, u"Q7设置"_s);
    pcGoods->addTab(pnlOther, u"其它设置"_s);
    pcGoods->setCurrentIndex(0);
    AddBody(pcGoods);
}

// Applies the logic's display rules to controls that already exist. Hidden controls stay built and
// connected, so the rest of the form can fill them without asking whether they are shown.
void TGoodsEdiTForm::applyLook()
{
    const TGoodsEditLogic::TLookRules& look = Logic().Look();
    for (QWidget* money : {static_cast<QWidget*>(dbePrice), static_cast<QWidget*>(dbeCost),
                           static_cast<QWidget*>(dbcbCostType)})
        money->setEnabled(look.priceEditable);
    showWithItsLabel(dbeFallTime, look.fallTime);
    showWithItsLabel(dbeHumanAmount, look.humanAmount);
    showWithItsLabel(cxccbHeadShipTrait, look.headshipTrait);
    showWithItsLabel(dbeSafeAmount, look.safeAmount);
    dbchIsSmall->setVisible(look.small);
    dbchIsOverTime->setVisible(look.overTime);
    // Hiding the tab keeps the page in the tab widget, so pnlTime can still be refreshed and the
    // other pages keep their indexes.
    pcGoods->setTabVisible(pcGoods->indexOf(pnlTime), look.periods);
}

// Connects input to the logic. The signals used for edits, boxes and the stop mark (textEdited,
// activated, clicked) are sent for user input and not for setText(), setCurrentIndex() or
// setChecked(), so showEntries() can fill those controls without writing back.
void TGoodsEdiTForm::wire()
{
    TGoodsEditLogic& logic = Logic();
    // These are the controls whose FocusOut eventFilter() acts on. For the service kind the inner
    // line edit is watched, since that is what holds the focus while typing; the box must be
    // editable, as lineEdit() is null otherwise.
    for (QObject* watched :
         {static_cast<QObject*>(dbeShowID), static_cast<QObject*>(dbePrice),
          static_cast<QObject*>(edtBarCode), static_cast<QObject*>(pnlOther->edtRate),
          static_cast<QObject*>(pnlOther->edtBarCode2), static_cast<QObject*>(pnlOther->cbUnit2),
          static_cast<QObject*>(pnlTouch->cbServiceType->lineEdit())})
        watched->installEventFilter(this);
    // The pinyin initials follow the name as it is typed.
    guardedConnect(dbeName, &QLineEdit::textEdited, this, [this] { Fields()->Links()->refresh(); });
    guardedConnect(dbeShowID, &QLineEdit::textEdited, this,
                   [this](const QString& aText) { Logic().Entries().number = aText; });
    guardedConnect(edtBarCode, &QLineEdit::textEdited, this,
                   [this](const QString& aText) { Logic().Entries().barCode = aText; });
    guardedConnect(pnlOther->edtRate, &QLineEdit::textEdited, this,
                   [this](const QString& aText) { Logic().Entries().rate = aText; });
    guardedConnect(pnlOther->edtBarCode2, &QLineEdit::textEdited, this,
                   [this](const QString& aText) { Logic().Entries().secondBarCode = aText; });
    // The item data holds the unit's stored value, not its caption; showEntries() finds the item
    // again by the same value.
    guardedConnect(pnlOther->cbUnit2, &QComboBox::activated, this, [this](int aIndex) {
        Logic().Entries().secondUnit = pnlOther->cbUnit2->itemData(aIndex).toString();
    });
    // Sends the complete list of flags on a change, not just the item that was ticked.
    guardedConnect(cxccbHeadShipTrait, &TCheckComboBox::checkedChanged, this,
                   [this] { Logic().SetTraits(checkedItems(cxccbHeadShipTrait)); });
    // Areas go to the logic as names: with the first and third of three ticked, it gets those two
    // names in box order.
    guardedConnect(pnlOther->cxccbArea, &TCheckComboBox::checkedChanged, this, [this] {
        QStringList names;
        for (int i = 0; i < pnlOther->cxccbArea->ItemCount(); ++i)
            if (pnlOther->cxccbArea->Checked(i))
                names << pnlOther->cxccbArea->Description(i);
        Logic().SetAreas(names);
    });
    guardedConnect(chkStop, &QCheckBox::clicked, this,
                   [this](bool aChecked) { Logic().SetStopped(aChecked); });

    // The panels name a row by its key, not by its grid position. The callbacks bind each panel to
    // its own dataset, so the pair used here and the one for pnlTime below must not be mixed.
    pnlDeduct->append = [&logic] { return logic.AppendDeduct(); };
    pnlDeduct->remove = [&logic](int aKey) { logic.DeleteRow(logic.cdsGoodsDeductDetail, aKey); };
    pnlDeduct->commit = [&logic](int aKey, const QString& aField, const QString& aText) {
        logic.SetCell(logic.cdsGoodsDeductDetail, aKey, aField, aText);
    };
    pnlTime->append = [&logic] { return logic.AppendTime(); };
    pnlTime->remove = [&logic](int aKey) { logic.DeleteRow(logic.cdsGoodsTime, aKey); };
    pnlTime->commit = [&logic](int aKey, const QString& aField, const QString& aText) {
        logic.SetCell(logic.cdsGoodsTime, aKey, aField, aText);
    };

    // Choosing from the list and leaving the box both end in touchKindLeft(); the comparison with
    // m_lastKind there makes the second call do nothing.
    guardedConnect(pnlTouch->cbServiceType, &QComboBox::textActivated, this,
                   [this] { touchKindLeft(); });
    guardedConnect(pnlTouch->cbCategory, &QComboBox::textActivated, this,
                   [this](const QString& aText) { Logic().Touch().category = aText; });
    guardedConnect(pnlTouch->btnSaveCategory, &QPushButton::clicked, this, [this] {
        // When the logic does not take the new category, the typed text stays in the edit and the
        // list is left as it was.
        if (!Logic().AddTouchCategory(pnlTouch->edtNewCategory->text()))
            return;
        QSignalBlocker still(pnlTouch->cbCategory);
        pnlTouch->cbCategory->clear();
        pnlTouch->cbCategory->addItems(
            TGoodsSaveLogic::TouchCategories(Logic().cdsTSGoodsCategory, Logic().Touch().kind));
        // Shows the category the logic holds after the add, looked up in the list just refilled
        // for the current kind.
        pnlTouch->cbCategory->setCurrentText(Logic().Touch().category);
        pnlTouch->edtNewCategory->clear();
    });
}

// A blank ID stands for a new item and becomes the key "-1"; " 12 " becomes "12".
void TGoodsEdiTForm::SetID(const QString& aID)
{
    SetKey(OleVariant(aID.trimmed().isEmpty() ? u"-1"_s : aID.trimmed()));
}

void TGoodsEdiTForm::SetCanChangeID(bool aCanChangeID)
{
    Logic().CanChangeID = aCanChangeID;
}

// pnlOther has field links of its own, which a refresh of the form's links does not cover. The
// grids and the unlinked controls are brought up to date here as well, so nothing of the previous
// record stays on screen.
void TGoodsEdiTForm::RecordShown()
{
    pnlOther->Fields()->Links()->refresh();
    pnlDeduct->Refresh();
    pnlTime->Refresh();
    showEntries();
}

// Copies the state kept outside the linked fields from the logic to the controls. It must not
// write back, hence the signal blockers around the boxes that are refilled.
void TGoodsEdiTForm::showEntries()
{
    TGoodsEditLogic& logic = Logic();
    const TGoodsEntries& e = logic.Entries();
    edtBarCode->setText(e.barCode);
    pnlOther->edtRate->setText(e.rate);
    pnlOther->edtBarCode2->setText(e.secondBarCode);
    // A unit that is not in the list gives -1 from findData(), which leaves the box without a
    // selection.
    pnlOther->cbUnit2->setCurrentIndex(pnlOther->cbUnit2->findData(e.secondUnit));
    {
        // Without the blocker a half-filled box could be sent to SetTraits(): for two set traits,
        // the first step would report true, false. The loop stops at the shorter of the two lists.
        QSignalBlocker still(cxccbHeadShipTrait);
        const QList<bool> traits = logic.Traits();
        for (int i = 0; i < cxccbHeadShipTrait->ItemCount() && i < traits.size(); ++i)
            cxccbHeadShipTrait->SetChecked(i, traits.at(i));
    }
    {
        QSignalBlocker still(pnlOther->cxccbArea);
        // The loop sets both ticked and unticked items, so areas of the previous record are
        // cleared.
        const QStringList areas = logic.Areas();
        for (int i = 0; i < pnlOther->cxccbArea->ItemCount(); ++i)
            pnlOther->cxccbArea->SetChecked(i, areas.contains(pnlOther->cxccbArea->Description(i)));
    }
    chkStop->setChecked(logic.Stopped());
    const TTouchChoice touch = logic.Touch();
    QSignalBlocker kinds(pnlTouch->cbServiceType);
    QSignalBlocker categories(pnlTouch->cbCategory);
    pnlTouch->cbServiceType->setCurrentIndex(touch.kind);
    // A kind below zero means none is chosen; the typed text is emptied too, since currentText()
    // is read below.
    if (touch.kind < 0)
        pnlTouch->cbServiceType->setEditText(QString());
    pnlTouch->cbCategory->clear();
    pnlTouch->cbCategory->addItems(
        TGoodsSaveLogic::TouchCategories(logic.cdsTSGoodsCategory, touch.kind));
    pnlTouch->cbCategory->setCurrentIndex(pnlTouch->cbCategory->findText(touch.category));
    // Taken after the box has its final text. With an older value here, merely leaving the box
    // would look like a new kind, and touchKindLeft() would clear the category shown for the
    // record.
    m_lastKind = pnlTouch->cbServiceType->currentText();
}

// The const_cast is needed because Logic() is not const. The number gets the focus unless the
// logic asks for the name.
QWidget* TGoodsEdiTForm::ShownFocus() const
{
    return const_cast<TGoodsEdiTForm*>(this)->Logic().NextFocus() == TGoodsEditLogic::TFocus::Name
               ? dbeName
               : dbeShowID;
}

// Lets the logic judge the number when its edit is left. By the time FocusOut arrives Qt already
// reports the new focus widget, so the test tells whether the user is heading for the return
// button, and the logic is told so.
void TGoodsEdiTForm::numberLeft()
{
    const bool toReturn = QApplication::focusWidget() == bbtnReturn;
    if (!Logic().NumberLeft(dbeShowID->text(), toReturn)) {
        // Back to the number once the focus has moved on.
        QMetaObject::invokeMethod(dbeShowID, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
        return;
    }
    // The bar code is not a linked field, so it is set by hand from the entries, while the links
    // refresh shows what the logic changed in the record.
    edtBarCode->setText(Logic().Entries().barCode);
    Fields()->Links()->refresh();
}

// Runs when a kind is picked or its edit is left, and does nothing while the text is the same as
// last time, so a chosen category survives just passing through the box.
void TGoodsEdiTForm::touchKindLeft()
{
    const QString kind = pnlTouch->cbServiceType->currentText();
    if (kind == m_lastKind)
        return;
    m_lastKind = kind;
    // The logic takes the new kind and returns its categories in one call.
    const QStringList categories = Logic().TouchKindChosen(kind);
    QSignalBlocker still(pnlTouch->cbCategory);
    pnlTouch->cbCategory->clear();
    pnlTouch->cbCategory->addItems(categories);
    // addItems() on an empty box selects the first item; -1 undoes that, so the user has to choose
    // a category for the new kind.
    pnlTouch->cbCategory->setCurrentIndex(-1);
}

// Runs the rule of the control that lost the focus, inside runGuarded(), then hands the event to
// the base class in every case, so normal focus handling goes on.
bool TGoodsEdiTForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aEvent->type() == QEvent::FocusOut) {
        runGuarded(u"TGoodsEdiTForm.Exit"_s, [&] {
            if (aWatched == dbeShowID) {
                numberLeft();
            } else if (aWatched == dbePrice) {
                // The price rule works on the record, so the links are refreshed to show fields it
                // may have changed.
                Logic().PriceLeft();
                Fields()->Links()->refresh();
            } else if (aWatched == pnlOther->edtRate) {
                // The logic may rewrite the rate, which is an unlinked entry, so its text is put
                // back into the edit by hand.
                Logic().RateLeft();
                pnlOther->edtRate->setText(Logic().Entries().rate);
            } else if (aWatched == edtBarCode || aWatched == pnlOther->edtBarCode2 ||
                       aWatched == pnlOther->cbUnit2) {
                Logic().EntryLeft();
            } else if (aWatched == pnlTouch->cbServiceType->lineEdit()) {
                touchKindLeft();
            }
        });
    }
    return TRecordEditForm::eventFilter(aWatched, aEvent);
}
