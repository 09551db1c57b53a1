/*
 * Shows offered items in a grid with a tick per row and turns the ticks into a list of line ids.
 * The constructor gives m_consume its layout and puts the grid on it, AppendItem adds the rows,
 * and btnOKClick gathers the ids through CollectFreeConsumeIds before closing with 1. Closing
 * through reject gives 2 and does not touch the list.
 */
#include "NotStartIsFreeEditProFrm.h"

#include "GuardedConnect.h"
#include "grid/DataSetGrid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

void TNotStartIsFreeLogic::CreateConsume(TClientDataSet& aConsume)
{
    // Closes and empties the dataset before defining it, so a second call starts from nothing. The
    // order of the definitions matters, because AppendItem passes its values by position.
    aConsume.Close();
    aConsume.ClearFields();
    aConsume.FieldDefs().clear();
    aConsume.AddFieldDef(u"F_FLAG"_s, ftSmallint);
    aConsume.AddFieldDef(u"F_CONSUMEID"_s, ftString, 30);
    aConsume.AddFieldDef(u"F_GOODSID"_s, ftString, 30);
    aConsume.AddFieldDef(u"F_GOODSNAME"_s, ftString, 50);
    aConsume.AddFieldDef(u"F_REMARK"_s, ftString, 100);
    aConsume.CreateDataSet();
    // The labels come after CreateDataSet because they are set on the fields, not on the
    // definitions.
    aConsume.FieldByName(u"F_FLAG")->SetDisplayLabel(u"继续收费"_s);
    aConsume.FieldByName(u"F_GOODSID")->SetDisplayLabel(u"项目编号"_s);
    aConsume.FieldByName(u"F_GOODSNAME")->SetDisplayLabel(u"项目名称"_s);
    aConsume.FieldByName(u"F_REMARK")->SetDisplayLabel(u"接待信息"_s);
}

void TNotStartIsFreeLogic::CollectFreeConsumeIds(TClientDataSet& aConsume, TSortedStrings& aIds)
{
    // Settles an edit still open in the grid, so a tick made just before the click is counted.
    aConsume.CheckBrowseMode();
    // The loop below runs to the end, so the current row is remembered and restored if its
    // bookmark is still valid.
    const TBookmark at = aConsume.GetBookmark();
    for (aConsume.First(); !aConsume.Eof(); aConsume.Next()) {
        const TField* flag = aConsume.FieldByName(u"F_FLAG");
        // Only a flag of exactly 1 keeps an item charged. Rows flagged 1, 0 and null add the ids
        // of the second and third.
        if (flag->IsNull() || flag->AsInteger() != 1)
            aIds.Add(aConsume.FieldByName(u"F_CONSUMEID")->AsString());
    }
    if (aConsume.BookmarkValid(at))
        aConsume.GotoBookmark(at);
}

TNotStartIsFreeEditProForm::TNotStartIsFreeEditProForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"NotStartIsFreeEditProForm"_s);
    setWindowTitle(u"未做项目处理"_s);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Sets up the list that btnOKClick and FreeConsumeIds() dereference, so it has to run before
    // either of them.
    PrepareSortedStrings(u',', FFreeConsumeIds, true);
    TNotStartIsFreeLogic::CreateConsume(m_consume);

    lblHint = new QLabel(u"以下是技师没有做的项目， 如果需要继续收费。\r\n请勾选[继续收费]勾选框"_s
                             .replace(u"\r\n"_s, u"\n"_s),
                         this);
    lblHint->setObjectName(u"lblHint"_s);
    QFont hintFont = lblHint->font();
    hintFont.setPixelSize(15);
    lblHint->setFont(hintFont);
    lblHint->setStyleSheet(u"color: #c00000"_s);

    cxGrid1 = new TDataSetGrid(&m_consume, this);
    cxGrid1->setObjectName(u"cxGrid1"_s);
    cxGrid1->model()->setColumns({{u"F_REMARK"_s, u"接待信息"_s},
                                  {u"F_GOODSID"_s, u"项目编号"_s},
                                  {u"F_GOODSNAME"_s, u"项目名称"_s},
                                  {u"F_FLAG"_s, u"继续收费"_s, {}, true, true}});
    cxGrid1->model()->setFooters({{u"F_REMARK"_s, TGridFooter::Count, u"合计:0"_s}});
    cxGrid1->model()->setStandardStyle(true);
    cxGrid1->updateStrips();
    QHeaderView* header = cxGrid1->view()->horizontalHeader();
    // Section numbers follow the column order above: 0 is F_REMARK, 1 F_GOODSID, 2 F_GOODSNAME.
    // F_FLAG is last and takes the remaining width; F_CONSUMEID has no column.
    header->resizeSection(0, 300);
    header->resizeSection(1, 90);
    header->resizeSection(2, 160);
    header->setStretchLastSection(true);

    btnOK = new QPushButton(u"确定(&Y)"_s, this);
    btnOK->setObjectName(u"btnOK"_s);
    btnCancel = new QPushButton(u"取消(&C)"_s, this);
    btnCancel->setObjectName(u"btnCancel"_s);
    for (QPushButton* b : {btnOK, btnCancel}) {
        // Keeps Enter in the dialog from pressing a button by way of Qt's auto-default.
        b->setAutoDefault(false);
        b->setMinimumSize(96, 32);
    }
    guardedConnect(btnOK, &QPushButton::clicked, this, &TNotStartIsFreeEditProForm::btnOKClick);
    guardedConnect(btnCancel, &QPushButton::clicked, this, &TNotStartIsFreeEditProForm::reject);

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

TNotStartIsFreeEditProForm::~TNotStartIsFreeEditProForm() = default;

void TNotStartIsFreeEditProForm::AppendItem(const QString& aConsumeID, const QString& aGoodsID,
                                            const QString& aGoodsName, const QString& aRemark)
{
    // The values must stay in the order of CreateConsume's definitions; the leading 0 is F_FLAG,
    // not ticked.
    m_consume.AppendRecord({OleVariant(0), OleVariant(aConsumeID), OleVariant(aGoodsID),
                            OleVariant(aGoodsName), OleVariant(aRemark)});
}

void TNotStartIsFreeEditProForm::btnOKClick()
{
    // Emptied first, so that ids from an earlier click do not mix with the current ticks.
    FFreeConsumeIds->Clear();
    TNotStartIsFreeLogic::CollectFreeConsumeIds(m_consume, *FFreeConsumeIds);
    done(1);
}

void TNotStartIsFreeEditProForm::reject()
{
    // FormCloseQuery can refuse, and then the dialog stays open.
    if (FormCloseQuery())
        done(2);
}
