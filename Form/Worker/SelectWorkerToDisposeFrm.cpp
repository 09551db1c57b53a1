/*
 * Lets the user move workers between two in-memory lists of the same layout, the candidates on the
 * left and the chosen on the right, each shown by its own grid. SetCandidates fills the left list;
 * SetLastMonth then writes the last shift into the rows already present, and FilterLastShift
 * narrows the candidates by it. SetInputWorkerIDs also needs the candidates loaded, since it finds
 * workers among them. The moves change only the lists: the ids that Chosen() returns are rebuilt
 * when the OK button is pressed, so cancelling keeps the earlier answer.
 */
#include "SelectWorkerToDisposeFrm.h"

#include "BatchDisposeRule.h"
#include "DateTime.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"

#include <QComboBox>

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace select_worker_to_dispose_frm {

// F_LASTDAY: the shift of the previous month's last day (its id, which the filter compares);
// the two names are what the grids show.
const QStringList kFields{u"F_ID"_s,           u"F_NAME"_s,       u"F_SEX"_s,
                          u"F_STATE"_s,        u"F_HEADSHIPID"_s, u"F_ARCHIVESID"_s,
                          u"F_HEADSHIPNAME"_s, u"F_LASTDAY"_s,    u"F_LASTDAYNAME"_s};

// The name of an id in a shared list of F_ID and F_NAME; the id itself when it is not there.
QString nameOf(TClientDataSet* aList, const QString& aID)
{
    // With no id or no open list there is nothing to look up, and the id is shown as it stands.
    if (aID.isEmpty() || !aList || !aList->Active())
        return aID;
    TClientDataSet walk;
    // The search runs on a cloned cursor, so the current row of the shared list does not move
    // under other users of it.
    walk.CloneCursor(aList, true);
    return walk.Locate(u"F_ID"_s, OleVariant(aID)) ? walk.FieldByName(u"F_NAME")->AsString() : aID;
}

// Both lists get the same fields, which is what lets a row be copied by walking kFields.
// Everything is held as text, so F_LASTDAY can be compared with a quoted id in the filter.
void makeList(TClientDataSet& aList)
{
    for (const QString& f : kFields)
        aList.AddFieldDef(f, ftString, 20);
    aList.CreateDataSet();
}

QList<TGridColumn> columns()
{
    // F_HEADSHIPID, F_ARCHIVESID and F_LASTDAY are kept in the rows but not shown; they serve the
    // lookups and the filter.
    return {{u"F_ID"_s, u"工号"_s},    {u"F_NAME"_s, u"姓名"_s},
            {u"F_SEX"_s, u"性别"_s},   {u"F_HEADSHIPNAME"_s, u"职务"_s},
            {u"F_STATE"_s, u"状态"_s}, {u"F_LASTDAYNAME"_s, u"最后班次"_s}};
}

} // namespace select_worker_to_dispose_frm

TSelectWorkerToDisposeForm::TSelectWorkerToDisposeForm(QWidget* parent) : TBaseForm(parent)
{
    namespace S = select_worker_to_dispose_frm;
    setWindowTitle(u"选择职员"_s);
    // The lists get their fields before the grids are handed their addresses.
    S::makeList(m_candidates);
    S::makeList(m_chosen);
    gridCandidates = new TDataSetGrid(&m_candidates, this);
    gridChosen = new TDataSetGrid(&m_chosen, this);
    for (TDataSetGrid* g : {gridCandidates, gridChosen}) {
        g->model()->setColumns(S::columns());
        g->model()->setFooters({{u"F_ID"_s, TGridFooter::Count, u"合计:0"_s}});
        g->updateStrips();
    }
    cbbLastShift = new QComboBox(this);
    // The blank first entry carries an empty id, which FilterLastShift takes as "show everyone".
    // It is the sole entry when the shared shifts are not open.
    cbbLastShift->addItem(QString(), QString());
    if (TClientDataSet* shifts = CdsDSSM ? CdsDSSM->cdsSchedule : nullptr;
        shifts && shifts->Active()) {
        TClientDataSet walk;
        walk.CloneCursor(shifts, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            cbbLastShift->addItem(walk.FieldByName(u"F_NAME")->AsString(),
                                  walk.FieldByName(u"F_ID")->AsString());
    }
    auto* right = new QPushButton(u"->"_s, this);
    auto* allRight = new QPushButton(u">>"_s, this);
    auto* left = new QPushButton(u"<-"_s, this);
    auto* allLeft = new QPushButton(u"<<"_s, this);
    edtWorkerID = new QLineEdit(this);
    auto* add = new QPushButton(u"添 加"_s, this);
    auto* ok = new QPushButton(u"确 定"_s, this);
    auto* cancel = new QPushButton(u"取 消"_s, this);

    auto* moves = new QVBoxLayout;
    moves->addStretch();
    for (QPushButton* b : {right, allRight, left, allLeft})
        moves->addWidget(b);
    moves->addStretch();
    auto* lists = new QHBoxLayout;
    lists->addWidget(gridCandidates, 1);
    lists->addLayout(moves);
    lists->addWidget(gridChosen, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(u"工号"_s, this));
    bottom->addWidget(edtWorkerID);
    bottom->addWidget(add);
    bottom->addStretch();
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"过滤最后班次"_s, this));
    top->addWidget(cbbLastShift);
    top->addStretch();
    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(lists, 1);
    main->addLayout(bottom);

    connect(right, &QPushButton::clicked, this, [this] { move(m_candidates, m_chosen, false); });
    connect(allRight, &QPushButton::clicked, this, [this] { MoveAll(true); });
    connect(left, &QPushButton::clicked, this, [this] { move(m_chosen, m_candidates, false); });
    connect(allLeft, &QPushButton::clicked, this, [this] { MoveAll(false); });
    connect(gridCandidates->view(), &QTableView::doubleClicked, this,
            [this] { move(m_candidates, m_chosen, false); });
    connect(gridChosen->view(), &QTableView::doubleClicked, this,
            [this] { move(m_chosen, m_candidates, false); });
    connect(add, &QPushButton::clicked, this, [this] { AddClick(); });
    connect(edtWorkerID, &QLineEdit::returnPressed, this, [this] { AddClick(); });
    connect(ok, &QPushButton::clicked, this, [this] {
        // Cleared first, so accepting the form again replaces the earlier answer and does not add
        // to it.
        m_chosenIDs.clear();
        for (m_chosen.First(); !m_chosen.Eof(); m_chosen.Next())
            m_chosenIDs << m_chosen.FieldByName(u"F_ID")->AsString();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    // Connected after the combo is filled: the first addItem moves the index from -1 to 0, which
    // would already run the filter during construction.
    connect(cbbLastShift, &QComboBox::currentIndexChanged, this,
            [this] { FilterLastShift(cbbLastShift->currentData().toString()); });
    resize(900, 560);
    edtWorkerID->setFocus();
}

void TSelectWorkerToDisposeForm::SetCandidates(const OleVariant& aWorkers)
{
    TClientDataSet all;
    all.SetData(aWorkers);
    m_candidates.EmptyDataSet();
    for (all.First(); !all.Eof(); all.Next()) {
        const QString id = all.FieldByName(u"F_ID")->AsString();
        // These ids stand for a man, a woman or no preference and are not real workers; the state
        // tested beside them marks someone who has left.
        if (id == u"男" || id == u"女" || id == u"随意" ||
            all.FieldByName(u"F_STATE")->AsString() == u"离职")
            continue;
        m_candidates.Append();
        // A field missing from the incoming rows stays empty, as F_LASTDAY does until SetLastMonth
        // supplies it.
        for (const QString& f : select_worker_to_dispose_frm::kFields)
            if (const TField* from = all.FindField(f))
                m_candidates.FieldByName(f)->SetAsString(from->AsString());
        // Must follow the copy loop, because it reads the F_HEADSHIPID written there.
        m_candidates.FieldByName(u"F_HEADSHIPNAME")
            ->SetAsString(select_worker_to_dispose_frm::nameOf(
                BaseDSSM ? BaseDSSM->cdsT_HEADSHIP : nullptr,
                m_candidates.FieldByName(u"F_HEADSHIPID")->AsString()));
        m_candidates.Post();
    }
    refresh();
}

void TSelectWorkerToDisposeForm::SetLastMonth(const OleVariant& aRows, int aDays)
{
    TClientDataSet rows;
    rows.SetData(aRows);
    // The roster has one column for each day, so the month's length names its last one: 30 days
    // give F_30. If that column is missing, the last shifts are blanked.
    const TField* day = rows.FindField(QString(u"F_"_s + QString::number(aDays)));
    TClientDataSet* shifts = CdsDSSM ? CdsDSSM->cdsSchedule : nullptr;
    for (TClientDataSet* list : {&m_candidates, &m_chosen}) {
        for (list->First(); !list->Eof(); list->Next()) {
            const QString archives = list->FieldByName(u"F_ARCHIVESID")->AsString();
            // The roster's F_WORKID is matched with the worker's F_ARCHIVESID, not with the number
            // in F_ID. The field pointer follows the cursor, so after Locate it reads the row just
            // found. A worker without a roster row gets an empty shift, which also clears an older
            // one.
            const QString shift =
                day && !archives.isEmpty() && rows.Locate(u"F_WORKID"_s, OleVariant(archives))
                    ? day->AsString()
                    : QString();
            list->Edit();
            list->FieldByName(u"F_LASTDAY")->SetAsString(shift);
            list->FieldByName(u"F_LASTDAYNAME")
                ->SetAsString(select_worker_to_dispose_frm::nameOf(shifts, shift));
            list->Post();
        }
    }
    refresh();
}

void TSelectWorkerToDisposeForm::LoadLastMonth(const QString& aShopID)
{
    const QDate today = Clock::currentDate();
    // Goes to the first of this month and then one month back: 15 March becomes 1 March, then 1
    // February, and with 28 days the column read is F_28. In January this gives December of the
    // year before.
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(-1);
    SetLastMonth(TCustomShifts::MonthRoster(first, aShopID), first.daysInMonth());
}

void TSelectWorkerToDisposeForm::FilterLastShift(const QString& aShiftID)
{
    // The filter is switched off before its text changes and on again only for a real id. It
    // applies to the candidates alone; the chosen list stays complete.
    m_candidates.SetFiltered(false);
    if (aShiftID.isEmpty()) {
        m_candidates.SetFilter(QString());
    } else {
        QString quoted = aShiftID;
        // Quotes are doubled so that the id remains one literal: A'1 is compared as 'A''1'.
        quoted.replace(u'\'', u"''"_s);
        m_candidates.SetFilter(u"F_LASTDAY = '"_s + quoted + u"'"_s);
        m_candidates.SetFiltered(true);
    }
    refresh();
}

void TSelectWorkerToDisposeForm::refresh()
{
    gridCandidates->model()->refresh();
    gridChosen->model()->refresh();
}

// Moves the first selected row, or every row that aFrom currently shows. With a last-shift filter
// set, moving all candidates therefore takes only those that match it.
void TSelectWorkerToDisposeForm::move(TClientDataSet& aFrom, TClientDataSet& aTo, bool aAll)
{
    TDataSetGrid* grid = &aFrom == &m_candidates ? gridCandidates : gridChosen;
    if (!aAll) {
        const QList<int> rows = grid->selectedRows();
        if (rows.isEmpty())
            return;
        // The grid has its own cursor, separate from aFrom's. View rows count from 0 and RecNo
        // from 1, so row 0 is record 1; the F_ID found there is then used to place aFrom on the
        // same worker.
        grid->model()->cursor().SetRecNo(rows.first() + 1);
        if (!aFrom.Locate(u"F_ID"_s, grid->model()->cursor().FieldValue(u"F_ID")))
            return;
    }
    if (aAll)
        aFrom.First();
    while (!aFrom.IsEmpty() && !aFrom.Eof()) {
        // A worker already in the target is not added twice, only removed from the source.
        if (!aTo.Locate(u"F_ID"_s, aFrom.FieldValue(u"F_ID"))) {
            aTo.Append();
            for (const QString& f : select_worker_to_dispose_frm::kFields)
                aTo.FieldByName(f)->SetValue(aFrom.FieldValue(f));
            aTo.Post();
        }
        // Deleting brings the next row under the cursor, so the loop has no Next: with A, B and C,
        // removing A makes B current, and a Next would skip it. The delete comes after the copy
        // because the copy reads this row.
        aFrom.Delete();
        if (!aAll)
            break;
    }
    refresh();
}

void TSelectWorkerToDisposeForm::MoveAll(bool aToChosen)
{
    if (aToChosen)
        move(m_candidates, m_chosen, true);
    else
        move(m_chosen, m_candidates, true);
}

bool TSelectWorkerToDisposeForm::AddClick()
{
    const QString number = edtWorkerID->text().trimmed();
    const bool found = !number.isEmpty() && m_candidates.Locate(u"F_ID"_s, OleVariant(number));
    if (found) {
        // Locate has left m_candidates on the worker, so the copy and the Delete below both act on
        // that row.
        m_chosen.Append();
        for (const QString& f : select_worker_to_dispose_frm::kFields)
            m_chosen.FieldByName(f)->SetValue(m_candidates.FieldValue(f));
        m_chosen.Post();
        m_candidates.Delete();
        edtWorkerID->clear();
        refresh();
    }
    // The focus returns to the box either way, ready for the next number. A number that was not
    // found stays there to be corrected.
    edtWorkerID->setFocus();
    return found;
}

void TSelectWorkerToDisposeForm::SetInputWorkerIDs(const QString& aWorkerIDs)
{
    // Each number goes through the box as if typed. With "1001,,9999" the empty part is dropped,
    // 1001 is moved if he is a candidate, and an unknown 9999 is passed over but remains in the
    // box as the last one.
    for (const QString& id : aWorkerIDs.split(u',', Qt::SkipEmptyParts)) {
        edtWorkerID->setText(id.trimmed());
        AddClick();
    }
}
