#include "WorkerFormParts.h"

#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace WorkerFormParts {

QFrame* SavedTip(QWidget* aParent)
{
    auto* panel = new QFrame(aParent);
    panel->setObjectName(u"pnlSaved"_s);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(6, 2, 6, 2);
    auto* label = new QLabel(u"恭喜,保存成功"_s, panel);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    layout->addWidget(label);
    panel->hide();
    return panel;
}

QDateEdit* DateEdit(QWidget* aParent, bool aMayBeEmpty)
{
    auto* edit = new QDateEdit(aParent);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(u"yyyy-MM-dd"_s);
    if (aMayBeEmpty) {
        edit->setMinimumDate(QDate(1900, 1, 1));
        edit->setSpecialValueText(u"    -  -  "_s);
    }
    return edit;
}

} // namespace WorkerFormParts
