/*
 * Lays out the page's four controls and fills only the list of service kinds. Subcategories,
 * saving and the check of a typed kind are left to the owner, which reaches the controls through
 * the public pointers.
 */
#include "GoodsTouchPanel.h"

#include "GoodsSaveLogic.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

TGoodsTouchPanel::TGoodsTouchPanel(QWidget* aParent) : QWidget(aParent)
{
    setObjectName(u"tsQ7"_s);
    cbServiceType = new QComboBox(this);
    cbServiceType->setObjectName(u"cbServiceType"_s);
    // Typed as well as chosen: a text that is none of the kinds is refused when it is left.
    cbServiceType->setEditable(true);
    // Enter on a typed text would otherwise add it to the list of kinds.
    cbServiceType->setInsertPolicy(QComboBox::NoInsert);
    cbServiceType->addItems(TGoodsSaveLogic::TouchKinds());
    // Adding items to an empty box selects the first; -1 leaves the kind blank until one is set.
    cbServiceType->setCurrentIndex(-1);
    cbCategory = new QComboBox(this);
    cbCategory->setObjectName(u"cbCategory"_s);
    edtNewCategory = new QLineEdit(this);
    edtNewCategory->setObjectName(u"edtNewCategory"_s);
    edtNewCategory->setPlaceholderText(u"新增服务小类"_s);
    edtNewCategory->setMaxLength(50);
    btnSaveCategory = new QPushButton(u"保存服务小类"_s, this);
    btnSaveCategory->setObjectName(u"btnSaveCategory"_s);
    btnSaveCategory->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setHorizontalSpacing(8);
    // Captures by reference, which is fine only because it is called inside this constructor.
    const auto row = [&](int aRow, const QString& aLabel, QWidget* aControl) {
        auto* label = new QLabel(aLabel, this);
        label->setBuddy(aControl);
        grid->addWidget(label, aRow, 0, Qt::AlignRight);
        grid->addWidget(aControl, aRow, 1);
    };
    row(0, u"服务类别"_s, cbServiceType);
    row(1, u"服务小类"_s, cbCategory);
    row(2, QString(), edtNewCategory);
    grid->addWidget(btnSaveCategory, 2, 2);
    grid->setColumnMinimumWidth(1, 220);
    // The empty column 3 and row 3 take the spare space, keeping the controls together at the top
    // left.
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(3, 1);
}

TGoodsTouchPanel::~TGoodsTouchPanel() = default;
