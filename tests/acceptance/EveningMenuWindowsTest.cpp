#include "EveningDesk.h"

#include "MainCommandDispatcher.h"
#include "MainCommands.h"

#include "FormRegistry.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace EveningMenuWindowsSteps {

class EveningMenuWindows : public EveningDesk
{
protected:
    void TearDown() override
    {
        TMainCommandDispatcher::SetModalRunner({});
        EveningDesk::TearDown();
    }
};

std::string text(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}

} // namespace EveningMenuWindowsSteps

using EveningMenuWindowsSteps::EveningMenuWindows;

// A new cashier opens the windows of the menu one after another on the desk's 1366×768
// screen: each comes up whole inside the screen, its title bar on it, however large it was
// built or wherever it was last put (the worker list and the leave window opened partly
// below the screen, the rewards list wider than it). A window whose class is not there yet
// is left out, as its menu item is grey.
TEST_F(EveningMenuWindows, EveryMenuWindowComesUpWholeOnTheDesksScreen)
{
    using EveningMenuWindowsSteps::text;
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    // Some windows ask something as they open; the cashier closes the question.
    failOnUnexpectedDialogs = false;
    const QRect desk = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(desk, QRect(0, 0, 1366, 768));
    QStringList off;
    int opened = 0;
    const auto check = [&](QWidget& aWindow, const QString& aClass) {
        QApplication::processEvents();
        QApplication::processEvents();
        ++opened;
        if (!aWindow.isVisible())
            return;
        // A maximised window is the window system's to fit.
        if (!aWindow.isMaximized() && !desk.contains(aWindow.frameGeometry()))
            off << aClass + u' ' + QString::fromStdString(text(aWindow.frameGeometry()));
        shot(aWindow, u"95-menu-"_s + aClass);
        // The member list shows at least fifteen members at once.
        if (aClass == u"TClientBrowseForm"_s)
            if (auto* grid = aWindow.findChild<TDataSetGrid*>(u"grdClient"_s)) {
                QTableView* view = grid->view();
                const int row = qMax(1, view->verticalHeader()->defaultSectionSize());
                EXPECT_GE(view->viewport()->height() / row, 15)
                    << "会员管理 shows " << view->viewport()->height() / row << " rows";
            }
        // The worker list names each technician's queue headship, never its number.
        if (aClass == u"TWorkerBrowseForm"_s)
            for (TDataSetGrid* grid : aWindow.findChildren<TDataSetGrid*>()) {
                TDataSetModel* m = grid->model();
                const int c = m->columnOf(u"F_HEADSHIPFLAG"_s);
                for (int r = 0; c >= 0 && r < m->rowCount(); ++r) {
                    bool number = false;
                    m->cellText(r, c).toInt(&number);
                    EXPECT_FALSE(number) << "排钟职务 " << m->cellText(r, c).toStdString();
                }
            }
    };
    QString current;
    TMainCommandDispatcher::SetModalRunner([&](QWidget& aWindow) {
        aWindow.show();
        check(aWindow, current);
        aWindow.hide();
        return 0;
    });
    TMainCommandDispatcher dispatcher(nullptr);
    QSet<QString> seen;
    for (const TMainCommand& c : TMainCommands::Commands()) {
        const TFormBranch& branch =
            c.shape == TCommandShape::Choice && !TMainCommands::ConditionHolds(c.condition)
                ? c.other
                : c.form;
        if (branch.formClass.isEmpty() || seen.contains(branch.formClass) ||
            !TMainCommandDispatcher::IsRegistered(branch))
            continue;
        seen << branch.formClass;
        current = branch.formClass;
        SCOPED_TRACE(current.toStdString());
        try {
            if (branch.modal) {
                dispatcher.RunModal(branch);
            } else if (QPointer<QWidget> w = dispatcher.ShowSingle(branch)) {
                check(*w, current);
                if (w)
                    w->close();
                // A later road opens the window afresh, with what it set up meanwhile (the
                // scanner's port file): the run's one instance goes with this look at it.
                TMainCommandDispatcher::Free(branch);
            }
        } catch (const std::exception& e) {
            ADD_FAILURE() << current.toStdString() << ": " << e.what();
        }
    }
    EXPECT_GT(opened, 0);
    EXPECT_TRUE(off.isEmpty()) << off.join(u'\n').toStdString();
}
