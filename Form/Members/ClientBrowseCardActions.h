#pragma once

#include <QString>

#include <functional>

class QWidget;
class TClientDataSet;

// The member browser's card actions on the member under the cursor of its list (the layout
// of cdsVClient): stop, resume and cancel the card with a state log row, write a new chip id
// and delete the member, through the application server or, with EnableOnlineMemberService,
// through the online platform. Questions, input boxes and messages go through MsgBox and
// InputQuery; the server decides the rights.
class TClientBrowseCardActions
{
public:
    enum class TCardStateAction
    {
        Stop,
        Resume,
        Cancel
    };

    // The SMS check of an online stop (the verification dialog): true when it passed.
    using TVerifyMember = std::function<bool(QWidget* aOwner, const QString& aID,
                                             const QString& aName, const QString& aMobile)>;

    explicit TClientBrowseCardActions(QWidget* aOwner = nullptr);

    // Stop, resume or cancel the current member's card. True when the change stood; the
    // list row then shows the new state (and, online, the cancel remark).
    bool ChangeState(TClientDataSet& aList, TCardStateAction aAction);
    // "修改卡内码": asks for the new chip id until it is free or the member's own; true when
    // it was written. aRefresh runs after a local write, successful or not.
    bool ChangeInternalCardID(TClientDataSet& aList, const std::function<void()>& aRefresh = {});
    // "删除(&D)": true when the member was deleted; the row then leaves the list (and the
    // shared member cache).
    bool DeleteMember(TClientDataSet& aList);

    // The question of a state action for the member text (card number and name).
    static QString StateQuestion(TCardStateAction aAction, const QString& aMember);

    TVerifyMember VerifyMember;

private:
    bool changeStateLocal(TClientDataSet& aList, TCardStateAction aAction, const QString& aPrefix);
    bool changeStateOnline(TClientDataSet& aList, TCardStateAction aAction, const QString& aPrefix);
    bool internalIdLocal(TClientDataSet& aList, const QString& aNewID,
                         const std::function<void()>& aRefresh);
    bool internalIdOnline(TClientDataSet& aList, const QString& aNewID);

    QWidget* m_owner;
};
