/*
 * Holds the rules behind the member form, apart from its widgets: loading a member or starting a
 * new one, checking and saving it, and the smart card, photo and text messages around a save. Load
 * fills m_client and keeps the loaded values beside it; comparing the two drives the journal, the
 * state log and the card write. Save checks, posts, reads the card, then sends the member with its
 * side rows to the online platform or to the shop's server. Two small classes at the end handle
 * commemoration dates and case history photos.
 */
#include "ClientEditLogic.h"

#include "MemberOwnCard.h"

#include "MemberRecord.h"

#include "AppInfo.h"
#include "ICCard.h"
#include "ICCardLogic.h"
#include "IniFile.h"
#include "KivAppInfo.h"
#include "KivDataSetJson.h"
#include "KivSystem.h"
#include "KivWeChatPush.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "SmsOutbox.h"
#include "SmsTemplate.h"
#include "TorvixPlatformClient.h"
#include "WindowServices.h"
#include "catalogue/CatalogueDataSets.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "journal/KivLog.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/CardMangerRuleClient.h"
#include "proxies/CaseHistoryRuleClient.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/MemberImageRuleClient.h"

#include "DateTime.h"
#include "DefineUnt.h"
#include "Kiv.MoneyLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace client_edit_logic {

// These table numbers go to the shop server's number service, for a new member and for a state log
// row. The online path passes the table's name instead.
constexpr int kClientTable = 33;
constexpr int kStateLogTable = 66;

// A column that is missing reads as empty text, so callers need no check of their own but cannot
// tell a missing column from an empty one.
QString celText(const TClientDataSet& d, QStringView aField)
{
    const TField* f = d.FindField(aField.toString());
    return f ? f->AsString() : QString();
}

// A missing column is passed over in silence. The row must already be in edit or insert, which
// celEdit sees to.
void celSet(TClientDataSet& d, QStringView aField, const QString& aValue)
{
    if (TField* f = d.FindField(aField.toString()))
        f->SetAsString(aValue);
}

// The shop's members live on the online platform.
bool celOnline()
{
    return gShopWorkerQueueParameter.EnableOnlineMemberService;
}

// The member of the card into aTarget: from the platform in the fields of the shop server's
// empty answer, or from the shop's server.
void celLoadMember(TClientDataSet& aTarget, const QString& aID)
{
    TClientRuleClient clients;
    if (!celOnline()) {
        aTarget.SetData(clients.GetByID(aID));
        return;
    }
    aTarget.SetData(clients.GetByID(QString()));
    // Drops any row the empty lookup brought and merges the log, so the removal does not count as
    // a change waiting to be saved. What remains is the bare columns for the platform's rows.
    aTarget.EmptyDataSet();
    aTarget.MergeChangeLog();
    // An empty number leaves the set empty, which Load takes as the sign to start a new member.
    if (!aID.isEmpty())
        JsonArrayToDataSet(aTarget, TTorvixPlatformClient().GetClientByID(aID));
    aTarget.First();
}

// True when no member holds the internal code; else oHolder names the one who does.
bool celInternalCodeFree(const QString& aCode, QString& oHolder)
{
    if (!celOnline())
        return TClientRuleClient().CheckInternalCardID(aCode, oHolder);
    // The platform answers with the member who holds the code, so an empty object means the code
    // is free, and oHolder is then empty too.
    const QJsonObject holder = TTorvixPlatformClient().CheckInternalCardId(aCode);
    oHolder = holder.value(u"id"_s).toString();
    return holder.isEmpty();
}

// Leaves a row already in edit or insert as it is. This matters for a new member, which stays in
// insert from Load until its first post, and BeforePost relies on that state.
void celEdit(TClientDataSet& d)
{
    if (d.State() != dsEdit && d.State() != dsInsert)
        d.Edit();
}

// The seal the stations put on a card password; the server keeps only its digest.
QString celSeal(const QString& aPassword)
{
    return TKivSystem::PowerEncry(aPassword,
                                  TKivAppInfo(stationFolder() + u'/').SettingsCipherKey());
}

// Callers set their count to -1 before a server call, so a call that never fills it in counts as
// failed. A count of 0 is success, while 2 or -1 is failure.
bool celFailed(int aErrors)
{
    return aErrors > 0 || aErrors == -1;
}

// The journal's segments in their order: label, field, money.
struct JournalSegment
{
    const char16_t* label;
    const char16_t* field;
    // Money segments are written through Currency on both sides, so the old and the new amount
    // appear in the same form.
    bool money;
};
// The segments are split into head and tail because JournalRemark puts the note about refused text
// messages between them.
constexpr JournalSegment kJournalHead[] = {
    {u"/店号:", u"F_SHOPID", false},          {u"/实际折扣:", u"F_REBATE", true},
    {u"/信用额度:", u"F_CANDEBTMONEY", true}, {u"/会员姓名:", u"F_NAME", false},
    {u"/会员手机号:", u"F_MOVETEL", false},
};
constexpr JournalSegment kJournalTail[] = {
    {u"/会员卡类型:", u"F_CARDTYPEID", false}, {u"/服务折扣:", u"F_SERVEREBATE", true},
    {u"/服务折扣1:", u"F_SERVEREBATE1", true}, {u"/服务折扣2:", u"F_SERVEREBATE2", true},
    {u"/服务折扣3:", u"F_SERVEREBATE3", true}, {u"/产品折扣:", u"F_GOODSREBATE", true},
    {u"/产品折扣1:", u"F_GOODSREBATE1", true},
};

// The state change row of a save, in the layout of T_CLIENTSTATECHANGELOG.
std::unique_ptr<TClientDataSet> celStateLog()
{
    return TMemberRecord::NewStateLog();
}

// Gives back the id itself when it is empty, the type list is not open or the type is unknown, so
// the journal still shows something. The search runs on a copy because Locate would move the
// shared list's row.
QString celCardTypeName(const QString& aID)
{
    if (aID.isEmpty() || !CdsDSSM || !CdsDSSM->cdsCardType || !CdsDSSM->cdsCardType->Active())
        return aID;
    TClientDataSet types;
    types.SetData(CdsDSSM->cdsCardType->Data());
    if (types.Locate(u"F_ID"_s, OleVariant(aID)))
        return celText(types, u"F_NAME");
    return aID;
}

} // namespace client_edit_logic

using namespace client_edit_logic;

TClientEditLogic::TClientEditLogic()
    : m_client(createDataSet(u"TCdsDSSM"_s, u"cdsClient"_s)),
      m_cardManger(createDataSet(u"TCdsDSSM"_s, u"cdsCardManger"_s)),
      m_caseHistories(std::make_unique<TClientDataSet>()),
      m_sms([](const QString& aNumber, const QString& aText) {
          TSmsOutbox::Instance().Send(aNumber, aText, 1);
      })
{
    // The stock set is opened empty at once, so that it can be asked for rows before any stock has
    // been fetched.
    m_cardManger->CreateDataSet();
    // The password box goes into the row sealed, when a new member is posted.
    m_client->BeforePost = [this](TClientDataSet& d) {
        // The seal is set at the first post of a new member. Save posts the row a second time to
        // put in F_AUTOID, but by then it is in edit and the password is left alone. m_password
        // and m_usePassword must therefore be set before the first post.
        if (d.State() == dsInsert)
            celSet(d, u"F_PASSWORD",
                   celSeal(m_usePassword ? m_password : gSystemParameter.DefaultPassWord));
    };
}

TClientEditLogic::~TClientEditLogic() = default;

// A new member counts from the moment its row is in insert, before anything is posted.
bool TClientEditLogic::HasMember() const
{
    return m_client->Active() && (m_client->State() == dsInsert || !m_client->IsEmpty());
}

// Loads the member of the card or, for an empty or unknown number, starts a new one in insert. The
// result is false when the balance check fails, and m_client is then closed.
bool TClientEditLogic::Load(const QString& aID)
{
    m_id = aID.trimmed();
    IsPhoto = false;
    m_rewriteCard = false;
    m_loaded.clear();
    m_client->Close();
    celLoadMember(*m_client, m_id);
    if (m_id.isEmpty() || m_client->IsEmpty()) {
        // An unknown number is forgotten here and does not reach the new row. Callers that want it
        // there set F_ID after this call, as CardNumberLeft and ReadCard do.
        m_id.clear();
        m_client->Append();
        TMemberRecord::SetNewMemberValues(*m_client);
        const QString title = QCoreApplication::applicationName();
        // The sex preset follows the application's name: with the word for hairdressing or beauty
        // in it a new member starts as female, otherwise as male.
        celSet(*m_client, u"F_SEX",
               title.contains(u"美发"_s) || title.contains(u"美容"_s) ? u"女"_s : u"男"_s);
        celSet(*m_client, u"F_SHOPID", gShopID);
        m_client->FieldByName(u"F_DATE")->SetAsDateTime(TDateTime::fromDate(Clock::currentDate()));
        m_client->FieldByName(u"F_LASTDATE")->SetAsDateTime(Clock::now());
        m_client->FieldByName(u"F_LASTSUPPLEMENTDATETIME")->SetAsDateTime(Clock::now());
        m_client->FieldByName(u"F_AUTOID")->SetAsInteger(0);
        if (TField* f = m_client->FindField(u"F_IsAllowWeiXinCheckConsume"_s))
            f->SetAsInteger(1);
        // A new member starts with these totals at zero instead of null; a column the data set
        // lacks is skipped.
        for (const char16_t* f :
             {u"F_CANCOSTMONEY", u"F_INTEGRAL", u"F_SUPPLEMENTTOTALMONEY", u"F_SUPPLEMENTTOTALTIME",
              u"F_CONSUMETOTALMONEY", u"F_CONSUMETOTALTIME", u"F_LIMITMONEY", u"F_PRESENTMONEY",
              u"F_ARREARAGEMONEY", u"F_CREDITMONEY", u"F_CANDEBTMONEY"})
            if (TField* field = m_client->FindField(QString::fromUtf16(f)))
                field->SetAsCurrency(Currency());
    } else if (gShopWorkerQueueParameter.IsCompelVerificationClinetCanMoney &&
               !CheckVerificationWord(
                   m_id, m_client->FieldByName(u"F_CANCOSTMONEY")->AsCurrency().toString(),
                   celText(*m_client, u"F_VerificationWord"), VerificationWordKey())) {
        // With the balance check compulsory, a balance that does not fit its verification word
        // closes the set. HasMember is then false, so Save does nothing for this member.
        m_client->Close();
        MsgBox(u"会员余额校验出错,请通知管理员!"_s);
        return false;
    }
    // Keeps the values as loaded, by upper-case field name. For a new member they are kept as
    // null, so its preset values count as changes against an empty start.
    for (int i = 0; i < m_client->FieldCount(); ++i) {
        const TField* f = m_client->Field(i);
        m_loaded.insert(f->FieldName().toUpper(), IsNew() ? OleVariant() : f->Value());
    }
    return true;
}

QString TClientEditLogic::loadedText(const QString& aField) const
{
    const OleVariant v = Loaded(aField);
    return v.isNull() ? QString() : v.toString();
}

bool TClientEditLogic::changed(const QString& aField) const
{
    const TField* f = m_client->FindField(aField);
    if (!f)
        return false;
    const OleVariant was = Loaded(aField);
    // Null and empty text count as the same: a field loaded as null and now holding an empty
    // string has not changed. Null against real text has.
    if (f->IsNull() || was.isNull())
        return f->IsNull() != was.isNull() &&
               !(f->AsString().isEmpty() && was.toString().isEmpty());
    // Amounts are compared as numbers, so a difference in how they are written is not taken for a
    // change.
    if (f->DataType() == ftCurrency || f->DataType() == ftFMTBcd)
        return f->AsCurrency() != was.toCurrency();
    return f->AsString() != was.toString();
}

// The phones of a new member can always be entered; right 300 is asked for a stored one. The next
// checks follow the same pattern with their own rights.
bool TClientEditLogic::MayEditPhones() const
{
    return IsNew() || HasRight(300);
}

bool TClientEditLogic::MayEditBirthdays() const
{
    return IsNew() || HasRight(121);
}

bool TClientEditLogic::MayEditState() const
{
    if (IsNew())
        return true;
    const QString state = celText(*m_client, u"F_STATE");
    // The two directions have separate rights: 186 to stop a card in normal state and 115 to bring
    // a stopped one back. The state is the one the row holds now, and any other state cannot be
    // edited.
    return (state == u"正常"_s && HasRight(186)) || (state == u"停用"_s && HasRight(115));
}

bool TClientEditLogic::MaySeeContacts() const
{
    return IsNew() || HasRight(91);
}

// Turns the entered text into a card number and, unless CanChangeID is set, begins a new member
// under it. ioText may come back as the number of the stock row that was found by its internal
// code. The result is false only when the number already belongs to a member.
bool TClientEditLogic::CardNumberLeft(QString& ioText)
{
    const QString text = ioText.trimmed();
    const int stockMode = gShopWorkerQueueParameter.IsUseCardManger;
    if (stockMode != 0 && !text.isEmpty()) {
        m_cardManger->Close();
        TCardMangerRuleClient stock;
        m_cardManger->SetData(stock.GetCardDataByID(text));
        if (m_cardManger->IsEmpty()) {
            // An internal code swiped or typed: the shop's stock row that carries it.
            TClientDataSet shop;
            shop.SetData(stock.GetByShop(gShopID));
            if (shop.Locate(u"F_INTERNALCARDID"_s, OleVariant(text))) {
                m_cardManger->Append();
                // The row is copied field by field by name, because the two sets need not have the
                // same columns in the same order.
                for (int i = 0; i < shop.FieldCount(); ++i)
                    if (TField* f = m_cardManger->FindField(shop.Field(i)->FieldName()))
                        f->SetValue(shop.Field(i)->Value());
                m_cardManger->Post();
                // Merging makes the copied row the starting point. When Save later marks it as
                // used, the delta holds a change to a known stock row and not a new one.
                m_cardManger->MergeChangeLog();
            }
        }
        QString holder;
        // The stock number replaces the text only when no member holds the code. In mode 1 a
        // missing stock row brings a warning here without stopping; Save refuses a new member in
        // that mode when no stock row matches its number.
        if (celInternalCodeFree(text, holder)) {
            if (!m_cardManger->IsEmpty())
                ioText = celText(*m_cardManger, u"F_ID");
            else if (stockMode == 1)
                MsgBox(u"该卡未进行发卡,请检查！"_s);
        }
    }
    if (CanChangeID || ioText.trimmed().isEmpty())
        return true;
    TClientDataSet found;
    celLoadMember(found, ioText.trimmed());
    if (!found.IsEmpty()) {
        MsgBox(u"卡号已经存在，请检查！"_s, MB::ICONWARNING);
        return false;
    }
    const OleVariant stock = m_cardManger->Active() ? m_cardManger->Data() : OleVariant();
    Load(QString());
    if (!stock.isNull())
        m_cardManger->SetData(stock);
    if (m_cardManger->Active() && !m_cardManger->IsEmpty() &&
        !celText(*m_cardManger, u"F_INTERNALCARDID").isEmpty())
        InternalCardId = celText(*m_cardManger, u"F_INTERNALCARDID");
    if (!InternalCardId.isEmpty())
        celSet(*m_client, u"F_INTERNALCARDID", InternalCardId);
    // The number is set after Load, since Load starts an empty row and keeps no number for it.
    celSet(*m_client, u"F_ID", ioText.trimmed());
    // Mode 1 requires a stock row, and in mode 2 a stock row found above settles the matter, so
    // the cashier is asked for an internal code in the cases that are left: mode 0, or mode 2
    // without a stock row.
    const bool knownStock = stockMode == 2 && m_cardManger->Active() && !m_cardManger->IsEmpty();
    if (stockMode != 1 && !knownStock)
        AskInternalCode();
    return true;
}

// Asks for a new member's internal code until the answer is free, empty or cancelled. False means
// that nothing was asked or that the prompt was cancelled, and the row is then untouched.
bool TClientEditLogic::AskInternalCode()
{
    if (!gSystemParameter.IsUseInternalCard || !IsNew() || celText(*m_client, u"F_ID").isEmpty() ||
        !PromptInternalCode)
        return false;
    QString code = celText(*m_client, u"F_INTERNALCARDID");
    QString caption = u"请刷卡"_s;
    for (;;) {
        if (!PromptInternalCode(caption, code))
            return false;
        QString holder;
        // An empty answer is accepted and clears the field below, so it returns true as well. Only
        // a code held by another member goes round again.
        if (code.trimmed().isEmpty() || celInternalCodeFree(code.trimmed(), holder))
            break;
        // The taken code is wiped so that the next prompt does not offer it again; the new caption
        // names the card that holds it.
        code.clear();
        caption = u"卡内码和卡号【"_s + holder + u"】重复，请重新刷卡"_s;
    }
    celEdit(*m_client);
    if (code.trimmed().isEmpty())
        m_client->FieldByName(u"F_INTERNALCARDID")->Clear();
    else
        celSet(*m_client, u"F_INTERNALCARDID", code.trimmed());
    return true;
}

void TClientEditLogic::LoadCaseHistories()
{
    m_caseHistories->Close();
    m_caseHistories->SetData(TCaseHistoryRuleClient().GetAll());
    const auto add = [this](const QString& aID, const QString& aName) {
        m_caseHistories->Append();
        celSet(*m_caseHistories, u"F_ID", aID);
        celSet(*m_caseHistories, u"F_NAME", aName);
        m_caseHistories->Post();
    };
    // The two built-in entries are not taken from the server's list; each is added when the user
    // holds its right.
    if (HasRight(93))
        add(u"0"_s, u"普通病历"_s);
    if (HasRight(94))
        add(u"Z"_s, u"高级病历"_s);
    // Without the merge the built-in entries would stand in the change log as new rows of the
    // server's list.
    m_caseHistories->MergeChangeLog();
}

// The result tells whether the advanced entry was chosen, whether or not anything was copied. The
// member's plan is filled in only for a case from the list, never for the two built-in entries.
bool TClientEditLogic::ChooseCaseHistory(const QString& aName)
{
    const bool advanced = aName == u"高级病历"_s;
    // Choosing the name the member was loaded with copies nothing, so points adjusted for this
    // member are not overwritten by the case's own. Locate stands last because it moves to the row
    // that the copy below reads from.
    if (!gSystemParameter.IsShowCaseHistory || !HasMember() || aName == u"普通病历"_s || advanced ||
        !HasRight(94) || aName == loadedText(u"F_ANAPHYLAXIS"_s) || !m_caseHistories->Active() ||
        !m_caseHistories->Locate(u"F_NAME"_s, OleVariant(aName)))
        return advanced;
    celEdit(*m_client);
    celSet(*m_client, u"F_ANAPHYLAXIS", aName);
    // A field missing on either side is passed over. Otherwise the case's value replaces the
    // member's, even when the case has it empty.
    for (const char16_t* f : {u"F_MASTERPOINT", u"F_COSTARPOINT", u"F_ADJUSTPOINT", u"F_BODYPARTS",
                              u"F_ACUPUNCTUREPOINT", u"F_MERIDIAN"}) {
        TField* to = m_client->FindField(QString::fromUtf16(f));
        const TField* from = m_caseHistories->FindField(QString::fromUtf16(f));
        if (to && from)
            to->SetValue(from->Value());
    }
    return advanced;
}

const QStringList& TClientEditLogic::PlanFields()
{
    static const QStringList fields{u"F_MASTERPOINT"_s,     u"F_COSTARPOINT"_s, u"F_ADJUSTPOINT"_s,
                                    u"F_HEALTHSOUPS"_s,     u"F_MERIDIAN"_s,    u"F_BODYPARTS"_s,
                                    u"F_ACUPUNCTUREPOINT"_s};
    return fields;
}

namespace {
bool celIsPointField(const QString& aField)
{
    // The first three entries of PlanFields are the ones that hold point ids separated by dots;
    // the other four are shown as stored. Reordering PlanFields would change which fields are
    // treated as id lists.
    return TClientEditLogic::PlanFields().mid(0, 3).contains(aField);
}
} // namespace

// Returns the shared list itself, which stays with its data module: the caller must neither free
// it nor move its row. The result is null for a field without a list or while the module is
// absent.
const TClientDataSet* TClientEditLogic::PlanPickerList(const QString& aField)
{
    if (celIsPointField(aField))
        return CdsDataSet(&TCdsDSSM::cdsPoint);
    if (!BaseDSSM)
        return nullptr;
    if (aField == u"F_HEALTHSOUPS"_s)
        return BaseDSSM->cdsT_HEALTHSOUPS;
    if (aField == u"F_MERIDIAN"_s)
        return BaseDSSM->cdsT_MERIDIAN;
    if (aField == u"F_BODYPARTS"_s)
        return BaseDSSM->cdsT_BODYPARTS;
    if (aField == u"F_ACUPUNCTUREPOINT"_s)
        return BaseDSSM->cdsT_ACUPUNCTUREPOINT;
    return nullptr;
}

// True means the row really changed. The text "null" stands for no answer and leaves the field
// alone, while an empty answer clears it.
bool TClientEditLogic::SetPlanField(const QString& aField, const QString& aAnswer)
{
    TClientDataSet& m = *m_client;
    TField* f = m.FindField(aField);
    if (!f || aAnswer == u"null"_s || !m.Active() ||
        (m.IsEmpty() && m.State() != dsEdit && m.State() != dsInsert))
        return false;
    // An answer equal to the stored text returns before the row is put into edit, so choosing the
    // same thing again leaves no change to save.
    if (celText(m, aField) == aAnswer)
        return false;
    if (m.State() != dsEdit && m.State() != dsInsert)
        m.Edit();
    if (aAnswer.isEmpty())
        f->Clear();
    else
        f->SetAsString(aAnswer);
    return true;
}

QString TClientEditLogic::PlanBoxText(const QString& aField) const
{
    const QString stored = celText(*m_client, aField);
    const TClientDataSet* points = PlanPickerList(aField);
    // Text goes back as stored when the field is not a point field, when it is empty or when the
    // point list is not open.
    if (!celIsPointField(aField) || stored.isEmpty() || !points || !points->Active())
        return stored;
    // The shared conversion works on a row in edit: a scratch row, so the member's stays.
    TClientDataSet names;
    names.SetData(points->Data());
    TClientDataSet scratch;
    scratch.AddFieldDef(u"F_TEXT"_s, ftWideString, 250);
    scratch.CreateDataSet();
    scratch.Append();
    TField* text = scratch.FieldByName(u"F_TEXT"_s);
    text->SetAsString(stored);
    ConvertIDListToNames(names, *text);
    const QString shown = text->AsString();
    // If the conversion gives nothing, the stored ids are shown, so a filled field does not look
    // empty.
    return shown.isEmpty() ? stored : shown;
}

// Builds the printed list from the three point fields of aMember, taking names and minutes from
// aPoints. The caller owns the result, which is empty when aPoints is not open.
std::unique_ptr<TClientDataSet> TClientEditLogic::PlanPrintRows(const TClientDataSet& aMember,
                                                                const TClientDataSet& aPoints)
{
    auto rows = std::make_unique<TClientDataSet>();
    rows->AddFieldDef(u"F_POINTID"_s, ftString, 10);
    rows->AddFieldDef(u"F_POINTNAME"_s, ftString, 30);
    rows->AddFieldDef(u"F_POINTMINUTES"_s, ftString, 100);
    rows->CreateDataSet();
    TClientDataSet points;
    if (aPoints.Active())
        points.SetData(aPoints.Data());
    QStringList listed;
    // An id prints once, at its first place, and an id unknown to the point list is left out. With
    // "12.07" as master points and "07.30" as costar points, all of them known, the rows are 12,
    // 07 and 30.
    for (const char16_t* f : {u"F_MASTERPOINT", u"F_COSTARPOINT", u"F_ADJUSTPOINT"})
        for (const QString& part : celText(aMember, f).split(u'.', Qt::SkipEmptyParts)) {
            const QString id = part.trimmed();
            if (id.isEmpty() || listed.contains(id) || !points.Active() ||
                !points.Locate(u"F_ID"_s, OleVariant(id)))
                continue;
            listed << id;
            rows->Append();
            celSet(*rows, u"F_POINTID", id);
            celSet(*rows, u"F_POINTNAME", celText(points, u"F_NAME"));
            celSet(*rows, u"F_POINTMINUTES", celText(points, u"F_MINUTES"));
            rows->Post();
        }
    return rows;
}

// Finds the introducer's name by card number. When nobody is found the result is false and oName
// keeps its former value.
bool TClientEditLogic::IntroducerName(const QString& aID, QString& oName)
{
    TClientDataSet found;
    found.SetData(TClientRuleClient().GetVByID(aID.trimmed()));
    if (found.IsEmpty())
        return false;
    oName = celText(found, u"F_NAME");
    return true;
}

bool TClientEditLogic::ValidMobile(const QString& aText, const QString& aFolder)
{
    const QString mobile = aText.trimmed();
    // The length is tested after trimming: 11 characters go on to the prefix test, 10 or 12 are
    // refused.
    if (mobile.size() != 11)
        return false;
    const QString file = aFolder + u"/SMSHead.Ini"_s;
    if (!QFileInfo::exists(file))
        return true;
    const QString head = TIniFile(file).ReadString(u"SMSHead"_s, u"Head"_s, QString());
    // The first three digits are looked for anywhere in the Head text: with "130,139" a number
    // starting with 139 passes and one starting with 150 does not. A missing file or an empty Head
    // lifts this test.
    return head.isEmpty() || head.contains(mobile.left(3));
}

// Joins one piece of text for each changed field, in the fixed order of the two tables. A name
// changed from Li to Lin gives "/会员姓名:Li修改成Lin".
QString TClientEditLogic::JournalRemark() const
{
    QString remark;
    const auto segment = [&](const JournalSegment& s) {
        const QString field = QString::fromUtf16(s.field);
        if (!changed(field))
            return;
        QString was = loadedText(field);
        QString now = celText(*m_client, field);
        if (s.money) {
            // An amount that was loaded as null is written as empty text, not as zero.
            was = Loaded(field).isNull() ? QString() : Loaded(field).toCurrency().toString();
            now = m_client->FieldByName(field)->AsCurrency().toString();
        } else if (field == u"F_CARDTYPEID"_s) {
            was = celCardTypeName(was);
            now = celCardTypeName(now);
        }
        remark += QString::fromUtf16(s.label) + was + u"修改成"_s + now;
    };
    for (const JournalSegment& s : kJournalHead)
        segment(s);
    // Only switching the messages off is noted; switching them on leaves no text in the journal.
    if (changed(u"F_ISSMSAWOKE"_s) && m_client->FieldByName(u"F_ISSMSAWOKE")->AsInteger() == 0)
        remark += u"/取消接收系统短信"_s;
    for (const JournalSegment& s : kJournalTail)
        segment(s);
    return remark;
}

QString TClientEditLogic::PhotoFolder()
{
    const QString path = gSystemParameter.LocalPhotoPath.trimmed();
    if (path.isEmpty())
        return QString();
    // Stations keep the folder with Windows separators ("Photo\\").
    QString folder = QString(path).replace(u'\\', u'/');
    // A relative path is taken from the station's folder, not from the current directory, which
    // can differ from one start to the next. "Photo\" thus becomes the Photo folder under the
    // station's, without the trailing slash.
    if (QDir::isRelativePath(folder))
        folder = stationFolder() + u'/' + folder;
    return QDir::cleanPath(folder);
}

// Makes the path of a member's photo from card number and name without touching the disk. It is
// empty when there is no folder or no name to build from.
QString TClientEditLogic::PhotoFile(const QString& aPhotoFolder, const QString& aCardNo,
                                    const QString& aName)
{
    if (aPhotoFolder.isEmpty())
        return QString();
    static const QRegularExpression unsafe(u"[/\\\\:*?\"<>|\\x00-\\x1f]"_s);
    // Characters that Windows forbids in file names, and control characters, become underscores:
    // card 12/3 with name Li gives 12_3Li.jpg. Two dots in a row are replaced too, so no step up
    // to a parent folder is left in the name.
    QString name = QString(aCardNo + aName).replace(unsafe, u"_"_s);
    name.replace(u".."_s, u"__"_s);
    if (name.isEmpty())
        return QString();
    const QString folder = QDir::cleanPath(aPhotoFolder);
    const QString file = QDir::cleanPath(folder + u'/' + name + u".jpg"_s);
    // The name can no longer climb out, but the check stays where the file is made.
    if (!file.startsWith(folder + u'/'))
        return QString();
    return file;
}

bool TClientEditLogic::SavePhotoToDB(const QString& aFile)
{
    QFile file(aFile);
    QString message;
    // The count starts as failed, so a file that cannot be opened ends in the error message below
    // with the file's own error text.
    int errors = -1;
    if (file.open(QIODevice::ReadOnly)) {
        const QString id = celText(*m_client, u"F_ID");
        TMemberImageRuleClient images;
        TClientDataSet photo;
        photo.SetData(images.GetByMemberID(id));
        // A member's existing image row is updated and a new one is appended only when there is
        // none, so that repeated saves do not pile up rows.
        if (photo.IsEmpty()) {
            photo.Append();
            celSet(photo, u"F_MEMBERID", id);
        } else {
            photo.Edit();
        }
        photo.FieldByName(u"F_IMAGE")->SetValue(OleVariant(file.readAll()));
        photo.Post();
        // If the post leaves no change there is nothing to send, and this 0 lets the method report
        // success without a server call.
        errors = 0;
        if (photo.ChangeCount() > 0)
            images.Save(photo.Delta(), errors, message);
    } else {
        message = file.errorString();
    }
    if (celFailed(errors)) {
        MsgBox(u"保存照片到数据库有错误产生,请检查！"_s + message);
        return false;
    }
    return true;
}

QString TClientEditLogic::FillTemplate(const QString& aTemplate, const QString& aSalutation,
                                       const QString& aNameText, const QString& aMobileText,
                                       QString& oNumber) const
{
    // The placeholders in any letter case: the template is first brought to the written form.
    QString text = aTemplate;
    const QStringList marks{u"[姓名]"_s,   u"[日期]"_s,   u"[卡号]"_s,   u"[称呼]"_s,
                            u"[旧姓名]"_s, u"[新姓名]"_s, u"[旧号码]"_s, u"[新号码]"_s};
    for (const QString& m : marks)
        text.replace(m, m, Qt::CaseInsensitive);
    const QDate today = Clock::currentDate();
    // The marks are paired with the row's present values here; the pairs for an old and a new
    // value are added further down only when the template asks for the old one.
    QList<std::pair<QString, QString>> values{
        {u"[姓名]"_s, celText(*m_client, u"F_NAME")},
        {u"[日期]"_s, u"%1年%2月%3日"_s.arg(today.year(), 4, 10, QChar(u'0'))
                          .arg(today.month(), 2, 10, QChar(u'0'))
                          .arg(today.day(), 2, 10, QChar(u'0'))},
        {u"[卡号]"_s, celText(*m_client, u"F_ID")},
        {u"[称呼]"_s, aSalutation},
    };
    oNumber = celText(*m_client, u"F_MOVETEL");
    if (text.contains(u"[旧姓名]"_s))
        values << std::pair{u"[旧姓名]"_s, loadedText(u"F_NAME"_s)}
               << std::pair{u"[新姓名]"_s, aNameText};
    if (text.contains(u"[旧号码]"_s)) {
        values << std::pair{u"[旧号码]"_s, loadedText(u"F_MOVETEL"_s)}
               << std::pair{u"[新号码]"_s, aMobileText};
        // A template that names the old number announces a changed number. The station setting
        // decides where it goes: to the new number, or to the one the member was loaded with.
        oNumber = TAppInfo(stationFolder() + u'/').IsNewPhone() ? aMobileText
                                                                : loadedText(u"F_MOVETEL"_s);
    }
    return TSmsTemplate::Fill(text, values);
}

// The position of each line is the card's layout: 0 is the number, 1 the name, 5 the rebate and 10
// the shop, the same places cardBeforeSave fills for a stored member. The lines must keep their
// order and their empty places.
QStringList TClientEditLogic::NewMemberCardLines(const TClientDataSet& aMember)
{
    return {celText(aMember, u"F_ID"),
            celText(aMember, u"F_NAME"),
            QString(),
            u"100"_s,
            u"100"_s,
            u"100"_s,
            u"0"_s,
            QString(),
            QString(),
            u"0"_s,
            celText(aMember, u"F_SHOPID"),
            u"100"_s,
            u"100"_s,
            u"100"_s,
            u"100"_s,
            QString(),
            QString(),
            u"0"_s,
            u"0"_s};
}

// Does nothing for a row that is not being edited, so it can be called without asking for the
// state first.
void TClientEditLogic::post()
{
    if (m_client->State() == dsEdit || m_client->State() == dsInsert)
        m_client->Post();
}

// Steps that refuse before anything is sent.
bool TClientEditLogic::checks(const TClientEditSaveInput& aInput, TClientEditSaveAnswer& a)
{
    // Shows the text, notes which box should get the focus and returns false, so that each
    // refusing step can leave in one statement.
    const auto refuse = [&](const QString& aText, TClientEditFocus aFocus,
                            std::uint64_t aIcon = MB::ICONINFORMATION) {
        MsgBox(aText, aIcon);
        a.Focus = aFocus;
        return false;
    };
    const QString card = aInput.CardText.trimmed();
    // In this mode a number of 10 characters passes and one of 11 is refused, before the row is
    // touched.
    if (gShopWorkerQueueParameter.IsUseVODMode && card.size() > 10)
        return refuse(u"会员卡长度不能超过10位数!"_s, TClientEditFocus::CardNumber);
    celEdit(*m_client);
    // For a new member the card box decides the number. For a stored one the row's number has to
    // stay as it was loaded, and a differing one is refused below.
    if (IsNew())
        celSet(*m_client, u"F_ID", card);
    // The name code is renewed only along with the name, so a code corrected by hand stays as long
    // as the name does.
    if (celText(*m_client, u"F_NAME") != aInput.NameText.trimmed()) {
        celSet(*m_client, u"F_NAME", aInput.NameText.trimmed());
        TMemberRecord::UpdateNameABC(*m_client);
    }
    const QString id = celText(*m_client, u"F_ID").trimmed();
    if (!IsNew() && id != m_id)
        return refuse(u"您不能进行直接修改卡号操作, 修改卡号请进行换卡操作!"_s,
                      TClientEditFocus::None);
    if (id.isEmpty())
        return refuse(u"卡号不能为空！"_s, TClientEditFocus::CardNumber, MB::ICONERROR);
    QString message;
    if (!TMemberRecord::CheckSave(*m_client, m_id, message))
        return refuse(message, TClientEditFocus::Introducer);

    const int stockMode = gShopWorkerQueueParameter.IsUseCardManger;
    // A stock row may have been fetched for a number that was then typed over, so it counts only
    // when it carries the number being saved.
    const bool hasStock =
        m_cardManger->Active() && !m_cardManger->IsEmpty() && celText(*m_cardManger, u"F_ID") == id;
    if (gSystemParameter.IsUseInternalCard && IsNew() &&
        celText(*m_client, u"F_INTERNALCARDID").isEmpty()) {
        // With stock in use, mode 1 refuses a card that has no stock row, while mode 2 lets it
        // pass with an empty code. Without stock the cashier is asked, and declining leads to the
        // question whether to save without a code.
        if (stockMode != 0) {
            if (!hasStock && stockMode == 1)
                return refuse(u"该卡未进行发卡或已被其他会员使用,请检查！"_s,
                              TClientEditFocus::CardNumber);
            if (hasStock)
                celSet(*m_client, u"F_INTERNALCARDID", celText(*m_cardManger, u"F_INTERNALCARDID"));
        } else if (!AskInternalCode()) {
            if (MsgBox(u"您卡内码为空， 是否继续保存？"_s, MB::YESNO | MB::ICONQUESTION) != IDYES)
                return false;
            celEdit(*m_client);
            m_client->FieldByName(u"F_INTERNALCARDID")->Clear();
        }
    }

    const QString shop = celText(*m_client, u"F_SHOPID");
    // Only a move to another shop is examined; the station's own shop and the shop the member was
    // loaded with pass.
    if (!shop.isEmpty() && shop != gShopID && shop != loadedText(u"F_SHOPID"_s)) {
        TClientDataSet shops;
        if (CdsDSSM && CdsDSSM->cdsShop && CdsDSSM->cdsShop->Active())
            shops.SetData(CdsDSSM->cdsShop->Data());
        if (!shops.Active() || !shops.Locate(u"F_ID"_s, OleVariant(shop)))
            return refuse(u"店号不存在，请检查！"_s, TClientEditFocus::None);
        // What the target shop must allow depends on the balance: with 50 on the card it needs
        // F_CANVIP, with 0 it needs F_CANREBATE.
        const bool stored = m_client->FieldByName(u"F_CANCOSTMONEY")->AsCurrency() != Currency();
        if (shops.FieldByName(stored ? u"F_CANVIP" : u"F_CANREBATE")->AsInteger() != 1)
            return refuse(u"店号不能为"_s + shop + u"分店，请检查！"_s, TClientEditFocus::None);
    }

    // The two password boxes are compared for a new member only, since BeforePost writes a
    // password for a row in insert and for no other.
    if (IsNew() && aInput.Password1 != aInput.Password2) {
        a.ShowPasswordPage = true;
        a.Tip1 = u"修改密码有错,请重新设置密码!"_s;
        a.Tip2.clear();
        a.Focus = TClientEditFocus::Password;
        return false;
    }
    return true;
}

// Reads the card before the server is asked and prepares the lines that writeCard puts on it after
// the save. A false result ends the save with nothing sent.
bool TClientEditLogic::cardBeforeSave(QStringList& oLines)
{
    IICCardReader& reader = ICCardReader();
    if (!reader.CheckCard()) {
        MsgBox(u"检测储值卡错误,保存失败,请检查!"_s);
        return false;
    }
    const QString key = [] {
        return TKivSystem::PowerDecry(gSystemParameter.CardPassword,
                                      TKivAppInfo(stationFolder() + u'/').SettingsCipherKey());
    }();
    QString data;
    if (IsNew()) {
        // A card that cannot be read or is empty is taken as blank and used without a question.
        // Readable data needs a clear yes, with No as the default button.
        if (reader.ReadEncryptAsciiData(data, key) && !data.isEmpty() &&
            MsgBox(u"该卡内已有会员数据，要覆盖吗？"_s,
                   MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
            return false;
        oLines = NewMemberCardLines(*m_client);
        return true;
    }
    // A stored member's card is read and checked before the server save, so a card that
    // holds another member refuses the save with nothing stored.
    if (!reader.ReadEncryptAsciiData(data, key)) {
        // A card written under the former password is still accepted here. Since writeCard uses
        // the current password, this save brings the card over to it.
        const QString oldKey =
            TKivSystem::PowerDecry(gSystemParameter.OldCardPassword,
                                   TKivAppInfo(stationFolder() + u'/').SettingsCipherKey());
        if (!reader.ReadEncryptAsciiData(data, oldKey)) {
            MsgBox(u"读储值卡错误,请检查!"_s);
            return false;
        }
    }
    QString message;
    if (!TICCardLogic::CardLines(data, gShopID, oLines, message)) {
        MsgBox(message);
        return false;
    }
    // The card is compared with the number the member was loaded under, so a card of another
    // member left on the reader is not overwritten.
    if (oLines.value(0) != m_id) {
        MsgBox(u"不能将其他卡的信息保存到本卡上,请检查!"_s);
        return false;
    }
    if (m_rewriteCard) {
        // The card disagreed with the server: it is written from the member as stored.
        oLines = TICCardLogic::MemberCardLines(*m_client);
        return true;
    }
    // Only the lines this form can change are replaced; the others go back as they were read from
    // the card.
    oLines[0] = celText(*m_client, u"F_ID");
    oLines[1] = celText(*m_client, u"F_NAME");
    oLines[5] = m_client->FieldByName(u"F_REBATE")->AsCurrency().toString();
    oLines[10] = celText(*m_client, u"F_SHOPID");
    return true;
}

// Repeats the write until it succeeds or the cashier gives up. The member is already stored by
// now, so false means that the card alone is out of date.
bool TClientEditLogic::writeCard(const QStringList& aLines)
{
    const QString key = TKivSystem::PowerDecry(
        gSystemParameter.CardPassword, TKivAppInfo(stationFolder() + u'/').SettingsCipherKey());
    for (;;) {
        if (ICCardReader().WriteEncryptAsciiData(TICCardLogic::CardText(aLines), key))
            return true;
        if (MsgBox(u"写储值卡错误,请检查!\r会员资料已保存，卡未写入。要重新写卡吗？"_s,
                   MB::YESNO | MB::ICONQUESTION) != IDYES)
            return false;
    }
}

void TClientEditLogic::sendNotices(const TClientEditSaveInput& aInput, bool aNew)
{
    const TAppInfo info(stationFolder() + u'/');
    const auto send = [&](const QString& aTemplate, const QString& aSalutation) {
        // A notice needs the member's consent in F_ISSMSAWOKE and a template that is not empty;
        // without a number it is dropped as well.
        if (m_client->FieldByName(u"F_ISSMSAWOKE")->AsInteger() != 1 || aTemplate.isEmpty())
            return;
        QString number;
        const QString text = FillTemplate(aTemplate, aSalutation, aInput.NameText.trimmed(),
                                          celText(*m_client, u"F_MOVETEL"), number);
        if (!number.trimmed().isEmpty() && m_sms)
            m_sms(number.trimmed(), text);
    };
    const QString salutation =
        celText(*m_client, u"F_SEX") == u"男"_s ? info.CallMan() : info.CallWoman();
    if (!aNew) {
        // The loaded values still hold the state before the save, because Save merges the change
        // log without loading the member again. Calling Load before this step would make name and
        // phone look unchanged. A member whose name and phone both changed can get two messages.
        if (info.IsUpdateName() && aInput.NameText.trimmed() != loadedText(u"F_NAME"_s))
            send(info.UpdateName(), salutation);
        if (info.IsUpdatePhone() && celText(*m_client, u"F_MOVETEL") != loadedText(u"F_MOVETEL"_s))
            send(info.UpdatePhone(), salutation);
    } else if (info.IsClientAddDaySend()) {
        send(info.ClientAddDayMsg(), salutation);
    }
}

// Reads the card according to the station's card mode: modes 1 and 3 hold a full encrypted record,
// mode 2 a plain number, and any other mode reads no record and returns true. oClose asks the form
// to close, oKeepCardFocus to stay in the card box.
bool TClientEditLogic::ReadCard(bool& oClose, bool& oKeepCardFocus)
{
    oClose = false;
    oKeepCardFocus = false;
    IICCardReader& reader = ICCardReader();
    const int mode = gSystemParameter.IsMoneySaveCard;
    // With card stock in use, a new member takes the card's serial number as its internal code,
    // whatever the card mode.
    if (gShopWorkerQueueParameter.IsUseCardManger != 0 && HasMember() && IsNew()) {
        celEdit(*m_client);
        celSet(*m_client, u"F_INTERNALCARDID", reader.ShowCardSNR());
    }
    if (mode == 1 || mode == 3) {
        const QString cipher = TKivAppInfo(stationFolder() + u'/').SettingsCipherKey();
        QString data;
        if (!reader.ReadEncryptAsciiData(
                data, TKivSystem::PowerDecry(gSystemParameter.CardPassword, cipher))) {
            MsgBox(u"读卡错误,请检查!"_s);
            return false;
        }
        // Text of fewer than 10 lines is not a full record even though the read succeeded, so the
        // former password is tried before giving up.
        if (data.split(u'\r').size() < 10 &&
            !reader.ReadEncryptAsciiData(
                data, TKivSystem::PowerDecry(gSystemParameter.OldCardPassword, cipher))) {
            MsgBox(u"读卡错误,请检查!"_s);
            return false;
        }
        QStringList lines;
        QString message;
        if (!TICCardLogic::CardLines(data, QString(), lines, message)) {
            MsgBox(message);
            return false;
        }
        Load(lines.value(0).trimmed());
        // An unknown number on the card leads to a new member, and Load does not keep that number,
        // so it is put in here.
        if (IsNew())
            celSet(*m_client, u"F_ID", lines.value(0).trimmed());
        if (mode == 1 && !IsNew()) {
            bool rewrite = false;
            const int answer = TICCardLogic::SyncCardAndMember(lines, *m_client, rewrite);
            if (answer == IDCANCEL) {
                oClose = true;
                return false;
            }
            // Set after Load, because Load resets it. It tells cardBeforeSave to write the whole
            // card from the stored member instead of replacing single lines.
            m_rewriteCard = rewrite;
        }
        return true;
    }
    if (mode == 2) {
        QString data;
        if (!reader.ReadAsciiData(data))
            return false;
        // The number from the card goes into a new member only; a loaded member keeps its own.
        if (IsNew()) {
            celEdit(*m_client);
            celSet(*m_client, u"F_ID", data.trimmed());
        }
        oKeepCardFocus = celText(*m_client, u"F_ID").isEmpty();
        return true;
    }
    return true;
}

// The order of the steps matters: checks that can refuse come first, then the card is read, then
// the server is asked, and only after its yes are the card and the photo written and the messages
// sent. A refusal returns without setting Saved.
TClientEditSaveAnswer TClientEditLogic::Save(const TClientEditSaveInput& aInput)
{
    TClientEditSaveAnswer a;
    if (!HasMember())
        return a;
    if (!checks(aInput, a))
        return a;
    const bool isNew = IsNew();
    const QString id = celText(*m_client, u"F_ID").trimmed();

    // A change in one of these four fields renews the stamp of the plan; the other plan fields do
    // not touch it.
    if (changed(u"F_MASTERPOINT"_s) || changed(u"F_COSTARPOINT"_s) || changed(u"F_ADJUSTPOINT"_s) ||
        changed(u"F_HEALTHSOUPS"_s)) {
        // The platform keeps the stamp as sent; the shop's server stamps its own time and
        // the acting user over it.
        if (TField* f = m_client->FindField(u"F_POINTLASTMODITYDATE"_s))
            f->SetAsDateTime(Clock::now());
        celSet(*m_client, u"F_POINTLASTMODITYUSERNAME", gUserName);
    }
    // The folder "/p" serves only to run PhotoFile's cleaning of the name, and just the file name
    // is kept. Card 100 with name Li stores 100Li.jpg, which matches the file PhotoFile gives
    // under the real folder.
    if (aInput.PhotoShown && IsPhoto)
        celSet(*m_client, u"F_PHOTOPATH",
               QFileInfo(PhotoFile(u"/p"_s, aInput.CardText.trimmed(), aInput.NameText.trimmed()))
                   .fileName());
    // These helpers run when a switch has just been turned, not at every save. They come before
    // the post, so that what they set goes out in the same delta.
    if (changed(u"F_ISSMSMONTHFEE"_s) &&
        m_client->FieldByName(u"F_ISSMSMONTHFEE")->AsInteger() == 1)
        TMemberRecord::SetMonthFee(*m_client, true);
    if (changed(u"F_ISSMSAWOKE"_s) && m_client->FieldByName(u"F_ISSMSAWOKE")->AsInteger() == 0)
        TMemberRecord::SetSmsAwoke(*m_client, false);
    if (!isNew)
        TMemberRecord::DropMonthFeeBelow(*m_client,
                                         gShopWorkerQueueParameter.SMSMonthFeeLimitMoney);
    m_password = aInput.Password1;
    // The typed password counts only when both boxes are filled and neither shows a tip; otherwise
    // a new member gets the default password.
    m_usePassword = !aInput.Password1.isEmpty() && !aInput.Password2.isEmpty() &&
                    aInput.Tip1.isEmpty() && aInput.Tip2.isEmpty();
    post();
    // The post has used the password by now, so it is not kept any longer than needed.
    m_password.clear();

    const bool anyChange = isNew || [&] {
        for (int i = 0; i < m_client->FieldCount(); ++i)
            if (changed(m_client->Field(i)->FieldName()))
                return true;
        return false;
    }();
    // The change count alone is not enough: a field edited and then set back still leaves a log
    // entry, which the comparison with the loaded values sees through. Such a save is reported as
    // done, and the empty change is dropped.
    if (m_client->ChangeCount() == 0 || !anyChange) {
        m_client->CancelUpdates();
        a.NothingChanged = true;
        a.Tip = u"您没做任何修改"_s;
        a.Saved = true;
        return a;
    }

    const bool online = celOnline();
    OleVariant journal;
    QJsonObject journalOnline;
    // A stored member is journalled whenever uploading is on, a new one only when it has a
    // transmit group. Depending on the path either the JSON or the variant is filled, and the
    // other stays empty.
    if (gSystemParameter.IsDataUpLoad &&
        (!isNew || !m_client->FieldByName(u"F_TRANSMITGROUP")->IsNull())) {
        TKivLog::Start();
        if (online)
            journalOnline = TKivLog::GetDataUploadLogOnline(u"T_CLIENT"_s, id, u"修改会员资料"_s,
                                                            JournalRemark());
        else
            journal =
                TKivLog::GetDataUploadLog(u"T_CLIENT"_s, id, u"修改会员资料"_s, JournalRemark());
    }
    OleVariant stateLog;
    QJsonObject stateLogOnline;
    // A state log row is written only for a stored member whose state changed; a new member's
    // first state is not a change.
    if (!isNew && changed(u"F_STATE"_s)) {
        auto log = celStateLog();
        log->Append();
        // Online the platform numbers the row.
        log->FieldByName(u"F_AUTOID")
            ->SetAsInteger(
                online ? TTorvixPlatformClient().GetNewAutoId(u"T_CLIENTSTATECHANGELOG"_s, gShopID)
                       : TAutoIDRuleClient().GetNewAutoID(kStateLogTable, 1));
        celSet(*log, u"F_CLIENTID", id);
        celSet(*log, u"F_USERID", gUserName);
        celSet(*log, u"F_CONTENT",
               celText(*m_client, u"F_STATE") == u"停用"_s ? u"停卡"_s : u"取消停卡"_s);
        log->FieldByName(u"F_DATETIME")->SetAsDateTime(Clock::now());
        if (!gShopID.isEmpty())
            celSet(*log, u"F_SHOPID", gShopID);
        log->Post();
        // The row is prepared in both forms, the delta for the shop's server and the JSON for the
        // platform; the branch taken below picks its own.
        stateLog = log->Delta();
        stateLogOnline = DataSetToJsonObject(*log);
    }
    OleVariant stock;
    if (isNew && gShopWorkerQueueParameter.IsUseCardManger != 0) {
        const bool hasStock = m_cardManger->Active() && !m_cardManger->IsEmpty() &&
                              celText(*m_cardManger, u"F_ID") == id;
        if (!hasStock && gShopWorkerQueueParameter.IsUseCardManger == 1) {
            MsgBox(u"该卡未进行发卡,请检查！"_s);
            a.Focus = TClientEditFocus::CardNumber;
            return a;
        }
        if (hasStock) {
            m_cardManger->Edit();
            celSet(*m_cardManger, u"F_STATE", u"使用"_s);
            m_cardManger->Post();
            // The mark as used travels in the same call as the member, so the stock row is not
            // saved on its own ahead of it.
            stock = m_cardManger->Delta();
        }
    }
    const QJsonObject stockOnline =
        stock.isNull() ? QJsonObject() : DataSetToJsonObject(*m_cardManger);

    const int cardMode = gSystemParameter.IsMoneySaveCard;
    // Mode 1 writes the card without asking, mode 3 only when the box is ticked, and both only if
    // the number, name, rebate or shop changed. A save that changes nothing but the phone leaves
    // the card alone.
    const bool cardPath = (cardMode == 1 || (cardMode == 3 && aInput.WriteToCard)) &&
                          (isNew || changed(u"F_ID"_s) || changed(u"F_NAME"_s) ||
                           changed(u"F_REBATE"_s) || changed(u"F_SHOPID"_s));
    QStringList cardLines;
    if (cardPath && !cardBeforeSave(cardLines)) {
        // Takes back the mark as used, so the next attempt starts from the stock row as it was
        // fetched.
        m_cardManger->CancelUpdates();
        return a;
    }

    if (isNew) {
        // The member's number is fetched after the checks and the card reading, so a save refused
        // there does not use one up. This second post is made in edit, which leaves the sealed
        // password as it is.
        m_client->Edit();
        m_client->FieldByName(u"F_AUTOID")
            ->SetAsInteger(online ? TTorvixPlatformClient().GetNewAutoId(u"T_CLIENT"_s, gShopID)
                                  : TAutoIDRuleClient().GetNewAutoID(kClientTable, 1));
        m_client->Post();
    }
    if (online) {
        // One request to the platform; it reports its own refusal. No photo goes online.
        if (TTorvixPlatformClient()
                .EditClient(DataSetToJsonObject(*m_client), stateLogOnline, journalOnline,
                            stockOnline)
                .isEmpty()) {
            m_cardManger->CancelUpdates();
            return a;
        }
        a.MemberStored = true;
        // Merging makes the stored values the new starting point, so the same changes are not sent
        // again by a later save.
        m_client->MergeChangeLog();
        m_cardManger->MergeChangeLog();
        a.Saved = true;
        // The success text is set when the card was not written, either because none was needed or
        // because the cashier gave up. A written card clears the request to rewrite it.
        if (!(cardPath && writeCard(cardLines)))
            a.Tip = u"恭喜,保存成功"_s;
        else
            m_rewriteCard = false;
        sendNotices(aInput, isNew);
        return a;
    }
    int errors = -1;
    QString message;
    TClientRuleClient clients;
    if (isNew && gShopWorkerQueueParameter.IsUseVODMode) {
        // Room-board shops: the member's own consumption card and its hand tag, in the same
        // call. The card starts at 0; its money moves only through its own saves.
        TClientDataSet known;
        if (CdsDSSM && CdsDSSM->cdsExpenseCard && CdsDSSM->cdsExpenseCard->Active())
            known.SetData(CdsDSSM->cdsExpenseCard->Data());
        // The expense card takes the member's number, so a number already in that list refuses the
        // member before the server is called.
        if (known.Active() && known.Locate(u"F_CARDID"_s, OleVariant(id))) {
            MsgBox(u"已经存在同样卡号的消费卡,不允许新增此会员卡!"_s);
            m_client->CancelUpdates();
            m_cardManger->CancelUpdates();
            return a;
        }
        // The card and the tag are made in new, empty sets, so their deltas hold nothing but the
        // rows appended here.
        auto card = createDataSet(u"TCdsDSSM"_s, u"cdsExpenseCard"_s);
        card->CreateDataSet();
        AppendMemberOwnCard(*card, id, celText(*m_client, u"F_INTERNALCARDID"),
                            celText(*m_client, u"F_NAME"), celText(*m_client, u"F_MOVETEL"));
        auto tag = createDataSet(u"TCdsDSSM"_s, u"cdsHandBrand"_s);
        tag->CreateDataSet();
        AppendMemberOwnTag(*tag, id, celText(*m_client, u"F_INTERNALCARDID"));
        clients.SaveByExpenseCard(m_client->Delta(), journal, stateLog, stock, card->Delta(),
                                  tag->Delta(), errors, message);
    } else {
        clients.Save(m_client->Delta(), journal, stateLog, stock, errors, message);
    }
    if (celFailed(errors)) {
        MsgBox((cardPath ? u"保存会员资料时有错误产生，请检查！"_s
                         : u"保存信息时有错误产生，请检查！"_s) +
                   message,
               MB::ICONERROR);
        // The member's own changes stay pending after a failure; the stock mark is withdrawn,
        // because a further attempt sets it again.
        m_cardManger->CancelUpdates();
        return a;
    }
    a.MemberStored = true;
    m_client->MergeChangeLog();
    m_cardManger->MergeChangeLog();
    a.Saved = true;
    if (cardPath && writeCard(cardLines)) { // the member stays saved whatever the card answers
        m_rewriteCard = false;
    } else {
        // A card holding only its number gets a new member's number, plain.
        if (cardMode == 2 && isNew && aInput.WriteToCard) {
            if (!ICCardReader().WriteAsciiData(celText(*m_client, u"F_ID")))
                MsgBox(u"写IC卡号出错,请检查IC卡设备是否正常!"_s);
            // The card is ejected whether or not the write succeeded, so it does not stay in the
            // device.
            EjectVisualCard();
        }
        a.Tip = u"恭喜,保存成功"_s;
    }
    // The photo goes to the database after the member, under the number the member is now stored
    // with. The path is built from the same card and name texts as F_PHOTOPATH above.
    if (aInput.PhotoShown && IsPhoto && gSystemParameter.SaveImageToDB) {
        const QString file =
            PhotoFile(PhotoFolder(), aInput.CardText.trimmed(), aInput.NameText.trimmed());
        // The member is stored: only the photo is tried again.
        while (!SavePhotoToDB(file))
            if (MsgBox(u"会员资料已保存，照片未保存。要重新保存照片吗？"_s,
                       MB::YESNO | MB::ICONQUESTION) != IDYES)
                break;
    }
    sendNotices(aInput, isNew);
    return a;
}

TCommemorateLogic::TCommemorateLogic() : m_dates(std::make_unique<TClientDataSet>()) {}

TCommemorateLogic::~TCommemorateLogic() = default;

// Fetches the dates of one member and drops a row that was begun but not saved.
void TCommemorateLogic::Load(const QString& aClientId)
{
    m_clientId = aClientId.trimmed();
    m_pending = false;
    m_dates->Close();
    m_dates->SetData(TClientRuleClient().GetCommemoratebyclientid(m_clientId));
}

bool TCommemorateLogic::Add()
{
    // Only one new row can be open at a time; a further one is refused until the first is saved or
    // the dates are loaded again.
    if (m_pending)
        return false;
    m_dates->Append();
    m_pending = true;
    return true;
}

bool TCommemorateLogic::Save()
{
    if (!m_dates->Active())
        return false;
    const bool editing = m_dates->State() == dsEdit || m_dates->State() == dsInsert;
    // A name is required only while a row is being entered, so saving with nothing open is not
    // stopped by this check.
    if ((m_pending || editing) && celText(*m_dates, u"F_NAME").trimmed().isEmpty()) {
        MsgBox(u"名称为必填项！"_s);
        return false;
    }
    if (m_pending) {
        // A new row may have been posted already, for example by moving off it in a grid, so it is
        // opened again for its number and its member.
        if (m_dates->State() != dsInsert && m_dates->State() != dsEdit)
            m_dates->Edit();
        // The number is fetched at saving time, so a row that was begun and dropped uses none.
        m_dates->FieldByName(u"F_AUTOID")
            ->SetAsInteger(TAutoIDRuleClient().GetNewAutoID(T_COMMEMORATE, 1));
        celSet(*m_dates, u"F_CLIENTID", m_clientId);
        m_pending = false;
    }
    if (m_dates->State() == dsEdit || m_dates->State() == dsInsert)
        m_dates->Post();
    // With nothing to send the result is true and no message appears.
    if (m_dates->ChangeCount() == 0)
        return true;
    int errors = -1;
    QString message;
    TClientRuleClient().SaveCommemorate(m_dates->Delta(), errors, message);
    if (celFailed(errors)) {
        MsgBox(u"保存错误: "_s + message);
        return false;
    }
    MsgBox(u"保存成功！"_s);
    // Loading again replaces the rows with what the server stored and empties the change log.
    Load(m_clientId);
    return true;
}

// Deletes on the server at once, without waiting for Save. The local row goes only after the
// server agrees, so a refusal leaves the list as it was.
bool TCommemorateLogic::DeleteCurrent()
{
    if (!m_dates->Active() || m_dates->IsEmpty())
        return false;
    QString message;
    if (!TClientRuleClient().DeleteCommemorateByAutoId(celText(*m_dates, u"F_AUTOID"), message)) {
        MsgBox(message);
        return false;
    }
    m_dates->Delete();
    // Without the merge the next Save would send this deletion to the server a second time.
    m_dates->MergeChangeLog();
    return true;
}

QString TCaseHistoryPhotos::Folder(const QString& aClientID)
{
    const QString photos = TClientEditLogic::PhotoFolder();
    // Using PhotoFile with an empty name gives the folder the same cleaning as the member photos:
    // card 100 gives 100.jpg, and cutting four characters leaves the folder 100. Without a photo
    // folder or a card number the result is empty.
    const QString file = TClientEditLogic::PhotoFile(photos, aClientID, QString());
    if (file.isEmpty())
        return QString();
    return file.chopped(4); // the safe name without ".jpg"
}

QStringList TCaseHistoryPhotos::Files(const QString& aClientID)
{
    const QString folder = Folder(aClientID);
    if (folder.isEmpty())
        return {};
    // Returns bare file names sorted by name; a folder that does not exist yet gives an empty
    // list.
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// Copies a picture into the member's folder, creating the folder when needed, and returns the new
// path. An empty result means failure, with the reason in oMessage.
QString TCaseHistoryPhotos::Import(const QString& aClientID, const QString& aSource,
                                   QString& oMessage)
{
    const QString folder = Folder(aClientID);
    if (folder.isEmpty()) {
        oMessage = u"请先输入编号！"_s;
        return QString();
    }
    if (!QDir().mkpath(folder)) {
        oMessage = u"无法创建目录: "_s + folder;
        return QString();
    }
    const QString target = folder + u'/' + QFileInfo(aSource).fileName();
    // When the source already lies in this folder under this name, removing the target would
    // delete the picture itself, so the copy is skipped and the path returned.
    if (QFileInfo(target).absoluteFilePath() != QFileInfo(aSource).absoluteFilePath()) {
        // QFile::copy does not overwrite, so an older picture of the same name has to go first.
        QFile::remove(target);
        if (!QFile::copy(aSource, target)) {
            oMessage = u"复制文件失败: "_s + aSource;
            return QString();
        }
    }
    return target;
}

void TCaseHistoryPhotos::Remove(const QString& aClientID, const QString& aFileName)
{
    const QString folder = Folder(aClientID);
    // Expects a bare name as Files returns it. An empty name or one with a slash is ignored, and
    // the caller is not told whether a file was removed.
    if (folder.isEmpty() || aFileName.isEmpty() || aFileName.contains(u'/'))
        return;
    QFile::remove(folder + u'/' + aFileName);
}

int TClientEditLogic::TestAllWeChatMessages(const QString& aOpenId, const QString& aKivUserId,
                                            const std::function<bool(const QString&)>& aSend)
{
    return TKivWeChatPush::TestAllMessages(aOpenId, aKivUserId, aSend);
}
