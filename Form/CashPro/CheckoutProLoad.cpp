// The newer checkout window: opening, loading the bills of one payment id, the engine run,
// the totals, the edit guard and the not-started items.

#include "CheckoutProFrm.h"

#include "CheckoutProLogic.h"
#include "NotStartIsFreeEditProFrm.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "Exception.h"
#include "Kiv.Cash.Behavior.h"
#include "Kiv.CashPro.Checkout.h"
#include "Kiv.CashPro.Loge.h"
#include "Kiv.CashPro.PaymentList.h"
#include "journal/KivLog.h"
#include "Log4Kiv.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/ReceiveRuleClient.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// One text for the whole process, since the accessor HangInfo is static. LoadHangInfo rebuilds it
// from scratch, so between two such loads it still describes the bills read last.
QString gHangInfo;

QString cwlText(const TClientDataSet& ds, QStringView f)
{
    // A field the data set does not have reads the same as a null one: empty text. Callers can
    // therefore test flags and ids without first checking that the column exists.
    const TField* field = ds.FindField(f);
    return field && !field->IsNull() ? field->AsString().trimmed() : QString();
}

Currency cwlMoney(const TClientDataSet& ds, QStringView f)
{
    // A missing or null amount counts as zero, so the totals can be read before anything was
    // summed.
    const TField* field = ds.FindField(f);
    return field && !field->IsNull() ? field->AsCurrency() : Currency();
}

// The F_ID of every row, quoted.
QStringList cwlQuotedIDs(const OleVariant& aRows)
{
    // The rows are unpacked into a data set of their own, so asking for ids never disturbs the
    // window's data sets. Rows without an id are left out, which lets the openers take an empty
    // list to mean that no bill is open.
    TClientDataSet rows;
    rows.SetData(aRows);
    QStringList ids;
    for (rows.First(); !rows.Eof(); rows.Next())
        if (const QString id = cwlText(rows, u"F_ID"); !id.isEmpty())
            ids << QuotedStr(id);
    return ids;
}

QStringList cwlUnquoted(const QStringList& aQuoted)
{
    QStringList ids;
    for (QString id : aQuoted) {
        id = id.trimmed();
        // Undoes the quoting: 'A''1' becomes A'1, and an id that carries no quotes passes through
        // unchanged. The size test keeps a lone quote character, which both starts and ends with a
        // quote, from being cut as if it were a pair.
        if (id.startsWith(u'\'') && id.endsWith(u'\'') && id.size() >= 2)
            id = id.mid(1, id.size() - 2).replace(u"''"_s, u"'"_s);
        if (!id.isEmpty())
            ids << id;
    }
    return ids;
}

// A comma list of quoted ids as given by an opener (blanks around the pieces dropped).
QStringList cwlSplitQuoted(const QString& aText)
{
    // The split looks at commas alone and does not interpret quotes, so an id containing a comma
    // would be torn in two. The pieces keep their quotes.
    QStringList ids;
    for (const QString& piece : aText.split(u',', Qt::SkipEmptyParts))
        if (!piece.trimmed().isEmpty())
            ids << piece.trimmed();
    return ids;
}

} // namespace

void TCheckoutProForm::GoOnWithBills(const QString& aQuotedReceiveIds)
{
    // The new bills are paid afresh: the pay id of the bills before holds payments that are
    // spent (a checkout) or fixed (a prior checkout), and they must not count again here.
    SetPayID(QString());
    // The prior checkout belongs to the bills that were just committed. LoadReceives sets it again
    // from the new bills once their check has passed.
    FPriorCheckoutID.clear();
    setWindowTitle(HangInfo().isEmpty() ? u"结账"_s : u"结账 "_s + HangInfo());
    btnPriorCheckout->setText(u"预结账"_s);
    // LoadReceives puts only the other two commit buttons back to a starting state before it looks
    // at the lines. A commit button hidden by an earlier load would stay hidden without this.
    btnCommitCheckout->show();
    // An empty tick list is what makes LoadReceives tick every line. The ids left from the earlier
    // bills would match none of the new lines and leave them all unticked.
    FCheckedList->Clear();
    FReceiveIds->Clear();
    for (const QString& id : cwlSplitQuoted(aQuotedReceiveIds))
        FReceiveIds->Add(id);
    SetIsLoading(true);
    // The guard runs on every way out, also when the load is refused. It ends the loading state
    // first and sums last, after RunCalc has put the prices on the lines.
    const auto loaded = qScopeGuard([this] {
        SetIsLoading(false);
        RefreshSum();
    });
    if (LoadReceives(FReceiveIds->Items().join(u',')))
        RunCalc();
}

const QString& TCheckoutProForm::HangInfo()
{
    return gHangInfo;
}

QString TCheckoutProForm::PayID() const
{
    return m_payments->PayID();
}

void TCheckoutProForm::SetPayID(const QString& aPayID)
{
    // The payment list owns the pay id and the label merely shows it, so changes should come
    // through here to keep the two together. Setting the id does not fetch its payments;
    // LoadReceives does that through Reload.
    m_payments->SetPayID(aPayID);
    lblPayID->setText(aPayID);
}

// ---- opening -----------------------------------------------------------------------------

int TCheckoutProForm::ShowCheckoutPro(const QString& aText, int aKind, TCallBack aCallBack)
{
    // The form is owned here until exec returns, so every early return also destroys it. An
    // unknown kind ends with 0 before anything is loaded.
    auto form = std::make_unique<TCheckoutProForm>();
    TReceiveRuleClient receives;
    QStringList ids;
    switch (aKind) {
    case 0:
        ids = cwlSplitQuoted(aText);
        break;
    case 1:
        ids = cwlQuotedIDs(receives.GetNotCheckOutRoom(gShopID, aText));
        break;
    case 2:
        ids = cwlQuotedIDs(receives.GetNotCheckOutHandBrand(gShopID, aText));
        break;
    case 3:
        ids = cwlQuotedIDs(receives.GetNotCheckOutJoinID(gShopID, aText, false));
        break;
    case 4:
        break;
    default:
        return 0;
    }
    // A room, hand tag or group without open bills opens no window. Kind 0 is not stopped here: an
    // empty text loads as an empty checkout. Kind 4 finds its bills later, in LoadByPayID.
    if (aKind >= 1 && aKind <= 3 && ids.isEmpty())
        return 0;
    bool ok = true;
    form->SetIsLoading(true);
    {
        // The inner block ends the loading state before DoCalc below, which refreshes the totals
        // only when the window is not loading.
        const auto loaded = qScopeGuard([&form] { form->SetIsLoading(false); });
        if (aKind == 4) {
            ok = form->LoadByPayID(aText);
        } else {
            for (const QString& id : ids)
                form->FReceiveIds->Add(id);
            ok = form->LoadReceives(form->FReceiveIds->Items().join(u','));
        }
    }
    // Only a mix of prior checkouts and other bills sets FIsPriorError and gives 4. Different
    // prior checkouts have already been told to the cashier by LoadReceives and give 0.
    if (!ok)
        return form->FIsPriorError ? 4 : 0;
    form->DoCalc();
    form->SetCallBack(std::move(aCallBack));
    return form->exec();
}

int TCheckoutProForm::ShowCheckoutProByPay(const QString& aText, int aKind, TCallBack aCallBack,
                                           bool aSingle)
{
    auto form = std::make_unique<TCheckoutProForm>();
    TReceiveRuleClient receives;
    if (aKind == 0) {
        for (const QString& id : cwlSplitQuoted(aText))
            form->FReceiveIds->Add(id);
    } else if (aKind == 1 || aKind == 2) {
        TClientDataSet open;
        open.SetData(aKind == 1 ? receives.GetNotCheckOutRoom(gShopID, aText)
                                : receives.GetNotCheckOutHandBrand(gShopID, aText));
        // The two callbacks let the selection ask for the bills of a pay id or of a group only
        // when it needs them. They hand over bare ids, because the server rows are turned into
        // quoted ones first and then unquoted.
        const QStringList ids = TCheckoutProLogic::ContinueReceives(
            open,
            [&receives](const QString& aPay) { return cwlUnquoted(cwlQuotedIDs(receives.GetByPayID(aPay))); },
            [&receives](const QString& aJoin) {
                return cwlUnquoted(cwlQuotedIDs(receives.GetNotCheckOutJoinID(gShopID, aJoin, false)));
            },
            aSingle);
        for (const QString& id : ids)
            form->FReceiveIds->Add(id);
        if (form->FReceiveIds->IsEmpty()) {
            MsgBox(TCheckoutProLogic::NothingOpenText(aKind), MB::ICONINFORMATION);
            return 0;
        }
    }
    form->SetIsLoading(true);
    const bool ok = form->LoadReceives(form->FReceiveIds->Items().join(u','));
    form->SetIsLoading(false);
    if (!ok)
        return form->FIsPriorError ? 4 : 0;
    // Must be set before DoCalc, which skips the question about not-started items in continue
    // mode.
    form->FIsContinueHandBrand = true;
    form->DoCalc();
    form->SetCallBack(std::move(aCallBack));
    // From here the window owns itself and is deleted when it closes. The release comes after the
    // last refusal, so a window that failed to load is still destroyed by the smart pointer.
    TCheckoutProForm* shown = form.release();
    shown->setAttribute(Qt::WA_DeleteOnClose);
    shown->showMaximized();
    return 0;
}

// ---- loading -----------------------------------------------------------------------------

bool TCheckoutProForm::LoadReceives(const QString& pvReceives)
{
    // Everything gathered per load starts empty, because this method also calls itself after
    // dropping bills and would otherwise collect the memos and show ids twice. The error flag
    // tells the openers about this load alone.
    FIsPriorError = false;
    m_memo.clear();
    FRoomShowIds->Clear();
    FHandBrandShowIds->Clear();
    TReceiveRuleClient receives;
    TConsumeRuleClient lines;
    const QString ids = pvReceives.trimmed();
    if (ids.isEmpty()) {
        for (TClientDataSet* ds : {&m_consume, &m_consumeWorker, &m_receive, &m_notCheckout})
            if (ds->Active())
                ds->EmptyDataSet();
        SetPayID(QString());
    } else {
        const QString headships = TCashProLoge::TechHeadShipIDs();
        m_notCheckout.SetData(lines.GetNotCheckOutEndByReceiveIDs(gShopID, ids, headships, false));
        shapeConsume(lines.GetInReceiveID(ids));
        // A reload keeps the lines ticked at the last totals; a first load ticks all.
        m_consume.DisableControls();
        for (m_consume.First(); !m_consume.Eof(); m_consume.Next()) {
            m_consume.Edit();
            // The ids compared come from the last RefreshSum. With L1 and L3 in the list, a reload
            // of L1, L2 and L3 leaves L2 unticked. An empty list stands for a first load.
            m_consume.FieldByName(u"F_CHECKED"_s)
                ->SetAsBoolean(FCheckedList->IsEmpty() ||
                               FCheckedList->Contains(cwlText(m_consume, u"F_ID")));
            m_consume.Post();
        }
        // Folds the ticks into the base data, so that setting them does not count as pending
        // changes to the lines.
        m_consume.MergeChangeLog();
        m_consume.First();
        m_consume.EnableControls();
        m_consumeWorker.SetData(lines.GetConsumeWorkerInRecieveID(ids));
        m_gratis.SetData(lines.GetGratisConsumeByReceiveIDs(ids));
        gbGratis->setVisible(m_gratis.Active() && !m_gratis.IsEmpty());
        shapeReceive(receives.GetByIDs(ids));
        QString pay;
        if (!receives.GetReceivePayID(ids, pay)) {
            // Two pay ids: the first bill's is this checkout's, the others' go below.
            for (m_receive.First(); !m_receive.Eof() && pay.isEmpty(); m_receive.Next())
                pay = cwlText(m_receive, u"F_PAYID");
        }
        // When none of the bills has a pay id, the one already in the payment list stays in force.
        // GoOnWithBills therefore clears it before loading.
        if (!pay.isEmpty())
            SetPayID(pay);

        // Prior checkouts may not be mixed with other bills, in whatever order they come.
        QString prior;
        // The check covers all bills read, including those of another pay id that would be dropped
        // further down. A conflicting prior checkout among them refuses the load instead of being
        // ignored.
        switch (TCheckoutProLogic::CheckPrior(m_receive, prior)) {
        case TCheckoutProLogic::TPriorCheck::Mixed:
            FIsPriorError = true;
            FPriorCheckoutID.clear();
            return false;
        case TCheckoutProLogic::TPriorCheck::Different:
            MsgBox(u"您不能将不同预结账单号的接待单进行合并结账"_s, MB::ICONINFORMATION);
            FPriorCheckoutID.clear();
            return false;
        case TCheckoutProLogic::TPriorCheck::Ok:
            FPriorCheckoutID = prior;
            break;
        }
        // Bills of another pay id are not this checkout's: their lines would be paid here
        // while their own payments stay (the merge dialog says they are ignored).
        if (!PayID().isEmpty()) {
            // Bills without a pay id are kept. With pay id P1 in force and bills A (P1), B (P2)
            // and C (none), B is dropped and A and C are loaded again.
            QStringList other;
            for (m_receive.First(); !m_receive.Eof(); m_receive.Next()) {
                const QString billPay = cwlText(m_receive, u"F_PAYID");
                if (!billPay.isEmpty() && billPay != PayID())
                    other << cwlText(m_receive, u"F_ID");
            }
            if (!other.isEmpty()) {
                LogInfo(u"结账忽略其他支付编号的接待单: "_s + other.join(u','));
                QStringList kept;
                // The list holds quoted ids while the rows give bare ones, so each piece is
                // unquoted for the comparison but kept in its quoted form for the next query.
                for (const QString& id : cwlSplitQuoted(ids))
                    if (!other.contains(cwlUnquoted({id}).value(0)))
                        kept << id;
                // The window's own list must shrink too, since later reloads build their query
                // from it and would bring the dropped bills back. The whole load is then repeated,
                // because lines, workers and gifts of the dropped bills are already in the data
                // sets.
                FReceiveIds->Clear();
                for (const QString& id : kept)
                    FReceiveIds->Add(id);
                return LoadReceives(kept.join(u','));
            }
        }
        for (m_receive.First(); !m_receive.Eof(); m_receive.Next()) {
            const QString room = cwlText(m_receive, u"F_ROOMSHOWID");
            const QString hand = cwlText(m_receive, u"F_HANDBRANDSHOWID");
            if (const QString memo = cwlText(m_receive, u"F_MEMORANDUM"); !memo.isEmpty())
                m_memo += u"房间:"_s + room + u" 手牌:"_s + hand + u" 备忘:"_s + memo + u"\r\n"_s;
            FRoomShowIds->Add(room);
            FHandBrandShowIds->Add(hand);
        }
        m_receive.First();

        // Which commit buttons the lines call for.
        btnPriorSplit->hide();
        btnPriorCheckout->show();
        // The first line that is not marked prior and fits a case decides. A line moved from
        // another bill leaves only the commit without a prior checkout, and the split with the
        // transfer under one. An unmoved line under a prior checkout leaves the split alone. An
        // unmoved line without one decides nothing, and the scan goes on.
        for (m_consume.First(); !m_consume.Eof(); m_consume.Next()) {
            if (cwlText(m_consume, u"F_ISPRIOR") == u"1")
                continue;
            const bool moved = !cwlText(m_consume, u"F_SOURCERECEIVEID").isEmpty();
            if (moved && FPriorCheckoutID.isEmpty()) {
                btnCommitCheckout->show();
                btnPriorSplit->hide();
                btnPriorCheckout->hide();
                break;
            }
            if (moved) {
                btnCommitCheckout->hide();
                btnPriorSplit->show();
                btnPriorCheckout->show();
                break;
            }
            if (!FPriorCheckoutID.isEmpty()) {
                btnPriorSplit->show();
                btnPriorCheckout->hide();
                btnCommitCheckout->hide();
                break;
            }
        }
        m_consume.First();
        LoadHangInfo(ids);
    }
    // The payments can only be read once the pay id is settled, and they must be there before the
    // caller prices the lines. Refused loads return earlier and do not reach this.
    m_payments->Reload();
    lblPayID->setText(PayID());
    if (ids.isEmpty())
        return true;
    // This is a warning and the load still succeeds. The same check blocks editing in
    // IsLockedForEdit.
    if (!TCashProLoge::CheckConsumeWorkerCount(m_consume, m_consumeWorker))
        MsgBox(u"提成明细不正确, 请不要继续操作结账!\r\n请进入录单界面检查项目员工!"_s,
               MB::ICONINFORMATION);
    return true;
}

void TCheckoutProForm::LoadHangInfo(const QString& aReceiveIds)
{
    m_hang.SetData(TReceiveRuleClient().GetHangReceiveByReceiveID(aReceiveIds));
    gHangInfo.clear();
    // An empty cancel flag counts as not cancelled. Each remaining row adds one piece, so worker W
    // with reason R gives "|挂-W-R", and several rows simply follow one another.
    for (m_hang.First(); !m_hang.Eof(); m_hang.Next())
        if (cwlText(m_hang, u"F_ISCANCELED") == u"0" || cwlText(m_hang, u"F_ISCANCELED").isEmpty())
            gHangInfo += u"|挂-"_s + cwlText(m_hang, u"F_WORKER") + u'-' +
                         cwlText(m_hang, u"F_REASON");
    // Without hang information the title is left as it is.
    if (!gHangInfo.isEmpty())
        setWindowTitle(u"结账  "_s + gHangInfo);
}

bool TCheckoutProForm::LoadByPayID(const QString& pvPayID)
{
    // The server decides which bills belong to the pay id, so the window's former list is
    // discarded, not extended.
    FReceiveIds->Clear();
    for (const QString& id : cwlQuotedIDs(TReceiveRuleClient().GetByPayID(pvPayID)))
        FReceiveIds->Add(id);
    if (FReceiveIds->IsEmpty())
        SetPayID(pvPayID);
    if (!LoadReceives(FReceiveIds->Items().join(u',')))
        return false;
    // Pricing comes before summing, because the sums are taken from the amounts on the lines. The
    // totals are refreshed even in the loading state, which LoadPromotion relies on.
    RunCalc();
    RefreshSum();
    return true;
}

void TCheckoutProForm::DoCalc()
{
    // This comes first because freeing items deletes lines and reloads the bills, and the reloaded
    // lines have to be priced afterwards.
    if (!FIsContinueHandBrand)
        ProcessNotStartIsFree();
    // The lines are priced from the payments recorded under the pay id (a bill opened again
    // shows what its rows give).
    RunCalc();
    if (!FIsLoading)
        RefreshSum();
}

void TCheckoutProForm::RunCalc()
{
    if (!m_consume.Active() || m_consume.IsEmpty())
        return;
    // An exception from the engine ends here as a message, so callers go on to sum whatever the
    // lines hold and get no sign of the failure.
    try {
        TCashProLoge::Init();
        TCashProLoge::Calc(m_receive, m_consume, m_consumeWorker, m_paymentList);
    } catch (const std::exception& e) {
        ShowInfo(exceptionMessage(e));
    }
    // The engine writes to the data set directly, so the grid has to be told. During a load this
    // is held back.
    if (!FIsLoading)
        gridConsume->model()->refresh();
}

void TCheckoutProForm::RefreshSum()
{
    // The sums live in a data set with a single row, built at the first call and reused from then
    // on. Every column is a currency field, which lets the loop below set them all to zero.
    if (!m_sum.Active()) {
        m_sum.Close();
        m_sum.ClearFields();
        for (const char16_t* f : {u"F_TOTALGATHERINGSUM", u"F_TOTALRECEIVABLESUM",
                                  u"F_TOTALREBATEMONEY", u"F_TOTALTICKETMONEY", u"F_TOTALREST"})
            m_sum.AddFieldDef(QString::fromUtf16(f), ftCurrency);
        m_sum.CreateDataSet();
        m_sum.Append();
        for (int i = 0; i < m_sum.FieldCount(); ++i)
            m_sum.Field(i)->SetAsCurrency(Currency());
        m_sum.Post();
    }
    const TCheckoutProLogic::TSums s =
        TCheckoutProLogic::Sum(m_consume, !FPriorCheckoutID.isEmpty(), Paid());
    // Remembers the ticked lines for the next LoadReceives. Without this a reload would bring back
    // the ticks of an earlier state.
    FCheckedList->Clear();
    for (const QString& id : s.Checked)
        FCheckedList->Add(id);
    m_sum.First();
    m_sum.Edit();
    m_sum.FieldByName(u"F_TOTALREBATEMONEY"_s)->SetAsCurrency(s.Rebate);
    m_sum.FieldByName(u"F_TOTALTICKETMONEY"_s)->SetAsCurrency(s.Ticket);
    m_sum.FieldByName(u"F_TOTALGATHERINGSUM"_s)->SetAsCurrency(s.Gathering);
    m_sum.FieldByName(u"F_TOTALRECEIVABLESUM"_s)->SetAsCurrency(s.Receivable);
    m_sum.FieldByName(u"F_TOTALREST"_s)->SetAsCurrency(s.Rest);
    m_sum.Post();
    m_sum.MergeChangeLog();
    // The oddment proposed is what is still due (after discounts), within OddmentMax.
    edtOdd->setText(TCheckoutProLogic::OddmentHint(s.Rest, gSystemParameter.OddmentMax).toString());
    updateSumLabels();
}

void TCheckoutProForm::updateSumLabels()
{
    // The payment rows' time as "M-D HH:mm" and their remove button (none for the promotion).
    if (m_paymentList.Active()) {
        // The handler is attached only where the field has none, so repeated refreshes do not
        // replace it. This method runs at the end of each RefreshSum, which also covers fields
        // created anew by a reload.
        if (TField* at = m_paymentList.FindField(u"F_DATETIME"); at && !at->OnGetText)
            at->OnGetText = [](TField& f, QString& text, bool display) {
                if (display && !f.IsNull())
                    text = f.AsDateTime().toDateTime().toString(u"M-d HH:mm"_s);
            };
        if (TField* kind = m_paymentList.FindField(u"F_TYPE"); kind && !kind->OnGetText)
            kind->OnGetText = [](TField& f, QString& text, bool display) {
                // The caption is blank for a null type, for 3 and for 10 and above. Type 2 shows
                // the button text, type 12 does not.
                if (display)
                    text = f.IsNull() || f.AsInteger() == 3 || f.AsInteger() >= 10 ? QString()
                                                                                 : u"移除"_s;
            };
    }
    lblReceivable->setText(TotalReceivable().toString(2));
    lblGathering->setText(TotalGathering().toString(2));
    lblPaid->setText(Paid().toString(2));
    lblRest->setText(TotalRest().toString(2));
    lblPayID->setText(PayID());
    if (!FIsLoading)
        gridPayment->model()->refresh();
}

Currency TCheckoutProForm::TotalReceivable() const
{
    // Zero until the first RefreshSum has built the sums.
    return m_sum.Active() ? cwlMoney(m_sum, u"F_TOTALRECEIVABLESUM") : Currency();
}

Currency TCheckoutProForm::TotalGathering() const
{
    return m_sum.Active() ? cwlMoney(m_sum, u"F_TOTALGATHERINGSUM") : Currency();
}

Currency TCheckoutProForm::Paid() const
{
    // Read straight from the payment list and not from the sums, because RefreshSum needs it as
    // input to work out the rest.
    return m_payments->Paid();
}

Currency TCheckoutProForm::TotalRest() const
{
    return m_sum.Active() ? cwlMoney(m_sum, u"F_TOTALREST") : Currency();
}

Currency TCheckoutProForm::OddmentText() const
{
    const std::optional<Currency> v = Currency::parse(edtOdd->text().trimmed());
    return v ? *v : Currency();
}

void TCheckoutProForm::SetLineChecked(const QString& aLineID, bool aChecked)
{
    // An unknown line id changes nothing. Otherwise only the tick and the totals change here; the
    // prices stay as the last RunCalc left them.
    if (!m_consume.Active() || !m_consume.Locate(u"F_ID"_s, OleVariant(aLineID)))
        return;
    m_consume.Edit();
    m_consume.FieldByName(u"F_CHECKED"_s)->SetAsBoolean(aChecked);
    m_consume.Post();
    gridConsume->model()->refresh();
    if (!FIsLoading)
        RefreshSum();
}

// ---- the edit guard ----------------------------------------------------------------------

bool TCheckoutProForm::IsLockedForEdit()
{
    bool handLocked = false;
    if (m_receive.Active()) {
        TClientDataSet walk;
        // A cursor of its own walks the same rows, so the selected bill in the window does not
        // move. The walk stops at the first locked bill.
        walk.CloneCursor(&m_receive, true);
        for (walk.First(); !walk.Eof() && !handLocked; walk.Next())
            handLocked = cwlText(walk, u"F_RecieveLockingState") == u"1";
    }
    const bool workersOk = !m_consume.Active() ||
                           TCashProLoge::CheckConsumeWorkerCount(m_consume, m_consumeWorker);
    const QString why =
        TCheckoutProLogic::LockedForEditText(workersOk, !FPriorCheckoutID.isEmpty(), handLocked);
    // No reason means editing is allowed. When the result is true the cashier has already seen
    // why, so callers just stop.
    if (why.isEmpty())
        return false;
    ShowInfo(why);
    return true;
}

// ---- not-started items -------------------------------------------------------------------

void TCheckoutProForm::ProcessNotStartIsFree()
{
    // The goods types whose unstarted items may be freed, as a comma list. An empty list turns the
    // whole step off.
    const QString freeTypes = gShopWorkerQueueParameter.NotStartIsFreedGoodType;
    if (freeTypes.trimmed().isEmpty() || !m_notCheckout.Active())
        return;
    TNotStartIsFreeEditProForm dialog(this);
    QStringList offered;
    for (m_notCheckout.First(); !m_notCheckout.Eof(); m_notCheckout.Next()) {
        if (!IsInCommaListPro(freeTypes, cwlText(m_notCheckout, u"F_GOODSTYPE1ID")))
            continue;
        // Either time is enough to count the item as started, and it is then not offered.
        if (!m_notCheckout.FieldByName(u"F_STARTDATETIME"_s)->IsNull() ||
            !m_notCheckout.FieldByName(u"F_ENDDATETIME"_s)->IsNull())
            continue;
        if (cwlText(m_notCheckout, u"F_NOTSTARTISFREEAMOUNT") == u"1")
            continue;
        const QString line = cwlText(m_notCheckout, u"F_ID");
        if (offered.contains(line))
            continue; // one row per technician in the view
        offered << line;
        dialog.AppendItem(line, cwlText(m_notCheckout, u"F_GOODSID"),
                          cwlText(m_notCheckout, u"F_NAME"),
                          u"接待单:"_s + cwlText(m_notCheckout, u"F_RECEIVEID") + u"房间:"_s +
                              cwlText(m_notCheckout, u"F_ROOMID") + u"手牌:"_s +
                              cwlText(m_notCheckout, u"F_HANDBRANDID"));
    }
    // The dialog appears only when there is something to offer. Any result other than 1 leaves all
    // lines charged.
    if (!offered.isEmpty() && dialog.exec() != 1)
        return;
    const QStringList freed = dialog.FreeConsumeIds().Items();
    if (freed.isEmpty())
        return;
    struct TFreed
    {
        QString receive;
        QString remark;
    };
    // The journal texts are collected before each line is deleted, since the bill, goods and
    // worker can no longer be read from it afterwards.
    QList<TFreed> journal;
    for (const QString& id : freed) {
        if (!m_consume.Locate(u"F_ID"_s, OleVariant(id)))
            continue;
        journal.push_back({cwlText(m_consume, u"F_RECEIVEID"),
                           u"未起钟不收费 消费编号:"_s + id + u" 项目:"_s +
                               cwlText(m_consume, u"F_GOODSID") + u'-' +
                               cwlText(m_consume, u"F_GOODSNAME") + u'*' +
                               cwlMoney(m_consume, u"F_AMOUNT").toString() + u' ' +
                               cwlText(m_consume, u"F_WORKERDEDUCT")});
        // Removes the line from the window's data set only; the server learns of it through
        // SaveConsume below.
        m_consume.Delete();
    }
    QString message;
    if (!TCashProCheckout::SaveConsume(m_receive, m_consume, m_consumeWorker, message)) {
        ShowInfo(message);
        return;
    }
    // Journalled once the lines are gone on the server: a refused save frees nothing.
    try {
        TKivLog::Start();
        for (const TFreed& f : journal)
            TKivLog::CreateDataUploadLog(u"T_RECEIVE"_s, f.receive, u"不收费"_s, f.remark);
        TKivLog::Commit();
    } catch (const std::exception& e) {
        // By now the lines are already gone on the server, so a failed journal is logged and does
        // not stop the checkout.
        LogError(u"未起钟不收费 journal: "_s + exceptionMessage(e));
    }
    // The bills are read back after the save so that the window shows the server's state. The
    // fresh lines still need pricing, which DoCalc does next.
    SetIsLoading(true);
    LoadReceives(FReceiveIds->Items().join(u','));
    SetIsLoading(false);
    RefreshSum();
}

// ---- promotion ---------------------------------------------------------------------------

void TCheckoutProForm::LoadPromotion()
{
    TClientDataSet* shared = CdsDataSet(&TCdsDSSM::cdsVPromotion);
    if (!shared || !shared->Active() || shared->IsEmpty())
        return;
    SetIsLoading(true);
    // The guard covers the rest of the method, including the reload at the end, so the loading
    // state ends on each return.
    const auto loaded = qScopeGuard([this] { SetIsLoading(false); });
    // The engine owns this data set and GetPromotion fills it for the current time, so the
    // reference is checked only after that call.
    TClientDataSet& promotions = TCashProLoge::CreatePromotionCds();
    TCashProLoge::GetPromotion(Clock::now());
    if (!promotions.Active() || promotions.IsEmpty())
        return;
    const QString name = cwlText(promotions, u"F_NAME");
    const QString id = cwlText(promotions, u"F_ID");
    QString message;
    if (!m_payments->AddPromotionPayment(name, id, message)) {
        paymentFailed(message);
        return;
    }
    // The promotion is stored as a payment row, so the bills and payments are read again and
    // priced for it to take effect on the lines and totals.
    LoadByPayID(PayID());
}
