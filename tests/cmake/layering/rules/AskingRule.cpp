/*
 * Asks a yes/no question; any answer but IDYES counts as false.
 */
#include "MessageBox.h"

bool askFirst()
{
    return MsgBox(u"sure?"_s, MB::YESNO) == IDYES;
}
