#pragma once

#include <QObject>

#include "app/NotificationCenter.h"

// What the program does when the user acts on one of its notices: a click on the notice itself opens the
// download page of the maker's site in the default browser; nothing else does anything. Main thread only.
class NotificationDelegate : public QObject {
    Q_OBJECT
public:
    // Hears the center's activations while both live.
    explicit NotificationDelegate(NotificationCenter& center, QObject* parent = nullptr);

    void didActivateNotification(const NotificationCenter::Notification& notification, int activationType);

    // The site address followed by the download path.
    static QString downloadAddress();
};
