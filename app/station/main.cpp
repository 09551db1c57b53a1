#include "InputBox.h"
#include "KivApplication.h"

int main(int argc, char* argv[])
{
    TKivApplication app(argc, argv);
    // Every message to the user from here on is a real dialog.
    installQtDialogServices();
    return 0;
}
