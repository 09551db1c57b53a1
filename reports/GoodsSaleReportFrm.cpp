#include "GoodsSaleReportFrm.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "Exception.h"
#include "GoodsSaleReportLogic.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "ReportDateEdit.h"
#include "ReportFrameLogic.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "StockQueryLogic.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "methods/ConsumeRuleMethods.h"
#include "report/Report.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTableView>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The columns the detail shows and the statistics do not.
const QStringList kGsrDetailOnly = {u"f_enterdatetime"_s, u"F_DATETIME"_s, u"F_PRICE"_s,
                                    u"F_GrossProfit"_s,   u"F_HANDBRANDID"_s, u"F_ROOMID"_s,
                                    u"F_USERID"_s};

QList<TGridColumn> gsrColumns(bool aDetail, bool aRoomArea)
{
    QList<TGridColumn> all = {{u"F_GOODSID"_s, u"编号"_s},
                              {u"F_GOODSNAME"_s, u"名称"_s},
                              {u"f_enterdatetime"_s, u"录单日期"_s},
                              {u"F_DATETIME"_s, u"结账日期"_s},
                              {u"F_PRICE"_s, u"单价"_s},
                              {u"F_AMOUNT"_s, u"数量"_s},
                              {u"F_SUM"_s, u"金额"_s},
                              {u"F_GATHERINGSUM"_s, u"实收金额"_s},
                              {u"F_GrossProfit"_s, u"毛利"_s},
                              {u"F_GOODSTYPE1NAME"_s, u"小类"_s},
                              {u"F_HANDBRANDID"_s, u"手牌号"_s},
                              {u"F_ROOMID"_s, u"房间号"_s},
                              {u"F_USERID"_s, u"操作员"_s},
                              {u"F_GoodsShowCaption"_s, u"类别"_s},
                              {u"F_GOODSCUSTOMTYPENAME"_s, u"项目类别"_s}};
    if (aRoomArea)
        all.append({u"F_ROOMAREA"_s, u"区域"_s});
    if (!aDetail)
        all.erase(std::remove_if(all.begin(), all.end(),
                                 [](const TGridColumn& c) {
                                     return kGsrDetailOnly.contains(c.fieldName);
                                 }),
                  all.end());
    return all;
}

QList<TGridFooter> gsrFooters(bool aDetail)
{
    QList<TGridFooter> f = {{u"F_GOODSID"_s, TGridFooter::Count, u"合计:0"_s},
                            {u"F_AMOUNT"_s, TGridFooter::Sum, u"0.00"_s},
                            {u"F_SUM"_s, TGridFooter::Sum, u"0.00"_s},
                            {u"F_GATHERINGSUM"_s, TGridFooter::Sum, u"0.00"_s}};
    if (aDetail)
        f.append({u"F_GrossProfit"_s, TGridFooter::Sum, u"0.00"_s});
    return f;
}

QString gsrLookUp(TClientDataSet* aList, const QString& aKey, const QString& aKeyField,
                  const QString& aResult)
{
    if (!aList || !aList->Active() || aKey.isEmpty())
        return {};
    const OleVariant v =
        aList->Lookup(aKeyField, std::vector<OleVariant>{OleVariant(aKey)}, aResult);
    return v.isNull() ? QString() : v.toString();
}

// The item's own category in the server's list of them, by the names either form of the
// list gives its columns.
QString gsrCustomType(TClientDataSet* aTypes, const QString& aGoodsID)
{
    if (!aTypes || !aTypes->Active())
        return {};
    const bool named = aTypes->FindField(u"F_GOODSCUSTOMTYPEGOODSID"_s);
    return gsrLookUp(aTypes, aGoodsID,
                     named ? u"F_GOODSCUSTOMTYPEGOODSID"_s : u"F_GOODSID"_s,
                     named ? u"F_GOODSCUSTOMTYPENAME"_s : u"F_TYPENAME"_s);
}

Currency gsrMoney(const TClientDataSet& aRow, const QString& aField)
{
    const TField* f = aRow.FindField(aField);
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

// A copy of a shared list, so that the window's filters never touch the desk's.
void gsrCopy(TClientDataSet* aShared, TClientDataSet& aCopy)
{
    aCopy.Close();
    aCopy.ClearFields();
    if (aShared && aShared->Active())
        aCopy.SetData(aShared->Data());
}

QStringList gsrDistinct(TClientDataSet& aRows, const QString& aField)
{
    QStringList out;
    if (!aRows.Active() || !aRows.FindField(aField))
        return out;
    for (aRows.First(); !aRows.Eof(); aRows.Next()) {
        const QString v = aRows.FieldByName(aField)->AsString();
        if (!v.isEmpty() && !out.contains(v))
            out << v;
    }
    out.sort();
    return out;
}

QStringList gsrTicked(const TCheckComboBox* aBox)
{
    QStringList out;
    for (int i = 0; i < aBox->ItemCount(); ++i)
        if (aBox->Checked(i))
            out << aBox->Description(i);
    return out;
}

} // namespace

TGoodsSaleReporTForm::TGoodsSaleReporTForm(QWidget* parent) : TGoodsSaleReporTForm(false, parent)
{
}

TGoodsSaleReporTForm::TGoodsSaleReporTForm(bool aRoomArea, QWidget* parent)
    : TReportFrameForm(parent), m_roomArea(aRoomArea)
{
    build();
}

TGoodsSaleReporTWithRoomAreaForm::TGoodsSaleReporTWithRoomAreaForm(QWidget* parent)
    : TGoodsSaleReporTForm(true, parent)
{
    setObjectName(u"GoodsSaleReporTWithRoomAreaForm"_s);
}

void TGoodsSaleReporTForm::build()
{
    setObjectName(u"GoodsSaleReporTForm"_s);
    setWindowTitle(u"产品销售报表"_s);
    SetOriginCaption(windowTitle());
    cdsGoodsSaleDetail.SetName(u"cdsGoodsSaleDetail"_s);
    cdsGoodsSaleStat.SetName(u"cdsGoodsSaleStat"_s);
    // One grid per kind of rows, each with the layout file of its modes; the mode shows one.
    cxgrdDetail = AddGrid(&cdsGoodsSaleDetail, u"cxgrdDetail"_s,
                          TGoodsSaleReportLogic::LayoutName(1));
    cxgrdStat =
        AddGrid(&cdsGoodsSaleStat, u"cxgrdStat"_s, TGoodsSaleReportLogic::LayoutName(2));
    for (const auto& [grid, detail] : {std::pair{cxgrdDetail, true}, {cxgrdStat, false}}) {
        grid->model()->setColumns(gsrColumns(detail, m_roomArea));
        grid->model()->setFooters(gsrFooters(detail));
        grid->updateStrips();
    }
    cxgrdStat->hide();

    // The report's own choices stand in a row of their own under the period.
    auto* bar = new QWidget;
    bar->setObjectName(u"pnlChoices"_s);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    const auto add = [&](QWidget* aControl, const QString& aCaption) {
        if (!aCaption.isEmpty())
            row->addWidget(new QLabel(aCaption, bar));
        row->addWidget(aControl);
    };
    edtGoodsID = new QLineEdit;
    edtGoodsID->setObjectName(u"edtGoodsID"_s);
    edtGoodsID->setMaximumWidth(120);
    add(edtGoodsID, u"产品编号"_s);
    cccbGoodsType = new TCheckComboBox;
    cccbGoodsType->setObjectName(u"cccbGoodsType"_s);
    cccbGoodsType->setMinimumWidth(140);
    add(cccbGoodsType, u"类    别"_s);
    cccbGoodsType1 = new TCheckComboBox;
    cccbGoodsType1->setObjectName(u"cccbGoodsType1"_s);
    cccbGoodsType1->setMinimumWidth(140);
    add(cccbGoodsType1, u"小    类"_s);
    lblUserID = new QLabel(u"操作员"_s);
    lblUserID->setObjectName(u"lblUserID"_s);
    add(lblUserID, QString());
    DBLookupComboboxEh1 = new QComboBox;
    DBLookupComboboxEh1->setObjectName(u"DBLookupComboboxEh1"_s);
    DBLookupComboboxEh1->setEditable(true);
    DBLookupComboboxEh1->setMinimumWidth(120);
    DBLookupComboboxEh1->addItem(QString());
    if (CdsDSSM && CdsDSSM->cdsUser->Active()) {
        TClientDataSet users;
        users.CloneCursor(CdsDSSM->cdsUser, true);
        for (users.First(); !users.Eof(); users.Next())
            DBLookupComboboxEh1->addItem(users.FieldByName(u"F_USERNAME"_s)->AsString());
    }
    add(DBLookupComboboxEh1, QString());
    cbShowAllNoCheckout = new QCheckBox(u"显示所有未结账"_s);
    cbShowAllNoCheckout->setObjectName(u"cbShowAllNoCheckout"_s);
    cbShowAllNoCheckout->setChecked(true);
    add(cbShowAllNoCheckout, QString());
    lblOption = new QLabel(u"显示选项"_s);
    lblOption->setObjectName(u"lblOption"_s);
    add(lblOption, QString());
    cbOption = new QComboBox;
    cbOption->setObjectName(u"cbOption"_s);
    cbOption->addItems({u"1. 默认"_s, u"2. 合并相同项目忽略单价"_s, u"3. 合并相同项目分离单价"_s});
    add(cbOption, QString());
    lblOption->hide();
    cbOption->hide();
    row->addStretch(1);
    Body()->insertWidget(0, bar);
    bbtnPrint->setText(u"打印(&P)"_s);
    AddTopControl(bbtnPrint);
    btnEdit = new QPushButton(u"设计(&S)"_s);
    btnEdit->setObjectName(u"btnEdit"_s);
    btnEdit->setAutoDefault(false);
    AddTopControl(btnEdit);
    guardedConnect(btnEdit, &QPushButton::clicked, this, [this] { DesignTemplate(); });

    UseReportLimitDay();
    SetLoadsAtCreation(false);
    if (m_roomArea)
        KeepSettings(u"GoodsSaleReportFrm"_s, {cbShowAllNoCheckout});
    else
        KeepSettings(u"GoodsSaleReportFrm"_s, {cbShowAllNoCheckout, cbOption});
    loadGoodsTypes();
    InitFrame();
}

void TGoodsSaleReporTForm::loadGoodsTypes()
{
    gsrCopy(CdsDSSM ? CdsDSSM->cdsGoodsType1 : nullptr, cdsGoodsType1);
    gsrCopy(BaseDSSM ? BaseDSSM->cdsT_GOODSTYPE : nullptr, cdsGoodsType);
    if (const QString filter = TGoodsSaleReportLogic::GoodsTypeFilter(gSystemParameter);
        !filter.isEmpty() && cdsGoodsType.Active()) {
        cdsGoodsType.SetFilter(filter);
        cdsGoodsType.SetFiltered(true);
    }
}

void TGoodsSaleReporTForm::fillGoodsTypeChecks()
{
    cccbGoodsType1->ClearItems();
    for (const QString& name : gsrDistinct(cdsGoodsType1, u"F_NAME"_s))
        cccbGoodsType1->AddItem(name);
    QStringList captions;
    if (cdsGoodsType.Active())
        for (cdsGoodsType.First(); !cdsGoodsType.Eof(); cdsGoodsType.Next()) {
            const QString caption = TGoodsSaleReportLogic::TypeCaption(
                gSystemParameter, cdsGoodsType.FieldByName(u"F_ID"_s)->AsString());
            if (!caption.isEmpty() && !captions.contains(caption))
                captions << caption;
        }
    captions.sort();
    cccbGoodsType->ClearItems();
    for (const QString& caption : captions)
        cccbGoodsType->AddItem(caption);
}

void TGoodsSaleReporTForm::showDetailColumns(bool aDetail)
{
    cxgrdDetail->setVisible(aDetail);
    cxgrdStat->setVisible(!aDetail);
    lblUserID->setVisible(aDetail);
    DBLookupComboboxEh1->setVisible(aDetail);
}

void TGoodsSaleReporTForm::setShowType(int aShowType)
{
    m_showType = aShowType;
    const bool detail = TGoodsSaleReportLogic::IsDetail(aShowType);
    cbShowAllNoCheckout->setVisible(TGoodsSaleReportLogic::OffersAllNoCheckout(
        aShowType, gShopWorkerQueueParameter.IsGoodsSaleReportUseCheckOutTime));
    lblOption->setVisible(!m_roomArea && aShowType == 2);
    cbOption->setVisible(!m_roomArea && aShowType == 2);
    showDetailColumns(detail);
    if (detail && !HasRightChar(gPopedomValue, 18)) {
        DBLookupComboboxEh1->setEnabled(false);
        DBLookupComboboxEh1->setCurrentText(gUserName);
    }
    UseTemplateFile(TGoodsSaleReportLogic::TemplateFile(aShowType));
    setWindowTitle(TGoodsSaleReportLogic::Caption(aShowType));
    SetOriginCaption(windowTitle());
    fillGoodsTypeChecks();
    Refresh();
}

void TGoodsSaleReporTForm::LoadData()
{
    // The items' own categories of the chosen shops, read on every refresh; a failure stops
    // the refresh and is shown.
    gsrCopy(nullptr, cdsGoodsTypeForShow);
    try {
        cdsGoodsTypeForShow.SetData(TGoodsSaleReportLogic::ReadCustomTypes(ShopID()));
    } catch (const std::exception& e) {
        // The menu sets the mode before the window shows: the window opens empty and says
        // why, rather than going away unseen.
        MsgBox(u"读取项目类别失败: "_s + exceptionMessage(e), MB::ICONINFORMATION);
        return;
    }
    TGoodsSaleReportLogic::TRequest r;
    r.showType = m_showType;
    r.roomArea = m_roomArea;
    r.byCheckoutTime = gShopWorkerQueueParameter.IsGoodsSaleReportUseCheckOutTime;
    r.start = dbdtehStart->Text();
    r.end = dbdtehEnd->Text();
    r.shops = ShopID();
    r.showAllNoCheckout = cbShowAllNoCheckout->isChecked();
    r.userID = TGoodsSaleReportLogic::IsDetail(m_showType) ? DBLookupComboboxEh1->currentText()
                                                           : gUserName;
    r.option = qMax(0, cbOption->currentIndex());
    TReportLoad load;
    load.Method = &TGoodsSaleReportLogic::Method(r);
    load.Params = PeriodParams();
    load.Params.insert(u"IsShowAllNoCheckout"_s, r.showAllNoCheckout);
    load.Params.insert(u"UserId"_s, r.userID);
    load.Params.insert(u"MsgId"_s, TGoodsSaleReportLogic::IsDetail(m_showType) ? 11 : 10);
    if (!m_roomArea)
        load.Params.insert(u"Option"_s, r.option);
    load.Fetch = [r](const TTaskContext&) { return TGoodsSaleReportLogic::Read(r); };
    load.Target = nullptr;
    LoadInBackground(std::move(load));
}

void TGoodsSaleReporTForm::LoadMessage(int aId, const QVariant& aValue)
{
    if (aId != TReportFrameLogic::Data || !aValue.canConvert<OleVariant>())
        return;
    const bool detail = TGoodsSaleReportLogic::IsDetail(m_showType);
    TClientDataSet& rows = detail ? cdsGoodsSaleDetail : cdsGoodsSaleStat;
    TClientDataSet* types = &cdsGoodsTypeForShow;
    StockQuery::LoadWithColumns(
        aValue.value<OleVariant>(), {{u"F_GoodsShowCaption"_s, 20}, {u"F_GOODSCUSTOMTYPENAME"_s, 50}},
        [detail, types](TClientDataSet& aRow) {
            aRow.FieldByName(u"F_GoodsShowCaption"_s)
                ->SetAsString(TGoodsSaleReportLogic::TypeCaption(
                    gSystemParameter, aRow.FieldByName(u"F_GOODSTYPEID"_s)->AsString()));
            aRow.FieldByName(u"F_GOODSCUSTOMTYPENAME"_s)
                ->SetAsString(gsrCustomType(types, aRow.FieldByName(u"F_GOODSID"_s)->AsString()));
            if (detail)
                if (TField* profit = aRow.FindField(u"F_GrossProfit"_s))
                    profit->SetAsCurrency(TGoodsSaleReportLogic::GrossProfit(
                        gsrMoney(aRow, u"F_PRICE"_s), gsrMoney(aRow, u"F_COST"_s),
                        gsrMoney(aRow, u"F_AMOUNT"_s)));
        },
        rows);
    RowsLoaded(rows);
}

void TGoodsSaleReporTForm::AfterLoad(TClientDataSet& aRows)
{
    // Goods, hand tags and rooms show as the desk knows them.
    if (TField* goods = aRows.FindField(u"F_GOODSID"_s))
        goods->OnGetText = [](TField& f, QString& aText, bool) {
            aText = CdsDSSM ? CdsDSSM->GoodsShowID(f.AsString()) : f.AsString();
        };
    if (TField* hand = aRows.FindField(u"F_HANDBRANDID"_s))
        hand->OnGetText = [](TField& f, QString& aText, bool) {
            aText = GetHandBrandShowIDByID(f.AsString());
        };
    if (TField* room = aRows.FindField(u"F_ROOMID"_s))
        room->OnGetText = [](TField& f, QString& aText, bool) {
            aText = GetRoomShowIDByID(f.AsString());
        };
    FilterGoodsSaleStat();
}

void TGoodsSaleReporTForm::FilterGoodsSaleStat()
{
    if (!cdsGoodsSaleStat.Active())
        return;
    QStringList ids;
    for (const QString& caption : gsrTicked(cccbGoodsType))
        if (const QString id = TGoodsSaleReportLogic::TypeIDOfCaption(gSystemParameter, caption);
            !id.isEmpty())
            ids << id;
    const QString goods = edtGoodsID->text().trimmed();
    cdsGoodsSaleStat.SetFiltered(false);
    cdsGoodsSaleStat.OnFilterRecord = TReportFrameLogic::TypedStartFilter(u"F_GOODSID"_s, goods);
    cdsGoodsSaleStat.SetFilter(TGoodsSaleReportLogic::StatFilter(
        cdsGoodsSaleStat.OnFilterRecord ? QString() : goods, ids, gsrTicked(cccbGoodsType1)));
    cdsGoodsSaleStat.SetFiltered(true);
}

void TGoodsSaleReporTForm::PrepareTemplate(TReport& aReport)
{
    aReport.BindDataSet(u"frxDBDataset1"_s, &cdsGoodsSaleDetail);
    aReport.BindDataSet(u"frxDBDataset2"_s, &cdsGoodsSaleStat);
    if (TReportObject* memo = aReport.FindMemo(u"MemoBetweenDate"))
        memo->lines.prepend(dbdtehStart->Text() + u"~"_s + dbdtehEnd->Text());
}
