/*
 * Holds the editing rules behind the goods window: it loads one item with its units, commission
 * rows, time periods and shop links, keeps dependent fields in step while the user types, and
 * saves the lot. The constructor settles what the window shows for a sale or a stock item and
 * fills the pick lists. LoadRecord then fetches the companion rows and hands back the item, and
 * Loaded puts handlers on the fields and copies values into m_entries, which holds inputs kept
 * outside the datasets. The append, cell and template methods work on the rows in memory. Save
 * checks them, sends them through saveItem and then brings the touch device lists in line. Change
 * counts taken at the end of loading are the baseline for deciding whether the companion rows were
 * touched.
 */
#include "GoodsEditLogic.h"

#include "AppInfo.h"
#include "DataSetRoutines.h"
#include "DefineUnt.h"
#include "Exception.h"
#include "Gbk.h"
#include "KivSpellCode.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/DuctModelRuleClient.h"
#include "proxies/GoodsRuleClient.h"
#include "proxies/GoodsType1RuleClient.h"
#include "proxies/TouchSmartRuleClient.h"

#include <exception>

using namespace Qt::StringLiterals;

namespace {

TRecordEditLogic::TSetup goodsEditSetup()
{
    TRecordEditLogic::TSetup s;
    s.dataSetName = u"cdsGoods"_s;
    s.keyField = u"F_ID"_s;
    s.saved = TSavedNotice::Tip;
    return s;
}

// The item's fields with the labels the window and the dataset's errors show; the ones a
// user must fill are required of the item dataset.
struct Label
{
    const char16_t* field;
    const char16_t* label;
    bool required;
};
constexpr Label kGoodsLabels[] = {
    {u"F_ID", u"系统编号", false},
    {u"F_ShowID", u"编号", true},
    {u"F_NAME", u"名称", true},
    {u"F_NAMEABC", u"拼音简码", false},
    {u"F_POLYPHONE", u"同音项目名", false},
    {u"F_UNITID", u"单位", true},
    {u"F_PRICE", u"单价", true},
    {u"F_VIPPRICE", u"会员价", false},
    {u"F_COST", u"成本", false},
    {u"F_COSTTYPE", u"成本类型", true},
    {u"F_GOODSTYPEID", u"大类", true},
    {u"F_GOODSTYPE1ID", u"小类", true},
    {u"F_STARTTIMES", u"起步时间(分)", false},
    {u"F_STARTTIMESPRICE", u"起步价", false},
    {u"F_TIMES", u"计时单位", false},
    {u"F_TIMESPRICE", u"计时单价", false},
    {u"F_SAFEAMOUNT", u"安全库存", false},
    {u"F_FALLTIME", u"排钟轮数", false},
    {u"F_HUMANAMOUNT", u"人数", false},
    {u"F_REMARK", u"备注", false},
};
constexpr Label kDeductLabels[] = {
    {u"F_HEADSHIPID", u"职务", false},     {u"F_MONEYFACTOR", u"比例(%)", false},
    {u"F_DEDUCT", u"排钟提成", false},     {u"F_DEDUCTTYPE", u"排钟类型", false},
    {u"F_NAMEDEDUCT", u"点钟提成", false}, {u"F_NAMEDEDUCTTYPE", u"点钟类型", false},
    {u"F_ADDDEDUCT", u"加钟提成", false},  {u"F_ADDDEDUCTTYPE", u"加钟类型", false},
    {u"F_SelDeduct", u"选钟提成", false},  {u"F_SelDeductType", u"选钟类型", false},
};
constexpr Label kTimeLabels[] = {
    {u"F_STARPERIODTTIME", u"开始时间", false},         {u"F_ENDPERIODTIME", u"结束时间", false},
    {u"F_STARTTIMES", u"起步时间(分)", false},          {u"F_STARTTIMESPRICE", u"起步价", false},
    {u"F_CLIENTSTARTTIMESPRICE", u"会员起步价", false}, {u"F_TIMESPRICE", u"计时单价", false},
};

// Fields the dataset does not have are skipped, so one label table can serve packets with
// different columns. The required flag is only switched on here; a false entry leaves whatever the
// field already had.
template <size_t N> void labelFields(TClientDataSet& aRows, const Label (&aLabels)[N])
{
    for (const Label& l : aLabels)
        if (TField* f = aRows.FindField(QStringView(l.field))) {
            f->SetDisplayLabel(QString::fromUtf16(l.label));
            if (l.required)
                f->SetRequired(true);
        }
}

// A missing field reads as empty text, so a caller cannot tell it from a blank one.
QString itemText(const TClientDataSet& aRows, const QString& aField)
{
    const TField* f = aRows.FindField(aField);
    return f ? f->AsString().trimmed() : QString();
}

// Writes straight to the current row, which must already be in edit or insert state. Names the
// dataset lacks are ignored, which lets the default tables list more fields than a packet carries.
void setItemField(TClientDataSet& aRows, const QString& aField, const OleVariant& aValue)
{
    if (TField* f = aRows.FindField(aField))
        f->SetValue(aValue);
}

// Edit is called from browse state alone, so a row that is already being edited or inserted keeps
// its pending values.
void editItemRow(TClientDataSet& aRows)
{
    if (aRows.State() == dsBrowse)
        aRows.Edit();
}

void openRows(TClientDataSet& aRows, const OleVariant& aPacket)
{
    aRows.Close();
    // The old rows are closed first so that nothing of the previous packet remains, and Open is
    // called just when loading the packet did not already activate the dataset.
    aRows.SetData(aPacket);
    if (!aRows.Active())
        aRows.Open();
}

// A copy of a shared list (a base dataset of the station), empty when it is not loaded.
void copyList(TClientDataSet& aCopy, const TClientDataSet* aShared)
{
    if (aShared && aShared->Active())
        openRows(aCopy, aShared->Data());
}

QStringList listNames(const TClientDataSet* aShared)
{
    QStringList names;
    if (!aShared || !aShared->Active())
        return names;
    // Walks a clone, so the cursor of the shared list stays where other users of that list left
    // it. The order of the names matters to callers: the position in TraitNames is the bit index
    // used by Traits and SetTraits.
    TClientDataSet walk;
    walk.CloneCursor(const_cast<TClientDataSet*>(aShared), true);
    for (walk.First(); !walk.Eof(); walk.Next())
        names << itemText(walk, u"F_NAME"_s);
    return names;
}

// The caption parameter of a main category: GTServe for "1" ... GTGoods1 for "6"; the
// category's own name for an id the parameters do not cover.
QString goodsCategoryCaption(const QString& aID, const QString& aName)
{
    const TSystemParameter& p = gSystemParameter;
    const QString captions[] = {p.GTServe,  p.GTGoods,  p.GTServe1,
                                p.GTServe2, p.GTServe3, p.GTGoods1};
    bool ok = false;
    const int n = aID.toInt(&ok);
    // Ids count from 1 and the array from 0: "3" takes captions[2], which is GTServe1. "7" or a
    // text that is no number gives an empty caption and falls through to aName, as does a covered
    // id whose parameter is blank.
    const QString caption = ok && n >= 1 && n <= 6 ? captions[n - 1].trimmed() : QString();
    return caption.isEmpty() ? aName : caption;
}

} // namespace

// Any show type other than kStock is treated as kSale, so the rest of the class can rely on there
// being just these two.
TGoodsEditLogic::TGoodsEditLogic(const QString& aShowType)
    : TRecordEditLogic(goodsEditSetup()), m_showType(aShowType == kStock ? kStock : kSale)
{
    m_defaultQueueGoodsId = QuoteCommaList(GetShopWorkerQueueParameter().DefaultQueueGoodsId);
    const TSystemParameter& sys = gSystemParameter;
    const bool stock = IsStock();
    // The two rights are asked for stock items alone; a sale item has its price editable and
    // visible whatever the user's rights are.
    m_look.priceEditable = !stock || HasRight(174);
    m_look.pricesHidden = stock && !HasRight(175);
    const bool queue = GetShopWorkerQueueParameter().IsUseWorkerQueue;
    m_look.fallTime = !stock && queue;
    m_look.headshipTrait = !stock && queue;
    m_look.humanAmount = !stock;
    m_look.small = !stock;
    m_look.overTime = !stock;
    m_look.safeAmount = stock;
    // Stock items show the periods regardless of the parameter; sale items need IsUserGoodsTime
    // switched on.
    m_look.periods = stock || sys.IsUserGoodsTime;
    m_look.startPrices = sys.IsUseMultipleStartTimePrice;
    loadLookups();
}

TGoodsEditLogic::~TGoodsEditLogic() = default;

QString TGoodsEditLogic::Caption() const
{
    return m_showType + u":带*为必填项目"_s;
}

QString TGoodsEditLogic::ItemID() const
{
    return itemText(const_cast<TGoodsEditLogic*>(this)->Record(), u"F_ID"_s);
}

void TGoodsEditLogic::loadLookups()
{
    const TSystemParameter& sys = gSystemParameter;
    const QString filter = TGoodsSaveLogic::GoodsTypeFilter(
        {sys.ShowGTServe, sys.ShowGTServe1, sys.ShowGTServe2, sys.ShowGTServe3, sys.ShowGTGoods1});
    cdsGoodsType.AddFieldDef(u"F_ID"_s, ftString, 10);
    cdsGoodsType.AddFieldDef(u"F_NAME"_s, ftString, 20);
    cdsGoodsType.AddFieldDef(u"F_ShowCaption"_s, ftString, 40);
    // The dataset is built in memory, so its fields must be defined before CreateDataSet, and
    // AppendRecord below passes its values in the order of these definitions.
    cdsGoodsType.CreateDataSet();
    if (BaseDSSM && BaseDSSM->cdsT_GOODSTYPE->Active()) {
        TClientDataSet all;
        all.SetData(BaseDSSM->cdsT_GOODSTYPE->Data());
        all.SetFilter(filter);
        // An empty filter text leaves filtering off, and then every category of the shared list is
        // taken over.
        all.SetFiltered(!filter.isEmpty());
        for (all.First(); !all.Eof(); all.Next()) {
            // The list shows each category by its caption; F_NAME is what the combo shows.
            const QString id = itemText(all, u"F_ID"_s);
            const QString caption = goodsCategoryCaption(id, itemText(all, u"F_NAME"_s));
            cdsGoodsType.AppendRecord({OleVariant(id), OleVariant(caption), OleVariant(caption)});
        }
    }
    openRows(cdsGoodsType1, IsStock() ? TGoodsType1RuleClient().GetAllStock(false)
                                      : TGoodsType1RuleClient().GetAllSale(false));
    // The same unit list is copied twice because the main unit and the second unit are picked
    // independently, and each needs a cursor of its own.
    copyList(cdsUnit, BaseDSSM ? BaseDSSM->cdsT_UNIT : nullptr);
    copyList(cdsUnit2, BaseDSSM ? BaseDSSM->cdsT_UNIT : nullptr);
    copyList(cdsHeadShip, BaseDSSM ? BaseDSSM->cdsT_HEADSHIP : nullptr);
    TraitNames = listNames(CdsDataSet(&TCdsDSSM::cdsHeadShipTrait));
    AreaNames = listNames(BaseDSSM ? BaseDSSM->cdsT_ROOMTYPE : nullptr);
    cdsTimingType.AddFieldDef(u"F_ID"_s, ftInteger);
    cdsTimingType.AddFieldDef(u"F_NAME"_s, ftString, 10);
    cdsTimingType.CreateDataSet();
    // Id 0 is the value FillDefaults gives F_TIMINGTYPE, so a new item starts on the first of
    // these rows.
    for (const auto& [id, name] :
         {std::pair{0, u"不计"_s}, std::pair{1, u"加价"_s}, std::pair{2, u"加次"_s}})
        cdsTimingType.AppendRecord({OleVariant(id), OleVariant(name)});
    const QString shop = RecordFrame::StationShop();
    TTouchSmartRuleClient touch;
    // Both touch lists stay open for the life of this object. AddTouchCategory and LinkTouchItem
    // change them in memory, and linkTouchDevice later sends their deltas.
    openRows(cdsTSGoodsCategory, touch.GetGoodsCategoryDataByShopID(shop));
    openRows(cdsTSGoodsDetail, touch.GetGoodsDetailDataByShopID(shop));
}

// Hands the save logic pointers to the live datasets, not copies, so what it prepares or merges
// happens in the rows the window shows. The order of the pointers must match the members of
// TGoodsRows.
TGoodsRows TGoodsEditLogic::rows()
{
    return {&Record(),     &cdsGoodUnit,  &cdsGoodsDeductDetail,
            &cdsGoodsTime, &cdsShopGoods, &cdsHeadShip};
}

// The time is read at each call. Steps that must carry one and the same stamp have to share a
// single result, as saveItem does for Prepare and ChangeLog.
TGoodsSaver TGoodsEditLogic::saver() const
{
    return {gUserName, RecordFrame::StationShop(), Clock::now()};
}

OleVariant TGoodsEditLogic::LoadRecord(const OleVariant& aKey)
{
    // An empty m_id is the mark of a new item from here on: Loaded branches on it, and the
    // companion queries below are made with it as well.
    m_id = RecordFrame::IsNewRecordKey(aKey) ? QString() : aKey.toString().trimmed();
    // Rows added in the window get temporary negative keys counting upwards: the first is -10000,
    // the next -9999. They serve to find a row again with Locate. Each dataset has its own
    // counter, and both restart with every load.
    m_deductAutoID = -10000;
    m_timeAutoID = -10000;
    // One proxy for the item and its companions.
    TGoodsRuleClient proxy;
    openRows(cdsGoodUnit, proxy.GetUnitByGoodsID(m_id));
    openRows(cdsGoodsDeductDetail, proxy.GetGoodsDeductDetailByGoodsID(m_id));
    openRows(cdsGoodsTime, proxy.GetGoodsTimeByGoodsID(m_id));
    openRows(cdsShopGoods, proxy.GetShopGoodsByGoodsID(m_id));
    return proxy.GetByID(m_id);
}

// Runs from Loaded and again after saveItem has read the item row back, because labels and
// handlers sit on the field objects of the data then in use. Handlers are assigned, not added, so
// a second run replaces the first.
void TGoodsEditLogic::setUpFields()
{
    TClientDataSet& goods = Record();
    labelFields(goods, kGoodsLabels);
    if (TField* name = goods.FindField(u"F_NAME"))
        name->OnChange = [](TField& f) {
            if (TField* abc = f.DataSet()->FindField(u"F_NAMEABC"))
                abc->SetAsString(MakeSpellCodeAnsi(Gbk::encode(f.AsString()), 4, 100));
        };
    if (m_look.pricesHidden)
        for (const char16_t* money : {u"F_PRICE", u"F_COST"})
            if (TField* f = goods.FindField(QStringView(money)))
                f->OnGetText = [](TField&, QString& aText, bool) { aText = u"***"_s; };
    labelFields(cdsGoodsDeductDetail, kDeductLabels);
    if (TField* headship = cdsGoodsDeductDetail.FindField(u"F_HEADSHIPID")) {
        TClientDataSet* names = &cdsHeadShip;
        // The handler keeps a pointer to cdsHeadShip, which is a member like the dataset it
        // serves. An id that the list does not contain shows as blank text instead of the raw id.
        headship->OnGetText = [names](TField& f, QString& aText, bool) {
            const OleVariant name =
                names->Active() ? names->Lookup(u"F_ID"_s, {OleVariant(f.AsString())}, u"F_NAME"_s)
                                : OleVariant();
            aText = name.isNull() ? QString() : name.toString();
        };
    }
    // The add-on commission follows the queue commission until it is set otherwise.
    if (TField* deduct = cdsGoodsDeductDetail.FindField(u"F_DEDUCT"))
        deduct->OnChange = [](TField& f) {
            TClientDataSet& d = *f.DataSet();
            TField* add = d.FindField(u"F_ADDDEDUCT");
            // An add-on amount of zero counts as not set. Entering 20 in F_DEDUCT on a row whose
            // F_ADDDEDUCT is 0 copies 20 and its type; changing F_DEDUCT to 30 afterwards leaves
            // the add-on at 20, since it is no longer zero.
            if (!add || f.IsNull() || f.AsCurrency() <= Currency(0) ||
                !(add->IsNull() || add->AsCurrency().isZero()))
                return;
            add->SetAsCurrency(f.AsCurrency());
            if (TField* type = d.FindField(u"F_ADDDEDUCTTYPE"))
                type->SetAsString(d.FieldByName(u"F_DEDUCTTYPE")->AsString());
        };
    if (TField* type = cdsGoodsDeductDetail.FindField(u"F_DEDUCTTYPE"))
        type->OnChange = [](TField& f) {
            if (TField* add = f.DataSet()->FindField(u"F_ADDDEDUCTTYPE"))
                add->SetAsString(f.AsString());
        };
    labelFields(cdsGoodsTime, kTimeLabels);
    for (const char16_t* time : {u"F_STARPERIODTTIME", u"F_ENDPERIODTIME"})
        if (TField* f = cdsGoodsTime.FindField(QStringView(time)))
            f->OnGetText = [](TField& aField, QString& aText, bool) {
                // The column holds a date and time, of which just the time of day is shown; a null
                // shows as blank and not as midnight.
                aText = aField.IsNull()
                            ? QString()
                            : aField.AsDateTime().toDateTime().time().toString(u"HH:mm:ss"_s);
            };
}

void TGoodsEditLogic::FillDefaults(TClientDataSet& aRecord)
{
    const std::pair<const char16_t*, OleVariant> defaults[] = {
        {u"F_AVAILABLE", OleVariant(1)},
        {u"F_CREATTIME", OleVariant(Clock::now())},
        {u"F_CREATEUSERID", OleVariant(gUserName)},
        {u"F_PRICE", OleVariant(Currency(0))},
        {u"F_VIPPRICE", OleVariant(Currency(0))},
        {u"F_COST", OleVariant(Currency(0))},
        {u"F_COSTTYPE", OleVariant(u"元"_s)},
        {u"F_CANREBATE", OleVariant(0)},
        {u"F_ISINPUTDEDUCT", OleVariant(0)},
        {u"F_ISSMALL", OleVariant(0)},
        {u"F_ISSHOW", OleVariant(0)},
        {u"F_ISCLEANWATER", OleVariant(0)},
        {u"F_ISEXTERNALSOUND", OleVariant(0)},
        {u"F_STARTTIMES", OleVariant(Currency(0))},
        {u"F_STARTTIMESPRICE", OleVariant(Currency(0))},
        {u"F_TIMES", OleVariant(Currency(0))},
        {u"F_TIMESPRICE", OleVariant(Currency(0))},
        {u"F_SAFEAMOUNT", OleVariant(Currency(0))},
        {u"F_TIMINGTYPE", OleVariant(0)},
        {u"F_FALLTIME", OleVariant(1)},
        {u"F_HUMANAMOUNT", OleVariant(1)},
        {u"F_ISHASTENCLOCK", OleVariant(1)},
        {u"F_ISOVERTIME", OleVariant(1)},
        {u"F_HEADSHIPTRAIT", OleVariant(0)},
        {u"F_TIMEKEEPING", OleVariant(0)},
    };
    for (const auto& [field, value] : defaults)
        setItemField(aRecord, QString::fromUtf16(field), value);
    // The next new item keeps the categories and the shop of the last one saved here.
    for (const auto& [field, value] :
         {std::pair{u"F_GOODSTYPEID"_s, m_goodsTypeId},
          std::pair{u"F_GOODSTYPE1ID"_s, m_goodsType1Id}, std::pair{u"F_SHOPID"_s, m_shopId}})
        if (!value.isEmpty())
            setItemField(aRecord, field, OleVariant(value));
    // Both copies are put on their first row, so the first unit of the list becomes the default
    // for the main and the second unit.
    cdsUnit.First();
    cdsUnit2.First();
    if (cdsUnit.Active() && !cdsUnit.IsEmpty())
        setItemField(aRecord, u"F_UNITID"_s, OleVariant(itemText(cdsUnit, u"F_ID"_s)));
    // Wipes the inputs left over from the previous item before the second unit is preset. For a
    // new item Loaded resets the number and unitBefore but does not clear the whole structure, so
    // the preset survives there.
    m_entries = {};
    if (cdsUnit2.Active() && !cdsUnit2.IsEmpty())
        m_entries.secondUnit = itemText(cdsUnit2, u"F_ID"_s);
}

void TGoodsEditLogic::Loaded()
{
    // Must come before the template rows are added below, because the handlers that carry the
    // queue commission over to the add-on take effect only once they are on the fields.
    setUpFields();
    TClientDataSet& goods = Record();
    m_touch = TGoodsSaveLogic::TouchChoiceOf(cdsTSGoodsCategory, cdsTSGoodsDetail, m_id);
    if (m_id.isEmpty()) {
        // With CanChangeID false, NumberLeft writes the typed number straight into the item row.
        // For a stored item the number stays in m_entries instead.
        CanChangeID = false;
        m_entries.number.clear();
        // Remembers the main unit as it was at loading, before the user can pick another.
        m_entries.unitBefore = itemText(goods, u"F_UNITID"_s);
        // A new sale item starts with the rows of the first default commission template.
        if (!IsStock()) {
            const OleVariant templates = TDuctModelRuleClient().GetByDefine(1);
            TClientDataSet first;
            first.SetData(templates);
            if (first.Active() && !first.IsEmpty())
                fillTemplate(first.FieldByName(u"f_autoid")->AsInteger(), true);
        }
        // Taken after the template rows have been added, so they belong to the baseline.
        m_loadedCounts = changeCounts();
        return;
    }
    CanChangeID = true;
    m_entries = {};
    m_entries.number = itemText(goods, u"F_ShowID"_s);
    const QList<bool> traits = Traits();
    for (int i = 0; i < traits.size(); ++i)
        if (traits.at(i))
            m_entries.traitNames << TraitNames.at(i);
    m_entries.unitBefore = itemText(goods, u"F_UNITID"_s);
    const QString station = RecordFrame::StationShop();
    // The question is put when the station's shop is known, the item was found and none of its
    // shop rows names this shop. The second button is the default, so a quick Enter answers no and
    // adds nothing.
    if (!station.isEmpty() && !goods.IsEmpty() &&
        !cdsShopGoods.Locate(u"F_SHOPID"_s, OleVariant(station))) {
        const QString question = u"当前将要编辑项目：\n\r\n\r      ["_s +
                                 itemText(goods, u"F_ShowID"_s) + u':' +
                                 itemText(goods, u"F_NAME"_s) + u"]"_s + u"\n\r"_s + u"\n\r"_s +
                                 u"不属于本店,需要把项目转为本店可以使用吗?"_s;
        if (MsgBox(question, MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) == IDYES) {
            cdsShopGoods.Append();
            // The key is requested from the server after the user has agreed, so a refusal uses
            // none up.
            cdsShopGoods.FieldByName(u"F_ID")->SetAsString(
                TAutoIDRuleClient().GetNewStringIDByShop(int(T_SHOPGOODS), station));
            cdsShopGoods.FieldByName(u"F_GOODSID")->SetAsString(m_id);
            cdsShopGoods.FieldByName(u"F_SHOPID")->SetAsString(station);
            cdsShopGoods.Post();
        }
    }
    // An item stored without a creation time gets the present time and the current user as its
    // creator. The change is posted to the local row and reaches the server with a later save.
    if (!goods.IsEmpty() && goods.FieldByName(u"F_CREATTIME")->IsNull()) {
        goods.Edit();
        goods.FieldByName(u"F_CREATTIME")->SetValue(OleVariant(Clock::now()));
        goods.FieldByName(u"F_CREATEUSERID")->SetAsString(gUserName);
        goods.Post();
    }
    if (IsStock()) {
        for (cdsGoodUnit.First(); !cdsGoodUnit.Eof(); cdsGoodUnit.Next()) {
            // Splits the unit rows by the main unit. With main unit "01" and rows "01" and "02" at
            // rate 12, barCode comes from the first row, while rate "12", secondUnit "02" and
            // secondBarCode come from the other. If several rows differ from the main unit, the
            // last one read wins.
            if (itemText(cdsGoodUnit, u"F_UNITID"_s) != m_entries.unitBefore) {
                m_entries.rate = itemText(cdsGoodUnit, u"F_RATE"_s);
                m_entries.secondUnit = itemText(cdsGoodUnit, u"F_UNITID"_s);
                m_entries.secondBarCode = itemText(cdsGoodUnit, u"F_BARCODE"_s);
            } else {
                m_entries.barCode = itemText(cdsGoodUnit, u"F_BARCODE"_s);
            }
        }
        cdsGoodUnit.First();
    }
    // Taken last, so the shop row and the creation stamp posted above are already in the baseline
    // that HasChangesToSend compares with.
    m_loadedCounts = changeCounts();
}

// The counts come in a fixed order, one per dataset, so two results can be compared as lists. A
// dataset that is not active counts as 0.
QList<int> TGoodsEditLogic::changeCounts() const
{
    QList<int> counts;
    const TClientDataSet* goods = &const_cast<TGoodsEditLogic*>(this)->Record();
    for (const TClientDataSet* rows :
         {goods, &cdsGoodUnit, &cdsGoodsDeductDetail, &cdsGoodsTime, &cdsShopGoods})
        counts << (rows->Active() ? rows->ChangeCount() : 0);
    return counts;
}

bool TGoodsEditLogic::HasChangesToSend() const
{
    // A new item counts as changed once something is typed into it (the frame's test of the
    // record); the rows of its default template are no change of the user's.
    if (IsNew())
        return false;
    // A row still being edited or inserted has not reached the change count yet, so the state of
    // each companion dataset is tested separately.
    for (const TClientDataSet* rows :
         {&cdsGoodUnit, &cdsGoodsDeductDetail, &cdsGoodsTime, &cdsShopGoods})
        if (rows->State() == dsEdit || rows->State() == dsInsert)
            return true;
    // Compares with the baseline and not with zero, because loading may itself have posted
    // changes.
    return changeCounts() != m_loadedCounts;
}

// Gives one entry for each name in TraitNames, the index being the bit position. A missing or null
// field counts as no bits set.
QList<bool> TGoodsEditLogic::Traits() const
{
    const TClientDataSet& goods = const_cast<TGoodsEditLogic*>(this)->Record();
    const TField* f = goods.FindField(u"F_HEADSHIPTRAIT");
    const int bits = f && !f->IsNull() ? f->AsInteger() : 0;
    QList<bool> checked;
    for (int i = 0; i < TraitNames.size(); ++i)
        checked << TGoodsSaveLogic::TraitChecked(bits, i);
    return checked;
}

void TGoodsEditLogic::SetTraits(const QList<bool>& aChecked)
{
    const int bits = TGoodsSaveLogic::TraitBits(aChecked);
    // Returning early keeps an unchanged choice from putting the row into edit state. The lists
    // are equal only if their lengths match too, so aChecked should have one entry per trait name.
    if (Traits() == aChecked)
        return;
    editItemRow(Record());
    Record().FieldByName(u"F_HEADSHIPTRAIT")->SetAsInteger(bits);
    m_entries.traitNames.clear();
    for (int i = 0; i < aChecked.size() && i < TraitNames.size(); ++i)
        if (aChecked.at(i))
            m_entries.traitNames << TraitNames.at(i);
}

QStringList TGoodsEditLogic::Areas() const
{
    return TGoodsSaveLogic::AreaNames(
        itemText(const_cast<TGoodsEditLogic*>(this)->Record(), u"F_SMTTypeName"_s));
}

void TGoodsEditLogic::SetAreas(const QStringList& aNames)
{
    const QString areas = TGoodsSaveLogic::AreaText(aNames);
    // Compares the joined text with the stored one, so choosing the same areas again does not put
    // the row into edit state.
    if (areas == itemText(Record(), u"F_SMTTypeName"_s))
        return;
    editItemRow(Record());
    Record().FieldByName(u"F_SMTTypeName")->SetAsString(areas);
}

bool TGoodsEditLogic::Stopped() const
{
    const TField* f = const_cast<TGoodsEditLogic*>(this)->Record().FindField(u"F_AVAILABLE");
    // Only an explicit 0 means stopped; a null or missing field counts as available.
    return f && !f->IsNull() && f->AsInteger() == 0;
}

void TGoodsEditLogic::SetStopped(bool aStopped)
{
    if (Stopped() == aStopped)
        return;
    editItemRow(Record());
    Record().FieldByName(u"F_AVAILABLE")->SetAsInteger(aStopped ? 0 : 1);
}

void TGoodsEditLogic::PriceLeft()
{
    TClientDataSet& goods = Record();
    TField* vip = goods.FindField(u"F_VIPPRICE");
    // While a new item is being inserted its dataset may still report itself as empty, so the
    // insert state is accepted as well.
    if (!vip || (goods.IsEmpty() && goods.State() != dsInsert))
        return;
    // Fills the member price once and then leaves it alone. With price 198 and member price 0 it
    // becomes 198; if the price is later changed to 218, the member price stays at 198.
    if (!vip->IsNull() && !vip->AsCurrency().isZero())
        return;
    const TField* price = goods.FieldByName(u"F_PRICE");
    if (price->IsNull() || price->AsCurrency().isZero())
        return;
    editItemRow(goods);
    vip->SetAsCurrency(price->AsCurrency());
}

void TGoodsEditLogic::RateLeft()
{
    const std::optional<Currency> rate = Currency::parse(m_entries.rate);
    // A rate of 1 makes the second unit the same size as the first, so it is taken as no rate at
    // all. The comparison is by value, so "1.00" is cleared too, while text that is no number is
    // left standing.
    if (rate && *rate == Currency(1))
        m_entries.rate.clear();
}

// The inputs in m_entries are not dataset fields, so typing in them does not touch the item row.
// Putting a stored item into edit state here is what marks it as being changed.
void TGoodsEditLogic::EntryLeft()
{
    if (CanChangeID && !Record().IsEmpty())
        editItemRow(Record());
}

bool TGoodsEditLogic::NumberLeft(const QString& aNumber, bool aToReturn)
{
    const QString typed = aNumber.trimmed();
    m_entries.number = typed;
    TClientDataSet& goods = Record();
    // OldValue is the number from before the current edit, so a stored item "1001" can be given
    // 1001 again without being compared with the list. A new item has no such number, and any text
    // typed for it is checked.
    const QString stored = CanChangeID && goods.FindField(u"F_ShowID")
                               ? goods.FieldByName(u"F_ShowID")->OldValue().toString().trimmed()
                               : QString();
    TClientDataSet own;
    TClientDataSet* items = CdsDataSet(&TCdsDSSM::cdsVGoodsClone);
    if (!items)
        items = &own;
    // The list is fetched anew on each call, so numbers given out at other stations since the last
    // check are seen. When the shared clone exists, its rows are replaced by this.
    openRows(*items, TGoodsRuleClient().GetVByShopID(RecordFrame::StationShop(), true));
    bool taken = false;
    if (!typed.isEmpty() && typed != stored) {
        TClientDataSet walk;
        walk.CloneCursor(items, true);
        // Stops at the first hit. The item's own row is passed over by its id, so only another
        // item with the same number counts as taken.
        for (walk.First(); !walk.Eof() && !taken; walk.Next())
            taken = itemText(walk, u"F_ShowID"_s) == typed && itemText(walk, u"F_ID"_s) != m_id;
    }
    if (taken) {
        MsgBox(u"该编号已存在，请检查！"_s, MB::ICONINFORMATION);
        return false;
    }
    // Reached for a new item with a free number. With aToReturn set, the row and the barcode are
    // left alone; otherwise the number also becomes the item's barcode.
    if (!CanChangeID && !typed.isEmpty() && !aToReturn) {
        if (itemText(goods, u"F_ShowID"_s) != typed) {
            editItemRow(goods);
            goods.FieldByName(u"F_ShowID")->SetAsString(typed);
        }
        m_entries.barCode = typed;
    }
    return true;
}

int TGoodsEditLogic::AppendDeduct()
{
    TClientDataSet& d = cdsGoodsDeductDetail;
    // Finishes an edit still pending on another row before the cursor moves away from it.
    d.CheckBrowseMode();
    const int key = m_deductAutoID++;
    d.Append();
    const std::pair<const char16_t*, OleVariant> defaults[] = {
        {u"F_AUTOID", OleVariant(key)},
        {u"F_MONEYFACTOR", OleVariant(Currency(100))},
        {u"F_DEDUCT", OleVariant(Currency(0))},
        {u"F_NAMEDEDUCT", OleVariant(Currency(0))},
        {u"F_ADDDEDUCT", OleVariant(Currency(0))},
        {u"F_SelDeduct", OleVariant(Currency(0))},
        {u"F_DEDUCTTYPE", OleVariant(u"元"_s)},
        {u"F_NAMEDEDUCTTYPE", OleVariant(u"元"_s)},
        {u"F_ADDDEDUCTTYPE", OleVariant(u"元"_s)},
        {u"F_SelDeductType", OleVariant(u"元"_s)},
        // Replaced by the item's key at the save.
        {u"F_GOODSID", OleVariant(u"goodsid"_s)},
    };
    for (const auto& [field, value] : defaults)
        setItemField(d, QString::fromUtf16(field), value);
    d.Post();
    return key;
}

int TGoodsEditLogic::AppendTime()
{
    TClientDataSet& t = cdsGoodsTime;
    t.CheckBrowseMode();
    const int key = m_timeAutoID++;
    t.Append();
    const std::pair<const char16_t*, OleVariant> defaults[] = {
        {u"F_AUTOID", OleVariant(key)},
        {u"F_GOODSID", OleVariant(ItemID())},
        {u"F_STARPERIODTTIME", OleVariant(TDateTime::fromTime(QTime(0, 0)))},
        {u"F_ENDPERIODTIME", OleVariant(TDateTime::fromTime(QTime(23, 59, 59)))},
        {u"F_STARTTIMES", OleVariant(Currency(0))},
        {u"F_STARTTIMESPRICE", OleVariant(Currency(0))},
        {u"F_CLIENTSTARTTIMESPRICE", OleVariant(Currency(0))},
        {u"F_TIMESPRICE", OleVariant(Currency(0))},
    };
    for (const auto& [field, value] : defaults)
        setItemField(t, QString::fromUtf16(field), value);
    t.Post();
    return key;
}

// Edits one cell as a complete step: find the row by its key, edit, convert, post. A key that is
// no longer there is ignored, and blank text clears the field to null.
void TGoodsEditLogic::SetCell(TClientDataSet& aRows, int aKey, const QString& aField,
                              const QString& aText)
{
    aRows.CheckBrowseMode();
    if (!aRows.Locate(u"F_AUTOID"_s, OleVariant(aKey)))
        return;
    TField* f = aRows.FieldByName(aField);
    aRows.Edit();
    try {
        const bool time = f->DataType() == ftTime || f->DataType() == ftDateTime;
        if (aText.trimmed().isEmpty())
            f->Clear();
        else if (time) {
            // The form with seconds is tried first, then the short one: "9:30" fails the first and
            // is stored as 09:30:00 by the second, while "25:00" fails both and raises the error.
            const QTime t = QTime::fromString(aText.trimmed(), u"H:mm:ss"_s).isValid()
                                ? QTime::fromString(aText.trimmed(), u"H:mm:ss"_s)
                                : QTime::fromString(aText.trimmed(), u"H:mm"_s);
            if (!t.isValid())
                throw EConvertError(u"\"%1\"不是有效的时间"_s.arg(aText.trimmed()));
            f->SetValue(OleVariant(TDateTime::fromTime(t)));
        } else {
            f->SetAsString(aText.trimmed());
        }
        aRows.Post();
    } catch (...) {
        // Cancel puts the old value back and leaves the dataset in browse state; the exception
        // then goes on so that the caller can report the bad input.
        aRows.Cancel();
        throw;
    }
}

void TGoodsEditLogic::DeleteRow(TClientDataSet& aRows, int aKey)
{
    aRows.CheckBrowseMode();
    if (aRows.Locate(u"F_AUTOID"_s, OleVariant(aKey)))
        aRows.Delete();
}

// Appends the rows of a template to whatever commission rows exist; clearing them first is up to
// the caller. A template that cannot be read adds nothing.
void TGoodsEditLogic::fillTemplate(int aTemplateAutoID, bool aWithAddOn)
{
    TClientDataSet rows;
    rows.SetData(TDuctModelRuleClient().GetDetialByAutoID(aTemplateAutoID));
    if (!rows.Active())
        return;
    TClientDataSet& d = cdsGoodsDeductDetail;
    // The order counts, because setting F_DEDUCTTYPE and F_DEDUCT triggers the handlers that copy
    // them to the add-on fields. The template's own add-on values come last and so override the
    // copies; without aWithAddOn the copies stay.
    QStringList fields = {u"F_HEADSHIPID"_s, u"F_MONEYFACTOR"_s,    u"F_DEDUCTTYPE"_s,
                          u"F_DEDUCT"_s,     u"F_NAMEDEDUCTTYPE"_s, u"F_NAMEDEDUCT"_s};
    if (aWithAddOn)
        fields << u"F_ADDDEDUCT"_s << u"F_ADDDEDUCTTYPE"_s;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const int key = AppendDeduct();
        // AppendDeduct has already posted the row, so it is looked up by its temporary key and
        // opened again.
        d.Locate(u"F_AUTOID"_s, OleVariant(key));
        d.Edit();
        for (const QString& field : std::as_const(fields))
            if (const TField* from = rows.FindField(field); from && !from->IsNull())
                setItemField(d, field, from->Value());
        d.Post();
    }
}

bool TGoodsEditLogic::UseTemplate(int aTemplateAutoID)
{
    TClientDataSet rows;
    rows.SetData(TDuctModelRuleClient().GetDetialByAutoID(aTemplateAutoID));
    // The template is checked before anything is deleted, so an empty or unreadable one leaves the
    // present rows as they are.
    if (!rows.Active() || rows.IsEmpty())
        return false;
    TClientDataSet& d = cdsGoodsDeductDetail;
    d.CheckBrowseMode();
    if (!d.IsEmpty()) {
        if (MsgBox(u"您真的要清空当前提成数据！并使用模板吗？"_s,
                   MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
            return false;
        while (!d.IsEmpty()) {
            d.First();
            d.Delete();
        }
    }
    // Without the template's add-on values, the add-on commission is derived from the queue
    // commission by the field handlers.
    fillTemplate(aTemplateAutoID, false);
    return true;
}

QStringList TGoodsEditLogic::TouchKindChosen(const QString& aText)
{
    // The category belonged to the kind chosen before, so it is dropped even when the new text
    // turns out to be blank or unknown.
    m_touch.category.clear();
    const QString kind = aText.trimmed();
    m_touch.kind = TGoodsSaveLogic::TouchKind(kind);
    if (kind.isEmpty())
        return {};
    if (m_touch.kind < 0) {
        MsgBox(u"错误的大类值!"_s, MB::ICONINFORMATION);
        return {};
    }
    return TGoodsSaveLogic::TouchCategories(cdsTSGoodsCategory, m_touch.kind);
}

bool TGoodsEditLogic::AddTouchCategory(const QString& aName)
{
    const QString shop = RecordFrame::StationShop();
    const QString refusal = TGoodsSaveLogic::AddTouchCategory(
        cdsTSGoodsCategory, m_touch.kind, aName,
        [shop] { return TAutoIDRuleClient().GetNewStringIDByShop(int(T_TS_GOODSCATEGORY), shop); },
        saver());
    if (!refusal.isEmpty()) {
        MsgBox(refusal, MB::ICONINFORMATION);
        return false;
    }
    // The name becomes the current choice only if the list for this kind now really contains it.
    // The row itself is still local; linkTouchDevice sends it with the next save.
    if (!TGoodsSaveLogic::TouchCategories(cdsTSGoodsCategory, m_touch.kind)
             .contains(aName.trimmed()))
        return false;
    m_touch.category = aName.trimmed();
    return true;
}

TSaveResult TGoodsEditLogic::Save(bool)
{
    const QString refusal =
        TGoodsSaveLogic::Refusal(rows(), m_entries.number, m_defaultQueueGoodsId);
    if (!refusal.isEmpty()) {
        m_focus = TFocus::Number;
        // The cursor is moved when the number is what is missing and the window has set a Focus
        // handler; other refusals just show their message.
        if (m_entries.number.trimmed().isEmpty() && Focus)
            Focus(TFocus::Number);
        MsgBox(refusal, MB::ICONERROR);
        return TSaveResult::Refused;
    }
    // The touch devices follow the item whatever its save came to: the item and the choice
    // as they were when it was sent.
    const TTouchChoice choice = m_touch;
    QString item;
    QString name;
    bool available = true;
    TSaveResult result = TSaveResult::Refused;
    std::exception_ptr failure;
    try {
        result = saveItem(item, name, available);
    } catch (...) {
        // The exception is held back so that the touch lists are still updated, and is thrown
        // again afterwards. For a new item that failed, item is still empty and linkTouchDevice
        // returns at once.
        failure = std::current_exception();
    }
    linkTouchDevice(item, name, available, choice);
    if (failure)
        std::rethrow_exception(failure);
    return result;
}

TSaveResult TGoodsEditLogic::saveItem(QString& oLinkedItem, QString& oLinkedName, bool& oAvailable)
{
    TClientDataSet& goods = Record();
    const bool isNew = IsNew();
    // A stored item keeps its place on the touch devices in step with it even when its save
    // is refused; a new one is none of the shop's until it is stored.
    if (!isNew) {
        oLinkedItem = m_id;
        oLinkedName = itemText(goods, u"F_NAME"_s);
        oAvailable = !Stopped();
    }
    if (const QString units = TGoodsSaveLogic::UnitRefusal(rows(), m_entries); !units.isEmpty()) {
        MsgBox(units, MB::ICONERROR);
        return TSaveResult::Refused;
    }
    const TGoodsSaver who = saver();
    // Must run before the change text and the change set are built, since both are taken from the
    // rows as Prepare leaves them.
    TGoodsSaveLogic::Prepare(rows(), m_entries, isNew, TGoodsKeys::Server(who.shop), who);
    const QString remark = TGoodsSaveLogic::ChangeText(rows());
    const OleVariant set =
        TGoodsSaveLogic::ChangeSet(rows(), TGoodsSaveLogic::ChangeLog(rows(), remark, who));
    TSaveAnswer answer;
    TGoodsRuleClient().Save(set, answer.errorCount, answer.message);
    // On failure nothing is merged, so the pending changes stay in the datasets and the user can
    // correct the input and save again.
    if (answer.failed()) {
        MsgBox(Setup().errorText + answer.message, Setup().errorIcon);
        return TSaveResult::Refused;
    }
    // Read from the row and not from m_id, which is empty for a new item.
    const QString id = itemText(goods, u"F_ID"_s);
    oLinkedItem = id;
    oLinkedName = itemText(goods, u"F_NAME"_s);
    oAvailable = !Stopped();
    QString message;
    if (!isNew) {
        TGoodsType1RuleClient().SetReportGoodsType1Use(itemText(goods, u"F_GOODSTYPE1ID"_s),
                                                       itemText(goods, u"F_SHOPID"_s), message);
        // Merging clears the change logs and so may happen only once the server has accepted the
        // set; otherwise the changes would not be sent again.
        TGoodsSaveLogic::Merge(rows());
        // The server stamped the item: the row is read again so that the next save finds it
        // as stored.
        goods.SetData(TGoodsRuleClient().GetByID(id));
        setUpFields();
        // The saved state becomes the new baseline, so HasChangesToSend starts afresh from here.
        m_loadedCounts = changeCounts();
        m_focus = TFocus::Name;
        return TSaveResult::Saved;
    }
    // The categories and the shop must be read before SetKey turns to the next new item.
    // FillDefaults gives them to that item.
    m_goodsTypeId = itemText(goods, u"F_GOODSTYPEID"_s);
    m_goodsType1Id = itemText(goods, u"F_GOODSTYPE1ID"_s);
    m_shopId = itemText(goods, u"F_SHOPID"_s);
    TGoodsType1RuleClient().SetReportGoodsType1Use(m_goodsType1Id, m_shopId, message);
    SetKey(OleVariant(u"-1"_s));
    m_entries.rate.clear();
    m_focus = TFocus::Number;
    return TSaveResult::Saved;
}

void TGoodsEditLogic::linkTouchDevice(const QString& aGoodsID, const QString& aName,
                                      bool aAvailable, const TTouchChoice& aChoice)
{
    // An empty id means a new item that was not stored, which must not appear on the devices.
    if (aGoodsID.isEmpty() || !cdsTSGoodsCategory.Active() || !cdsTSGoodsDetail.Active())
        return;
    const QString shop = RecordFrame::StationShop();
    const auto link = TGoodsSaveLogic::LinkTouchItem(
        cdsTSGoodsCategory, cdsTSGoodsDetail, aGoodsID, aName, aAvailable, aChoice,
        [shop] { return TAutoIDRuleClient().GetNewStringIDByShop(int(T_TS_GOODSDETAIL), shop); },
        saver());
    // The message does not end the method: changes already waiting in the lists, such as a newly
    // added category, are still sent below.
    if (link == TGoodsSaveLogic::TTouchLink::CategoryNotFound)
        MsgBox(u"Q7小分类未找到! "_s, MB::ICONINFORMATION);
    if (cdsTSGoodsCategory.ChangeCount() == 0 && cdsTSGoodsDetail.ChangeCount() == 0)
        return;
    // A list without changes is passed as an empty value in place of a delta.
    const OleVariant categories =
        cdsTSGoodsCategory.ChangeCount() > 0 ? cdsTSGoodsCategory.Delta() : OleVariant();
    const OleVariant details =
        cdsTSGoodsDetail.ChangeCount() > 0 ? cdsTSGoodsDetail.Delta() : OleVariant();
    QString message;
    // The logs are merged on success alone. After a failure both deltas stay pending and go out
    // with the next save, and the result of the item's own save is not affected.
    if (TTouchSmartRuleClient().SaveGoodsData(categories, details, message)) {
        cdsTSGoodsCategory.MergeChangeLog();
        cdsTSGoodsDetail.MergeChangeLog();
    } else {
        MsgBox(u"Q7设置信息保存失败:"_s + message, MB::ICONINFORMATION);
    }
}
