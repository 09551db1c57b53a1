#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TPrinterRule, which TPrinterRuleClient calls.
namespace TPrinterRule {

inline constexpr QStringView Class = u"TPrinterRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetAll{Class, u"GetAll"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetAllPrinterSetUp{Class,
                                                                          u"GetAllPrinterSetUp"};

inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SavePrinterSetUp{
    Class, u"SavePrinterSetUp"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetAll, GetAllPrinterSetUp, Save, SavePrinterSetUp);

// Who may call what (the others need a logged-in user): the printer window's right.
inline constexpr auto Access =
    rpcAccessList(rpcRightNamed(Save, 11), rpcRightNamed(SavePrinterSetUp, 11));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetAll, GetAllPrinterSetUp);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads>());

} // namespace TPrinterRule
