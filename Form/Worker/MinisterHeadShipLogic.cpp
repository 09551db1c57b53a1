/*
 * Joins, edits and saves recommendation headships and their per-shop mapping to worker headships,
 * with the server reached through THeadShipRuleClient. The browse logic builds its own rows from
 * the shop's mapping, the shared headship list and the headships themselves. The edit logic holds
 * one headship and its mapping as two data sets that log their changes, beside a list of worker
 * headships still free in the shop. MapIn and MapOut move entries between mapping and free list,
 * and Save sends both change logs in one call. SetID must run before anything is mapped or saved,
 * because the constructor fills just the lists.
 */
#include "MinisterHeadShipLogic.h"

#include "DefineUnt.h"
#include "datamodules/BaseDSSMUnt.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/HeadShipRuleClient.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;
using HeadShipLists::THeadShipEntry;

namespace {

// A field the packet lacks reads as empty, just like a blank value, so callers need no check of
// their own. Trimming lets padded keys match: "01 " and "01" compare equal.
QString textOf(TClientDataSet& aRows, const QString& aField)
{
    TField* f = aRows.FindField(aField);
    return f ? f->AsString().trimmed() : QString();
}

// Asked for a headship not typed yet: a key no row carries, so the reads answer their empty
// packets to append to.
const QString kNoKey = QStringLiteral("\x01");

// An insert or edit that is not posted yet is seen here by its state, apart from the changes
// counted in the log.
bool editing(const TClientDataSet& aRows)
{
    return aRows.State() == dsEdit || aRows.State() == dsInsert;
}

} // namespace

void TMinisterHeadShipBrowseLogic::Load(const QString& aShop)
{
    TClientDataSet mapping;
    mapping.SetData(THeadShipRuleClient().GetAllMinisterHeadShip(aShop));
    QHash<QString, QString> names;
    if (BaseDSSM && BaseDSSM->cdsT_HEADSHIP)
        names = NamesByID(*BaseDSSM->cdsT_HEADSHIP);
    // Worker headship names are grouped by recommendation headship id, in mapping order. If rows
    // map 01 and 02 to R1, the R1 row later shows both names joined by a comma.
    QHash<QString, QStringList> mapped;
    if (mapping.Active()) {
        for (mapping.First(); !mapping.Eof(); mapping.Next()) {
            const QString id = textOf(mapping, u"F_HEADSHIPID"_s);
            mapped[textOf(mapping, u"F_MINISTERHEADSHIPID"_s)] << names.value(id);
        }
    }
    TClientDataSet headships;
    headships.SetData(THeadShipRuleClient().GetAllHeadShipBytype(1, true));

    // The list's own rows: the headship's fields the grid shows with the joined names.
    m_rows.ClearFields();
    // Load runs again on the same data set, so the old definitions go before the new ones are
    // added; otherwise each field would be defined twice.
    m_rows.FieldDefs().clear();
    m_rows.AddFieldDef(u"F_ID"_s, ftString, 10);
    m_rows.AddFieldDef(u"F_NAME"_s, ftString, 20);
    m_rows.AddFieldDef(u"F_MINISTERIDLIST"_s, ftString, 100);
    m_rows.AddFieldDef(u"F_ORDERINDEX"_s, ftInteger);
    m_rows.AddFieldDef(u"F_AVAILABLE"_s, ftInteger);
    m_rows.CreateDataSet();
    if (headships.Active()) {
        for (headships.First(); !headships.Eof(); headships.Next()) {
            const QString id = textOf(headships, u"F_ID"_s);
            m_rows.AppendRecord({OleVariant(id), OleVariant(textOf(headships, u"F_NAME"_s)),
                                 OleVariant(mapped.value(id).join(u',')),
                                 OleVariant(headships.FieldByName(u"F_ORDERINDEX"_s)->AsInteger()),
                                 OleVariant(headships.FieldByName(u"F_AVAILABLE"_s)->AsInteger())});
        }
    }
    // The appended rows become the unchanged base of the data set, so a freshly loaded list
    // carries no pending inserts.
    m_rows.MergeChangeLog();
    // Set on each Load because the fields were built anew above. A displayed 1 becomes a tick and
    // other values show blank, while non-display text keeps the stored number.
    m_rows.FieldByName(u"F_AVAILABLE"_s)->OnGetText = [](TField& aField, QString& aText,
                                                         bool aDisplay) {
        aText = aDisplay ? (aField.AsInteger() == 1 ? u"√"_s : QString()) : aField.AsString();
    };
    m_rows.First();
}

// Works on the row the grid's data set stands on. With no rows it returns false without calling
// the server and leaves oMessage untouched. The rows are not reloaded here.
bool TMinisterHeadShipBrowseLogic::DeleteCurrent(QString& oMessage)
{
    if (!HasRows())
        return false;
    return THeadShipRuleClient().DeleteMinisterHeadShipIDByID(textOf(m_rows, u"F_ID"_s), oMessage);
}

void TMinisterHeadShipBrowseLogic::ReloadShared()
{
    if (BaseDSSM && BaseDSSM->cdsT_HEADSHIP)
        BaseDSSM->cdsT_HEADSHIP->SetData(TBaseInfoRuleClient().GetAll(T_HEADSHIP, true, false));
}

TMinisterHeadShipEditLogic::TMinisterHeadShipEditLogic(const QString& aShop) : m_shop(aShop)
{
    TClientDataSet* shared = BaseDSSM ? BaseDSSM->cdsT_HEADSHIP : nullptr;
    // The order matters: loadFree picks from m_workerHeadships, so that list has to be filled
    // first.
    m_workerHeadships = HeadShipLists::Entries(shared, 0);
    m_nameList = HeadShipLists::NameList(shared);
    loadFree();
}

// Read from the record and not from m_id, because m_id stays empty for a new headship while its
// key is being typed into F_ID.
QString TMinisterHeadShipEditLogic::key() const
{
    return textOf(const_cast<TClientDataSet&>(m_headship), u"F_ID"_s);
}

// Rebuilds the free list as the worker headships minus those the shop has already mapped, keeping
// their order. With 01, 02 and 03 known and 02 taken, 01 and 03 remain. It reads the server's
// state, so mapping changes not saved yet are not considered.
void TMinisterHeadShipEditLogic::loadFree()
{
    TClientDataSet taken;
    taken.SetData(THeadShipRuleClient().GetAllMinisterHeadShipByShopID(m_shop));
    QStringList held;
    if (taken.Active())
        for (taken.First(); !taken.Eof(); taken.Next())
            held << textOf(taken, u"F_HEADSHIPID"_s);
    m_free.clear();
    for (const THeadShipEntry& e : m_workerHeadships)
        if (!held.contains(e.id))
            m_free.push_back(e);
}

// Replaces both data sets, dropping changes they still held. An empty id leaves the headship in
// insert state with its defaults, and that state lasts until Save posts it.
void TMinisterHeadShipEditLogic::SetID(const QString& aID)
{
    m_id = aID.trimmed();
    m_headship.SetData(THeadShipRuleClient().GetHeadShipByID(m_id.isEmpty() ? kNoKey : m_id));
    m_mapping.SetData(
        THeadShipRuleClient().GetMinisterHeadShipByID(m_id.isEmpty() ? kNoKey : m_id, m_shop));
    if (!m_headship.Active())
        m_headship.Open();
    if (!m_mapping.Active())
        m_mapping.Open();
    if (!m_id.isEmpty())
        return;
    m_headship.Append();
    const std::pair<const char16_t*, int> defaults[] = {
        {u"F_ISQUEUE", 0},      {u"F_ATTENDANCE", 0},     {u"F_ISNAMEDPRIOR", 0},
        {u"F_ISNAMEDSTOP", 0},  {u"F_ISOVERTIMESTOP", 0}, {u"F_IsOverTimeForEarlyWork", 1},
        {u"F_ORDERINDEX", 999}, {u"F_AVAILABLE", 1},      {u"F_TYPE", 1}};
    // A default whose field is not in the packet is skipped instead of failing.
    for (const auto& [field, value] : defaults)
        if (TField* f = m_headship.FindField(field))
            f->SetAsInteger(value);
}

bool TMinisterHeadShipEditLogic::MappingChanged() const
{
    return editing(m_mapping) || m_mapping.ChangeCount() > 0;
}

QString TMinisterHeadShipEditLogic::ShopLockHint() const
{
    return u"请先保存"_s + m_shop + u"店数据在操作其他店数据"_s;
}

bool TMinisterHeadShipEditLogic::SetShop(const QString& aShop)
{
    // Choosing the same shop again succeeds without a reload, so unsaved mapping rows survive it.
    if (aShop.trimmed() == m_shop)
        return true;
    if (MappingChanged())
        return false;
    // The shop is switched first because both the free list and the mapping read below use m_shop.
    m_shop = aShop.trimmed();
    loadFree();
    m_mapping.SetData(
        THeadShipRuleClient().GetMinisterHeadShipByID(m_id.isEmpty() ? kNoKey : m_id, m_shop));
    return true;
}

TMinisterHeadShipEditLogic::KeyCheck TMinisterHeadShipEditLogic::CheckKey(const QString& aKey)
{
    const QString typed = aKey.trimmed();
    if (typed.isEmpty())
        return KeyCheck::Empty;
    // With a headship already loaded by id the key is accepted without asking the server; the
    // lookup below serves new ones.
    if (!m_id.isEmpty())
        return KeyCheck::Free;
    TClientDataSet found;
    found.SetData(THeadShipRuleClient().GetHeadShipByID(typed));
    if (!found.Active() || found.RecordCount() == 0)
        return KeyCheck::Free;
    if (found.FieldByName(u"F_TYPE"_s)->AsInteger() != 1)
        return KeyCheck::WorkerHeadship;
    SetID(typed);
    return KeyCheck::Existing;
}

QList<THeadShipEntry> TMinisterHeadShipEditLogic::Mapped() const
{
    QHash<QString, QString> names;
    if (BaseDSSM && BaseDSSM->cdsT_HEADSHIP)
        names = NamesByID(*BaseDSSM->cdsT_HEADSHIP);
    QList<THeadShipEntry> out;
    TClientDataSet walk;
    // The clone has its own position, so listing the rows does not move the current record of
    // m_mapping.
    walk.CloneCursor(const_cast<TClientDataSet*>(&m_mapping), true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        const QString id = textOf(walk, u"F_HEADSHIPID"_s);
        // A headship missing from the list keeps its id as name.
        out.push_back({id, names.value(id, id)});
    }
    return out;
}

// Goes through the ids from last to first, so 01, 03 is appended as 03, 01. An id not in the free
// list is skipped, which also covers a repeated id, since its first pass removed the entry.
void TMinisterHeadShipEditLogic::MapIn(const QStringList& aHeadShipIDs)
{
    for (auto it = aHeadShipIDs.crbegin(); it != aHeadShipIDs.crend(); ++it) {
        const auto at = std::find_if(m_free.begin(), m_free.end(),
                                     [&](const THeadShipEntry& e) { return e.id == *it; });
        if (at == m_free.end())
            continue;
        m_mapping.Append();
        m_mapping.FieldByName(u"F_MINISTERHEADSHIPID"_s)->SetAsString(key());
        m_mapping.FieldByName(u"F_HEADSHIPID"_s)->SetAsString(at->id);
        if (!m_shop.isEmpty())
            m_mapping.FieldByName(u"F_SHOPID"_s)->SetAsString(m_shop);
        m_mapping.Post();
        // Erased last, because the entry behind the iterator supplies the id written above.
        m_free.erase(at);
    }
}

// An id without a mapping row is skipped. Freed entries go to the end of the free list, not back
// to their former place, and one unknown to the worker list uses its id as name.
void TMinisterHeadShipEditLogic::MapOut(const QStringList& aHeadShipIDs)
{
    for (auto it = aHeadShipIDs.crbegin(); it != aHeadShipIDs.crend(); ++it) {
        if (!m_mapping.Locate(u"F_HEADSHIPID"_s, OleVariant(*it)))
            continue;
        m_mapping.Delete();
        const auto known = std::find_if(m_workerHeadships.cbegin(), m_workerHeadships.cend(),
                                        [&](const THeadShipEntry& e) { return e.id == *it; });
        m_free.push_back(known == m_workerHeadships.cend() ? THeadShipEntry{*it, *it} : *known);
    }
}

// The key and name checks come before any Post, so a failed check leaves the record in its edit
// state. After a refusal the change logs are kept, and the next Save sends them again.
TMinisterHeadShipEditLogic::SaveStep TMinisterHeadShipEditLogic::Save(QString& oMessage)
{
    oMessage.clear();
    if (key().isEmpty())
        return SaveStep::NoKey;
    if (textOf(m_headship, u"F_NAME"_s).isEmpty())
        return SaveStep::NoName;
    if (editing(m_headship))
        m_headship.Post();
    if (editing(m_mapping))
        m_mapping.Post();
    // Rows mapped before the key of a new headship was typed point at it now.
    for (m_mapping.First(); !m_mapping.Eof(); m_mapping.Next()) {
        if (textOf(m_mapping, u"F_MINISTERHEADSHIPID"_s) == key())
            continue;
        m_mapping.Edit();
        m_mapping.FieldByName(u"F_MINISTERHEADSHIPID"_s)->SetAsString(key());
        m_mapping.Post();
    }
    // A data set without changes is passed as a null value; when both are null the server is not
    // called.
    const OleVariant headshipDelta =
        m_headship.ChangeCount() > 0 ? m_headship.Delta() : OleVariant();
    const OleVariant mappingDelta = m_mapping.ChangeCount() > 0 ? m_mapping.Delta() : OleVariant();
    if (headshipDelta.isNull() && mappingDelta.isNull())
        return SaveStep::Unchanged;
    int errors = 0;
    THeadShipRuleClient().SaveMinisterHeadship(headshipDelta, mappingDelta, errors, oMessage);
    if (errors > 0 || errors == -1)
        return SaveStep::Refused;
    // Taken before SetID replaces the record that key() reads.
    const QString saved = key();
    // A new one saved: the editor starts the next new one; an edited one is read again.
    SetID(m_id.isEmpty() ? QString() : saved);
    // The queue and the other windows see the headship at once; the warning counts its name.
    TMinisterHeadShipBrowseLogic::ReloadShared();
    // Rebuilt after ReloadShared so that a new or renamed headship counts in the name list, and
    // before loadFree, which filters the worker list.
    TClientDataSet* shared = BaseDSSM ? BaseDSSM->cdsT_HEADSHIP : nullptr;
    m_workerHeadships = HeadShipLists::Entries(shared, 0);
    m_nameList = HeadShipLists::NameList(shared);
    loadFree();
    return SaveStep::Saved;
}
