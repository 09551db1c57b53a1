#include "LoginAgain.h"

#include <atomic>
#include <mutex>

namespace login_again {

std::mutex& mutex()
{
    static std::mutex m;
    return m;
}

TLoginAgain& installed()
{
    static TLoginAgain f;
    return f;
}

std::atomic<bool>& running()
{
    static std::atomic<bool> r{false};
    return r;
}

} // namespace login_again

void SetLoginAgain(TLoginAgain aLoginAgain)
{
    const std::lock_guard lock(login_again::mutex());
    login_again::installed() = std::move(aLoginAgain);
}

bool LoginAgain()
{
    TLoginAgain f;
    {
        const std::lock_guard lock(login_again::mutex());
        f = login_again::installed();
    }
    if (!f || login_again::running().exchange(true))
        return false;
    struct Done
    {
        ~Done() { login_again::running() = false; }
    } done;
    return f();
}
