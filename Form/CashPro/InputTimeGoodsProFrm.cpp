/*
 * Lets the cashier pick one of a member's remaining per-count items to pay a bill line with. The
 * caller sets the client and the item to pay before loading; the load then fills a dataset,
 * filters it and copies it into the grid row by row. Grid row r stands for record r + 1 of the
 * dataset, and selecting a row moves the dataset's cursor, so OK reads the chosen item from the
 * current record. The answer goes back in the same record that came in.
 */
#include "InputTimeGoodsProFrm.h"

#include "ClientProLogic.h"
#include "GuardedConnect.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A field that is absent from the view and one that is null both read as empty text, so callers
// need no check of their own.
QString itgText(const TClientDataSet& aRow, QStringView aField)
{
    const TField* f = aRow.FindField(aField);
    return f && !f->IsNull() ? f->AsString() : QString();
}

// As with the text, a missing or null amount counts as zero, which also keeps the footer's sum
// going over incomplete rows.
Currency itgMoney(const TClientDataSet& aRow, QStringView aField)
{
    const TField* f = aRow.FindField(aField);
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

// Makes a literal for the filter: an inner quote is doubled, so A'1 becomes 'A''1' and can't end
// the literal early.
QString quoted(const QString& aText)
{
    return u'\'' + QString(aText).replace(u'\'', u"''"_s) + u'\'';
}

} // namespace

TInputTimeGoodsProForm::TInputTimeGoodsProForm(QWidget* parent) : TQuorBaseForm(parent)
{
    setObjectName(u"InputTimeGoodsProForm"_s);
    setWindowTitle(u"次卡"_s);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    chkShowAll = new QCheckBox(u"显示会员所有按次项目"_s, this);
    chkShowAll->setObjectName(u"chkShowAll"_s);
    grid = new QTableWidget(this);
    grid->setObjectName(u"grid"_s);
    grid->setColumnCount(8);
    grid->setHorizontalHeaderLabels({u"项目类型"_s, u"项目"_s, u"次卡单价"_s, u"剩余数量"_s,
                                     u"会员卡号"_s, u"状态"_s, u"项目编号"_s, u"备注"_s});
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    lblFooter = new QLabel(u"0条记录"_s, this);
    lblFooter->setObjectName(u"lblFooter"_s);
    btnOK = new QPushButton(u"确定"_s, this);
    btnOK->setObjectName(u"btnOK"_s);
    btnCancel = new QPushButton(u"取消"_s, this);
    btnCancel->setObjectName(u"btnCancel"_s);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkShowAll);
    buttons->addStretch();
    for (QPushButton* b : {btnOK, btnCancel}) {
        b->setMinimumSize(96, 36);
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addWidget(lblFooter);
    layout->addLayout(buttons);
    guardedConnect(btnOK, &QPushButton::clicked, this, &TInputTimeGoodsProForm::btnOKClick);
    guardedConnect(btnCancel, &QPushButton::clicked, this, &TInputTimeGoodsProForm::reject);
    // Ticking or unticking fetches the counts again through TimeCounts rather than just changing
    // the filter on the data already held.
    guardedConnect(chkShowAll, &QCheckBox::toggled, this,
                   &TInputTimeGoodsProForm::LoadClientTimeGoods);
    guardedConnect(grid, &QTableWidget::cellDoubleClicked, this,
                   &TInputTimeGoodsProForm::btnOKClick);
    // Keeps the dataset on the record of the selected row. Clearing the grid reports row -1, which
    // the range test drops.
    guardedConnect(grid, &QTableWidget::currentCellChanged, this, [this](int aRow) {
        if (m_counts.Active() && aRow >= 0 && aRow < m_counts.RecordCount())
            m_counts.SetRecNo(aRow + 1);
    });
    resize(760, 420);
}

TInputTimeGoodsProForm::~TInputTimeGoodsProForm() = default;

// Needs the client and the item record set beforehand: the first selects what is fetched, the
// second supplies the GoodsID of the filter. An empty filter string stands for showing everything.
void TInputTimeGoodsProForm::LoadClientTimeGoods()
{
    m_counts.SetData(TClientProLogic::TimeCounts(fClientID));
    fFilterStr = chkShowAll->isChecked()
                     ? QString()
                     : u"F_GOODSID="_s + quoted(fCashProTimeGoods.GoodsID);
    SetFilter(m_counts, fFilterStr);
    m_counts.First();
    showRows();
}

void TInputTimeGoodsProForm::showRows()
{
    // Emptying the grid first drops the old selection, so the cursor walk below starts with no
    // current row.
    grid->setRowCount(0);
    Currency total;
    if (m_counts.Active()) {
        const int keep = m_counts.RecNo();
        int row = 0;
        grid->setRowCount(m_counts.RecordCount());
        for (m_counts.First(); !m_counts.Eof(); m_counts.Next(), ++row) {
            const QString cells[] = {
                itgText(m_counts, u"F_GOODSTYPENAME"), itgText(m_counts, u"F_GOODSNAME"),
                itgMoney(m_counts, u"F_PRICE").toString(), itgMoney(m_counts, u"F_AMOUNT").toString(),
                itgText(m_counts, u"F_MEMBERID"), itgText(m_counts, u"F_STATE"),
                itgText(m_counts, u"F_GOODSID"), itgText(m_counts, u"F_REMARK")};
            for (int c = 0; c < 8; ++c)
                grid->setItem(row, c, new QTableWidgetItem(cells[c]));
            total += itgMoney(m_counts, u"F_AMOUNT");
        }
        if (m_counts.RecordCount() > 0) {
            // The walk leaves the cursor at the end, so it is put back, held within 1 and the
            // record count: a kept 5 with three records left gives 3. The grid row is one less.
            m_counts.SetRecNo(std::max(1, std::min(keep, m_counts.RecordCount())));
            grid->setCurrentCell(m_counts.RecNo() - 1, 0);
        }
    }
    lblFooter->setText(u"%1条记录    剩余数量合计: %2"_s.arg(m_counts.Active() ? m_counts.RecordCount() : 0)
                           .arg(total.toString()));
}

// Closes with 1 only when the current record is for the item to pay; with the whole list shown,
// another item can be selected but is refused here and the window stays open.
void TInputTimeGoodsProForm::btnOKClick()
{
    if (fClientID.isEmpty())
        RaiseError(u"异常, 请重新操作"_s);
    if (!m_counts.Active() || m_counts.IsEmpty()) {
        ShowInfo(u"无可用按次项目"_s);
        return;
    }
    if (itgText(m_counts, u"F_GOODSID") != fCashProTimeGoods.GoodsID) {
        ShowInfo(u"所选项目不匹配"_s);
        return;
    }
    // The view names the member by F_MEMBERID; the name is the look-up's.
    const TField* client = m_counts.FindField(u"F_CLIENTID");
    const TField* name = m_counts.FindField(u"F_CLIENTNAME");
    // Uses F_CLIENTID when the data has it filled, else F_MEMBERID. A missing name leaves the
    // ClientName that came in.
    fCashProTimeGoods.ClientID =
        client && !client->IsNull() ? client->AsString() : itgText(m_counts, u"F_MEMBERID");
    if (name && !name->IsNull())
        fCashProTimeGoods.ClientName = name->AsString();
    // A count is paid with, not a balance, so the spendable money is set to zero and IsTime marks
    // the record accordingly.
    fCashProTimeGoods.ClientCanCostMoney = Currency();
    fCashProTimeGoods.IsTime = true;
    fCashProTimeGoods.GoodsID = itgText(m_counts, u"F_GOODSID");
    fCashProTimeGoods.GoodsName = itgText(m_counts, u"F_GOODSNAME");
    fCashProTimeGoods.TimePrice = itgMoney(m_counts, u"F_PRICE");
    done(1);
}
