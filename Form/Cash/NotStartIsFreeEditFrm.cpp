/*
 * Settles bill lines whose service has no start or end time: they are listed with a tick, and
 * confirmation charges the ticked ones and zeroes the others. CreateRows gives the row set its
 * fields, FillRows copies the qualifying bill lines into it, the window edits the ticks in that
 * same set, and Apply carries the result back to the bill. F_CONSUMEID in a row holds the bill
 * line's F_ID and is the link between the two sets. The window changes no bill line itself, so
 * nothing is freed or started until Apply runs.
 */
#include "NotStartIsFreeEditFrm.h"

#include "CashPro/NotStartIsFreeEditProFrm.h"

#include "DataSetRoutines.h"
#include "DateTime.h"
#include "GuardedConnect.h"
#include "grid/DataSetGrid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QString nsText(const TClientDataSet& aDataSet, QStringView aField)
{
    const TField* f = aDataSet.FindField(aField);
    return f ? f->AsString() : QString();
}

// A column the dataset does not have counts as empty, just like a null or blank value, so FillRows
// treats a missing time column as a time not set.
bool nsEmpty(const TClientDataSet& aDataSet, QStringView aField)
{
    const TField* f = aDataSet.FindField(aField);
    return !f || f->IsNull() || f->AsString().isEmpty();
}

} // namespace

void TNotStartIsFreeEditLogic::CreateRows(TClientDataSet& aRows)
{
    // The same rows as the newer checkout's dialog: one layout for both.
    TNotStartIsFreeLogic::CreateConsume(aRows);
}

bool TNotStartIsFreeEditLogic::FillRows(TClientDataSet& aConsume, const QString& aTypes,
                                        TClientDataSet& aRows)
{
    if (aTypes.trimmed().isEmpty() || !aConsume.Active())
        return false;
    TClientDataSet walk;
    // The walk has its own position, so listing the lines does not move the current row of the
    // bill that other windows show.
    walk.CloneCursor(&aConsume, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        if (!IsInCommaList(aTypes, nsText(walk, u"F_GOODSTYPE1ID")))
            continue;
        // One of the two times is enough to leave the line out.
        if (!nsEmpty(walk, u"F_STARTDATETIME") || !nsEmpty(walk, u"F_ENDDATETIME"))
            continue;
        aRows.Append();
        // Rows start ticked, so confirming without a change charges every listed line.
        aRows.FieldByName(u"F_FLAG")->SetAsInteger(1);
        aRows.FieldByName(u"F_CONSUMEID")->SetAsString(nsText(walk, u"F_ID"));
        aRows.FieldByName(u"F_GOODSID")->SetAsString(nsText(walk, u"F_GOODSID"));
        aRows.FieldByName(u"F_GOODSNAME")->SetAsString(nsText(walk, u"F_GoodsName"));
        aRows.FieldByName(u"F_REMARK")
            ->SetAsString(u"接待单:"_s + nsText(walk, u"F_RECEIVEID") + u"房间:"_s +
                          nsText(walk, u"F_RoomID") + u"手牌:"_s + nsText(walk, u"F_HandBrandID"));
        aRows.Post();
    }
    aRows.First();
    return !aRows.IsEmpty();
}

QStringList TNotStartIsFreeEditLogic::Apply(TClientDataSet& aRows, TClientDataSet& aConsume)
{
    QStringList freed;
    // Posts a tick still being edited; otherwise the loop would read the row's old flag.
    aRows.CheckBrowseMode();
    if (!aConsume.Active() || aConsume.IsEmpty())
        return freed;
    const TBookmark at = aConsume.GetBookmark();
    for (aRows.First(); !aRows.Eof(); aRows.Next()) {
        // A line that has left the bill since the rows were filled is passed over.
        if (!aConsume.Locate(u"F_ID"_s, OleVariant(nsText(aRows, u"F_CONSUMEID"))))
            continue;
        const TField* flag = aRows.FieldByName(u"F_FLAG");
        TField* amount = aConsume.FieldByName(u"F_AMOUNT"_s);
        TField* kept = aConsume.FieldByName(u"F_NOTSTARTISFREEAMOUNT"_s);
        const Currency quantity = amount->AsCurrency();
        // A quantity of 2 equals its truncated value and is whole; 1.5 truncates to 1 and is not,
        // so it stays charged. The kept quantity is stored as an integer and could not hold the
        // half.
        const bool whole = quantity == Currency(quantity.truncated());
        const bool charged = (!flag->IsNull() && flag->AsInteger() == 1) || !whole;
        aConsume.Edit();
        if (charged) {
            aConsume.FieldByName(u"F_STARTDATETIME"_s)->SetAsDateTime(Clock::now());
            // A kept quantity shows that the line was freed before: with 2 kept and 0 charged,
            // ticking it puts 2 back and clears the remark written when it was freed.
            if (!kept->IsNull() && kept->AsInteger() != 0) {
                amount->SetAsCurrency(Currency(kept->AsInteger()));
                aConsume.FieldByName(u"F_REMARK"_s)->SetAsString(QString());
            }
        } else {
            // Freeing a line twice must not lose its quantity: the second time F_AMOUNT is already
            // 0, and writing that over a kept 2 would leave nothing to restore.
            if (kept->IsNull() || kept->AsInteger() == 0)
                kept->SetAsInteger(int(quantity.truncated()));
            amount->SetAsCurrency(Currency());
            aConsume.FieldByName(u"F_REMARK"_s)->SetAsString(u"未起钟不收费"_s);
            freed << nsText(aConsume, u"F_ID");
        }
        aConsume.Post();
    }
    // Locate moved the bill's current row, so the user's place is restored if the row still
    // exists.
    if (aConsume.BookmarkValid(at))
        aConsume.GotoBookmark(at);
    return freed;
}

TNotStartIsFreeEdiTForm::TNotStartIsFreeEdiTForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"NotStartIsFreeEdiTForm"_s);
    setWindowTitle(u"未做项目处理"_s);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The row set needs its fields before the grid is bound to it and the columns name them.
    TNotStartIsFreeEditLogic::CreateRows(m_rows);

    lblHint = new QLabel(u"以下是技师没有做的项目， 如果需要继续收费。\n请勾选[继续收费]勾选框"_s,
                         this);
    lblHint->setObjectName(u"lblHint"_s);
    lblHint->setStyleSheet(u"color: #800000"_s);

    cxGrid1 = new TDataSetGrid(&m_rows, this);
    cxGrid1->setObjectName(u"cxGrid1"_s);
    cxGrid1->model()->setColumns({{u"F_REMARK"_s, u"接待信息"_s},
                                  {u"F_GOODSID"_s, u"项目编号"_s},
                                  {u"F_GOODSNAME"_s, u"项目名称"_s},
                                  {u"F_FLAG"_s, u"继续收费"_s, {}, true, true}});
    cxGrid1->model()->setFooters({{u"F_REMARK"_s, TGridFooter::Count, u"合计:0"_s}});
    cxGrid1->updateStrips();
    QHeaderView* header = cxGrid1->view()->horizontalHeader();
    header->resizeSection(0, 300);
    header->resizeSection(1, 90);
    header->resizeSection(2, 160);
    header->setStretchLastSection(true);

    btnOK = new QPushButton(u"确定(&Y)"_s, this);
    btnOK->setObjectName(u"btnOK"_s);
    btnCancel = new QPushButton(u"取消(&C)"_s, this);
    btnCancel->setObjectName(u"btnCancel"_s);
    for (QPushButton* b : {btnOK, btnCancel}) {
        b->setAutoDefault(false);
        b->setMinimumSize(96, 32);
    }
    guardedConnect(btnOK, &QPushButton::clicked, this, [this] {
        // The last tick may still be in edit state; it is posted before the dialog closes so that
        // the caller reads what the cashier sees.
        m_rows.CheckBrowseMode();
        accept();
    });
    guardedConnect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHint);
    layout->addWidget(cxGrid1, 1);
    layout->addLayout(buttons);
    resize(700, 420);
}

TNotStartIsFreeEdiTForm::~TNotStartIsFreeEdiTForm() = default;
