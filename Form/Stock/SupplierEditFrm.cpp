/*
 * Lays out the supplier editor in one column and binds each control to a field of the record.
 * Loading, checking and saving are left to the base form and the TSupplierEditLogic handed to it,
 * so this class adds just the controls and the rule for the shop box.
 */
#include "SupplierEditFrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;

TSupplierEdiTForm::TSupplierEdiTForm(QWidget* parent)
    : TRecordEditForm(parent, std::make_unique<TSupplierEditLogic>(),
                      {.name = u"SupplierEdiTForm"_s,
                       .caption = u"供应商编辑"_s,
                       .fieldColumns = 1,
                       .saveAndAdd = false,
                       .fixedSize = QSize(460, 360)})
{
    TRecordFields* f = Fields();
    dbeName = f->AddEdit(u"名  称"_s, u"dbeName"_s, u"F_NAME"_s, 200);
    dbeLinkMan = f->AddEdit(u"联系人"_s, u"dbeLinkMan"_s, u"F_LINKMAN"_s, 50);
    dbeTelephone = f->AddEdit(u"电  话"_s, u"dbeTelephone"_s, u"F_TELEPHONE"_s, 30);
    dbeMoveTel = f->AddEdit(u"手  机"_s, u"dbeMoveTel"_s, u"F_MOVETEL"_s, 30);
    dbeAddress = f->AddEdit(u"地  址"_s, u"dbeAddress"_s, u"F_ADDRESS"_s, 50);
    // The logic object was created for the base constructor and fills cdsShop in its own, so the
    // list is there by now.
    cxdblcbShopID = f->AddLookup(u"店  号"_s, u"cxdblcbShopID"_s, u"F_SHOPID"_s, Logic().cdsShop);
    dbeRemark = f->AddEdit(u"备  注"_s, u"dbeRemark"_s, u"F_REMARK"_s, 250);
    dbchIsStop = f->AddCheck(u"停用"_s, u"dbchIsStop"_s, u"F_ISSTOP"_s);
    // A station of no shop keeps the supplier's shop as it is.
    cxdblcbShopID->setEnabled(!RecordFrame::StationShop().isEmpty());
}

TSupplierEdiTForm::~TSupplierEdiTForm() = default;
