#include "MainCommandDispatcher.h"

#include "FormRegistry.h"
#include "MessageBox.h"
#include "ReportForms.h"
#include "ReportFrameForm.h"
#include "Rights.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace report_menu_test {

// A report window on the frame, standing for the one the reports area will register.
class TMenuReportForm : public TReportFrameForm
{
public:
    explicit TMenuReportForm(QWidget* parent = nullptr) : TReportFrameForm(parent)
    {
        SetLoadsAtCreation(false);
        InitFrame();
    }

protected:
    void LoadData() override {}
};

} // namespace report_menu_test

// The menu's report rows reach the report windows through the form registry: a row opens its
// window modally once the row's right is held, and refuses without it.
TEST(ReportMenu, AReportRowOpensItsRegisteredWindowAfterItsRight)
{
    using report_menu_test::TMenuReportForm;
    RegisterReportForms();
    const auto registered = TScopedFormRegistration::Of<TMenuReportForm>(u"TTakingReporTForm"_s);
    QWidget main;
    TMainCommandDispatcher dispatcher{&main};
    RecordingMessageBox boxes;
    QList<TReportFrameForm*> opened;
    TScopedModalRunner runner([&](QWidget& aForm) {
        opened << qobject_cast<TReportFrameForm*>(&aForm);
        return 0;
    });
    QString rights(400, u'6');
    rights[60 - 1] = u'0';
    gPopedomValue = rights;
    dispatcher.Run(u"mmiTakingReportClick"_s, u"营业流水报表"_s);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(boxes.shown().size(), 1);
    gPopedomValue = QString(400, u'6');
    dispatcher.Run(u"mmiTakingReportClick"_s, u"营业流水报表"_s);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_NE(opened.first(), nullptr);
    gPopedomValue.clear();
}
