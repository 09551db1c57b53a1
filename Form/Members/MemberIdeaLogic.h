#pragma once

#include "dataset/ClientDataSet.h"

#include <QDate>
#include <QString>

// "客户投诉": one complaint in its editor (new, edited or answered) and the list of the
// browser, with their checks, saves and deletion. The windows hold the controls and put
// what was typed into the row before asking.
class TMemberIdeaLogic
{
public:
    // The complaint shown: −1 for a new one.
    int AutoID = -1;
    // The logged-in user and the station's shop, stamped on new complaints and replies.
    QString UserID;
    QString ShopID;
    TClientDataSet cdsMemberIdea{QStringLiteral("cdsMemberIdea")};
    TClientDataSet cdsVMember{QStringLiteral("cdsVMember")};

    // Loads the complaint aAutoID; a negative id starts a new one (today, the user, the shop,
    // not replied, nothing sent).
    void Load(int aAutoID);
    // The member of the typed id into cdsVMember; false when there is none. While the
    // complaint is edited its name and numbers follow the member.
    bool LookupMember(const QString& aClientID);
    // Puts the row into edit (a stored complaint) unless it is already.
    void EditRow();
    // Ticking "是否回复" and leaving the reply: an empty reply date becomes today; a reply
    // typed marks the complaint replied.
    void ReplyTicked();
    void ReplyLeft();

    enum class TStep
    {
        Saved,
        Unchanged,
        NoIdea,      // "请输入投诉内容！"
        NoReply,     // "请输入回复内容！"
        NoReplyDate, // "请输入回复时间！"
        NotReplied,  // "非回复状态不能输入回复内容！" (the reply date is cleared)
        Refused,     // "有错误产生，请检查！" + the server's message
    };
    // The message a step shows, empty for Saved and Unchanged.
    static QString StepText(TStep aStep, const QString& aMessage);
    // "保存(&S)" in the entry mode: the checks, the key of a new complaint, the journal row
    // with IsDataUpLoad, the save. A refused save keeps the changes pending.
    TStep Save(QString& oMessage);
    // The reply dialog's checks (reply text and date) before it closes.
    TStep CheckReply() const;
    // The reply saved by the browser: the replying user stamped, the row saved.
    TStep SaveReply(QString& oMessage);

    // The browser's list of the period (an unchecked start from "1900-01-01", an unchecked end
    // up to "3000-01-01") and shops.
    static QString StartBound(const QDate& aDay, bool aChecked);
    static QString EndBound(const QDate& aDay, bool aChecked);
    static OleVariant List(const QString& aStart, const QString& aEnd, const QString& aShops);
    // The filter of the two state boxes: one alone picks its state, both or neither show all.
    static QString StateFilter(bool aReplied, bool aNotReplied);
    // "删除(&D)": the complaint with its journal row when it takes part in data upload.
    static bool Delete(int aAutoID, bool aUploaded, QString& oMessage);

private:
    TStep save(QString& oMessage);
};
