#pragma once

#include "RecordFormLogic.h"
#include "dataset/ClientDataSet.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// "公告管理" and "公告编辑": the notices with their validity period. The server refuses what
// the station refuses (another user's running notice, a title over 20 characters); the
// station asks first so that the user reads why.
class TNoticeLogic
{
public:
    // Expired at and after its end; a notice without an end runs on.
    static bool IsExpired(const QDateTime& aEnd, const QDateTime& aNow);
    static QStringList Kinds()
    {
        return {QStringLiteral("客户广告"), QStringLiteral("店内通知"), QStringLiteral("前台通知")};
    }
    static constexpr int kInShopKind = 1;
    static constexpr int kValidDays = 15;
    static constexpr int kTitleLength = 20;

    // Every notice, into the shared notice rows.
    static void LoadAll(TClientDataSet& aRows);
    static bool DeleteByAutoId(int aAutoId, QString& oMessage);
    // The expired notices, judged at the station's now.
    static bool DeleteExpired(const QDateTime& aNow, const QString& aUserName, QString& oMessage);
    static TSaveAnswer Save(const OleVariant& aDelta);
    static OleVariant GetByAutoId(int aAutoId);
    static int NewAutoID();

    // The texts of the browse window.
    static QString OthersRunningText(const QString& aTitle)
    {
        return QStringLiteral("公告：【") + aTitle +
               QStringLiteral("】还没有过期！\r需要发布人本人才能删除");
    }
    static QString OwnRunningQuestion(const QString& aTitle)
    {
        return QStringLiteral("此公告还没过期！\r您真的要删除【") + aTitle +
               QStringLiteral("】公告吗？");
    }
    static QString ExpiredPublishText(const QString& aTitle)
    {
        return QStringLiteral("公告【") + aTitle +
               QStringLiteral("】结束时间已过期！\r想继续发布！请把结束时间修改成有效日期再发布！\r"
                              "或者请检查您的系统时间是否有效");
    }
};
