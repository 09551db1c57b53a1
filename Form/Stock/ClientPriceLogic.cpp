/*
 * Keeps the member prices and the time periods they refer to, and does their server calls. In
 * TClientPriceLogic, cdsVClientPrice is the list shown and cdsClientPrice holds the one row being
 * edited; Add or LoadCurrent opens that row, Save or Cancel ends it, and m_new and m_editing tell
 * which case applies. TBatchAddClientPriceLogic moves items from OnSale to Work and saves one new
 * price row for each of them. TTimeQuantumLogic plugs the periods into the general record editor.
 * Shop steers most of the reads and is written into new rows.
 */
#include "ClientPriceLogic.h"

#include "AppInfo.h"
#include "MessageBox.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/CardTypeRuleClient.h"
#include "proxies/ClientPriceRuleClient.h"
#include "proxies/GoodsRuleClient.h"
#include "proxies/TimeQuanTumRuleClient.h"

using namespace Qt::StringLiterals;

namespace {

bool priceEditing(const TClientDataSet& d)
{
    return d.State() == dsEdit || d.State() == dsInsert;
}

void priceCopyShared(TClientDataSet& aTo, TClientDataSet* TCdsDSSM::*aShared)
{
    // A shared dataset that is absent or not open leaves the target as it was.
    if (const TClientDataSet* shared = CdsDataSet(aShared); shared && shared->Active())
        aTo.SetData(shared->Data());
}

// Shows a refusal and answers false, for one-line stops.
bool priceRefuse(const QString& aText, std::uint64_t aIcon = MB::ICONERROR)
{
    MsgBox(aText, aIcon);
    return false;
}

} // namespace

// ---- Member prices ----

TClientPriceLogic::TClientPriceLogic()
{
    // The empty edit row's fields: the table's, from a key that holds no row.
    cdsClientPrice.SetData(TClientPriceRuleClient().GetClientPriceByID(u"-1"_s));
    // Filled once here and used only by ShowID; Refresh does not renew it.
    priceCopyShared(cdsShowGoods, &TCdsDSSM::cdsGoods);
    Shop = gShopID;
}

void TClientPriceLogic::SetGoodsID(const QString& aGoodsID)
{
    m_goodsID = aGoodsID;
    LoadDataSource();
}

void TClientPriceLogic::LoadLists()
{
    cdsVCardType.SetData(TCardTypeRuleClient().GetByState(0));
    cdsTimeQuantum.SetData(TTimeQuanTumRuleClient().GetAll(Shop));
    cdsGoods.SetData(TGoodsRuleClient().GetVByIsSale(Shop, false));
}

void TClientPriceLogic::LoadDataSource()
{
    // With an item set, the prices are read by that item alone and Shop takes no part in the call;
    // otherwise the whole shop's prices are read.
    cdsVClientPrice.SetData(m_goodsID.isEmpty()
                                ? TClientPriceRuleClient().GetVClientPrice(Shop)
                                : TClientPriceRuleClient().GetVClientPriceByGoodsID(m_goodsID));
}

void TClientPriceLogic::Refresh()
{
    cdsGoods.SetData(TGoodsRuleClient().GetVByIsSale(Shop, false));
    cdsVClientPrice.SetData(TClientPriceRuleClient().GetVClientPrice(Shop));
}

void TClientPriceLogic::Add()
{
    // Whatever the former edit left is dropped first, pending changes included, so that the next
    // delta holds just the new row.
    if (priceEditing(cdsClientPrice))
        cdsClientPrice.Cancel();
    cdsClientPrice.CancelUpdates();
    cdsClientPrice.EmptyDataSet();
    cdsClientPrice.Append();
    // The key is drawn when the row is opened, before anything is typed. Cancel does not give it
    // back.
    cdsClientPrice.FieldByName(u"F_AUTOID")->SetAsInteger(TAutoIDRuleClient().GetNewAutoID(101, 1));
    if (!Shop.isEmpty())
        cdsClientPrice.FieldByName(u"F_SHOPID")->SetAsString(Shop);
    m_new = true;
    m_editing = true;
}

bool TClientPriceLogic::LoadCurrent()
{
    if (!cdsVClientPrice.Active() || cdsVClientPrice.IsEmpty())
        return false;
    const QString id = cdsVClientPrice.FieldByName(u"F_AUTOID")->AsString();
    // The row is read from the server by its key, not copied from the list, so a row that has gone
    // since the list was loaded comes back empty and the answer is false.
    cdsClientPrice.SetData(TClientPriceRuleClient().GetClientPriceByID(id));
    if (cdsClientPrice.IsEmpty())
        return false;
    cdsClientPrice.Edit();
    m_new = false;
    m_editing = true;
    return true;
}

bool TClientPriceLogic::Save(const TEntry& aEntry, TEmpty& oEmpty)
{
    // oEmpty tells the caller which input to focus. It stays None for the other refusals, such as
    // a duplicate or a server error.
    oEmpty = TEmpty::None;
    if (!m_editing)
        return false;
    if (aEntry.goodsID.trimmed().isEmpty()) {
        oEmpty = TEmpty::Goods;
        return priceRefuse(u"项目不能为空！"_s);
    }
    if (aEntry.cardTypeID.trimmed().isEmpty()) {
        oEmpty = TEmpty::CardType;
        return priceRefuse(u"卡类型不能为空！"_s);
    }
    // A price that cannot be read as an amount is refused just like an empty one.
    const std::optional<Currency> price = Currency::parse(aEntry.price.trimmed());
    if (aEntry.price.trimmed().isEmpty() || !price) {
        oEmpty = TEmpty::Price;
        return priceRefuse(u"价格不能为空！"_s);
    }
    const QString period = aEntry.periodID.isNull() ? QString() : aEntry.periodID.toString();
    // Only a new row is looked up, since a stored one would meet its own price on the server.
    if (m_new &&
        TClientPriceRuleClient().CheckExist(Shop, aEntry.goodsID, aEntry.cardTypeID, period))
        return priceRefuse(PriceRules::DuplicateText(Shop, aEntry.goodsText, aEntry.cardTypeText,
                                                     aEntry.periodText),
                           MB::ICONINFORMATION);

    // The row is normally open already, from Add, LoadCurrent or a failed save; Edit is called
    // only if it is not, because the setters below need an open row.
    if (!priceEditing(cdsClientPrice))
        cdsClientPrice.Edit();
    const auto set = [&](const char16_t* aField, const OleVariant& aValue) {
        TField* f = cdsClientPrice.FieldByName(QString::fromUtf16(aField));
        // In a stored row, a field that keeps its value is not written, so the changes sent are
        // limited to what the user altered. A new row gets each value.
        if (m_new || !(f->Value() == aValue))
            f->SetValue(aValue);
    };
    set(u"F_GOODSID", OleVariant(aEntry.goodsID));
    set(u"F_CARDTYPEID", OleVariant(aEntry.cardTypeID));
    set(u"F_VIPPRICE", OleVariant(*price));
    set(u"F_REMARK", OleVariant(aEntry.remark));
    // No period is stored as null rather than as 0.
    if (aEntry.periodID.isNull())
        set(u"F_TIMEQUANTUMAUTOID", OleVariant());
    else
        set(u"F_TIMEQUANTUMAUTOID", OleVariant(aEntry.periodID.toInt()));
    cdsClientPrice.Post();

    if (cdsClientPrice.ChangeCount() > 0) {
        int errors = 0;
        QString message;
        TClientPriceRuleClient().Save(cdsClientPrice.Delta(), errors, message);
        // m_new and m_editing are left as they were, so the corrected row can be saved again
        // through the same path.
        if (errors != 0) {
            // The row stays as typed for a correction.
            cdsClientPrice.Edit();
            return priceRefuse(u"有错误产生，请检查！"_s + message, MB::ICONINFORMATION);
        }
        // The accepted changes become the row's base state; otherwise they would count as pending
        // and be sent again.
        cdsClientPrice.MergeChangeLog();
    }
    LoadDataSource();
    // After a new price the next empty row is opened at once, with a key of its own. After a
    // stored one the edit ends, and a further Save answers false until a row is opened.
    if (m_new)
        Add();
    else
        m_editing = false;
    return true;
}

bool TClientPriceLogic::Cancel()
{
    // Only a new row can be cancelled. For a stored row, or with no edit open, nothing changes and
    // the answer is false.
    if (!m_new || !m_editing)
        return false;
    if (priceEditing(cdsClientPrice))
        cdsClientPrice.Cancel();
    cdsClientPrice.CancelUpdates();
    cdsClientPrice.EmptyDataSet();
    m_new = false;
    m_editing = false;
    return true;
}

bool TClientPriceLogic::Delete()
{
    bool deleted = false;
    // DEFBUTTON2 makes "no" the preset answer, so a hasty Enter deletes nothing.
    if (cdsVClientPrice.Active() && !cdsVClientPrice.IsEmpty() &&
        MsgBox(u"您真的要删除该记录吗？"_s, msgBoxCaption(),
               MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) == IDYES) {
        QString message;
        if (TClientPriceRuleClient().DeleteByID(
                cdsVClientPrice.FieldByName(u"F_AUTOID")->AsString(), message)) {
            deleted = true;
            LoadDataSource();
        } else {
            MsgBox(u"删除失败！"_s + message, MB::ICONERROR);
        }
    }
    // Runs after a deletion, a failure and a "no" alike: the edit row then follows the list's
    // current row, and a new row in progress is given up. With no row to load, the edit state is
    // reset.
    if (!LoadCurrent()) {
        cdsClientPrice.CancelUpdates();
        cdsClientPrice.EmptyDataSet();
        m_editing = false;
        m_new = false;
    }
    return deleted;
}

QString TClientPriceLogic::ShowID(const QString& aGoodsID) const
{
    if (cdsShowGoods.Active()) {
        TClientDataSet look;
        // Locate moves the clone's cursor, not the cursor of cdsShowGoods. An item whose F_ShowID
        // is A12 shows as A12; if that is blank, or the item is not found, the ID itself is
        // returned.
        look.CloneCursor(const_cast<TClientDataSet*>(&cdsShowGoods), true);
        if (look.Locate(u"F_ID"_s, OleVariant(aGoodsID)))
            if (TField* show = look.FindField(u"F_ShowID"); show && !show->AsString().isEmpty())
                return show->AsString();
    }
    return aGoodsID;
}

// ---- The batch ----

TBatchAddClientPriceLogic::TBatchAddClientPriceLogic()
{
    // A replaceable function, so that Move can be run without the server. Shop is read at each
    // call, so a later change of shop takes effect; the captured this ties the function to this
    // object.
    CheckExist = [this](const QString& aGoodsID, const QString& aCardTypeID,
                        const QString& aPeriod) {
        return TClientPriceRuleClient().CheckExist(Shop, aGoodsID, aCardTypeID, aPeriod);
    };
}

void TBatchAddClientPriceLogic::loadOnSale()
{
    // The list is rebuilt from the server, and each item starts with an empty price.
    OnSale.clear();
    TClientDataSet goods;
    goods.SetData(TGoodsRuleClient().GetVByIsSale(Shop, false));
    for (goods.First(); !goods.Eof(); goods.Next())
        OnSale << PriceRules::TBatchItem{
            goods.FieldByName(u"F_ID")->AsString(), goods.FieldByName(u"F_NAME")->AsString(), {}};
}

void TBatchAddClientPriceLogic::Open()
{
    Work.clear();
    cdsVCardType.SetData(TCardTypeRuleClient().GetByState(0));
    cdsTimeQuantum.SetData(TTimeQuanTumRuleClient().GetAll(Shop));
    loadOnSale();
}

void TBatchAddClientPriceLogic::Clear()
{
    // Both sides start over: the working items and their typed prices are lost, and the items on
    // sale are read again. The card types and periods stay loaded.
    Work.clear();
    loadOnSale();
}

bool TBatchAddClientPriceLogic::Move(const QString& aCardTypeID, const QVariant& aPeriodID,
                                     const QSet<QString>* aTicked)
{
    if (aCardTypeID.trimmed().isEmpty())
        return priceRefuse(u"请选择卡类型！"_s, MB::ICONINFORMATION);
    const QString period = aPeriodID.isNull() ? QString() : aPeriodID.toString();
    // The filter lets through only items that have no price yet for this shop, card type and
    // period. The answer is true once a card type is given, even if no item was moved.
    PriceRules::MoveToWork(OnSale, Work, aTicked, [&](const PriceRules::TBatchItem& aItem) {
        return !CheckExist(aItem.id, aCardTypeID, period);
    });
    return true;
}

void TBatchAddClientPriceLogic::RemoveWork(int aRow)
{
    if (aRow < 0 || aRow >= Work.size())
        return;
    // takeAt removes the item from Work as it hands it over, so it is never in both lists.
    PriceRules::ReturnToSale(OnSale, Work.takeAt(aRow));
}

bool TBatchAddClientPriceLogic::Save(const QString& aCardTypeID, const QVariant& aPeriodID)
{
    if (aCardTypeID.trimmed().isEmpty())
        return priceRefuse(u"卡类型不能为空！"_s, MB::ICONINFORMATION);
    if (Work.isEmpty())
        return false;
    // All checks come before the keys are drawn and the rows built, so a refused batch uses up no
    // keys and sends nothing. Existing prices are not looked up again: Move's check holds only for
    // the card type and period it was given.
    if (const QString missing = PriceRules::MissingPrice(Work); !missing.isEmpty())
        return priceRefuse(missing, MB::ICONINFORMATION);
    QList<Currency> prices;
    for (const PriceRules::TBatchItem& item : std::as_const(Work)) {
        const std::optional<Currency> p = Currency::parse(item.price.trimmed());
        if (!p)
            return priceRefuse(u"["_s + item.name + u"]会员价未填写,请检查！"_s,
                               MB::ICONINFORMATION);
        // Prices are added in the order of Work, so index i means the same item in prices, keys
        // and Work below.
        prices << *p;
    }
    TClientDataSet rows;
    // As in TClientPriceLogic, the key -1 serves to get the table's fields without a row.
    rows.SetData(TClientPriceRuleClient().GetClientPriceByID(u"-1"_s));
    // One block of keys for the whole batch.
    const QList<OleVariant> keys = TNewRowKeys::AutoIDs(101)(int(Work.size()));
    for (int i = 0; i < Work.size(); ++i) {
        rows.Append();
        rows.FieldByName(u"F_AUTOID")->SetValue(keys.at(i));
        rows.FieldByName(u"F_VIPPRICE")->SetAsCurrency(prices.at(i));
        if (!Shop.isEmpty())
            rows.FieldByName(u"F_SHOPID")->SetAsString(Shop);
        rows.FieldByName(u"F_CARDTYPEID")->SetAsString(aCardTypeID);
        if (!aPeriodID.isNull())
            rows.FieldByName(u"F_TIMEQUANTUMAUTOID")->SetAsInteger(aPeriodID.toInt());
        rows.FieldByName(u"F_GOODSID")->SetAsString(Work.at(i).id);
        rows.Post();
    }
    int errors = 0;
    QString message;
    // The whole batch goes out as one delta. After an error Work keeps its items and prices for
    // another try, which draws new keys.
    TClientPriceRuleClient().Save(rows.Delta(), errors, message);
    if (errors != 0)
        return priceRefuse(u"有错误产生，请检查！"_s + message, MB::ICONINFORMATION);
    Work.clear();
    loadOnSale();
    return true;
}

// ---- Time periods ----

namespace {

TRecordEditorLogic::TSetup periodSetup()
{
    TRecordEditorLogic::TSetup s;
    s.dataSetName = u"cdsTimeQuantum"_s;
    s.keyField = u"F_AUTOID"_s;
    s.shopBound = false; // the selector's shop, below
    s.saved = TSavedNotice::Tip;
    s.nothing = TNothingToSave::Silent;
    s.errorText = u"有错误产生，请检查！"_s;
    s.errorIcon = MB::ICONINFORMATION;
    s.reloadAfterSave = true;
    s.required = {{u"F_NAME"_s, u"名称"_s}};
    // Goes with GiveKeys, which issues the real keys, and with RowsLoaded, which hides a key until
    // then.
    s.serverKeys = true;
    return s;
}

} // namespace

TTimeQuantumLogic::TTimeQuantumLogic() : TRecordEditorLogic(periodSetup())
{
    Shop = gShopID;
}

OleVariant TTimeQuantumLogic::LoadRows()
{
    return TTimeQuanTumRuleClient().GetAll(Shop);
}

TSaveAnswer TTimeQuantumLogic::SaveRows(const OleVariant& aDelta)
{
    return SaveThrough(TTimeQuanTumRuleClient(), &TTimeQuanTumRuleClient::Save, aDelta);
}

void TTimeQuantumLogic::FillDefaults(TClientDataSet& aRows)
{
    // A new period covers the whole day until the user narrows it.
    aRows.FieldByName(u"F_STARTTIME")->SetAsString(u"00:00:00"_s);
    aRows.FieldByName(u"F_ENDTIME")->SetAsString(u"23:59:59"_s);
    if (!Shop.isEmpty())
        aRows.FieldByName(u"F_SHOPID")->SetAsString(Shop);
}

void TTimeQuantumLogic::GiveKeys()
{
    // Keys for periods are drawn with 100, those for prices with 101; the two must not be mixed
    // up.
    Keys().Issue(Rows(), u"F_AUTOID"_s, TNewRowKeys::AutoIDs(100));
}

void TTimeQuantumLogic::RowsLoaded()
{
    const std::pair<const char16_t*, const char16_t*> labels[] = {{u"F_AUTOID", u"编号"},
                                                                  {u"F_NAME", u"名称"},
                                                                  {u"F_STARTTIME", u"开始时间"},
                                                                  {u"F_ENDTIME", u"结束时间"},
                                                                  {u"F_SHOPID", u"店号"}};
    for (const auto& [field, label] : labels)
        if (TField* f = Rows().FindField(field))
            f->SetDisplayLabel(QString::fromUtf16(label));
    // A new period's key is the server's, issued at the save: until then it shows none.
    if (TField* key = Rows().FindField(u"F_AUTOID"_s))
        key->OnGetText = [](TField& aField, QString& aText, bool) {
            // A null or negative key shows as blank: -1 gives an empty text, 12 gives 12.
            aText = aField.IsNull() || aField.AsInteger() < 0 ? QString() : aField.AsString();
        };
}
