/*
 * Names and types the remote calls that keep payment, check-in and terminal records, then sorts
 * them into changes and reads. No call is left unserved here, so two access lists cover them all.
 * Most of the changes need no right, and each of those carries a text giving the reason;
 * SaveActiveComputer is the one held to a right.
 */
#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TMicroPayRule, which TMicroPayRuleClient calls.
namespace TMicroPayRule {

inline constexpr QStringView Class = u"TMicroPayRule";

inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)> GetData{
    Class, u"GetData"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
// A change, though it returns bool like the check below. With no QString& to fill, a false result
// brings no message with it.
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&)> SetProcessID{
    Class, u"SetProcessID"};
// Stays among the reads because it only answers a question; its two strings have the same type, so
// mind their order.
inline constexpr RpcMethod<bool(const QString&, const QString&)> CheckCheckoutIDIsRefund{
    Class, u"CheckCheckoutIDIsRefund"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetActiveComputerList{
    Class, u"GetActiveComputerList"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetCheckInData{
    Class, u"GetCheckInData"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetTerminalData{
    Class, u"GetTerminalData"};
// Same signature as the saves around it but a different rule: it needs right 20, while they need
// none.
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveActiveComputer{
    Class, u"SaveActiveComputer"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveCheckInData{
    Class, u"SaveCheckInData"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveTerminalData{
    Class, u"SaveTerminalData"};
inline constexpr RpcMethod<OleVariant(const QString&)> LoadKivPayProByPayID{
    Class, u"LoadKivPayProByPayID"};
// Takes and returns the same types as LoadKivPayProByPayID, so using one in place of the other
// compiles without a warning.
inline constexpr RpcMethod<OleVariant(const QString&)> LoadKivPayProByPayIDForRefund{
    Class, u"LoadKivPayProByPayIDForRefund"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveKivPayPro{Class,
                                                                                  u"SaveKivPayPro"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(
    GetData, Save, SetProcessID, CheckCheckoutIDIsRefund, GetActiveComputerList, GetCheckInData,
    GetTerminalData, SaveActiveComputer, SaveCheckInData, SaveTerminalData, LoadKivPayProByPayID,
    LoadKivPayProByPayIDForRefund, SaveKivPayPro);

// Who may call what: the methods that open, or change with or without a right.
inline constexpr auto Access = rpcAccessList(
    rpcNoRight(Save, u"the pay service's records of a payment the station took"),
    rpcNoRight(SaveCheckInData, u"the pay service's records of a payment the station took"),
    rpcNoRight(SaveKivPayPro, u"the pay service's records of a payment the station took"),
    rpcNoRight(SaveTerminalData, u"the pay service's records of a payment the station took"),
    rpcNoRight(SetProcessID, u"the pay service's records of a payment the station took"),
    rpcRightNamed(SaveActiveComputer, 20));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads =
    rpcReads(GetData, CheckCheckoutIDIsRefund, GetActiveComputerList, GetCheckInData,
             GetTerminalData, LoadKivPayProByPayID, LoadKivPayProByPayIDForRefund);

// Here 6 in Access and 7 in Reads make the 13 in All. If a call is ever left unserved, its list
// has to be added to this check as well.
static_assert(rpcDeclaresEveryMethod<All, Access, Reads>());

} // namespace TMicroPayRule
