#pragma once

#include "Currency.h"
#include "OleVariant.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TClientDataSet;

// Where the member editor puts the focus after a refusal of its logic.
enum class TClientEditFocus
{
    None,
    CardNumber,
    Name,
    Introducer,
    Password
};

// What the editor's boxes hold when a save starts.
struct TClientEditSaveInput
{
    QString CardText; // the card number box, as typed
    QString NameText; // the name box, as typed
    QString Password1, Password2;
    QString Tip1, Tip2; // the password tips ("最少6个字符", "输入的密码不一致！")
    bool PhotoShown = false;  // a picture is in the photo box
    bool WriteToCard = false; // "数据存入IC卡"
};

struct TClientEditSaveAnswer
{
    bool Saved = false;          // the routine's answer: the member stored (or nothing to store)
    bool MemberStored = false;   // the server holds this save's member row
    bool NothingChanged = false; // "您没做任何修改"
    QString Tip;                 // the tip panel's text after the save ("恭喜,保存成功")
    TClientEditFocus Focus = TClientEditFocus::None;
    QString Tip1, Tip2; // new password tips when the password page refused
    bool ShowPasswordPage = false;
};

// The member editor's checks, loading and saving, without the window: one member row
// (the layout of cdsClient) as loaded, its card stock row, and the save with its companion
// rows in one server call. Messages go through MsgBox; the answers tell the window where
// the focus goes.
class TClientEditLogic
{
public:
    TClientEditLogic();
    ~TClientEditLogic();
    TClientEditLogic(const TClientEditLogic&) = delete;
    TClientEditLogic& operator=(const TClientEditLogic&) = delete;

    static constexpr QStringView kMask = u"**********";

    TClientDataSet& Client() { return *m_client; }
    TClientDataSet& CardManger() { return *m_cardManger; }
    // The card number the editor was opened with (empty: a new member).
    const QString& ID() const { return m_id; }
    bool IsNew() const { return m_id.isEmpty(); }
    // The member row is open (a failed verification word closes it).
    bool HasMember() const;
    bool CanChangeID = false;
    bool IsPhoto = false;
    QString InternalCardId; // taken from the stock or a card read

    // Loads the member (empty: a new member with the new-member values). False when the
    // balance verification word fails: "会员余额校验出错,请通知管理员!" was shown and the row
    // is closed.
    bool Load(const QString& aID);
    // The value of a field as loaded.
    OleVariant Loaded(const QString& aField) const { return m_loaded.value(aField.toUpper()); }

    // The rights of the logged-in user that open the editor's boxes of a stored member.
    bool MayEditPhones() const;
    bool MayEditBirthdays() const;
    bool MayEditState() const;   // "正常" with 186, "停用" with 115
    bool MaySeeContacts() const; // right 91, or a new member

    // Leaving the card number box with aText: the stock row, an internal code turned into
    // its card number, and (new members) "卡号已经存在，请检查！". False: the focus goes back.
    bool CardNumberLeft(QString& ioText);
    // The introducer's name; false when no member has that number.
    static bool IntroducerName(const QString& aID, QString& oName);
    // A mobile number of 11 characters whose head "SMSHead.Ini" [SMSHead] Head lists
    // (any head when the file or value is missing). aFolder: the program folder.
    static bool ValidMobile(const QString& aText, const QString& aFolder);

    // The internal code prompt of the window: true with a code typed, false on cancel.
    // aCaption is "请刷卡" first, then "卡内码和卡号【<holder>】重复，请重新刷卡".
    std::function<bool(const QString& aCaption, QString& ioCode)> PromptInternalCode;
    // Runs the prompt until a free code is typed (true) or it is cancelled (false).
    bool AskInternalCode();

    // "读IC卡F12": reads the member card in the shop's card mode and loads its member. False
    // after a read error or "返回" (aClose then true: the cashier chose to close the editor);
    // oKeepCardFocus: the card number box keeps the focus (mode 2, number still empty).
    bool ReadCard(bool& oClose, bool& oKeepCardFocus);

    // Case histories for the case boxes (with IsShowCaseHistory): the server's, with "普通病历"
    // (right 93) and "高级病历" (right 94) added.
    TClientDataSet& CaseHistories() { return *m_caseHistories; }
    void LoadCaseHistories();
    // A case history chosen by its name: the points, body parts and meridians of that case
    // are copied into the member (right 94, a real case, other than the loaded one).
    // Answers whether the "高级调理" panel shows.
    bool ChooseCaseHistory(const QString& aName);
    // The treatment plan's boxes, in the page's order.
    static const QStringList& PlanFields();
    // The list a plan box's picker offers: the points for the three point boxes, else the
    // soups, meridians, body parts or acupuncture points; null when not loaded.
    static const TClientDataSet* PlanPickerList(const QString& aField);
    // A picker's answer into the member row: "null" (cancelled) changes nothing, an empty
    // answer stores null. False without a member or when nothing changed.
    bool SetPlanField(const QString& aField, const QString& aAnswer);
    // What a plan box shows: the ids of a point box ("1.2") as the points' names ("风池,肩井");
    // the row keeps the ids, so that the plan still prints them.
    QString PlanBoxText(const QString& aField) const;
    // The plan's printout rows (F_POINTID, F_POINTNAME, F_POINTMINUTES): the point ids of the
    // main, assisting and adjusting points split at "."; names joined by "," give none.
    static std::unique_ptr<TClientDataSet> PlanPrintRows(const TClientDataSet& aMember,
                                                         const TClientDataSet& aPoints);

    // The save routine; the answer says what the window does next.
    TClientEditSaveAnswer Save(const TClientEditSaveInput& aInput);

    // The journal remark of the differences to the loaded values ("/会员姓名:甲修改成乙").
    QString JournalRemark() const;
    // The photo file of a member under the photo folder: separators, ".." and characters a
    // file name cannot hold are replaced, so the file stays inside the folder. Empty when
    // the folder is not set.
    static QString PhotoFile(const QString& aPhotoFolder, const QString& aCardNo,
                             const QString& aName);
    // The photo folder: the system parameter LocalPhotoPath under the program folder.
    static QString PhotoFolder();
    // Stores the photo file in the database; false with the message shown.
    bool SavePhotoToDB(const QString& aFile);

    // A member text: the placeholders filled (any letter case), sent to its number.
    using SmsSender = std::function<void(const QString& aNumber, const QString& aText)>;
    void SetSmsSender(SmsSender aSender) { m_sms = std::move(aSender); }
    QString FillTemplate(const QString& aTemplate, const QString& aSalutation,
                         const QString& aNameText, const QString& aMobileText,
                         QString& oNumber) const;

    // The card of a member as written after a save: a new member's 19 lines (balance 0,
    // rebates 100), or the card's own lines with number, name, rebate and shop of the row.
    static QStringList NewMemberCardLines(const TClientDataSet& aMember);

    // Alt+F11's test: one sample of every template message to the member, by his platform
    // user id when he has one, else his open id (an id "null" counts as none); the number
    // the relay took, or -1 when he has neither. aSend posts one message's JSON (unset: the
    // station's relay).
    static int TestAllWeChatMessages(const QString& aOpenId, const QString& aKivUserId,
                                     const std::function<bool(const QString&)>& aSend = {});

private:
    bool checks(const TClientEditSaveInput& aInput, TClientEditSaveAnswer& a);
    bool cardBeforeSave(QStringList& oLines);
    bool writeCard(const QStringList& aLines);
    void sendNotices(const TClientEditSaveInput& aInput, bool aNew);
    void post();
    bool changed(const QString& aField) const;
    QString loadedText(const QString& aField) const;

    std::unique_ptr<TClientDataSet> m_client;
    std::unique_ptr<TClientDataSet> m_cardManger;
    std::unique_ptr<TClientDataSet> m_caseHistories;
    QHash<QString, OleVariant> m_loaded;
    QString m_id;
    SmsSender m_sms;
    QString m_password; // the first password box while the row posts (never stored in clear)
    bool m_usePassword = false;
    bool m_rewriteCard = false; // the card read disagreed: the next save writes it anew
};

// The important dates of a member ("重要提醒管理"): loaded, added, saved and deleted on the
// server; a new date waits for its name and gets its number once, when it is saved.
class TCommemorateLogic
{
public:
    TCommemorateLogic();
    ~TCommemorateLogic();
    TClientDataSet& Dates() { return *m_dates; }
    const QString& ClientId() const { return m_clientId; }
    void Load(const QString& aClientId);
    // "新增(&A)": false while an addition is pending.
    bool Add();
    bool Pending() const { return m_pending; }
    // "保存(&S)": false with the message shown ("名称为必填项！", "保存错误: ...").
    bool Save();
    // "删除(&D)" after the question; false with the server's message shown.
    bool DeleteCurrent();

private:
    std::unique_ptr<TClientDataSet> m_dates;
    QString m_clientId;
    bool m_pending = false;
};

// The case pictures of a member: the files of his folder under the photo folder.
namespace TCaseHistoryPhotos {
// The member's folder: the photo folder and the member id made a safe name; empty when
// the photo folder is not set.
QString Folder(const QString& aClientID);
// The file names of the folder (none when it does not exist), sorted.
QStringList Files(const QString& aClientID);
// Copies aSource into the member's folder (made when missing), over a file of that name.
// The stored file's path, or empty with oMessage.
QString Import(const QString& aClientID, const QString& aSource, QString& oMessage);
// Deletes the file; errors are ignored.
void Remove(const QString& aClientID, const QString& aFileName);
} // namespace TCaseHistoryPhotos
