#include "CalCycMoneyRuleUnt.h"
#include "KivApplication.h"
#include "StationMain.h"

int main(int argc, char* argv[])
{
    TKivApplication app(argc, argv);
    InstallStationServices();
    InstallCalCycMoneyScripts();
    return RunStation();
}
