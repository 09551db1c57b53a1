/*
 * Bytes from a scanner enter at Receive, are cut into texts by m_buffer, turned into cards and
 * handed to Process, which picks one of two actions. Both actions end in Write, which composes the
 * result line, appends it to the day log and passes it to the m_logged callback. An empty answer
 * means the scan left no line. The callbacks are optional, but without an item adder no item can
 * be saved.
 */
#include "SatisfyCardScan.h"

#include "common/SharedLookups.h"
#include "proxies/ReceiveRuleClient.h"
#include "proxies/SatisfyCardRuleClient.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "Exception.h"
#include "Log4Kiv.h"
#include "ParameterRecord.h"
#include "methods/SatisfyCardRuleMethods.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

bool TFakeSatisfyScanner::Open(const TSatisfyScannerSettings& aSettings, QString& oError)
{
    // A refused open returns before any state changes, so OpenCount and Opened reflect successful
    // opens only.
    if (FailOpen) {
        oError = u"端口不存在"_s;
        return false;
    }
    Opened = aSettings;
    ++OpenCount;
    m_open = true;
    return true;
}

void TFakeSatisfyScanner::Feed(const QByteArray& aBytes)
{
    if (m_open)
        Deliver(aBytes);
}

// The pattern is fixed, so Write and Load agree on the name whatever the locale: 17 December 2026
// gives "Satisfy 2026-12-17.Log".
QString TSatisfyDayLog::FileName(const QDate& aDate)
{
    return u"Satisfy "_s + aDate.toString(u"yyyy-MM-dd"_s) + u".Log"_s;
}

QString TSatisfyDayLog::FilePath(const QDate& aDate) const
{
    return QDir(m_folder).filePath(u"LocalData/"_s + FileName(aDate));
}

bool TSatisfyDayLog::Write(const QString& aTime, const QString& aText) const
{
    // The day is taken at each write, so a station running past midnight moves to the next file by
    // itself.
    const QString path = FilePath(Clock::currentDateTime().date());
    // Opening for append creates a missing file but not a missing folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        LogError(u"满意卡日志写入失败: "_s + path + u": "_s + f.errorString());
        return false;
    }
    // One line a write, the text kept on one line whatever the server answered.
    QString text = aText;
    // Load reads one record per line, so a line break inside a server message would split the
    // record in two. A "|" in the text is kept and gives Load an extra field.
    text.replace(u'\r', u' ').replace(u'\n', u' ');
    f.write((aTime + u'|' + text + u'\n').toUtf8());
    // Buffered bytes reach the file here, so that a failed write shows in the error state tested
    // next.
    f.flush();
    return f.error() == QFileDevice::NoError;
}

QList<QStringList> TSatisfyDayLog::Load(const QDate& aDate) const
{
    QList<QStringList> rows;
    QFile f(FilePath(aDate));
    // A day without a file gives an empty list, the same as a file that cannot be opened.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (!line.isEmpty())
            rows << line.split(u'|');
    }
    return rows;
}

TSatisfyCardScanLogic::TSatisfyCardScanLogic(QString aProgramFolder)
    : m_log(std::move(aProgramFolder))
{
}

void TSatisfyCardScanLogic::Receive(const QByteArray& aBytes)
{
    // One event may complete no text or several; an unfinished one waits in m_buffer for the next
    // event.
    qsizetype dropped = 0;
    const QStringList texts = m_buffer.Append(aBytes, &dropped);
    if (dropped > 0)
        LogError(u"满意卡扫描数据超过%1字节未结束, 已丢弃%2字节"_s.arg(TSatisfyScanBuffer::MaxBytes)
                     .arg(dropped));
    for (const QString& text : texts) {
        // Texts that yield no card are passed over without a log line.
        if (const std::optional<TSatisfyScanCard> card = SatisfyCardOfText(text))
            Process(*card);
    }
}

QString TSatisfyCardScanLogic::Process(const TSatisfyScanCard& aCard)
{
    try {
        // Both conditions are needed: with SatisfyCardType 0 even a statistic card goes to the
        // commission.
        if (gShopWorkerQueueParameter.SatisfyCardType != 0 && aCard.IsStatisticCard)
            return AddConsumeIntoCash(aCard.ConsumeWorkerID, aCard.WorkerID);
        return RecordSatisfiedCommission(aCard.ConsumeWorkerID, aCard.WorkerID);
    } catch (const Exception& e) {
        // The port's event must outlive a lost server: the scan's line says what failed.
        return Write(aCard.ConsumeWorkerID, aCard.WorkerID, u";出错:"_s + e.message());
    } catch (const std::exception& e) {
        return Write(aCard.ConsumeWorkerID, aCard.WorkerID,
                     u";出错:"_s + QString::fromUtf8(e.what()));
    }
}

QString TSatisfyCardScanLogic::RecordSatisfiedCommission(const QString& aConsumeWorkerID,
                                                         const QString& aWorkerID)
{
    using C = TSatisfyCardRule::TSatisfyCredit;
    QString goods;
    QString message;
    // The answer is converted to the enum, so a value without a case of its own falls to default
    // and is reported as a save error with the message.
    const auto result =
        C(TSatisfyCardRuleClient().CreditByScan(aConsumeWorkerID, aWorkerID, goods, message));
    QString text;
    switch (result) {
    case C::AlreadyAdded:
        text = u";已经存在非常满意提成"_s;
        break;
    case C::NotInView:
        text = u";数据库视图中不存在!"_s;
        break;
    case C::NotCardItem: {
        // An item the station does not know is not worth a line.
        const QString name = GetGoodsNameByID(goods);
        if (name.isEmpty())
            return {};
        text = u";项目:"_s + name + u"不是满意卡提成项目!"_s;
        break;
    }
    case C::Inserted:
        text = u";员工满意提成展示成功!"_s;
        break;
    case C::Updated:
        text = u";员工满意提成更新成功!"_s;
        break;
    case C::UpdateFailed:
        text = u";员工满意提成更新失败:"_s + message;
        break;
    case C::InsertFailed:
    default:
        text = u";保存出错:"_s + message;
        break;
    }
    return Write(aConsumeWorkerID, aWorkerID, text);
}

QString TSatisfyCardScanLogic::AddConsumeIntoCash(const QString& aConsumeWorkerID,
                                                  const QString& aWorkerID)
{
    const QString archive = GetArchivesIDByWorkerID(aWorkerID);
    const QString headship = GetWorkerHeadShipIDByArchivesID(archive);
    // The item setting is tested before the headship, so a shop without one gets its error line
    // even when the worker has no headship. A missing headship alone ends the scan silently.
    const QString goods = gShopWorkerQueueParameter.SatisfyCardGoodsID.trimmed();
    if (goods.isEmpty())
        return Write(aConsumeWorkerID, aWorkerID, u";新增满意项目出错: 满意项目未设置"_s);
    if (headship.isEmpty())
        return {};
    TReceiveRuleClient receives;
    const QString bill = receives.GetReceiveIDByConsumeWorkerID(gShopID, aConsumeWorkerID);
    if (bill.isEmpty())
        return Write(aConsumeWorkerID, aWorkerID, u";新增满意项目出错: 未找到接待单号"_s);
    // This check makes a second scan of the same card report the existing item instead of adding
    // it again.
    if (receives.CheckIsAddSatisfyCardGoodsID(aConsumeWorkerID, archive, goods))
        return Write(aConsumeWorkerID, aWorkerID, u";新增满意项目出错: 满意项目已经存在"_s);
    QString message;
    // With no adder set, saved is false and message stays empty: the scan's line reports the
    // failure, but no reason goes to the error log.
    const bool saved =
        m_itemAdder && m_itemAdder(bill, goods, archive, headship, aConsumeWorkerID, message);
    if (!saved && !message.isEmpty())
        LogError(u"满意项目保存失败: "_s + message);
    return Write(aConsumeWorkerID, aWorkerID,
                 saved ? u";新增满意项目成功"_s : u";新增满意项目出错: 数据保存异常，请重新刷卡"_s);
}

QString TSatisfyCardScanLogic::Write(const QString& aConsumeWorkerID, const QString& aWorkerID,
                                     const QString& aResult)
{
    const QString text = u"提成编号:"_s + aConsumeWorkerID + u";工号:"_s + aWorkerID + aResult;
    const QString time = Clock::currentDateTime().time().toString(u"HH:mm:ss"_s);
    m_log.Write(time, text);
    // The callback runs even when the day log could not be written, so the listener still gets the
    // result.
    if (m_logged)
        m_logged(time, text);
    return text;
}
