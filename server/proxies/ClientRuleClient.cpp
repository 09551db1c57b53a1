/*
 * Carries the member-related calls of the station to the server class TClientRule. The usual
 * method names the TClientRule member that matches it, hands its arguments to call in unchanged
 * order and returns the result, leaving validation and meaning to the server. OnlyIDToMeneySave
 * departs from this: it packs a string list into JSON before the call, unpacks the answer
 * afterwards and uses ServerClassName in its error text. The forwarding methods read and set no
 * member variable, so they can be called in whatever order the caller needs. Many signatures
 * consist of strings alone, which makes argument order the main thing to watch.
 */
#include "ClientRuleClient.h"

#include "methods/ClientRuleMethods.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

OleVariant TClientRuleClient::GetAllCabinetByShopId(const QString& aShopId)
{
    return call(TClientRule::GetAllCabinetByShopId, aShopId);
}

OleVariant TClientRuleClient::GetCancostmoneyByID(const QString& aID)
{
    return call(TClientRule::GetCancostmoneyByID, aID);
}

OleVariant TClientRuleClient::GetByID(const QString& aID)
{
    return call(TClientRule::GetByID, aID);
}

OleVariant TClientRuleClient::GetMemberByTimeByID(const QString& aID)
{
    return call(TClientRule::GetMemberByTimeByID, aID);
}

OleVariant TClientRuleClient::GetMonthFeeDataByShopID(const QString& aShopID)
{
    return call(TClientRule::GetMonthFeeDataByShopID, aShopID);
}

QString TClientRuleClient::ServerClassName() const
{
    return TClientRule::Class.toString();
}

// Two start and end pairs travel together, the plain pair first and the lunary pair second, with
// the shop last. All five are strings, so exchanging the pairs would compile without a warning.
int TClientRuleClient::GetAWokeVBirthDayAwokeCount(const QString& aStartMmDd,
                                                   const QString& aEndMmDd,
                                                   const QString& aLunaryStartMmDd,
                                                   const QString& aLunaryEndMmDd,
                                                   const QString& aShopID)
{
    return call(TClientRule::GetAWokeVBirthDayAwokeCount, aStartMmDd, aEndMmDd, aLunaryStartMmDd,
                aLunaryEndMmDd, aShopID);
}

// Same arguments as GetNotComeDaysByClientCount, but a different server method. Keep the two apart
// when renaming or merging, since nothing here shows that they count alike.
int TClientRuleClient::GetRizivNotComeDaysByClientCount(const QString& aLastStartDate,
                                                        const QString& aLastEndDate,
                                                        const QString& aShopID)
{
    return call(TClientRule::GetRizivNotComeDaysByClientCount, aLastStartDate, aLastEndDate,
                aShopID);
}

OleVariant TClientRuleClient::GetAwokeClientMaturebyDate(const QString& aStartDate,
                                                         const QString& aEndDate)
{
    return call(TClientRule::GetAwokeClientMaturebyDate, aStartDate, aEndDate);
}

OleVariant TClientRuleClient::GetAwokeCommemoratebyDate(const QString& aStartDate,
                                                        const QString& aEndDate)
{
    return call(TClientRule::GetAwokeCommemoratebyDate, aStartDate, aEndDate);
}

// The shop leads and the dates follow, while GetVByBetweenDate starts with the dates. The last
// argument is an int threshold and is sent without a range check, so zero and negative values
// reach the server too.
OleVariant TClientRuleClient::GetAwokeVByBetweenDate(const QString& aShopId,
                                                     const QString& aStartDate,
                                                     const QString& aEndDate, int aConsumeCount)
{
    return call(TClientRule::GetAwokeVByBetweenDate, aShopId, aStartDate, aEndDate, aConsumeCount);
}

OleVariant TClientRuleClient::GetLocalByID(const QString& aID)
{
    return call(TClientRule::GetLocalByID, aID);
}

OleVariant TClientRuleClient::GetAll()
{
    return call(TClientRule::GetAll);
}

OleVariant TClientRuleClient::GetByNamePhoneMoveTelNameABC(const QString& aValue)
{
    return call(TClientRule::GetByNamePhoneMoveTelNameABC, aValue);
}

// Searches like GetByNamePhoneMoveTelNameABC by a single value, with a shop as second argument.
// The value goes out as typed: no trimming, case change or wildcard is applied here.
OleVariant TClientRuleClient::GetSMSByNamePhoneMoveTelNameABC(const QString& aValue,
                                                              const QString& aShopID)
{
    return call(TClientRule::GetSMSByNamePhoneMoveTelNameABC, aValue, aShopID);
}

OleVariant TClientRuleClient::GetVByShopID(const QString& aShopID)
{
    return call(TClientRule::GetVByShopID, aShopID);
}

// The two numbers are both ints and stand side by side, so the compiler can't notice a swap. The
// proxy keeps no page position; a caller that pages through the members works out both numbers for
// each request.
OleVariant TClientRuleClient::GetVPageByShopID(int topCount, int nextPageCount,
                                               const QString& aShopID, bool IsOnlyNormal)
{
    return call(TClientRule::GetVPageByShopID, topCount, nextPageCount, aShopID, IsOnlyNormal);
}

OleVariant TClientRuleClient::GetVByPhone(const QString& aPhone)
{
    return call(TClientRule::GetVByPhone, aPhone);
}

OleVariant TClientRuleClient::GetVByName(const QString& aName)
{
    return call(TClientRule::GetVByName, aName);
}

OleVariant TClientRuleClient::GetByNamePhoneMoveTel(const QString& aValue)
{
    return call(TClientRule::GetByNamePhoneMoveTel, aValue);
}

OleVariant TClientRuleClient::GetVByIDNamePhoneMoveTel(const QString& aValue,
                                                       const QString& aShopID)
{
    return call(TClientRule::GetVByIDNamePhoneMoveTel, aValue, aShopID);
}

// Extends the arguments of GetVByIDNamePhoneMoveTel by a flag about other shops. The shop is still
// passed when the flag is true, so it must be filled in either case.
OleVariant TClientRuleClient::GetVByIDNamePhoneMoveTelOtherShop(const QString& aValue,
                                                                const QString& aShopID,
                                                                bool IfShowOtherShop)
{
    return call(TClientRule::GetVByIDNamePhoneMoveTelOtherShop, aValue, aShopID, IfShowOtherShop);
}

OleVariant
TClientRuleClient::GetByNameByPhoneByMoveTelByNameABCOrderByShopId(const QString& aValue,
                                                                   const QString& aShopId)
{
    return call(TClientRule::GetByNameByPhoneByMoveTelByNameABCOrderByShopId, aValue, aShopId);
}

// One of several lookups with an identical signature, among them GetByID, GetVByID and
// GetVProByID. They call different server methods, so exchanging one for another compiles but may
// change the fields the caller receives.
OleVariant TClientRuleClient::GetWithID(const QString& aID)
{
    return call(TClientRule::GetWithID, aID);
}

OleVariant TClientRuleClient::GetVByID(const QString& aID)
{
    return call(TClientRule::GetVByID, aID);
}

OleVariant TClientRuleClient::GetVProByID(const QString& aID)
{
    return call(TClientRule::GetVProByID, aID);
}

OleVariant TClientRuleClient::GetClientIDsByShopID(const QString& aShopID)
{
    return call(TClientRule::GetClientIDsByShopID, aShopID);
}

// The flag is handed to the server as it is. No copy of the list is held here, so a call with
// false is a full request as well.
OleVariant TClientRuleClient::GetHairmass(bool aIsReGet)
{
    return call(TClientRule::GetHairmass, aIsReGet);
}

OleVariant TClientRuleClient::GetAnaphylaxis(bool aIsReGet)
{
    return call(TClientRule::GetAnaphylaxis, aIsReGet);
}

OleVariant TClientRuleClient::ClientAnaphylaxis(const QString& aInputId)
{
    return call(TClientRule::ClientAnaphylaxis, aInputId);
}

// Four OleVariant change sets come first, in the order member, upload, change log and card. Since
// they share one type, a swapped pair isn't caught by the compiler. They go out in a single call,
// so the server receives them together.
void TClientRuleClient::Save(const OleVariant& aDelta, const OleVariant& aDataUpLoadDelta,
                             const OleVariant& aChangeLog, const OleVariant& aCardMangerDelta,
                             int& oErrorCount, QString& oMessage)
{
    call(TClientRule::Save, aDelta, aDataUpLoadDelta, aChangeLog, aCardMangerDelta, oErrorCount,
         oMessage);
}

// Starts with the same four change sets as Save and adds those for the expense card and the hand
// tag before the two results. A change to the first four in Save usually has to be made here as
// well.
void TClientRuleClient::SaveByExpenseCard(
    const OleVariant& aDelta, const OleVariant& aDataUpLoadDelta, const OleVariant& aChangeLog,
    const OleVariant& aCardMangerDelta, const OleVariant& aExpenseCardDelta,
    const OleVariant& aHandBrandDelta, int& oErrorCount, QString& oMessage)
{
    call(TClientRule::SaveByExpenseCard, aDelta, aDataUpLoadDelta, aChangeLog, aCardMangerDelta,
         aExpenseCardDelta, aHandBrandDelta, oErrorCount, oMessage);
}

bool TClientRuleClient::DeleteByID(const QString& aID, QString& oMessage)
{
    return call(TClientRule::DeleteByID, aID, oMessage);
}

// Differs from DeleteByID by the upload change set, which is sent in the same call as the id. Use
// of DeleteByID instead sends no such data along.
bool TClientRuleClient::DeleteByIDWithLog(const QString& aID, const OleVariant& aDataUpLoadDelta,
                                          QString& oMessage)
{
    return call(TClientRule::DeleteByIDWithLog, aID, aDataUpLoadDelta, oMessage);
}

// What travels is the path as text. The picture itself is neither read nor transferred here.
void TClientRuleClient::SavePhotoPath(const QString& aID, const QString& aPhotoPath,
                                      int& oErrorCount, QString& oMessage)
{
    call(TClientRule::SavePhotoPath, aID, aPhotoPath, oErrorCount, oMessage);
}

// Takes the change set first and the id second, and has no result of any kind. SaveClientToLocal
// is similar but sends no id.
void TClientRuleClient::SaveToLoaclData(const OleVariant& aDelta, const QString& aID)
{
    call(TClientRule::SaveToLoaclData, aDelta, aID);
}

void TClientRuleClient::SaveClientToLocal(const OleVariant& aDelta)
{
    call(TClientRule::SaveClientToLocal, aDelta);
}

// Member data and money log go out in one call, so the caller needn't make a second request that
// could fail on its own after the first had succeeded.
bool TClientRuleClient::SaveClientAndMoneyLog(const OleVariant& pvClientDelta,
                                              const OleVariant& pvMoneyLogDelta, QString& oMessage)
{
    return call(TClientRule::SaveClientAndMoneyLog, pvClientDelta, pvMoneyLogDelta, oMessage);
}

// An output stands between the inputs: oMessage comes fourth and aPrefix after it. Keep that order
// when adding a parameter, because the list must agree with the TClientRule member.
bool TClientRuleClient::UpdateClientState(const QString& aClientID, const QString& aState,
                                          const OleVariant& aChangeLog, QString& oMessage,
                                          const QString& aPrefix)
{
    return call(TClientRule::UpdateClientState, aClientID, aState, aChangeLog, oMessage, aPrefix);
}

// Has the argument list of UpdateClientState, down to the prefix behind the message, and differs
// in the server method named. A change to one signature is best checked against the other.
bool TClientRuleClient::UpdateClientStateWithExpenseCard(const QString& aClientID,
                                                         const QString& aState,
                                                         const OleVariant& aChangeLog,
                                                         QString& oMessage, const QString& aPrefix)
{
    return call(TClientRule::UpdateClientStateWithExpenseCard, aClientID, aState, aChangeLog,
                oMessage, aPrefix);
}

bool TClientRuleClient::UpdatePassword(const QString& aClientID, const QString& aNewPassword,
                                       QString& oMessage)
{
    return call(TClientRule::UpdatePassword, aClientID, aNewPassword, oMessage);
}

// The old password stands before the new one; swapped, the call would still compile. The old
// password is sent whatever aForced says, and the decision what to do with the flag is left to the
// server. UpdatePassword takes no old password at all.
bool TClientRuleClient::ChangePassword(const QString& aClientID, const QString& aOldPassword,
                                       const QString& aNewPassword, bool aForced,
                                       const OleVariant& aDataUpLoadDelta, QString& oMessage)
{
    return call(TClientRule::ChangePassword, aClientID, aOldPassword, aNewPassword, aForced,
                aDataUpLoadDelta, oMessage);
}

// A false result comes with oMessage as the place for the reason. Nothing is stored in the proxy
// after a successful check, so later calls carry no trace of it.
bool TClientRuleClient::CheckPassword(const QString& aClientID, const QString& aPassword,
                                      QString& oMessage)
{
    return call(TClientRule::CheckPassword, aClientID, aPassword, oMessage);
}

bool TClientRuleClient::UpdateSMSFee(const QString& aClientID, QString& oMessage)
{
    return call(TClientRule::UpdateSMSFee, aClientID, oMessage);
}

// The second argument is an output that receives a member id, not a message as in the neighbouring
// methods. Both are strings, so handing in a message variable would compile and leave an id in it.
bool TClientRuleClient::CheckInternalCardID(const QString& aCardId, QString& oClientId)
{
    return call(TClientRule::CheckInternalCardID, aCardId, oClientId);
}

bool TClientRuleClient::UpdateInternalCardID(const QString& aClientID, const QString& aCardId,
                                             QString& oMessage)
{
    return call(TClientRule::UpdateInternalCardID, aClientID, aCardId, oMessage);
}

// Takes the same three arguments as UpdateInternalCardID. The wider or narrower reach of the
// update lies entirely in the server method named, so the choice between the two is made by the
// caller.
bool TClientRuleClient::UpdateAllInternalID(const QString& aClientID, const QString& aCardId,
                                            QString& oMessage)
{
    return call(TClientRule::UpdateAllInternalID, aClientID, aCardId, oMessage);
}

// The pointer is input and output at once. Its list goes out as JSON, the pointer is emptied, and
// only a well-formed answer fills it again. A caller has to test the pointer afterwards even when
// the result is true, and must not hold a reference to the old list across the call, because that
// list is destroyed.
bool TClientRuleClient::OnlyIDToMeneySave(std::unique_ptr<QStringList>& ICardContentItems)
{
    // One variable serves both directions: it holds the request before the call and is read as the
    // answer after it.
    RpcJson lines;
    // A missing list and an empty one are kept apart. A null pointer leaves lines as constructed,
    // while an empty list is still written out, as {"items":[]}.
    if (ICardContentItems) {
        // The list is wrapped in an object under the key items, the same key the answer is read
        // from below. A list of A and B becomes {"items":["A","B"]}, with order and duplicates
        // preserved.
        const QJsonObject o{{u"items"_s, QJsonArray::fromStringList(*ICardContentItems)}};
        // toJson yields UTF-8 bytes, so they have to be decoded as UTF-8 to keep Chinese text
        // intact; the toUtf8 on the answer is the reverse step.
        lines.text = QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
    }
    // The list sent is used up by the call, as the station's own list always was.
    ICardContentItems.reset();
    // The result is kept in a variable because the list must still be unpacked before returning.
    // If call throws, the caller's pointer is already null and the old list can't be recovered
    // from it.
    const bool done = call(TClientRule::OnlyIDToMeneySave, lines);
    // A null answer means that no list came back. The pointer then stays null and the result is
    // returned as it is, which differs from an answer with an empty array, where the caller gets
    // an empty list.
    if (lines.isNull())
        return done;
    // Text that isn't valid JSON gives a null document here instead of an exception; the isObject
    // test that follows catches this case.
    const QJsonDocument answer = QJsonDocument::fromJson(lines.text.toUtf8());
    // An answer without the key items fails too, because a missing key yields an undefined value
    // that isn't an array. The server call has finished by now, so this exception doesn't mean
    // that the server did nothing, and the value of done is lost with it. Both placeholders are
    // filled by one arg call, so a percent sign in the class name isn't taken for a placeholder.
    if (!answer.isObject() || !answer.object().value(u"items"_s).isArray())
        throw EKivException(u"方法:%1.OnlyIDToMeneySave 异常类:EConvertError 异常信息:%2"_s.arg(
            ServerClassName(), u"卡数据不是字符串列表"_s));
    auto items = std::make_unique<QStringList>();
    // Entries are taken over one by one in their order. One that isn't a string turns into an
    // empty string and is not dropped: ["A",7] gives two entries, A and an empty one, so positions
    // still match the answer.
    for (const QJsonValue& v : answer.object().value(u"items"_s).toArray())
        items->append(v.toString());
    // The new list is handed over after it is complete, so the caller never sees a half-filled
    // one.
    ICardContentItems = std::move(items);
    return done;
}

// Card type and field name are strings at the front, and the shop is a third one behind the new
// rebate. The rebate stays a Currency up to call, with no detour through a floating-point number
// or text here.
bool TClientRuleClient::ModifyClientRebateByCardTypeAndRebateFieldName(
    const QString& CardType, const QString& RebateFieldName, Currency NewRebate,
    const QString& ShopID, QString& oMessage)
{
    return call(TClientRule::ModifyClientRebateByCardTypeAndRebateFieldName, CardType,
                RebateFieldName, NewRebate, ShopID, oMessage);
}

void TClientRuleClient::SaveCabinet(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TClientRule::SaveCabinet, aDelta, oErrorCount, oMessage);
}

bool TClientRuleClient::DeleteCabinetByID(const QString& aID, QString& oMessage)
{
    return call(TClientRule::DeleteCabinetByID, aID, oMessage);
}

OleVariant TClientRuleClient::GetCommemoratebyclientid(const QString& aClientId)
{
    return call(TClientRule::GetCommemoratebyclientid, aClientId);
}

void TClientRuleClient::SaveCommemorate(const OleVariant& aDelta, int& oErrorCount,
                                        QString& oMessage)
{
    call(TClientRule::SaveCommemorate, aDelta, oErrorCount, oMessage);
}

bool TClientRuleClient::DeleteCommemorateByAutoId(const QString& aAutoId, QString& oMessage)
{
    return call(TClientRule::DeleteCommemorateByAutoId, aAutoId, oMessage);
}

OleVariant TClientRuleClient::GetVMemberByTimeAll()
{
    return call(TClientRule::GetVMemberByTimeAll);
}

// Several ids are passed as one string, which is forwarded untouched. GetVMemberByTimeByID and
// GetMemberByTimeByCheckOutID also take one string, but name it as a single id.
OleVariant TClientRuleClient::GetMemberByTimeByIDs(const QString& aIDs)
{
    return call(TClientRule::GetMemberByTimeByIDs, aIDs);
}

OleVariant TClientRuleClient::GetMemberByTimeByCheckOutID(const QString& aID)
{
    return call(TClientRule::GetMemberByTimeByCheckOutID, aID);
}

OleVariant TClientRuleClient::GetVMemberByTimeByID(const QString& aID)
{
    return call(TClientRule::GetVMemberByTimeByID, aID);
}

// Reports with a bool and a message, while the void saves such as SaveCabinet use an error count
// and a message. Code shared between them has to handle both forms.
bool TClientRuleClient::SaveMemberByTime(const OleVariant& aDelta, QString& oMessage)
{
    return call(TClientRule::SaveMemberByTime, aDelta, oMessage);
}

OleVariant TClientRuleClient::GetVMenberByTimeDataByShopID(const QString& aShopID, bool IsAll)
{
    return call(TClientRule::GetVMenberByTimeDataByShopID, aShopID, IsAll);
}

OleVariant TClientRuleClient::GetVMemberAmount()
{
    return call(TClientRule::GetVMemberAmount);
}

OleVariant TClientRuleClient::GetVMemberAmountByID(const QString& aID)
{
    return call(TClientRule::GetVMemberAmountByID, aID);
}

OleVariant TClientRuleClient::GetMemberAmountByID(const QString& aID)
{
    return call(TClientRule::GetMemberAmountByID, aID);
}

// Takes no id and no shop, so a caller can't narrow the deletion through the arguments.
bool TClientRuleClient::DeleteMemberAmountIsZero(QString& oMessage)
{
    return call(TClientRule::DeleteMemberAmountIsZero, oMessage);
}

// Yields text, whereas GetCancostmoneyByID yields an OleVariant for a member id. A caller
// switching between them has to change how it reads the result.
QString TClientRuleClient::GetClientCanCostMoneyByID(const QString& aID)
{
    return call(TClientRule::GetClientCanCostMoneyByID, aID);
}

OleVariant TClientRuleClient::GetCanCostMoneyInfo(const QString& aStartDate,
                                                  const QString& aEndDate, const QString& aShopID)
{
    return call(TClientRule::GetCanCostMoneyInfo, aStartDate, aEndDate, aShopID);
}

OleVariant TClientRuleClient::GetCanCostMoneyTotalInfo(const QString& aStartDate,
                                                       const QString& aEndDate,
                                                       const QString& aShopID)
{
    return call(TClientRule::GetCanCostMoneyTotalInfo, aStartDate, aEndDate, aShopID);
}

// The operation id travels in the same call as the points, so the server gets both together. The
// amount isn't checked for its sign here; a negative one is passed on as it stands.
bool TClientRuleClient::AddIntegral(const QString& aClientID, Currency aIntegral,
                                    const QString& aOperationID, QString& oMessage)
{
    return call(TClientRule::AddIntegral, aClientID, aIntegral, aOperationID, oMessage);
}

bool TClientRuleClient::UpdateIntegralByID(const QString& aID, QString& oMessage)
{
    return call(TClientRule::UpdateIntegralByID, aID, oMessage);
}

// Takes a shop where UpdateIntegralByID takes an id, with otherwise equal signatures. Passing the
// wrong kind of string is not noticed by the compiler.
bool TClientRuleClient::UpdateAllIntegral(const QString& aShopID, QString& oMessage)
{
    return call(TClientRule::UpdateAllIntegral, aShopID, oMessage);
}

// Gives three results: the returned int, oLastID and oWalked. The proxy remembers no position, so
// a caller working in batches has to hand oLastID back as aAfterID itself. Use separate variables
// for these two, because aAfterID is a reference and would change along with oLastID if both named
// the same string.
int TClientRuleClient::RebuildVerificationWords(const QString& aShopID, const QString& aAfterID,
                                                int aBatch, QString& oLastID, int& oWalked)
{
    return call(TClientRule::RebuildVerificationWords, aShopID, aAfterID, aBatch, oLastID, oWalked);
}

// Handles a single member and needs neither position nor batch size. It returns an int like the
// batch method, not a bool.
int TClientRuleClient::RebuildVerificationWord(const QString& aClientID)
{
    return call(TClientRule::RebuildVerificationWord, aClientID);
}

OleVariant TClientRuleClient::GetVBirthDayAwoke(const QString& aStartMmDd, const QString& aEndMmDd,
                                                const QString& aLunaryStartMmDd,
                                                const QString& aLunaryEndMmDd,
                                                const QString& aShopID)
{
    return call(TClientRule::GetVBirthDayAwoke, aStartMmDd, aEndMmDd, aLunaryStartMmDd,
                aLunaryEndMmDd, aShopID);
}

// Uses the same five arguments as GetVBirthDayAwoke but returns a number. Pass both calls
// identical bounds if the count is to stand beside the list.
int TClientRuleClient::GetVBirthDayAwokeCount(const QString& aStartMmDd, const QString& aEndMmDd,
                                              const QString& aLunaryStartMmDd,
                                              const QString& aLunaryEndMmDd, const QString& aShopID)
{
    return call(TClientRule::GetVBirthDayAwokeCount, aStartMmDd, aEndMmDd, aLunaryStartMmDd,
                aLunaryEndMmDd, aShopID);
}

OleVariant TClientRuleClient::GetNotComeDaysByClient(const QString& aLastStartDate,
                                                     const QString& aLastEndDate,
                                                     const QString& aShopID)
{
    return call(TClientRule::GetNotComeDaysByClient, aLastStartDate, aLastEndDate, aShopID);
}

// Counterpart of GetNotComeDaysByClient that yields an int. The two dates are worked out by the
// caller; no day count is turned into dates here.
int TClientRuleClient::GetNotComeDaysByClientCount(const QString& aLastStartDate,
                                                   const QString& aLastEndDate,
                                                   const QString& aShopID)
{
    return call(TClientRule::GetNotComeDaysByClientCount, aLastStartDate, aLastEndDate, aShopID);
}

OleVariant TClientRuleClient::GetCommemoratebyDate(const QString& aStartDate,
                                                   const QString& aEndDate)
{
    return call(TClientRule::GetCommemoratebyDate, aStartDate, aEndDate);
}

OleVariant TClientRuleClient::GetClientMaturebyDate(const QString& aStartDate,
                                                    const QString& aEndDate)
{
    return call(TClientRule::GetClientMaturebyDate, aStartDate, aEndDate);
}

OleVariant TClientRuleClient::GetVVisitCount(const QString& aClientID)
{
    return call(TClientRule::GetVVisitCount, aClientID);
}

OleVariant TClientRuleClient::GetVSupplementCount(const QString& aClientID)
{
    return call(TClientRule::GetVSupplementCount, aClientID);
}

// Dates first, then the shop, then the member. GetClientOneDay uses the same order, so the
// arguments of these two calls can be lined up.
OleVariant TClientRuleClient::GetVByBetweenDate(const QString& startDate, const QString& endDate,
                                                const QString& aShopId, const QString& aClientId)
{
    return call(TClientRule::GetVByBetweenDate, startDate, endDate, aShopId, aClientId);
}

OleVariant TClientRuleClient::GetUnionCourse(const QString& aStartDate, const QString& aEndDate,
                                             const QString& aID)
{
    return call(TClientRule::GetUnionCourse, aStartDate, aEndDate, aID);
}

OleVariant TClientRuleClient::GetVCourseByCheckDate(const QString& aStartDate,
                                                    const QString& aEndDate, const QString& aID)
{
    return call(TClientRule::GetVCourseByCheckDate, aStartDate, aEndDate, aID);
}

OleVariant TClientRuleClient::GetGroupByPart(const QString& aStartDate, const QString& aEndDate,
                                             const QString& aPart, const QString& aShopID)
{
    return call(TClientRule::GetGroupByPart, aStartDate, aEndDate, aPart, aShopID);
}

// The current year comes in as text from the caller and isn't read from a clock here, so repeated
// calls with the same arguments don't shift by themselves at the turn of the year.
OleVariant TClientRuleClient::GetGroupByAge(const QString& aStartDate, const QString& aEndDate,
                                            const QString& aNowYear, const QString& aShopID)
{
    return call(TClientRule::GetGroupByAge, aStartDate, aEndDate, aNowYear, aShopID);
}

OleVariant TClientRuleClient::GetClientOneDay(const QString& aSatrtDate, const QString& aEndDate,
                                              const QString& aShopId, const QString& aClientId)
{
    return call(TClientRule::GetClientOneDay, aSatrtDate, aEndDate, aShopId, aClientId);
}

// Five strings: the earlier pair of dates, the later pair, then the shop. Exchanging the pairs
// compiles and turns the comparison round. GetClientSupplePercentage takes the earlier pair alone.
OleVariant TClientRuleClient::GetClientOutPercentage(const QString& aBeforStartDate,
                                                     const QString& aBeforEndDate,
                                                     const QString& aAfterStartDate,
                                                     const QString& aAfterEndDate,
                                                     const QString& aShopId)
{
    return call(TClientRule::GetClientOutPercentage, aBeforStartDate, aBeforEndDate,
                aAfterStartDate, aAfterEndDate, aShopId);
}

OleVariant TClientRuleClient::GetClientSupplePercentage(const QString& aBeforStartDate,
                                                        const QString& aBeforEndDate,
                                                        const QString& aShopId)
{
    return call(TClientRule::GetClientSupplePercentage, aBeforStartDate, aBeforEndDate, aShopId);
}

// Counterpart of GetVClientConsumeNotShopID with an identical argument list; the difference lies
// solely in the server method. A report that needs both sides makes two calls with the same
// bounds.
OleVariant TClientRuleClient::GetVClientConsumeIsShopID(const QString& aStartDate,
                                                        const QString& aEndDate,
                                                        const QString& aShopID)
{
    return call(TClientRule::GetVClientConsumeIsShopID, aStartDate, aEndDate, aShopID);
}

OleVariant TClientRuleClient::GetVClientConsumeNotShopID(const QString& aStartDate,
                                                         const QString& aEndDate,
                                                         const QString& aShopID)
{
    return call(TClientRule::GetVClientConsumeNotShopID, aStartDate, aEndDate, aShopID);
}

OleVariant TClientRuleClient::GetEverySingleDay(const QString& aStartDate, const QString& aEndDate,
                                                const QString& aShopID)
{
    return call(TClientRule::GetEverySingleDay, aStartDate, aEndDate, aShopID);
}

OleVariant TClientRuleClient::GetVTotalDataByShopID(const QString& aShopID)
{
    return call(TClientRule::GetVTotalDataByShopID, aShopID);
}

// The member comes first here and the dates after it. The day isn't worked out in this method:
// both bounds are the caller's, so the range can be longer than one day.
int TClientRuleClient::GetClientUseCountByCurDay(const QString& aClientID,
                                                 const QString& aStartDate, const QString& aEndDate)
{
    return call(TClientRule::GetClientUseCountByCurDay, aClientID, aStartDate, aEndDate);
}

OleVariant TClientRuleClient::GetClientStatisticsInfo(const QString& aStartDate,
                                                      const QString& aEndDate,
                                                      const QString& aShopID)
{
    return call(TClientRule::GetClientStatisticsInfo, aStartDate, aEndDate, aShopID);
}

OleVariant TClientRuleClient::GetClientDailyConsumeReport(const QString& aStartDate,
                                                          const QString& aEndDate,
                                                          const QString& aShopID,
                                                          const QString& aClientId)
{
    return call(TClientRule::GetClientDailyConsumeReport, aStartDate, aEndDate, aShopID, aClientId);
}

OleVariant TClientRuleClient::GetClientTimeConsumeReport(const QString& aStartDate,
                                                         const QString& aEndDate,
                                                         const QString& aShopID,
                                                         const QString& aClientId)
{
    return call(TClientRule::GetClientTimeConsumeReport, aStartDate, aEndDate, aShopID, aClientId);
}

// Takes a number of days and no dates. The proxy neither converts it into bounds nor limits it, so
// zero and negative values are passed on as well.
OleVariant TClientRuleClient::GetClientControlLogReport(int aDayCount)
{
    return call(TClientRule::GetClientControlLogReport, aDayCount);
}

// The shop stands in front of the two times, while GetClientSettlementReprot has it behind the
// dates. Since all three are strings, copying arguments from one call to the other would mix up
// shop and date.
OleVariant TClientRuleClient::GetClientMonthSettlement(const QString& aShopID,
                                                       const QString& aStartDateTime,
                                                       const QString& aEndDateTime)
{
    return call(TClientRule::GetClientMonthSettlement, aShopID, aStartDateTime, aEndDateTime);
}

OleVariant TClientRuleClient::GetClientSettlementReprot(const QString& aStartDate,
                                                        const QString& aEndDate,
                                                        const QString& aShopID)
{
    return call(TClientRule::GetClientSettlementReprot, aStartDate, aEndDate, aShopID);
}

// Shop and member follow the two dates, as in GetClientDailyConsumeReport. Empty strings are
// forwarded as they are; no default shop or member is put in their place.
OleVariant TClientRuleClient::GetcClientStateChangeLog(const QString& aStartDate,
                                                       const QString& aEndDate,
                                                       const QString& aShopID,
                                                       const QString& aClientID)
{
    return call(TClientRule::GetcClientStateChangeLog, aStartDate, aEndDate, aShopID, aClientID);
}

OleVariant TClientRuleClient::GetVClientTicketByAll()
{
    return call(TClientRule::GetVClientTicketByAll);
}

OleVariant TClientRuleClient::GetVClientTicketByShopID(const QString& aShopID)
{
    return call(TClientRule::GetVClientTicketByShopID, aShopID);
}

// The key is sent without added wildcards or trimming, so the way it is matched is settled by the
// server method and not here.
OleVariant TClientRuleClient::GetVClientTicketByLike(const QString& aKey)
{
    return call(TClientRule::GetVClientTicketByLike, aKey);
}

OleVariant TClientRuleClient::GetClientTicketAmountByClientID(const QString& aClientId)
{
    return call(TClientRule::GetClientTicketAmountByClientID, aClientId);
}
