/*
 * Subscribes to a center on construction and answers a click on a notice's body by handing the
 * download address to the desktop. The address is rebuilt from DbSettings at each click, so it
 * follows the site address in force then.
 */
#include "app/NotificationDelegate.h"

#include <QDesktopServices>
#include <QUrl>

#include "data/DbSettings.h"

NotificationDelegate::NotificationDelegate(NotificationCenter& center, QObject* parent) : QObject(parent) {
    connect(&center, &NotificationCenter::didActivateNotification, this,
            &NotificationDelegate::didActivateNotification);
}

void NotificationDelegate::didActivateNotification(const NotificationCenter::Notification& /*notification*/,
                                                   int activationType) {
    if (activationType == NotificationCenter::ContentsClicked)
        QDesktopServices::openUrl(QUrl(downloadAddress()));
}

QString NotificationDelegate::downloadAddress() {
    return DbSettings::siteAddress() + QStringLiteral("/download/?mov=upd");
}
