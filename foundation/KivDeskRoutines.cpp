#include "KivDeskRoutines.h"

#include "AppInfo.h"
#include "KivFunctionUnt.h"
#include "Log4Kiv.h"
#include "ParameterRecord.h"

#include "Gbk.h"
#include "MessageBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr QStringView kDateFormat = u"yyyy-MM-dd";

QString dateText(const QDate& d)
{
    return d.toString(kDateFormat);
}

// Times compare as times where they read as times, else as the texts they are.
int compareTimes(const QString& a, const QString& b)
{
    const QTime ta = QTime::fromString(a.trimmed(), u"H:m:s"_s);
    const QTime tb = QTime::fromString(b.trimmed(), u"H:m:s"_s);
    if (ta.isValid() && tb.isValid())
        return ta < tb ? -1 : (tb < ta ? 1 : 0);
    return QString::compare(a, b);
}

// A shop's hours are kept as they were typed, "08:00" or "08:00:00"; the window's ends are
// moments every reader takes, so they always carry the seconds.
QString fullTime(const QString& aTime)
{
    const QString t = aTime.trimmed();
    for (const QString& f : {u"H:m:s"_s, u"H:m"_s}) {
        if (const QTime v = QTime::fromString(t, f); v.isValid())
            return v.toString(u"HH:mm:ss"_s);
    }
    return t;
}

QString at(const QStringList& list, int index)
{
    return list.value(index);
}

IPoleDisplay* gPoleDisplay = nullptr;

QString programFolder(const QString& aAppPath)
{
    QString folder = aAppPath.isEmpty() ? TAppInfo::ExecutableFolder() : aAppPath;
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

} // namespace

// Business day ----------------------------------------------------------------

QTime ShopTime(const QString& aTime)
{
    return QTime::fromString(fullTime(aTime), u"HH:mm:ss"_s);
}

void BusinessDayWindow(const QString& aStart, const QString& aEnd, const QDateTime& aNow,
                       QString& aFrom, QString& aTo, QString& aDate)
{
    const QString start = fullTime(aStart);
    const QString end = fullTime(aEnd);
    QDate day = aNow.date();
    if (compareTimes(start, end) < 0) {
        aFrom = dateText(day) + u' ' + start;
        aTo = dateText(day) + u' ' + end;
    } else {
        const QString now = aNow.time().toString(u"HH:mm:ss"_s);
        if (compareTimes(now, end) <= 0)
            day = day.addDays(-1);
        aFrom = dateText(day) + u' ' + start;
        aTo = dateText(day.addDays(1)) + u' ' + end;
    }
    aDate = dateText(day);
}

QDate DayPresetBaseDate(const QString& aStart, const QString& aEnd, const QDateTime& aNow)
{
    QString from, to, date;
    BusinessDayWindow(aStart, aEnd, aNow, from, to, date);
    return QDate::fromString(date, u"yyyy-MM-dd"_s);
}

TDayPresetRange DayPresetRange(int aChoice, const QString& aStart, const QString& aEnd,
                               const QDateTime& aNow)
{
    // Every preset's ends carry the seconds, as the current day's do.
    const QString start = fullTime(aStart);
    const QString end = fullTime(aEnd);
    TDayPresetRange r;
    QString date;
    BusinessDayWindow(start, end, aNow, r.Start, r.End, date);
    const QDate b = QDate::fromString(date, u"yyyy-MM-dd"_s);
    const bool pastMidnight = compareTimes(start, end) >= 0;
    auto at = [](const QDate& d, const QString& t) -> QString { return dateText(d) + u' ' + t; };
    if (aChoice == 1) {
        r.Start = at(b.addDays(-1), start);
        r.End = at(pastMidnight ? b : b.addDays(-1), end);
    } else if (aChoice == 2) {
        const QDate today = aNow.date();
        if (today.day() == 1) {
            r.Start = at(b, start);
            r.End = at(b.addDays(1), end);
        } else {
            r.Start = at(QDate(today.year(), today.month(), 1), start);
            r.End = at(b, end);
        }
    }
    return r;
}

QStringList DayPresetChoices(bool aRight109, bool aRight222)
{
    if (aRight109)
        return {u"当日"_s, u"昨日"_s, u"本月"_s};
    if (aRight222)
        return {u"当日"_s, u"昨日"_s};
    return {};
}

void GetBusinessDay(QString& aFrom, QString& aTo, QString& aDate)
{
    BusinessDayWindow(gSystemParameter.BusinessStartTime, gSystemParameter.BusinessEndTime,
                      Clock::currentDateTime(), aFrom, aTo, aDate);
}

void GetWorkerQueueBusinessDay(QString& aFrom, QString& aTo, QString& aDate)
{
    if (gShopWorkerQueueParameter.IsUserWorkerQueueTime) {
        BusinessDayWindow(gShopWorkerQueueParameter.WorkerQueueStartTime,
                          gShopWorkerQueueParameter.WorkerQueueEndTime, Clock::currentDateTime(),
                          aFrom, aTo, aDate);
    } else {
        GetBusinessDay(aFrom, aTo, aDate);
    }
}

int DiffMinutes(int aMode, TDateTime aEarlier, TDateTime aLater)
{
    // Counted in whole milliseconds first, so that a difference of exactly one
    // minute does not come out a hair short of it.
    const qint64 msecs = std::llround((aLater.value() - aEarlier.value()) * 86'400'000.0);
    const int minutes = int(msecs / 60'000);
    if (minutes >= 0)
        return minutes;
    if (aMode == 0)
        return -minutes;
    if (aMode == 1)
        return 0;
    return minutes;
}

// Card balance prompt ---------------------------------------------------------

QString DiagnoseCardBalance(const QStringList& aCardData, const TCardMemberRecord& aMember,
                            const QString& aShopID)
{
    const std::optional<Currency> cardBalance = Currency::parse(at(aCardData, CardData::Balance).trimmed());
    // A balance the card does not hold readably disagrees with any record.
    const bool differ = !cardBalance || *cardBalance != aMember.F_CANCOSTMONEY;
    const bool cardGreater = cardBalance && *cardBalance > aMember.F_CANCOSTMONEY;
    const QString costDate = at(aCardData, CardData::LastCostDate);
    const QString costShop = at(aCardData, CardData::LastCostShop);
    const QString rechargeDate = at(aCardData, CardData::LastRechargeDate);
    const QString rechargeShop = at(aCardData, CardData::LastRechargeShop);
    const QString& lastDate = aMember.F_LASTDATE;

    if (costDate.isEmpty()) {
        if (!lastDate.isEmpty())
            return u"请注意：此卡在系统中有消费记录但卡上没有记录, 存在严重问题"_s;
        if (differ) {
            if (costShop == aShopID)
                return u"请注意：上一次在本店充值后从未消费过但卡上余额不符, 存在严重问题"_s;
            if (!aMember.F_ID.isEmpty())
                return u"请注意：从未消费过但卡上余额不符, 确认是否又在其它店有过充值"_s;
        }
        return QString();
    }
    if (lastDate > costDate)
        return u"请注意：卡上记录的上一次消费日期比系统中更早, 存在严重问题"_s;
    const bool rechargeUnseen = lastDate > rechargeDate || rechargeShop == aShopID;
    if (costShop == aShopID) {
        if (!differ)
            return QString();
        if (rechargeDate.isEmpty())
            return u"请注意：上一次在本店消费但余额不符,确认是否在其它店有过充值"_s;
        if (rechargeUnseen)
            return u"请注意：上一次在本店消费后没有在其它店充过值但余额不符,存在严重问题"_s;
        return QString();
    }
    if (!cardGreater)
        return QString();
    if (rechargeDate.isEmpty())
        return u"请注意：上一次在其它店消费过但余额变多了,确认是否在其它店有过充值"_s;
    if (rechargeUnseen)
        return u"请注意：上一次在其它店消费后没有在其它店充过值但余额变多了,存在严重问题"_s;
    return QString();
}

QString CardBalanceMessage(const QString& aDiagnosis, const QStringList& aCardData)
{
    const QString br = u"\r\n"_s;
    QString text = aDiagnosis + br + br + u"卡上数据如下:"_s + br;
    text += u"卡号:["_s + at(aCardData, CardData::CardNo) + u"] 姓名:["_s
        + at(aCardData, CardData::Name) + u"]卡上余额:["_s + at(aCardData, CardData::Balance)
        + u"] 所属店号:["_s + at(aCardData, CardData::OwnerShop) + u"]"_s + br;
    text += u"上一次消费是["_s + at(aCardData, CardData::LastCostDate) + u"]在["_s
        + at(aCardData, CardData::LastCostShop) + u"]店消费["_s
        + at(aCardData, CardData::LastCostMoney) + u"]"_s + br;
    if (!at(aCardData, CardData::LastRechargeDate).isEmpty()) {
        text += u"上一次充值是["_s + at(aCardData, CardData::LastRechargeDate) + u"]在["_s
            + at(aCardData, CardData::LastRechargeShop) + u"]店充值["_s
            + at(aCardData, CardData::LastRechargeMoney) + u"]"_s + br;
    }
    text += br + u"请您选择[电脑系统中余额]和[卡上余额]进行同步的方式?"_s + br;
    text += u"以电脑系统中的余额为准同步到卡上,请按[电脑->卡]!"_s + br;
    text += u"以卡上的余额为准同步到电脑系统中,请按[卡->电脑]!"_s + br;
    text += u"先取消本次刷卡返回核实具体情况,请按[返回]!"_s;
    return text;
}

int AskCardBalanceMismatch(const QStringList& aCardData, const TCardMemberRecord& aMember)
{
    const QString diagnosis = DiagnoseCardBalance(aCardData, aMember, gShopID);
    if (diagnosis.isEmpty())
        return IDNO;
    const QString title = u"岚朔软件提示: 电脑系统中和卡上的余额不符"_s;
    const int answer = MsgBox(CardBalanceMessage(diagnosis, aCardData), title, 0x223,
                              {{IDYES, u"电脑->卡&A"_s}, {IDNO, u"卡->电脑&B"_s},
                               {IDCANCEL, u"返回&C"_s}});
    if (answer != IDYES && answer != IDNO)
        return IDCANCEL;
    const int confirm = MsgBox(
        u"此卡存在以上问题，没核实清楚的情况下继续操作可能会产生严重后果，确认要继续吗？"_s, title,
        0x124);
    return confirm == IDYES ? answer : IDCANCEL;
}

// SMS hand-off ----------------------------------------------------------------

namespace {

QStringList smsPieces(const QString& aValue)
{
    if (!aValue.contains(u';'))
        return {aValue};
    QStringList pieces = aValue.trimmed().split(u';');
    for (QString& piece : pieces)
        piece = piece.trimmed();
    return pieces;
}

QString phoneNumberOnly(const QString& aPiece)
{
    QString out;
    for (QChar c : aPiece) {
        if (c.isDigit() || c == u'+' || c == u'-' || c == u' ')
            out += c;
    }
    return out.trimmed();
}

QString oneLine(QString aPiece)
{
    aPiece.replace(u"\r\n"_s, u" "_s);
    aPiece.replace(u'\r', u' ');
    aPiece.replace(u'\n', u' ');
    return aPiece;
}

} // namespace

QStringList SmsFileLines(const QString& aNumbers, const QString& aText)
{
    QStringList lines;
    for (const QString& piece : smsPieces(aNumbers))
        lines << phoneNumberOnly(piece);
    if (!aText.isEmpty()) {
        lines << u"发送内容"_s;
        for (const QString& piece : smsPieces(aText))
            lines << oneLine(piece);
    }
    return lines;
}

QString SmsFieldText(const QString& aValue)
{
    QString text = oneLine(aValue);
    text.replace(u';', u'；');
    return text;
}

void SendSmsByHelper(const QString& aNumbers, const QString& aText, int aMode,
                     const QString& aAppPath)
{
    const QString folder = programFolder(aAppPath);
    const QString fileName = folder + u"sms.txt"_s;
    QByteArray content;
    for (const QString& line : SmsFileLines(aNumbers, aText))
        content += Gbk::encode(line) + "\r\n";
    // The sender may read the file at any moment: it sees the old one or the new one whole.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()
        || !file.commit()) {
        throw EInOutError(u"无法写入文件 "_s + fileName + u": "_s + file.errorString());
    }
    const QString sender = folder + u"SMS.exe"_s;
    if ((aMode != 1 && aMode != 2) || !QFileInfo(sender).isFile())
        return;
    QProcess::startDetached(sender, aMode == 1 ? QStringList{u"auto"_s} : QStringList{}, folder);
}

// Pole display ----------------------------------------------------------------

void setPoleDisplay(IPoleDisplay* aDisplay)
{
    gPoleDisplay = aDisplay;
}

IPoleDisplay* poleDisplay()
{
    return gPoleDisplay;
}

QString KeXianSetModeCommand(int aMode)
{
    return QChar(27) + u"s"_s + QString::number(aMode);
}

QString KeXianShowTextCommand(const QString& aText)
{
    return QChar(27) + u"QA"_s + aText + QChar(13);
}

void KeXianSetMode(int aMode)
{
    if (gPoleDisplay)
        gPoleDisplay->com_send(KeXianSetModeCommand(aMode));
}

void KeXianShowText(const QString& aText)
{
    if (gPoleDisplay)
        gPoleDisplay->com_send(KeXianShowTextCommand(aText));
}

// Date limits -----------------------------------------------------------------

std::optional<TDateRangeLimit> LimitDateRange(TDateTime aStart, TDateTime aEnd, int aDays,
                                              bool aStartChanged)
{
    const TDateTime floor = TDateTime::fromDate(QDate(1989, 1, 1));
    if (aDays == 0 || !(aStart > floor) || !(aEnd > floor))
        return std::nullopt;
    TDateRangeLimit limit{aEnd.addDays(-aDays), aStart.addDays(aDays), aStart, aEnd};
    if (aStartChanged && limit.end < limit.start)
        limit.end = limit.start.addDays(1);
    else if (!aStartChanged && limit.start > limit.end)
        limit.start = limit.end.addDays(-1);
    return limit;
}

std::optional<TDateEditLimit> LimitDBDateEditDays(TDateTime aDate, int aDays)
{
    const TDateTime floor = TDateTime::fromDate(QDate(1989, 1, 1));
    if (aDays == 0 || !(aDate > floor))
        return std::nullopt;
    const TDateTime now = Clock::now();
    return TDateEditLimit{now.datePart().addDays(-aDays), now};
}

void DelayMs(quint32 aMs)
{
    quint32 waited = 0;
    while (waited < aMs) {
        QThread::msleep(100);
        waited += 100;
        QCoreApplication::processEvents();
    }
}

// Report header ---------------------------------------------------------------

QList<TReportMemoLine> ReportShopMemoLines(const QString& aAddress, const QString& aPhone,
                                           const QString& aTitle)
{
    QList<TReportMemoLine> lines;
    if (!aAddress.isEmpty())
        lines.append({u"MemoAddress"_s, u"地址: "_s + aAddress});
    if (!aPhone.isEmpty())
        lines.append({u"MemoPhone"_s, u"电话："_s + aPhone});
    if (!aTitle.isEmpty())
        lines.append({u"MemoTitle"_s, aTitle});
    return lines;
}

// Station actions -------------------------------------------------------------

bool ShutdownComputer()
{
    for (const QString& program : {u"/usr/sbin/shutdown"_s, u"/sbin/shutdown"_s}) {
        if (QFileInfo(program).isExecutable())
            return QProcess::startDetached(program, {u"-h"_s, u"now"_s});
    }
    return false;
}

bool KillProcessByName(const QString& aExeName)
{
    return TKivFunObj::KillTask(aExeName) != 0;
}

QString StartDoorProgram(const QString& aFolder, const std::function<bool(const QString&)>& aStart)
{
    for (const QString& name : {u"OpenDoor.exe"_s, u"OpenDoor"_s}) {
        const QFileInfo program(aFolder + u'/' + name);
        if (!program.isFile() || !program.isExecutable())
            continue;
        if (!aStart(program.absoluteFilePath()))
            LogError(u"OpenDoor 启动失败: "_s + program.absoluteFilePath());
        return program.absoluteFilePath();
    }
    return {};
}

QString GetMyDocumentsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void CopyFileToFolderIfMissing(const QString& aSrcFolder, const QString& aDstFolder,
                               const QString& aFileName, const QString& aAppPath)
{
    const QString folder = programFolder(aAppPath);
    const QString dst = folder + aDstFolder;
    if (!QFileInfo(dst).isDir() && !QDir().mkpath(dst))
        throw Exception(u"创建文件夹"_s + aDstFolder + u"失败!"_s);
    const QString target = dst + u'/' + aFileName;
    if (QFileInfo::exists(target))
        return;
    const QString src = folder + aSrcFolder;
    if (!QFileInfo(src).isDir()) {
        if (!QDir().mkpath(src))
            throw Exception(u"创建文件夹"_s + aSrcFolder + u"失败!"_s);
        return;
    }
    const QString source = src + u'/' + aFileName;
    if (QFileInfo(source).isFile()) {
        QFile::remove(target);
        QFile::copy(source, target);
    }
}
