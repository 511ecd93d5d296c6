#pragma once

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QString>

// The desktop's notification service (org.freedesktop.Notifications on the session bus) as the program uses it:
// post a notice with a title, a subtitle and a text, and hear when the user activates one. Without a session bus,
// or when the service does not answer, a notice is written to the debug log only. Main thread only.
class NotificationCenter : public QObject {
    Q_OBJECT
public:
    struct Notification {
        QString Title;
        QString subTitle;
        QString informativeText;
    };

    // How the user activated a notice: by its body, or by one of its action buttons.
    enum ActivationType { None = 0, ContentsClicked = 1, ActionButtonClicked = 2 };

    // Posts through the session bus.
    explicit NotificationCenter(QObject* parent = nullptr);
    // Posts through the given bus connection (tests hand a private bus or an unconnected one).
    explicit NotificationCenter(const QDBusConnection& bus, QObject* parent = nullptr);

    // Shows the notice at once; the result of the service comes back later and is only logged when it fails.
    virtual void deliverNotification(const Notification& notification);

    // The activation type of an action key that the service reports ("default" is the notice's body).
    static ActivationType activationTypeFor(const QString& actionKey);

signals:
    void didActivateNotification(const NotificationCenter::Notification& notification, int activationType);

private slots:
    void onActionInvoked(uint id, const QString& actionKey);
    void onNotificationClosed(uint id, uint reason);

private:
    QDBusConnection m_bus;
    QHash<uint, Notification> m_shown;
};
