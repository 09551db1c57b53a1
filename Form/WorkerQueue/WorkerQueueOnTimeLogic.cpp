/*
 * Turns a typed search, the shop's display settings and the datasets of a change record into
 * values that can be sent or drawn without a widget. ParamsFromShop supplies the sizes and
 * switches, PositionsPerRow computes a count of the kind P holds, and BuildMatrix passes them to
 * the queue board's layout and then patches the title, the job numbers and the flags in the
 * result. SecondLine joins the short texts of a finished cell. Nothing is kept between calls.
 */
#include "WorkerQueueOnTimeLogic.h"

#include "ParameterRecord.h"
#include "QueueGrid.h"
#include "WorkerQueueQueryLogic.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace WorkerQueueOnTime {
namespace {

QString wotText(const TClientDataSet& aRow, QStringView aName)
{
    const TField* f = aRow.FindField(aName);
    return f && !f->IsNull() ? f->AsString() : QString();
}

// Every row of a dataset without moving its cursor or minding its filter.
template <class F> void wotEach(TClientDataSet* aData, F&& aStep)
{
    // A null or closed dataset counts as one without rows, so a source that was not loaded just
    // adds nothing to the maps in BuildMatrix.
    if (!aData || !aData->Active())
        return;
    TClientDataSet walk;
    walk.CloneCursor(aData, true);
    for (walk.First(); !walk.Eof(); walk.Next())
        aStep(walk);
}

} // namespace

TSearchLists SearchLists(const QString& aText,
                         const std::function<QString(const QString&)>& aArchivesOf)
{
    TSearchLists out;
    QStringList numbers;
    QStringList archives;
    for (const QString& piece : aText.split(u',')) {
        const QString number = piece.trimmed();
        if (number.isEmpty())
            continue;
        numbers << WorkerQueueQuery::Quoted(number);
        out.Searched.insert(number);
        const QString archive = aArchivesOf ? aArchivesOf(number) : QString();
        if (archive.isEmpty())
            archives = numbers;
        else
            archives << WorkerQueueQuery::Quoted(archive);
    }
    out.Numbers = numbers.join(u',');
    out.Archives = archives.join(u',');
    return out;
}

int PositionsPerRow(int aScreenWidth, int aColWidth, int aListWidth, int aPanelWidth,
                    int aOneRowsWorkerAmount)
{
    // Keeps the division below from dividing by zero; the fallback is raised to at least 1 as
    // well.
    if (aColWidth <= 0)
        return std::max(1, aOneRowsWorkerAmount);
    // A screen of 1920 with columns of 60, a list of 300 and a panel of 400 leaves 1100, which
    // gives 18 positions. A screen too narrow for one column gives 0 or less, and the next line
    // makes that 1.
    const int p = (aScreenWidth - aColWidth - aListWidth - 60 - aPanelWidth) / aColWidth;
    return std::max(1, p);
}

// P and After keep their defaults here, so the caller sets them for its screen and for the second
// matrix.
TMatrixParams ParamsFromShop()
{
    const TShopWorkerQueueParameter& s = gShopWorkerQueueParameter;
    TMatrixParams p;
    p.DefaultColWidth = s.DefaultColWidth > 0 ? s.DefaultColWidth : 60;
    p.DefaultRowHeight = s.DefaultRowHeight > 0 ? s.DefaultRowHeight : 40;
    p.IsGridShowTurns = s.IsGridShowTurns && s.WorkerQueueType != 1;
    p.IsGridShowFlag = s.IsGridShowFlag;
    p.IsGridShowSchedule = s.IsGridShowSchedule;
    return p;
}

TWorkerQueueLayout BuildMatrix(const TMatrixSources& aSources, const TMatrixParams& aParams)
{
    TWorkerQueueBoardParams board;
    board.DefaultColWidth = aParams.DefaultColWidth;
    board.DefaultRowHeight = aParams.DefaultRowHeight;
    board.OneRowsWorkerAmount = aParams.P;
    board.IsGridShowTurns = aParams.IsGridShowTurns;
    board.IsGridShowSchedule = aParams.IsGridShowSchedule;
    TWorkerQueueLayoutSources src;
    src.Queue = aSources.Snapshot;
    src.HeadShips = aSources.HeadShips;
    src.Names = aSources.Names;
    src.Schedules = aSources.Schedules;
    TWorkerQueueLayoutArgs args;
    // The board's layout takes its positions from a width: the one that gives exactly P.
    const int p = std::max(1, aParams.P);
    // With P 10 and columns of 60 this is 720: ten positions, one more column and the fixed 60.
    args.Width = (p + 1) * board.DefaultColWidth + 60;
    TWorkerQueueLayout L = TWorkerQueueBoardLogic::BuildLayout(board, src, args);
    L.Texts.insert(QPoint(0, 0), aParams.After ? u"调整后顺序"_s : u"调整前顺序"_s);
    if (L.RowCount == 4) {
        // The first group's row, kept even when there is no group.
        L.RowHeights << aParams.DefaultRowHeight;
        L.RowHeadShipIds << QString();
        L.RowCount = 5;
    }
    QHash<QString, QString> numbers;
    // The cells carry archive numbers, so this map leads back to the job number they are compared
    // with. If an archive number occurs twice, the later row wins.
    wotEach(aSources.Names, [&](TClientDataSet& d) {
        numbers.insert(wotText(d, u"F_ARCHIVESID"), wotText(d, u"F_ID"));
    });
    QHash<QString, QString> flags;
    if (aParams.IsGridShowFlag)
        wotEach(aSources.Natural, [&](TClientDataSet& d) {
            flags.insert(wotText(d, u"F_ID"), wotText(d, u"F_HEADSHIPFLAG"));
        });
    for (auto it = L.Cells.begin(); it != L.Cells.end(); ++it) {
        // A clock kind without a mark keeps the blank, so the text still ends in one
        // character after the job number.
        const QString number = numbers.value(it->WorkerId);
        // Only a text that is exactly the job number gets the blank; one that already carries a
        // mark differs and stays. The text is held in the cell and in L.Texts, so both are changed
        // together.
        if (!number.isEmpty() && it->Text == number) {
            it->Text = number + u' ';
            L.Texts.insert(it.key(), it->Text);
        }
        if (aParams.IsGridShowFlag)
            it->FlagText = flags.value(it->WorkerId);
    }
    return L;
}

QString SecondLine(const TWorkerQueueCell& aCell)
{
    return aCell.TurnText + aCell.ScheduleText + aCell.FlagText;
}

QList<TWorkerQueueLegendItem> Legend(bool aIsDestineCombineWorkerQueue,
                                     bool aIsWorkedByApproachingTheOffDutyTime)
{
    QList<TWorkerQueueLegendItem> out;
    // A skipped state leaves its place empty: state 1 stands at 12 and state 7 at 312, whether or
    // not 6 is listed.
    for (int state = 1; state <= 7; ++state) {
        if ((state == 6 && !aIsDestineCombineWorkerQueue) ||
            (state == 7 && !aIsWorkedByApproachingTheOffDutyTime))
            continue;
        out.push_back({state, QueueGrid::StateName(state), QueueGrid::StateColor(state),
                       50 * state - 38});
    }
    return out;
}

QString ChangeTypeText(int aType)
{
    return aType == 0 ? u"整理"_s : u"自动"_s;
}

} // namespace WorkerQueueOnTime
