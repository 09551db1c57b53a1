/*
 * Shows the fixed list of headship traits for editing names and remarks. The constructor adds the
 * two edits, hides the add and delete buttons and opens the list; the destructor cancels whatever
 * was not saved.
 */
#include "HeadShipTraiTFrm.h"

#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

THeadShipTraiTForm::THeadShipTraiTForm(QWidget* parent)
    : TRecordEditorForm(parent, std::make_unique<THeadShipTraitLogic>(),
                        {.name = u"HeadShipTraiTForm"_s,
                         .caption = u"职务特性"_s,
                         .columns = {{u"F_NAME"_s, u"标志"_s}, {u"F_REMARK"_s, u"备注"_s}},
                         .codeLabel = u"编号"_s,
                         .codeLength = 10,
                         .fieldColumns = 3,
                         .keyTable = {},
                         .orderButtons = false})
{
    TRecordFields* f = Fields();
    dbeName = f->AddEdit(u"标记"_s, u"dbeName"_s, u"F_NAME"_s, 30);
    dbeRemark = f->AddEdit(u"备注"_s, u"dbeRemark"_s, u"F_REMARK"_s, 200);
    // The set of traits is fixed: their values are bits items and workers carry.
    bbtnAdd->hide();
    bbtnDelete->hide();
    resize(760, 520);
    Open();
}

THeadShipTraiTForm::~THeadShipTraiTForm()
{
    // This body runs before the base class is destroyed, so the logic object handed to the base
    // constructor can still be used.
    Logic().CancelAll();
}

QWidget* THeadShipTraiTForm::NewRowFocus() const
{
    return dbeName;
}

void THeadShipTraiTForm::showEvent(QShowEvent* aEvent)
{
    // The base handles the event first, so the focus set afterwards is the one that stays.
    TRecordEditorForm::showEvent(aEvent);
    dbeName->setFocus();
}
