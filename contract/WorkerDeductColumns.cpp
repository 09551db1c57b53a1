/*
 * Builds the flat list of column names by appending group after group, with '|' between the levels
 * of a nested heading. The order of the statements is the order of the columns, so moving a loop
 * moves columns for every caller. An empty category or reward list just leaves its groups out.
 */
#include "WorkerDeductColumns.h"

using namespace Qt::StringLiterals;

QStringList WorkerDeductColumns(const QString& N, const QString& R,
                                const QStringList& aCategories, const QStringList& aRewards)
{
    QStringList c{u"工作店"_s, u"档案号"_s, u"工号"_s, u"姓名"_s,     u"性别"_s,    u"职务"_s,
                  u"所属店"_s, u"队名"_s,   u"工龄"_s, u"上岗日期"_s, u"基本工资"_s};
    const QStringList three{u"次数"_s, u"业绩"_s, u"提成"_s};
    for (const QString& k : {u"售卡"_s, u"服务"_s, u"产品"_s})
        for (const QString& x : three)
            c << k + u'|' + x;
    // With N as 点钟 the first name is 点钟&加钟|次数.
    for (const QString& k : QStringList{N, R})
        for (const QString& x : three)
            c << k + u"&加钟|"_s + x;
    for (const QString& x : three)
        c << N + u'|' + x;
    c << N + u"|阶梯提成"_s;
    for (const QString& x : three)
        c << R + u'|' + x;
    for (const QString& x : three)
        c << u"加钟|"_s + x;
    c << u"加班|"_s + N + u"次数"_s << u"加班|"_s + R + u"次数"_s << u"加班|加钟次数"_s;
    for (const QString& k : {u"服务"_s, u"产品"_s})
        for (const QString& x : three)
            c << k + u"|次数|推荐|"_s + x;
    // Each category adds 31 columns: 10 single figures, 15 for five kinds of clock, 3 for overtime
    // and 3 for chosen clocks.
    for (const QString& g : aCategories) {
        for (const QString& x :
             {u"次数"_s, u"业绩"_s, u"提成"_s, u"现金业绩"_s, u"储值卡业绩"_s, u"推荐数量"_s,
              u"推荐业绩"_s, u"推荐提成"_s, u"阶梯提成"_s, u"阶梯点钟"_s})
            c << g + u'|' + x;
        for (const QString& k : QStringList{N, R, u"加钟"_s, N + u"&加钟"_s, R + u"&加钟"_s})
            for (const QString& x : three)
                c << g + u'|' + k + u'|' + x;
        for (const QString& k : QStringList{N, R, u"加钟"_s})
            c << g + u"|加班|"_s + k;
        for (const QString& x : three)
            c << g + u"|选钟|"_s + x;
    }
    // A reward type 迟到 gives 奖罚|迟到|次数 and 奖罚|迟到|金额.
    for (const QString& h : aRewards)
        c << u"奖罚|"_s + h + u"|次数"_s << u"奖罚|"_s + h + u"|金额"_s;
    // The totals from here on have no '|', so they stand outside any group.
    c << u"奖罚次数"_s << u"奖罚金额"_s << u"奖罚积分"_s;
    for (const QString& x :
         {u"出勤天数"_s, u"迟到分钟"_s,   u"迟到次数"_s,   u"早退次数"_s, u"早退分钟"_s,
          u"现金业绩"_s, u"储值卡业绩"_s, u"阶梯总提成"_s, u"加班次数"_s, u"满意次数"_s,
          u"满意提成"_s, u"总提成"_s,     u"核对次数"_s,   u"核对时间"_s, u"排序工号"_s,
          u"钟数明细"_s, u"总钟数"_s,     u"总排钟数"_s,   u"总点钟数"_s, u"总点加钟"_s,
          u"总加钟数"_s, u"项目业绩"_s,   u"推荐总数"_s,   u"排推数量"_s, u"点推数量"_s,
          u"总业绩"_s,   u"点钟业绩"_s,   u"点加钟业绩"_s, u"排钟业绩"_s, u"加钟业绩"_s,
          u"推荐业绩"_s})
        c << x;
    return c;
}

