#pragma once

#include "OleVariant.h"

#include <QString>
#include <QStringList>

#include <optional>

class TClientDataSet;

// The ladder commission reports "员工业绩阶梯", "员工工资阶梯" and "员工分类阶梯": the worker
// commission report with the shop's ladder script run over every worker row, printed through a
// template of "Report/阶梯提成/". What the window decides without its controls lives here.
enum class TLadderWorkerSaleReportType
{
    WorkerSale,
    WorkerCash,
    ServiceType,
};

namespace LadderReport {

// "WorkerSale", "WorkerCash", "ServiceType" (the menu's names) and back; nullopt for others.
std::optional<TLadderWorkerSaleReportType> TypeOfName(const QString& aName);
QString NameOfType(TLadderWorkerSaleReportType aType);
// The kind's default template: "员工业绩阶梯.frf", "员工工资阶梯.frf", "员工分类阶梯.frf".
QString DefaultTemplate(TLadderWorkerSaleReportType aType);

// The templates' folder under the program folder: "<folder>/Report/阶梯提成/".
QString TemplateFolder(const QString& aProgramFolder);
// The ".frf" files of aFolder, in name order; names beginning with "." left out.
QStringList ListLadderTemplates(const QString& aFolder);
// Whether a typed template name names a file of the folder itself: not empty, no path
// separator, no drive, no "..".
bool IsTemplateName(const QString& aName);
// The refusal of a name that is not one.
QString BadTemplateText(const QString& aName);

// The period a load sends: empty sides open ("1900-01-01 00:00:00", "3000-01-01 00:00:00"),
// swapped when the start is later than the end.
struct TPeriod
{
    QString Start;
    QString End;
};
TPeriod LoadPeriod(const QString& aStart, const QString& aEnd);
// The period line of the template's "memoTime".
QString PeriodLine(const QString& aStart, const QString& aEnd);

// A text literal of the dataset's filter language: in single quotes, quotes doubled.
QString FilterLiteral(const QString& aValue);
// The report's filter: "1=1" while zero rows are shown, else "总提成<>0"; checked headships
// add " and 职务 = 'A'" for one and " and (职务 = 'A' or 职务 = 'B')" for several.
QString Filter(bool aShowZero, const QStringList& aHeadships);

// The column prefix the ladder run uses: the name of the first sale category of aServiceTypes
// (cdsGoodsType1), empty when there is none. The list's filter and cursor are not touched.
QString ServicePrefix(TClientDataSet& aServiceTypes);

// The worker commission report as the ladder reads it, from the server's sums per worker
// (F_WORKERID the archive number, F_SHOWWORKERID the worker's number, F_WORKERNAME, F_SHOPID,
// F_CLOCKS, F_NAMEDCLOCKS, F_ADDCLOCKS, F_MONEY, F_DEDUCT): "店号", "工号", "档案号", "姓名",
// "职务", "性别", "上岗日期", "工龄", "总钟数", "点钟数", "轮钟数", "加钟数", "业绩", "总提成", the
// same counts and amounts under aPrefix, every result column the parameters link to (aPrefix +
// link), "阶梯总提成" and aClockNamed + "|阶梯提成". Amounts are Currency throughout. aWorkers
// (cdsVWorker, may be null) gives the headship's name and the sex.
void Shape(const OleVariant& aServerRows, TClientDataSet* aWorkers, TClientDataSet& aParameters,
           const QString& aPrefix, const QString& aClockNamed, TClientDataSet& aReport);

} // namespace LadderReport
