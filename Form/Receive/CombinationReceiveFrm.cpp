/*
 * Lists the bills to be grouped in a grid bound to the logic object's cdsReceive and passes the
 * typed group number to its Save. AddReceive has to come before CreateNewJoinID, or a number that
 * the bills already carry is not found. The logic's rows arrive with room and hand tag ids only,
 * so the form adds the shown numbers itself. Only a successful save closes the dialog as Accepted;
 * a refusal shows its message and leaves rows and ticks as they are.
 */
#include "CombinationReceiveFrm.h"

#include "GuardedConnect.h"
#include "MessageBox.h"
#include "SharedLookups.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TCombinationReceiveForm::TCombinationReceiveForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"CombinationReceiveForm"_s);
    dbghToReceive = new TDataSetGrid(&m_logic.cdsReceive, this);
    dbghToReceive->setObjectName(u"dbghToReceive"_s);
    dbghToReceive->model()->setColumns({{u"F_FLAG"_s, u"选择"_s, {}, true, true},
                                        {u"F_ID"_s, u"接待单号"_s},
                                        {u"F_DATETIME"_s, u"时间"_s},
                                        {u"F_AMOUNT"_s, u"人数"_s},
                                        {u"F_ROOMSHOWID"_s, u"房间"_s},
                                        {u"F_HANDBRANDSHOWID"_s, u"手牌"_s},
                                        {u"F_JOINID"_s, u"原团体"_s}});
    // A bill is listed with F_FLAG 1, so this sum counts the ticked bills: three newly listed
    // bills show 3.
    dbghToReceive->model()->setFooters({{u"F_FLAG"_s, TGridFooter::Sum, u"0"_s}});
    dbghToReceive->updateStrips();
    edtJoinID = new QLineEdit(this);
    edtJoinID->setObjectName(u"edtJoinID"_s);
    bbtnSave = new QPushButton(u"保存(&S)"_s, this);
    bbtnSave->setObjectName(u"bbtnSave"_s);
    // Otherwise Enter in the group number box would press a button, as QDialog does with
    // auto-default buttons.
    bbtnSave->setAutoDefault(false);
    bbtnExit = new QPushButton(u"返回(&R)"_s, this);
    bbtnExit->setObjectName(u"bbtnExit"_s);
    bbtnExit->setAutoDefault(false);
    auto* join = new QHBoxLayout;
    join->addWidget(new QLabel(u"新团体号："_s, this));
    join->addWidget(edtJoinID, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbtnSave);
    buttons->addWidget(bbtnExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(dbghToReceive, 1);
    layout->addLayout(join);
    layout->addLayout(buttons);
    resize(560, 360);
    guardedConnect(bbtnSave, &QPushButton::clicked, this,
                   &TCombinationReceiveForm::bbtnSaveClick);
    connect(bbtnExit, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

void TCombinationReceiveForm::AddReceive(const QString& aID, int aModel)
{
    m_logic.AddReceive(aID, aModel);
    // The shown numbers of the rooms and hand tags, from the station's shared lists.
    TClientDataSet& rows = m_logic.cdsReceive;
    // Covers the rows of earlier calls too, because the logic appends to the same table; those
    // rows simply get their shown numbers looked up again.
    for (rows.First(); !rows.Eof(); rows.Next()) {
        rows.Edit();
        rows.FieldByName(u"F_ROOMSHOWID"_s)
            ->SetAsString(GetRoomShowIDByID(rows.FieldByName(u"F_ROOMID"_s)->AsString()));
        rows.FieldByName(u"F_HANDBRANDSHOWID"_s)
            ->SetAsString(
                GetShopHandBrandShowIDByID(rows.FieldByName(u"F_HANDBRANDID"_s)->AsString()));
        rows.Post();
    }
    // Folds the looked-up numbers into the base data, so they do not stay behind as pending edits.
    rows.MergeChangeLog();
    dbghToReceive->model()->refresh();
    dbghToReceive->updateStrips();
}

void TCombinationReceiveForm::CreateNewJoinID(const QString& aID, int /*aModel*/)
{
    edtJoinID->setText(m_logic.CreateNewJoinID(aID));
}

void TCombinationReceiveForm::bbtnSaveClick()
{
    const TCombinationReceiveLogic::TSaveResult result = m_logic.Save(edtJoinID->text());
    if (result.focusJoinID && isVisible())
        edtJoinID->setFocus();
    // Success and refusal share this message box; the dialog closes only after the cashier has
    // dismissed it.
    MsgBox(result.message, MB::ICONINFORMATION);
    if (result.saved)
        done(QDialog::Accepted);
}

void TCombinationReceiveForm::showEvent(QShowEvent* aEvent)
{
    QDialog::showEvent(aEvent);
    edtJoinID->setFocus();
}
