#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TTalkRule, which TTalkRuleClient calls.
namespace TTalkRule {

inline constexpr QStringView Class = u"TTalkRule";

inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetDataByWorkerID{Class, u"GetDataByWorkerID"};
inline constexpr RpcMethod<OleVariant(int)> GetDataByAutoID{Class, u"GetDataByAutoID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetDataByShopID{Class, u"GetDataByShopID"};
inline constexpr RpcMethod<OleVariant(const QString&, int)> GetDataByAwoke{Class,
                                                                           u"GetDataByAwoke"};
inline constexpr RpcMethod<OleVariant(const QString&, int)> GetAwokeDataByAwoke{
    Class, u"GetAwokeDataByAwoke"};
inline constexpr RpcMethod<bool(int)> DelDataByAutoID{Class, u"DelDataByAutoID"};
inline constexpr RpcMethod<bool(const QString&, const QString&)> DelDataByDate{Class,
                                                                               u"DelDataByDate"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<OleVariant()> GetTemplateDetailData{Class, u"GetTemplateDetailData"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> TemplateDataSave{
    Class, u"TemplateDataSave"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(
    GetDataByWorkerID, GetDataByAutoID, GetDataByShopID, GetDataByAwoke, GetAwokeDataByAwoke,
    DelDataByAutoID, DelDataByDate, Save, GetTemplateDetailData, TemplateDataSave);

// Who may call what: the methods that open, or change with or without a right.
// Worker talks: new (200), changed (202), deleted (201); the talk templates (11).
inline constexpr auto Access = rpcAccessList(
    rpcAnyRight(Save, 200, 202), rpcRight(DelDataByAutoID, 201), rpcRight(TemplateDataSave, 11));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetDataByWorkerID, GetDataByAutoID, GetDataByShopID,
                                       GetDataByAwoke, GetAwokeDataByAwoke, GetTemplateDetailData);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved = rpcUnserved(DelDataByDate);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TTalkRule
