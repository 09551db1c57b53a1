/*
 * Drives the training record editor and list against the test server and reads the tables back
 * with SQL, so that what the windows show and what is stored are checked separately. The shared
 * worker fixture supplies server, clock, rights and message recorder; SetUp adds records 501 and
 * 502 on top. One test edits and then deletes a record under each journalling condition and
 * compares T_DATAUPLOADLOG. The other enters a new record by job number and then tries a worker of
 * another shop with and without right 155. Rights and system parameters are globals, so they are
 * set before the form that depends on them is built.
 */
#include "Worker/WorkerStudyFrm.h"

#include "Screenshot.h"
#include "WorkerWindowFixture.h"

#include "ParameterRecord.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace worker_study_window_test {

// Training records of the demo shop 001 on 10 March 2024: 501 travels to other databases
// (transmit group G1), 502 does not; both are 1001's (001-0001).
class WorkerStudyWindowTest : public WorkerWindowFixture
{
protected:
    void SetUp() override
    {
        WorkerWindowFixture::SetUp();
        // The whole parameter record is copied because the journalling test switches IsDataUpLoad
        // in the global; TearDown puts the copy back so later tests in the process do not inherit
        // the last case's value.
        savedSystem = gSystemParameter;
        store().exec(u"INSERT INTO T_WORKERSTUDY (F_AUTOID, F_DATE, F_WORKERID, F_CONTENT, "
                     u"F_USERNAME, F_ISTRANSMIT, F_TRANSMITGROUP) VALUES (501, ?, '001-0001', "
                     u"'足底反射', 'admin', 0, 'G1'), (502, ?, '001-0001', '刮痧', 'admin', 0, "
                     u"NULL)"_s,
                     {QDate(2024, 3, 1), QDate(2024, 3, 2)});
    }
    void TearDown() override
    {
        gSystemParameter = savedSystem;
        WorkerWindowFixture::TearDown();
    }
    // Joins the journal rows as "key operation". Sorting by operation descending fixes the order
    // whatever the insertion order: 删除 comes before 修改, although the change was made first. An
    // empty journal gives an empty string, which compares equal to the QString() of the cases.
    QString journal()
    {
        QSqlQuery q = store().exec(u"SELECT F_KEYID, F_OPERATION FROM T_DATAUPLOADLOG WHERE "
                                   u"F_TABLENAME = 'T_WORKERSTUDY' ORDER BY F_OPERATION DESC"_s);
        QStringList rows;
        while (q.next())
            rows << q.value(0).toString() + u' ' + q.value(1).toString();
        return rows.join(u", "_s);
    }
    QString study(int id)
    {
        QSqlQuery q = store().exec(
            u"SELECT F_WORKERID, F_CONTENT FROM T_WORKERSTUDY WHERE F_AUTOID = ?"_s, {id});
        return q.next() ? q.value(0).toString() + u' ' + q.value(1).toString() : u"<none>"_s;
    }

    TSystemParameter savedSystem;
};

// A change and a deletion of a record are journalled, in the same call, only while the
// installation journals and the record travels.
TEST_F(WorkerStudyWindowTest, ChangesAndDeletionsAreJournalledOnlyWhenTheRecordTravels)
{
    struct Case
    {
        const char* name;
        bool upload;
        int id;
        QString journal;
    };
    const Case cases[] = {
        {"journalling, a travelling record", true, 501, u"501 删除, 501 修改"_s},
        {"journalling, a local record", true, 502, QString()},
        {"not journalling", false, 501, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied before each case, otherwise the entries of case one would show up in the
        // expected empty journals of the next two.
        store().exec(u"DELETE FROM T_DATAUPLOADLOG"_s);
        store().exec(u"UPDATE T_WORKERSTUDY SET F_CONTENT = '旧' WHERE F_AUTOID = ?"_s, {c.id});
        gSystemParameter.IsDataUpLoad = c.upload;
        {
            // The inner block destroys the editor before the list is built, so the list's
            // constructor reads the record as already changed.
            TWorkerStudyEdiTForm form;
            form.SetAutoID(c.id);
            EXPECT_EQ(form.edtWorkerID->text(), u"1001"_s);
            form.edtContent->setText(u"新内容"_s);
            ASSERT_TRUE(form.SaveClick()) << boxes.lastText().toStdString();
        }
        EXPECT_EQ(study(c.id), u"001-0001 新内容"_s);
        TWorkerStudyBrowseForm list;
        ASSERT_TRUE(list.Rows().Locate(u"F_AUTOID"_s, OleVariant(c.id)));
        // The answer is queued first because the question comes up inside DeleteClick.
        boxes.answerNext(IDYES);
        ASSERT_TRUE(list.DeleteClick()) << boxes.lastText().toStdString();
        EXPECT_EQ(study(c.id), u"<none>"_s);
        EXPECT_EQ(journal(), c.journal);
        // Put back for the next case.
        store().exec(u"INSERT INTO T_WORKERSTUDY (F_AUTOID, F_DATE, F_WORKERID, F_CONTENT, "
                     u"F_USERNAME, F_ISTRANSMIT, F_TRANSMITGROUP) VALUES (?, ?, '001-0001', "
                     u"'旧', 'admin', 0, ?)"_s,
                     {c.id, QDate(2024, 3, 1), c.id == 501 ? QVariant(u"G1"_s) : QVariant()});
    }
}

// A new record by the worker's number: stored with his archive number, and the editor is
// ready for the next one. Another shop's worker is only found with right 155.
TEST_F(WorkerStudyWindowTest, ANewRecordKeepsTheWorkersArchiveNumber)
{
    TWorkerStudyBrowseForm list;
    list.resize(1366, 768);
    list.show();
    QApplication::processEvents();
    EXPECT_EQ(list.Rows().RecordCount(), 2);
    saveScreenshot(list, u"WorkerStudyBrowseForm"_s);

    // Rights are numbered from 1 and the string is indexed from 0, so right 155 sits at position
    // 154; '0' withholds it.
    gPopedomValue[155 - 1] = u'0';
    TWorkerStudyEdiTForm form;
    form.SetAutoID(-1);
    form.resize(1366, 768);
    form.show();
    QApplication::processEvents();
    form.edtWorkerID->setText(u"1002"_s);
    ASSERT_TRUE(form.WorkerExit());
    EXPECT_FALSE(form.lblName->text().isEmpty());
    form.edtContent->setText(u"推拿进阶"_s);
    form.edtContent->setFocus();
    saveScreenshot(form, u"WorkerStudyEdiTForm"_s);
    // Read before saving, since a successful save moves the editor on to the next blank record.
    // The key is a temporary negative one, which is why the stored row is looked up by its content
    // instead.
    const int key = form.Logic().cdsWorkerStudy.FieldByName(u"F_AUTOID")->AsInteger();
    ASSERT_TRUE(form.SaveClick()) << boxes.lastText().toStdString();
    QSqlQuery q = store().exec(u"SELECT F_WORKERID, F_CONTENT, F_USERNAME FROM T_WORKERSTUDY "
                               u"WHERE F_CONTENT = '推拿进阶'"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString() + q.value(2).toString(), u"001-0002admin"_s);
    EXPECT_LT(key, 0);
    EXPECT_TRUE(form.Logic().IsNew());
    EXPECT_TRUE(form.edtWorkerID->text().isEmpty());

    // 002's first worker is not among the station's shop's workers.
    QSqlQuery other =
        store().exec(u"SELECT F_ID FROM T_WORKER WHERE F_SHOPID = '002' ORDER BY F_ID"_s);
    ASSERT_TRUE(other.next());
    const QString elsewhere = other.value(0).toString();
    form.edtWorkerID->setText(elsewhere);
    EXPECT_FALSE(form.WorkerExit());
    EXPECT_TRUE(form.edtWorkerID->text().isEmpty());
    // Every right is granted again and a second editor is built, so the same number that was
    // refused above is now accepted.
    gPopedomValue = QString(400, u'6');
    TWorkerStudyEdiTForm wide;
    wide.SetAutoID(-1);
    wide.edtWorkerID->setText(elsewhere);
    EXPECT_TRUE(wide.WorkerExit());
}

} // namespace worker_study_window_test
