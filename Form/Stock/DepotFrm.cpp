/*
 * Builds the depot window by handing a TDepotLogic and a column setup to the generic record
 * editor, then adding its own fields under the list. Each field is tied to a dataset column by
 * name, and the shop lookup reads the logic's own shop list. The rows are opened once the fields
 * exist.
 */
#include "DepotFrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;

TDepoTForm::TDepoTForm(QWidget* parent)
    : TRecordEditorForm(parent, std::make_unique<TDepotLogic>(),
                        {.name = u"DepoTForm"_s,
                         .caption = u"仓库管理"_s,
                         .columns = {{u"F_ID"_s, u"编号"_s},
                                     {u"F_NAME"_s, u"名称"_s},
                                     {u"F_SHOPID"_s, u"店号"_s},
                                     {u"F_ORDERINDEX"_s, u"顺序"_s},
                                     {u"F_AVAILABLE"_s, u"是否可用"_s}},
                         .codeLabel = u"编号"_s,
                         .codeLength = 10,
                         .fieldColumns = 2,
                         .keyTable = {},
                         .orderButtons = false})
{
    TRecordFields* f = Fields();
    dbeName = f->AddEdit(u"名称"_s, u"dbeName"_s, u"F_NAME"_s, 20);
    cxdblcbShopID = f->AddLookup(u"店号"_s, u"cxdblcbShopID"_s, u"F_SHOPID"_s, Logic().cdsShop);
    dbeOrderIndex = f->AddEdit(u"顺序"_s, u"dbeOrderIndex"_s, u"F_ORDERINDEX"_s, 6);
    dbchAvailable = f->AddCheck(u"是否可用"_s, u"dbchAvailable"_s, u"F_AVAILABLE"_s);
    cxdblcbShopID->setEnabled(RecordFrame::RecordShopEnabled(113));
    resize(760, 520);
    // Comes last: NewRowFocus returns dbeName, which is null until the lines above have created
    // it.
    Open();
}

TDepoTForm::~TDepoTForm() = default;

QWidget* TDepoTForm::NewRowFocus() const
{
    return dbeName;
}
