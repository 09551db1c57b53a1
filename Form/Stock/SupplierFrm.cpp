/*
 * Describes the supplier list to the generic browse form: its logic, columns, view and export
 * name, and which editor it uses.
 */
#include "SupplierFrm.h"

#include "SupplierEditFrm.h"

using namespace Qt::StringLiterals;

TSupplierForm::TSupplierForm(QWidget* parent)
    : TRecordBrowseForm(parent, std::make_unique<TSupplierBrowseLogic>(),
                        {.name = u"SupplierForm"_s,
                         .caption = u"供应商浏览"_s,
                         .columns = {{u"F_AUTOID"_s, u"序号"_s},
                                     {u"F_NAME"_s, u"名称"_s},
                                     {u"F_LINKMAN"_s, u"联系人"_s},
                                     {u"F_TELEPHONE"_s, u"电话"_s},
                                     {u"F_MOVETEL"_s, u"手机"_s},
                                     {u"F_FAX"_s, u"传真"_s},
                                     {u"F_ADDRESS"_s, u"地址"_s},
                                     {u"F_REMARK"_s, u"备注"_s},
                                     {u"F_SHOPID"_s, u"店号"_s},
                                     {u"F_ISSTOP"_s, u"状态"_s}},
                         .view = u"V_SUPPLIER"_s,
                         .exportName = u"供应商.xls"_s})
{
    // Runs after the base has received its logic and columns, and from this body virtual calls
    // already reach this class's overrides.
    Open();
}

TSupplierForm::~TSupplierForm() = default;

std::unique_ptr<TRecordEditForm> TSupplierForm::NewEditForm()
{
    // The caller owns the editor although it also has this window as its Qt parent: deleting it
    // through the pointer removes it from the parent's children, so it is not deleted twice.
    return std::make_unique<TSupplierEdiTForm>(this);
}
