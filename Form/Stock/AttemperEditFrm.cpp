/*
 * Edits one new stock transfer between shops and depots, saves it through TTransferSave and prints
 * it. SetAutoID with a negative number must be called before the form is used: it starts
 * newTransfer, which loads stock and units, builds the line dataset and appends a first line. Cell
 * edits come from the goods panel through callbacks into CommitCell, AppendLine and a delete, all
 * finding lines by the temporary key in F_AUTOID. A successful save starts the next empty transfer
 * in the same window, while a failed one keeps the lines and reloads the stock. Changing a shop or
 * the source depot rebuilds the picker, and with it the whole panel.
 */
#include "AttemperEditFrm.h"

#include "GoodsRowsPanel.h"
#include "StockInDetailEditLogic.h"

#include "AppInfo.h"
#include "Exception.h"
#include "GuardedConnect.h"
#include "KivSystem.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "report/Report.h"
#include "report/ReportOutput.h"
#include "stock/StockQueryLogic.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace attemper_edit {

QComboBox* comboBox(QWidget* aParent, const QString& aName, bool aEditable = false)
{
    auto* b = new QComboBox(aParent);
    b->setObjectName(aName);
    b->setEditable(aEditable);
    b->setMinimumWidth(100);
    return b;
}

// Refills a box with names as text and aKey as data, keeping the selection when the new rows still
// hold its key. If they don't, the first entry is selected, which is the blank one when aEmpty is
// set.
void fillRows(QComboBox* aBox, const OleVariant& aRows, const QString& aKey, bool aEmpty)
{
    // Must be read before clear(), which drops the current item together with its data.
    const QString kept = aBox->currentData().toString();
    aBox->clear();
    if (aEmpty)
        aBox->addItem(QString(), QString());
    TClientDataSet ds;
    ds.SetData(aRows);
    ds.Open();
    for (ds.First(); !ds.Eof(); ds.Next())
        aBox->addItem(ds.FieldByName(u"F_NAME")->AsString().trimmed(),
                      ds.FieldByName(aKey)->AsString().trimmed());
    const int at = aBox->findData(kept);
    if (at >= 0)
        aBox->setCurrentIndex(at);
}

void fillShops(QComboBox* aBox)
{
    if (CdsDSSM && CdsDSSM->cdsShop->Active())
        for (CdsDSSM->cdsShop->First(); !CdsDSSM->cdsShop->Eof(); CdsDSSM->cdsShop->Next())
            aBox->addItem(CdsDSSM->cdsShop->FieldByName(u"F_ID")->AsString().trimmed());
    // The station's own shop is added when the shared list lacks it or isn't open, so the box can
    // always start on it. The search before it prevents a second entry.
    if (aBox->findText(gShopID) < 0 && !gShopID.isEmpty())
        aBox->addItem(gShopID);
    aBox->setCurrentText(gShopID);
    // A station without a shop number can't pick a shop here, and both shop texts then stay empty.
    aBox->setEnabled(!gShopID.isEmpty());
}

// An absent field or a null counts as zero, so half-filled lines can be summed without a check at
// each use.
Currency figureOf(const TClientDataSet& ds, QStringView field)
{
    const TField* f = ds.FindField(field);
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

// Quotes inside the depot key are doubled so that they don't end the filter's text early: A'1
// becomes F_DEPOTID = 'A''1'.
QString depotFilterOf(QString aDepot)
{
    return u"F_DEPOTID = '"_s + aDepot.replace(u'\'', u"''"_s) + u'\'';
}

} // namespace attemper_edit

using namespace attemper_edit;

TAttemperEdiTForm::TAttemperEdiTForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"AttemperEdiTForm"_s);
    setWindowTitle(u"调拨单编辑"_s);
    SetOriginCaption(windowTitle());
    lblInfo = new QLabel(u"调拨单"_s, this);
    lblInfo->setObjectName(u"lblInfo"_s);
    lblInfo->setStyleSheet(u"font-size: 24px; font-weight: bold"_s);
    lblInfo->setAlignment(Qt::AlignCenter);
    edtID = new QLineEdit(this);
    edtID->setObjectName(u"edtID"_s);
    edtID->setMaxLength(10);
    edtSn = new QLineEdit(this);
    edtSn->setObjectName(u"edtSn"_s);
    edtSn->setReadOnly(true);
    cxdtedtDate = new QDateEdit(QDate::currentDate(), this);
    cxdtedtDate->setObjectName(u"cxdtedtDate"_s);
    cxdtedtDate->setDisplayFormat(u"yyyy-MM-dd"_s);
    cxdtedtDate->setCalendarPopup(true);
    dblcehShopFrom = comboBox(this, u"dblcehShopFrom"_s, true);
    cxlcbDepotFrom = comboBox(this, u"cxlcbDepotFrom"_s);
    dblcehShopTo = comboBox(this, u"dblcehShopTo"_s, true);
    cxlcbDepotTo = comboBox(this, u"cxlcbDepotTo"_s);
    cxlcbWorker = comboBox(this, u"cxlcbWorker"_s, true);
    fillShops(dblcehShopFrom);
    fillShops(dblcehShopTo);
    // Both conditions must hold for the source shop: the station has a shop number and the user
    // has right 23. The target shop depends on the first alone.
    dblcehShopFrom->setEnabled(dblcehShopFrom->isEnabled() && HasRight(23));

    auto* header = new QWidget(this);
    header->setObjectName(u"pnlHeader"_s);
    auto* head = new QGridLayout(header);
    head->setContentsMargins(0, 0, 0, 0);
    // Each label and its control take two grid columns: position 3 puts the label in column 6 and
    // the control in column 7. The odd columns are the ones stretched below.
    const auto place = [&](int r, int c, const QString& label, QWidget* w) {
        auto* l = new QLabel(label, header);
        l->setBuddy(w);
        head->addWidget(l, r, c * 2);
        head->addWidget(w, r, c * 2 + 1);
    };
    place(0, 0, u"单据号码"_s, edtID);
    place(0, 1, u"S  N 号"_s, edtSn);
    place(0, 2, u"单据日期"_s, cxdtedtDate);
    place(0, 3, u"员    工"_s, cxlcbWorker);
    place(1, 0, u"调拨店号"_s, dblcehShopFrom);
    place(1, 1, u"调拨仓库"_s, cxlcbDepotFrom);
    place(1, 2, u"目标店号"_s, dblcehShopTo);
    place(1, 3, u"目标仓库"_s, cxlcbDepotTo);
    for (int c : {1, 3, 5, 7})
        head->setColumnStretch(c, 1);

    // This panel has no columns and only holds the place in the layout. fillUnits swaps it for a
    // real one once the unit list is known, so something must already be there to replace.
    lines = new TGoodsRowsPanel(this, &cdsAttemper, {}, u"cxgrdbtvAttemperEdit"_s);
    lblFooter = new QLabel(this);
    lblFooter->setObjectName(u"lblFooter"_s);
    bbtnSave = new QPushButton(u"保存(&S)"_s, this);
    bbtnSave->setObjectName(u"bbtnSave"_s);
    bbtnClose = new QPushButton(u"返回(&R)"_s, this);
    bbtnClose->setObjectName(u"bbtnClose"_s);
    btnPrint = new QPushButton(u"打印(&P)"_s, this);
    btnPrint->setObjectName(u"btnPrint"_s);
    cbIsPrint = new QCheckBox(u"直接打印"_s, this);
    cbIsPrint->setObjectName(u"cbIsPrint"_s);
    // In a dialog, Enter would otherwise press an auto-default button, so confirming a value in a
    // field could save or close the transfer.
    for (QPushButton* b : {bbtnSave, bbtnClose, btnPrint})
        b->setAutoDefault(false);
    pnlAWoke = new QLabel(u"恭喜,保存成功"_s, this);
    pnlAWoke->setObjectName(u"pnlAWoke"_s);
    pnlAWoke->setStyleSheet(u"color: red; font-weight: bold"_s);
    pnlAWoke->hide();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblFooter, 1);
    bottom->addWidget(pnlAWoke);
    bottom->addWidget(cbIsPrint);
    bottom->addWidget(btnPrint);
    bottom->addWidget(bbtnSave);
    bottom->addWidget(bbtnClose);
    auto* root = new QVBoxLayout(this);
    root->addWidget(lblInfo);
    root->addWidget(header);
    root->addWidget(lines, 1);
    root->addLayout(bottom);
    resize(1000, 600);

    guardedConnect(bbtnSave, &QPushButton::clicked, this, [this] { SaveTransfer(); });
    guardedConnect(btnPrint, &QPushButton::clicked, this,
                   [this] { PrintTransfer(cbIsPrint->isChecked()); });
    connect(bbtnClose, &QPushButton::clicked, this, &QDialog::reject);
    // The activated signal comes only from the user's choice, not from setCurrentIndex or from
    // refilling a box. Code that changes shop or depot itself must therefore reload the stock, as
    // newTransfer does.
    for (QComboBox* shop : {dblcehShopFrom, dblcehShopTo})
        guardedConnect(shop, &QComboBox::activated, this, [this] { ShopsChanged(); });
    // Another source depot needs no server call: the loaded stock is filtered anew and the picker
    // rebuilt with the new figures.
    guardedConnect(cxlcbDepotFrom, &QComboBox::activated, this, [this] {
        cdsStorage.SetFilter(depotFilterOf(cxlcbDepotFrom->currentData().toString()));
        cdsStorage.SetFiltered(true);
        fillUnits();
    });
    // Fills only workers and depots. Stock, units and lines don't exist until SetAutoID has been
    // called.
    loadLists();
}

TAttemperEdiTForm::~TAttemperEdiTForm() = default;

QString TAttemperEdiTForm::shopFrom() const
{
    return dblcehShopFrom->currentText().trimmed();
}

QString TAttemperEdiTForm::shopTo() const
{
    return dblcehShopTo->currentText().trimmed();
}

void TAttemperEdiTForm::loadLists()
{
    if (CdsDSSM && CdsDSSM->cdsWorkerNatural->Active()) {
        cxlcbWorker->clear();
        cxlcbWorker->addItem(QString(), QString());
        TClientDataSet& w = *CdsDSSM->cdsWorkerNatural;
        for (w.First(); !w.Eof(); w.Next())
            cxlcbWorker->addItem(w.FieldByName(u"F_ID")->AsString().trimmed() + u' ' +
                                     w.FieldByName(u"F_NAME")->AsString().trimmed(),
                                 w.FieldByName(u"F_ARCHIVESID")->AsString().trimmed());
    }
    // The source depot has no blank entry, so a depot is preselected whenever the shop has one.
    // The target starts blank and has to be chosen by the user.
    fillRows(cxlcbDepotFrom, TStockInDetailEditLogic::Depots(shopFrom()), u"F_ID"_s, false);
    fillRows(cxlcbDepotTo, TStockInDetailEditLogic::Depots(shopTo()), u"F_ID"_s, true);
}

// Loads the stock of both shops and everything derived from it: the movement object, the unit list
// and the unit map. The old filter is switched off first and set again for the chosen source depot
// at the end, so the depot box must be filled before this runs.
void TAttemperEdiTForm::loadStock()
{
    cdsStorage.Close();
    cdsStorage.SetFiltered(false);
    cdsStorage.SetData(StockQuery::StockOfShops(gCurMonth, shopFrom(), shopTo()));
    cdsStorage.Open();
    m_movement = std::make_unique<TStockMovement>(cdsStorage, gCurMonth, shopFrom());
    m_movement->upload = gSystemParameter.IsDataUpLoad;
    cdsVGoodUnit.SetData(TStockInDetailEditLogic::Units(shopFrom()));
    cdsVGoodUnit.Open();
    // CommitCell and the save look units up in this map, so it has to be rebuilt whenever the unit
    // list is loaded.
    m_units = StockUnitsOf(cdsVGoodUnit);
    cdsStorage.SetFilter(depotFilterOf(cxlcbDepotFrom->currentData().toString()));
    cdsStorage.SetFiltered(true);
}

// The order matters: the stock filter takes its depot from the refilled box, and the picker is
// built from the stock and units loaded after that.
void TAttemperEdiTForm::ShopsChanged()
{
    loadLists();
    loadStock();
    fillUnits();
}

// Any negative number is stored as -1, the mark of a new transfer, so -5 behaves like -1. Zero or
// above is only stored; no lines are prepared and SaveTransfer then returns false.
void TAttemperEdiTForm::SetAutoID(int aAutoID)
{
    m_autoID = aAutoID < 0 ? -1 : aAutoID;
    if (m_autoID < 0)
        newTransfer();
}

void TAttemperEdiTForm::newTransfer()
{
    // Keys of unsaved lines count up from here: -10000, then -9999. Being negative, they are easy
    // to tell from positive keys.
    m_detailAutoID = -10000;
    edtSn->setText(TStockInDetailEditLogic::NewVoucherNumber(59));
    cxdtedtDate->setDate(QDate::currentDate());
    if (cxlcbDepotFrom->count() > 0)
        cxlcbDepotFrom->setCurrentIndex(0);
    loadStock();
    // The lines, with the item's number, name and unit looked up from the unit list.
    cdsAttemper.Close();
    // Fields can only be redefined while the dataset is closed. They are rebuilt for each
    // transfer: stored columns copied from the server's empty packet, then lookup and calculated
    // ones, and only then is the packet loaded.
    cdsAttemper.ClearFields();
    const OleVariant data = StockQuery::EmptyTransfer();
    TClientDataSet shape;
    shape.SetData(data);
    TFieldDefList defs;
    for (int i = 0; i < shape.FieldCount(); ++i)
        defs.push_back(shape.Field(i)->Def());
    cdsAttemper.AddFields(defs);
    for (const auto& [name, result] :
         {std::pair{u"F_ShowID"_s, u"F_ShowID"_s}, std::pair{u"F_GOODSNAME"_s, u"F_GOODNAME"_s},
          std::pair{u"F_GOODSUNITNAME"_s, u"F_UNITNAME"_s}}) {
        // The lookup matches the line's F_GOODUNITAUTOID with F_AUTOID of the unit list, so
        // choosing a unit is enough to fill number, name and unit name. Nothing is stored in these
        // columns.
        TFieldDef def;
        def.Name = name;
        def.DataType = ftString;
        def.Size = 100;
        def.FieldKind = fkLookup;
        def.KeyFields = u"F_GOODUNITAUTOID"_s;
        def.LookupKeyFields = u"F_AUTOID"_s;
        def.LookupResultField = result;
        cdsAttemper.AddField(def)->SetLookupDataSet(&cdsVGoodUnit);
    }
    TFieldDef money;
    money.Name = u"F_MONEY"_s;
    money.DataType = ftCurrency;
    money.FieldKind = fkCalculated;
    cdsAttemper.AddField(money);
    // The amount follows price and quantity by itself: 3.00 times 2 gives 6.00. No code has to set
    // F_MONEY, and a line lacking either figure shows zero.
    cdsAttemper.OnCalcFields = [](TClientDataSet& ds) {
        ds.FieldByName(u"F_MONEY")
            ->SetAsCurrency(figureOf(ds, u"F_GOODUNITPRICE") * figureOf(ds, u"F_UNITAMOUNT"));
    };
    cdsAttemper.SetData(data);
    cdsAttemper.Open();
    // The masks have to be set again for each transfer, because ClearFields removed the fields
    // that carried them. They change only the shown text; saving still reads the real price.
    if (!HasRight(175))
        for (const QString& f : {u"F_GOODUNITPRICE"_s, u"F_MONEY"_s})
            cdsAttemper.FieldByName(f)->OnGetText = [](TField&, QString& text, bool) {
                text = u"***"_s;
            };
    edtID->clear();
    // Entry 0 is the blank one, so depot and worker of the last transfer aren't carried over
    // unnoticed.
    cxlcbDepotTo->setCurrentIndex(0);
    cxlcbWorker->setCurrentIndex(0);
    // The panel must exist with its columns before the first line is added, since refresh shows
    // that line in it.
    fillUnits();
    refresh(AppendLine());
    edtID->setFocus();
}

// Builds the unit picker with stock figures and puts a fresh goods panel in place of the old one.
// The choices are handed to the panel when it is made, so new figures mean a new panel.
void TAttemperEdiTForm::fillUnits()
{
    // The picker shows each item's stock in the source depot.
    QHash<QString, Currency> stock;
    TClientDataSet rows;
    rows.CloneCursor(&cdsStorage, false, true);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        // The stock was loaded for both shops, so rows of the other one are left out. With no
        // source shop every row counts.
        if (rows.FieldByName(u"F_SHOPID")->AsString().trimmed() != shopFrom() &&
            !shopFrom().isEmpty())
            continue;
        // A new item starts at zero, and several rows of one item add up. Opening 10, in 5, out 3,
        // adjusted 0 and transferred -2 give 10.
        Currency& at = stock[rows.FieldByName(u"F_GOODSID")->AsString().trimmed()];
        at = at + figureOf(rows, u"F_INITIAL") + figureOf(rows, u"F_IN") -
             figureOf(rows, u"F_OUT") + figureOf(rows, u"F_ADJUST") + figureOf(rows, u"F_ATTEMPER");
    }
    QList<std::pair<QString, QString>> choices;
    if (cdsVGoodUnit.Active())
        for (cdsVGoodUnit.First(); !cdsVGoodUnit.Eof(); cdsVGoodUnit.Next())
            choices.append(
                {cdsVGoodUnit.FieldByName(u"F_ShowID")->AsString().trimmed() + u' ' +
                     cdsVGoodUnit.FieldByName(u"F_GOODNAME")->AsString().trimmed() + u' ' +
                     cdsVGoodUnit.FieldByName(u"F_UNITNAME")->AsString().trimmed() + u"  库存 "_s +
                     stock.value(cdsVGoodUnit.FieldByName(u"F_GOODID")->AsString().trimmed())
                         .toString(4),
                 cdsVGoodUnit.FieldByName(u"F_AUTOID")->AsString()});
    // Right 174 decides whether the price can be edited; whether it can be read depends on right
    // 175, checked where the fields are made.
    const bool prices = HasRight(174);
    auto* fresh = new TGoodsRowsPanel(this, &cdsAttemper,
                                      {{u"F_GOODUNITAUTOID"_s, u"编号"_s, choices, true, true},
                                       {u"F_GOODSNAME"_s, u"名称"_s, {}, false},
                                       {u"F_GOODSUNITNAME"_s, u"单位"_s, {}, false},
                                       {u"F_UNITAMOUNT"_s, u"数量"_s, {}, true},
                                       {u"F_GOODUNITPRICE"_s, u"单价"_s, {}, prices},
                                       {u"F_REMARK"_s, u"备注"_s, {}, true},
                                       {u"F_MONEY"_s, u"金额"_s, {}, false}},
                                      u"cxgrdbtvAttemperEdit"_s);
    // The callbacks pass the line's key rather than a row position, so they hit the right line
    // wherever the dataset's cursor stands.
    fresh->commit = [this](int aKey, const QString& aField, const QString& aText) {
        CommitCell(aKey, aField, aText);
    };
    fresh->append = [this] { return AppendLine(); };
    fresh->remove = [this](int aKey) {
        if (cdsAttemper.Locate(u"F_AUTOID"_s, OleVariant(aKey)))
            cdsAttemper.Delete();
    };
    QHeaderView* head = fresh->grid->view()->horizontalHeader();
    head->setStretchLastSection(true);
    for (const auto& [c, w] : {std::pair{0, 300}, {1, 220}, {2, 80}, {3, 90}, {4, 100}, {5, 220}})
        if (c < head->count())
            head->resizeSection(c, w);
    // The old panel is hidden at once, but deleted only when control is back in the event loop, so
    // events still under way for it can finish. The member must point to the new panel before its
    // grid is set up below.
    layout()->replaceWidget(lines, fresh);
    lines->hide();
    lines->deleteLater();
    lines = fresh;
    // The grid shows the item's number in the first column, while the panel edits the unit key
    // there. The two column lists must keep the same order.
    lines->grid->model()->setColumns({{u"F_ShowID"_s, u"编号"_s, {}, false, true},
                                      {u"F_GOODSNAME"_s, u"名称"_s, {}, false, false},
                                      {u"F_GOODSUNITNAME"_s, u"单位"_s, {}, false, false},
                                      {u"F_UNITAMOUNT"_s, u"数量"_s, {}, false, true},
                                      {u"F_GOODUNITPRICE"_s, u"单价"_s, {}, false, prices},
                                      {u"F_REMARK"_s, u"备注"_s, {}, false, true},
                                      {u"F_MONEY"_s, u"金额"_s, {}, false, false}});
    if (cdsAttemper.Active())
        refresh();
}

// Adds a line with one unit and no item and returns its temporary key. Save is disabled until the
// line is posted, so a half-written line can't be saved.
int TAttemperEdiTForm::AppendLine()
{
    bbtnSave->setEnabled(false);
    TClientDataSet& l = cdsAttemper;
    l.Append();
    l.FieldByName(u"F_DATE")->SetAsDateTime(TDateTime::fromDate(QDate::currentDate()));
    l.FieldByName(u"F_MONTH")->SetAsString(gCurMonth);
    l.FieldByName(u"F_USERNAME")->SetAsString(gUserName);
    l.FieldByName(u"F_AMOUNT")->SetAsCurrency(Currency(1));
    l.FieldByName(u"F_PRICE")->SetAsCurrency(Currency());
    l.FieldByName(u"F_UNITAMOUNT")->SetAsCurrency(Currency(1));
    l.FieldByName(u"F_DEPOTIDFROM")->SetAsString(cxlcbDepotFrom->currentData().toString());
    l.FieldByName(u"F_DEPOTIDTO")->SetAsString(cxlcbDepotFrom->currentData().toString());
    if (!gShopID.isEmpty())
        l.FieldByName(u"F_SHOPID")->SetAsString(gShopID);
    // The key is taken before the counter moves on, so no two lines of one transfer share it;
    // CommitCell and the delete callback rely on that.
    const int key = m_detailAutoID++;
    l.FieldByName(u"F_AUTOID")->SetAsInteger(key);
    l.Post();
    bbtnSave->setEnabled(true);
    return key;
}

// Writes one edited cell to the line with that key; a key that is no longer there is ignored.
// Choosing a unit also sets the item and its price, overwriting a price typed before.
void TAttemperEdiTForm::CommitCell(int aKey, const QString& aField, const QString& aText)
{
    TClientDataSet& l = cdsAttemper;
    if (!l.Locate(u"F_AUTOID"_s, OleVariant(aKey)))
        return;
    l.Edit();
    if (aField == u"F_GOODUNITAUTOID"_s) {
        bool ok = false;
        const int unit = aText.toInt(&ok);
        // Text that isn't a known unit key clears unit and item. The line then counts as empty
        // when closing and for the printed total.
        if (ok && m_units.contains(unit)) {
            l.FieldByName(u"F_GOODUNITAUTOID")->SetAsInteger(unit);
            l.FieldByName(u"F_GOODSID")->SetAsString(m_units.value(unit).goodsID);
            l.FieldByName(u"F_GOODUNITPRICE")->SetAsCurrency(m_units.value(unit).price);
        } else {
            l.FieldByName(u"F_GOODUNITAUTOID")->Clear();
            l.FieldByName(u"F_GOODSID")->Clear();
        }
    } else if (aField == u"F_UNITAMOUNT"_s || aField == u"F_GOODUNITPRICE"_s) {
        bool number = false;
        aText.trimmed().toDouble(&number);
        if (!number) {
            l.Cancel();
            MsgBox(u"\"%1\" 不是有效的数字"_s.arg(aText));
            return;
        }
        l.FieldByName(aField)->SetAsCurrency(Currency::fromString(aText.trimmed()));
    } else {
        l.FieldByName(aField)->SetAsString(aText);
    }
    l.Post();
    refresh(aKey);
}

// Counts and sums all lines through a clone, so the cursor of the edited dataset doesn't move. The
// price figure is a plain sum of unit prices: lines of 3.00 times 2 and 5.00 times 1 give count 2,
// price 8.00 and amount 11.00.
QString TAttemperEdiTForm::FooterText()
{
    int count = 0;
    Currency price, money;
    TClientDataSet copy;
    copy.CloneCursor(&cdsAttemper, true);
    for (copy.First(); !copy.Eof(); copy.Next()) {
        ++count;
        price = price + figureOf(copy, u"F_GOODUNITPRICE");
        money = money + figureOf(copy, u"F_GOODUNITPRICE") * figureOf(copy, u"F_UNITAMOUNT");
    }
    QString text = u"合计:%1"_s.arg(count);
    // The sums are left out without right 175, as they would reveal the masked prices.
    if (HasRight(175))
        text += u"    单价: %1    金额: %2"_s.arg(price.toString(), money.toString());
    return text;
}

void TAttemperEdiTForm::refresh(int aKey)
{
    lines->Refresh(aKey);
    lblFooter->setText(FooterText());
}

TTransferHeader TAttemperEdiTForm::header() const
{
    TTransferHeader h;
    h.id = edtID->text();
    h.date = TDateTime::fromDate(cxdtedtDate->date());
    h.hasDate = cxdtedtDate->date().isValid() && !cxdtedtDate->text().trimmed().isEmpty();
    h.shopFrom = shopFrom();
    h.depotFrom = cxlcbDepotFrom->currentData().toString();
    h.depotFromText = cxlcbDepotFrom->currentText();
    h.shopTo = shopTo();
    h.depotTo = cxlcbDepotTo->currentData().toString();
    h.depotToText = cxlcbDepotTo->currentText();
    // The worker box is editable, and erasing its text doesn't change the selected entry. Checking
    // the text keeps an erased worker from being sent.
    if (!cxlcbWorker->currentText().trimmed().isEmpty())
        h.workerID = cxlcbWorker->currentData().toString();
    h.sn = edtSn->text();
    return h;
}

// Returns true only when the transfer was stored. It needs the movement object made by loadStock,
// which is there once a new transfer has been started.
bool TAttemperEdiTForm::SaveTransfer()
{
    if (m_autoID != -1)
        return false;
    const TStockSaveAnswer answer =
        TTransferSave::Save(cdsAttemper, *m_movement, header(), m_units, ServerStockKeys());
    refresh();
    switch (answer.outcome) {
    case TStockSaveOutcome::Refused:
        // A refusal can come without a text, and then no box is shown. Lines and stock stay as
        // they are, so the user can correct and save again.
        if (!answer.message.isEmpty())
            MsgBox(answer.message, MB::ICONINFORMATION);
        return false;
    case TStockSaveOutcome::NotSent:
    case TStockSaveOutcome::Failed:
        // The lines keep their keys and voucher number: saving again is recognised.
        MsgBox(answer.message, MB::ICONINFORMATION);
        // The local stock is fetched again so that the next attempt starts from the server's
        // figures, and the picker is rebuilt to show them.
        loadStock();
        fillUnits();
        return false;
    case TStockSaveOutcome::Saved:
        break;
    }
    pnlAWoke->show();
    // The label is also the timer's context object, so the call is dropped if the window is
    // destroyed within that second.
    QTimer::singleShot(1000, pnlAWoke, &QWidget::hide);
    if (cbIsPrint->isChecked()) {
        try {
            // Printing has to come before newTransfer, which empties the lines and the voucher
            // number that the report shows.
            PrintTransfer(true);
        } catch (const Exception& e) {
            // The transfer is stored: a printer's failure is told, not taken for the save's.
            MsgBox(e.message());
        }
    }
    newTransfer();
    return true;
}

// Every way of closing the dialog ends here, so this is where unsaved lines are asked about.
// Returning without calling the base method keeps the window open.
void TAttemperEdiTForm::done(int aResult)
{
    if (m_closing)
        return TBaseForm::done(aResult);
    TClientDataSet& l = cdsAttemper;
    if (l.Active()) {
        // Ends an edit still open, so that a value just entered is seen by the clone below.
        l.CheckBrowseMode();
        bool entered = false;
        TClientDataSet copy;
        copy.CloneCursor(&l, true);
        // Only a line with an item counts as entered. The blank line that each new transfer starts
        // with raises no question, so closing right after a save is silent.
        for (copy.First(); !copy.Eof() && !entered; copy.Next())
            entered = !copy.FieldByName(u"F_GOODSID")->AsString().trimmed().isEmpty();
        if (entered) {
            const int choice = MsgBox(u"您有数据未保存, 是否先保存数据后再关闭?"_s, msgBoxCaption(),
                                      MB::YESNOCANCEL | MB::ICONWARNING | MB::DEFBUTTON2);
            if (choice == IDCANCEL)
                return;
            // Yes closes only after a successful save; a refused or failed one leaves the window
            // open with its lines. No goes on and drops them.
            if (choice == IDYES && !SaveTransfer())
                return;
        }
    }
    // Marks the question as settled, so a further call goes straight to the base class and doesn't
    // ask twice.
    m_closing = true;
    TBaseForm::done(aResult);
}

void TAttemperEdiTForm::PrintTransfer(bool aDirect)
{
    // Sets the working directory back to the station folder on every way out, even when loading or
    // printing throws.
    const auto back = qScopeGuard([] { QDir::setCurrent(stationFolder()); });
    const auto shopName = [](const QString& aShop) {
        if (!CdsDSSM || !CdsDSSM->cdsShop->Active())
            return QString();
        TClientDataSet shops;
        shops.CloneCursor(CdsDSSM->cdsShop, true);
        return shops.Locate(u"F_ID"_s, OleVariant(aShop)) ? shops.FieldByName(u"F_NAME")->AsString()
                                                          : QString();
    };
    Currency money;
    bool any = false;
    TClientDataSet copy;
    copy.CloneCursor(&cdsAttemper, true);
    for (copy.First(); !copy.Eof(); copy.Next()) {
        // Lines without an item are left out of the total and don't count as content.
        if (copy.FieldByName(u"F_GOODSID")->AsString().trimmed().isEmpty())
            continue;
        any = true;
        money = money + figureOf(copy, u"F_GOODUNITPRICE") * figureOf(copy, u"F_UNITAMOUNT");
    }
    TReport report(u"调拨单"_s);
    report.LoadFromFile(stationFolder() + u"/Report/AttemperEdit.frf"_s);
    report.BindDataSet(u"cdsAttemper"_s, &cdsAttemper);
    report.SetVariable(u"ID"_s, edtID->text());
    report.SetVariable(u"Worker"_s, cxlcbWorker->currentText());
    // The total is printed in words. Without an item line or without right 175 the word for zero
    // is printed, so a hidden amount doesn't reach the paper.
    report.SetVariable(u"SumMoney"_s,
                       any && HasRight(175) ? TKivSystem::GetCapitalWord(money, true) : u"零"_s);
    report.SetVariable(u"DepotFrom"_s, cxlcbDepotFrom->currentText());
    report.SetVariable(u"DepotTo"_s, cxlcbDepotTo->currentText());
    report.SetVariable(u"FromShopID"_s, shopFrom());
    report.SetVariable(u"ToShopID"_s, shopTo());
    report.SetVariable(u"FromShop"_s, shopName(shopFrom()));
    report.SetVariable(u"ToShop"_s, shopName(shopTo()));
    report.PrepareReport();
    TReportJob job;
    job.preview = !aDirect;
    TReportOutput::Run(report, job);
}
