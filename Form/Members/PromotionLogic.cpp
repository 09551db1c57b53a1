/*
 * Moves promotions, spend-and-save offers, card types and shop parameters between the server and
 * the datasets of TPromotionLogic. Loading replaces a dataset's rows; LoadPromotion and
 * LoadManJian append a record under the id "-1" when a new one is wanted or none was found.
 * SavePromotion and SaveManJian check the input and share saveRecord, which sends the change log
 * and empties it only once the server accepts. Deletes go to the server first, then to the loaded
 * list. A promotion's card types live in one text, which StoredCardTypes builds and
 * TickedCardTypes and CardTypeNames search.
 */
#include "PromotionLogic.h"

#include "AppInfo.h"
#include "CardTypeWindowParts.h"
#include "DefineUnt.h"
#include "NewRowIds.h"
#include "ParameterRecord.h"
#include "datamodules/GetParameterUnt.h"
#include "proxies/CardTypeRuleClient.h"
#include "proxies/PromotionRuleClient.h"
#include "proxies/WorkerQueueParameterRuleClient.h"

using namespace Qt::StringLiterals;

namespace promotion_logic {

bool editingRecord(const TClientDataSet& ds)
{
    return ds.State() == dsInsert || ds.State() == dsEdit;
}

// A field the dataset lacks is passed over silently, so defaults set through here are optional.
void setFieldInt(TClientDataSet& ds, QStringView aField, int aValue)
{
    if (TField* f = ds.FindField(aField))
        f->SetAsInteger(aValue);
}

// Post, a server id for a new row, the save, the merge: the two records' common road.
TPromotionLogic::SaveStep saveRecord(TClientDataSet& ds, int aTable, const QString& aShopID,
                                     QString& oMessage, bool aManJian)
{
    // A record still being edited is not in the change log yet: without the post, ChangeCount and
    // Delta would miss the latest input.
    if (editingRecord(ds))
        ds.Post();
    if (ds.ChangeCount() == 0)
        return TPromotionLogic::SaveStep::Unchanged;
    // The id has to be there before Delta is taken, so that the new row goes out under its final
    // id.
    if (ds.FieldByName(u"F_ID")->AsString() == u"-1"_s)
        FillNewAutoIDsByShop(ds, aTable, 2, aShopID);
    int errors = 0;
    if (aManJian)
        TPromotionRuleClient().SaveManJian(ds.Delta(), errors, oMessage);
    else
        TPromotionRuleClient().Save(ds.Delta(), errors, oMessage);
    // A positive count and -1 both mean refusal. Leaving before the merge keeps the changes in the
    // log, so the next save can send them again.
    if (errors > 0 || errors == -1)
        return TPromotionLogic::SaveStep::Refused;
    // Empties the log, so that saving again without an edit returns Unchanged.
    ds.MergeChangeLog();
    return TPromotionLogic::SaveStep::Saved;
}

} // namespace promotion_logic

// ShopID is a copy taken at construction; a later change of gShopID does not reach it.
TPromotionLogic::TPromotionLogic() : ShopID(gShopID) {}

// Built anew from gSystemParameter on each call. The edit window matches its widgets to this list
// by position, so the order matters. An empty class name falls back to the built-in caption.
QList<TPromotionLogic::TRebateClass> TPromotionLogic::RebateClasses()
{
    const TSystemParameter& p = gSystemParameter;
    const auto name = [](const QString& aName, const QString& aDefault) {
        return aName.isEmpty() ? aDefault : aName;
    };
    return {
        {u"F_ISUSESERVEREBATE"_s, u"F_SERVEREBATE"_s, name(p.GTServe, u"服务"_s), p.ShowGTServe},
        {u"F_ISUSESERVEREBATE1"_s, u"F_SERVEREBATE1"_s, name(p.GTServe1, u"服务1"_s),
         p.ShowGTServe1},
        {u"F_ISUSESERVEREBATE2"_s, u"F_SERVEREBATE2"_s, name(p.GTServe2, u"服务2"_s),
         p.ShowGTServe2},
        {u"F_ISUSESERVEREBATE3"_s, u"F_SERVEREBATE3"_s, name(p.GTServe3, u"服务3"_s),
         p.ShowGTServe3},
        {u"F_ISUSEGOODSREBATE"_s, u"F_GOODSREBATE"_s, name(p.GTGoods, u"商品"_s), true},
        {u"F_ISUSEGOODSREBATE1"_s, u"F_GOODSREBATE1"_s, name(p.GTGoods1, u"商品1"_s),
         p.ShowGTGoods1}};
}

const QStringList& TPromotionLogic::ModeTexts()
{
    // The position is the value kept in the record. A text inserted in the middle would change the
    // meaning of modes already stored.
    static const QStringList modes = {u"不参与促销，只使用会员本身折扣"_s, u"只参与促销折扣"_s,
                                      u"参与促销并享受促销会员折扣"_s,
                                      u"参与促销并享受会员本身折扣"_s};
    return modes;
}

void TPromotionLogic::LoadCardTypes(bool aAllShops)
{
    cdsCardType.SetData(TCardTypeRuleClient().GetByState(0));
    if (aAllShops) {
        // A filter from an earlier call for one shop would go on hiding rows, so it is switched
        // off explicitly.
        cdsCardType.SetFiltered(false);
        return;
    }
    // Rows with a null f_shopid belong to every shop; the plain comparison alone would drop them.
    cdsCardType.SetFilter(u"f_shopid = "_s + CardTypeWindowParts::FilterQuoted(ShopID) +
                          u" or f_shopid is null"_s);
    cdsCardType.SetFiltered(true);
}

// Walks a clone, so the current record of cdsCardType does not move. The ids are trimmed because a
// blank around one would break the later match on ";id;".
QList<std::pair<QString, QString>> TPromotionLogic::CardTypeItems()
{
    QList<std::pair<QString, QString>> out;
    TClientDataSet walk;
    walk.CloneCursor(&cdsCardType, false);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        const QString id = walk.FieldByName(u"F_ID"_s)->AsString().trimmed();
        const TField* name = walk.FindField(u"F_NAME");
        out.append({id, id + u' ' + (name ? name->AsString().trimmed() : QString())});
    }
    return out;
}

QSet<QString> TPromotionLogic::TickedCardTypes(const QString& aStored, const QStringList& aIDs)
{
    QSet<QString> out;
    if (aStored.isEmpty())
        return out;
    // The text is searched for each id and not split, so only ids from aIDs can come out.
    for (const QString& id : aIDs)
        if (aStored.contains(u';' + id + u';'))
            out.insert(id);
    return out;
}

QString TPromotionLogic::StoredCardTypes(const QStringList& aTicked)
{
    // Joining nothing would give ";;", not the empty text that SavePromotion turns into null. The
    // ids 01 and 03 give ";01;03;".
    if (aTicked.isEmpty())
        return {};
    return u';' + aTicked.join(u';') + u';';
}

bool TPromotionLogic::TooManyCardTypes(const QString& aCheckListText)
{
    // Counts the two outer semicolons: 5997 characters make 5999 and pass, 5998 make 6000 and are
    // too many.
    return aCheckListText.size() + 2 >= 6000;
}

// Names come in the row order of cdsCardType, not in that of the stored text, and a stored id
// without a row adds no name. LoadCardTypes must have run before.
QString TPromotionLogic::CardTypeNames(const QString& aStored)
{
    QStringList names;
    if (aStored.isEmpty())
        return {};
    TClientDataSet walk;
    walk.CloneCursor(&cdsCardType, false);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        const QString id = walk.FieldByName(u"F_ID"_s)->AsString().trimmed();
        if (aStored.contains(u';' + id + u';'))
            names << walk.FieldByName(u"F_NAME"_s)->AsString().trimmed();
    }
    return names.join(u'|');
}

void TPromotionLogic::LoadPromotion(const QString& aID)
{
    using promotion_logic::setFieldInt;
    cdsPromotion.SetData(TPromotionRuleClient().GetByAutoID(aID));
    // An id the server does not find leaves the dataset empty and so ends in a new record as well.
    if (aID != u"-1"_s && !cdsPromotion.IsEmpty())
        return;
    cdsPromotion.Append();
    TClientDataSet& p = cdsPromotion;
    p.FieldByName(u"F_ID")->SetAsString(u"-1"_s);
    p.FieldByName(u"F_STARTPERIODTIME")->SetAsString(u"00:00:00"_s);
    p.FieldByName(u"F_ENDPERIODTIME")->SetAsString(u"23:59:59"_s);
    for (const char16_t* f :
         {u"F_ISMONDAYTOUSE", u"F_ISTUESDAYTOUSE", u"F_ISWEDNESDAYTOUSE", u"F_ISTHURSDAYTOUSE",
          u"F_ISFRIDAYTOUSE", u"F_ISSATURDAYTOUSE", u"F_ISSUNDAYTOUSE", u"F_ISUSECLIENTREBATE"})
        setFieldInt(p, f, 1);
    // Covers the hidden classes too, so their fields also start with values.
    for (const TRebateClass& c : RebateClasses()) {
        setFieldInt(p, c.UseField, 1);
        p.FieldByName(c.RebateField)->SetAsCurrency(Currency(100));
    }
    p.FieldByName(u"F_CLIENTREBATE")->SetAsCurrency(Currency(100));
    setFieldInt(p, u"F_REBATEMODE", 0);
    setFieldInt(p, u"F_VIPMODE", 0);
    p.FieldByName(u"F_SHOPID")->SetAsString(ShopID);
}

// Both checks come before the record is touched here, so a save stopped by them changes nothing.
// The length is checked first: a promotion with too many card types and no name reports the card
// types.
TPromotionLogic::SaveStep TPromotionLogic::SavePromotion(const QStringList& aTickedCardTypes,
                                                         QString& oMessage)
{
    if (TooManyCardTypes(aTickedCardTypes.join(u';')))
        return SaveStep::TooManyCardTypes;
    TClientDataSet& p = cdsPromotion;
    if (p.FieldByName(u"F_NAME")->AsString().trimmed().isEmpty())
        return SaveStep::NoName;
    const QString stored = StoredCardTypes(aTickedCardTypes);
    TField* cardTypes = p.FieldByName(u"F_CARDTYPEID");
    // Writing only a differing text keeps an untouched list from counting as a change. The second
    // test catches a field that holds an empty text: it equals the empty list but still has to be
    // cleared to null.
    if (cardTypes->AsString() != stored || (stored.isEmpty() && !cardTypes->IsNull())) {
        if (!promotion_logic::editingRecord(p))
            p.Edit();
        if (stored.isEmpty())
            cardTypes->Clear();
        else
            cardTypes->SetAsString(stored);
    }
    return promotion_logic::saveRecord(p, int(T_PROMOTION), ShopID, oMessage, false);
}

void TPromotionLogic::LoadPromotions(bool aAllShops)
{
    cdsPromotions.SetData(TPromotionRuleClient().GetByShopID(aAllShops ? QString() : ShopID));
}

bool TPromotionLogic::DeletePromotion(const QString& aID, QString& oMessage)
{
    // If the server refuses, the loaded list keeps its row.
    if (!TPromotionRuleClient().DeleteByID(aID, oMessage))
        return false;
    // The server has already deleted the row, so the local delete is merged at once and does not
    // linger in the change log. A row absent from the list does not make the call fail.
    if (cdsPromotions.Locate(u"F_ID"_s, OleVariant(aID))) {
        cdsPromotions.Delete();
        cdsPromotions.MergeChangeLog();
    }
    return true;
}

void TPromotionLogic::LoadManJian(const QString& aID)
{
    cdsManJian.SetData(TPromotionRuleClient().GetManJianByID(aID));
    if (aID != u"-1"_s && !cdsManJian.IsEmpty())
        return;
    cdsManJian.Append();
    cdsManJian.FieldByName(u"F_ID")->SetAsString(u"-1"_s);
    promotion_logic::setFieldInt(cdsManJian, u"F_AVAILABLE", 1);
    // Without a shop id the field is left as Append made it, whereas LoadPromotion writes ShopID
    // in either case.
    if (!ShopID.isEmpty())
        cdsManJian.FieldByName(u"F_SHOPID")->SetAsString(ShopID);
}

TPromotionLogic::SaveStep TPromotionLogic::SaveManJian(QString& oMessage)
{
    // A name made only of blanks counts as missing.
    if (cdsManJian.FieldByName(u"F_NAME")->AsString().trimmed().isEmpty())
        return SaveStep::NoName;
    return promotion_logic::saveRecord(cdsManJian, int(T_MANJIANHUODONG), ShopID, oMessage, true);
}

void TPromotionLogic::LoadManJians(bool aAllShops)
{
    cdsManJians.SetData(TPromotionRuleClient().GetManJianByShopID(aAllShops ? QString() : ShopID));
}

bool TPromotionLogic::DeleteManJian(const QString& aID, QString& oMessage)
{
    if (!TPromotionRuleClient().DeleteManJianByID(aID, oMessage))
        return false;
    // Same order as in DeletePromotion: the local row goes only after the server's, and its delete
    // is merged away.
    if (cdsManJians.Locate(u"F_ID"_s, OleVariant(aID))) {
        cdsManJians.Delete();
        cdsManJians.MergeChangeLog();
    }
    return true;
}

void TPromotionLogic::LoadRebateParameters()
{
    cdsParameter.SetData(TWorkerQueueParameterRuleClient().GetByShopID(ShopID));
}

// Updates rows that LoadRebateParameters has read and adds none, so that load must come first.
TPromotionLogic::SaveStep
TPromotionLogic::SaveRebateParameters(bool aEnabled, const QString& aStart, const QString& aEnd,
                                      const QString& aTimeNode, QString& oMessage)
{
    // The names are looked up in F_ID exactly as spelled here. A changed spelling would find no
    // row, and its value would be skipped silently.
    const std::pair<QString, QString> values[] = {
        {u"EnableConsumptiveGift"_s, aEnabled ? u"1"_s : u"0"_s},
        {u"ConsumptiveGiftStartDateTime"_s, aStart},
        {u"ConsumptiveGiftEndtDateTime"_s, aEnd},
        {u"ConsumptiveGiftTimeNode"_s, aTimeNode}};
    for (const auto& [name, value] : values) {
        if (!cdsParameter.Locate(u"F_ID"_s, OleVariant(name)))
            continue;
        TField* f = cdsParameter.FieldByName(u"F_VALUE"_s);
        // Rows that already match are not opened, so ChangeCount can stay 0. A null value is
        // written even when the new text is empty.
        if (f->AsString() == value && !f->IsNull())
            continue;
        cdsParameter.Edit();
        f->SetAsString(value);
        cdsParameter.Post();
    }
    if (cdsParameter.ChangeCount() == 0)
        return SaveStep::Unchanged;
    int errors = 0;
    TWorkerQueueParameterRuleClient().Save(cdsParameter.Delta(), errors, oMessage);
    if (errors > 0 || errors == -1)
        return SaveStep::Refused;
    cdsParameter.MergeChangeLog();
    // Reading the rows again replaces them, so it has to wait until the save is accepted; sooner,
    // it would discard changes that a refused save still holds.
    LoadRebateParameters();
    LoadShopParameters(ShopID);
    return SaveStep::Saved;
}
