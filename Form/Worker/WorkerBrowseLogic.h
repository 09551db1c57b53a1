#pragma once

#include "dataset/ClientDataSet.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QVariantMap>

class TTaskContext;

// What the worker list's load task reports (its "START" and "FINISH" as every task does).
namespace WorkerBrowseMsg {
enum : int
{
    Data = 210,
    Finish = 997,
    Start = 998,
    Failure = 999
};
} // namespace WorkerBrowseMsg

// The birthday range of the worker list, solar and lunar. The lunar bounds are the lunar
// dates of the two solar ones, held as ordinary dates (lunar year, month and day); a lunar
// date that no ordinary date can hold (the 30th of the second month) puts both on
// 2009-02-28, as the stored lunar birthdays do.
struct TWorkerBirthdayRange
{
    QDate Start, End;
    QDate LunarStart, LunarEnd;

    static TWorkerBirthdayRange Of(const QDate& aStart, const QDate& aEnd);
    // A birthday moved into the start's year (a year later when that lies before the start)
    // lies inside the range; the lunar one is moved within the lunar range the same way.
    // So a range from 20 December to 10 January takes 2 January.
    bool SolarPasses(const QDate& aBorn) const;
    bool LunarPasses(const QDate& aLunarBorn) const;
    bool Passes(const QDate& aBorn, const QDate& aLunarBorn) const
    {
        return SolarPasses(aBorn) || LunarPasses(aLunarBorn);
    }
};

// The worker list "职员管理": the selected shops' workers without the three choice rows, the
// figures computed per worker, the filters (departed, birthdays, anniversaries) and the
// commands that change a worker.
class TWorkerBrowseLogic
{
public:
    TWorkerBrowseLogic();

    // The choice rows ("男", "女", "随意") the server's worker lists carry.
    static bool IsPlaceholder(const QString& aWorkerNumber);

    // The load task: "START", the workers of param "ShopId" as message 210, "FINISH" in every
    // case; a server failure is reported as 999 and the list stays as it was.
    static void LoadDataSource(TTaskContext& aContext);
    static QVariantMap LoadParams(const QString& aShops)
    {
        return {{QStringLiteral("ShopId"), aShops}};
    }
    // The same synchronously (InitBirthdayDate): loads, takes and filters.
    void LoadNow(const QString& aShops, const QDate& aToday);

    // A worker packet into the list: the choice rows dropped, the headship and team names,
    // and per worker the seniority, days at work, leave days (aLeaves: the shared leave view,
    // may be null) and whether this month is his work anniversary. Then the filter.
    void TakeWorkers(const OleVariant& aData, const QDate& aToday, TClientDataSet* aLeaves,
                     TClientDataSet* aHeadships, TClientDataSet* aTeams);

    // The lists the "自动排班模板" and "技师房" columns name their ids from (F_ID, F_NAME);
    // null leaves those columns empty.
    TClientDataSet* DisposeOptions = nullptr;
    TClientDataSet* WorkerRooms = nullptr;
    // The rostering templates of a shop list ("001,002" or "'001','002'").
    static OleVariant DisposeOptionsOf(const QString& aShops);

    // The filter state; ApplyFilter puts it on the list.
    bool HideDeparted = true;     // "不显示离职人员": off shows every loaded row
    bool OnlyBirthday = false;    // "只显示生日在"
    bool OnlyAnniversary = false; // "过滤工龄周年"
    TWorkerBirthdayRange Birthdays;
    void ApplyFilter();
    // The numbers of this month's anniversary workers, each quoted after a ",".
    QString FilterWorkerYear() const;
    bool IsAnniversaryWorker(const QString& aNumber) const
    {
        return m_anniversary.contains(aNumber);
    }

    // The figures of one worker at aToday (for the list and its tests).
    struct TFigures
    {
        bool HasStart = false;
        int WorkingYears = 0; // whole years of 365.25 days
        int WorkerDays = 0;   // to the departure, else to today
        bool IsAnniversary = false;
    };
    static TFigures FiguresOf(const QDate& aStart, const QDate& aDeparture, const QDate& aToday);

    // The current worker's commands. A worker with an upload group while data upload is on
    // is not deleted here: the deletion is journalled for the head office and he stays.
    enum class DeleteOutcome
    {
        Journalled,
        HasQueueItems, // "技师本地已经有排钟项目,不能删除!"
        Deleted,
        Failed // oMessage: the server's text
    };
    DeleteOutcome DeleteCurrent(bool aDataUpLoad, QString& oMessage);
    // "推荐" / "取消推荐" of the current worker; false when the server refused.
    bool SetRecommended(bool aRecommended);

    TClientDataSet cdsWorker;

private:
    struct TFilterFields
    {
        const TClientDataSet* owner = nullptr;
        int count = 0;
        const TField* state = nullptr;
        const TField* id = nullptr;
        const TField* born = nullptr;
        const TField* lunarBorn = nullptr;
    };
    TFilterFields m_filterFields;
    QSet<QString> m_anniversary;
    QStringList m_anniversaryOrder;
};
