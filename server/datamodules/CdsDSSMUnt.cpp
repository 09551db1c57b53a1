/*
 * Fills the shared datasets' calculated fields, display texts and follow-up edits by attaching
 * handlers to the datasets the base class built from the catalogue. The constructor assigns the
 * dataset members, binds look-ups and reports, then attaches the handlers, which capture the
 * module and so must not run after it is gone. Display texts are mostly found by Lookup in sibling
 * datasets such as cdsVGoodsList and cdsWorkerNameList, so painting a grid leaves those cursors
 * alone. Edits of guest counts and technician lines write further fields of the same row, and the
 * guest-count handlers can be swapped at run time.
 */
#include "CdsDSSMUnt.h"

#include "AppInfo.h"
#include "BaseDSSMUnt.h"
#include "DateTime.h"
#include "GetSaveAllRule.h"
#include "KivSystem.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "catalogue/CdsDSSMLogic.h"

using namespace Qt::StringLiterals;

// Starts null and is not set by the constructor; LoadSystemParameters and LoadShopParameters throw
// while it is null.
TCdsDSSM* CdsDSSM = nullptr;

namespace {

using GetText = std::function<void(TField&, QString&, bool)>;

// Replaces the field's earlier handler, if there was one: a field holds one OnGetText, so binding
// again swaps the behaviour and does not add to it.
void onText(TClientDataSet* ds, QStringView field, GetText handler)
{
    ds->FieldByName(field)->OnGetText = std::move(handler);
}

void onChange(TClientDataSet* ds, QStringView field, std::function<void(TField&)> handler)
{
    ds->FieldByName(field)->OnChange = std::move(handler);
}

// A text from the stored integer value; null reads as 0 as the value would.
GetText intText(QString (*text)(int))
{
    return [text](TField& f, QString& out, bool) { out = text(f.AsInteger()); };
}

// Looks up by a single text key. Callers test the result with isNull to tell a missing row from a
// found one, and each chooses its own fallback.
OleVariant lookUp(TClientDataSet* ds, const QString& keyField, const QString& key,
                  const QString& result)
{
    return ds->Lookup(keyField, std::vector<OleVariant>{OleVariant(key)}, result);
}

// A field of the same row (what a grid paints), or null when the dataset has
// no such field.
TField* sibling(TField& f, QStringView name)
{
    return f.DataSet()->FindField(name);
}

} // namespace

// The order matters: the dataset members are assigned first, because the look-ups, reports,
// handlers and registrations below all go through them. A null aBase is passed on as it is, since
// BindLookups skips null entries.
TCdsDSSM::TCdsDSSM(const TBaseDSSM* aBase, const QString& aAppPath)
    : TSharedDataModule(u"TCdsDSSM"_s)
{
    KIV_CDS_DSSM_DATASETS(KIV_DSSM_ASSIGN)
    BindLookups({aBase});
    InitReportComponents(*this);
    const TAppInfo appInfo = aAppPath.isEmpty() ? TAppInfo() : TAppInfo(aAppPath);
    // Read once here; the cdsClient handler uses the member each time it calculates, so a later
    // change applies from the next calculation on.
    FDefaultClientFormatID = appInfo.FormatClientCardByMsg();
    bindHandlers();
    TGetSaveAllRule::SetSaveDataSet(cdsSave);
    // Right names for the refusal messages, from the rights catalogue once
    // it is loaded; a look-up, so the catalogue's cursor stays where it is.
    TClientDataSet* popedom = cdsPopedom;
    // The key is an integer, so this calls Lookup directly and not through lookUp, which takes
    // text. The lambda holds a plain pointer to cdsPopedom, which is why the destructor has to
    // withdraw it.
    setPopedomNameLookup([popedom](int aNo) -> std::optional<QString> {
        const OleVariant name =
            popedom->Lookup(u"F_VALUE"_s, std::vector<OleVariant>{OleVariant(aNo)}, u"F_NAME"_s);
        return name.isNull() ? std::nullopt : std::optional<QString>(name.toString());
    });
}

TCdsDSSM::~TCdsDSSM()
{
    // Both registrations point at datasets this module owns, so they are withdrawn before those
    // datasets are destroyed. CloseAll then runs while the members used by the handlers still
    // exist; the base destructor calls it once more.
    setPopedomNameLookup(nullptr);
    TGetSaveAllRule::SetSaveDataSet(nullptr);
    CloseAll();
}

QString TCdsDSSM::GoodsShowID(const QString& aGoodsID) const
{
    const OleVariant show = lookUp(cdsVGoodsList, u"F_ID"_s, aGoodsID, u"F_ShowID"_s);
    return show.isNull() ? aGoodsID : show.toString();
}

// Temporary lines carry negative ids, so "-10000" and an empty id are dropped, while "1532"
// followed by "1540" gives "1532,1540". An id that is not a number is listed too, because only a
// parsed negative value marks a temporary line. Repeated ids are not filtered out.
void TCdsDSSM::NoteDeletedBusinessLine(bool aIsConsumeWorker, const QString& aID)
{
    bool number = false;
    const qint64 id = aID.trimmed().toLongLong(&number);
    if (aID.trimmed().isEmpty() || (number && id < 0))
        return; // never reached the server
    QString& list = aIsConsumeWorker ? DelBusinessDataConsumeWorkerIDs : DelBusinessDataConsumeIDs;
    if (!list.isEmpty())
        list += u',';
    list += aID;
}

// Runs once from the constructor. FieldByName is used for fields the layout has to have, sibling
// for those that may be absent.
void TCdsDSSM::bindHandlers()
{
    // Calculated fields.
    cdsCheckOut->OnCalcFields = [](TClientDataSet& ds) {
        // The consumed amount feeds both the sum gathered and the amount in words, so the two
        // always come from the same value.
        const Currency consume = ds.FieldByName(u"F_CONSUME")->AsCurrency();
        ds.FieldByName(u"F_Gatheringed")
            ->SetAsCurrency(TCdsDSSMLogic::gatheringed(
                consume, ds.FieldByName(u"F_EARNEST")->AsCurrency(),
                ds.FieldByName(u"F_REBATEMONEY")->AsCurrency(),
                ds.FieldByName(u"F_ODDMENT")->AsCurrency(),
                ds.FieldByName(u"F_TICKET")->AsCurrency()));
        ds.FieldByName(u"F_ConsumeCHN")
            ->SetAsString(TKivSystem::GetCapitalWord(consume, true));
    };
    cdsClient->OnCalcFields = [this](TClientDataSet& ds) {
        ds.FieldByName(u"F_CLIENTSHORTNAME")
            ->SetAsString(TCdsDSSMLogic::clientShortName(ds.FieldByName(u"F_NAME")->AsString()));
        ds.FieldByName(u"F_CLIENTSHORTID")
            ->SetAsString(TCdsDSSMLogic::clientShortId(ds.FieldByName(u"F_ID")->AsString(),
                                                       FDefaultClientFormatID));
    };
    // The state depends on the clock at the moment of calculation, so a notice that passes its end
    // time keeps its old text until its fields are calculated again.
    cdsNotice->OnCalcFields = [](TClientDataSet& ds) {
        const TDateTime end = ds.FieldByName(u"F_ENDTIME")->AsDateTime();
        ds.FieldByName(u"F_STATE")
            ->SetAsString(TCdsDSSMLogic::noticeState(Clock::currentDateTime(),
                                                     end.toDateTime()));
    };

    // Texts by value.
    onText(cdsNotice, u"F_ISSHOW", intText(&TCdsDSSMLogic::noticeShowText));
    onText(cdsNotice, u"F_TYPE", intText(&TCdsDSSMLogic::noticeTypeText));
    onText(cdsShopGroup, u"F_UNIVERSALLYTYPE", intText(&TCdsDSSMLogic::shopGroupTypeText));
    onText(cdsTicketEdit, u"F_FACTORTYPE", intText(&TCdsDSSMLogic::ticketFactorTypeText));
    for (const char16_t* f : {u"F_CANREBATE", u"F_ISPRESENT", u"F_ISSTORAGE"})
        onText(cdsConsume, f, intText(&TCdsDSSMLogic::checkMarkText));
    for (const char16_t* f : {u"F_ISCHARGE", u"F_ISLEAST", u"F_ISAUDIOMUTING", u"F_ISAUTOTEAREMIND"})
        onText(cdsVRoom, f, intText(&TCdsDSSMLogic::checkMarkText));
    // The text depends on a second field of the row; a dataset without F_TIMEMEMBERID is treated
    // as having an empty member id.
    onText(cdsConsume, u"F_ISTIME", [](TField& f, QString& out, bool) {
        TField* member = sibling(f, u"F_TIMEMEMBERID");
        out = TCdsDSSMLogic::timeCardText(f.AsInteger(), member ? member->AsString() : QString());
    });

    // Texts looked up in other datasets: by index, the other cursor stays put.
    const GetText goodsShowID = [this](TField& f, QString& out, bool) {
        out = GoodsShowID(f.AsString());
    };
    onText(cdsTea, u"F_GOODSID", goodsShowID);
    onText(cdsList, u"F_GOODSID", goodsShowID);
    onText(cdsShopCarCopy, u"F_GOODSID", goodsShowID);
    onText(cdsVMemberByTime, u"F_GOODSID", goodsShowID);
    onText(cdsVGoods, u"F_ID", goodsShowID);
    onText(cdsVGoodsIsSale, u"F_ID", goodsShowID);

    // The goods name of the row painted; a dataset without one takes the
    // name from the goods list.
    const GetText goodsWithName = [this](TField& f, QString& out, bool) {
        // The test is whether the field exists, not whether it has a value: an empty F_GoodsName
        // stays empty and does not fall back to the list. With id "17", show id "A05" and name
        // "Tea" the text is "A05-Tea"; if the list lacks the goods it is "17-Tea".
        const QString id = f.AsString();
        TField* name = sibling(f, u"F_GoodsName");
        const QString goodsName =
            name ? name->AsString()
                 : lookUp(cdsVGoodsList, u"F_ID"_s, id, u"F_NAME"_s).toString();
        out = GoodsShowID(id) + u'-' + goodsName;
    };
    onText(cdsConsume, u"F_GOODSID", goodsWithName);
    onText(cdsHeadShipMixed, u"F_GOODSID", goodsWithName);
    // An id that cdsHandBrand does not hold is shown as stored, so the cell does not turn blank
    // while that dataset lacks the row.
    onText(cdsConsume, u"F_HandBrandID", [this](TField& f, QString& out, bool) {
        const OleVariant show = lookUp(cdsHandBrand, u"F_ID"_s, f.AsString(), u"F_ShowID"_s);
        out = show.isNull() ? f.AsString() : show.toString();
    });
    // Goes in two steps, from the ticket's consume line to its goods, then from the goods to the
    // show id. A line no longer in cdsConsume gives an empty text, unlike the goods texts above,
    // which fall back to the id.
    const GetText ticketConsume = [this](TField& f, QString& out, bool) {
        const QString line = f.AsString();
        const OleVariant goods = lookUp(cdsConsume, u"F_ID"_s, line, u"F_GOODSID"_s);
        if (goods.isNull()) {
            out.clear();
            return;
        }
        const OleVariant name = lookUp(cdsConsume, u"F_ID"_s, line, u"F_GoodsName"_s);
        out = GoodsShowID(goods.toString()) + u'-' + name.toString();
    };
    onText(cdsTicketEdit, u"F_ConsumeID", ticketConsume);
    onText(cdsTicketClone, u"F_ConsumeID", ticketConsume);
    onText(cdsConsume, u"F_MINISTERID", [this](TField& f, QString& out, bool) {
        out.clear();
        const QString archive = f.AsString();
        if (archive.isEmpty())
            return;
        // The parameter is read at every painting, so reloading the shop parameters switches
        // between name and job number without binding again.
        const QString result =
            gShopWorkerQueueParameter.IsUseVODMode ? u"F_NAME"_s : u"F_ID"_s;
        const OleVariant found = lookUp(cdsWorker, u"F_ARCHIVESID"_s, archive, result);
        if (!found.isNull())
            out = found.toString();
    });
    // The stored value may be an archive number or a job number, so both readings are looked up
    // and workerIdText decides which to show. An empty value skips both look-ups. Nothing is
    // written here; the stored value is corrected in BeforePost.
    onText(cdsConsumeWorker, u"F_WORKERID", [this](TField& f, QString& out, bool) {
        const QString stored = f.AsString();
        auto found = [&](const QString& key, const QString& result) -> std::optional<QString> {
            if (stored.isEmpty())
                return std::nullopt;
            const OleVariant v = lookUp(cdsWorkerNameList, key, stored, result);
            return v.isNull() ? std::nullopt : std::optional<QString>(v.toString());
        };
        out = TCdsDSSMLogic::workerIdText(stored, found(u"F_ARCHIVESID"_s, u"F_ID"_s),
                                          found(u"F_ID"_s, u"F_ARCHIVESID"_s));
    });

    // Edits that follow an edit.
    onChange(cdsGoods, u"F_NAME", [](TField& f) {
        f.DataSet()->FieldByName(u"F_NAMEABC")
            ->SetAsString(TKivSystem::MakeSpellCode(f.AsString(), 4, 100));
    });
    BindGuestCountHandlers(false);

    // Gives a new line its temporary id and starting values. The ids count upwards from -10000, so
    // the second line gets -9999; they have to stay negative, because NoteDeletedBusinessLine
    // tells unsaved lines by the sign.
    cdsConsumeWorker->AfterInsert = [this](TClientDataSet& ds) {
        ds.FieldByName(u"F_ID")->SetAsString(QString::number(ConsumeWorkerAutoID++));
        // The line is attached to the current row of cdsConsume, so that cursor must stand on the
        // right consumption before a technician line is inserted. With cdsConsume closed or empty,
        // F_CONSUMEID is left unset.
        TField* consumeID = cdsConsume->Active() ? cdsConsume->FindField(u"F_ID") : nullptr;
        if (consumeID && !cdsConsume->IsEmpty())
            ds.FieldByName(u"F_CONSUMEID")->SetAsString(consumeID->AsString());
        for (const char16_t* f :
             {u"F_DEDUCT", u"F_MONEY", u"F_MONEYFACTOR", u"F_DEDUCTFACTOR"})
            ds.FieldByName(f)->SetAsCurrency(Currency());
        ds.FieldByName(u"F_ISNAMED")->SetAsInteger(0);
        ds.FieldByName(u"F_DEDUCTTYPE")->SetAsString(u"%"_s);
    };
    // A technician line is saved with the worker's archive number: one chosen or typed by
    // job number is put right as it is posted, never while it is painted.
    cdsConsumeWorker->BeforePost = [this](TClientDataSet& ds) {
        TField* worker = ds.FieldByName(u"F_WORKERID");
        const QString stored = worker->AsString();
        // A value that already is an archive number is kept, and this is tested first so that it
        // wins where the same text is also someone's job number. Text matching neither is posted
        // as entered.
        if (stored.isEmpty() ||
            !lookUp(cdsWorkerNameList, u"F_ARCHIVESID"_s, stored, u"F_ARCHIVESID"_s).isNull())
            return;
        const OleVariant archive =
            lookUp(cdsWorkerNameList, u"F_ID"_s, stored, u"F_ARCHIVESID"_s);
        if (!archive.isNull())
            worker->SetAsString(archive.toString());
    };
    // Narrows cdsWorkerQueued to the headship of the current technician line. Quotes are doubled
    // to keep the filter text valid: A'1 becomes F_HEADSHIPID = 'A''1'. A line without a headship
    // removes the filter, so that the previous line's choice does not linger.
    cdsConsumeWorker->AfterScroll = [this](TClientDataSet& ds) {
        const QString headship = ds.FieldByName(u"F_HEADSHIPID")->AsString();
        if (!headship.isEmpty()) {
            cdsWorkerQueued->SetFilter(u"F_HEADSHIPID = '"_s
                                       + QString(headship).replace(u"'"_s, u"''"_s) + u"'"_s);
            cdsWorkerQueued->SetFiltered(true);
        } else {
            cdsWorkerQueued->SetFilter(QString());
            cdsWorkerQueued->SetFiltered(false);
        }
    };
    onChange(cdsConsumeWorker, u"F_ISNAMED", [this](TField& f) { consumeWorkerIsNamedChange(f); });
}

// Takes the commission factor and type anew from the goods' deduction rule when the named flag
// changes. The line must already carry F_GOODSDEDUCTAUTOID; without it, or when no rule row
// matches, the present commission stays.
void TCdsDSSM::consumeWorkerIsNamedChange(TField& sender)
{
    TClientDataSet& line = *sender.DataSet();
    TField* key = line.FieldByName(u"F_GOODSDEDUCTAUTOID");
    if (key->IsNull() || key->AsString().isEmpty())
        return;
    TClientDataSet& rules = *cdsVGoodsDeductDetailIsSaleTmp;
    // This filter remains on the temporary rule dataset after the method returns, so other readers
    // of it must set their own.
    rules.SetFilter(u"F_AUTOID = '"_s + key->AsString() + u"'"_s);
    rules.SetFiltered(true);
    if (rules.IsEmpty())
        return;
    rules.First();
    auto money = [&](QStringView f) { return rules.FieldByName(f)->AsCurrency(); };
    auto text = [&](QStringView f) { return rules.FieldByName(f)->AsString(); };
    const TCdsDSSMLogic::CommissionRule r{money(u"F_DEDUCT"),       text(u"F_DEDUCTTYPE"),
                                          money(u"F_NAMEDEDUCT"),   text(u"F_NAMEDEDUCTTYPE"),
                                          money(u"F_ADDDEDUCT"),    text(u"F_ADDDEDUCTTYPE"),
                                          money(u"F_MONEYFACTOR")};
    // Only the value 1 counts as named or as an added clock; null and other numbers count as no.
    const TCdsDSSMLogic::Commission c = TCdsDSSMLogic::chooseCommission(
        r, sender.AsInteger() == 1, line.FieldByName(u"F_ISADDCLOCK")->AsInteger() == 1);
    line.FieldByName(u"F_DEDUCTFACTOR")->SetAsCurrency(c.factor);
    line.FieldByName(u"F_DEDUCTTYPE")->SetAsString(c.type);
}

// Shared by both binding modes: totalField names the total in use, and totalChanged tells which
// side the user edited. raiseToOne matters only when the total changed.
void TCdsDSSM::guestCountChanged(TField& sender, const QString& totalField, bool totalChanged,
                                 bool raiseToOne)
{
    TClientDataSet& ds = *sender.DataSet();
    // The handler writes other fields of the row, so the dataset is put into edit state first
    // unless it is already inserting or editing.
    if (ds.State() != dsInsert && ds.State() != dsEdit)
        ds.Edit();
    TField* total = ds.FieldByName(totalField);
    TField* male = ds.FieldByName(u"F_MALEAMOUNT");
    TCdsDSSMLogic::GuestCount c{total->AsInteger(), male->AsInteger(), 0};
    c = totalChanged ? TCdsDSSMLogic::amountChanged(c, raiseToOne)
                     : TCdsDSSMLogic::maleChanged(c);
    // Only changed values are written, so the handlers do not call each
    // other round again.
    if (total->IsNull() || total->AsInteger() != c.amount)
        total->SetAsInteger(c.amount);
    if (male->AsInteger() != c.male)
        male->SetAsInteger(c.male);
    TField* female = ds.FieldByName(u"F_FEMALEAMOUNT");
    // Only a stored female field is written. For other kinds the number shown comes from the
    // GetText handler, as total minus men.
    if (female->FieldKind() == fkData)
        female->SetAsInteger(c.female);
}

void TCdsDSSM::cdsReceiveF_AMOUNTChange(TField& Sender)
{
    guestCountChanged(Sender, u"F_AMOUNT"_s, true, true);
}

void TCdsDSSM::cdsReceiveF_MALEAMOUNTChange(TField& Sender)
{
    guestCountChanged(Sender, u"F_AMOUNT"_s, false, true);
}

// Ignores the field's own value: with F_AMOUNT 5 and F_MALEAMOUNT 2 the text is "3".
void TCdsDSSM::cdsReceiveF_FEMALEAMOUNTGetText(TField& Sender, QString& Text, bool)
{
    TClientDataSet& ds = *Sender.DataSet();
    Text = QString::number(ds.FieldByName(u"F_AMOUNT")->AsInteger()
                           - ds.FieldByName(u"F_MALEAMOUNT")->AsInteger());
}

void TCdsDSSM::cdsReceiveF_PersonAmountChange(TField& Sender)
{
    guestCountChanged(Sender, u"F_PersonAmount"_s, true, false);
}

void TCdsDSSM::cdsReceiveF_MALEAMOUNTChangeByPersonAmount(TField& Sender)
{
    guestCountChanged(Sender, u"F_PersonAmount"_s, false, false);
}

void TCdsDSSM::cdsReceiveF_FEMALEAMOUNTGetTextByPersonAmount(TField& Sender, QString& Text, bool)
{
    TClientDataSet& ds = *Sender.DataSet();
    Text = QString::number(ds.FieldByName(u"F_PersonAmount")->AsInteger()
                           - ds.FieldByName(u"F_MALEAMOUNT")->AsInteger());
}

// May be called repeatedly to switch modes. The male and female handlers are replaced in both
// branches, but F_PersonAmount is bound in one only, so the plain mode has to clear it; otherwise
// a person-count edit would still recalculate the guests. F_AMOUNT keeps its handler in both
// modes.
void TCdsDSSM::BindGuestCountHandlers(bool aByPersonAmount)
{
    TClientDataSet* ds = cdsReceive;
    onChange(ds, u"F_AMOUNT", [this](TField& f) { cdsReceiveF_AMOUNTChange(f); });
    if (aByPersonAmount) {
        onChange(ds, u"F_PersonAmount",
                 [this](TField& f) { cdsReceiveF_PersonAmountChange(f); });
        onChange(ds, u"F_MALEAMOUNT",
                 [this](TField& f) { cdsReceiveF_MALEAMOUNTChangeByPersonAmount(f); });
        onText(ds, u"F_FEMALEAMOUNT", [this](TField& f, QString& t, bool d) {
            cdsReceiveF_FEMALEAMOUNTGetTextByPersonAmount(f, t, d);
        });
    } else {
        ds->FieldByName(u"F_PersonAmount")->OnChange = nullptr;
        onChange(ds, u"F_MALEAMOUNT", [this](TField& f) { cdsReceiveF_MALEAMOUNTChange(f); });
        onText(ds, u"F_FEMALEAMOUNT",
               [this](TField& f, QString& t, bool d) { cdsReceiveF_FEMALEAMOUNTGetText(f, t, d); });
    }
}
