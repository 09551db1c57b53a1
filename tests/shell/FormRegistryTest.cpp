/*
 * Checks that the registry keeps at most one live form per class name, makes it on demand through
 * the registered factory and forgets it once it is deleted.
 */
#include "FormRegistry.h"

#include <QPointer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(FormRegistry, OneFormVariablePerClassThatEmptiesItself)
{
    EXPECT_EQ(TFormRegistry::Ensure(u"TNoSuchForm"_s, nullptr), nullptr);
    int made = 0;
    TScopedFormRegistration reg(u"TTestForm"_s, [&made](QWidget* aOwner) {
        ++made;
        return new QWidget(aOwner);
    });
    QWidget owner;
    QWidget* first = TFormRegistry::Ensure(u"TTestForm"_s, &owner);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parentWidget(), &owner);
    EXPECT_EQ(TFormRegistry::Ensure(u"TTestForm"_s, &owner), first);
    EXPECT_EQ(made, 1);
    delete first;
    EXPECT_EQ(TFormRegistry::Form(u"TTestForm"_s), nullptr);
    QPointer<QWidget> second = TFormRegistry::Ensure(u"TTestForm"_s, &owner);
    QWidget* third = TFormRegistry::Recreate(u"TTestForm"_s, &owner);
    EXPECT_TRUE(second.isNull());
    EXPECT_EQ(TFormRegistry::Form(u"TTestForm"_s), third);
    // First Ensure, Ensure after the delete, and Recreate made one each; the repeated Ensure made
    // none.
    EXPECT_EQ(made, 3);
}
