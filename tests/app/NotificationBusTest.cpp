#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <string>

#include "AppTestSupport.h"
#include "app/NotificationCenter.h"
#include "app/NotificationDelegate.h"

namespace {

// A stand-in for the desktop's notification service, answering on a private bus.
class FakeNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    QStringList summaries;
    QStringList bodies;
    QStringList actions;

public slots:
    uint Notify(const QString& /*app*/, uint /*replaces*/, const QString& /*icon*/, const QString& summary,
                const QString& body, const QStringList& notifyActions, const QVariantMap& /*hints*/, int /*timeout*/) {
        summaries << summary;
        bodies << body;
        actions = notifyActions;
        return 42;
    }
};

// A session bus of the test's own, ended with the test.
class PrivateBus {
public:
    PrivateBus() {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty()) {
            failure = "no dbus-daemon to run a bus (the dbus-daemon package)";
            return;
        }
        // The daemon is killed at the end and leaves its socket behind: the socket goes into the bus's own folder.
        m_daemon.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address",
                                                       QStringLiteral("--address=unix:dir=") + m_folder.path()});
        if (!m_daemon.waitForStarted() || !m_daemon.waitForReadyRead(10000)) {
            failure = "dbus-daemon told no address: " + m_daemon.errorString().toStdString() + " " +
                      m_daemon.readAllStandardError().toStdString();
            return;
        }
        address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    ~PrivateBus() {
        QDBusConnection::disconnectFromBus(QStringLiteral("service"));
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
        m_daemon.kill();
        m_daemon.waitForFinished();
    }
    QString address;
    // Why there is no bus, when there is none.
    std::string failure;

private:
    QTemporaryDir m_folder;
    QProcess m_daemon;
};

} // namespace

TEST(NotificationCenter, PostsOverTheBusAndAClickOnTheNoticeOpensTheDownloadPage) {
    PrivateBus bus;
    ASSERT_FALSE(bus.address.isEmpty()) << bus.failure;
    QDBusConnection service = QDBusConnection::connectToBus(bus.address, QStringLiteral("service"));
    ASSERT_TRUE(service.isConnected());
    FakeNotifications fake;
    ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.Notifications")));
    ASSERT_TRUE(service.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &fake,
                                       QDBusConnection::ExportAllSlots));

    NotificationCenter center(QDBusConnection::connectToBus(bus.address, QStringLiteral("client")));
    NotificationDelegate delegate(center);
    OpenedAddresses opened;
    int activations = 0;
    QObject::connect(&center, &NotificationCenter::didActivateNotification, [&] { ++activations; });

    center.deliverNotification({QStringLiteral("Dorvane - Vers. 5.20"), QStringLiteral("Nuova versione disponibile."),
                                QStringLiteral("Vai su x e scaricala.")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fake.summaries.isEmpty(); }, 10000));
    EXPECT_EQ(fake.summaries, QStringList{QStringLiteral("Dorvane - Vers. 5.20")});
    EXPECT_EQ(fake.bodies, QStringList{QStringLiteral("Nuova versione disponibile.\nVai su x e scaricala.")});
    EXPECT_EQ(fake.actions.value(0), QStringLiteral("default"));

    const auto invoke = [&](uint id, const char* key) {
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                         QStringLiteral("org.freedesktop.Notifications"),
                                                         QStringLiteral("ActionInvoked"));
        signal << id << QString::fromLatin1(key);
        service.send(signal);
    };
    // Another program's notice, then ours by its body. The service answered Notify before sending these, and the
    // bus keeps one sender's messages in order, so the center knows the identifier by then.
    invoke(7, "default");
    invoke(42, "default");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !opened.addresses.isEmpty(); }, 10000));
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(opened.addresses, QStringList{QStringLiteral("https://www.dorvane.it/download/?mov=upd")});
}

#include "NotificationBusTest.moc"
