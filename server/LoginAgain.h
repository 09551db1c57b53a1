#pragma once

#include <functional>

// When the server no longer knows the station's login (it started again, or the station sat
// idle past the server's limit), every call is refused until somebody logs in again. The
// window layer installs how that is done; a proxy whose call was refused for that runs it
// and, once it succeeded, repeats the call (the server refused it before running it).

// Asks the user to log in again; true once the station holds a new login.
using TLoginAgain = std::function<bool()>;
// Installs it (empty: nobody is asked, the refusal is the caller's error).
void SetLoginAgain(TLoginAgain aLoginAgain);
// Runs the installed one; false when none is installed, when it fails or is cancelled, and
// for calls made while it runs (its own login, timers of the windows behind it): those keep
// their refusal instead of asking a second time.
bool LoginAgain();
