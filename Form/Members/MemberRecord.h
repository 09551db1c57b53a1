#pragma once

#include <QString>

#include <memory>

class TClientDataSet;

// The rules every writer of a member row keeps, on the current row of a member dataset (the
// layout of cdsClient) in edit or insert state; the saves and the editor call them.
class TMemberRecord
{
public:
    TMemberRecord() = delete;

    // The values a new member starts with: no discount (F_REBATE 0), the other rebates 100,
    // state "正常", SMS notices on.
    static void SetNewMemberValues(TClientDataSet& aMember);
    // Refuses the save with the message: a card number changed in place ("您不能进行直接修改卡号
    // 操作, 修改卡号请进行换卡操作!", aLoadedID empty for a new member), an empty card number,
    // or the member as his own introducer ("推荐人不能和会员相同，请检查！").
    static bool CheckSave(const TClientDataSet& aMember, const QString& aLoadedID,
                          QString& oMessage);
    // F_NAMEABC from F_NAME (the pinyin initials, mode 4, at most 100 characters).
    static void UpdateNameABC(TClientDataSet& aMember);
    // The introducer as typed; an empty entry is stored as null.
    static void SetIntroducer(TClientDataSet& aMember, const QString& aText);
    // The month fee needs SMS notices: switching the fee on switches SMS on, switching SMS
    // off switches the fee off; a balance below aLimitUnits (whole units) loses the fee.
    static void SetMonthFee(TClientDataSet& aMember, bool aOn);
    static void SetSmsAwoke(TClientDataSet& aMember, bool aOn);
    static void DropMonthFeeBelow(TClientDataSet& aMember, int aLimitUnits);
    // The card type chosen (the current row of a card-type dataset): its rebates, unless it
    // is a time card (F_ISTIME 1); F_REBATE is never taken from it.
    static void ApplyCardType(TClientDataSet& aMember, const TClientDataSet& aCardType);
    // F_VerificationWord of the row's id and balance under aKey.
    static void RebuildVerificationWord(TClientDataSet& aMember, const QString& aKey);
    // An empty state change log in the layout of T_CLIENTSTATECHANGELOG, open for its rows.
    static std::unique_ptr<TClientDataSet> NewStateLog();
};
