/*
 * Loads the open and the locked periods from the server, turns them into list texts, and sends the
 * confirmed one back to be locked or unlocked. Reload fills the two datasets and Items reads the
 * one of the given mode. Confirm works only from the item's text, which Split takes apart again,
 * so Items and Split must agree on the "->" separator.
 */
#include "DayLockLogic.h"

#include "MessageBox.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/DayLockRuleClient.h"

using namespace Qt::StringLiterals;

TDayLockLogic::TDayLockLogic()
{
    // Each pointer falls back to the object's own dataset when the lookup gives null, so the other
    // methods can dereference both without a test.
    m_free = CdsDataSet(&TCdsDSSM::cdsDayLockFreeTimes);
    m_used = CdsDataSet(&TCdsDSSM::cdsDayLockUsedTimes);
    if (!m_free)
        m_free = &m_ownFree;
    if (!m_used)
        m_used = &m_ownUsed;
}

void TDayLockLogic::Reload(const QString& aShopID, bool aIsUseDayReport)
{
    if (!aIsUseDayReport)
        return;
    TDayLockRuleClient proxy;
    m_free->SetData(proxy.GetWorkablenessDateTime(aShopID));
    m_used->SetData(proxy.GetDayLockDateTime(aShopID));
}

QStringList TDayLockLogic::Items(Mode aMode, const QDateTime& aNow) const
{
    QStringList items;
    TClientDataSet& rows = aMode == Mode::Lock ? *m_free : *m_used;
    if (!rows.Active())
        return items;
    // The dataset may be shared with other code, so the loop over it has to put the cursor back
    // where it was.
    const TBookmark at = rows.GetBookmark();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const TField* end = rows.FieldByName(u"F_DAYENDDATETIME");
        QString endText = end->AsString();
        // An open period without an end is shown as ending now, and that time is what Confirm
        // later sends. In Unlock mode a missing end stays empty.
        if (end->IsNull() && aMode == Mode::Lock)
            endText = aNow.toString(u"yyyy-MM-dd HH:mm:ss"_s);
        items << rows.FieldByName(u"F_DAYSTARTDATETIME")->AsString() + u" -> "_s + endText;
    }
    if (rows.BookmarkValid(at))
        rows.GotoBookmark(at);
    return items;
}

int TDayLockLogic::SelectedItem(Mode aMode, int aCount)
{
    if (aCount <= 0)
        return -1;
    // With 3 items, Lock selects index 2 and Unlock index 0.
    return aMode == Mode::Lock ? aCount - 1 : 0;
}

std::pair<QString, QString> TDayLockLogic::Split(const QString& aItem)
{
    // For "A -> B" the arrow is at 2: left(2) gives "A ", mid(4) gives " B", and trimming leaves
    // "A" and "B". Without an arrow the whole text becomes the start and the end is empty.
    const qsizetype arrow = aItem.indexOf(u"->"_s);
    if (arrow < 0)
        return {aItem.trimmed(), QString()};
    return {aItem.left(arrow).trimmed(), aItem.mid(arrow + 2).trimmed()};
}

bool TDayLockLogic::Confirm(Mode aMode, const QString& aItem, const QString& aShopID,
                            const QString& aUserID)
{
    const bool lock = aMode == Mode::Lock;
    if (!HasRight(lock ? 278 : 279)) {
        MsgBox(lock ? u"你没有日结的权限!"_s : u"你没有反日结的权限!"_s, MB::ICONINFORMATION);
        return false;
    }
    if (aItem.trimmed().isEmpty())
        return false;
    const auto [start, end] = Split(aItem);
    const QString what = lock ? u"日结"_s : u"反日结"_s;
    // The three-argument arg() fills its markers in one pass, so a percent sign inside an inserted
    // text is not taken for a marker.
    if (MsgBox(u"确认%1时间[%2 -> %3]的数据吗?"_s.arg(what, start, end),
               MB::ICONQUESTION | MB::YESNO | MB::DEFBUTTON2) != IDYES)
        return false;
    TDayLockRuleClient proxy;
    const bool done = lock ? proxy.LockData(aShopID, start, end, aUserID)
                           : proxy.UnlockData(aShopID, start, end, aUserID);
    MsgBox(QString(what).append(done ? u"成功!"_s : u"失败!"_s), MB::ICONINFORMATION);
    return done;
}
