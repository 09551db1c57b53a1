#pragma once

#include "OleVariant.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

class TTaskContext;

// "会员消费统计": the parameters of the server's member statistics run, the run itself on a
// background task over a connection of its own (the server holds the call until the counts
// are done), its two journal rows and the list of earlier runs.
class TClientUsedStatLogic
{
public:
    // The operation the journal rows carry.
    static const QString& Operation();

    // The shop parameter DefaultTeaType as quoted parts ('a','b'); empty parts skipped.
    static QString TeaTypes(const QString& aDefaultTeaType);
    // The recommending headships ("'01','02'"), empty with none.
    static QString HeadshipIDs();

    // The journal row of a start ("会员数据统计开始,起始日期为:" start "->" end) and of an end
    // ("会员数据统计结束"), each saved at once; a save that fails is only logged.
    static void JournalStart(const QDate& aStart, const QDate& aEnd);
    static void JournalEnd();
    // The rows of earlier runs from aStart up to the day after aEnd, of the shop.
    static OleVariant Journal(const QDate& aStart, const QDate& aEnd, const QString& aShopID);

    enum Message
    {
        Start = 998,
        Failure = 999,
        Finish = 997
    };
    // The task's parameters: ShopID, StartDate, EndDate, TeaTypes, Headships.
    static QVariantMap TaskParams(const QString& aShopID, const QDate& aStart, const QDate& aEnd,
                                  const QString& aTeaTypes, const QString& aHeadships);
    // The task "RunStatistics": START, the server's run on a connection of its own (a
    // failure's text as Failure), FINISH always last.
    static void RunStatistics(TTaskContext& aContext);
    // "暂停统计(&T)": the server's stop, on a pooled connection.
    static void Stop();
};
