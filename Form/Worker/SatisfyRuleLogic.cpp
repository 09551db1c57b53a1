#include "SatisfyRuleLogic.h"

#include "AppInfo.h"
#include "Currency.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedMemoryDataUnt.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/CardTypeRuleClient.h"
#include "proxies/GoodsRuleClient.h"
#include "proxies/PKScoreRuleClient.h"
#include "proxies/SatisfyCardRuleClient.h"

#include <QSet>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The item tables whose keys the PK rules take.
constexpr int kGoodsScoreTable = 122;
constexpr int kSupplementScoreTable = 123;

QString quoted(QString aText)
{
    return u'\'' + aText.replace(u'\'', u"''"_s) + u'\'';
}

// Whether the record differs from what was loaded: a new row always does.
bool changed(TClientDataSet& aRecord)
{
    if (aRecord.ChangeCount() == 0)
        return false;
    for (aRecord.First(); !aRecord.Eof(); aRecord.Next()) {
        if (aRecord.UpdateStatus() != usModified)
            return true;
        for (int f = 0; f < aRecord.FieldCount(); ++f) {
            const TField* field = aRecord.Field(f);
            if (field->FieldKind() == fkData && field->Value() != field->OldValue())
                return true;
        }
    }
    return false;
}

} // namespace

// ---- the picker ----

TRuleItemPicker::TRuleItemPicker()
    : Available(u"cdsVGoodsHeadShipDeduct"_s), Clone(u"cdsGoodsClone"_s)
{
    Available.SetFilterOptions(foCaseInsensitive);
}

void TRuleItemPicker::Load(const OleVariant& aItems)
{
    Clone.SetData(aItems);
    Restore();
}

void TRuleItemPicker::Restore()
{
    Available.SetFiltered(false);
    Available.SetData(Clone.Data());
    FilterItemList(m_filter);
}

void TRuleItemPicker::FilterItemList(const QString& aText)
{
    m_filter = aText;
    const QString pattern = quoted(u'%' + aText + u'%');
    Available.SetFilter(
        aText.isEmpty() ? u"1=1"_s : u"F_ID like "_s + pattern + u" or F_Name like "_s + pattern);
    Available.SetFiltered(true);
    Available.First();
}

void TRuleItemPicker::AddPickedItem(const QString& aName)
{
    if (!Chosen.contains(aName))
        Chosen << aName;
    if (!Available.IsEmpty())
        Available.Delete();
}

void TRuleItemPicker::AddFirst()
{
    if (Available.IsEmpty())
        return;
    Available.First();
    AddPickedItem(Available.FieldByName(u"F_NAME"_s)->AsString());
}

void TRuleItemPicker::AddAll()
{
    while (!Available.IsEmpty())
        AddFirst();
}

void TRuleItemPicker::ReturnPickedItem(const QString& aName)
{
    TClientDataSet look;
    look.CloneCursor(&Clone, true);
    if (!look.Locate(u"F_NAME"_s, OleVariant(aName)))
        return;
    Available.Append();
    for (int f = 0; f < look.FieldCount(); ++f) {
        if (TField* to = Available.FindField(look.Field(f)->FieldName()))
            to->SetValue(look.Field(f)->Value());
    }
    Available.Post();
}

void TRuleItemPicker::ReturnFirst()
{
    if (!Chosen.isEmpty())
        ReturnChosen(Chosen.first());
}

void TRuleItemPicker::ReturnChosen(const QString& aName)
{
    if (!Chosen.removeOne(aName))
        return;
    ReturnPickedItem(aName);
}

void TRuleItemPicker::ReturnAll()
{
    Chosen.clear();
    Restore();
    PruneTakenItems(false);
}

bool TRuleItemPicker::IsItemFree(const QString& aName, bool aCountSelf)
{
    TClientDataSet look;
    look.CloneCursor(&Available, true);
    if (!look.Locate(u"F_NAME"_s, OleVariant(aName)) || !Rules)
        return true;
    const QString id = look.FieldByName(u"F_ID"_s)->AsString();
    for (const QStringList& rule : Rules(aCountSelf)) {
        if (rule.contains(id))
            return false;
    }
    return true;
}

// Each row is judged by its own item: of two items of one name only the taken one goes.
void TRuleItemPicker::PruneTakenItems(bool aCountSelf)
{
    if (!Rules)
        return;
    QSet<QString> taken;
    for (const QStringList& rule : Rules(aCountSelf))
        for (const QString& id : rule)
            taken.insert(id);
    if (taken.isEmpty())
        return;
    Available.DisableControls();
    Available.First();
    while (!Available.Eof()) {
        if (taken.contains(Available.FieldByName(u"F_ID"_s)->AsString()))
            Available.Delete();
        else
            Available.Next();
    }
    Available.First();
    Available.EnableControls();
}

void TRuleItemPicker::ChooseIds(const QStringList& aIds)
{
    Chosen.clear();
    TClientDataSet look;
    look.CloneCursor(&Clone, true);
    for (const QString& id : aIds) {
        if (!look.Locate(u"F_ID"_s, OleVariant(id)))
            continue;
        const QString name = look.FieldByName(u"F_NAME"_s)->AsString();
        if (!Chosen.contains(name))
            Chosen << name;
    }
}

QString TRuleItemPicker::IdOfName(const QString& aName) const
{
    TClientDataSet look;
    look.CloneCursor(const_cast<TClientDataSet*>(&Clone), true);
    return look.Locate(u"F_NAME"_s, OleVariant(aName)) ? look.FieldByName(u"F_ID"_s)->AsString()
                                                       : QString();
}

QStringList TRuleItemPicker::ChosenIds() const
{
    QStringList ids;
    for (const QString& name : Chosen) {
        if (const QString id = IdOfName(name); !id.isEmpty())
            ids << id;
    }
    return ids;
}

QStringList RuleItemIds(const QString& aContactItem)
{
    QStringList ids;
    for (const QString& part : aContactItem.trimmed().split(u'&')) {
        if (const QString id = part.trimmed(); !id.isEmpty())
            ids << id;
    }
    return ids;
}

QString RuleItemNames(const QString& aContactItem)
{
    TClientDataSet* goods = CdsDataSet(&TCdsDSSM::cdsVGoods);
    if (!goods || !goods->Active())
        return {};
    TClientDataSet look;
    look.CloneCursor(goods, true);
    QStringList names;
    for (const QString& id : RuleItemIds(aContactItem)) {
        if (look.Locate(u"F_ID"_s, OleVariant(id)))
            names << look.FieldByName(u"F_NAME"_s)->AsString();
    }
    return names.join(u',');
}

// ---- the satisfaction-card editor ----

TSatisfyCardEditLogic::TSatisfyCardEditLogic() : Record(u"cdsSatisfyCard"_s)
{
    Picker.Rules = [this](bool aCountSelf) { return takenBy(aCountSelf); };
}

// The rules of the same opinion take their items: the edited rule itself only when counted.
// (Putting every chosen item back must offer the rule's own items again, with or without an
// opinion.)
QList<QStringList> TSatisfyCardEditLogic::takenBy(bool aCountSelf) const
{
    QList<QStringList> taken;
    if (!Rules || !Rules->Active())
        return taken;
    const QString opinion = Record.Active() && !Record.IsEmpty()
                                ? Record.FieldByName(u"F_EFFECT"_s)->AsString()
                                : QString();
    TClientDataSet walk;
    walk.CloneCursor(Rules, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        if (walk.FieldByName(u"F_EFFECT"_s)->AsString() != opinion)
            continue;
        if (!aCountSelf && !m_id.isEmpty() && walk.FieldByName(u"F_ID"_s)->AsString() == m_id)
            continue;
        taken << RuleItemIds(walk.FieldByName(u"F_CONTACTITEM"_s)->AsString());
    }
    return taken;
}

void TSatisfyCardEditLogic::SetID(const QString& aID)
{
    m_id = aID;
    Picker.Chosen.clear();
    Picker.Load(TGoodsRuleClient().GetVGoodsHeadShipDeductByIsSale(ShopID));
    Record.SetData(TSatisfyCardRuleClient().GetByID(m_id));
    if (!m_id.isEmpty() && !Record.IsEmpty()) {
        Picker.ChooseIds(RuleItemIds(Record.FieldByName(u"F_CONTACTITEM"_s)->AsString()));
        Picker.PruneTakenItems(true);
        return;
    }
    Record.Append();
    if (!ShopID.isEmpty())
        Record.FieldByName(u"F_SHOPID"_s)->SetAsString(ShopID);
    Record.FieldByName(u"F_MONEY"_s)->SetAsCurrency(Currency());
}

void TSatisfyCardEditLogic::OpinionChanged()
{
    Picker.Chosen.clear();
    Picker.Restore();
    Picker.PruneTakenItems(true);
}

TRuleSave TSatisfyCardEditLogic::Save(QString& oMessage, QString& oFocus)
{
    if (Record.State() == dsEdit || Record.State() == dsInsert)
        Record.Post();
    Record.First();
    if (Record.FieldByName(u"F_ID"_s)->AsString().trimmed().isEmpty()) {
        oMessage = u"编号不能为空！"_s;
        oFocus = u"F_ID"_s;
        return TRuleSave::Refused;
    }
    if (Picker.Chosen.isEmpty()) {
        oMessage = u"已选项目不能为空！\r如要删除全部项目,请在浏览界面删除！"_s;
        return TRuleSave::Refused;
    }
    const QString items = Picker.ChosenIds().join(u'&');
    if (Record.FieldByName(u"F_CONTACTITEM"_s)->AsString() != items) {
        Record.Edit();
        Record.FieldByName(u"F_CONTACTITEM"_s)->SetAsString(items);
        Record.Post();
    }
    if (!changed(Record))
        return TRuleSave::NothingToSave;
    int errors = 0;
    TSatisfyCardRuleClient().Save(Record.Delta(), errors, oMessage);
    if (errors > 0)
        return TRuleSave::Failed;
    if (m_id.isEmpty())
        SetID({});
    else
        Record.MergeChangeLog();
    return TRuleSave::Saved;
}

// ---- the PK item editor ----

QStringList PKClockTypes()
{
    return {u"排钟"_s, u"点钟"_s, u"加钟"_s, u"加班"_s};
}

TGoodsScoreRuleEditLogic::TGoodsScoreRuleEditLogic() : Record(u"cdsGoodsScoreRule"_s)
{
    Picker.Rules = [this](bool aCountSelf) { return takenBy(aCountSelf); };
    NewKey = [] { return TAutoIDRuleClient().GetNewStringIDByShop(kGoodsScoreTable, gShopID); };
}

// With a clock type the rules of that type take their items, or every rule when the rule
// itself is not counted; without one the rules of no clock type.
QList<QStringList> TGoodsScoreRuleEditLogic::takenBy(bool aCountSelf) const
{
    QList<QStringList> taken;
    if (!Rules || !Rules->Active())
        return taken;
    TClientDataSet walk;
    walk.CloneCursor(Rules, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        const QString type = walk.FieldByName(u"F_ClockType"_s)->AsString();
        if (ClockType.isEmpty() ? !type.isEmpty() : (aCountSelf && type != ClockType))
            continue;
        taken << RuleItemIds(walk.FieldByName(u"F_GoodsID"_s)->AsString());
    }
    return taken;
}

void TGoodsScoreRuleEditLogic::SetID(const QString& aID)
{
    m_id = aID;
    Picker.Chosen.clear();
    Picker.Load(TGoodsRuleClient().GetVGoodsHeadShipDeductByIsSale(ShopID));
    Record.SetData(TPKScoreRuleClient().GetGoodsScoreByID(m_id));
    if (m_id.isEmpty() || Record.IsEmpty()) {
        m_id.clear();
        return;
    }
    ClockType = Record.FieldByName(u"F_ClockType"_s)->AsString();
    Score = Record.FieldByName(u"F_Score"_s)->AsCurrency().toString();
    Picker.ChooseIds(RuleItemIds(Record.FieldByName(u"F_GoodsID"_s)->AsString()));
    Picker.PruneTakenItems(true);
}

void TGoodsScoreRuleEditLogic::ClockTypeChanged(const QString& aClockType)
{
    ClockType = aClockType;
    Picker.Chosen.clear();
    Picker.Restore();
    Picker.PruneTakenItems(true);
}

// The loaded rule takes the first chosen item; every further item is a rule of its own.
TRuleSave TGoodsScoreRuleEditLogic::Save(QString& oMessage, QString& oFocus)
{
    if (ClockType.isEmpty()) {
        oMessage = u"钟态不能为空！"_s;
        oFocus = u"cbbClockType"_s;
        return TRuleSave::Refused;
    }
    if (Score.trimmed().isEmpty()) {
        oMessage = u"奖励积分不能为空！"_s;
        oFocus = u"edtScore"_s;
        return TRuleSave::Refused;
    }
    const std::optional<Currency> parsed = Currency::parse(Score.trimmed());
    if (!parsed) {
        oMessage = u"奖励积分不是有效的数值！"_s;
        oFocus = u"edtScore"_s;
        return TRuleSave::Refused;
    }
    if (Picker.Chosen.isEmpty()) {
        oMessage = u"已选项目不能为空！\r如要删除全部项目,请在浏览界面删除！"_s;
        return TRuleSave::Refused;
    }
    const QStringList ids = Picker.ChosenIds();
    Record.First();
    for (int i = 0; i < ids.size(); ++i) {
        const bool loaded = i == 0 && !m_id.isEmpty() && !Record.IsEmpty();
        if (loaded) {
            Record.Edit();
        } else {
            Record.Append();
            Record.FieldByName(u"F_ID"_s)->SetAsString(NewKey());
            if (!ShopID.isEmpty())
                Record.FieldByName(u"F_SHOPID"_s)->SetAsString(ShopID);
        }
        Record.FieldByName(u"F_GoodsID"_s)->SetAsString(ids[i]);
        Record.FieldByName(u"F_ClockType"_s)->SetAsString(ClockType);
        Record.FieldByName(u"F_Score"_s)->SetAsCurrency(*parsed);
        Record.Post();
    }
    if (!changed(Record))
        return TRuleSave::NothingToSave;
    int errors = 0;
    TPKScoreRuleClient().SaveGoodsScore(Record.Delta(), errors, oMessage);
    if (errors > 0) {
        // The rows of this save are made again at the next one.
        Record.CancelUpdates();
        return TRuleSave::Failed;
    }
    if (m_id.isEmpty()) {
        SetID({});
    } else {
        Record.MergeChangeLog();
        SetID(m_id);
    }
    return TRuleSave::Saved;
}

// ---- the browse windows' calls ----

namespace SatisfyRules {

OleVariant SatisfyCards(const QString& aShopID)
{
    return TSatisfyCardRuleClient().GetByShopID(aShopID);
}

bool DeleteSatisfyCard(const QString& aID, QString& oMessage)
{
    return TSatisfyCardRuleClient().DeleteByID(aID, oMessage);
}

void PushSatisfyCards()
{
    TSharedMemoryDataRule::PushSatisfyCardToMemoryData();
}

OleVariant GoodsScores(const QString& aShopID)
{
    return TPKScoreRuleClient().GetGoodsScoreByShopID(aShopID);
}

bool DeleteGoodsScore(const QString& aID, QString& oMessage)
{
    return TPKScoreRuleClient().DeleteGoodsScoreByID(aID, oMessage);
}

OleVariant SupplementScores(const QString& aShopID)
{
    return TPKScoreRuleClient().GetSupplementScoreByShopID(aShopID);
}

OleVariant CardTypes()
{
    return TCardTypeRuleClient().GetByState(0);
}

QString NewSupplementKey()
{
    return TAutoIDRuleClient().GetNewStringIDByShop(kSupplementScoreTable, gShopID);
}

bool SupplementRuleExists(const QString& aShopID, const QString& aCardTypeID)
{
    return TPKScoreRuleClient().CheckExist(aShopID, aCardTypeID);
}

void SaveSupplementScores(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    TPKScoreRuleClient().SaveSupplementScore(aDelta, oErrorCount, oMessage);
}

bool DeleteSupplementScore(const QString& aID, QString& oMessage)
{
    return TPKScoreRuleClient().DeleteSupplementScoreByID(aID, oMessage);
}

} // namespace SatisfyRules
