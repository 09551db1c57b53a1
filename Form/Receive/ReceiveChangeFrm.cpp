/*
 * Runs the dialog that moves the lines of open bills from one hand tag or room to another. The
 * rules and the datasets belong to m_logic; the form passes it the typed numbers and the ticks,
 * then redraws the grids and shows its answers. Leaving the source or target box loads that side's
 * bills, and ticking a bill goes back to the logic through a queued call. The transfer button
 * fills the logic's inputs, lets it prepare a plan, asks for confirmation, and only then commits,
 * prints and closes. The options at the bottom are read at construction and written back at
 * destruction.
 */
#include "ReceiveChangeFrm.h"
#include "ReceiveVoucher.h"

#include "Exception.h"
#include "GuardedConnect.h"
#include "IniSetting.h"
#include "MessageBox.h"
#include "WindowServices.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The options of the dialog, kept per station.
constexpr IniSetting<IniKind::Boolean> kRcfAutoPrint{u"GridIni/ReceiveChange.ini",
                                                     u"ReceiveChangeForm",
                                                     u"chkAutoPrintReport", false};
constexpr IniSetting<IniKind::Boolean> kRcfIsOver{u"GridIni/ReceiveChange.ini",
                                                  u"ReceiveChangeForm", u"chkIsOver", false};
constexpr IniSetting<IniKind::Boolean> kRcfRoomCheckout{u"GridIni/ReceiveChange.ini",
                                                        u"ReceiveChangeForm",
                                                        u"chkIsRoomCheckout", false};
// Kept as text rather than a number, so an emptied field is stored as it stands; "1" is the
// fallback of the setting.
constexpr IniSetting<IniKind::Text> kRcfPages{u"GridIni/ReceiveChange.ini",
                                              u"ReceiveChangeForm", u"edtPages", u"1"};

// A bill transferred before ($F0CAA6), on every row of it the grids draw.
const QColor kRcfTransferred(0xA6, 0xCA, 0xF0);

// A closed dataset, an absent field and a null all give an empty text. Callers that turn it into a
// number therefore get 0, so a bill without a transfer count is treated as never transferred.
QString rcfText(const TClientDataSet& ds, const QString& aField)
{
    const TField* f = ds.Active() ? ds.FindField(aField) : nullptr;
    return f && !f->IsNull() ? f->AsString() : QString();
}

} // namespace

// Builds the widgets, then loads the base data, sets the hand tag mode and draws the grids.
// Signals and event filters are connected after that, so the setup itself triggers no tick
// handling and no check of the id boxes. A caller that wants rooms switches the mode afterwards.
TReceiveChangeForm::TReceiveChangeForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"ReceiveChangeForm"_s);
    setWindowTitle(u"转单(手牌/房间)"_s);

    lblToId = new QLabel(u"原房间/手牌"_s, this);
    lblToId->setObjectName(u"lblToId"_s);
    edtToId = new QLineEdit(this);
    edtToId->setObjectName(u"edtToId"_s);
    edtToId->setToolTip(u"可输入多个编号, 以 / 分隔"_s);
    lblInId = new QLabel(u"转入手牌/房间"_s, this);
    lblInId->setObjectName(u"lblInId"_s);
    edtInId = new QLineEdit(this);
    edtInId->setObjectName(u"edtInId"_s);
    for (QLabel* l : {lblToId, lblInId})
        l->setStyleSheet(u"font-weight: bold;"_s);

    dbghToReceive = new TDataSetGrid(&m_logic.cdsNoCheckOutReceive, this);
    dbghToReceive->setObjectName(u"dbghToReceive"_s);
    dbghToReceive->model()->setColumns({{u"F_FLAG"_s, u"选择"_s, {}, true, true},
                                        {u"F_ID"_s, u"接待单号"_s},
                                        {u"F_DATETIME"_s, u"接待时间"_s},
                                        {u"F_AMOUNT"_s, u"人数"_s}});
    dbghInReceive = new TDataSetGrid(&m_logic.cdsNoCheckOutReceiveIN, this);
    dbghInReceive->setObjectName(u"dbghInReceive"_s);
    dbghInReceive->model()->setColumns({{u"F_FLAG"_s, u"选择"_s, {}, true, true},
                                        {u"F_ID"_s, u"接待单号"_s},
                                        {u"F_DATETIME"_s, u"接待时间"_s},
                                        {u"F_AMOUNT"_s, u"人数"_s},
                                        {u"F_HANDBRANDSHOWID"_s, u"手牌"_s},
                                        {u"F_ROOMSHOWID"_s, u"房间"_s}});
    dbghTurnReceive = new TDataSetGrid(&m_logic.cdsConsumeTemp, this);
    dbghTurnReceive->setObjectName(u"dbghTurnReceive"_s);
    SetMoveLinesColumns(*dbghTurnReceive);
    // Each row of a bill transferred before carries the colour: in the bill lists its own
    // count, in the lines the count of the bill they belong to.
    const auto transferred = [](TClientDataSet& aRow, int, int aRole) -> std::optional<QColor> {
        // Only the background role is answered; for other roles the empty optional leaves the cell
        // as it is. A count of "2" colours the row, while "0" or an empty text does not.
        if (aRole == Qt::BackgroundRole && !aRow.IsEmpty() &&
            rcfText(aRow, u"f_turnamount"_s).toInt() > 0)
            return kRcfTransferred;
        return std::nullopt;
    };
    dbghToReceive->model()->setCellColor(transferred);
    dbghInReceive->model()->setCellColor(transferred);
    dbghTurnReceive->model()->setCellColor(
        [this](TClientDataSet& aRow, int, int aRole) -> std::optional<QColor> {
            if (aRole != Qt::BackgroundRole || aRow.IsEmpty())
                return std::nullopt;
            // The lookup runs on a cursor of its own, because Locate on the bill list itself would
            // move its current row each time a line is painted. A line whose F_RECEIVEID names a
            // bill with a count of 1 is coloured; a line whose bill is not in the source list
            // stays plain.
            TClientDataSet bills;
            bills.CloneCursor(&m_logic.cdsNoCheckOutReceive, true);
            if (bills.Locate(u"F_ID"_s, OleVariant(rcfText(aRow, u"F_RECEIVEID"_s))) &&
                rcfText(bills, u"f_turnamount"_s).toInt() > 0)
                return kRcfTransferred;
            return std::nullopt;
        });

    // Widths are matched to columns by position, so adding or moving a column in a grid means
    // changing its list here as well.
    const auto widths = [](TDataSetGrid* aGrid, const QList<int>& aWidths) {
        for (int i = 0; i < aWidths.size(); ++i)
            aGrid->view()->setColumnWidth(i, aWidths[i]);
    };
    widths(dbghToReceive, {40, 130, 90, 50});
    widths(dbghInReceive, {40, 130, 90, 50, 60, 60});
    widths(dbghTurnReceive, {40, 120, 140, 70, 50, 80, 40, 120, 60, 60, 60, 60, 150});

    const QString folder = iniFolder();
    chkIsOver = new QCheckBox(u"转单之后项目完成"_s, this);
    chkIsOver->setObjectName(u"chkIsOver"_s);
    chkIsOver->setChecked(kRcfIsOver.read(folder));
    chkIsRoomCheckout = new QCheckBox(u"原房间置空"_s, this);
    chkIsRoomCheckout->setObjectName(u"chkIsRoomCheckout"_s);
    chkIsRoomCheckout->setChecked(kRcfRoomCheckout.read(folder));
    chkAutoPrintReport = new QCheckBox(u"打印"_s, this);
    chkAutoPrintReport->setObjectName(u"chkAutoPrintReport"_s);
    chkAutoPrintReport->setChecked(kRcfAutoPrint.read(folder));
    const auto printHint = [this] {
        chkAutoPrintReport->setToolTip(chkAutoPrintReport->isChecked() ? u"转单自动打印已开启"_s
                                                                       : u"转单自动打印已关闭"_s);
    };
    // Called once by hand because the box got its stored state before the signal was connected;
    // otherwise the hint would be missing until the first toggle.
    printHint();
    connect(chkAutoPrintReport, &QCheckBox::toggled, this, printHint);
    edtPages = new QLineEdit(this);
    edtPages->setObjectName(u"edtPages"_s);
    // Lets through up to three digits and also an empty field; PrintTurnReceive turns empty or 0
    // into one copy.
    edtPages->setValidator(
        new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,3}"_s), edtPages));
    edtPages->setText(kRcfPages.read(folder));
    edtPages->setMaximumWidth(40);
    bbtnprintReport = new QPushButton(u"打印(&P)"_s, this);
    bbtnprintReport->setObjectName(u"bbtnprintReport"_s);
    bbtnTrun = new QPushButton(u"转单(&T)"_s, this);
    bbtnTrun->setObjectName(u"bbtnTrun"_s);
    bbtnExit = new QPushButton(u"返回(&R)"_s, this);
    bbtnExit->setObjectName(u"bbtnExit"_s);
    // Buttons in a QDialog are auto-default, so Enter could press one of them. Here Enter serves
    // to move through the fields, see eventFilter.
    for (QPushButton* b : {bbtnprintReport, bbtnTrun, bbtnExit})
        b->setAutoDefault(false);

    auto* boxes = new QGridLayout;
    boxes->addWidget(lblToId, 0, 0);
    boxes->addWidget(edtToId, 0, 1);
    boxes->addWidget(lblInId, 0, 2);
    boxes->addWidget(edtInId, 0, 3);
    auto* sourceBox = new QGroupBox(u"原接待单"_s, this);
    auto* sourceLayout = new QVBoxLayout(sourceBox);
    sourceLayout->setContentsMargins(4, 4, 4, 4);
    sourceLayout->addWidget(dbghToReceive);
    auto* targetBox = new QGroupBox(u"转入接待单"_s, this);
    auto* targetLayout = new QVBoxLayout(targetBox);
    targetLayout->setContentsMargins(4, 4, 4, 4);
    targetLayout->addWidget(dbghInReceive);
    boxes->addWidget(sourceBox, 1, 0, 1, 2);
    boxes->addWidget(targetBox, 1, 2, 1, 2);
    boxes->setColumnStretch(1, 1);
    boxes->setColumnStretch(3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkIsOver);
    buttons->addWidget(chkIsRoomCheckout);
    buttons->addSpacing(12);
    buttons->addWidget(chkAutoPrintReport);
    buttons->addWidget(new QLabel(u"份数"_s, this));
    buttons->addWidget(edtPages);
    buttons->addWidget(bbtnprintReport);
    buttons->addStretch();
    buttons->addWidget(bbtnTrun);
    buttons->addWidget(bbtnExit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes, 2);
    layout->addWidget(dbghTurnReceive, 3);
    layout->addLayout(buttons);
    resize(960, 620);

    m_logic.LoadBaseData();
    SetReceiveChangeModal(cRMHandbrand);
    refreshGrids();

    guardedConnect(bbtnTrun, &QPushButton::clicked, this, &TReceiveChangeForm::bbtnTrunClick);
    guardedConnect(bbtnprintReport, &QPushButton::clicked, this,
                   &TReceiveChangeForm::bbtnprintReportClick);
    // Leaving this way still stores the options, since the destructor writes them whatever the
    // result of the dialog.
    connect(bbtnExit, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    for (TDataSetGrid* grid : {dbghToReceive, dbghInReceive}) {
        // After the grid's own commit: the logic may take the tick back.
        connect(grid->model(), &QAbstractItemModel::dataChanged, this,
                [this, grid](const QModelIndex& aIndex) {
                    // Using the form as context drops a call still waiting in the queue when the
                    // form is destroyed.
                    QMetaObject::invokeMethod(
                        this, [this, grid, aIndex] { tickEdited(grid, aIndex); },
                        Qt::QueuedConnection);
                });
    }
    // All of these get Enter as "next field"; the check on losing focus applies to the two id
    // boxes only.
    for (QWidget* w : std::initializer_list<QWidget*>{edtToId, edtInId, chkIsOver,
                                                      chkIsRoomCheckout, chkAutoPrintReport,
                                                      edtPages})
        w->installEventFilter(this);
}

// Reading the widgets here is fine because QObject deletes the children only after this body has
// finished.
TReceiveChangeForm::~TReceiveChangeForm()
{
    saveAtClose(u"GridIni/ReceiveChange.ini"_s, [this] {
        const QString folder = iniFolder();
        QDir().mkpath(folder + u"GridIni"_s);
        kRcfAutoPrint.write(folder, chkAutoPrintReport->isChecked());
        kRcfIsOver.write(folder, chkIsOver->isChecked());
        kRcfRoomCheckout.write(folder, chkIsRoomCheckout->isChecked());
        kRcfPages.write(folder, edtPages->text());
    });
}

// The setting names are relative paths appended to this text, so it has to end in a slash:
// "D:/app" becomes "D:/app/", giving "D:/app/GridIni/ReceiveChange.ini".
QString TReceiveChangeForm::iniFolder() const
{
    QString folder = stationFolder();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

// Any value other than cRMRoom selects hand tags. The logic and the captions are switched together
// so that the labels match what the typed numbers are taken for.
void TReceiveChangeForm::SetReceiveChangeModal(int aModal)
{
    const bool rooms = aModal == int(cRMRoom);
    m_logic.SetReceiveChangeModal(rooms ? cRMRoom : cRMHandbrand);
    setWindowTitle(rooms ? u"房间转单"_s : u"手牌转单"_s);
    lblToId->setText(rooms ? u"原房间编号"_s : u"原手牌编号"_s);
    lblInId->setText(rooms ? u"转入房间编号"_s : u"转入手牌编号"_s);
}

void TReceiveChangeForm::focusIfShown(QWidget* aWidget)
{
    if (isVisible() && aWidget)
        aWidget->setFocus();
}

// To be called after the logic has changed its datasets, and before a message box opens, so that
// the grids behind the box show the current state. An empty bill list is disabled, which leaves
// nothing to tick; the lines grid stays enabled.
void TReceiveChangeForm::refreshGrids()
{
    for (TDataSetGrid* grid : {dbghToReceive, dbghInReceive, dbghTurnReceive}) {
        grid->model()->refresh();
        grid->updateStrips();
    }
    dbghToReceive->setEnabled(!m_logic.cdsNoCheckOutReceive.IsEmpty());
    dbghInReceive->setEnabled(!m_logic.cdsNoCheckOutReceiveIN.IsEmpty());
}

void TReceiveChangeForm::showRefusal(const TReceiveChangeRefusal& aRefusal)
{
    MsgBox(aRefusal.message, MB::ICONINFORMATION);
    QLineEdit* box = aRefusal.focus == TReceiveChangeRefusal::Source   ? edtToId
                     : aRefusal.focus == TReceiveChangeRefusal::Target ? edtInId
                                                                       : nullptr;
    // The focus is set after the message box has closed, as the box takes the focus while it is
    // open. The selection comes last and marks the refused part: with "101/1022/103", start 4 and
    // length 4 select "1022". A negative start means there is nothing to mark.
    focusIfShown(box);
    if (box == edtToId && aRefusal.selectStart >= 0)
        edtToId->setSelection(aRefusal.selectStart, aRefusal.selectLength);
}

void TReceiveChangeForm::loadSource(const QString& aText)
{
    QString ids;
    TReceiveChangeRefusal refusal;
    if (!m_logic.ResolveSourceIds(aText, ids, refusal)) {
        // Forgetting the ids makes sure that a later entry is not mistaken for bills that are
        // already loaded.
        m_loadedSourceIds.clear();
        refreshGrids();
        showRefusal(refusal);
        return;
    }
    m_loadedSourceIds = ids;
    // A text returned here is only shown to the user; unlike a refusal it does not stop the load
    // or clear the remembered ids.
    const QString card = m_logic.LoadSourceReceives(ids);
    refreshGrids();
    if (!card.isEmpty())
        MsgBox(card, MB::ICONINFORMATION);
}

// Loads at once instead of waiting for the box to be left. The trimmed text is remembered first,
// so leaving the box unchanged later does not load the bills again and lose the ticks. An empty
// value loads nothing.
void TReceiveChangeForm::SetHandBrandAndRoomId(const QString& aValue)
{
    edtToId->setText(aValue);
    FHandBrandAndRoomId = aValue.trimmed();
    if (!FHandBrandAndRoomId.isEmpty())
        loadSource(aValue);
}

// Qt has already switched the focus widget when it sends the focus-out event, so this sees where
// the focus is going. It keeps a wrong number from raising a message when the user only wants to
// leave.
bool TReceiveChangeForm::focusGoesToExit() const
{
    return QApplication::focusWidget() == bbtnExit;
}

void TReceiveChangeForm::edtToIdExit()
{
    if (focusGoesToExit())
        return;
    const QString text = edtToId->text().trimmed();
    // Compared trimmed, so an added blank is no change.
    if (text == FHandBrandAndRoomId)
        return;
    // Remembered before the ids are resolved: a refused text is reported once and not again each
    // time the box is left unchanged.
    FHandBrandAndRoomId = text;
    if (text.isEmpty()) {
        m_loadedSourceIds.clear();
        m_logic.ClearSources();
        refreshGrids();
        return;
    }
    // A caller may put the show numbers where it gave the ids: the same bills stay as they
    // are, ticks included.
    QString ids;
    TReceiveChangeRefusal refusal;
    // A refusal at this point is not shown; loadSource resolves the text again below and reports
    // it there.
    if (m_logic.ResolveSourceIds(text, ids, refusal) && ids == m_loadedSourceIds)
        return;
    m_logic.ClearSources();
    loadSource(edtToId->text());
}

// Unlike the source box there is no test for an unchanged text, so each leaving loads the target
// again. The source text goes along with it, and the box takes over the text the logic hands back,
// even when the target is refused.
void TReceiveChangeForm::edtInIdExit()
{
    if (focusGoesToExit())
        return;
    QString shown;
    const TReceiveChangeRefusal refusal =
        m_logic.LoadTarget(edtToId->text(), edtInId->text(), shown);
    edtInId->setText(shown);
    refreshGrids();
    if (refusal.refused())
        showRefusal(refusal);
}

void TReceiveChangeForm::tickEdited(TDataSetGrid* aGrid, const QModelIndex& aIndex)
{
    TDataSetModel* model = aGrid->model();
    // The model reports edits of other columns too; only the tick column concerns the logic.
    if (aIndex.column() != model->columnOf(u"F_FLAG"_s))
        return;
    // Bill and tick are read from the model when the queued call runs, so they are the values
    // after the grid's commit. The check state arrives as a number, 2 for ticked and 0 for not
    // ticked.
    const QString bill = model->cellText(aIndex.row(), model->columnOf(u"F_ID"_s));
    const bool ticked =
        model->data(model->index(aIndex.row(), aIndex.column()), Qt::CheckStateRole).toInt() ==
        Qt::Checked;
    runGuarded(u"TReceiveChangeForm.F_FLAGChange"_s, [&] {
        if (aGrid == dbghToReceive)
            SourceTickEdited(bill, ticked);
        else
            TargetTickEdited(bill, ticked);
    });
}

void TReceiveChangeForm::SourceTickEdited(const QString& aReceiveID, bool aTicked)
{
    const QString refusal = m_logic.TickSource(aReceiveID, aTicked);
    // Redrawn before the message, so a tick the logic has taken back is already gone when the
    // reason appears.
    refreshGrids();
    if (!refusal.isEmpty())
        MsgBox(refusal, MB::ICONINFORMATION);
}

// Ticking a target gives no refusal to show, but all grids are redrawn because the logic may have
// changed more than this row.
void TReceiveChangeForm::TargetTickEdited(const QString& aReceiveID, bool aTicked)
{
    m_logic.TickTarget(aReceiveID, aTicked);
    refreshGrids();
}

// PrepareTurn works on the inputs set just before it, and its plan ends either in CancelTurn or in
// CommitTurn. The dialog stays open after a refusal, a "no" or a failed commit, so the user can
// correct the entry and click again.
void TReceiveChangeForm::bbtnTrunClick()
{
    // Reset on each click, so a "yes" from an earlier attempt that did not go through is not
    // carried over.
    m_logic.IsOpenNewReceive = false;
    if (m_logic.IsShowOpenNewReceive &&
        MsgBox(u"需要保留原手牌使用状态吗?\r\n\r\n       是：保留    否：不保留"_s,
               MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) == IDYES)
        m_logic.IsOpenNewReceive = true;
    m_logic.SourceText = edtToId->text().trimmed();
    m_logic.TargetText = edtInId->text().trimmed();
    m_logic.IsOver = chkIsOver->isChecked();
    m_logic.IsRoomCheckout = chkIsRoomCheckout->isChecked();

    const TTurnPlan plan = m_logic.PrepareTurn();
    refreshGrids();
    // A refusal puts the focus in the box concerned, and nothing chosen leaves the dialog as it
    // is. Only "nothing changed" closes it, as rejected, because no transfer was stored.
    switch (plan.outcome) {
    case TTurnPlan::Refused:
        showRefusal({plan.message, plan.focus});
        return;
    case TTurnPlan::NothingChosen:
        MsgBox(plan.message, MB::ICONINFORMATION);
        return;
    case TTurnPlan::NothingChanged:
        MsgBox(plan.message, MB::ICONINFORMATION);
        done(QDialog::Rejected);
        return;
    case TTurnPlan::Ready:
        break;
    }
    // "No" is the default button, and anything but "yes" takes the prepared transfer back.
    if (MsgBox(plan.message, MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES) {
        m_logic.CancelTurn();
        refreshGrids();
        return;
    }
    const TTurnResult result = m_logic.CommitTurn();
    refreshGrids();
    if (result.outcome != TTurnResult::Done) {
        MsgBox(result.message, MB::ICONINFORMATION);
        return;
    }
    for (const QString& warning : result.warnings)
        MsgBox(warning, MB::ICONINFORMATION);
    // From here on the transfer is stored. The print result is ignored, so a voucher that was not
    // printed does not keep the dialog from finishing.
    if (chkAutoPrintReport->isChecked())
        PrintTurnReceive(false);
    if (m_logic.IsOpenNewReceive) {
        // The transfer is stored: a new bill that cannot be opened is told, not raised.
        try {
            m_logic.OpenNewReceiveForHandBrand();
        } catch (const std::exception& e) {
            MsgBox(exceptionMessage(e), MB::ICONERROR);
        }
    }
    MsgBox(result.message, MB::ICONINFORMATION);
    // Accepted is reached only after a successful commit, so a caller can tell from the result
    // whether bills have changed.
    done(QDialog::Accepted);
}

bool TReceiveChangeForm::PrintTurnReceive(bool aPreview)
{
    // Works on a copy, so the number of copies does not stay in PrintOptions. An empty field or
    // "0" reads as 0 and is raised to 1, while "3" gives three copies.
    TReportPrintOptions options = PrintOptions;
    options.copies = qMax(1, edtPages->text().toInt());
    // The print rows are handed over as a callback, so they are built when the voucher asks for
    // them and not here.
    return PrintReceiveVoucher(this, u"frTurnReceive"_s, u"TurnReceive.frf"_s,
                               u"cdsConsumePrint"_s, &m_logic.cdsConsumePrint, aPreview, options,
                               [this] { m_logic.BuildPrintRows(); });
}

// Needs both lines and a target bill, and does nothing otherwise. It asks for a preview, while the
// automatic print after a transfer does not.
void TReceiveChangeForm::bbtnprintReportClick()
{
    if (!m_logic.cdsConsumeTemp.IsEmpty() && !m_logic.cdsNoCheckOutReceiveIN.IsEmpty())
        PrintTurnReceive(true);
}

void TReceiveChangeForm::showEvent(QShowEvent* aEvent)
{
    QDialog::showEvent(aEvent);
    edtInId->setFocus();
}

bool TReceiveChangeForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(aEvent)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Moving on raises the focus-out event, so Enter in an id box also runs its check and
            // loads the bills. Returning true keeps the key from reaching the dialog's own
            // handling of Enter.
            focusNextChild();
            return true;
        }
    } else if (aEvent->type() == QEvent::FocusOut && !m_checking &&
               (aWatched == edtToId || aWatched == edtInId)) {
        // A message box or another window taking the focus is no leaving of the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(aEvent)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            // The checks open message boxes and move the focus themselves. Going from the target
            // box to the source box with a refused target sends the focus back, and without this
            // flag that would start the source check inside the target check.
            m_checking = true;
            runGuarded(aWatched == edtToId ? u"TReceiveChangeForm.edtToIdExit"_s
                                           : u"TReceiveChangeForm.edtInIdExit"_s,
                       [&] {
                           if (aWatched == edtToId)
                               edtToIdExit();
                           else
                               edtInIdExit();
                       });
            m_checking = false;
        }
    }
    // The focus-out event is passed on even after a check, because the line edit needs it for its
    // own state.
    return QDialog::eventFilter(aWatched, aEvent);
}

// Only fills the box. Bills are not loaded until the box is left, or at once when
// SetHandBrandAndRoomId is used instead.
void TReceiveChangeForm::SetSourceBox(const QString& aText)
{
    edtToId->setText(aText);
}

// The text is used when the box is next left, and bbtnTrunClick also reads it directly as the
// target text.
void TReceiveChangeForm::SetTargetBox(const QString& aText)
{
    edtInId->setText(aText);
}
