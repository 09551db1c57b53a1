#include "ColumnPanel.h"

#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TColumnPanel::TColumnPanel(TDataSetGrid& aGrid, int aColumnsPerLine, QWidget* aParent)
    : QFrame(aParent), m_grid(aGrid)
{
    setObjectName(u"pnlSetup"_s);
    setFrameShape(QFrame::StyledPanel);
    auto* whole = new QVBoxLayout(this);
    whole->addWidget(new QLabel(u"请选择要查看/打印的列"_s, this));
    auto* boxes = new QGridLayout;
    const QList<TGridColumn>& columns = aGrid.model()->columns();
    for (int i = 0; i < columns.size(); ++i) {
        auto* box = new QCheckBox(columns[i].caption, this);
        Boxes << box;
        boxes->addWidget(box, i / aColumnsPerLine, i % aColumnsPerLine);
    }
    whole->addLayout(boxes);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(u"确定"_s, this);
    auto* cancel = new QPushButton(u"取消"_s, this);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    whole->addLayout(buttons);
    hide();
    connect(ok, &QPushButton::clicked, this, [this] { Apply(); });
    connect(cancel, &QPushButton::clicked, this, &QWidget::hide);
}

void TColumnPanel::Open()
{
    for (int i = 0; i < Boxes.size(); ++i)
        Boxes[i]->setChecked(!m_grid.view()->isColumnHidden(i));
    show();
}

void TColumnPanel::OpenOverGrid()
{
    Open();
    adjustSize();
    const QRect list = m_grid.geometry();
    move(list.left() + 8, list.top());
    raise();
}

void TColumnPanel::Apply()
{
    for (int i = 0; i < Boxes.size(); ++i)
        m_grid.view()->setColumnHidden(i, !Boxes[i]->isChecked());
    hide();
}
