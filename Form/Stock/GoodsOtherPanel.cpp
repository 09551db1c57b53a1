/*
 * Builds the widgets of one editor page around a goods dataset owned by the caller. The flags, the
 * remark and the therapy kind are tied to their fields through m_fields, so they follow the record
 * by themselves. The area box and the second-unit controls get no field link here; their values
 * have to be moved in and out through the panel's public pointers.
 */
#include "GoodsOtherPanel.h"

#include "CheckComboBox.h"
#include "FieldLinks.h"
#include "RecordForms.h"
#include "dataset/ClientDataSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TGoodsOtherPanel::TGoodsOtherPanel(QWidget* aParent, TClientDataSet* aGoods, TClientDataSet& aUnits)
    : QWidget(aParent), m_fields(new TRecordFields(aGoods, this, 2))
{
    setObjectName(u"tsOther"_s);
    dbchIsHastenClock =
        m_fields->AddCheck(u"是否催钟"_s, u"dbchIsHastenClock"_s, u"F_ISHASTENCLOCK"_s);
    dbchIsCleanWater = m_fields->AddCheck(u"清水"_s, u"dbchIsCleanWater"_s, u"F_ISCLEANWATER"_s);
    dbchIsExternalSound =
        m_fields->AddCheck(u"外部语音"_s, u"dbchIsExternalSound"_s, u"F_ISEXTERNALSOUND"_s);
    dbcbCaseHistoryType = new QComboBox;
    dbcbCaseHistoryType->setObjectName(u"dbcbCaseHistoryType"_s);
    dbcbCaseHistoryType->addItems({QString(), u"足穴"_s, u"推拿"_s});
    m_fields->AddControl(u"理疗类型"_s, dbcbCaseHistoryType);
    // AddControl is given a caption and a control but no field name, so the link to the field is
    // made separately.
    m_fields->Links()->link(dbcbCaseHistoryType, u"F_CASEHISTORYTYPE"_s);
    cxccbArea = new TCheckComboBox;
    cxccbArea->setObjectName(u"cxccbArea"_s);
    m_fields->AddControl(u"项目区域"_s, cxccbArea);
    dbeRemark = m_fields->AddEdit(u"备注"_s, u"dbeRemark"_s, u"F_REMARK"_s, 250);

    lblUpdateLog =
        new QLabel(u"修改详情请移步[日志查询]->[更新日志]查询[消费项目修改]类别的日志"_s, this);
    lblUpdateLog->setObjectName(u"lblUpdateLog"_s);
    lblUpdateLog->setStyleSheet(u"color: #0000C0;"_s);

    gbUnit = new QGroupBox(u"单位换算方式"_s, this);
    gbUnit->setObjectName(u"gbUnit"_s);
    cbUnit2 = new QComboBox(gbUnit);
    cbUnit2->setObjectName(u"cbUnit2"_s);
    if (aUnits.Active()) {
        // Walking a clone leaves the current row of aUnits where it was. The box shows the unit's
        // name and keeps its F_ID as item data, both trimmed; with aUnits closed it stays empty.
        TClientDataSet walk;
        walk.CloneCursor(&aUnits, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            cbUnit2->addItem(walk.FieldByName(u"F_NAME")->AsString().trimmed(),
                             walk.FieldByName(u"F_ID")->AsString().trimmed());
    }
    edtRate = new QLineEdit(gbUnit);
    edtRate->setObjectName(u"edtRate"_s);
    edtBarCode2 = new QLineEdit(gbUnit);
    edtBarCode2->setObjectName(u"edtBarCode2"_s);
    edtBarCode2->setMaxLength(32);
    auto* unit = new QHBoxLayout(gbUnit);
    unit->addWidget(cbUnit2);
    unit->addWidget(edtRate);
    unit->addWidget(new QLabel(u"换算单位条码"_s, gbUnit));
    unit->addWidget(edtBarCode2);
    // Hiding the group hides its children too, yet they keep their text and selection and can
    // still be read and set from code.
    gbUnit->hide();

    auto* root = new QVBoxLayout(this);
    root->addWidget(m_fields);
    root->addWidget(lblUpdateLog);
    root->addWidget(gbUnit);
    root->addStretch(1);
}

TGoodsOtherPanel::~TGoodsOtherPanel() = default;
