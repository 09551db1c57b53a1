/*
 * Keeps one in-memory list of receives behind a grid: searches add rows to it, and the add button
 * turns its checked rows into ids for the caller. The constructor copies the shared room and
 * hand-tag data and lays out the list before the grid is built on it. A search runs through
 * TLoadReceiveLogic::Find and then afterSearch, which brings grid, button and search field into
 * line with the list. The pay id set by SetPayID decides both the row colour and which checked
 * rows are handed back.
 */
#include "LoadReceiveFrm.h"
#include "LoadReceiveLogic.h"

#include "GuardedConnect.h"
#include "RadioGroup.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QColor kLrfOtherPaymentBack(0xd4, 0xd4, 0xd4);

// A shared set that is missing or closed leaves the copy closed. Lookups in it then find nothing,
// so a search by room or hand tag ends in its not-found message while the other kinds still work.
void lrfCopyShared(TClientDataSet& aCopy, TClientDataSet* aShared)
{
    if (aShared && aShared->Active())
        aCopy.SetData(aShared->Data());
}

} // namespace

TLoadReceiveForm::TLoadReceiveForm(QWidget* parent) : TQuorBaseForm(parent)
{
    setObjectName(u"LoadReceiveForm"_s);
    setWindowTitle(u"并单"_s);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    if (CdsDSSM) {
        lrfCopyShared(m_room, CdsDSSM->cdsRoom);
        lrfCopyShared(m_handBrand, CdsDSSM->cdsHandBrand);
    }
    TLoadReceiveLogic::CreateReceiveList(m_receive);

    QFont big = font();
    big.setPixelSize(16);
    auto* caption = new QLabel(u"搜索接待单"_s, this);
    caption->setFont(big);
    edtValue = new QLineEdit(this);
    edtValue->setObjectName(u"edtValue"_s);
    edtValue->setFont(big);
    edtValue->setMinimumHeight(32);
    edtValue->setPlaceholderText(u"输入手牌/团体号/房间号/接待单号/工号"_s);
    edtValue->setToolTip(u"输入手牌/团体号/房间号/接待单号/工号"_s);
    btnFind = new QPushButton(u"查找"_s, this);
    btnFind->setObjectName(u"btnFind"_s);
    btnFind->setMinimumSize(80, 32);
    rgOption = new TRadioGroup(u"选项"_s, 5, this);
    rgOption->setObjectName(u"rgOption"_s);
    rgOption->SetItems({u"手牌"_s, u"团体号"_s, u"房间"_s, u"接待单号"_s, u"工号"_s});
    // The items above must stay in the order of TLoadReceiveLogic::Kind, because the item index is
    // passed to Find as the kind: index 3 is searched as a receive number.
    rgOption->SetItemIndex(TLoadReceiveLogic::HandBrand);

    cxGrid1 = new TDataSetGrid(&m_receive, this);
    cxGrid1->setObjectName(u"cxGrid1"_s);
    TDataSetModel* model = cxGrid1->model();
    model->setColumns({{u"F_CHECKED"_s, u"选择"_s, {}, true, true},
                       {u"F_ROOMSHOWID"_s, u"房间"_s},
                       {u"F_HANDBRANDSHOWID"_s, u"手牌"_s},
                       {u"F_ID"_s, u"接待单号"_s},
                       {u"F_DATETIME"_s, u"接待时间"_s},
                       {u"F_JOINID"_s, u"团体号"_s},
                       {u"F_HASPAY"_s, u"付款"_s, {}, true, false}});
    // FPayID is read through this at each call, so a pay id set after construction still counts.
    // With FPayID "P1", a row paid under "P2" turns grey, while one under "P1" or with no pay id
    // keeps its normal background.
    model->setRowColor(
        [this](TClientDataSet& row) -> std::optional<QColor> {
            const TField* pay = row.FindField(u"F_PAYID");
            if (pay && TLoadReceiveLogic::IsOtherPayment(pay->AsString(), FPayID))
                return kLrfOtherPaymentBack;
            return std::nullopt;
        },
        QColor(Qt::black));
    QHeaderView* header = cxGrid1->view()->horizontalHeader();
    // One width per column in the order of setColumns; the loop bound has to change with them.
    const int widths[] = {48, 80, 80, 150, 150, 120, 48};
    for (int i = 0; i < 7; ++i)
        header->resizeSection(i, widths[i]);
    header->setStretchLastSection(true);

    lblNote = new QLabel(u"注:已存在的接待单会自动忽略"_s, this);
    lblNote->setObjectName(u"lblNote"_s);
    lblNote->setStyleSheet(u"color: #c00000"_s);
    btnAdd = new QPushButton(u"加入"_s, this);
    btnAdd->setObjectName(u"btnAdd"_s);
    btnAdd->setEnabled(false);
    btnCancel = new QPushButton(u"取消"_s, this);
    btnCancel->setObjectName(u"btnCancel"_s);
    for (QPushButton* b : {btnFind, btnAdd, btnCancel}) {
        // An auto-default button could be pressed by Enter in the search field, which is meant to
        // start a search only.
        b->setAutoDefault(false);
        if (b != btnFind)
            b->setMinimumSize(96, 36);
    }
    guardedConnect(btnFind, &QPushButton::clicked, this, &TLoadReceiveForm::btnFindClick);
    guardedConnect(edtValue, &QLineEdit::returnPressed, this, &TLoadReceiveForm::btnFindClick);
    guardedConnect(rgOption, &TRadioGroup::clicked, this, &TLoadReceiveForm::rgOptionClick);
    guardedConnect(btnAdd, &QPushButton::clicked, this, &TLoadReceiveForm::btnAddClick);
    guardedConnect(btnCancel, &QPushButton::clicked, this, &TLoadReceiveForm::reject);

    auto* search = new QHBoxLayout;
    search->addWidget(caption);
    search->addWidget(edtValue, 1);
    search->addWidget(btnFind);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblNote, 1);
    bottom->addWidget(btnAdd);
    bottom->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(rgOption);
    layout->addWidget(cxGrid1, 1);
    layout->addLayout(bottom);
    resize(720, 480);
}

TLoadReceiveForm::~TLoadReceiveForm() = default;

void TLoadReceiveForm::btnFindClick()
{
    if (edtValue->text().trimmed().isEmpty())
        return;
    const QString refusal = TLoadReceiveLogic::Find(m_receive, rgOption->ItemIndex(),
                                                    edtValue->text(), m_room, m_handBrand);
    // A refusal does not end the method, since the list may still hold rows from earlier searches.
    if (!refusal.isEmpty())
        ShowInfo(refusal);
    afterSearch();
}

void TLoadReceiveForm::afterSearch()
{
    cxGrid1->model()->refresh();
    // The whole list is tested, not the last search. After one hit, a later search without result
    // also clears the text; only while nothing is listed does the text stay, selected for
    // overtyping.
    if (m_receive.IsEmpty()) {
        btnAdd->setEnabled(false);
        edtValue->setFocus();
        edtValue->selectAll();
    } else {
        btnAdd->setEnabled(true);
        edtValue->clear();
        edtValue->setFocus();
    }
}

void TLoadReceiveForm::btnAddClick()
{
    // The ids are stored before the notice and before closing, so they are ready once the dialog
    // returns. With nothing checked, close stays false and the cashier can go on searching.
    const TLoadReceiveLogic::AddResult join = TLoadReceiveLogic::CollectChecked(m_receive, FPayID);
    m_receiveIds = join.ids;
    if (!join.message.isEmpty())
        ShowInfo(join.message);
    if (join.close)
        done(1);
}

void TLoadReceiveForm::rgOptionClick()
{
    edtValue->setFocus();
    edtValue->selectAll();
}

void TLoadReceiveForm::showEvent(QShowEvent* aEvent)
{
    TQuorBaseForm::showEvent(aEvent);
    edtValue->setFocus();
}

void TLoadReceiveForm::FormClose()
{
    // The same null goes out whether or not receives were added, so the ids have to be read from
    // FReceiveIds().
    DoCallBack(nullptr);
    TQuorBaseForm::FormClose();
}
