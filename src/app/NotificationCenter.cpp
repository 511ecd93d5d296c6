/*
 * Posts notices over D-Bus and turns the service's broadcast signals back into activations of the
 * notices posted here. Delivery is asynchronous: the service assigns an id in its reply, and only
 * then does the notice enter m_shown, the table in which both signal slots look up that id. An
 * action on a known id is emitted together with its notice, and a close drops the entry. A notice
 * that cannot be posted, whether seen at once or in the reply, ends up in the log.
 */
#include "app/NotificationCenter.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QVariantMap>

#include "platform/Log.h"

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

void logOnly(const NotificationCenter::Notification& notification, const QString& why) {
    Log::write(QStringLiteral("NotificationCenter - ") + why + QStringLiteral(": ") + notification.Title +
               QStringLiteral(" - ") + notification.subTitle + QStringLiteral(" - ") + notification.informativeText);
}

} // namespace

NotificationCenter::NotificationCenter(QObject* parent) : NotificationCenter(QDBusConnection::sessionBus(), parent) {}

NotificationCenter::NotificationCenter(const QDBusConnection& bus, QObject* parent) : QObject(parent), m_bus(bus) {
    if (!m_bus.isConnected())
        return;
    // The bus delivers signals by slot name only.
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                  SLOT(onActionInvoked(uint, QString)));
    // This signal is what empties m_shown; without it the table would keep an entry for each
    // notice shown until the program ends.
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                  SLOT(onNotificationClosed(uint, uint)));
}

void NotificationCenter::deliverNotification(const Notification& notification) {
    if (!m_bus.isConnected()) {
        logOnly(notification, QStringLiteral("nessun bus di sessione"));
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    const QString body = notification.subTitle + u'\n' + notification.informativeText;
    // One action: "default" is a click on the notice itself.
    const QStringList actions{QStringLiteral("default"), QStringLiteral("Scarica")};
    // The desktop entry and the installed icon share the entry's name.
    const QString entry = QGuiApplication::desktopFileName();
    const QVariantMap hints{{QStringLiteral("desktop-entry"), entry}};
    // D-Bus matches arguments by order and type, hence the explicit uint and int. The 0 replaces
    // no earlier notice, and -1 leaves the display time to the service.
    call << QStringLiteral("Dorvane") << uint(0) << entry << notification.Title << body << actions << hints << int(-1);

    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    // The notice is captured by value because the caller's reference may be gone when the reply
    // arrives. With this as context, the handler no longer runs once the center is destroyed.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, notification] {
        const QDBusPendingReply<uint> reply = *watcher;
        if (reply.isError())
            logOnly(notification, reply.error().message());
        else
            m_shown.insert(reply.value(), notification);
        watcher->deleteLater();
    });
}

// Any key other than "default" counts as a button.
NotificationCenter::ActivationType NotificationCenter::activationTypeFor(const QString& actionKey) {
    return actionKey == QStringLiteral("default") ? ContentsClicked : ActionButtonClicked;
}

void NotificationCenter::onActionInvoked(uint id, const QString& actionKey) {
    // The service reports every program's notices; only the ones posted here are ours.
    const auto shown = m_shown.constFind(id);
    if (shown == m_shown.cend())
        return;
    emit didActivateNotification(*shown, activationTypeFor(actionKey));
}

void NotificationCenter::onNotificationClosed(uint id, uint /*reason*/) {
    m_shown.remove(id);
}
