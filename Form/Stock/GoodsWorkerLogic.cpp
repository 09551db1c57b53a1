/*
 * Splits an item's queue technicians into those who can do it and those who cannot, and turns each
 * move between the lists into a row added to or deleted from cdsSkill. LoadItem reads technicians
 * and exceptions from the server and split builds both lists from them. The lists are for display
 * and are not saved; Save sends only the changes of cdsSkill. New exceptions carry temporary keys
 * until then.
 */
#include "GoodsWorkerLogic.h"

#include "AppInfo.h"
#include "MessageBox.h"
#include "proxies/GoodsRuleClient.h"
#include "proxies/WorkerSkillRuleClient.h"

using namespace Qt::StringLiterals;

namespace {

// The table number of the exceptions' keys.
constexpr int kSkillTable = 195;

const QStringList kWorkerFields = {u"F_WorkerID"_s,   u"F_ShowWORKERID"_s, u"F_WorkerNAME"_s,
                                   u"F_HEADSHIPID"_s, u"F_HEADSHIPNAME"_s, u"F_SEX"_s};

void makeList(TClientDataSet& aList)
{
    // The old definitions go first because split calls this for each item, and the same fields
    // would otherwise be added a second time.
    aList.Close();
    aList.ClearFields();
    aList.FieldDefs().clear();
    for (const QString& f : kWorkerFields)
        aList.AddFieldDef(f, ftString, f == u"F_SEX"_s ? 2 : 50);
    aList.CreateDataSet();
}

// A field the result lacks reads as empty text, so copyRow still gets a value for each column.
QString text(const TClientDataSet& aRows, const QString& aField)
{
    const TField* f = aRows.FindField(aField);
    return f ? f->AsString().trimmed() : QString();
}

// A hit also makes that technician's row the current one. The moves rely on this when they call
// Delete right after it.
bool has(TClientDataSet& aList, const QString& aWorkerID)
{
    return aList.Locate(u"F_WorkerID"_s, OleVariant(aWorkerID));
}

// The current row of aFrom appended to aTo (unless the technician is there already).
void copyRow(TClientDataSet& aFrom, TClientDataSet& aTo)
{
    const QString worker = text(aFrom, u"F_WorkerID"_s);
    if (has(aTo, worker))
        return;
    std::vector<OleVariant> values;
    for (const QString& f : kWorkerFields)
        values.push_back(OleVariant(text(aFrom, f)));
    aTo.AppendRecord(values);
}

} // namespace

TGoodsWorkerLogic::TGoodsWorkerLogic()
{
    makeList(cdsCan);
    makeList(cdsCannot);
}

bool TGoodsWorkerLogic::LoadGoods(const QString& aGoodsID)
{
    cdsGoods.SetData(TGoodsRuleClient().GetVByIsQueue(gShopID.trimmed()));
    return !aGoodsID.trimmed().isEmpty() && cdsGoods.Active() &&
           cdsGoods.Locate(u"F_ID"_s, OleVariant(aGoodsID.trimmed()));
}

void TGoodsWorkerLogic::LoadItem(const QString& aGoodsID)
{
    m_goodsID = aGoodsID.trimmed();
    const QString shop = gShopID.trimmed();
    TWorkerSkillRuleClient skills;
    // Without an item both sources are closed, so split leaves two empty lists and HasChanges
    // answers false.
    if (m_goodsID.isEmpty()) {
        cdsQueueWorker.Close();
        cdsSkill.Close();
    } else {
        cdsQueueWorker.SetData(skills.GetQueueByGoodsID(m_goodsID, shop));
        cdsSkill.SetData(skills.GetByUnGoodsIDAndShopId(m_goodsID, shop));
    }
    m_keys.Reset();
    split();
}

void TGoodsWorkerLogic::split()
{
    makeList(cdsCan);
    makeList(cdsCannot);
    if (!cdsQueueWorker.Active())
        return;
    for (cdsQueueWorker.First(); !cdsQueueWorker.Eof(); cdsQueueWorker.Next()) {
        const QString worker = text(cdsQueueWorker, u"F_WorkerID"_s);
        // One exception is enough to put a technician on the right. With technicians 1, 2 and 3
        // and an exception for 2, the left list gets 1 and 3 and the right one 2. If the
        // exceptions are not open, everybody goes left.
        const bool cannot =
            cdsSkill.Active() && cdsSkill.Locate(u"F_WORKERID"_s, OleVariant(worker));
        copyRow(cdsQueueWorker, cannot ? cdsCannot : cdsCan);
    }
    // Appending leaves the cursor on the last row added, so both lists are set back to their top.
    cdsCan.First();
    cdsCannot.First();
}

void TGoodsWorkerLogic::moveRight()
{
    const QString worker = text(cdsCan, u"F_WorkerID"_s);
    copyRow(cdsCan, cdsCannot);
    // An exception is added only if the technician has none yet. The row leaves cdsCan last,
    // because F_HEADSHIPID is still read from it while the exception is filled.
    if (cdsSkill.Active() && !cdsSkill.Locate(u"F_WORKERID"_s, OleVariant(worker))) {
        cdsSkill.Append();
        cdsSkill.FieldByName(u"F_ID"_s)->SetAsString(QString::number(m_keys.NextTemporary()));
        cdsSkill.FieldByName(u"F_WORKERID"_s)->SetAsString(worker);
        cdsSkill.FieldByName(u"F_HEADSHIPID"_s)->SetAsString(text(cdsCan, u"F_HEADSHIPID"_s));
        cdsSkill.FieldByName(u"F_unGOODSID"_s)->SetAsString(m_goodsID);
        cdsSkill.FieldByName(u"F_SHOPID"_s)->SetAsString(gShopID.trimmed());
        cdsSkill.Post();
    }
    if (has(cdsCan, worker))
        cdsCan.Delete();
}

void TGoodsWorkerLogic::moveLeft()
{
    const QString worker = text(cdsCannot, u"F_WorkerID"_s);
    copyRow(cdsCannot, cdsCan);
    // Being able to do the item is not stored as such; it is the lack of an exception, so this
    // move deletes one instead of writing anything.
    if (cdsSkill.Active() && cdsSkill.Locate(u"F_WORKERID"_s, OleVariant(worker)))
        cdsSkill.Delete();
    if (has(cdsCannot, worker))
        cdsCannot.Delete();
}

void TGoodsWorkerLogic::MoveRight()
{
    if (!cdsCan.IsEmpty())
        moveRight();
}

void TGoodsWorkerLogic::MoveAllRight()
{
    // The loop ends because each moveRight deletes the row it moved.
    while (!cdsCan.IsEmpty()) {
        cdsCan.First();
        moveRight();
    }
}

void TGoodsWorkerLogic::MoveLeft()
{
    if (!cdsCannot.IsEmpty())
        moveLeft();
}

void TGoodsWorkerLogic::MoveAllLeft()
{
    while (!cdsCannot.IsEmpty()) {
        cdsCannot.First();
        moveLeft();
    }
}

bool TGoodsWorkerLogic::MoveNumber(const QString& aShowID)
{
    const QString number = aShowID.trimmed();
    if (number.isEmpty() || !cdsCan.Locate(u"F_ShowWORKERID"_s, OleVariant(number)))
        return false;
    moveRight();
    return true;
}

bool TGoodsWorkerLogic::HasChanges() const
{
    // Only the exceptions count; rows added to or removed from the two display lists are not
    // changes to save.
    return cdsSkill.Active() && cdsSkill.ChangeCount() > 0;
}

bool TGoodsWorkerLogic::Save()
{
    if (!HasChanges())
        return true;
    const QString shop = gShopID.trimmed();
    // The final keys must be in the rows before Delta is taken, or the temporary ones would be
    // sent.
    m_keys.Issue(cdsSkill, u"F_ID"_s, TNewRowKeys::ShopStringIDs(kSkillTable, shop));
    int errors = 0;
    QString message;
    TWorkerSkillRuleClient().Save(cdsSkill.Delta(), errors, message);
    if (errors != 0) {
        MsgBox(u"保存信息时有错误产生，请检查！"_s + message, MB::ICONINFORMATION);
        return false;
    }
    // Makes the saved rows the new starting point; without it the next save would send the same
    // changes again.
    cdsSkill.MergeChangeLog();
    m_keys.Reset();
    return true;
}
