/*
 * Fills an in-memory data set with ticket lines for each case of a table and checks which line
 * PickBestItem chooses for a coupon. The row number ties the parts together: it is the id and the
 * name suffix a line gets while being filled, and the result the case expects.
 */
#include "Members/InputTicketLogic.h"

#include "dataset/ClientDataSet.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace input_ticket_logic_test {

struct Line
{
    const char16_t* type; // the subcategory's name
    int price;
    int ticketMoney;
};

void fill(TClientDataSet& d, std::initializer_list<Line> aLines)
{
    d.AddFieldDef(u"F_ID"_s, ftString, 20);
    d.AddFieldDef(u"F_PRICE"_s, ftCurrency);
    d.AddFieldDef(u"F_GoodsName"_s, ftString, 200);
    d.AddFieldDef(u"F_GOODSTYPE1NAME"_s, ftString, 50);
    d.AddFieldDef(u"F_TICKETMONEY"_s, ftCurrency);
    d.CreateDataSet();
    int n = 0;
    for (const Line& l : aLines) {
        ++n;
        // The values follow the order of the AddFieldDef calls above, so a field added there needs
        // its value at the same place here.
        d.AppendRecord({OleVariant(QString::number(n)), OleVariant(Currency(l.price)),
                        OleVariant(u"项目%1"_s.arg(n)), OleVariant(QString::fromUtf16(l.type)),
                        OleVariant(Currency(l.ticketMoney))});
    }
}

} // namespace input_ticket_logic_test

using namespace input_ticket_logic_test;

// The line a coupon of the type's value goes on: the closest price of the type's subcategory
// among lines without coupon money, else the closest of any such line, else none.
TEST(InputTicketLogic, TheBestLineIsTheClosestFreeOneOfTheCouponsSubcategory)
{
    // Every name but the first maps to C02; the pick below asks for C01 in each case.
    const auto subcategory = [](const QString& aName) {
        return aName == u"足浴"_s ? u"C01"_s : u"C02"_s;
    };
    const struct
    {
        const char* what;
        std::initializer_list<Line> lines;
        // Raw units are ten-thousandths: 505000 is 50.5, which rounds to 50, so the line at 50
        // beats the earlier one at 51.
        Currency value;
        // Counted from 1; 0 means that no line is free, and the name is then left unchecked.
        int row;
    } cases[] = {
        {"48 beats 60 when 50 carries coupon money",
         {{u"足浴", 48, 0}, {u"足浴", 60, 0}, {u"足浴", 50, 10}},
         Currency(50),
         1},
        {"the own subcategory first", {{u"推拿", 50, 0}, {u"足浴", 70, 0}}, Currency(50), 2},
        {"any free line when the subcategory has none",
         {{u"推拿", 90, 0}, {u"推拿", 55, 0}},
         Currency(50),
         2},
        {"halves go to the even unit: 50.5 is 50",
         {{u"足浴", 51, 0}, {u"足浴", 50, 0}},
         Currency::fromRaw(505000),
         2},
        {"none free", {{u"足浴", 50, 5}}, Currency(50), 0},
    };
    for (const auto& c : cases) {
        TClientDataSet items;
        fill(items, c.lines);
        const TInputTicketLogic::TPick pick =
            TInputTicketLogic::PickBestItem(items, u"C01"_s, c.value, subcategory);
        EXPECT_EQ(pick.row, c.row) << c.what;
        if (c.row > 0) {
            EXPECT_EQ(pick.name, u"项目%1"_s.arg(c.row)) << c.what;
        }
    }
}
