/*
 * Runs a message bus for one test and answers on it the D-Bus calls an SMS client makes. The test
 * starts the bus, checks that its address is not empty, and hands that address to the fake, whose
 * constructor returns once its own service thread has finished setting up. Client calls then
 * arrive on that thread, are answered from two fixed switches, and leave a record the test reads
 * back afterwards. That record crosses threads, so it sits behind a mutex or in atomics. The bus
 * has to outlive the fakes connected to it.
 */
#pragma once
// A private D-Bus message bus (dbus-daemon, started and ended by the test) and on it a fake
// ModemManager: the object manager lists one modem with the messaging interface (or none),
// Messaging.Create records the number and text it is given, Sms.Send succeeds or is refused.

#include <fcntl.h>
#include <gio/gio.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace reader::test {

// dbus-daemon --session on a socket of its own; its address once it listens.
class PrivateBus {
 public:
  // Spawns the daemon with its standard output on a pipe and blocks until the address line has
  // been read. When the pipe or the spawn fails, address() stays empty, which is what tests check.
  PrivateBus() {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);  // its notices are not ours
    const char* argv[] = {"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1", nullptr};
    if (posix_spawnp(&pid_, argv[0], &actions, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    // Reads one byte at a time up to the newline. The parent's write end had to be closed first:
    // with it open, a daemon that died before printing would leave this read waiting instead of
    // seeing end of file.
    char c = 0;
    while (pid_ > 0 && ::read(pipeFds[0], &c, 1) == 1 && c != '\n') address_ += c;
    ::close(pipeFds[0]);
  }
  // Waits for the daemon after the signal, so that no zombie process stays behind. A pid that was
  // never set is skipped, as kill with -1 would signal many processes.
  ~PrivateBus() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  // A copy would signal and wait for the same process a second time.
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;

  const std::string& address() const { return address_; }

 private:
  pid_t pid_ = -1;
  std::string address_;
};

class FakeModemManager {
 public:
  struct Message {
    std::string number;
    std::string text;
  };

  // Returns after Serve has set ready_, whether or not setup worked; ask serving() before relying
  // on the fake.
  FakeModemManager(const std::string& busAddress, bool withModem, bool refuseSend)
      : withModem_(withModem), refuseSend_(refuseSend) {
    // With a context of its own, the fake answers while the test thread is blocked in a client
    // call; the test runs no main loop.
    context_ = g_main_context_new();
    loop_ = g_main_loop_new(context_, FALSE);
    // Started in the constructor body because Serve uses the mutex, the condition variable and the
    // flags, which are declared after thread_ and must exist by then.
    thread_ = std::thread([this, busAddress] { Serve(busAddress); });
    std::unique_lock lock(mutex_);
    while (!ready_) ready_changed_.wait(lock);
  }
  ~FakeModemManager() {
    // Serve's thread owns the context, so the quit is queued there and runs inside the loop.
    // Calling g_main_loop_quit directly from here could come before g_main_loop_run and be lost,
    // and join would then wait forever.
    g_main_context_invoke(
        context_,
        [](gpointer loop) -> gboolean {
          g_main_loop_quit(static_cast<GMainLoop*>(loop));
          return G_SOURCE_REMOVE;
        },
        loop_);
    // The join comes before the two unrefs because Serve uses the loop and the context until it
    // returns.
    thread_.join();
    g_main_loop_unref(loop_);
    g_main_context_unref(context_);
  }
  FakeModemManager(const FakeModemManager&) = delete;
  FakeModemManager& operator=(const FakeModemManager&) = delete;

  bool serving() const { return serving_; }
  // Returns a copy taken under the lock, so the caller can walk through it while the service
  // thread adds more.
  std::vector<Message> created() {
    std::lock_guard lock(mutex_);
    return created_;
  }
  int sendCalls() const { return sendCalls_; }

 private:
  // The order of the interfaces matters: Serve picks them by position, 0 to 2. GDBus itself turns
  // down methods and argument types not declared here, so Answer sees only these three methods.
  static constexpr const char* kIntrospection =
      "<node>"
      " <interface name='org.freedesktop.DBus.ObjectManager'>"
      "  <method name='GetManagedObjects'><arg type='a{oa{sa{sv}}}' direction='out'/></method>"
      " </interface>"
      " <interface name='org.freedesktop.ModemManager1.Modem.Messaging'>"
      "  <method name='Create'><arg type='a{sv}' direction='in'/><arg type='o' direction='out'/></method>"
      " </interface>"
      " <interface name='org.freedesktop.ModemManager1.Sms'><method name='Send'/></interface>"
      "</node>";
  static constexpr const char* kModemPath = "/org/freedesktop/ModemManager1/Modem/0";
  static constexpr const char* kSmsPath = "/org/freedesktop/ModemManager1/SMS/0";

  static void OnCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                     GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self) {
    static_cast<FakeModemManager*>(self)->Answer(method, parameters, invocation);
  }

  // Runs on the service thread. Each path has to complete the invocation exactly once, which also
  // gives up its reference; otherwise the client waits until its timeout.
  void Answer(const std::string& method, GVariant* parameters, GDBusMethodInvocation* invocation) {
    if (method == "GetManagedObjects") {
      GVariantBuilder objects;
      g_variant_builder_init(&objects, G_VARIANT_TYPE("a{oa{sa{sv}}}"));
      if (withModem_) {
        g_variant_builder_add_parsed(&objects, "{%o, {'org.freedesktop.ModemManager1.Modem.Messaging': @a{sv} {}}}",
                                     kModemPath);
      } else {
        // Even without a messaging modem an object is listed, but with another interface, so a
        // client has to look at the interface names and not just at whether the list is empty.
        g_variant_builder_add_parsed(&objects, "{%o, {'org.freedesktop.ModemManager1.Modem': @a{sv} {}}}", kModemPath);
      }
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(a{oa{sa{sv}}})", &objects));
    } else if (method == "Create") {
      GVariant* properties = g_variant_get_child_value(parameters, 0);
      // These stay empty strings when the client leaves a property out or gives it another type,
      // as the lookup then does not touch them.
      const gchar* number = "";
      const gchar* text = "";
      g_variant_lookup(properties, "number", "&s", &number);
      g_variant_lookup(properties, "text", "&s", &text);
      {
        std::lock_guard lock(mutex_);
        // The strings found by "&s" belong to the properties, so they are copied into the record
        // before the unref below.
        created_.push_back({number, text});
      }
      g_variant_unref(properties);
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(o)", kSmsPath));
    } else {
      // Counted before the refusal is decided, so refused sends show up in sendCalls() too.
      ++sendCalls_;
      if (refuseSend_) {
        g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.ModemManager1.Error.Core.Failed",
                                                   "refused");
      } else {
        g_dbus_method_invocation_return_value(invocation, nullptr);
      }
    }
  }

  void Serve(const std::string& busAddress) {
    // GDBus delivers calls for an object to the context that was the thread default when it was
    // registered, so this push has to come before the registrations.
    g_main_context_push_thread_default(context_);
    const auto flags = static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                         G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION);
    GDBusConnection* bus = g_dbus_connection_new_for_address_sync(busAddress.c_str(), flags, nullptr, nullptr, nullptr);
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
    if (bus != nullptr && node != nullptr) {
      static const GDBusInterfaceVTable vtable{&OnCall, nullptr, nullptr, {}};
      const struct {
        const char* path;
        int interface;
      } objects[] = {{"/org/freedesktop/ModemManager1", 0}, {kModemPath, 1}, {kSmsPath, 2}};
      // The objects are registered before the name is requested, so a client that sees the name
      // also finds them.
      for (const auto& object : objects) {
        g_dbus_connection_register_object(bus, object.path, node->interfaces[object.interface], &vtable, this, nullptr,
                                          nullptr);
      }
      GVariant* reply =
          g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                      "RequestName", g_variant_new("(su)", "org.freedesktop.ModemManager1", 4u),
                                      G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
      serving_ = reply != nullptr;
      if (reply != nullptr) g_variant_unref(reply);
    }
    {
      std::lock_guard lock(mutex_);
      // Set on failure as well, since the constructor would otherwise never wake. serving_ already
      // has its final value here.
      ready_ = true;
    }
    ready_changed_.notify_all();
    g_main_loop_run(loop_);
    if (node != nullptr) g_dbus_node_info_unref(node);
    if (bus != nullptr) {
      // Closing the connection makes the bus release the name, so the next fake on the same bus
      // can take it.
      g_dbus_connection_close_sync(bus, nullptr, nullptr);
      g_object_unref(bus);
    }
    g_main_context_pop_thread_default(context_);
  }

  const bool withModem_;
  const bool refuseSend_;
  GMainContext* context_ = nullptr;
  GMainLoop* loop_ = nullptr;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable ready_changed_;
  bool ready_ = false;
  std::atomic<bool> serving_ = false;
  std::atomic<int> sendCalls_ = 0;
  std::vector<Message> created_;
};

}  // namespace reader::test
