#include "SearchFrm.h"

#include "DateTime.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "WindowServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

QString TSearchFrameLogic::operand(const QString& aValue, const QString& aOperator)
{
    QString v = aValue;
    if (aOperator == u" like "_s)
        v += u'%';
    v.replace(u'\'', u"''"_s);
    return u'\'' + v + u'\'';
}

std::optional<QString> TSearchFrameLogic::filterText(const QString& aField, const QString& aType,
                                                     const QString& aOperator,
                                                     const QString& aValue,
                                                     const QString& aJoiner, bool aKeepResults,
                                                     const QString& aCurrentFilter)
{
    if (aValue.isEmpty())
        return aKeepResults ? QString() : u"1=1"_s;
    if (aType == u"DATE"_s && aOperator == u" like "_s)
        return std::nullopt;
    const QString condition = aField + aOperator + operand(aValue, aOperator);
    const QString base = (aKeepResults || aJoiner == u" and "_s) ? aCurrentFilter : QString();
    return base.isEmpty() ? condition : base + aJoiner + condition;
}

TSearchFrame::TSearchFrame(QWidget* parent) : QWidget(parent)
{
    setObjectName(u"SearchFrame"_s);
    dblcSearchCondition = new QComboBox(this);
    dblcSearchCondition->setObjectName(u"dblcSearchCondition"_s);
    cbCondition = new QComboBox(this);
    cbCondition->setObjectName(u"cbCondition"_s);
    edtContent = new QLineEdit(this);
    edtContent->setObjectName(u"edtContent"_s);
    cbContent = new QComboBox(this);
    cbContent->setObjectName(u"cbContent"_s);
    cbContent->setEditable(true);
    cbContent->hide();
    dtpContent = new QDateEdit(this);
    dtpContent->setObjectName(u"dtpContent"_s);
    dtpContent->setCalendarPopup(true);
    dtpContent->setDisplayFormat(u"yyyy-MM-dd"_s);
    dtpContent->hide();
    cbIsOrCondition = new QCheckBox(u"保留结果"_s, this);
    cbIsOrCondition->setObjectName(u"cbIsOrCondition"_s);
    auto* bbtnFilter = new QPushButton(u"查询"_s, this);
    bbtnFilter->setObjectName(u"bbtnFilter"_s);
    auto* bbtnFilter1 = new QPushButton(u"在结果中查"_s, this);
    bbtnFilter1->setObjectName(u"bbtnFilter1"_s);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(new QLabel(u"查询条件"_s, this));
    layout->addWidget(dblcSearchCondition);
    layout->addWidget(cbCondition);
    layout->addWidget(edtContent);
    layout->addWidget(cbContent);
    layout->addWidget(dtpContent);
    layout->addWidget(cbIsOrCondition);
    layout->addWidget(bbtnFilter);
    layout->addWidget(bbtnFilter1);
    layout->addStretch();
    guardedConnect(dblcSearchCondition, &QComboBox::activated, this,
                   &TSearchFrame::dblcSearchConditionClick);
    guardedConnect(bbtnFilter, &QPushButton::clicked, this, &TSearchFrame::bbtnFilterClick);
    guardedConnect(bbtnFilter1, &QPushButton::clicked, this, &TSearchFrame::bbtnFilter1Click);
}

void TSearchFrame::SetTable(const QString& aTable, TClientDataSet* aDataSet,
                            const TClientDataSet& aConditions)
{
    cbCondition->clear();
    for (const QString& op : {u" = "_s, u" <> "_s, u" < "_s, u" <= "_s, u" > "_s, u" >= "_s,
                              u" like "_s})
        cbCondition->addItem(op);
    cbCondition->setCurrentIndex(0);
    cdsSearchCondition.SetData(aConditions.Data());
    cdsSearchCondition.First();
    while (!cdsSearchCondition.Eof()) {
        if (cdsSearchCondition.FieldByName(u"F_TABLE")->AsString() != aTable)
            cdsSearchCondition.Delete();
        else
            cdsSearchCondition.Next();
    }
    cdsSearchCondition.MergeChangeLog();
    dblcSearchCondition->clear();
    for (cdsSearchCondition.First(); !cdsSearchCondition.Eof(); cdsSearchCondition.Next())
        dblcSearchCondition->addItem(cdsSearchCondition.FieldByName(u"F_SHOWCAPTION")->AsString(),
                                     cdsSearchCondition.FieldByName(u"F_FIELDNAME")->AsString());
    dblcSearchCondition->setCurrentIndex(-1);
    SearchDataSet = aDataSet;
}

QString TSearchFrame::chosenField() const
{
    return dblcSearchCondition->currentIndex() < 0 ? QString()
                                                   : dblcSearchCondition->currentData().toString();
}

QString TSearchFrame::chosenType() const
{
    auto& cds = const_cast<TClientDataSet&>(cdsSearchCondition);
    if (chosenField().isEmpty() || !cds.Locate(u"F_FIELDNAME"_s, OleVariant(chosenField())))
        return QString();
    return cds.FieldByName(u"F_TYPE")->AsString();
}

void TSearchFrame::dblcSearchConditionClick()
{
    if (chosenField().isEmpty() ||
        !cdsSearchCondition.Locate(u"F_FIELDNAME"_s, OleVariant(chosenField())))
        return;
    const QString type = cdsSearchCondition.FieldByName(u"F_TYPE")->AsString();
    const QString baseField = cdsSearchCondition.FieldByName(u"F_BASEFIELD")->AsString();
    const QString baseTable = cdsSearchCondition.FieldByName(u"F_BASETABLE")->AsString();
    edtContent->setVisible(false);
    cbContent->setVisible(false);
    dtpContent->setVisible(false);
    if (type == u"DATE"_s) {
        dtpContent->setDate(Clock::currentDate());
        dtpContent->setVisible(true);
    } else if (!baseField.isEmpty() && !baseTable.isEmpty()) {
        cbContent->clear();
        cbContent->setEditText(QString());
        if (const auto& getBase = windowServices().getBase) {
            TClientDataSet cdsContent;
            cdsContent.SetData(getBase(baseField, baseTable));
            for (cdsContent.First(); !cdsContent.Eof(); cdsContent.Next())
                cbContent->addItem(cdsContent.FieldByName(baseField)->AsString());
            cdsContent.Close();
        }
        cbContent->setCurrentIndex(-1);
        cbContent->setVisible(true);
    } else {
        edtContent->setVisible(true);
    }
}

void TSearchFrame::bbtnFilterClick()
{
    if (chosenField().isEmpty()) {
        MsgBox(u"请先选择查询条件！"_s, msgBoxCaption(), MB::ICONINFORMATION);
        return;
    }
    filterStep(u" or  "_s);
}

void TSearchFrame::bbtnFilter1Click()
{
    filterStep(u" and "_s);
}

void TSearchFrame::filterStep(const QString& aJoiner)
{
    if (!SearchDataSet)
        return;
    QString value;
    if (!edtContent->isHidden())
        value = edtContent->text();
    else if (!cbContent->isHidden())
        value = cbContent->currentText();
    else if (!dtpContent->isHidden())
        value = dtpContent->date().toString(u"yyyy-MM-dd"_s);
    const std::optional<QString> filter =
        TSearchFrameLogic::filterText(chosenField(), chosenType(), cbCondition->currentText(), value,
                                      aJoiner, cbIsOrCondition->isChecked(), SearchDataSet->Filter());
    if (!filter) {
        MsgBox(u"对不起，日期类型不能用[类似]查找！"_s, msgBoxCaption(), MB::ICONINFORMATION);
        cbCondition->setFocus();
        return;
    }
    SearchDataSet->SetFiltered(false);
    SearchDataSet->SetFilter(*filter);
    SearchDataSet->SetFiltered(true);
}
