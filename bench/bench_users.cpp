#include "BenchServer.h"
#include "BenchStation.h"
#include "BenchWindows.h"

#include "Setup/UserFrm.h"

#include "AppInfo.h"
#include "MessageBox.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QCheckBox>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace bench_users {

constexpr int kRights = 300;
constexpr int kUsers = 50;

// The users window of a chain with a rights list of 300 rows (a group every 30) and 50 users
// of their own rights, over loopback, the administrator at a station of shop 001.
struct UsersShop : BenchFixture<UsersShop>
{
    BenchServer bench;
    QTemporaryDir folder;
    std::unique_ptr<TSharedDataModules> modules;
    RecordingMessageBox boxes;
    std::unique_ptr<TUserForm> window;

    UsersShop() : bench(chain(), 4, 5000, &seed)
    {
        modules = adminStationOfShop001(folder.path());
        window = std::make_unique<TUserForm>();
        window->resize(1366, 768);
        window->show();
        QApplication::processEvents();
    }
    ~UsersShop() { window.reset(); }
    static DemoShopOptions chain()
    {
        DemoShopOptions o = oneShopOfWorkers(10);
        o.workersPerShop = 5;
        return o;
    }
    static void seed(Store& s)
    {
        QSqlDatabase db = s.database();
        db.transaction();
        QSqlQuery q(db);
        q.prepare(u"INSERT INTO T_POPEDOM (F_ID, F_NAME, F_VALUE, F_REMARK, F_ISTEMPPOPEDOM) "
                  u"VALUES (?, ?, ?, ?, ?)"_s);
        for (int p = 1; p <= kRights; ++p) {
            q.addBindValue(p);
            q.addBindValue(p % 30 == 1 ? u"---组%1---"_s.arg(p / 30) : u"权限%1"_s.arg(p));
            q.addBindValue(p);
            q.addBindValue(p % 97 == 0 ? u"隐藏"_s : QString());
            q.addBindValue(p % 2);
            q.exec();
        }
        q.prepare(u"INSERT INTO T_USER (F_USERNAME, F_PASSWORD, F_POPEDOMVALUE, F_USEFULSTATE, "
                  u"F_SHOPID) VALUES (?, '', ?, 0, '001')"_s);
        for (int u = 1; u <= kUsers; ++u) {
            q.addBindValue(u"用户%1"_s.arg(u));
            QString rights(kRights, u'5');
            for (int p = u % 7; p < kRights; p += 7)
                rights[p] = u'6';
            q.addBindValue(rights);
            q.exec();
        }
        db.commit();
    }
};

// Target: the rights panel of 300 rights built under 100 ms (a fresh window each run: the
// panel is built once per window; the rights list read over loopback included).
void BM_BuildRightsPanel(benchmark::State& state)
{
    UsersShop& shop = UsersShop::get();
    int boxes = 0;
    for (auto _ : state) {
        TUserForm w;
        boxes = w.ShownRightCount();
    }
    (void)shop;
    if (boxes < kRights - 20)
        state.SkipWithError("the panel lacks rights");
}
BENCHMARK(BM_BuildRightsPanel)->Unit(benchmark::kMillisecond);

// Target: a click on another user's row shows his rights under 5 ms.
void BM_ShowUserRights(benchmark::State& state)
{
    TUserForm& w = *UsersShop::get().window;
    QTableView* view = w.grdUser->view();
    const int rows = w.grdUser->model()->rowCount();
    int row = 0;
    for (auto _ : state) {
        row = (row + 1) % rows;
        view->setCurrentIndex(w.grdUser->model()->index(row, 0));
    }
    if (rows < kUsers)
        state.SkipWithError("the grid lacks users");
}
BENCHMARK(BM_ShowUserRights)->Unit(benchmark::kMillisecond);

// Target: one right given to 50 ticked users under 50 ms (the changes stay pending; the next
// run takes the right back).
void BM_MultiUserApply(benchmark::State& state)
{
    TUserForm& w = *UsersShop::get().window;
    w.chkMultiUser->click();
    // The current row is one of them: a user who works with a role refuses the click.
    for (int r = 0; r < w.grdUser->model()->rowCount(); ++r)
        if (w.grdUser->model()->cellText(r, 0) == u"用户1"_s)
            w.grdUser->view()->setCurrentIndex(w.grdUser->model()->index(r, 0));
    QStringList ticked;
    for (int u = 1; u <= kUsers; ++u)
        ticked << u"用户%1"_s.arg(u);
    bool on = false;
    for (auto _ : state) {
        on = !on;
        w.Logic().Ticked = ticked;
        w.Logic().aCheckName = w.GrantBox(3)->text();
        w.Logic().aCheck = on;
        w.Logic().ApplyRightsToUsers(QString(), QString());
    }
    if (!w.Logic().HasChanges())
        state.SkipWithError("nothing was applied");
    w.Logic().Users()->CancelUpdates();
    w.chkMultiUser->click();
}
BENCHMARK(BM_MultiUserApply)->Unit(benchmark::kMillisecond);

} // namespace bench_users

int main(int argc, char** argv)
{
    // The window and the server end while Qt and the database drivers are there.
    return runWindowBenchmarks(argc, argv, [] { bench_users::UsersShop::instance().reset(); });
}
