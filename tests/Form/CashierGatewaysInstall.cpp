#include "CashPro/CashProFrm.h"

#include <gtest/gtest.h>

// The roads of these tests open the real order entry window through its gateway, as the
// station's start-up installs it.
namespace CashierGatewaysInstall {

class TInstall : public ::testing::Environment
{
public:
    void SetUp() override { TCashProForm::InstallGateway(); }
};

const ::testing::Environment* const gInstall = ::testing::AddGlobalTestEnvironment(new TInstall);

} // namespace CashierGatewaysInstall
