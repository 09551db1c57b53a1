/*
 * Decides what a users window shows, writes and refuses, as free functions that leave asking and
 * saving to the caller. Rights are strings with one character per position: ReadRights turns
 * dataset rows into TRight values, Held reads one character, and Rewritten builds the whole string
 * again through BuildRightsString. The Describe functions compare old and new strings and give the
 * text for the log remarks. The checks answer with a verdict or a message.
 */
#include "UserRightsLogic.h"

#include "dataset/ClientDataSet.h"
#include "dataset/DataPacket.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace UserRights {

QList<TRight> ReadRights(TClientDataSet& aPopedom)
{
    QList<TRight> rights;
    if (!aPopedom.Active())
        return rights;
    // Looked up once, since a TField follows the cursor through the loop. A missing field leaves
    // the default value instead of failing.
    const TField* id = aPopedom.FindField(u"F_ID");
    const TField* name = aPopedom.FindField(u"F_NAME");
    const TField* value = aPopedom.FindField(u"F_VALUE");
    const TField* remark = aPopedom.FindField(u"F_REMARK");
    const TField* temp = aPopedom.FindField(u"F_IsTempPopedom");
    const TBookmark mark = aPopedom.GetBookmark();
    rights.reserve(aPopedom.RecordCount());
    for (aPopedom.First(); !aPopedom.Eof(); aPopedom.Next()) {
        TRight r;
        r.id = id ? id->AsInteger() : 0;
        r.name = name ? name->AsString() : QString();
        r.position = value ? value->AsInteger() : 0;
        r.header = r.name.contains(u"---"_s);
        // Just this exact text hides a row, while the --- of a header may stand anywhere in the
        // name.
        r.hidden = remark && remark->AsString() == u"隐藏"_s;
        r.grantable = temp && !temp->IsNull() && temp->AsInteger() == 1;
        rights << r;
    }
    if (aPopedom.BookmarkValid(mark))
        aPopedom.GotoBookmark(mark);
    return rights;
}

QList<TRight> ShownRights(const QList<TRight>& aRights)
{
    QList<TRight> shown;
    for (const TRight& r : aRights)
        if (!r.hidden && !r.header)
            shown << r;
    return shown;
}

// Hidden rights are found too. The 0 for an unknown name fits Held, which answers false for it.
int PositionOf(const QList<TRight>& aRights, const QString& aName)
{
    for (const TRight& r : aRights)
        if (!r.header && r.name == aName)
            return r.position;
    return 0;
}

// Positions count from 1, the string's characters from 0. In 565 position 2 is held; position 4
// lies past the end and reads as not held.
bool Held(const QString& aRights, int aPosition)
{
    return aPosition >= 1 && aPosition <= aRights.size() && aRights.at(aPosition - 1) == u'6';
}

QString BuildRightsString(int aCount, const QList<std::pair<int, bool>>& aStates)
{
    // Positions that aStates does not name stay 5: a count of 4 with 2 and 7 held gives 5655, as 7
    // is dropped. Of two states for one position the last wins.
    QString s(std::max(aCount, 0), u'5');
    for (const auto& [position, held] : aStates)
        if (position >= 1 && position <= s.size())
            s[position - 1] = held ? u'6' : u'5';
    return s;
}

QString Rewritten(const QString& aStored, const QList<TRight>& aRights, int aPosition, bool aHeld)
{
    QList<std::pair<int, bool>> states;
    states.reserve(aRights.size());
    for (const TRight& r : aRights) {
        if (r.hidden || r.header)
            continue;
        states.push_back({r.position, r.position == aPosition ? aHeld : Held(aStored, r.position)});
    }
    // The length counts all rows, headers and hidden ones included. With rows at positions 1 to 3,
    // the second hidden, a stored 665 and position 3 set to held give 656.
    return BuildRightsString(int(aRights.size()), states);
}

// The old string sets the range, so an empty one gives no text. From 56 to 65, with A at position
// 1 and B at 2, the result is [A]×->√|[B]√->×|.
QString DescribeRightsChanges(const QString& aOld, const QString& aNew,
                              const QList<TRight>& aRights)
{
    QString out;
    for (int p = 1; p <= aOld.size(); ++p) {
        const QChar was = aOld.at(p - 1);
        if (p <= aNew.size() && aNew.at(p - 1) == was)
            continue;
        for (const TRight& r : aRights) {
            if (r.position != p)
                continue;
            out += u"["_s + r.name + u"]"_s + (was == u'6' ? u"√->×"_s : u"×->√"_s) + u"|"_s;
            break;
        }
    }
    return out;
}

QString DescribeUserChanges(const OleVariant& aDelta, const QList<TRight>& aRights)
{
    const std::shared_ptr<const DataPacket> delta = aDelta.isPacket() ? aDelta.packet() : nullptr;
    if (!delta)
        return {};
    const int name = delta->fieldIndex(u"F_USERNAME");
    const int rights = delta->fieldIndex(u"F_POPEDOMVALUE");
    const int grants = delta->fieldIndex(u"F_AccreditValue");
    const auto text = [&](int r, int f) {
        // A field the delta lacks has a negative index and reads as empty, like a null cell.
        return f < 0 || delta->isNull(r, f) ? QString() : delta->value(r, f).toString();
    };
    // A modified record's cells it left alone are unassigned: they stand as they were.
    const auto after = [&](int r, int o, int f) {
        if (f >= 0 && delta->cellState(r, f) == DataPacket::CellState::Unassigned)
            return text(o, f);
        return text(r, f);
    };
    QString out;
    for (int r = 0; r < delta->recordCount(); ++r) {
        // A modified record has an old and a new state to compare; the old one is found through
        // originalOf, and without it the record is passed over.
        if (delta->status(r) != dataset::RecordStatus::Modified)
            continue;
        const int o = delta->originalOf(r);
        if (o < 0)
            continue;
        const QString user = after(r, o, name);
        const QString r1 = DescribeRightsChanges(text(o, rights), after(r, o, rights), aRights);
        if (!r1.isEmpty())
            out += u" 用户:"_s + user + u" 权限:"_s + r1;
        const QString g = DescribeRightsChanges(text(o, grants), after(r, o, grants), aRights);
        if (!g.isEmpty())
            out += u" 授权:"_s + g;
    }
    return out;
}

QString SaveRemark(const QString& aOperator, const QString& aChanges)
{
    return u"操作员["_s + aOperator + u"]修改权限:"_s + aChanges;
}

QString RoleChangeRemark(const QString& aOperator, const QString& aUser, const QString& aRole)
{
    return u"操作员【"_s + aOperator + u"】修改用户名["_s + aUser + u"]的角色为["_s + aRole +
           u"]"_s;
}

QString RebateRemark(const QString& aOperator, const QString& aUser, const QString& aValue)
{
    return u"操作员【"_s + aOperator + u"】修改用户["_s + aUser + u"]最低折扣为["_s + aValue +
           u"]"_s;
}

std::optional<TEditRefusal> CheckEdit(TEditMode aMode, const TEditInput& aInput)
{
    const QString name = aInput.name.trimmed();
    const QString role = aInput.role.trimmed();
    const bool known = aInput.knownNames.contains(role);
    switch (aMode) {
    case TEditMode::AddUser:
        if (name.isEmpty())
            return TEditRefusal{u"请输入用户名!"_s, TEditField::Name};
        // The comparison comes before the length check, so 12345 against 123456 is refused as a
        // mismatch. Both sides are trimmed, so outer spaces neither differ nor add to the length.
        if (aInput.password.trimmed() != aInput.checkPassword.trimmed())
            return TEditRefusal{u"您输入的两次密码不一致!"_s, TEditField::CheckPassword};
        if (aInput.password.trimmed().size() < 6)
            return TEditRefusal{u"您输入的密码长度太短,必须大于或等于6位数!"_s,
                                TEditField::Password};
        // The role is optional for a new user; a text is refused when it matches no known name.
        if (!role.isEmpty() && !known)
            return TEditRefusal{role + u"角色不存在！ 无法复制【"_s + role + u"】的权限"_s,
                                TEditField::Role};
        return std::nullopt;
    case TEditMode::AddRole:
    case TEditMode::RenameRole:
        if (name.isEmpty())
            return TEditRefusal{u"请输入角色名!"_s, TEditField::Name};
        return std::nullopt;
    case TEditMode::RenameUser:
        if (name.isEmpty())
            return TEditRefusal{u"请输入用户名!"_s, TEditField::Name};
        return std::nullopt;
    case TEditMode::ChangeShop:
        return std::nullopt;
    // An empty role depends on the current one: if the user has a role now it passes as a change,
    // otherwise it is refused as unchanged. A name that is not known is refused either way.
    case TEditMode::ChangeRole: {
        const QString now = aInput.currentRole.trimmed();
        if (!now.isEmpty()) {
            if (!role.isEmpty() && !known)
                return TEditRefusal{u"角色名有错,请检查！"_s, TEditField::Role};
            if (role == now)
                return TEditRefusal{u"用户角色未变化！"_s, TEditField::Role};
            return std::nullopt;
        }
        if (role.isEmpty())
            return TEditRefusal{u"用户角色未变化！"_s, TEditField::Role};
        if (!known)
            return TEditRefusal{u"角色名有错,请检查！"_s, TEditField::Role};
        return std::nullopt;
    }
    }
    return std::nullopt;
}

QString EditCaption(TEditMode aMode)
{
    switch (aMode) {
    case TEditMode::AddUser:
        return u"用户添加"_s;
    case TEditMode::AddRole:
        return u"角色添加"_s;
    case TEditMode::RenameRole:
        return u"角色名修改"_s;
    case TEditMode::RenameUser:
        return u"用户名修改"_s;
    case TEditMode::ChangeShop:
        return u"用户编辑"_s;
    case TEditMode::ChangeRole:
        return u"用户角色修改"_s;
    }
    return u"用户编辑"_s;
}

// Values from 1 to 100 are kept without a question; 101 and 0 need one, and -1 is refused.
TRebateCheck CheckRebateValue(int aValue)
{
    if (aValue < 0)
        return TRebateCheck::Refuse;
    if (aValue > 100)
        return TRebateCheck::AskAbove100;
    if (aValue == 0)
        return TRebateCheck::AskZero;
    return TRebateCheck::Keep;
}

QString RebateText(TRebateCheck aCheck)
{
    switch (aCheck) {
    case TRebateCheck::Refuse:
        return u"最低折扣不允许小于0!"_s;
    case TRebateCheck::AskAbove100:
        return u"最低折扣大于100,是否继续保存?"_s;
    case TRebateCheck::AskZero:
        return u"最低折扣等于0,是否继续保存?"_s;
    case TRebateCheck::Keep:
        // There is nothing to ask for a kept value, so the text stays empty.
        break;
    }
    return {};
}

// The optional carries the refusal, so nullopt is the good case: 123456 gives nullopt, while 12345
// or an empty text gives the message.
std::optional<QString> ResetPasswordRefusal(const QString& aPassword)
{
    static const QRegularExpression sixDigits(u"^[0-9]{6}$"_s);
    if (sixDigits.match(aPassword).hasMatch())
        return std::nullopt;
    return u"系统参数[UserResetPassword]应为6位数字的重设密码, 请先在参数设置中设置!"_s;
}

// Spaces alone count as empty. Other text is passed on trimmed, without a check that it is a date.
QString LogStartText(const QString& aEdit)
{
    return aEdit.trimmed().isEmpty() ? u"1900-01-01 00:00:00"_s : aEdit.trimmed();
}

QString LogEndText(const QString& aEdit)
{
    return aEdit.trimmed().isEmpty() ? u"2300-12-12 23:59:59"_s : aEdit.trimmed();
}

} // namespace UserRights
