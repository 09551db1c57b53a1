/*
 * Builds the editor window for technician rooms on top of the general record editor, which is
 * given the logic object, the list columns and the code settings. The constructor adds the name
 * and shop editors, then opens the data.
 */
#include "WorkerRoomFrm.h"

#include <QComboBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;

TWorkerRoomForm::TWorkerRoomForm(QWidget* parent)
    : TRecordEditorForm(parent, std::make_unique<TWorkerRoomLogic>(),
                        {.name = u"WorkerRoomForm"_s,
                         .caption = u"技师房编辑"_s,
                         .columns = {{u"F_ID"_s, u"编号"_s},
                                     {u"F_NAME"_s, u"名称"_s},
                                     {u"F_SHOPID"_s, u"店号"_s}},
                         .codeLabel = u"编号"_s,
                         .codeLength = 10,
                         .fieldColumns = 2,
                         .keyTable = {},
                         .orderButtons = false})
{
    TRecordFields* f = Fields();
    dbeName = f->AddEdit(u"名称"_s, u"dbeName"_s, u"F_NAME"_s, 20);
    // Lists the logic's own copy of the shops, filled in the logic's constructor before this line
    // runs.
    cxdblcbShopID = f->AddLookup(u"店号"_s, u"cxdblcbShopID"_s, u"F_SHOPID"_s, Logic().cdsShop);
    cxdblcbShopID->setEnabled(RecordFrame::RecordShopEnabled(113));
    // The code is the next numeric one, never typed.
    dbeID->setReadOnly(true);
    resize(760, 520);
    Open();
}

TWorkerRoomForm::~TWorkerRoomForm() = default;

QWidget* TWorkerRoomForm::NewRowFocus() const
{
    return dbeName;
}
