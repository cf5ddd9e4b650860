// The desktop notification against a stand-in for the desktop's service on
// a private session bus, started by main for this process alone: what is
// asked of the service, how its answers become events, and the races
// between a withdrawal and the service's answers.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QTest>
#include <QVariantMap>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusConnectionInterface>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusVirtualObject>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "desktop/desktop_notification.h"
#include "tests/toolkit/drain_events.h"
#include "toolkit/display.h"

namespace {

const QString SERVICE = QStringLiteral("org.freedesktop.Notifications");
const QString PATH = QStringLiteral("/org/freedesktop/Notifications");
const QString INTERFACE = QStringLiteral("org.freedesktop.Notifications");

QString busAddress;

// How the stand-in answers a call.
enum class Answer { Reply, Error, Hold };

struct Call {
    QString member;
    QList<QVariant> arguments;
    uint id = 0;  // what Notify answered (or holds)
};

// The desktop's notification service, as far as the program uses it. QtDBus
// may hand it calls on its own thread, hence the lock; a call is recorded
// after its answer went out.
class FakeNotificationService : public QDBusVirtualObject {
public:
    void SetCapabilities(const QStringList& list)
    {
        const QMutexLocker locker(&lock);
        capabilities = list;
    }

    void SetAnswers(Answer toCapabilities, Answer toNotify)
    {
        const QMutexLocker locker(&lock);
        capabilitiesAnswer = toCapabilities;
        notifyAnswer = toNotify;
    }

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        const QMutexLocker locker(&lock);
        Call call{message.member(), message.arguments()};
        if (message.member() == QLatin1String("GetCapabilities")) {
            Respond(message, connection, capabilitiesAnswer, QVariant(capabilities));
        } else if (message.member() == QLatin1String("Notify")) {
            call.id = nextId++;
            Respond(message, connection, notifyAnswer, QVariant(call.id));
        } else {
            connection.send(message.createReply());
        }
        calls.push_back(call);
        return true;
    }

    std::vector<Call> CallsOf(const QString& member)
    {
        const QMutexLocker locker(&lock);
        std::vector<Call> found;
        for (const Call& call : calls) {
            if (call.member == member)
                found.push_back(call);
        }
        return found;
    }

    std::vector<QString> Members()
    {
        const QMutexLocker locker(&lock);
        std::vector<QString> members;
        for (const Call& call : calls)
            members.push_back(call.member);
        return members;
    }

    // Answers the call held back.
    void Release(const QDBusConnection& connection)
    {
        const QMutexLocker locker(&lock);
        if (held)
            connection.send(held->createReply(heldAnswer));
        held.reset();
    }

private:
    void Respond(const QDBusMessage& message, const QDBusConnection& connection, Answer answer, const QVariant& value)
    {
        if (answer == Answer::Reply) {
            connection.send(message.createReply(value));
        } else if (answer == Answer::Error) {
            connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.Failed"),
                                                     QStringLiteral("refused")));
        } else {
            held = message;
            heldAnswer = value;
        }
    }

    QMutex lock;
    QStringList capabilities = {QStringLiteral("actions"), QStringLiteral("body")};
    Answer capabilitiesAnswer = Answer::Reply;
    Answer notifyAnswer = Answer::Reply;
    std::vector<Call> calls;
    std::optional<QDBusMessage> held;
    QVariant heldAnswer;
    uint nextId = 41;
};

bool WaitFor(const std::function<bool()>& condition)
{
    for (int i = 0; i < 500; ++i) {
        if (condition())
            return true;
        QTest::qWait(10);
    }
    return condition();
}

NotificationContent Content()
{
    NotificationContent content;
    content.appName = u"Hushmere";
    content.desktopEntry = "org.hushmere.Hushmere";
    content.summary = u"Alarm 06:30";
    content.body = u"Press Silence here, or ALARM in the window.";
    content.bodyWithoutAction = u"Press ALARM in the window.";
    content.actionLabel = u"Silence";
    content.openLabel = u"Show";
    content.category = "x-hushmere.alarm";
    return content;
}

struct Answered {
    EventKind kind;
    int tag;
    bool operator==(const Answered&) const = default;
};

void PrintTo(const Answered& a, std::ostream* os) { *os << "{kind " << static_cast<int>(a.kind) << ", tag " << a.tag << "}"; }

const QString ACTION_INVOKED = QStringLiteral("ActionInvoked");
const QString CLOSED = QStringLiteral("NotificationClosed");

class NotificationTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.isConnected());
        ASSERT_TRUE(server.registerVirtualObject(PATH, &service));
        ASSERT_TRUE(server.registerService(SERVICE));
        ASSERT_TRUE(ConnectNotifications());
        DrainEvents();
    }

    void TearDown() override
    {
        DisconnectNotifications();
        server.unregisterService(SERVICE);
        server.unregisterObject(PATH);
        QDBusConnection::disconnectFromBus(QStringLiteral("stand-in"));
        QDBusConnection::disconnectFromBus(QStringLiteral("stranger"));
        DrainEvents();
    }

    // Shows the notification tagged `tag`, waits until the service has
    // answered, and returns the id it gave. Its signals sent after this
    // reach the program after that answer.
    uint Show(int tag, const NotificationContent& content = Content())
    {
        const size_t before = service.CallsOf("Notify").size();
        ShowNotification(tag, content);
        if (!WaitFor([&] { return service.CallsOf("Notify").size() > before; })) {
            ADD_FAILURE() << "no Notify for tag " << tag;
            return 0;
        }
        return service.CallsOf("Notify").back().id;
    }

    void Emit(const QDBusConnection& from, const QString& member, uint id, const QVariant& second)
    {
        QDBusMessage signal =
            QDBusMessage::createTargetedSignal(QDBusConnection::sessionBus().baseService(), PATH, INTERFACE, member);
        signal << id << second;
        from.send(signal);
    }

    // Lets everything the stand-in sent so far (answers, signals) reach the
    // program: the bus has passed it on once it answers the stand-in, and
    // the program has read it once the bus answers the program behind it.
    void Settle() { Settle(server); }

    static void Settle(const QDBusConnection& from)
    {
        from.interface()->isServiceRegistered(SERVICE);
        QDBusConnection::sessionBus().interface()->isServiceRegistered(SERVICE);
        QCoreApplication::processEvents();
    }

    // The events the service's signals made, up to the one expected last.
    static std::vector<Answered> AnswersUntil(const Answered& last)
    {
        std::vector<Answered> answers;
        WaitFor([&] {
            for (const Event& e : DrainEvents())
                answers.push_back({e.kind, e.number});
            return !answers.empty() && answers.back() == last;
        });
        return answers;
    }

    std::vector<uint> Closed()
    {
        std::vector<uint> ids;
        for (const Call& call : service.CallsOf("CloseNotification"))
            ids.push_back(call.arguments.value(0).toUInt());
        return ids;
    }

    FakeNotificationService service;
    QDBusConnection server = QDBusConnection::connectToBus(busAddress, QStringLiteral("stand-in"));
};

struct ShownCase {
    const char* name;
    QStringList capabilities;
    std::u16string body;
    QString shownBody;
    QStringList actions;
};

TEST_F(NotificationTest, AsksForWhatTheServiceCanShowAndWithdrawsIt)
{
    const QStringList bothActions = {"action", "Silence", "default", "Show"};
    const ShownCase cases[] = {
        {"actions", {"actions", "body"}, u"Press Silence.", "Press Silence.", bothActions},
        {"no actions: the body says what to do in the window", {"body"}, u"Press Silence.",
         "Press ALARM in the window.", {}},
        {"markup: the text shows as written", {"actions", "body", "body-markup"}, u"<b>&", "&lt;b&gt;&amp;",
         bothActions},
    };
    int tag = 0;
    for (const ShownCase& c : cases) {
        SCOPED_TRACE(c.name);
        service.SetCapabilities(c.capabilities);
        NotificationContent content = Content();
        content.body = c.body;
        const uint id = Show(++tag, content);
        const QList<QVariant> a = service.CallsOf("Notify").back().arguments;
        ASSERT_EQ(a.size(), 8);
        EXPECT_EQ(a[0].toString(), "Hushmere");
        EXPECT_EQ(a[1].toUInt(), 0u);
        EXPECT_EQ(a[2].toString(), "org.hushmere.Hushmere");
        EXPECT_EQ(a[3].toString(), "Alarm 06:30");
        EXPECT_EQ(a[4].toString(), c.shownBody);
        EXPECT_EQ(a[5].toStringList(), c.actions);
        const QVariantMap hints = qdbus_cast<QVariantMap>(a[6]);
        EXPECT_EQ(hints.value("urgency").metaType().id(), QMetaType::UChar);
        EXPECT_EQ(hints.value("urgency").toInt(), 2);
        EXPECT_EQ(hints.value("desktop-entry").toString(), "org.hushmere.Hushmere");
        EXPECT_EQ(hints.value("category").toString(), "x-hushmere.alarm");
        EXPECT_TRUE(hints.value("resident").toBool());
        EXPECT_TRUE(hints.value("suppress-sound").toBool());
        EXPECT_EQ(a[7].toInt(), 0);  // never expires

        WithdrawNotification();
        EXPECT_TRUE(WaitFor([&] { return !Closed().empty() && Closed().back() == id; }));
    }
    // Each was asked for once and closed once, and nothing else.
    EXPECT_EQ(service.Members(), (std::vector<QString>{"GetCapabilities", "Notify", "CloseNotification",
                                                        "GetCapabilities", "Notify", "CloseNotification",
                                                        "GetCapabilities", "Notify", "CloseNotification"}));
}

// Only the action and the click on the notification shown now, from the
// service that shows it, become events, with that notification's tag.
TEST_F(NotificationTest, TheUsersAnswersBecomeEventsOfTheTag)
{
    const uint id = Show(5);
    QDBusConnection stranger = QDBusConnection::connectToBus(busAddress, QStringLiteral("stranger"));
    Emit(stranger, ACTION_INVOKED, id, "action");
    // The stranger's signal has passed the bus once the bus answers it.
    ASSERT_TRUE(stranger.interface()->isServiceRegistered(SERVICE));
    Emit(server, ACTION_INVOKED, id + 1, "action");
    Emit(server, ACTION_INVOKED, id, "something-else");
    Emit(server, ACTION_INVOKED, id, "action");
    Emit(server, ACTION_INVOKED, id, "default");
    EXPECT_EQ(AnswersUntil({EventKind::NotificationActivated, 5}),
              (std::vector<Answered>{{EventKind::NotificationAction, 5}, {EventKind::NotificationActivated, 5}}));
}

// A withdrawal while the service is still answering: the notification is
// closed the moment its id arrives, and an action on it is no answer.
TEST_F(NotificationTest, WithdrawnBeforeItsIdCameItIsClosedOnArrival)
{
    service.SetAnswers(Answer::Reply, Answer::Hold);
    ShowNotification(1, Content());
    ASSERT_TRUE(WaitFor([&] { return !service.CallsOf("Notify").empty(); }));
    const uint late = service.CallsOf("Notify").back().id;
    WithdrawNotification();
    QTest::qWait(50);
    EXPECT_TRUE(Closed().empty());
    service.Release(server);
    EXPECT_TRUE(WaitFor([&] { return Closed() == std::vector<uint>{late}; }));

    service.SetAnswers(Answer::Reply, Answer::Reply);
    const uint id = Show(2);
    Emit(server, ACTION_INVOKED, late, "action");
    Emit(server, ACTION_INVOKED, id, "action");
    EXPECT_EQ(AnswersUntil({EventKind::NotificationAction, 2}),
              (std::vector<Answered>{{EventKind::NotificationAction, 2}}));
}

// The user dismissed it: it is not shown again while it stays wanted, and
// the service is not asked to close it again.
TEST_F(NotificationTest, ADismissedNotificationStaysAway)
{
    const uint id = Show(1);
    Emit(server, CLOSED, id, 2u);
    Emit(server, ACTION_INVOKED, id, "action");
    Settle();
    ShowNotification(1, Content());
    WithdrawNotification();
    Show(2);
    EXPECT_EQ(service.Members(), (std::vector<QString>{"GetCapabilities", "Notify", "GetCapabilities", "Notify"}));
    EXPECT_TRUE(DrainEvents().empty());
}

// A service started anew in between counts its ids from the start, so the
// same number there may be another program's notification: the close goes
// to the service that showed it, and only its signals count.
TEST_F(NotificationTest, ANewServiceIsNotAskedToCloseWhatItNeverShowed)
{
    const uint id = Show(1);
    server.unregisterService(SERVICE);
    FakeNotificationService successor;
    QDBusConnection next = QDBusConnection::connectToBus(busAddress, QStringLiteral("successor"));
    ASSERT_TRUE(next.registerVirtualObject(PATH, &successor));
    ASSERT_TRUE(next.registerService(SERVICE));
    Emit(next, ACTION_INVOKED, id, "action");
    Settle(next);
    WithdrawNotification();
    EXPECT_TRUE(WaitFor([&] { return Closed() == std::vector<uint>{id}; }));
    Settle(next);
    EXPECT_TRUE(successor.CallsOf("CloseNotification").empty());
    EXPECT_TRUE(DrainEvents().empty());
    next.unregisterService(SERVICE);
    next.unregisterObject(PATH);
    QDBusConnection::disconnectFromBus(QStringLiteral("successor"));
}

struct FailureCase {
    const char* name;
    bool registered;
    Answer capabilities;
    Answer notify;
    std::vector<QString> calls;  // what one notification asks of it
};

// No service, or one that refuses: nothing shows and nothing else changes;
// the program does not ask again for the same notification, and the next
// one is asked for as usual.
TEST_F(NotificationTest, NoServiceOrAnErrorChangesNothing)
{
    const FailureCase cases[] = {
        {"no service", false, Answer::Reply, Answer::Reply, {}},
        {"capabilities refused", true, Answer::Error, Answer::Reply, {"GetCapabilities"}},
        {"notification refused", true, Answer::Reply, Answer::Error, {"GetCapabilities", "Notify"}},
    };
    int tag = 0;
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.registered)
            server.unregisterService(SERVICE);
        service.SetAnswers(c.capabilities, c.notify);
        const std::vector<QString> before = service.Members();
        std::vector<QString> expected = before;
        for (int failed = 0; failed < 2; ++failed) {
            ShowNotification(++tag, Content());
            expected.insert(expected.end(), c.calls.begin(), c.calls.end());
            EXPECT_TRUE(WaitFor([&] { return service.Members() == expected; }));
            // The bus has dealt with every call made so far once it
            // answers one made after them.
            QDBusConnection::sessionBus().interface()->isServiceRegistered(SERVICE);
            if (failed == 0)
                WithdrawNotification();
        }

        // Healthy again: the next notification shows.
        server.registerService(SERVICE);
        service.SetAnswers(Answer::Reply, Answer::Reply);
        const uint id = Show(++tag);
        expected.insert(expected.end(), {"GetCapabilities", "Notify"});
        EXPECT_EQ(service.Members(), expected);
        EXPECT_TRUE(DrainEvents().empty());
        WithdrawNotification();
        ASSERT_TRUE(WaitFor([&] { return !Closed().empty() && Closed().back() == id; }));
    }
}

// At the end of the program: closed without waiting, and no answer after it
// becomes an event.
TEST_F(NotificationTest, DisconnectingClosesWhatIsShown)
{
    const uint id = Show(1);
    Settle();  // its id has come back
    DisconnectNotifications();
    EXPECT_TRUE(WaitFor([&] { return Closed() == std::vector<uint>{id}; }));
    Emit(server, ACTION_INVOKED, id, "action");
    Settle();
    EXPECT_TRUE(DrainEvents().empty());
}

}  // namespace

// One private session bus for this process, with no service that it could
// start by itself: the tests' stand-in is the only notification service.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    char folder[] = "/tmp/hushmere-notification-tests.XXXXXX";
    if (mkdtemp(folder) == nullptr)
        return 1;
    const std::string config = std::string(folder) + "/bus.conf";
    if (FILE* file = std::fopen(config.c_str(), "w")) {
        std::fprintf(file,
                     "<busconfig><type>session</type><listen>unix:path=%s/socket</listen><auth>EXTERNAL</auth>"
                     "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                     "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy>"
                     "</busconfig>\n",
                     folder);
        std::fclose(file);
    }
    const std::string command = "dbus-daemon --fork --print-address=1 --print-pid=1 --config-file=" + config;
    FILE* daemon = popen(command.c_str(), "r");
    char address[512] = {}, pid[32] = {};
    const bool started = daemon != nullptr && std::fgets(address, sizeof address, daemon) != nullptr &&
                         std::fgets(pid, sizeof pid, daemon) != nullptr;
    if (daemon != nullptr)
        pclose(daemon);
    if (!started) {
        std::fprintf(stderr, "could not start dbus-daemon (run scripts/setup.sh)\n");
        return 1;
    }
    busAddress = QString::fromLatin1(address).trimmed();
    setenv("DBUS_SESSION_BUS_ADDRESS", busAddress.toLatin1().constData(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int result = 1;
    if (InitToolkit()) {
        result = RUN_ALL_TESTS();
        ReleaseToolkit();
    }
    kill(std::atoi(pid), SIGTERM);
    std::remove(config.c_str());
    std::remove((std::string(folder) + "/socket").c_str());
    rmdir(folder);
    return result;
}
