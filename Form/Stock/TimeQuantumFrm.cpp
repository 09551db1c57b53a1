/*
 * Builds the editor for a shop's time periods on top of the general record editor, which gets its
 * columns, labels and logic from the constructor. A separate shop selector decides which periods
 * are listed: changing it sets the logic's Shop and refreshes.
 */
#include "TimeQuantumFrm.h"

#include "GuardedConnect.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"

#include <QComboBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;

TTimeQuantumForm::TTimeQuantumForm(QWidget* parent)
    : TRecordEditorForm(parent, std::make_unique<TTimeQuantumLogic>(),
                        {.name = u"TimeQuantumForm"_s,
                         .caption = u"时段管理"_s,
                         .columns = {{u"F_AUTOID"_s, u"编号"_s},
                                     {u"F_NAME"_s, u"名称"_s},
                                     {u"F_STARTTIME"_s, u"开始时间"_s},
                                     {u"F_ENDTIME"_s, u"结束时间"_s},
                                     {u"F_SHOPID"_s, u"店号"_s}},
                         .codeLabel = u"编号"_s,
                         .codeLength = 10,
                         .fieldColumns = 3,
                         .keyTable = {},
                         .orderButtons = false})
{
    // The shared shop rows are loaded into a dataset of this form, so that walking through them
    // below does not move the shared one's cursor. Without an active source m_shops stays closed.
    if (const TClientDataSet* shops = CdsDataSet(&TCdsDSSM::cdsShop); shops && shops->Active())
        m_shops.SetData(shops->Data());
    TRecordFields* f = Fields();
    dbeName = f->AddEdit(u"名    称"_s, u"dbeName"_s, u"F_NAME"_s, 20);
    dbeStartTime = f->AddEdit(u"开始时间"_s, u"dbeStartTime"_s, u"F_STARTTIME"_s, 8);
    dbeEndTime = f->AddEdit(u"结束时间"_s, u"dbeEndTime"_s, u"F_ENDTIME"_s, 8);
    // The mask demands two digits in each part, as in "08:30:00".
    for (QLineEdit* time : {dbeStartTime, dbeEndTime})
        time->setInputMask(u"99:99:99"_s);
    cxdblcbShopID = f->AddLookup(u"店号"_s, u"cxdblcbShopID"_s, u"F_SHOPID"_s, m_shops);
    cxdblcbShopID->setEnabled(RecordFrame::RecordShopEnabled(113));

    cxcbShop = new QComboBox(this);
    cxcbShop->setObjectName(u"cxcbShop"_s);
    for (m_shops.First(); m_shops.Active() && !m_shops.Eof(); m_shops.Next())
        cxcbShop->addItem(m_shops.FieldByName(u"F_ID"_s)->AsString());
    const QString shop = Logic().Shop;
    // setCurrentText does nothing on a fixed list that lacks the text, so the logic's shop is
    // added when the shop rows do not contain it.
    if (cxcbShop->findText(shop) < 0)
        cxcbShop->addItem(shop);
    cxcbShop->setCurrentText(shop);
    cxcbShop->setEnabled(!shop.isEmpty() && HasRight(23));
    f->AddControl(u"分店"_s, cxcbShop);
    // Connected only after the list is filled and the shop chosen. Filling a combo box changes its
    // current text, which would otherwise set the logic's Shop and refresh while the form is still
    // being built.
    guardedConnect(cxcbShop, &QComboBox::currentTextChanged, this, [this](const QString& aShop) {
        Logic().Shop = aShop;
        bbtnRefreshClick();
    });
    resize(860, 560);
    // Stays last, when the fields and the selector exist.
    Open();
}

TTimeQuantumForm::~TTimeQuantumForm() = default;

QWidget* TTimeQuantumForm::NewRowFocus() const
{
    return dbeName;
}
