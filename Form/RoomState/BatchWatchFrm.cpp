/*
 * Puts several technicians of one headship on watch in one go. The dialog collects a headship name
 * and three counts, and its confirm handler checks them, turns the name into an id through the
 * board's data and has the static logic pick people from the board's queue. The picked ids and
 * numbers go into one watch request, and the dialog closes only when that update succeeds. The
 * dialog is reused, so its counts are reset at each showing.
 */
#include "BatchWatchFrm.h"

#include "QueueGrid.h"
#include "RoomStateBoardLogic.h"

#include "AppInfo.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "RadioGroup.h"
#include "SharedLookups.h"
#include "TheWatchRoutines.h"
#include "proxies/RoomRuleClient.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

using namespace Qt::StringLiterals;

namespace {

// A field the dataset does not have reads as empty text, so callers need no separate check.
QString bwText(const TClientDataSet& ds, QStringView field)
{
    const TField* f = ds.FindField(field);
    return f ? f->AsString().trimmed() : QString();
}

QString bwQuoted(const QString& aText)
{
    return u'\'' + aText + u'\'';
}

void bwAdd(QString& ioList, const QString& aQuoted)
{
    if (!ioList.isEmpty())
        ioList += u',';
    ioList += aQuoted;
}

} // namespace

// The returned text has two meanings: with oAsk false it is a refusal, with oAsk true a question
// the user may accept. "10" passes, "11" asks, and an empty text or a number too large for an int
// is refused because the conversion fails.
QString TBatchWatchLogic::CheckCount(const QString& aText, bool& oAsk)
{
    oAsk = false;
    bool ok = false;
    const int n = aText.trimmed().toInt(&ok);
    if (!ok)
        return u"请输入正确的数量，必须是数值！"_s;
    if (n < 0)
        return u"请输入大于0的值！"_s;
    if (n > 10) {
        oAsk = true;
        return u"您输入的人数大于10，继续吗？"_s;
    }
    return {};
}

// Both output lists are cleared first, so an inactive queue gives empty lists. The counts are
// served in the order given, each scanning the queue from its start.
void TBatchWatchLogic::PickWatchWorkers(TClientDataSet& aQueue, const QString& aHeadShipId,
                                        const QList<std::pair<QString, int>>& aCounts,
                                        QString& oArchivesIds, QString& oNumbers,
                                        const std::function<QString(const QString&)>& aNumberOf)
{
    oArchivesIds.clear();
    oNumbers.clear();
    if (!aQueue.Active())
        return;
    TClientDataSet view;
    // The walk and the ordering are done on a cloned cursor, so the board's own position in the
    // queue does not move.
    view.CloneCursor(&aQueue, true);
    QueueGrid::PrepareQueueOrder(view, 0);
    for (const auto& [sex, count] : aCounts) {
        // The limit is per count, while the list of chosen people is shared by all counts. With
        // woman A, man B, woman C waiting and counts of 1 each for women, men and any, the first
        // two take A and B, and the last skips both and takes C.
        int taken = 0;
        for (view.First(); !view.Eof() && taken < count; view.Next()) {
            const int state = bwText(view, u"F_WORKERSTATE").toInt();
            if (bwText(view, u"F_HEADSHIPID") != aHeadShipId || (state != 1 && state != 5))
                continue;
            // An empty sex means no restriction.
            if (!sex.isEmpty() && bwText(view, u"F_SEX") != sex)
                continue;
            const QString archive = bwText(view, u"F_WORKERID");
            // The quotes are part of the search: '12' is not found inside '112', whereas the bare
            // 12 would be, and that technician would be passed over.
            if (archive.isEmpty() || oArchivesIds.contains(bwQuoted(archive)))
                continue;
            bwAdd(oArchivesIds, bwQuoted(archive));
            ++taken;
            // A caller can supply its own number lookup; otherwise the shared one is used.
            const QString number =
                aNumberOf ? aNumberOf(archive) : FindWorkerIDByArchivesID(archive);
            // Two archive ids that give the same number add it once, so the two lists can differ
            // in length and must not be paired by position.
            if (!oNumbers.contains(bwQuoted(number)))
                bwAdd(oNumbers, bwQuoted(number));
        }
    }
}

TBatchWatchForm::TBatchWatchForm(QWidget* parent) : TBaseForm(parent)
{
    SetEnterMovesFocus(true);
    setObjectName(u"BatchWatchForm"_s);
    setWindowTitle(u"批量值班"_s);
    SetOriginCaption(windowTitle());
    auto* grid = new QGridLayout(this);
    rgHeadShipByTheWatch = new TRadioGroup(u"职务"_s, 4, this);
    rgHeadShipByTheWatch->setObjectName(u"rgHeadShipByTheWatch"_s);
    grid->addWidget(rgHeadShipByTheWatch, 0, 0, 1, 6);
    const auto count = [this, grid](const QString& aName, const QString& aCaption, int aColumn) {
        grid->addWidget(new QLabel(aCaption, this), 1, aColumn);
        auto* e = new QLineEdit(u"0"_s, this);
        e->setObjectName(aName);
        // The pattern also matches an empty text, which is why CountExit has to turn an emptied
        // box back into "0".
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), e));
        // The form watches its own edits for focus loss, and eventFilter passes that on to
        // CountExit.
        e->installEventFilter(this);
        grid->addWidget(e, 1, aColumn + 1);
        return e;
    };
    edtWoMannumber = count(u"edtWoMannumber"_s, u"女"_s, 0);
    edtMannumber = count(u"edtMannumber"_s, u"男"_s, 2);
    edtRandomnumber = count(u"edtRandomnumber"_s, u"随意"_s, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    bbtnOK = new QPushButton(u"确认(&O)"_s, this);
    bbtnOK->setObjectName(u"bbtnOK"_s);
    // Push buttons in a QDialog are auto-default and would take the Enter key; this is turned off
    // here because Enter moves the focus in this form.
    bbtnOK->setAutoDefault(false);
    bbtnCancel = new QPushButton(u"取消(&Q)"_s, this);
    bbtnCancel->setObjectName(u"bbtnCancel"_s);
    bbtnCancel->setAutoDefault(false);
    buttons->addWidget(bbtnOK);
    buttons->addWidget(bbtnCancel);
    grid->addLayout(buttons, 2, 0, 1, 6);
    guardedConnect(bbtnOK, &QPushButton::clicked, this, &TBatchWatchForm::bbtnOKClick);
    connect(bbtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumWidth(400);
}

// The link is asked for anew at each call, so a confirm works with the board's state at that
// moment.
TDispatchBoardLink TBatchWatchForm::board() const
{
    return Board ? Board() : TDispatchBoardLink::FilterBoard(parentWidget());
}

// The choice is kept by name, not by position, since the new list may be ordered differently. A
// name that is gone gives index -1.
void TBatchWatchForm::SetHeadShips(const QStringList& aNames)
{
    const QString chosen = rgHeadShipByTheWatch->ItemText();
    rgHeadShipByTheWatch->SetItems(aNames);
    rgHeadShipByTheWatch->SetItemIndex(aNames.indexOf(chosen));
}

void TBatchWatchForm::showEvent(QShowEvent* event)
{
    // The same dialog is shown again and again, so the last counts must not carry over. The chosen
    // headship is left as it was.
    for (QLineEdit* e : {edtWoMannumber, edtMannumber, edtRandomnumber})
        e->setText(u"0"_s);
    // The headship group grows with the board's headships; the dialog with it.
    adjustSize();
    TBaseForm::showEvent(event);
    edtWoMannumber->setFocus();
    edtWoMannumber->selectAll();
}

// The empty box is repaired first, even on the way to the cancel button; that button then skips
// the check so no message holds up leaving.
bool TBatchWatchForm::CountExit(QLineEdit* aCount, QWidget* aTo)
{
    if (aCount->text().trimmed().isEmpty())
        aCount->setText(u"0"_s);
    if (aTo == bbtnCancel)
        return true;
    // The validator keeps a minus sign from being typed, but text set by code does not pass
    // through it.
    if (aCount->text().trimmed().toInt() < 0) {
        MsgBox(u"请输入一个大于0的数!"_s, MB::ICONINFORMATION);
        aCount->setFocus();
        return false;
    }
    return true;
}

bool TBatchWatchForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aEvent->type() == QEvent::FocusOut) {
        if (auto* e = qobject_cast<QLineEdit*>(aWatched);
            e && (e == edtWoMannumber || e == edtMannumber || e == edtRandomnumber))
            runGuarded(u"TBatchWatchForm.CountExit"_s,
                       [this, e] { CountExit(e, QApplication::focusWidget()); });
    }
    // The event still goes on to the base form and the edit, which needs it to finish its own
    // focus handling.
    return TBaseForm::eventFilter(aWatched, aEvent);
}

void TBatchWatchForm::bbtnOKClick()
{
    const QString name = rgHeadShipByTheWatch->ItemText();
    if (name.isEmpty()) {
        MsgBox(u"请选择职务！"_s, MB::ICONINFORMATION);
        return;
    }
    const QList<QLineEdit*> counts{edtWoMannumber, edtMannumber, edtRandomnumber};
    if (edtWoMannumber->text() == u"0"_s && edtMannumber->text() == u"0"_s &&
        edtRandomnumber->text() == u"0"_s) {
        MsgBox(u"请输入正确的数量,如果不值班请按取消！"_s, MB::ICONINFORMATION);
        edtWoMannumber->setFocus();
        return;
    }
    // Checks every count again at confirm time, since CountExit tests neither for numbers above 10
    // nor for unreadable ones. The first problem that stops puts the focus into its own box.
    for (QLineEdit* e : counts) {
        bool ask = false;
        const QString problem = TBatchWatchLogic::CheckCount(e->text(), ask);
        if (problem.isEmpty())
            continue;
        // A question stops unless it is answered with yes, and no is the preset button. A refusal
        // shows its message and then stops in any case, through the comma expression.
        const bool stop =
            ask ? MsgBox(problem, msgBoxCaption(), MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) !=
                      IDYES
                : (MsgBox(problem, MB::ICONINFORMATION), true);
        if (stop) {
            e->setFocus();
            e->selectAll();
            return;
        }
    }
    const TDispatchBoardLink b = board();
    QString headship;
    if (b.Logic && b.Logic->cdsHeadShipTmp.Active()) {
        TClientDataSet walk;
        // Looking up the id on a clone leaves the current row of the board's headship list alone.
        walk.CloneCursor(&b.Logic->cdsHeadShipTmp, true);
        if (walk.Locate(u"F_NAME"_s, OleVariant(name)))
            headship = bwText(walk, u"F_ID");
    }
    if (!b.Logic)
        return;
    TTheWatchRequest r;
    // The count without a sex comes last on purpose: served first, it could take the only waiting
    // woman and leave the women's count short.
    TBatchWatchLogic::PickWatchWorkers(b.Logic->cdsVWorkerQueueClone, headship,
                                       {{u"女"_s, edtWoMannumber->text().toInt()},
                                        {u"男"_s, edtMannumber->text().toInt()},
                                        {QString(), edtRandomnumber->text().toInt()}},
                                       r.WorkerIdLists, r.ShowWorkerIdLists);
    // When nobody fits, no update is sent and the dialog stays open with its entries.
    if (r.WorkerIdLists.isEmpty())
        return;
    r.ShopId = b.CurShopId;
    r.HeadShipId = headship;
    r.HeadShipName = name;
    r.IsOnDuty = true;
    const QString shop = b.CurShopId;
    // The callback holds its own copy of the shop id, so it does not depend on this handler's
    // locals. A failed update leaves the dialog open.
    if (UpdateTheWatch(r, [shop] { TRoomRuleClient().AsyncNotifyGenerateRoom(shop); }))
        accept();
}

