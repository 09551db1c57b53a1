/*
 * Edits the lines of one stock voucher: a header of boxes above a grid of items, amounts and
 * prices. A caller sets the kind with SetTableName and then calls SetAutoID, which loads the
 * lists, stock, units and lines for a new or a stored voucher. Grid edits come back through
 * CommitCell into cdsStockInDetail, while cdsTemp keeps the lines as loaded for SaveVoucher to
 * pass along. Choosing a depot filters the stock rows and rebuilds the line panel, whose item
 * picker shows the stock. Closing goes through done, which offers to save entered lines.
 */
#include "StockInDetailEditFrm.h"

#include "GoodsRowsPanel.h"
#include "StockInDetailEditLogic.h"
#include "SupplierEditFrm.h"

#include "IniFile.h"
#include "KivSystem.h"
#include "WindowServices.h"
#include "report/Report.h"
#include "report/ReportOutput.h"

#include "AppInfo.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/cxGridMenuUnt.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace stock_in_detail_edit {

QComboBox* box(QWidget* aParent, const QString& aName)
{
    auto* b = new QComboBox(aParent);
    b->setObjectName(aName);
    return b;
}

// A list box over a dataset: each row's text, its key as the item's data.
void fillBox(QComboBox* aBox, TClientDataSet& aRows, const QStringList& aTexts, const QString& aKey,
             bool aEmptyFirst)
{
    // The selection is remembered by key, so refilling a list keeps the user's choice as long as
    // its row still exists; otherwise the box stays on its first entry.
    const QString kept = aBox->currentData().toString();
    aBox->clear();
    if (aEmptyFirst)
        aBox->addItem(QString(), QString());
    if (!aRows.Active())
        return;
    for (aRows.First(); !aRows.Eof(); aRows.Next()) {
        QStringList parts;
        for (const QString& t : aTexts)
            parts << aRows.FieldByName(t)->AsString().trimmed();
        aBox->addItem(parts.join(u' '), aRows.FieldByName(aKey)->AsString().trimmed());
    }
    const int at = aBox->findData(kept);
    if (at >= 0)
        aBox->setCurrentIndex(at);
}

// A value not in the list leaves the current selection unchanged.
void selectData(QComboBox* aBox, const QString& aValue)
{
    const int at = aBox->findData(aValue);
    if (at >= 0)
        aBox->setCurrentIndex(at);
}

QString optionsFile()
{
    return stationFolder() + u"/GridIni/StockInDetailEdit.ini"_s;
}

QString gridLayoutFile()
{
    return stationFolder() + u"/GridIni/cxgrdbtvStockInDetailEdit.ini"_s;
}

// The widths the line grid starts with when no layout was kept; the money column takes the rest.
constexpr int kColumnWidths[] = {300, 220, 80, 90, 100, 220};

// The filter of the stock rows for one depot; a quote in the key cannot end the text.
QString depotFilter(QString aDepotID)
{
    // A key of A'1 gives the filter F_DEPOTID = 'A''1'.
    return u"F_DEPOTID = '"_s + aDepotID.replace(u'\'', u"''"_s) + u'\'';
}

// Absent and null fields count as zero, so sums and products over unfinished lines still work.
Currency lineAmount(const TClientDataSet& ds, QStringView field)
{
    const TField* f = ds.FindField(field);
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

} // namespace stock_in_detail_edit

using namespace stock_in_detail_edit;

// Builds the window without loading a voucher: lines, stock and m_movement come only with
// SetAutoID, which must run before a save. m_kind holds the address of what StockSheetKind
// returns, so that object has to outlive the window.
TStockInDetailEdiTForm::TStockInDetailEdiTForm(QWidget* parent)
    : TBaseForm(parent), m_kind(&StockSheetKind({}))
{
    setObjectName(u"StockInDetailEdiTForm"_s);
    lblInfo = new QLabel(this);
    lblInfo->setObjectName(u"lblInfo"_s);
    lblInfo->setStyleSheet(u"font-size: 24px; font-weight: bold"_s);
    lblInfo->setAlignment(Qt::AlignCenter);
    edtID = new QLineEdit(this);
    edtID->setObjectName(u"edtID"_s);
    edtID->setMaxLength(20);
    edtSn = new QLineEdit(this);
    edtSn->setObjectName(u"edtSn"_s);
    edtSn->setReadOnly(true);
    cxdtedtDate = new QDateEdit(this);
    cxdtedtDate->setObjectName(u"cxdtedtDate"_s);
    cxdtedtDate->setDisplayFormat(u"yyyy-MM-dd"_s);
    cxdtedtDate->setCalendarPopup(true);
    cxlcbDepot = box(this, u"cxlcbDepot"_s);
    cxlcbWorker = box(this, u"cxlcbWorker"_s);
    cxlcbWorker->setEditable(true);
    cxlcbType = box(this, u"cxlcbType"_s);
    cxlcbSupplier = box(this, u"cxlcbSupplier"_s);
    bbtnAddSupplier = new QPushButton(u"+"_s, this);
    bbtnAddSupplier->setObjectName(u"bbtnAddSupplier"_s);
    bbtnAddSupplier->setToolTip(u"新增供应商"_s);
    bbtnAddSupplier->setFixedWidth(32);
    bbtnAddSupplier->setAutoDefault(false);
    cxlcbShopId = box(this, u"cxlcbShopId"_s);

    pnlHeader = new QWidget(this);
    pnlHeader->setObjectName(u"pnlHeader"_s);
    auto* head = new QGridLayout(pnlHeader);
    head->setContentsMargins(0, 0, 0, 0);
    // Each label and box pair takes two grid columns: c = 2 puts the label in column 4 and the box
    // in column 5.
    const auto row = [&](int r, int c, const QString& label, QWidget* w) {
        auto* l = new QLabel(label, this);
        head->addWidget(l, r, c * 2);
        head->addWidget(w, r, c * 2 + 1);
        return l;
    };
    row(0, 0, u"单据号码"_s, edtID);
    row(0, 1, u"S  N 号"_s, edtSn);
    row(0, 2, u"单据日期"_s, cxdtedtDate);
    row(0, 3, u"店号"_s, cxlcbShopId);
    row(1, 0, u"仓库"_s, cxlcbDepot);
    row(1, 1, u"员    工"_s, cxlcbWorker);
    row(1, 2, u"开单类型"_s, cxlcbType);
    auto* supplier = new QHBoxLayout;
    supplier->addWidget(cxlcbSupplier, 1);
    supplier->addWidget(bbtnAddSupplier);
    // The supplier's label is kept as a member, unlike the other labels, because SetTableName
    // hides it together with the box and its button.
    lblSupplier = new QLabel(u"供 应 商"_s, this);
    head->addWidget(lblSupplier, 1, 6);
    head->addLayout(supplier, 1, 7);
    for (int c : {1, 3, 5, 7})
        head->setColumnStretch(c, 1);
    // A taller header keeps its boxes together at the top.
    head->setRowStretch(2, 1);

    // This first panel has no columns. fillUnits later replaces it with a full one and copies the
    // three callbacks set below, so they are defined only here.
    lines = new TGoodsRowsPanel(this, &cdsStockInDetail, {}, u"cxgrdbtvStockInDetailEdit"_s);
    lines->commit = [this](int aKey, const QString& aField, const QString& aText) {
        CommitCell(aKey, aField, aText);
    };
    lines->append = [this] { return AppendLine(); };
    lines->remove = [this](int aKey) {
        if (cdsStockInDetail.Locate(u"F_AUTOID"_s, OleVariant(aKey)))
            cdsStockInDetail.Delete();
    };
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
    pnlAWoke = new QLabel(u"恭喜,保存成功"_s, this);
    pnlAWoke->setObjectName(u"pnlAWoke"_s);
    pnlAWoke->setStyleSheet(u"color: red; font-weight: bold"_s);
    pnlAWoke->hide();
    // In a dialog, Enter could otherwise press one of these buttons while the user is typing in
    // the header.
    for (QPushButton* b : {bbtnSave, bbtnClose, btnPrint})
        b->setAutoDefault(false);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblFooter, 1);
    bottom->addWidget(pnlAWoke);
    bottom->addWidget(cbIsPrint);
    bottom->addWidget(btnPrint);
    bottom->addWidget(bbtnSave);
    bottom->addWidget(bbtnClose);

    // The header panel's height is the user's: the splitter's handle moves it.
    splMain = new QSplitter(Qt::Vertical, this);
    splMain->setObjectName(u"splMain"_s);
    splMain->setChildrenCollapsible(false);
    splMain->addWidget(pnlHeader);
    splMain->addWidget(lines);
    splMain->setStretchFactor(0, 0);
    splMain->setStretchFactor(1, 1);
    auto* root = new QVBoxLayout(this);
    root->addWidget(lblInfo);
    root->addWidget(splMain, 1);
    root->addLayout(bottom);
    resize(1000, 600);

    bbtnAddSupplier->setEnabled(HasRight(131));
    m_curShopID = gShopID;
    m_curMonth = gCurMonth;
    cxlcbShopId->setEnabled(!gShopID.isEmpty());
    if (CdsDSSM && CdsDSSM->cdsShop->Active())
        fillBox(cxlcbShopId, *CdsDSSM->cdsShop, {u"F_ID"_s}, u"F_ID"_s, false);
    // A station's shop missing from the shared list is added, so that the box can show it and give
    // its key.
    if (cxlcbShopId->findData(gShopID) < 0 && !gShopID.isEmpty())
        cxlcbShopId->addItem(gShopID, gShopID);
    selectData(cxlcbShopId, gShopID);
    SetTableName(m_kind->kind);

    guardedConnect(bbtnSave, &QPushButton::clicked, this, [this] {
        // While the save runs, message boxes included, a second click finds the button disabled.
        // The guard enables it again on every way out, also after an exception.
        bbtnSave->setEnabled(false);
        const auto again = qScopeGuard([this] { bbtnSave->setEnabled(true); });
        SaveVoucher();
    });
    connect(bbtnClose, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    guardedConnect(btnPrint, &QPushButton::clicked, this,
                   [this] { PrintVoucher(cbIsPrint->isChecked()); });
    // "直接打印" and the header's height are kept between openings; a file that does not read
    // as settings is passed over (the designed look then).
    if (QFileInfo::exists(optionsFile()) && !TGridLayoutIni::IsReadable(optionsFile()))
        QFile::remove(optionsFile());
    {
        const TIniFile options(optionsFile());
        cbIsPrint->setChecked(options.ReadBool(u"cbIsPrint"_s, u"Checked"_s, false));
        m_headerHeight = options.ReadInteger(u"pnlHeader"_s, u"Height"_s, 0);
    }
    // Zero stands for "no kept height". A stored 450 is over the limit of 400 and becomes 0, as
    // does a value smaller than the panel needs.
    if (m_headerHeight < pnlHeader->minimumSizeHint().height() || m_headerHeight > 400)
        m_headerHeight = 0;
    // Connected after the stored state was set, so reading the option does not write it straight
    // back.
    connect(cbIsPrint, &QCheckBox::toggled, this,
            [](bool aOn) { TIniFile(optionsFile()).WriteBool(u"cbIsPrint"_s, u"Checked"_s, aOn); });
    guardedConnect(bbtnAddSupplier, &QPushButton::clicked, this, [this] {
        TSupplierEdiTForm edit(this);
        edit.SetAutoID(-1);
        edit.exec();
        // The lists are read again so that a new supplier can be chosen; fillBox keeps the
        // selections already made.
        loadVoucherLists();
    });
    guardedConnect(cxlcbShopId, &QComboBox::activated, this, [this] {
        // Another shop drops the lines: a new voucher in its month, depots and stock.
        if (m_autoID >= 0 || cxlcbShopId->currentData().toString() == m_curShopID)
            return;
        m_curShopID = cxlcbShopId->currentData().toString();
        // The month depends on the shop, and both must be set before the lists and the voucher are
        // loaded with them.
        m_curMonth = TStockInDetailEditLogic::CurrentMonth(m_curShopID);
        loadVoucherLists();
        SetAutoID(-1);
    });
    // A saved voucher: a header box left with a value goes into the current line, which so
    // counts as changed (a new voucher takes its header at the save).
    const auto intoLine = [this](const QString& aField, const QString& aValue) {
        // An emptied box is ignored, so clearing the text does not clear the stored field. Only
        // the current line is changed.
        if (m_autoID < 0 || aValue.trimmed().isEmpty() || !cdsStockInDetail.Active() ||
            cdsStockInDetail.IsEmpty())
            return;
        cdsStockInDetail.Edit();
        cdsStockInDetail.FieldByName(aField)->SetAsString(aValue.trimmed());
        cdsStockInDetail.Post();
        refresh();
    };
    guardedConnect(edtID, &QLineEdit::editingFinished, this,
                   [this, intoLine] { intoLine(u"F_ID"_s, edtID->text()); });
    guardedConnect(cxlcbWorker, &QComboBox::activated, this, [this, intoLine] {
        intoLine(u"F_WORKERID"_s, cxlcbWorker->currentData().toString());
    });
    guardedConnect(cxlcbType, &QComboBox::activated, this, [this, intoLine] {
        intoLine(u"F_TYPE"_s, cxlcbType->currentData().toString());
    });
    guardedConnect(cxlcbSupplier, &QComboBox::activated, this, [this, intoLine] {
        intoLine(u"F_SUPPLIERID"_s, cxlcbSupplier->currentData().toString());
    });
    guardedConnect(cxlcbDepot, &QComboBox::activated, this, [this] {
        // This applies to new vouchers too: the picker then shows the stock of the depot just
        // chosen.
        FilterStockByDepot();
        // A saved voucher's line moves to the depot chosen.
        if (m_autoID < 0 || cdsStockInDetail.IsEmpty())
            return;
        cdsStockInDetail.Edit();
        cdsStockInDetail.FieldByName(u"F_DEPOTID")
            ->SetAsString(cxlcbDepot->currentData().toString());
        cdsStockInDetail.Post();
        refresh();
    });
}

TStockInDetailEdiTForm::~TStockInDetailEdiTForm()
{
    // The grid's layout and the header's height go back for the next opening; a file that
    // cannot be written is logged, never raised out of the window's end.
    saveAtClose(u"TStockInDetailEdiTForm.FormDestroy"_s, [this] {
        QDir().mkpath(stationFolder() + u"/GridIni"_s);
        // If no layout was ever loaded, the grid is still the bare first panel, and saving it
        // would overwrite the kept layout.
        if (m_layoutLoaded)
            TGridLayoutIni::SaveIni(*lines->grid, gridLayoutFile());
        TIniFile(optionsFile()).WriteInteger(u"pnlHeader"_s, u"Height"_s, HeaderHeight());
    });
}

int TStockInDetailEdiTForm::HeaderHeight() const
{
    const QList<int> sizes = splMain->sizes();
    // A window never shown has no sizes yet: what was restored stays.
    if (sizes.isEmpty() || sizes.first() <= 0 || !isVisible())
        return m_headerHeight > 0 ? m_headerHeight : pnlHeader->sizeHint().height();
    return sizes.first();
}

void TStockInDetailEdiTForm::showEvent(QShowEvent* aEvent)
{
    TBaseForm::showEvent(aEvent);
    // The kept height is applied once the splitter has its own: before, it would be scaled.
    if (m_headerShown)
        return;
    m_headerShown = true;
    // Without a kept height the header is as tall as its boxes need.
    const int height = m_headerHeight > 0 ? m_headerHeight : pnlHeader->sizeHint().height();
    const QList<int> sizes = splMain->sizes();
    // The total is kept while the handle moves: sizes adding up to 500 and a height of 120 become
    // 120 and 380. If the header would take everything, the sizes stay as they are.
    if (sizes.size() == 2) {
        const int total = sizes.at(0) + sizes.at(1);
        if (total > height)
            splMain->setSizes({height, total - height});
    }
}

void TStockInDetailEdiTForm::FilterStockByDepot()
{
    if (!cdsStorage.Active())
        return;
    // The filter must be in place before fillUnits, which adds up only the stock rows it lets
    // through.
    cdsStorage.SetFilter(depotFilter(cxlcbDepot->currentData().toString()));
    cdsStorage.SetFiltered(true);
    fillUnits();
}

// Call it before SetAutoID: the voucher number, the lines and the save all depend on m_kind.
// Supplier controls are visible only for stock-in vouchers.
void TStockInDetailEdiTForm::SetTableName(const QString& aTableName)
{
    m_kind = &StockSheetKind(aTableName);
    setWindowTitle(m_kind->name);
    lblInfo->setText(m_kind->name);
    const bool stockIn = m_kind->kind == u"STOCKINDETAIL"_s;
    for (QWidget* w : {static_cast<QWidget*>(lblSupplier), static_cast<QWidget*>(cxlcbSupplier),
                       static_cast<QWidget*>(bbtnAddSupplier)})
        w->setVisible(stockIn);
}

// Reads the lists for m_curShopID and refills the boxes, keeping selections whose keys remain.
// Type and supplier begin with a blank entry, while the depot list has none.
void TStockInDetailEdiTForm::loadVoucherLists()
{
    cdsDepot.SetData(TStockInDetailEditLogic::Depots(m_curShopID));
    cdsDepot.Open();
    fillBox(cxlcbDepot, cdsDepot, {u"F_NAME"_s}, u"F_ID"_s, false);
    cdsStockinType.SetData(TStockInDetailEditLogic::Types());
    cdsStockinType.Open();
    fillBox(cxlcbType, cdsStockinType, {u"F_NAME"_s}, u"F_ID"_s, true);
    cdsSupplier.SetData(TStockInDetailEditLogic::Suppliers(m_curShopID));
    cdsSupplier.Open();
    // Filtered before the box is filled, so suppliers marked as stopped are not offered.
    cdsSupplier.SetFilter(u"F_ISSTOP = 0"_s);
    cdsSupplier.SetFiltered(true);
    fillBox(cxlcbSupplier, cdsSupplier, {u"F_NAME"_s, u"F_LINKMAN"_s}, u"F_AUTOID"_s, true);
    if (CdsDSSM && CdsDSSM->cdsWorkerNatural->Active())
        fillBox(cxlcbWorker, *CdsDSSM->cdsWorkerNatural, {u"F_ID"_s, u"F_NAME"_s},
                u"F_ARCHIVESID"_s, true);
    else if (cxlcbWorker->count() == 0)
        cxlcbWorker->addItem(QString(), QString());
}

// Reads stock and units for the current shop and month and builds a new m_movement over those
// rows. SaveVoucher dereferences m_movement, so this must have run before a save. m_units is
// rebuilt from the same unit list that the lines' lookup fields use.
void TStockInDetailEdiTForm::loadVoucherStock()
{
    cdsStorage.SetData(TStockInDetailEditLogic::Stock(m_curMonth, m_curShopID));
    cdsStorage.Open();
    m_movement = std::make_unique<TStockMovement>(cdsStorage, m_curMonth, m_curShopID);
    m_movement->upload = gSystemParameter.IsDataUpLoad;
    cdsVGoodUnit.SetData(TStockInDetailEditLogic::Units(m_curShopID));
    cdsVGoodUnit.Open();
    m_units = StockUnitsOf(cdsVGoodUnit);
}

// The lines with the item's name, number and unit looked up from the unit list, and the
// line's money computed.
void TStockInDetailEdiTForm::shapeLines(const OleVariant& aData)
{
    // Fields are declared on a closed dataset. A second dataset reads the incoming data first,
    // only to give its field definitions; the lookup and calculated fields are added to those
    // before the rows are loaded. Clearing the old fields lets this run again for each voucher.
    cdsStockInDetail.Close();
    cdsStockInDetail.ClearFields();
    TClientDataSet shape;
    shape.SetData(aData);
    TFieldDefList defs;
    for (int i = 0; i < shape.FieldCount(); ++i)
        defs.push_back(shape.Field(i)->Def());
    cdsStockInDetail.AddFields(defs);
    // Each such field follows the line's F_GOODUNITAUTOID to the row of cdsVGoodUnit with that
    // F_AUTOID and shows one of its columns. Choosing another unit therefore changes number, name
    // and unit name together, with no copying.
    const auto lookup = [this](const QString& aName, const QString& aResult, TFieldType aType) {
        TFieldDef def;
        def.Name = aName;
        def.DataType = aType;
        def.Size = 100;
        def.FieldKind = fkLookup;
        def.KeyFields = u"F_GOODUNITAUTOID"_s;
        def.LookupKeyFields = u"F_AUTOID"_s;
        def.LookupResultField = aResult;
        cdsStockInDetail.AddField(def)->SetLookupDataSet(&cdsVGoodUnit);
    };
    lookup(u"F_ShowID"_s, u"F_ShowID"_s, ftString);
    lookup(u"F_GOODSNAME"_s, u"F_GOODNAME"_s, ftString);
    lookup(u"F_GOODSUNITNAME"_s, u"F_UNITNAME"_s, ftString);
    TFieldDef money;
    money.Name = u"F_MONEY"_s;
    money.DataType = ftCurrency;
    money.FieldKind = fkCalculated;
    cdsStockInDetail.AddField(money);
    cdsStockInDetail.OnCalcFields = [](TClientDataSet& ds) {
        // A price of 12.50 and an amount of 4 give 50.00. An unpriced line gives zero.
        ds.FieldByName(u"F_MONEY")
            ->SetAsCurrency(lineAmount(ds, u"F_GOODUNITPRICE") * lineAmount(ds, u"F_UNITAMOUNT"));
    };
    cdsStockInDetail.SetData(aData);
    cdsStockInDetail.Open();
    // Without right 175 prices and money show as "***". The grid paints through a cursor of
    // its own, which the hook is given: the money is that row's.
    const bool shown = HasRight(175);
    cdsStockInDetail.FieldByName(u"F_MONEY")->OnGetText = [shown](TField& f, QString& text, bool) {
        text = shown ? (lineAmount(*f.DataSet(), u"F_GOODUNITPRICE") *
                        lineAmount(*f.DataSet(), u"F_UNITAMOUNT"))
                           .toString()
                     : u"***"_s;
    };
    if (!shown)
        cdsStockInDetail.FieldByName(u"F_GOODUNITPRICE")->OnGetText = [](TField&, QString& text,
                                                                         bool) { text = u"***"_s; };
}

// The same data goes into both datasets: cdsStockInDetail is edited, and cdsTemp stays as loaded
// so that the save can be given both states.
void TStockInDetailEdiTForm::loadVoucherLines(int aAutoID)
{
    const OleVariant data = TStockInDetailEditLogic::Lines(m_kind->kind, aAutoID);
    shapeLines(data);
    cdsTemp.SetData(data);
    cdsTemp.Open();
}

// Sums the stock per item, builds the picker's entries from it and replaces the line panel with
// one that has them. The lines' dataset itself is untouched, so entered lines survive a change of
// depot.
void TStockInDetailEdiTForm::fillUnits()
{
    // The picker shows each item's stock in the depot the stock rows are filtered to.
    QHash<QString, Currency> stock;
    TClientDataSet rows;
    // Cloning without a reset keeps the depot filter of cdsStorage and leaves its cursor alone.
    rows.CloneCursor(&cdsStorage, false);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        Currency& at = stock[rows.FieldByName(u"F_GOODSID")->AsString().trimmed()];
        // Rows of the same item add up. Initial 10, in 5, out 3, adjustment -1 and F_ATTEMPER 2
        // make 13.
        at = at + lineAmount(rows, u"F_INITIAL") + lineAmount(rows, u"F_IN") -
             lineAmount(rows, u"F_OUT") + lineAmount(rows, u"F_ADJUST") +
             lineAmount(rows, u"F_ATTEMPER");
    }
    QList<std::pair<QString, QString>> choices;
    // The short code is in the entry too: typing it finds the item.
    const TField* abc = cdsVGoodUnit.FindField(u"F_GOODNAMEABC");
    for (cdsVGoodUnit.First(); !cdsVGoodUnit.Eof(); cdsVGoodUnit.Next()) {
        // Stock is counted per item but entries are per unit, so an item with two units appears
        // twice with the same stock figure. An item without stock rows shows zero. The entry's
        // value is the unit's F_AUTOID, the kind of number CommitCell looks up in m_units.
        const QString goods = cdsVGoodUnit.FieldByName(u"F_GOODID")->AsString().trimmed();
        const QString code = abc ? abc->AsString().trimmed() : QString();
        choices.append({cdsVGoodUnit.FieldByName(u"F_ShowID")->AsString().trimmed() + u' ' +
                            cdsVGoodUnit.FieldByName(u"F_GOODNAME")->AsString().trimmed() + u' ' +
                            (code.isEmpty() ? QString() : code + u' ') +
                            cdsVGoodUnit.FieldByName(u"F_UNITNAME")->AsString().trimmed() +
                            u"  库存 "_s + stock.value(goods).toString(4),
                        cdsVGoodUnit.FieldByName(u"F_AUTOID")->AsString()});
    }
    // Right 174 is applied to the price column here; whether prices can be seen at all is a
    // separate right, 175.
    const bool prices = HasRight(174);
    QList<TGoodsRowsPanel::TColumn> columns = {
        {u"F_GOODUNITAUTOID"_s, u"编号"_s, choices, true, true},
        {u"F_GOODSNAME"_s, u"名称"_s, {}, false},
        {u"F_GOODSUNITNAME"_s, u"单位"_s, {}, false},
        {u"F_UNITAMOUNT"_s, u"数量"_s, {}, true},
        {u"F_GOODUNITPRICE"_s, u"单价"_s, {}, prices},
        {u"F_REMARK"_s, u"备注"_s, {}, true},
        {u"F_MONEY"_s, u"金额"_s, {}, false},
    };
    // The panel keeps its columns: it is made again over the same lines.
    auto* fresh =
        new TGoodsRowsPanel(this, &cdsStockInDetail, columns, u"cxgrdbtvStockInDetailEdit"_s);
    fresh->commit = lines->commit;
    fresh->append = lines->append;
    fresh->remove = lines->remove;
    QHeaderView* header = fresh->grid->view()->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(true);
    // Stops at the shorter of the width table and the header, so neither a missing column nor a
    // missing width is reached.
    for (int c = 0; c < int(std::size(kColumnWidths)) && c < header->count(); ++c)
        header->resizeSection(c, kColumnWidths[c]);
    if (!m_layoutLoaded) {
        // The kept layout, at the first build; a file that does not read as a layout is
        // passed over and written afresh at the end.
        m_layoutLoaded = true;
        if (QFileInfo::exists(gridLayoutFile()) && !TGridLayoutIni::IsReadable(gridLayoutFile()))
            QFile::remove(gridLayoutFile());
        TGridLayoutIni::LoadIni(*fresh->grid, gridLayoutFile());
    } else {
        // Another depot: the columns as the user left them.
        header->restoreState(lines->grid->view()->horizontalHeader()->saveState());
    }
    // Taken before the swap and put back after it, so the header keeps the height the user gave
    // it. Before the window is shown the first size may be 0, and nothing is restored.
    const QList<int> sizes = splMain->sizes();
    splMain->replaceWidget(splMain->indexOf(lines), fresh);
    if (!sizes.isEmpty() && sizes.first() > 0)
        splMain->setSizes(sizes);
    lines->hide();
    // Deletion waits for the event loop, so an event still being handled does not meet a destroyed
    // panel. The member must point to the new panel before refresh uses it.
    lines->deleteLater();
    lines = fresh;
    // The item column shows the item's number, not the unit's key.
    lines->grid->model()->setColumns({{u"F_ShowID"_s, u"编号"_s, {}, false, true},
                                      {u"F_GOODSNAME"_s, u"名称"_s, {}, false, false},
                                      {u"F_GOODSUNITNAME"_s, u"单位"_s, {}, false, false},
                                      {u"F_UNITAMOUNT"_s, u"数量"_s, {}, false, true},
                                      {u"F_GOODUNITPRICE"_s, u"单价"_s, {}, false, prices},
                                      {u"F_REMARK"_s, u"备注"_s, {}, false, true},
                                      {u"F_MONEY"_s, u"金额"_s, {}, false, false}});
    refresh();
}

// Starts an empty voucher. Stock and units are loaded before the lines, whose lookup fields need
// the units. The boxes are set before AppendLine, since the first line takes its date and depot
// from them. The lists must already be filled, which SetAutoID and the earlier load before a save
// see to.
void TStockInDetailEdiTForm::newVoucher()
{
    edtSn->setText(TStockInDetailEditLogic::NewVoucherNumber(m_kind->numberTable));
    loadVoucherStock();
    loadVoucherLines(-1);
    edtID->clear();
    cxlcbWorker->setCurrentIndex(0);
    cxdtedtDate->setDate(QDate::currentDate());
    const int depot = cxlcbDepot->findData(TAppInfo().DefaultDeportID());
    cxlcbDepot->setCurrentIndex(depot >= 0 ? depot : 0);
    // Entry 0 is the blank one, so the first real type is preselected when there is one.
    cxlcbType->setCurrentIndex(cxlcbType->count() > 1 ? 1 : 0);
    FilterStockByDepot();
    refresh(AppendLine());
}

// Any negative id opens a new voucher. For a stored one the shop must be known before the lists
// and stock can be read, so the lines are loaded once to learn it and again after the units are in
// place.
void TStockInDetailEdiTForm::SetAutoID(int aAutoID)
{
    m_autoID = aAutoID < 0 ? -1 : aAutoID;
    m_detailAutoID = -10000;
    if (m_autoID < 0) {
        loadVoucherLists();
        newVoucher();
        edtID->setFocus();
        return;
    }
    loadVoucherLines(m_autoID);
    if (cdsStockInDetail.IsEmpty()) {
        MsgBox(u"单据记录不存在或已被删除"_s);
        return;
    }
    const QString shop = cdsStockInDetail.FieldByName(u"F_SHOPID")->AsString().trimmed();
    // Only a station with a shop of its own switches to the voucher's shop, and the month follows.
    // Otherwise both stay as the constructor set them.
    if (!gShopID.isEmpty() && !shop.isEmpty()) {
        m_curShopID = shop;
        m_curMonth = TStockInDetailEditLogic::CurrentMonth(shop);
        if (cxlcbShopId->findData(shop) < 0)
            cxlcbShopId->addItem(shop, shop);
        selectData(cxlcbShopId, shop);
    }
    cxlcbShopId->setEnabled(false);
    loadVoucherLists();
    loadVoucherStock();
    loadVoucherLines(m_autoID);
    fillUnits();
    // There is no separate header record: the boxes are filled from the current line.
    TClientDataSet& l = cdsStockInDetail;
    edtID->setText(l.FieldByName(u"F_ID")->AsString());
    edtSn->setText(l.FieldByName(u"F_SNID")->AsString());
    selectData(cxlcbWorker, l.FieldByName(u"F_WORKERID")->AsString().trimmed());
    // The line keeps its own date: the box shows it.
    cxdtedtDate->setDate(l.FieldByName(u"F_DATE")->AsDateTime().toDateTime().date());
    selectData(cxlcbDepot, l.FieldByName(u"F_DEPOTID")->AsString().trimmed());
    selectData(cxlcbType, l.FieldByName(u"F_TYPE")->AsString().trimmed());
    if (!l.FieldByName(u"F_SUPPLIERID")->IsNull())
        selectData(cxlcbSupplier, l.FieldByName(u"F_SUPPLIERID")->AsString());
    // Runs after the depot has been selected, so that the picker shows the stock of the voucher's
    // own depot.
    FilterStockByDepot();
}

// Posts a line with amount 1 and price 0 and no item, and returns its temporary key so that the
// caller can pass it to refresh. A line that never gets an item is removed at the save.
int TStockInDetailEdiTForm::AppendLine()
{
    TClientDataSet& l = cdsStockInDetail;
    l.Append();
    l.FieldByName(u"F_DATE")->SetAsDateTime(TDateTime::fromDate(cxdtedtDate->date()));
    l.FieldByName(u"F_MONTH")->SetAsString(m_curMonth);
    l.FieldByName(u"F_USERNAME")->SetAsString(gUserName);
    l.FieldByName(u"F_AMOUNT")->SetAsCurrency(Currency(1));
    l.FieldByName(u"F_PRICE")->SetAsCurrency(Currency());
    l.FieldByName(u"F_UNITAMOUNT")->SetAsCurrency(Currency(1));
    l.FieldByName(u"F_DEPOTID")->SetAsString(cxlcbDepot->currentData().toString());
    if (!m_curShopID.isEmpty())
        l.FieldByName(u"F_SHOPID")->SetAsString(m_curShopID);
    // Keys count up from -10000: the first line gets -10000, the next -9999. They stay negative
    // for the first ten thousand lines.
    const int key = m_detailAutoID++;
    l.FieldByName(u"F_AUTOID")->SetAsInteger(key);
    l.Post();
    return key;
}

// Finds the line by key instead of trusting the cursor, and does nothing if the line no longer
// exists. On success the line is posted and the grid and footer are refreshed.
void TStockInDetailEdiTForm::CommitCell(int aKey, const QString& aField, const QString& aText)
{
    TClientDataSet& l = cdsStockInDetail;
    if (!l.Locate(u"F_AUTOID"_s, OleVariant(aKey)))
        return;
    l.Edit();
    if (aField == u"F_GOODUNITAUTOID"_s) {
        bool ok = false;
        const int unit = aText.toInt(&ok);
        // A known unit brings its item and price along: unit 12 of item 305 at 8.50 sets all three
        // fields, overwriting a price typed before.
        if (ok && m_units.contains(unit)) {
            l.FieldByName(u"F_GOODUNITAUTOID")->SetAsInteger(unit);
            l.FieldByName(u"F_GOODSID")->SetAsString(m_units.value(unit).goodsID);
            l.FieldByName(u"F_GOODUNITPRICE")->SetAsCurrency(m_units.value(unit).price);
        } else {
            l.FieldByName(u"F_GOODUNITAUTOID")->Clear();
            l.FieldByName(u"F_GOODUNITPRICE")->SetAsCurrency(Currency());
        }
    } else if (aField == u"F_UNITAMOUNT"_s || aField == u"F_GOODUNITPRICE"_s) {
        // Checked before converting, so text such as "12a" or an empty cell is refused with a
        // message. Cancel ends the edit and the line keeps its former value.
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

// Gives no value without right 175, so a caller can tell "not allowed to see" from a sum of zero.
// Lines of 2 at 3.50 and 1 at 4.00 give 11.00. The clone leaves the edited line's cursor in place.
std::optional<Currency> TStockInDetailEdiTForm::MoneySum()
{
    if (!HasRight(175))
        return std::nullopt;
    Currency money;
    TClientDataSet copy;
    copy.CloneCursor(&cdsStockInDetail, true);
    for (copy.First(); !copy.Eof(); copy.Next())
        money = money + lineAmount(copy, u"F_GOODUNITPRICE") * lineAmount(copy, u"F_UNITAMOUNT");
    return money;
}

void TStockInDetailEdiTForm::PrintVoucher(bool aDirect)
{
    // The working directory is set to the station folder on every way out, also when loading or
    // printing throws.
    const auto back = qScopeGuard([] { QDir::setCurrent(stationFolder()); });
    TReport report(m_kind->name);
    report.LoadFromFile(stationFolder() + u"/Report/StockInDetailEdit.frf"_s);
    report.BindDataSet(u"cdsStockInDetail"_s, &cdsStockInDetail);
    report.SetVariable(u"Title"_s, windowTitle());
    report.SetVariable(u"ID"_s, edtID->text());
    report.SetVariable(u"Depot"_s, cxlcbDepot->currentText());
    report.SetVariable(u"Worker"_s, cxlcbWorker->currentText());
    const std::optional<Currency> money = MoneySum();
    // The total is printed in words; without the right to see money the word for zero stands there
    // instead.
    report.SetVariable(u"SumMoney"_s, money ? TKivSystem::GetCapitalWord(*money, true) : u"零"_s);
    QString shopName;
    if (CdsDSSM && CdsDSSM->cdsShop->Active()) {
        TClientDataSet shops;
        shops.CloneCursor(CdsDSSM->cdsShop, true);
        if (shops.Locate(u"F_ID"_s, OleVariant(cxlcbShopId->currentData().toString())))
            shopName = shops.FieldByName(u"F_NAME")->AsString();
    }
    report.SetVariable(u"ShopName"_s, shopName);
    report.PrepareReport();
    TReportJob job;
    // Direct printing skips the preview.
    job.preview = !aDirect;
    TReportOutput::Run(report, job);
}

// Counts every line, those without an item too: amounts 1 and 3 show count 2 and amount 4. The
// money part is added only with right 175.
QString TStockInDetailEdiTForm::FooterText()
{
    int count = 0;
    Currency amount;
    Currency money;
    TClientDataSet copy;
    copy.CloneCursor(&cdsStockInDetail, true);
    for (copy.First(); !copy.Eof(); copy.Next()) {
        ++count;
        amount = amount + lineAmount(copy, u"F_UNITAMOUNT");
        money = money + lineAmount(copy, u"F_GOODUNITPRICE") * lineAmount(copy, u"F_UNITAMOUNT");
    }
    QString text = u"合计:%1    数量: %2"_s.arg(count).arg(amount.toString());
    if (HasRight(175))
        text += u"    金额: %1"_s.arg(money.toString());
    return text;
}

// Updates grid and footer together, so the totals match the lines after a change.
void TStockInDetailEdiTForm::refresh(int aKey)
{
    lines->Refresh(aKey);
    lblFooter->setText(FooterText());
}

TStockVoucherHeader TStockInDetailEdiTForm::header() const
{
    TStockVoucherHeader h;
    h.id = edtID->text();
    h.date = TDateTime::fromDate(cxdtedtDate->date());
    h.hasDate = cxdtedtDate->date().isValid();
    h.depotID = cxlcbDepot->currentData().toString();
    h.depotText = cxlcbDepot->currentText();
    // The worker box can be typed in, so its text may be erased while the last chosen entry's key
    // is still its data. Testing the text keeps that key out of the header.
    if (!cxlcbWorker->currentText().trimmed().isEmpty())
        h.workerID = cxlcbWorker->currentData().toString();
    if (!cxlcbType->currentText().trimmed().isEmpty())
        h.type = cxlcbType->currentData().toString();
    // Other kinds leave the supplier unset, even though the hidden box may still hold a selection.
    if (m_kind->kind == u"STOCKINDETAIL"_s && !cxlcbSupplier->currentData().toString().isEmpty())
        h.supplierID = OleVariant(cxlcbSupplier->currentData().toString().toInt());
    h.sn = edtSn->text();
    return h;
}

// Returns true only when the voucher was stored; done relies on this to keep the window open
// otherwise. Items are checked and sent in one call, and its outcome decides which data is
// reloaded.
bool TStockInDetailEdiTForm::SaveVoucher()
{
    TClientDataSet& l = cdsStockInDetail;
    l.CheckBrowseMode();
    // The last line without an item is not a line.
    for (l.First(); !l.Eof();) {
        // Deleting leaves the cursor on the following line, so Next is called only for a line that
        // stays; otherwise the line after a deleted one would be skipped.
        if (l.FieldByName(u"F_GOODSID")->AsString().trimmed().isEmpty())
            l.Delete();
        else
            l.Next();
    }
    const TStockSaveAnswer answer = TStockVoucherSave::Save(l, cdsTemp, *m_movement, *m_kind,
                                                            header(), m_units, ServerStockKeys());
    refresh();
    switch (answer.outcome) {
    case TStockSaveOutcome::Refused:
        MsgBox(answer.message);
        return false;
    case TStockSaveOutcome::NotSent:
        // Nothing is lost: the lines keep their keys and voucher number for the next try.
        MsgBox(u"保存数据产生出错，请检查:"_s + answer.message);
        return false;
    case TStockSaveOutcome::Failed:
        MsgBox(answer.message);
        // After a failed save, stock rows and movement are read afresh and the depot filter is
        // applied again, while the lines remain for another try.
        loadVoucherStock();
        FilterStockByDepot();
        return false;
    case TStockSaveOutcome::Saved:
        break;
    }
    pnlAWoke->show();
    // The label is the timer's context, so the call is dropped if the window is destroyed within
    // the second.
    QTimer::singleShot(1000, pnlAWoke, &QWidget::hide);
    if (cbIsPrint->isChecked()) {
        try {
            PrintVoucher(true);
        } catch (const Exception& e) {
            // The voucher is stored: a printer's failure is told, not taken for the save's.
            MsgBox(e.message());
        }
    }
    if (m_autoID < 0) {
        newVoucher();
        edtID->setFocus();
    } else {
        // The stored lines become the new unchanged state, so closing does not ask about them.
        // cdsTemp must follow, as the next save compares from it, and stock is read again to
        // include this save.
        l.MergeChangeLog();
        m_detailAutoID = -10000;
        cdsTemp.SetData(l.Data());
        cdsTemp.Open();
        loadVoucherStock();
        FilterStockByDepot();
    }
    return true;
}

void TStockInDetailEdiTForm::keyPressEvent(QKeyEvent* aEvent)
{
    // Enter moves to the next box of the header; in the line grid it edits the cell.
    const bool enter = aEvent->key() == Qt::Key_Return || aEvent->key() == Qt::Key_Enter;
    QWidget* at = QApplication::focusWidget();
    // Enter on a push button is left to the normal handling, as are keys inside the line grid.
    if (enter && at && !lines->isAncestorOf(at) && !qobject_cast<QPushButton*>(at)) {
        focusNextChild();
        return;
    }
    TBaseForm::keyPressEvent(aEvent);
}

// Closing passes through here. An open edit is posted first so that it counts as entered, and
// m_closing keeps a second call from asking again.
void TStockInDetailEdiTForm::done(int aResult)
{
    if (m_closing)
        return TBaseForm::done(aResult);
    TClientDataSet& l = cdsStockInDetail;
    if (l.Active()) {
        l.CheckBrowseMode();
        bool entered = false;
        TClientDataSet copy;
        copy.CloneCursor(&l, true);
        for (copy.First(); !copy.Eof() && !entered; copy.Next())
            entered = copy.UpdateStatus() != usUnmodified &&
                      !copy.FieldByName(u"F_GOODSID")->AsString().trimmed().isEmpty();
        // Deleted lines are not met by the walk above. For a stored voucher the change count
        // catches them, along with changes to lines without an item.
        if (entered || (m_autoID >= 0 && l.ChangeCount() > 0)) {
            const int choice = MsgBox(u"您有数据未保存, 是否先保存数据后再关闭?"_s, msgBoxCaption(),
                                      MB::YESNOCANCEL | MB::ICONWARNING | MB::DEFBUTTON2);
            if (choice == IDCANCEL)
                return;
            // A save that failed keeps the window, and the lines in it, open.
            if (choice == IDYES && !SaveVoucher())
                return;
        }
    }
    m_closing = true;
    TBaseForm::done(aResult);
}
