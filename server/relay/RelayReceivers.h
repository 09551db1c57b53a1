#pragma once

#include "relay/KivServiceDefineUnt.h"

#include <QByteArray>
#include <QString>

#include <functional>

// Where received announcement texts and main-window prompts go. Windows of
// this process register here by their class name and caption when they are
// created and unregister when they go; a delivery calls them at once, on the
// calling thread, in registration order. A separate program that shows the
// texts listens on a local socket.
class TRelayReceivers
{
public:
    using TextReceiver = std::function<void(const QString& text)>;
    using PromReceiver = std::function<void(const TMainPromData& data)>;

    // Returns a handle for unregister().
    static int registerText(const QString& className, const QString& caption,
                            TextReceiver receiver);
    static int registerProm(const QString& className, const QString& caption,
                            PromReceiver receiver);
    static void unregister(int handle);
    static void clear();

    // The first registered text receiver of the class whose caption ends in
    // captionEnd (the room-state screens end theirs in "(一)", "(二)", "(三)");
    // false when there is none.
    static bool deliverText(const QString& className, const QString& captionEnd,
                            const QString& text);
    // The first registered prompt receiver of the class with a caption; false
    // when there is none.
    static bool deliverProm(const QString& className, const TMainPromData& data);

    // The local socket of the program whose main window class is
    // "TSnapServerMainForm"; the text goes as its GBK bytes ended by a zero byte.
    static QString snapServerSocketName();
    static void setSnapServerSocketName(const QString& name);
    static bool deliverToSnapServer(const QString& text);
};
