/*
 * Sorts the rows of a coupon delta into new scheme coupons and everything else, and checks the new
 * ones against T_TICKET. The check first gathers members per scheme and issue day from the delta
 * alone, then locks and queries once per pair. Several coupons for one member within one delta
 * therefore do not clash with each other, only with rows already stored.
 */
#include "ClientPromotionIssue.h"

#include "TimeKeeping.h"

#include "DateTime.h"
#include "Exception.h"
#include "dataset/DataPacket.h"
#include "store/Store.h"

#include <QDate>
#include <QSet>
#include <QSqlQuery>

#include <map>

using namespace Qt::StringLiterals;

namespace ClientPromotionIssue {

DeltaKinds kindsOf(const DataPacket& aTicketDelta)
{
    DeltaKinds kinds;
    const int scheme = aTicketDelta.fieldIndex(u"F_CLIENTPROMOTIONID");
    for (int r = 0; r < aTicketDelta.recordCount(); ++r) {
        const DataPacket::RecordStatus status = aTicketDelta.status(r);
        if (status != DataPacket::RecordStatus::Inserted &&
            status != DataPacket::RecordStatus::Modified &&
            status != DataPacket::RecordStatus::Deleted)
            continue;
        // A modified or deleted row counts as other even when it names a scheme; so does an
        // inserted row whose scheme is blank.
        const bool ofScheme = status == DataPacket::RecordStatus::Inserted && scheme >= 0 &&
                              !aTicketDelta.value(r, scheme).toString().trimmed().isEmpty();
        (ofScheme ? kinds.schemeCoupons : kinds.otherRows) = true;
    }
    return kinds;
}

void refuseSecondIssue(Store& store, const DataPacket& aTicketDelta)
{
    const int scheme = aTicketDelta.fieldIndex(u"F_CLIENTPROMOTIONID");
    if (scheme < 0)
        return;
    const int client = aTicketDelta.fieldIndex(u"F_CLIENTID");
    const int sent = aTicketDelta.fieldIndex(u"F_SENDDATE");
    // scheme + issue day -> the members the set gives coupons to.
    std::map<std::pair<QString, QDate>, QSet<QString>> issues;
    for (int r = 0; r < aTicketDelta.recordCount(); ++r) {
        if (aTicketDelta.status(r) != DataPacket::RecordStatus::Inserted)
            continue;
        const QString id = aTicketDelta.value(r, scheme).toString().trimmed();
        if (id.isEmpty())
            continue;
        QDate day;
        if (sent >= 0 && aTicketDelta.cellState(r, sent) == DataPacket::CellState::Value)
            day = aTicketDelta.value(r, sent).toDateTime().date();
        // A missing, null or unassigned send date counts as today by the server's clock.
        if (!day.isValid())
            day = Clock::currentDate();
        const QString member =
            client >= 0 ? aTicketDelta.value(r, client).toString().trimmed() : QString();
        issues[{id, day}].insert(member);
    }
    // The map iterates in key order, so two deltas sharing several schemes take their locks in the
    // same sequence and cannot block each other crosswise.
    for (const auto& [key, members] : issues) {
        const auto& [id, day] = key;
        TimeKeeping::lockKey(store, u"T_CLIENTPROMOTION"_s, id + u'@' + day.toString(Qt::ISODate));
        // Runs after the lock, over a half-open day: for 5 March, from 5 March 00:00 up to but
        // excluding 6 March 00:00, so any time of day matches.
        QSqlQuery q = store.exec(
            u"SELECT DISTINCT F_CLIENTID FROM T_TICKET WHERE F_CLIENTPROMOTIONID = ? AND "
            u"F_SENDDATE >= ? AND F_SENDDATE < ?"_s,
            {id, QDateTime(day, QTime(0, 0)), QDateTime(day.addDays(1), QTime(0, 0))});
        while (q.next()) {
            const QString member = q.value(0).toString().trimmed();
            if (members.contains(member))
                throw EDatabaseError(
                    u"充值促销方案[%1]今天已经给会员[%2]发过券，不能重复发放！"_s.arg(id, member));
        }
    }
}

} // namespace ClientPromotionIssue
