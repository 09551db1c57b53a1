/*
 * Does the data work behind the scheme list, the editor, the batch generation and the validity
 * times: it reads through TGoodsRuleClient into client datasets, edits them in memory and sends
 * the changes back. New rows carry negative temporary keys, and the save methods swap these for
 * real ones just before the delta is sent. The list and the time logic flatten their datasets into
 * Schemes with schemeRows. A reload replaces that list, so a pointer from Find must not be kept
 * across one. A save answer of 0 means success; other answers are shown to the user with the
 * service's message.
 */
#include "GoodsSchemeLogic.h"

#include "AppInfo.h"
#include "MessageBox.h"
#include "RecordFormLogic.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/GoodsRuleClient.h"

#include <QDialog>
#include <QFileInfo>
#include <QHash>
#include <QSettings>

using namespace Qt::StringLiterals;

namespace {

// A column the dataset lacks reads as empty text, so the row readers below tolerate its absence
// where FieldByName expects the column to exist.
QString schemeText(TClientDataSet& aRows, const QString& aField)
{
    TField* f = aRows.FindField(aField);
    return f ? f->AsString() : QString();
}

// A missing column and a null value both give an invalid QDateTime, so callers need one isValid
// test for the two cases.
QDateTime schemeMoment(TClientDataSet& aRows, const QString& aField)
{
    TField* f = aRows.FindField(aField);
    if (!f || f->IsNull())
        return {};
    return f->AsDateTime().toDateTime();
}

// "-1" and "-99999" count as temporary. "12", an empty text and a key with letters do not, because
// the number is not below 0 or the conversion fails.
bool schemeKeyIsTemporary(const QString& aKey)
{
    bool number = false;
    const qint64 n = aKey.trimmed().toLongLong(&number);
    return number && n < 0;
}

// The file beside the grid layouts that keeps a window's "保存后" choice.
int schemeOption(const QString& aClassName, int aDefault, int aLast)
{
    const QString file = RecordFrame::LayoutFile(aClassName);
    if (!QFileInfo::exists(file))
        return aDefault;
    QSettings ini(file, QSettings::IniFormat);
    bool ok = false;
    const int v = ini.value(u"Options/AfterSave"_s).toInt(&ok);
    // Text, a negative number or one above aLast gives aDefault: with aLast 2, a stored 5 is
    // ignored. Callers cast the result to an enum without another check, so aLast must be its
    // highest value.
    return ok && v >= 0 && v <= aLast ? v : aDefault;
}

void storeSchemeOption(const QString& aClassName, int aValue)
{
    QSettings ini(RecordFrame::LayoutFile(aClassName), QSettings::IniFormat);
    ini.setValue(u"Options/AfterSave"_s, aValue);
}

// The schemes of a scheme read (one row per scheme and validity: each scheme once) with
// their items and their validity rows.
QList<GoodsScheme::TScheme> schemeRows(TClientDataSet& aSchemes, TClientDataSet* aDetails,
                                       TClientDataSet& aTimes,
                                       const QList<GoodsScheme::TItem>& aItems)
{
    // Holds pointers into aItems, so that list must stay alive and unchanged until the function
    // returns. The schemes copy the texts and keep no pointers.
    QHash<QString, const GoodsScheme::TItem*> items;
    for (const GoodsScheme::TItem& i : aItems)
        items.insert(i.id, &i);
    QList<GoodsScheme::TScheme> out;
    // Maps an id to an index and not to an address, because appending to out may move its
    // elements.
    QHash<QString, qsizetype> at;
    for (aSchemes.First(); !aSchemes.Eof(); aSchemes.Next()) {
        const QString id = schemeText(aSchemes, u"F_ID"_s);
        // A scheme with three validity rows arrives as three rows; the first one makes the entry
        // and the others are skipped.
        if (at.contains(id))
            continue;
        GoodsScheme::TScheme s;
        s.id = id;
        s.name = schemeText(aSchemes, u"F_NAME"_s);
        s.shop = schemeText(aSchemes, u"F_SHOPID"_s);
        s.remark = schemeText(aSchemes, u"F_REMARK"_s);
        if (TField* v = aSchemes.FindField(u"F_VALUE"_s))
            s.value = v->AsCurrency();
        if (TField* p = aSchemes.FindField(u"F_PRIORITY"_s))
            s.priority = p->AsInteger();
        s.made = schemeMoment(aSchemes, u"F_DATETIME"_s);
        at.insert(id, out.size());
        out << s;
    }
    if (aDetails)
        for (aDetails->First(); !aDetails->Eof(); aDetails->Next()) {
            const auto it = at.constFind(schemeText(*aDetails, u"F_SCHEMEID"_s));
            // Items of a scheme that the scheme read did not return are dropped.
            if (it == at.constEnd())
                continue;
            GoodsScheme::TSchemeItem item;
            item.key = schemeText(*aDetails, u"F_AUTOID"_s);
            item.goodsID = schemeText(*aDetails, u"F_GOODSID"_s);
            const GoodsScheme::TItem* known = items.value(item.goodsID);
            // Known items show their showID, or the id when that is empty. For an item that is not
            // on sale the id and the name stored in the detail row are used.
            item.showID = known && !known->showID.isEmpty() ? known->showID : item.goodsID;
            item.goodsName = known ? known->name : schemeText(*aDetails, u"F_GOODSNAME"_s);
            out[*it].items << item;
        }
    for (aTimes.First(); !aTimes.Eof(); aTimes.Next()) {
        const auto it = at.constFind(schemeText(aTimes, u"F_SCHEMEID"_s));
        // The first validity row of a scheme wins; timed doubles as the mark that one has been
        // taken.
        if (it == at.constEnd() || out[*it].timed)
            continue;
        GoodsScheme::TScheme& s = out[*it];
        s.timed = true;
        s.from = schemeMoment(aTimes, u"F_STARTDATETIME"_s);
        s.to = schemeMoment(aTimes, u"F_ENDDATETIME"_s);
        TField* week = aTimes.FindField(u"F_WEEK"_s);
        // A null or missing week means that no day is excluded, not that no day applies.
        s.week = week && !week->IsNull() ? week->AsInteger() : GoodsScheme::kEveryDay;
    }
    return out;
}

} // namespace

namespace GoodsScheme {

// Day 0 is bit 0, so Monday and Wednesday give 1 + 4 = 5 and all seven days give 127. Entries past
// the seventh are ignored, and a shorter list leaves the remaining bits at 0.
int WeekBits(const QList<bool>& aDays)
{
    int bits = 0;
    for (qsizetype d = 0; d < aDays.size() && d < 7; ++d)
        if (aDays.at(d))
            bits |= 1 << d;
    return bits;
}

// Inverse of WeekBits with exactly seven entries, which lets callers index 0 to 6 without a size
// check. Higher bits are ignored.
QList<bool> WeekDays(int aBits)
{
    QList<bool> days;
    for (int d = 0; d < 7; ++d)
        days << ((aBits & (1 << d)) != 0);
    return days;
}

// Prefers the rows the application already shares and asks the service when these are closed or
// empty. The rows go into a dataset of their own, so walking them does not move the shared cursor.
QList<TItem> ItemsOnSale()
{
    TClientDataSet copy;
    const TClientDataSet* shared = CdsDataSet(&TCdsDSSM::cdsVGoodsIsSale);
    if (shared && shared->Active() && shared->RecordCount() > 0)
        copy.SetData(shared->Data());
    else
        copy.SetData(TGoodsRuleClient().GetVByIsSale(gShopID, false));
    QList<TItem> out;
    for (copy.First(); !copy.Eof(); copy.Next()) {
        TItem i;
        i.id = schemeText(copy, u"F_ID"_s);
        i.showID = schemeText(copy, u"F_ShowID"_s);
        i.name = schemeText(copy, u"F_NAME"_s);
        i.type = schemeText(copy, u"F_GOODSTYPENAME"_s);
        i.type1 = schemeText(copy, u"F_GOODSTYPE1NAME"_s);
        i.shop = schemeText(copy, u"F_SHOPID"_s);
        // Without a price column the price keeps the default of TItem.
        if (TField* p = copy.FindField(u"F_PRICE"_s))
            i.price = p->AsCurrency();
        out << i;
    }
    return out;
}

// A closed or absent shop dataset gives an empty list; unlike ItemsOnSale there is no read from
// the service.
QList<std::pair<QString, QString>> Shops()
{
    QList<std::pair<QString, QString>> out;
    const TClientDataSet* shared = CdsDataSet(&TCdsDSSM::cdsShop);
    if (!shared || !shared->Active())
        return out;
    TClientDataSet walk;
    walk.SetData(shared->Data());
    for (walk.First(); !walk.Eof(); walk.Next())
        out << std::pair{schemeText(walk, u"F_ID"_s), schemeText(walk, u"F_NAME"_s)};
    return out;
}

void DefaultShowModal(QDialog& aDialog)
{
    aDialog.exec();
}

} // namespace GoodsScheme

// ---- The list ----

void TGoodsSchemeListLogic::LoadDataSource()
{
    TGoodsRuleClient goods;
    cdsScheme.SetData(goods.GetGoodsSchemeWithTime(gShopID));
    cdsDetail.SetData(goods.GetSchemeDetail(gShopID, QString()));
    cdsTime.SetData(goods.GetSchemeDateTime(gShopID, QString()));
    // The item list is a temporary that lives to the end of this statement, long enough for the
    // pointers schemeRows holds into it.
    Schemes = schemeRows(cdsScheme, &cdsDetail, cdsTime, GoodsScheme::ItemsOnSale());
}

// The result points into Schemes and is valid until the next load. An unknown or empty id normally
// gives null, so callers test it.
const GoodsScheme::TScheme* TGoodsSchemeListLogic::Find(const QString& aID) const
{
    for (const GoodsScheme::TScheme& s : Schemes)
        if (s.id == aID)
            return &s;
    return nullptr;
}

// The service's message is appended on success as well as on failure. The reload runs in both
// cases, so Schemes matches the server when this returns.
bool TGoodsSchemeListLogic::Delete(const QString& aID)
{
    QString message;
    const bool deleted = TGoodsRuleClient().DelGoodsScheme(aID, message);
    MsgBox((deleted ? u"删除成功! "_s : u"删除失败! "_s) + message, MB::ICONINFORMATION);
    LoadDataSource();
    return deleted;
}

// Deletes the schemes whose name equals aName exactly and returns how many went. The user confirms
// first, with No as the default button; a name found just once is reported and not deleted.
int TGoodsSchemeListLogic::BatchDelete(const QString& aName)
{
    if (aName.isEmpty())
        return 0;
    if (MsgBox(u"是否要删除所有名称为["_s + aName + u"]的组合方案?"_s, u"警告"_s,
               MB::YESNO | MB::ICONWARNING | MB::DEFBUTTON2) != IDYES)
        return 0;
    // Ids are gathered from the loaded list first, so the loop below does not depend on Schemes.
    QStringList named;
    for (const GoodsScheme::TScheme& s : std::as_const(Schemes))
        if (s.name == aName)
            named << s.id;
    if (named.size() < 2) {
        if (named.size() == 1)
            MsgBox(u"选择的名称只存在一条记录!"_s, MB::ICONINFORMATION);
        return 0;
    }
    int deleted = 0;
    TGoodsRuleClient goods;
    // Stops at the first failure, and what was deleted before it stays deleted: with three schemes
    // and a failure on the second, the count reported is 1.
    for (const QString& id : std::as_const(named)) {
        QString message;
        if (!goods.DelGoodsScheme(id, message)) {
            MsgBox(u"批量删除失败,已停止删除:"_s + message, MB::ICONINFORMATION);
            break;
        }
        ++deleted;
    }
    MsgBox(u"已删除"_s + QString::number(deleted) + u"条数据"_s, MB::ICONINFORMATION);
    LoadDataSource();
    return deleted;
}

// ---- The editor ----

TGoodsSchemeEditLogic::TGoodsSchemeEditLogic()
{
    OnSale = GoodsScheme::ItemsOnSale();
    // Nothing is chosen yet, so the pick list starts as the whole list; FilterData narrows it
    // later.
    Pick = OnSale;
    ShopList = GoodsScheme::Shops();
}

void TGoodsSchemeEditLogic::LoadOptions()
{
    AfterSave = TAfterSave(schemeOption(u"TGoodsSchemeEditForm"_s, int(TAfterSave::Show), 2));
}

void TGoodsSchemeEditLogic::StoreOptions() const
{
    storeSchemeOption(u"TGoodsSchemeEditForm"_s, int(AfterSave));
}

// Starts over on one scheme and drops unsaved changes. An empty id makes a new scheme with default
// values; Priority must be set before that, as it is copied into the row. Pick is not touched
// here.
void TGoodsSchemeEditLogic::LoadDataSource(const QString& aSchemeID)
{
    SchemeId = aSchemeID;
    m_close = false;
    TGoodsRuleClient goods;
    // The placeholder key is sent for a new scheme too, because the answer brings the columns that
    // Append fills below.
    const QString key = aSchemeID.isEmpty() ? u"-99999"_s : aSchemeID;
    cdsScheme.SetData(goods.GetGoodsScheme(gShopID, key));
    cdsDetail.SetData(goods.GetSchemeDetail(gShopID, key));
    if (aSchemeID.isEmpty()) {
        cdsScheme.Append();
        cdsScheme.FieldByName(u"F_ID"_s)->SetAsString(u"-99999"_s);
        cdsScheme.FieldByName(u"F_NAME"_s)->SetAsString(u"新方案"_s);
        cdsScheme.FieldByName(u"F_VALUE"_s)->SetAsCurrency(Currency(100));
        cdsScheme.FieldByName(u"F_REMARK"_s)->SetAsString(QString());
        cdsScheme.FieldByName(u"F_SHOPID"_s)->SetAsString(gShopID);
        cdsScheme.FieldByName(u"F_DATETIME"_s)->SetAsDateTime(Clock::now());
        cdsScheme.FieldByName(u"F_PRIORITY"_s)->SetAsInteger(Priority);
        cdsScheme.Post();
    }
    cdsScheme.First();
    // The rows that used the earlier temporary keys are gone, so counting can begin at -1 again.
    m_nextDetail = -1;
}

QStringList TGoodsSchemeEditLogic::Chosen() const
{
    QStringList out;
    TClientDataSet walk;
    // A cloned cursor sees the unsaved rows as well and has its own position, so asking for the
    // chosen items does not move cdsDetail. The const_cast is needed only because this method is
    // const.
    walk.CloneCursor(const_cast<TClientDataSet*>(&cdsDetail), true);
    for (walk.First(); !walk.Eof(); walk.Next())
        out << schemeText(walk, u"F_GOODSID"_s);
    return out;
}

QString TGoodsSchemeEditLogic::NameOf(const QString& aGoodsID) const
{
    for (const GoodsScheme::TItem& i : OnSale)
        if (i.id == aGoodsID)
            return i.name;
    return aGoodsID;
}

// Rebuilds Pick as OnSale without the chosen items, keeping the order. With nothing chosen it
// returns early and leaves Pick alone, so callers must set Pick to OnSale themselves in that case.
void TGoodsSchemeEditLogic::FilterData()
{
    const QStringList chosen = Chosen();
    if (chosen.isEmpty())
        return;
    Pick.clear();
    for (const GoodsScheme::TItem& i : std::as_const(OnSale))
        if (!chosen.contains(i.id))
            Pick << i;
}

// Refuses an empty id and an item the scheme already holds, so an item occurs once per scheme. The
// row stays in memory until Save.
bool TGoodsSchemeEditLogic::AddItem(const QString& aGoodsID)
{
    if (aGoodsID.isEmpty() || Chosen().contains(aGoodsID))
        return false;
    cdsDetail.Append();
    // Temporary keys count down without a bound: the save replaces every one below 0.
    cdsDetail.FieldByName(u"F_AUTOID"_s)->SetAsInteger(m_nextDetail--);
    // The placeholder is used even when the scheme has a real id; Save turns it into the key of
    // the scheme row.
    cdsDetail.FieldByName(u"F_SCHEMEID"_s)->SetAsString(u"-99999"_s);
    cdsDetail.FieldByName(u"F_GOODSID"_s)->SetAsString(aGoodsID);
    if (TField* shop = cdsDetail.FindField(u"F_SHOPID"_s))
        shop->SetAsString(gShopID);
    if (TField* name = cdsDetail.FindField(u"F_GOODSNAME"_s))
        name->SetAsString(NameOf(aGoodsID));
    cdsDetail.Post();
    FilterData();
    return true;
}

bool TGoodsSchemeEditLogic::RemoveItem(const QString& aGoodsID)
{
    if (aGoodsID.isEmpty() || !cdsDetail.Locate(u"F_GOODSID"_s, OleVariant(aGoodsID)))
        return false;
    cdsDetail.Delete();
    // With nothing chosen FilterData leaves the pick list as it is: the item comes back here.
    if (Chosen().isEmpty())
        Pick = OnSale;
    FilterData();
    return true;
}

// Checks the value and the priority before it edits the row, so refused input leaves the dataset
// as it was. The name is trimmed, while the remark is stored as typed.
bool TGoodsSchemeEditLogic::TakePanel(const QString& aName, const QString& aPriority,
                                      const QString& aShop, const QString& aRemark,
                                      const QString& aValue)
{
    const std::optional<Currency> value = Currency::parse(aValue.trimmed());
    if (!value) {
        MsgBox(u"优惠必须是数字！"_s, MB::ICONINFORMATION);
        return false;
    }
    bool number = false;
    // A blank priority means 0, but number stays false then, which is why the next test asks for a
    // non-blank text too. "1.5" or "abc" is refused.
    const int priority = aPriority.trimmed().isEmpty() ? 0 : aPriority.trimmed().toInt(&number);
    if (!aPriority.trimmed().isEmpty() && !number) {
        MsgBox(u"方案优先级必须是整数！"_s, MB::ICONINFORMATION);
        return false;
    }
    if (cdsScheme.IsEmpty())
        return false;
    cdsScheme.First();
    cdsScheme.Edit();
    cdsScheme.FieldByName(u"F_NAME"_s)->SetAsString(aName.trimmed());
    cdsScheme.FieldByName(u"F_PRIORITY"_s)->SetAsInteger(priority);
    cdsScheme.FieldByName(u"F_SHOPID"_s)->SetAsString(aShop);
    cdsScheme.FieldByName(u"F_REMARK"_s)->SetAsString(aRemark);
    cdsScheme.FieldByName(u"F_VALUE"_s)->SetAsCurrency(*value);
    cdsScheme.Post();
    return true;
}

// Gives new rows their real keys, sends both deltas and then reloads according to AfterSave.
// SchemeId is not changed directly; only the Show case moves it to the new key.
bool TGoodsSchemeEditLogic::Save()
{
    if (cdsScheme.IsEmpty())
        return false;
    cdsScheme.First();
    QString key = schemeText(cdsScheme, u"F_ID"_s);
    // After a failed save the row already holds its real key, so another attempt skips this and
    // takes no second one.
    if (key == u"-99999"_s) {
        const QList<OleVariant> ids = TNewRowKeys::ShopStringIDs(185, gShopID)(1);
        key = ids.isEmpty() ? QString() : ids.first().toString();
        if (key.isEmpty())
            return false;
        cdsScheme.Edit();
        cdsScheme.FieldByName(u"F_ID"_s)->SetAsString(key);
        cdsScheme.Post();
    }
    if (key.isEmpty())
        return false;
    // Counted first so that the item keys come in one request. Two added items and one saved
    // earlier make a request for 2.
    int fresh = 0;
    for (cdsDetail.First(); !cdsDetail.Eof(); cdsDetail.Next())
        if (schemeKeyIsTemporary(schemeText(cdsDetail, u"F_AUTOID"_s)))
            ++fresh;
    const QList<OleVariant> ids = fresh ? TNewRowKeys::AutoIDs(186)(fresh) : QList<OleVariant>();
    int next = 0;
    for (cdsDetail.First(); !cdsDetail.Eof(); cdsDetail.Next()) {
        // The two conditions are separate: an item added to a saved scheme has a placeholder for
        // the scheme and a temporary key of its own, and both are replaced in one edit.
        const bool pointsAtNew = schemeText(cdsDetail, u"F_SCHEMEID"_s) == u"-99999"_s;
        const bool temporary = schemeKeyIsTemporary(schemeText(cdsDetail, u"F_AUTOID"_s));
        if (!pointsAtNew && !temporary)
            continue;
        cdsDetail.Edit();
        if (pointsAtNew)
            cdsDetail.FieldByName(u"F_SCHEMEID"_s)->SetAsString(key);
        // The bound keeps ids.at from reading past the end when fewer keys arrive than were asked
        // for.
        if (temporary && next < ids.size())
            cdsDetail.FieldByName(u"F_AUTOID"_s)->SetValue(ids.at(next++));
        cdsDetail.Post();
    }
    QString message;
    // A dataset without changes is sent as an empty variant, so the service gets rows only for the
    // side that was edited.
    const int answer = TGoodsRuleClient().SaveGoodsScheme(
        cdsScheme.ChangeCount() ? cdsScheme.Delta() : OleVariant(),
        cdsDetail.ChangeCount() ? cdsDetail.Delta() : OleVariant(), message);
    // The change logs are left unmerged on failure, so the next attempt sends the same changes
    // again.
    if (answer != 0) {
        MsgBox(u"保存信息时有错误产生，请检查！"_s + message, MB::ICONERROR);
        return false;
    }
    cdsScheme.MergeChangeLog();
    cdsDetail.MergeChangeLog();
    switch (AfterSave) {
    case TAfterSave::Continue:
        // For a new scheme SchemeId is still empty, so the reload opens another blank one; for an
        // existing scheme it reads the same one again. Pick is reset first because FilterData
        // leaves it alone when nothing is chosen.
        OnSale = GoodsScheme::ItemsOnSale();
        Pick = OnSale;
        LoadDataSource(SchemeId);
        FilterData();
        break;
    case TAfterSave::Show:
        OnSale = GoodsScheme::ItemsOnSale();
        Pick = OnSale;
        // SchemeId becomes the saved key here, so the next save updates this scheme instead of
        // adding one.
        LoadDataSource(key);
        FilterData();
        break;
    case TAfterSave::Close:
        // Nothing is reloaded, since the form closes; the next LoadDataSource clears the flag.
        m_close = true;
        break;
    }
    return true;
}

// ---- The batch generation ----

TGoodsSchemeMultiAddLogic::TGoodsSchemeMultiAddLogic()
{
    OnSale = GoodsScheme::ItemsOnSale();
    ShopList = GoodsScheme::Shops();
}

void TGoodsSchemeMultiAddLogic::LoadOptions()
{
    // The last allowed value is 1 here, against 2 in the editor, as this window has no third
    // choice.
    AfterSave =
        TAfterSave(schemeOption(u"TGoodsSchemeMultiAddForm"_s, int(TAfterSave::Continue), 1));
}

void TGoodsSchemeMultiAddLogic::StoreOptions() const
{
    storeSchemeOption(u"TGoodsSchemeMultiAddForm"_s, int(AfterSave));
}

// Reads fresh datasets with the placeholder key, clears the three item groups and restarts the
// temporary keys, so nothing of an earlier batch carries over.
void TGoodsSchemeMultiAddLogic::Start()
{
    TGoodsRuleClient goods;
    cdsScheme.SetData(goods.GetGoodsScheme(gShopID, u"-99999"_s));
    cdsDetail.SetData(goods.GetSchemeDetail(gShopID, u"-99999"_s));
    A.clear();
    B.clear();
    C.clear();
    m_keys.Reset();
}

// More lenient than TakePanel: a value that does not parse becomes a default Currency and a bad
// priority becomes 0, without a message.
SchemeBatch::TSettings TGoodsSchemeMultiAddLogic::Settings(const QString& aName,
                                                           const QString& aValue,
                                                           const QString& aPriority,
                                                           const QString& aRemark,
                                                           const QString& aShop)
{
    SchemeBatch::TSettings s;
    s.name = aName;
    s.value = Currency::parse(aValue.trimmed()).value_or(Currency());
    bool number = false;
    const int priority = aPriority.trimmed().toInt(&number);
    s.priority = number ? priority : 0;
    s.remark = aRemark;
    s.shop = aShop;
    s.made = Clock::now();
    return s;
}

// Generates the schemes into the two datasets for display and for Save. The refusal is checked
// before anything is cleared, so a refused preview keeps the rows of the last one.
bool TGoodsSchemeMultiAddLogic::Preview(const SchemeBatch::TSettings& aSettings)
{
    if (const QString refusal = SchemeBatch::Refusal(A, B); !refusal.isEmpty()) {
        MsgBox(refusal, MB::ICONINFORMATION);
        return false;
    }
    // Rows and pending changes of an earlier preview are discarded first, so a new preview
    // replaces it instead of adding to it.
    cdsScheme.EmptyDataSet();
    cdsDetail.EmptyDataSet();
    cdsScheme.CancelUpdates();
    cdsDetail.CancelUpdates();
    const QList<SchemeBatch::TScheme> schemes = SchemeBatch::Generate(A, B, C, aSettings, m_keys);
    SchemeBatch::AppendRows(schemes, cdsScheme, cdsDetail);
    cdsScheme.First();
    cdsDetail.First();
    return true;
}

QString TGoodsSchemeMultiAddLogic::NameOf(const QString& aGoodsID) const
{
    for (const GoodsScheme::TItem& i : OnSale)
        if (i.id == aGoodsID)
            return i.name;
    return aGoodsID;
}

bool TGoodsSchemeMultiAddLogic::Save()
{
    if (cdsScheme.IsEmpty()) {
        MsgBox(u"请先预览再保存"_s, MB::ICONINFORMATION);
        return false;
    }
    // One block of scheme keys and one of item keys, where each were one request a row.
    int schemes = 0;
    for (cdsScheme.First(); !cdsScheme.Eof(); cdsScheme.Next())
        if (schemeKeyIsTemporary(schemeText(cdsScheme, u"F_ID"_s)))
            ++schemes;
    int details = 0;
    for (cdsDetail.First(); !cdsDetail.Eof(); cdsDetail.Next())
        if (schemeKeyIsTemporary(schemeText(cdsDetail, u"F_AUTOID"_s)))
            ++details;
    const QList<OleVariant> schemeIDs =
        schemes ? TNewRowKeys::ShopStringIDs(185, gShopID)(schemes) : QList<OleVariant>();
    const QList<OleVariant> detailIDs =
        details ? TNewRowKeys::AutoIDs(186)(details) : QList<OleVariant>();
    // Maps a temporary scheme key to the real one. The scheme loop has to finish first, because
    // the item loop looks its F_SCHEMEID up here: if scheme -3 receives key K, the items that
    // point to -3 then point to K.
    QHash<QString, QString> given;
    int next = 0;
    for (cdsScheme.First(); !cdsScheme.Eof(); cdsScheme.Next()) {
        const QString old = schemeText(cdsScheme, u"F_ID"_s);
        if (!schemeKeyIsTemporary(old) || next >= schemeIDs.size())
            continue;
        const QString key = schemeIDs.at(next++).toString();
        given.insert(old, key);
        cdsScheme.Edit();
        cdsScheme.FieldByName(u"F_ID"_s)->SetAsString(key);
        cdsScheme.Post();
    }
    next = 0;
    for (cdsDetail.First(); !cdsDetail.Eof(); cdsDetail.Next()) {
        const QString scheme = schemeText(cdsDetail, u"F_SCHEMEID"_s);
        const bool temporary = schemeKeyIsTemporary(schemeText(cdsDetail, u"F_AUTOID"_s));
        // A row is edited when its scheme got a new key, when its own key is temporary, or both.
        if (!given.contains(scheme) && !temporary)
            continue;
        cdsDetail.Edit();
        if (given.contains(scheme))
            cdsDetail.FieldByName(u"F_SCHEMEID"_s)->SetAsString(given.value(scheme));
        if (temporary && next < detailIDs.size())
            cdsDetail.FieldByName(u"F_AUTOID"_s)->SetValue(detailIDs.at(next++));
        cdsDetail.Post();
    }
    QString message;
    const int answer =
        TGoodsRuleClient().SaveGoodsScheme(cdsScheme.Delta(), cdsDetail.Delta(), message);
    if (answer != 0) {
        MsgBox(u"保存信息时有错误产生，请检查！"_s + message, MB::ICONERROR);
        return false;
    }
    // Any other choice leaves the saved rows in the datasets.
    if (AfterSave == TAfterSave::Continue)
        Start();
    return true;
}

// ---- The validity times ----

void TGoodsSchemeTimeLogic::LoadDataSource()
{
    TGoodsRuleClient goods;
    cdsScheme.SetData(goods.GetGoodsSchemeWithTime(gShopID));
    cdsTime.SetData(goods.GetSchemeDateTime(gShopID, QString()));
    // No details and no items are passed, so the schemes come back with their validity but with
    // empty item lists.
    Schemes = schemeRows(cdsScheme, nullptr, cdsTime, {});
    m_nextKey = -1;
}

const GoodsScheme::TScheme* TGoodsSchemeTimeLogic::Find(const QString& aID) const
{
    for (const GoodsScheme::TScheme& s : Schemes)
        if (s.id == aID)
            return &s;
    return nullptr;
}

// Besides the dates it sets CurName, which Set writes into new validity rows, so this must be
// called for a scheme before Set.
TGoodsSchemeTimeLogic::TEditors TGoodsSchemeTimeLogic::EditorsFor(const QString& aID)
{
    TEditors e;
    const GoodsScheme::TScheme* s = Find(aID);
    CurName = s ? s->name : QString();
    if (s && s->timed) {
        e.from = s->from;
        e.to = s->to;
        e.week = s->week;
        return e;
    }
    // Defaults for a scheme without a validity: one month from now, on all days. The clock is read
    // once so both ends share it. addMonths stays within the month, so 31 January leads to the
    // last day of February.
    const QDateTime now = Clock::currentDateTime();
    e.from = now;
    e.to = now.addMonths(1);
    e.week = GoodsScheme::kEveryDay;
    return e;
}

QStringList TGoodsSchemeTimeLogic::NamedLike(const QString& aName) const
{
    QStringList out;
    for (const GoodsScheme::TScheme& s : Schemes)
        if (s.name == aName)
            out << s.id;
    return out;
}

// Gives all listed schemes the same period and days, saves them in one call and reloads. An id
// that is not in Schemes is skipped.
bool TGoodsSchemeTimeLogic::Set(const QStringList& aSchemeIDs, const TEditors& aEditors)
{
    const TDateTime from = TDateTime::fromDateTime(aEditors.from);
    const TDateTime to = TDateTime::fromDateTime(aEditors.to);
    for (const QString& id : aSchemeIDs) {
        const GoodsScheme::TScheme* s = Find(id);
        if (!s)
            continue;
        // A scheme that has a validity row gets that row changed; otherwise a row with a temporary
        // key is added.
        if (cdsTime.Locate(u"F_SCHEMEID"_s, OleVariant(id))) {
            cdsTime.Edit();
        } else {
            cdsTime.Append();
            cdsTime.FieldByName(u"F_AUTOID"_s)->SetAsInteger(m_nextKey--);
            cdsTime.FieldByName(u"F_NAME"_s)->SetAsString(CurName);
            cdsTime.FieldByName(u"F_SCHEMEID"_s)->SetAsString(id);
            cdsTime.FieldByName(u"F_SHOPID"_s)->SetAsString(gShopID);
        }
        cdsTime.FieldByName(u"F_WEEK"_s)->SetAsInteger(aEditors.week);
        cdsTime.FieldByName(u"F_STARTDATETIME"_s)->SetAsDateTime(from);
        cdsTime.FieldByName(u"F_ENDDATETIME"_s)->SetAsDateTime(to);
        cdsTime.Post();
    }
    // Counted over the whole dataset so that the real keys can be fetched in one request.
    int fresh = 0;
    for (cdsTime.First(); !cdsTime.Eof(); cdsTime.Next())
        if (schemeKeyIsTemporary(schemeText(cdsTime, u"F_AUTOID"_s)))
            ++fresh;
    const QList<OleVariant> ids = fresh ? TNewRowKeys::AutoIDs(187)(fresh) : QList<OleVariant>();
    int next = 0;
    for (cdsTime.First(); !cdsTime.Eof(); cdsTime.Next())
        if (schemeKeyIsTemporary(schemeText(cdsTime, u"F_AUTOID"_s)) && next < ids.size()) {
            cdsTime.Edit();
            cdsTime.FieldByName(u"F_AUTOID"_s)->SetValue(ids.at(next++));
            cdsTime.Post();
        }
    // Stays true when there is nothing to send, for example when no id was known; no message is
    // shown then.
    bool saved = true;
    if (cdsTime.ChangeCount() > 0) {
        QString message;
        saved = TGoodsRuleClient().SaveSchemeDateTime(cdsTime.Delta(), message) == 0;
        // The conditional covers the whole sum, so the service's message is added to the failure
        // text only.
        MsgBox(saved ? u"设置成功"_s : u"设置失败:"_s + message, MB::ICONINFORMATION);
    }
    // Runs after a failure too, which drops the pending edits and shows what the server holds.
    LoadDataSource();
    return saved;
}

// Does not reload: Schemes and cdsTime still hold the old validity until the caller runs
// LoadDataSource.
bool TGoodsSchemeTimeLogic::CancelTime(const QString& aID)
{
    QString message;
    const bool deleted = TGoodsRuleClient().DelSchemeDateTime(aID, message);
    MsgBox(deleted ? u"删除成功"_s : u"删除失败:"_s + message, MB::ICONINFORMATION);
    return deleted;
}
