/*
 * Decides what the cashier window shows and asks, from a bill's row, the user's rights and the
 * typed text. Nothing here reads or changes a member of the class: each answer follows from the
 * arguments alone, so the functions may be called in any order. The bill's state is worked out
 * first and handed to the button rules, which also call back for rights. Typed text goes either to
 * the command parser or into filter strings, which share the quoting and upper-casing helpers.
 * Room and hand tag ids are gathered into lists without blanks or repeats.
 */
#include "CashLogic.h"

#include <Qt>

using namespace Qt::StringLiterals;

namespace {

// Makes a string literal for a dataset filter. Inner quotes are doubled so that typed text cannot
// end the literal early: O'Neil becomes 'O''Neil'.
QString clQuoted(const QString& aText)
{
    QString t = aText;
    t.replace(u'\'', u"''"_s);
    return u'\'' + t + u'\'';
}

// ASCII letters upper-cased, the rest as typed (the goods' initials are stored in upper case).
QString clUpperAscii(const QString& aText)
{
    QString t = aText;
    for (QChar& c : t)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 'a' + 'A');
    return t;
}

// Skips empty and already listed ids and keeps the order of first adding, so callers can pass an
// old and a new id without comparing them first.
void clAddOnce(QStringList& aList, const QString& aID)
{
    if (!aID.isEmpty() && !aList.contains(aID))
        aList << aID;
}

} // namespace

// Judges the row the dataset stands on. The tests run from the strongest state down: a row with
// both a checkout id and a prior checkout id counts as checked out. A missing field counts as
// blank, and so does an id of spaces only.
TCashBillState TCashLogic::BillState(const TClientDataSet* aReceive)
{
    if (!aReceive || !aReceive->Active() || aReceive->IsEmpty())
        return TCashBillState::NoBill;
    const TField* checkout = aReceive->FindField(u"F_CHECKOUTID");
    if (checkout && !checkout->AsString().trimmed().isEmpty())
        return TCashBillState::CheckedOut;
    const TField* prior = aReceive->FindField(u"F_PRIORCHECKOUTID");
    if (prior && !prior->AsString().trimmed().isEmpty())
        return TCashBillState::PriorPending;
    const TField* id = aReceive->FindField(u"F_ID");
    // Either sign is enough: a row not yet posted to the server, or the placeholder id a new bill
    // carries.
    if (aReceive->UpdateStatus() == usInserted || (id && id->AsString() == u"新增"_s))
        return TCashBillState::NewReceive;
    return TCashBillState::SavedReceive;
}

TCashButtonStates TCashLogic::ButtonStates(TCashBillState aState,
                                           const std::function<bool(int)>& aHasRight,
                                           bool aIsCheckOutByHandbrand, bool aIsUseHandBrand,
                                           bool aIsUseVODMode)
{
    // Without a rights callback every right counts as missing.
    const auto r = [&aHasRight](int n) { return aHasRight && aHasRight(n); };
    using S = TCashBillState;
    TCashButtonStates b;
    b.Print = r(89);
    b.PrintPages = r(20);
    b.ItemPages = r(33) && aState != S::CheckedOut;
    b.LineGrid = r(33);
    b.CancelStart = r(195);
    b.Present = r(162);
    b.ReceiveBrowse = r(3);
    b.ClientFind = r(6);
    b.ClientAdd = r(7);
    b.RoomState = r(27);

    // A saved or prior-pending bill can be saved with either right, while a new one needs right 4
    // itself.
    const bool edit = r(4) || r(33);
    switch (aState) {
    // With no bill the pay buttons need right 4 but not 34, and joining bills needs no right at
    // all.
    case S::NoBill:
        b.Save = r(4);
        b.CheckOut = b.CheckOutByVIPCard = b.CheckoutByBank = b.CheckOutOther = r(4);
        b.Credit = r(156);
        b.JoinCheckOut = true;
        break;
    case S::NewReceive:
        b.Save = r(4);
        b.CheckOut = b.CheckOutByVIPCard = b.CheckoutByBank = b.JoinCheckOut = r(4) && r(34);
        b.Credit = r(4) && r(34) && r(156);
        b.CheckOutOther = r(4) && r(34) && r(80);
        break;
    case S::SavedReceive:
        b.Save = edit;
        b.CheckOut = b.CheckOutByVIPCard = b.CheckoutByBank = b.JoinCheckOut = edit && r(34);
        b.Credit = edit && r(34) && r(156);
        b.CheckOutOther = edit && r(34) && r(80);
        break;
    // The pay buttons keep their default of false here; only saving remains, under its own right
    // 119.
    case S::CheckedOut:
        b.Save = r(119);
        break;
    // Of the pay buttons only the bank one can open while a prior checkout is pending.
    case S::PriorPending:
        b.Save = edit;
        b.CheckoutByBank = edit && r(34);
        break;
    }
    const bool checkedOut = aState == S::CheckedOut;
    b.ReadCard = !checkedOut && r(255);
    b.Change = !checkedOut;
    b.LinePopup = !checkedOut;
    b.PriceEdit = !checkedOut && r(67);
    b.AmountEdit = !checkedOut && r(163);
    // These optionals are only ever set to false here; in the other states they stay empty and the
    // control keeps its state.
    if (checkedOut) {
        b.MicroPay = false;
        b.GoodsEdit = false;
    }
    if (checkedOut || aState == S::PriorPending)
        b.TicketEdit = false;
    if (aState == S::PriorPending) {
        b.PriorPanel = true;
        b.HidePrintExpenceCard = !aIsUseVODMode;
    } else if (!checkedOut) {
        b.PriorPanel = false;
    }
    // A shop that checks out by hand tag opens the pay buttons to a user without right 176
    // only after a tag was swiped, and never past what the bill and the rights allow.
    if (aIsCheckOutByHandbrand && !r(176)) {
        // Must run after the switch, since it can only close what the switch opened. With rights 4
        // and 34 but not 176, a saved bill's CheckOut is true after the switch, turns false here
        // while no tag was swiped, and stays true once one was.
        for (bool* pay : {&b.CheckOut, &b.CheckOutByVIPCard, &b.CheckOutOther, &b.Credit,
                          &b.CheckoutByBank, &b.JoinCheckOut})
            *pay = *pay && aIsUseHandBrand;
    }
    return b;
}

TCashDetailLevels TCashLogic::DetailLevels(const QString& aOverNightGoodsID, int aHandBrandIsLeast)
{
    TCashDetailLevels d;
    d.OverNight = !aOverNightGoodsID.isEmpty();
    d.BathAmount = aHandBrandIsLeast == 3;
    // With both levels the count is 2 and both tab flags turn on; with one level or none there is
    // nothing to switch between and they stay off.
    const int count = int(d.OverNight) + int(d.BathAmount);
    d.TabsVisible = count > 1;
    d.TabsOnTop = count == 2;
    return d;
}

// Joins the categories with "or" and adds no brackets, so a caller combining the result with "and"
// must bracket it. An empty list gives an empty string, which GoodsFilter takes as no category
// condition.
QString TCashLogic::CategoryFilter(const QStringList& aCategories)
{
    QStringList parts;
    for (const QString& c : aCategories)
        parts << u"F_GoodsType1Name="_s + clQuoted(c);
    return parts.join(u" or "_s);
}

QString TCashLogic::GoodsFilter(const QString& aText, const QStringList& aCategories,
                                const QStringList& aHidden)
{
    const QString category = CategoryFilter(aCategories);
    QString text;
    if (!aText.isEmpty()) {
        const QString like = clQuoted(u'%' + aText + u'%');
        // Only the initials are compared in upper case: typing "ab" looks for '%AB%' there but
        // '%ab%' in the id and the name.
        text = u"F_ShowID like "_s + like + u" or F_Name like "_s + like +
               u" or F_NameABC like "_s + clQuoted(u'%' + clUpperAscii(aText) + u'%');
    }
    QString filter;
    if (!text.isEmpty() && !category.isEmpty())
        filter = u'(' + text + u") and ("_s + category + u')';
    else if (!text.isEmpty())
        filter = text;
    else if (!category.isEmpty())
        filter = category;
    else
        filter = u"1=1"_s;
    // The always-true condition above gives the hidden ids something valid to be added to when
    // neither text nor category is set.
    if (aHidden.isEmpty())
        return filter;
    QStringList hidden;
    for (const QString& id : aHidden)
        hidden << u"F_ID <> "_s + clQuoted(id);
    // The brackets make the exclusion hold for every alternative of the filter, so a hidden item
    // stays out even when its name matches.
    return u'(' + filter + u") and "_s + hidden.join(u" and "_s);
}

// Unlike GoodsFilter this has no case for empty text, which yields the pattern '%%' instead of
// leaving the condition out.
QString TCashLogic::TimeGoodsFilter(const QString& aText)
{
    const QString like = clQuoted(u'%' + aText + u'%');
    return u"F_GOODSID like "_s + like + u" or F_GOODSName like "_s + like +
           u" or F_GOODSABC like "_s + clQuoted(u'%' + clUpperAscii(aText) + u'%');
}

// Accepts exactly one character after trimming, in either case: " a " is CheckOutOther, "12" is no
// command. With the option off nothing is a command.
TCashCommand TCashLogic::ParseCommand(const QString& aText, bool aIsUseNumberFastKeyAtCash,
                                      bool aHasLines)
{
    if (!aIsUseNumberFastKeyAtCash)
        return TCashCommand::None;
    const QString t = clUpperAscii(aText.trimmed());
    if (t.size() != 1)
        return TCashCommand::None;
    using C = TCashCommand;
    switch (t.at(0).unicode()) {
    case 'A':
        return C::CheckOutOther;
    case 'E':
        return C::StartItem;
    case 'F':
        return C::FinishItem;
    case 'G':
        return C::Present;
    case 'H':
        return C::Storage;
    case 'P':
        return C::Print;
    case '4':
        return C::CheckOut;
    case '5':
        return C::CheckOutByVIPCard;
    case '6':
        return C::Save;
    case '7':
        return C::JoinCheckOut;
    case '8':
        return C::ReadCard;
    case '9':
        return C::Load;
    case '0':
        return C::Change;
    default:
        break;
    }
    // The commands below act on a line, so without lines "+" gives None, while the ones above work
    // on an empty bill too.
    if (!aHasLines)
        return C::None;
    switch (t.at(0).unicode()) {
    case '+':
        return C::EditAmount;
    case '*':
        return C::EditPrice;
    case '-':
        return C::DeleteLine;
    case '/':
        return C::InputWorker;
    default:
        return C::None;
    }
}

// F4 to F9 match the digits 4 to 9 and F10 matches 0, but neither the number-key option nor the
// presence of lines is asked here.
TCashCommand TCashLogic::CommandOfKey(int aKey)
{
    using C = TCashCommand;
    switch (aKey) {
    case Qt::Key_F4:
        return C::CheckOut;
    case Qt::Key_F5:
        return C::CheckOutByVIPCard;
    case Qt::Key_F6:
        return C::Save;
    case Qt::Key_F7:
        return C::JoinCheckOut;
    case Qt::Key_F8:
        return C::ReadCard;
    case Qt::Key_F9:
        return C::Load;
    case Qt::Key_F10:
        return C::Change;
    default:
        return C::None;
    }
}

QString TCashLogic::CommandHint()
{
    // Keep these texts in step with ParseCommand, which holds the real mapping. Each entry, the
    // last included, ends with a carriage return.
    static const char16_t* const kLines[] = {u"您可以输入以下命令并按回车提高您的操作速度:",
                                             u"4:现金结帐",
                                             u"5:储值卡结帐",
                                             u"6:保存接待单",
                                             u"7:多单合并结帐",
                                             u"8:会员刷卡",
                                             u"9:取得接待单",
                                             u"0:修改接待单信息",
                                             u"A:其它方式结帐",
                                             u"E:项目开始或加钟(设置项目开始时间为当前时间)",
                                             u"F:完成项目(设置项目完成时间为当前时间)",
                                             u"G:设置或取消项目为赠送",
                                             u"H:设置或取消项目是否计算库存",
                                             u"P:打印结帐单",
                                             u"/:修改或录入员工信息",
                                             u"*:修改单价",
                                             u"+:修改数量",
                                             u"-:删除项目"};
    QString hint;
    for (const char16_t* line : kLines)
        hint += QString::fromUtf16(line) + u'\r';
    return hint;
}

// A single match is added whether or not the list takes the focus. No match, or several without
// focus, does nothing.
TCashLookUp TCashLogic::LookUpAfterEnter(int aRows, bool aListTakesFocus)
{
    if (aRows == 1)
        return TCashLookUp::Add;
    if (aRows > 1 && aListTakesFocus)
        return TCashLookUp::FocusList;
    return TCashLookUp::Nothing;
}

QString TCashLogic::PlainCaption()
{
    return u"开单收银 双击项目或在项目上按回车键可增加消费项目"_s;
}

QString TCashLogic::HangCaption(TClientDataSet& aHangRows)
{
    QString marks;
    if (aHangRows.Active()) {
        TClientDataSet walk;
        // Walks a clone so that the caller's dataset stays on its current row.
        walk.CloneCursor(&aHangRows, true);
        for (walk.First(); !walk.Eof(); walk.Next()) {
            const TField* canceled = walk.FindField(u"F_ISCANCELED");
            // A row without the cancel field counts as still open. An open row with worker A and
            // reason B adds "|挂-A-B".
            if (canceled && canceled->AsInteger() != 0)
                continue;
            const TField* worker = walk.FindField(u"F_WORKER");
            const TField* reason = walk.FindField(u"F_REASON");
            marks += u"|挂-"_s + (worker ? worker->AsString() : QString()) + u'-' +
                     (reason ? reason->AsString() : QString());
        }
    }
    return marks.isEmpty() ? PlainCaption() : PlainCaption() + u"  "_s + marks;
}

// Both locks can apply at once, giving two questions with the hand tag's first. State 1 demands
// authorisation even from a user holding right 270; state 0 asks only after a recent consume
// ended, and then right 270 is enough. Any other state adds no question of its own.
QList<TCashAppendLock> TCashLogic::AppendLocks(bool aHandBrandLocked, bool aIsTimingLocking,
                                               int aLockingState, bool aRecentConsumeOver,
                                               bool aHasRight270)
{
    QList<TCashAppendLock> asks;
    if (aHandBrandLocked)
        asks << TCashAppendLock{u"本接待单锁定,确定需要添加项目吗?"_s, !aHasRight270};
    if (aIsTimingLocking) {
        const QString text = u"本接待单已锁定,确定需要添加项目吗?"_s;
        if (aLockingState == 1)
            asks << TCashAppendLock{text, true};
        else if (aLockingState == 0 && aRecentConsumeOver)
            asks << TCashAppendLock{text, !aHasRight270};
    }
    return asks;
}

// Unchanged ids are listed as well. Moving from room 101 to 102 with tag A kept gives rooms 101
// and 102, tag A and no cabinet card; the card needs a tag that changed and is not empty. For a
// new bill the old ids are ignored.
TCashFollowUps TCashLogic::SaveFollowUps(bool aIsNew, const QString& aOldRoom, const QString& aRoom,
                                         const QString& aOldHandBrand, const QString& aHandBrand)
{
    TCashFollowUps f;
    if (aIsNew) {
        clAddOnce(f.Rooms, aRoom);
        clAddOnce(f.HandBrands, aHandBrand);
        f.CabinetCard = !aHandBrand.isEmpty();
        return f;
    }
    if (aOldRoom != aRoom)
        clAddOnce(f.Rooms, aOldRoom);
    clAddOnce(f.Rooms, aRoom);
    if (aOldHandBrand != aHandBrand)
        clAddOnce(f.HandBrands, aOldHandBrand);
    clAddOnce(f.HandBrands, aHandBrand);
    f.CabinetCard = aOldHandBrand != aHandBrand && !aHandBrand.isEmpty();
    return f;
}

// Differs from SaveFollowUps in that an unchanged hand tag is left out.
TCashReceiveChange TCashLogic::ReceiveChanges(bool aIsNew, const QString& aOldRoom,
                                              const QString& aRoom, bool aAmountChanged,
                                              const QString& aOldHandBrand,
                                              const QString& aHandBrand)
{
    TCashReceiveChange c;
    if (aIsNew) {
        clAddOnce(c.Rooms, aRoom);
        clAddOnce(c.HandBrands, aHandBrand);
        return c;
    }
    // A changed people count is enough to set OldRoom. If the room stays 101, OldRoom is 101 and
    // the list still holds it once, because the second add below is dropped as a repeat.
    if ((aOldRoom != aRoom || aAmountChanged) && !aOldRoom.isEmpty()) {
        c.OldRoom = aOldRoom;
        clAddOnce(c.Rooms, aOldRoom);
    }
    clAddOnce(c.Rooms, aRoom);
    if (aOldHandBrand != aHandBrand) {
        clAddOnce(c.HandBrands, aOldHandBrand);
        clAddOnce(c.HandBrands, aHandBrand);
    }
    return c;
}

// Takes the shown room numbers, not the ids, and starts with a space: 101 and 102 give "
// 换房间【101】->【102】".
QString TCashLogic::ChangeRoomRemark(const QString& aOldShowID, const QString& aNewShowID)
{
    return u" 换房间【"_s + aOldShowID + u"】->【"_s + aNewShowID + u"】"_s;
}
