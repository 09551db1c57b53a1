/*
 * Answers the hand-tag windows' questions by walking shared lists that are already in memory: what
 * number comes next, and whether a number, card or locker card is in use. The duplicate checks
 * share one row search, which leaves its cursor on the match so that the caller can name the other
 * tag or worker in its message. A check returns an empty text when it has no objection, and a list
 * that is not open raises none.
 */
#include "HandBrandLogic.h"

#include "CardReaders.h"

#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"

using namespace Qt::StringLiterals;

namespace {

// The first row of a shared list whose aKeyField equals aKey but whose F_ID is not aOwnID.
bool hblOther(TClientDataSet* TCdsDSSM::*aMember, const QString& aKeyField, const QString& aKey,
              const QString& aOwnID, TClientDataSet& oRow, const QString& aIdField = u"F_ID"_s)
{
    // An empty key matches nothing, so several tags may go without a card.
    TClientDataSet* rows = CdsDataSet(aMember);
    if (aKey.isEmpty() || !rows || !rows->Active() || !rows->FindField(aKeyField))
        return false;
    // The walk moves oRow, so the shared list keeps its own current row.
    oRow.CloneCursor(rows, true);
    for (oRow.First(); !oRow.Eof(); oRow.Next()) {
        // With an empty aOwnID no row is left out; otherwise a tag being edited would collide with
        // itself.
        if (oRow.FieldByName(aKeyField)->AsString() == aKey &&
            (aOwnID.isEmpty() || oRow.FieldByName(aIdField)->AsString() != aOwnID))
            return true;
    }
    return false;
}

} // namespace

bool THandBrandLogic::NextShowID(const QString& aShowID, bool aSkip4, QString& oNext)
{
    oNext.clear();
    const QString text = aShowID.trimmed();
    bool ok = !text.isEmpty();
    // isDigit also accepts digits of other scripts, hence the ASCII limit. A sign or a decimal
    // point fails here too.
    for (QChar c : text)
        ok = ok && c.isDigit() && c.unicode() < 128;
    // toLongLong clears ok when the digits exceed 64 bits.
    const qlonglong n = ok ? text.toLongLong(&ok) : 0;
    if (!ok)
        return false;
    qlonglong next = n + 1;
    // With aSkip4, "039" tries 40, passes over all of 40 to 49 and stops at 50, which is padded to
    // "050".
    while (aSkip4 && QString::number(next).contains(u'4'))
        ++next;
    // Padding never shortens: "009" gives "010", while "99" gives "100".
    oNext = QString::number(next).rightJustified(text.size(), u'0');
    return true;
}

QString THandBrandLogic::ShowIDTaken(const QString& aShowID, const QString& aOwnID)
{
    TClientDataSet row;
    if (!hblOther(&TCdsDSSM::cdsHandBrand, u"F_SHOWID"_s, aShowID, aOwnID, row))
        return {};
    const QString card = row.FieldByName(u"F_CARDID"_s)->AsString();
    return u"手牌号:"_s + aShowID + u"已经存在！"_s +
           (card.isEmpty() ? u"卡号为空"_s : u"对应的卡号为:"_s + card);
}

QString THandBrandLogic::CardTaken(const QString& aCardID, const QString& aOwnID)
{
    TClientDataSet row;
    if (hblOther(&TCdsDSSM::cdsHandBrand, u"F_CARDID"_s, aCardID, aOwnID, row)) {
        const QString show = row.FieldByName(u"F_SHOWID"_s)->AsString();
        return u"卡号:"_s + aCardID + u"已经存在！"_s +
               (show.isEmpty() ? u"编号为空"_s : u"对应的手牌号为:"_s + show);
    }
    TClientDataSet worker;
    // Worker rows have ids of their own, so no tag id is passed to leave one out.
    if (hblOther(&TCdsDSSM::cdsWorkerNameList, u"F_CARDID"_s, aCardID, QString(), worker))
        return u"卡号:"_s + aCardID + u"已经被员工占用！工号为:"_s +
               worker.FieldByName(u"F_ID"_s)->AsString();
    return {};
}

QString THandBrandLogic::CabinetCardTaken(const QString& aCardID, const QString& aOwnID)
{
    TClientDataSet row;
    if (!hblOther(&TCdsDSSM::cdsHandBrand, u"F_CABINETLOCKCARDID"_s, aCardID, aOwnID, row))
        return {};
    return u"锁柜号码已经被手牌【"_s + row.FieldByName(u"F_SHOWID"_s)->AsString() + u"】使用"_s;
}

QString THandBrandLogic::CardLengthError(const QString& aCardID)
{
    if (aCardID.isEmpty() || aCardID.size() == 10)
        return {};
    return u"您输入的卡号长度不正确,请核对,卡号长度应该为10位数!"_s;
}

QString THandBrandLogic::ReadCabinetCard()
{
    const int type = gShopWorkerQueueParameter.CabinetLockType;
    return ReadCabinetCardByType(type, type == 3);
}
