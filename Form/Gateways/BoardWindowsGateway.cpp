/*
 * Keeps one function per window kind that makes the window and one per watched kind that finds it,
 * so callers need no window class. Install and InstallFinder fill these process-wide slots; Create
 * and Showing call them and return null for an empty one. The scoped types swap a slot's function
 * for their own lifetime.
 */
#include "BoardWindowsGateway.h"

#include <array>

namespace BoardWindowsGateway {

// The enum value is the index, so kBoardWindowKinds has to follow the last enumerator; a kind
// added behind it would index past the array.
TBoardWindowsGateway::Creator& creator(TBoardWindow aWindow)
{
    static std::array<TBoardWindowsGateway::Creator, kBoardWindowKinds> creators;
    return creators[size_t(aWindow)];
}

TBoardWindowsGateway::Finder& finder(TWatchedWindow aWindow)
{
    static std::array<TBoardWindowsGateway::Finder, kWatchedWindowKinds> finders;
    return finders[size_t(aWindow)];
}

} // namespace BoardWindowsGateway

QWidget* TBoardWindowsGateway::Create(TBoardWindow aWindow, QWidget* aOwner,
                                      const TBoardWindowPreset& aPreset)
{
    const Creator& c = BoardWindowsGateway::creator(aWindow);
    return c ? c(aOwner, aPreset) : nullptr;
}

bool TBoardWindowsGateway::Has(TBoardWindow aWindow)
{
    return bool(BoardWindowsGateway::creator(aWindow));
}

void TBoardWindowsGateway::Install(TBoardWindow aWindow, Creator aCreator)
{
    BoardWindowsGateway::creator(aWindow) = std::move(aCreator);
}

QWidget* TBoardWindowsGateway::Showing(TWatchedWindow aWindow)
{
    const Finder& f = BoardWindowsGateway::finder(aWindow);
    return f ? f() : nullptr;
}

void TBoardWindowsGateway::InstallFinder(TWatchedWindow aWindow, Finder aFinder)
{
    BoardWindowsGateway::finder(aWindow) = std::move(aFinder);
}

// The former creator is moved out first, in the initialiser list; the body then fills the emptied
// slot.
TScopedBoardWindow::TScopedBoardWindow(TBoardWindow aWindow, TBoardWindowsGateway::Creator aCreator)
    : m_window(aWindow), m_saved(std::move(BoardWindowsGateway::creator(aWindow)))
{
    TBoardWindowsGateway::Install(aWindow, std::move(aCreator));
}

TScopedBoardWindow::~TScopedBoardWindow()
{
    // Nested scopes on one kind have to end in reverse order, or an inner creator comes back last.
    TBoardWindowsGateway::Install(m_window, std::move(m_saved));
}

TScopedWindowFinder::TScopedWindowFinder(TWatchedWindow aWindow,
                                         TBoardWindowsGateway::Finder aFinder)
    : m_window(aWindow), m_saved(std::move(BoardWindowsGateway::finder(aWindow)))
{
    TBoardWindowsGateway::InstallFinder(aWindow, std::move(aFinder));
}

TScopedWindowFinder::~TScopedWindowFinder()
{
    TBoardWindowsGateway::InstallFinder(m_window, std::move(m_saved));
}
